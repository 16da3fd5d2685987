#pragma once
// The properties of what is selected in the designer: the objects (position,
// size, text or expression, font, alignment, number format, frame, value
// map), the current band and the page. A change applies to every selected
// object and reaches the window as one edit, which it can undo.

#include "designer/designdocument.h"

#include <QScrollArea>
#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QGroupBox;
class QLineEdit;
class QTableWidget;

namespace mer::designer {

class PropertyPanel : public QScrollArea {
    Q_OBJECT
public:
    explicit PropertyPanel(QWidget* parent = nullptr);

    // Shows the first of `objects` (the rest take what is changed), the band
    // and the page of `t`.
    void showSelection(const printing::ReportTemplate& t, const std::vector<ObjectRef>& objects,
                       const std::optional<BandRef>& band);

signals:
    // Each selected object changed by `edit`.
    void objectsEdited(const QString& what, const std::function<void(printing::ReportObject&)>& edit);
    void bandEdited(const QString& what, const std::function<void(printing::Band&)>& edit);
    void reportEdited(const QString& what, const std::function<void(printing::ReportTemplate&)>& edit);

private:
    void buildObjectBox();
    void buildBandBox();
    void buildPageBox();
    void editObjects(const QString& what, std::function<void(printing::ReportObject&)> edit);
    // The box sets or clears `flag` of the selected objects (of the band).
    void editsObjectFlag(QCheckBox* box, const QString& what, bool printing::ReportObject::*flag);
    void editsBandFlag(QCheckBox* box, const QString& what, bool printing::Band::*flag);
    void commitMap();

    bool m_filling = false;
    QGroupBox* m_objectBox = nullptr;
    QGroupBox* m_bandBox = nullptr;
    QLineEdit* m_name = nullptr;
    QDoubleSpinBox *m_x = nullptr, *m_y = nullptr, *m_width = nullptr, *m_height = nullptr;
    QLineEdit* m_text = nullptr;
    QFontComboBox* m_font = nullptr;
    QDoubleSpinBox* m_size = nullptr;
    QCheckBox *m_bold = nullptr, *m_italic = nullptr, *m_wrap = nullptr, *m_rounded = nullptr;
    QComboBox *m_align = nullptr, *m_valign = nullptr, *m_format = nullptr, *m_frame = nullptr;
    QDoubleSpinBox* m_lineWidth = nullptr;
    QLineEdit* m_mapKey = nullptr;
    QTableWidget* m_map = nullptr;
    QDoubleSpinBox* m_bandHeight = nullptr;
    QCheckBox *m_newPage = nullptr, *m_stretch = nullptr;
    QLineEdit* m_condition = nullptr;
    QLineEdit* m_source = nullptr;
    QComboBox *m_paper = nullptr, *m_orientation = nullptr;
    QDoubleSpinBox *m_paperWidth = nullptr, *m_paperHeight = nullptr;
    QDoubleSpinBox *m_left = nullptr, *m_top = nullptr, *m_right = nullptr, *m_bottom = nullptr;
    QLineEdit* m_reportFont = nullptr;
    QDoubleSpinBox* m_reportSize = nullptr;
    std::optional<BandRef> m_band;
};

} // namespace mer::designer
