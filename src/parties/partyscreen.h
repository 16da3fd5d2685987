#pragma once
// The customer, supplier and staff screens share one design: a toolbar of six
// commands over pages of fields, lists of contact persons and extra details,
// code fields that copy their description when left, pictures, a running
// number and the party's own lookup. A member is a PartyScreenDef; what only
// one member does is a hook.

#include "core/fieldkind.h"
#include "kit/grid.h"
#include "kit/history.h"
#include "kit/lookup.h"
#include "kit/screen.h"
#include "parties/services/codes.h"
#include "parties/services/parties.h"

#include <QHash>
#include <QPointer>
#include <functional>

class QTabWidget;

namespace mer::parties {

class PictureView;

using mer::FieldKind;

struct FieldButton {
    QString name;
    QString caption;
    QString hint;
};

struct FieldDef {
    QString column;
    QString control;
    QString label; // empty: a second line of the field above
    FieldKind kind = FieldKind::Text;
    int page = 0;
    QStringList choices;
    QString clearChoice;        // the entry Clear selects; empty: none
    QList<FieldButton> buttons; // beside the field
    QString picture;            // Picture: object name of the picture view
    QString chooserHint;        // Picture: hint of its "..." button
    QString chooserName;        // Picture: object name of that button; empty: Btn<column>
};

// A code field that copies a code table's row when it is left, and the lookup
// that fills it.
struct CodeReference {
    QString control; // the code field
    CodeTable table;
    QList<QPair<QString, QString>> copies; // code table column → control (the code first)
    bool emptyCodeWhenUnknown = true;      // false: an unknown code empties the other fields only
    QString lookup;                        // "Frm_seeklevelcode"
    QString button;                        // its search button
};

// A list under the head: the working set of a detail table on a grid.
struct ListDef {
    const char* table; // "Arcontact"
    int page = 0;
    QString caption;
    QList<kit::GridColumn> columns;
    int blankRows = 0;
    QString dateColumn; // filled with today on blank rows
    QString codeColumn; // the code cell with a lookup button
    CodeTable codeTable;
    QList<QPair<QString, QString>> copies; // code table column → list column (the code first)
    QString lookup;
};

struct CopyButton {
    QString name;
    QStringList from, to; // controls
};

class PartyScreen;
using PartyHook = std::function<void(PartyScreen&)>;

struct PartyScreenDef {
    Party party;
    QString screen;
    QString caption;
    QStringList pages;
    QList<FieldDef> fields;
    QList<CodeReference> references;
    QList<ListDef> lists;
    QList<CopyButton> copies;
    QString ownLookup;  // "Frm_seekarcode"
    QString seekButton; // its button beside the code
    bool keepAfterAdd = false;
    PartyHook afterBuild; // extra wiring of one member
    PartyHook afterClear;
    // A lookup's row this member takes itself; true when handled.
    std::function<bool(PartyScreen&, const kit::LookupChoice&)> takeChoice;
};

class PartyScreen : public kit::Screen, public kit::LookupTarget {
    Q_OBJECT
public:
    PartyScreen(kit::ScreenHost& host, PartyScreenDef desc);

    const PartyScreenDef& desc() const { return m_desc; }

    void add();        // F2
    void edit();       // F3
    void remove();     // F4
    void print();      // F5
    void clear();      // F6
    void drawNumber(); // "R"

    // Fills the whole screen from the stored party; false when it is unknown.
    bool recall(const QString& code);

    PartyRecord record() const;
    void showRecord(const PartyRecord& record);

    QWidget* control(const QString& name) const;
    QString fieldText(const QString& column) const;
    QDate fieldDate(const QString& column) const;
    void setFieldValue(const QString& column, const QVariant& value);
    kit::Grid* list(const QString& table) const;
    qint64 drawnNumber() const { return m_drawn; }
    QString code() const;

    void lookupChosen(const kit::LookupChoice& choice) override;

    // Typed and not stored: closing asks first; "save" adds the party, or
    // stores the changes of the one recalled.
    bool hasUnsavedChanges() const override;
    bool saveUnsavedChanges() override;

    bool keepsHistory() const override { return true; }
    kit::HistoryRecord historyRecord() const override;

private:
    // The head and the lists as they stand, to tell whether anything changed.
    QVariantList contents() const;
    void markUnchanged();
    void build();
    QWidget* makeField(const FieldDef& f, QWidget* page);
    void leaveReference(const CodeReference& ref);
    void commitListCode(const ListDef& list, int row);
    void fillListRow(const ListDef& list, int row, const db::Row& values);
    void showPicture(const FieldDef& f);
    void choosePictureFor(const FieldDef& f);
    void resetLists();
    const FieldDef* field(const QString& column) const;
    QWidget* fieldWidget(const QString& column) const;

    PartyScreenDef m_desc;
    QTabWidget* m_pages = nullptr;
    QHash<QString, QWidget*> m_fields;  // column (lower case) → control
    QHash<QString, kit::Grid*> m_lists; // table (lower case) → grid
    qint64 m_drawn = 0;
    // The version and code of the stored party shown (db::versionOf).
    QVariant m_storedVersion;
    QString m_storedCode;
    QVariantList m_unchanged; // contents() when last cleared, recalled or stored
};

// A value of a lookup's row, whatever the spelling of the column.
QVariant choiceValue(const db::Row& row, const QString& column);

} // namespace mer::parties
