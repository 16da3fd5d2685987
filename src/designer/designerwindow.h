#pragma once
// The report designer: a template file or a built-in print laid out on its
// page to scale, edited with the mouse and the keyboard, previewed with the
// current data and saved in the program's template format. Every change is
// one step of the undo stack.

#include "core/outcome.h"
#include "designer/designdocument.h"
#include "printing/printjob.h"

#include <QMainWindow>
#include <functional>

class QGraphicsView;
class QTreeWidget;
class QUndoStack;

namespace mer::designer {

class DesignScene;
class PropertyPanel;

struct DesignContext {
    using Source = SourceFields;
    std::vector<Source> sources; // the fields the field list offers
    QStringList variables;       // the variables the program gives
    // The job that previews a design with the current data.
    std::function<Outcome<printing::PrintJob>(const printing::ReportTemplate&)> previewJob;
    // Set for a built-in print: saving writes the agency's copy of this
    // template into the data folder's templates folder.
    QString builtInName;
    QString dataFolder;
};

class DesignerWindow : public QMainWindow {
    Q_OBJECT
public:
    // A designer on `path`: a new template when no file is there yet. A file
    // that is not a template of ours, or is damaged, opens nothing: the
    // message (naming the file and the place) comes back in `error`, and the
    // file is left as it is.
    static DesignerWindow* openFile(const QString& path, DesignContext context, QWidget* parent,
                                    QString* error);
    DesignerWindow(printing::ReportTemplate report, QString path, DesignContext context,
                   QWidget* parent = nullptr);
    ~DesignerWindow() override;

    // Shows the window modally and returns when it is closed; true when the
    // design was saved meanwhile.
    bool runModal();

    const printing::ReportTemplate& reportTemplate() const { return m_template; }
    const QString& path() const { return m_path; }
    DesignScene* scene() const { return m_scene; }
    QGraphicsView* view() const { return m_view; }
    QUndoStack* undoStack() const { return m_undo; }
    PropertyPanel* panel() const { return m_panel; }
    QTreeWidget* fieldList() const { return m_fields; }
    bool isModified() const;
    bool wasSaved() const { return m_saved; }

    // One undoable change of the template; nothing when it changes nothing.
    void edit(const QString& what, const std::function<void(printing::ReportTemplate&)>& change);
    // The band new objects go to: the current band, else the master band, else the first.
    std::optional<BandRef> targetBand() const;
    void insertObject(printing::ObjectKind kind, bool rounded = false);
    void insertField(const QString& expression, const BandRef& band, const QPointF& at);
    void select(const std::vector<ObjectRef>& objects);
    std::vector<ObjectRef> selection() const;
    // Ctrl+Tab: selects the object after the selected one, down the page.
    void selectNext();
    void deleteSelected();
    void copySelected();
    void paste();
    void addBand(printing::BandKind kind);
    void removeCurrentBand();
    bool save();
    bool saveAs(const QString& path);
    void preview();

signals:
    void saved();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    friend class Snapshot;
    void setTemplate(const printing::ReportTemplate& t, const std::vector<ObjectRef>& selected);
    void buildActions();
    void buildFieldList();
    void takeSceneChanges();
    void showSelection();
    void updateCaption();

    printing::ReportTemplate m_template;
    QString m_path;
    DesignContext m_context;
    DesignScene* m_scene = nullptr;
    QGraphicsView* m_view = nullptr;
    PropertyPanel* m_panel = nullptr;
    QTreeWidget* m_fields = nullptr;
    QUndoStack* m_undo = nullptr;
    std::vector<printing::ReportObject> m_clipboard;
    int m_pastes = 0;
    bool m_saved = false;
    bool m_rebuilding = false;
};

} // namespace mer::designer
