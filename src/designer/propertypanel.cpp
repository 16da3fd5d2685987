/*
 * Edits the designer's current selection through three group boxes: the selected objects, the
 * current band and the page. showSelection fills every field from the template under m_filling, so
 * the widgets' change signals don't echo back as edits. A user change builds a small function that
 * alters one property and sends it out. Object edits go through objectsEdited, band edits through
 * bandEdited, and group, source and page edits through reportEdited; the receiver applies the
 * function to the selected objects, band or template. The table of values to print instead is
 * collected as a whole by commitMap whenever it or its key changes.
 */
#include "designer/propertypanel.h"

#include "printing/templatereader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mer::designer {

namespace {

// Keyboard tracking is off, so valueChanged fires on Enter, focus loss or a step rather than on
// each keystroke, and typing "120" gives one edit instead of three. Boxes with more than one
// decimal step by 0.1, the others by 1.
QDoubleSpinBox* spin(QWidget* parent, const QString& name, double min, double max, int decimals = 1) {
    auto* s = new QDoubleSpinBox(parent);
    s->setObjectName(name);
    s->setRange(min, max);
    s->setDecimals(decimals);
    s->setSingleStep(decimals > 1 ? 0.1 : 1);
    s->setKeyboardTracking(false);
    return s;
}

QCheckBox* checkBox(QWidget* parent, const QString& caption, const QString& name) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    return c;
}

// A row of the form holding `widgets` side by side, captioned (or not).
void addRowOf(QFormLayout* form, const QString& caption, std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    for (QWidget* w : widgets)
        row->addWidget(w);
    if (caption.isEmpty())
        form->addRow(row);
    else
        form->addRow(caption, row);
}

QComboBox* combo(QWidget* parent, const QString& name, const QStringList& items) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->addItems(items);
    return c;
}

// The combo's order is the index its activated handler reads, and showSelection picks the last
// item when a template's paper name is not in the list.
const QStringList kPapers{u"Letter"_s, u"Legal"_s, u"A3"_s, u"A4"_s, u"A5"_s, u"Custom"_s};

} // namespace

PropertyPanel::PropertyPanel(QWidget* parent)
    : QScrollArea(parent) {
    setObjectName(u"PropertyPanel"_s);
    setWidgetResizable(true);
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    setWidget(body);
    buildObjectBox();
    buildBandBox();
    buildPageBox();
    layout->addWidget(m_objectBox);
    layout->addWidget(m_bandBox);
    // buildPageBox keeps no member for its box, so it is found by the object name it set.
    layout->addWidget(findChild<QGroupBox*>(u"PageBox"_s));
    layout->addStretch();
    // Never narrower than its rows: the panel scrolls up and down, and a
    // row cut at the side would hide the second of its fields.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The width takes the body's minimum, the vertical scroll bar and the frame on both sides, so
    // a row can't be clipped even while the bar shows.
    setMinimumWidth(body->minimumSizeHint().width() + verticalScrollBar()->sizeHint().width() +
                    2 * frameWidth());
}

// The single gate for object edits: while showSelection is filling the fields, the widgets'
// signals are dropped here instead of being sent back as edits.
void PropertyPanel::editObjects(const QString& what, std::function<void(ReportObject&)> edit) {
    if (!m_filling)
        emit objectsEdited(what, edit);
}

void PropertyPanel::buildObjectBox() {
    m_objectBox = new QGroupBox(u"วัตถุที่เลือก"_s, this);
    m_objectBox->setObjectName(u"ObjectBox"_s);
    auto* form = new QFormLayout(m_objectBox);
    m_name = new QLineEdit(m_objectBox);
    m_name->setObjectName(u"EdName"_s);
    form->addRow(u"ชื่อ"_s, m_name);
    connect(m_name, &QLineEdit::editingFinished, this, [this] {
        // The text is read and trimmed when editing finishes, and the edit captures that copy
        // instead of the widget.
        editObjects(u"ชื่อ"_s, [n = m_name->text().trimmed()](ReportObject& o) { o.name = n; });
    });

    // moveLeft and moveTop keep the width and height, and setWidth and setHeight keep the left and
    // top, so X only moves and width only resizes. The ranges allow negative sizes.
    m_x = spin(m_objectBox, u"EdX"_s, -500, 2000);
    m_y = spin(m_objectBox, u"EdY"_s, -500, 2000);
    m_width = spin(m_objectBox, u"EdWidth"_s, -2000, 2000);
    m_height = spin(m_objectBox, u"EdHeight"_s, -2000, 2000);
    for (QDoubleSpinBox* s : {m_x, m_y, m_width, m_height})
        s->setSuffix(u" mm"_s);
    addRowOf(form, u"ตำแหน่ง X, Y"_s, {m_x, m_y});
    addRowOf(form, u"กว้าง, สูง"_s, {m_width, m_height});
    connect(m_x, &QDoubleSpinBox::valueChanged, this,
            [this](double v) { editObjects(u"ตำแหน่ง"_s, [v](ReportObject& o) { o.geometry.moveLeft(v); }); });
    connect(m_y, &QDoubleSpinBox::valueChanged, this,
            [this](double v) { editObjects(u"ตำแหน่ง"_s, [v](ReportObject& o) { o.geometry.moveTop(v); }); });
    connect(m_width, &QDoubleSpinBox::valueChanged, this,
            [this](double v) { editObjects(u"ขนาด"_s, [v](ReportObject& o) { o.geometry.setWidth(v); }); });
    connect(m_height, &QDoubleSpinBox::valueChanged, this,
            [this](double v) { editObjects(u"ขนาด"_s, [v](ReportObject& o) { o.geometry.setHeight(v); }); });

    m_text = new QLineEdit(m_objectBox);
    m_text->setObjectName(u"EdText"_s);
    m_text->setToolTip(u"ข้อความ และนิพจน์ในวงเล็บ เช่น [frxDBDataset.\"Arname\"] หรือ [dd]; รูปภาพ: ชื่อไฟล์"_s);
    form->addRow(u"ข้อความ / ไฟล์"_s, m_text);
    connect(m_text, &QLineEdit::editingFinished, this,
            [this] { editObjects(u"ข้อความ"_s, [t = m_text->text()](ReportObject& o) { o.text = t; }); });

    m_font = new QFontComboBox(m_objectBox);
    m_font->setObjectName(u"ComboFont"_s);
    m_font->setEditable(true);
    form->addRow(u"แบบอักษร"_s, m_font);
    // currentFontChanged also fires from setCurrentFont in showSelection; editObjects drops those
    // calls while m_filling is set.
    connect(m_font, &QFontComboBox::currentFontChanged, this, [this](const QFont& f) {
        editObjects(u"แบบอักษร"_s, [family = f.family()](ReportObject& o) { o.fontFamily = family; });
    });
    m_size = spin(m_objectBox, u"EdFontSize"_s, 0, printing::kMaxFontPoints);
    // 0, the minimum, shows this text instead of a number; an object whose fontSize is 0 is shown
    // this way.
    m_size->setSpecialValueText(u"ตามรายงาน"_s);
    form->addRow(u"ขนาดอักษร (pt)"_s, m_size);
    connect(m_size, &QDoubleSpinBox::valueChanged, this,
            [this](double v) { editObjects(u"ขนาดอักษร"_s, [v](ReportObject& o) { o.fontSize = v; }); });
    m_bold = checkBox(m_objectBox, u"ตัวหนา"_s, u"CheckBold"_s);
    m_italic = checkBox(m_objectBox, u"ตัวเอียง"_s, u"CheckItalic"_s);
    m_wrap = checkBox(m_objectBox, u"ตัดบรรทัด"_s, u"CheckWrap"_s);
    addRowOf(form, {}, {m_bold, m_italic, m_wrap});
    editsObjectFlag(m_bold, u"ตัวหนา"_s, &ReportObject::bold);
    editsObjectFlag(m_italic, u"ตัวเอียง"_s, &ReportObject::italic);
    editsObjectFlag(m_wrap, u"ตัดบรรทัด"_s, &ReportObject::wordWrap);

    m_align = combo(m_objectBox, u"ComboAlign"_s, {u"ชิดซ้าย"_s, u"กึ่งกลาง"_s, u"ชิดขวา"_s, u"เต็มบรรทัด"_s});
    m_valign = combo(m_objectBox, u"ComboVAlign"_s, {u"บน"_s, u"กลาง"_s, u"ล่าง"_s});
    addRowOf(form, u"การจัดวาง"_s, {m_align, m_valign});
    static const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight,
                                               Qt::AlignJustify};
    static const Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    // activated fires only on a user's choice, not on setCurrentIndex, so showSelection needs no
    // guard against it. Each mask keeps the other axis: AlignRight|AlignBottom with index 1 picked
    // becomes AlignBottom|AlignHCenter. The arrays are indexed in the combos' item order.
    connect(m_align, &QComboBox::activated, this, [this](int i) {
        editObjects(u"การจัดวาง"_s, [i](ReportObject& o) {
            o.alignment = (o.alignment & Qt::AlignVertical_Mask) | horizontal[i];
        });
    });
    connect(m_valign, &QComboBox::activated, this, [this](int i) {
        editObjects(u"การจัดวาง"_s, [i](ReportObject& o) {
            o.alignment = (o.alignment & Qt::AlignHorizontal_Mask) | vertical[i];
        });
    });

    m_format = combo(m_objectBox, u"ComboFormat"_s, {QString(), u"%2.2n"_s, u"%2.0n"_s, u"%2.2f"_s, u"%d"_s});
    m_format->setEditable(true);
    m_format->setToolTip(u"%2.2n: 1,234.50  %2.2f: 1234.50  %d: 1235"_s);
    form->addRow(u"รูปแบบตัวเลข"_s, m_format);
    // Two connections: activated covers a choice from the list, editingFinished covers a typed
    // format. Both store the trimmed text.
    connect(m_format, &QComboBox::activated, this, [this] {
        editObjects(u"รูปแบบตัวเลข"_s,
                    [f = m_format->currentText().trimmed()](ReportObject& o) { o.format = f; });
    });
    connect(m_format->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        editObjects(u"รูปแบบตัวเลข"_s,
                    [f = m_format->currentText().trimmed()](ReportObject& o) { o.format = f; });
    });

    m_frame = combo(m_objectBox, u"ComboFrame"_s, {u"ไม่มีกรอบ"_s, u"เส้นทึบ"_s, u"เส้นประ"_s});
    m_rounded = checkBox(m_objectBox, u"มุมมน"_s, u"CheckRounded"_s);
    addRowOf(form, u"กรอบ / เส้น"_s, {m_frame, m_rounded});
    // The index is cast to FrameStyle here, and showSelection casts the frame back to an index, so
    // the combo's items must keep the enum's order.
    connect(m_frame, &QComboBox::activated, this, [this](int i) {
        editObjects(u"กรอบ"_s, [i](ReportObject& o) {
            const auto style = static_cast<printing::FrameStyle>(i);
            // A line is always drawn: "no frame" leaves it solid.
            o.frame = o.kind == ObjectKind::Line && style == printing::FrameStyle::None
                          ? printing::FrameStyle::Solid
                          : style;
        });
    });
    editsObjectFlag(m_rounded, u"มุมมน"_s, &ReportObject::rounded);
    // With two decimals the step is 0.1.
    m_lineWidth = spin(m_objectBox, u"EdLineWidth"_s, 0.05, 5, 2);
    m_lineWidth->setSuffix(u" mm"_s);
    form->addRow(u"ความหนาเส้น"_s, m_lineWidth);
    connect(m_lineWidth, &QDoubleSpinBox::valueChanged, this,
            [this](double v) { editObjects(u"ความหนาเส้น"_s, [v](ReportObject& o) { o.lineWidth = v; }); });

    m_mapKey = new QLineEdit(m_objectBox);
    m_mapKey->setObjectName(u"EdMapKey"_s);
    m_mapKey->setToolTip(u"นิพจน์ที่ใช้เลือกข้อความแทน เช่น [frxDBDataset.\"Paytype\"]"_s);
    form->addRow(u"แปลงค่าตาม"_s, m_mapKey);
    m_map = new QTableWidget(0, 2, m_objectBox);
    m_map->setObjectName(u"GridValueMap"_s);
    m_map->setHorizontalHeaderLabels({u"ค่า"_s, u"พิมพ์เป็น"_s});
    m_map->horizontalHeader()->setStretchLastSection(true);
    m_map->verticalHeader()->hide();
    m_map->setMaximumHeight(110);
    form->addRow(m_map);
    auto* mapButtons = new QHBoxLayout;
    auto* addEntry = new QPushButton(u"เพิ่มค่า"_s, m_objectBox);
    addEntry->setObjectName(u"BtnAddMapEntry"_s);
    auto* removeEntry = new QPushButton(u"ลบค่า"_s, m_objectBox);
    removeEntry->setObjectName(u"BtnRemoveMapEntry"_s);
    mapButtons->addWidget(addEntry);
    mapButtons->addWidget(removeEntry);
    form->addRow(mapButtons);
    // The key field and every cell change resend the whole map, not just the cell that changed.
    connect(m_mapKey, &QLineEdit::editingFinished, this, &PropertyPanel::commitMap);
    connect(m_map, &QTableWidget::cellChanged, this, &PropertyPanel::commitMap);
    // m_filling is set while the empty row is made, so the cellChanged from each setItem does not
    // commit a half-made row. Its earlier value is restored rather than cleared. The editor then
    // opens on the new row's value cell; the row is stored by commitMap once its value is typed.
    connect(addEntry, &QPushButton::clicked, this, [this] {
        const bool filling = m_filling;
        m_filling = true;
        m_map->insertRow(m_map->rowCount());
        m_map->setItem(m_map->rowCount() - 1, 0, new QTableWidgetItem);
        m_map->setItem(m_map->rowCount() - 1, 1, new QTableWidgetItem);
        m_filling = filling;
        m_map->setCurrentCell(m_map->rowCount() - 1, 0);
        m_map->editItem(m_map->item(m_map->rowCount() - 1, 0));
    });
    connect(removeEntry, &QPushButton::clicked, this, [this] {
        if (m_map->currentRow() < 0)
            return;
        // removeRow does not emit cellChanged, so the map is committed explicitly.
        m_map->removeRow(m_map->currentRow());
        commitMap();
    });
}

// Rebuilds the whole map from the table. Rows whose value is empty after trimming are skipped, and
// a missing cell counts as empty. The printed text is kept untrimmed. An empty key clears the map:
// key "" with rows {"1","Cash"} stores no entries.
void PropertyPanel::commitMap() {
    if (m_filling)
        return;
    QList<printing::ValueMapEntry> entries;
    for (int r = 0; r < m_map->rowCount(); ++r) {
        const QString value = m_map->item(r, 0) ? m_map->item(r, 0)->text().trimmed() : QString();
        const QString text = m_map->item(r, 1) ? m_map->item(r, 1)->text() : QString();
        if (!value.isEmpty())
            entries.append({value, text});
    }
    const QString key = m_mapKey->text().trimmed();
    editObjects(u"การแปลงค่า"_s, [key, entries](ReportObject& o) {
        o.mapKey = key;
        o.valueMap = key.isEmpty() ? QList<printing::ValueMapEntry>() : entries;
    });
}

// The pointer to member lets one handler serve bold, italic, word wrap and rounded; the m_filling
// check happens in editObjects.
void PropertyPanel::editsObjectFlag(QCheckBox* box, const QString& what, bool ReportObject::*flag) {
    connect(box, &QCheckBox::toggled, this, [this, what, flag](bool on) {
        editObjects(what, [on, flag](ReportObject& o) { o.*flag = on; });
    });
}

// Band edits don't pass through editObjects, so the fill guard is checked here.
void PropertyPanel::editsBandFlag(QCheckBox* box, const QString& what, bool printing::Band::*flag) {
    connect(box, &QCheckBox::toggled, this, [this, what, flag](bool on) {
        if (!m_filling)
            emit bandEdited(what, [on, flag](printing::Band& b) { b.*flag = on; });
    });
}

void PropertyPanel::buildBandBox() {
    m_bandBox = new QGroupBox(u"แถบ"_s, this);
    m_bandBox->setObjectName(u"BandBox"_s);
    auto* form = new QFormLayout(m_bandBox);
    m_bandHeight = spin(m_bandBox, u"EdBandHeight"_s, 1, 2000);
    m_bandHeight->setSuffix(u" mm"_s);
    form->addRow(u"ความสูง"_s, m_bandHeight);
    m_newPage = checkBox(m_bandBox, u"ขึ้นหน้าใหม่"_s, u"CheckNewPage"_s);
    m_stretch = checkBox(m_bandBox, u"ยืดตามข้อความ"_s, u"CheckStretch"_s);
    form->addRow(m_newPage);
    form->addRow(m_stretch);
    m_condition = new QLineEdit(m_bandBox);
    m_condition->setObjectName(u"EdCondition"_s);
    form->addRow(u"เงื่อนไขกลุ่ม"_s, m_condition);
    m_source = new QLineEdit(m_bandBox);
    m_source->setObjectName(u"EdSource"_s);
    form->addRow(u"แหล่งข้อมูล"_s, m_source);
    connect(m_bandHeight, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        if (!m_filling)
            emit bandEdited(u"ความสูงแถบ"_s, [v](printing::Band& b) { b.height = v; });
    });
    editsBandFlag(m_newPage, u"ขึ้นหน้าใหม่"_s, &printing::Band::startNewPage);
    editsBandFlag(m_stretch, u"ยืดตามข้อความ"_s, &printing::Band::stretch);
    connect(m_condition, &QLineEdit::editingFinished, this, [this] {
        // Only a group band has a condition. The group index is captured now, and the edit does
        // nothing if the template no longer has that group.
        if (m_filling || !m_band || m_band->group < 0)
            return;
        emit reportEdited(u"เงื่อนไขกลุ่ม"_s, [g = m_band->group,
                                           c = m_condition->text().trimmed()](printing::ReportTemplate& t) {
            if (g < int(t.groups.size()))
                t.groups[g].condition = c;
        });
    });
    connect(m_source, &QLineEdit::editingFinished, this, [this] {
        if (m_filling || !m_band)
            return;
        // A detail list's bands name the list's source, the others the master's.
        emit reportEdited(u"แหล่งข้อมูล"_s,
                          [list = m_band->list, s = m_source->text().trimmed()](printing::ReportTemplate& t) {
                              // A list index below zero means the master's bands; an index past
                              // the template's details changes nothing.
                              if (list < 0)
                                  t.masterSource = s;
                              else if (list < int(t.details.size()))
                                  t.details[list].source = s;
                          });
    });
}

void PropertyPanel::buildPageBox() {
    auto* box = new QGroupBox(u"หน้ากระดาษ"_s, this);
    box->setObjectName(u"PageBox"_s);
    auto* form = new QFormLayout(box);
    m_paper = combo(box, u"ComboPaper"_s, kPapers);
    m_orientation = combo(box, u"ComboOrientation"_s, {u"แนวตั้ง"_s, u"แนวนอน"_s});
    addRowOf(form, u"กระดาษ"_s, {m_paper, m_orientation});
    m_paperWidth = spin(box, u"EdPaperWidth"_s, 10, 2000);
    m_paperHeight = spin(box, u"EdPaperHeight"_s, 10, 2000);
    addRowOf(form, u"กว้าง, สูง (mm)"_s, {m_paperWidth, m_paperHeight});
    m_left = spin(box, u"EdMarginLeft"_s, 0, 200);
    m_top = spin(box, u"EdMarginTop"_s, 0, 200);
    m_right = spin(box, u"EdMarginRight"_s, 0, 200);
    m_bottom = spin(box, u"EdMarginBottom"_s, 0, 200);
    addRowOf(form, u"ขอบ ซ้าย บน ขวา ล่าง"_s, {m_left, m_top, m_right, m_bottom});
    m_reportFont = new QLineEdit(box);
    m_reportFont->setObjectName(u"EdReportFont"_s);
    m_reportSize = spin(box, u"EdReportFontSize"_s, printing::kMinFontPoints, printing::kMaxFontPoints);
    addRowOf(form, u"อักษรของรายงาน"_s, {m_reportFont, m_reportSize});

    // Wraps a PageSetup change into a template edit, with the same fill guard as the other
    // handlers.
    auto page = [this](const QString& what, std::function<void(printing::PageSetup&)> edit) {
        if (!m_filling)
            emit reportEdited(what, [edit](printing::ReportTemplate& t) { edit(t.page); });
    };
    connect(m_paper, &QComboBox::activated, this, [this, page](int i) {
        page(u"กระดาษ"_s, [name = kPapers.at(i)](printing::PageSetup& p) {
            p.paper = name;
            // When paperSizeMm gives no size for the name, the page keeps its previous size and
            // only the name changes.
            if (auto size = printing::paperSizeMm(name))
                p.paperSizeMm = *size;
        });
    });
    connect(m_orientation, &QComboBox::activated, this, [page](int i) {
        page(u"แนวกระดาษ"_s, [i](printing::PageSetup& p) {
            p.orientation = i == 1 ? QPageLayout::Landscape : QPageLayout::Portrait;
        });
    });
    // A change to either width or height stores both current values and switches the paper to
    // "Custom", even if the size matches a named paper.
    auto custom = [this, page] {
        page(u"ขนาดกระดาษ"_s,
             [w = m_paperWidth->value(), h = m_paperHeight->value()](printing::PageSetup& p) {
                 p.paper = u"Custom"_s;
                 p.paperSizeMm = QSizeF(w, h);
             });
    };
    connect(m_paperWidth, &QDoubleSpinBox::valueChanged, this, custom);
    connect(m_paperHeight, &QDoubleSpinBox::valueChanged, this, custom);
    // Any one margin change sends all four, read together from the boxes.
    auto margins2 = [this, page] {
        page(u"ขอบกระดาษ"_s, [m = QMarginsF(m_left->value(), m_top->value(), m_right->value(),
                                            m_bottom->value())](printing::PageSetup& p) { p.marginsMm = m; });
    };
    for (QDoubleSpinBox* s : {m_left, m_top, m_right, m_bottom})
        connect(s, &QDoubleSpinBox::valueChanged, this, margins2);
    connect(m_reportFont, &QLineEdit::editingFinished, this, [this] {
        // An empty family is ignored, so the report font can't be cleared here.
        if (!m_filling && !m_reportFont->text().trimmed().isEmpty())
            emit reportEdited(u"อักษรของรายงาน"_s, [f = m_reportFont->text().trimmed()](
                                                      printing::ReportTemplate& t) { t.fontFamily = f; });
    });
    // Unlike an object's size, which may be 0, the report size stays within kMinFontPoints and
    // kMaxFontPoints through the box's range.
    connect(m_reportSize, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        if (!m_filling)
            emit reportEdited(u"ขนาดอักษรของรายงาน"_s, [v](printing::ReportTemplate& t) { t.fontSize = v; });
    });
}

// Every setter below may fire a change signal; m_filling turns those into no edits until the end,
// where it is set back to false.
void PropertyPanel::showSelection(const printing::ReportTemplate& t, const std::vector<ObjectRef>& objects,
                                  const std::optional<BandRef>& band) {
    m_filling = true;
    const ReportObject* o =
        objects.empty() ? nullptr : findObject(const_cast<printing::ReportTemplate&>(t), objects.front());
    m_objectBox->setEnabled(o != nullptr);
    // With three objects selected the title reads "วัตถุที่เลือก (3 ชิ้น)".
    m_objectBox->setTitle(objects.size() > 1 ? u"วัตถุที่เลือก (%1 ชิ้น)"_s.arg(objects.size()) : u"วัตถุที่เลือก"_s);
    const ReportObject empty;
    const ReportObject& shown = o ? *o : empty;
    m_name->setText(shown.name);
    m_x->setValue(shown.geometry.x());
    m_y->setValue(shown.geometry.y());
    m_width->setValue(shown.geometry.width());
    m_height->setValue(shown.geometry.height());
    m_text->setText(shown.text);
    // An object without its own family shows the report's.
    m_font->setCurrentFont(QFont(shown.fontFamily.isEmpty() ? t.fontFamily : shown.fontFamily));
    m_size->setValue(shown.fontSize);
    m_bold->setChecked(shown.bold);
    m_italic->setChecked(shown.italic);
    m_wrap->setChecked(shown.wordWrap);
    const Qt::Alignment a = shown.alignment;
    // The checks run in this order, so a value with AlignHCenter shows index 1 even if other
    // horizontal bits are set. None of the tested bits gives 0 (left). Vertically, neither top nor
    // bottom shows the middle.
    m_align->setCurrentIndex(a & Qt::AlignHCenter   ? 1
                             : a & Qt::AlignRight   ? 2
                             : a & Qt::AlignJustify ? 3
                                                    : 0);
    m_valign->setCurrentIndex(a & Qt::AlignTop ? 0 : a & Qt::AlignBottom ? 2 : 1);
    m_format->setCurrentText(shown.format);
    m_frame->setCurrentIndex(static_cast<int>(shown.frame));
    m_rounded->setChecked(shown.rounded);
    m_lineWidth->setValue(shown.lineWidth);
    m_mapKey->setText(shown.mapKey);
    m_map->setRowCount(0);
    for (const printing::ValueMapEntry& e : shown.valueMap) {
        m_map->insertRow(m_map->rowCount());
        m_map->setItem(m_map->rowCount() - 1, 0, new QTableWidgetItem(e.value));
        m_map->setItem(m_map->rowCount() - 1, 1, new QTableWidgetItem(e.text));
    }
    // Only text objects use font, alignment, format and the value map. Pictures use the text field
    // for a file name, and rounding applies to text and rectangles only.
    const bool text = shown.kind == ObjectKind::Text;
    for (QWidget* w : std::initializer_list<QWidget*>{m_font, m_size, m_bold, m_italic, m_wrap, m_align,
                                                      m_valign, m_format, m_mapKey, m_map})
        w->setEnabled(text);
    m_text->setEnabled(text || shown.kind == ObjectKind::Picture);
    m_rounded->setEnabled(shown.kind == ObjectKind::Text || shown.kind == ObjectKind::Rectangle);

    // Kept for the condition and source handlers, which need the band's group and list indices.
    m_band = band;
    const printing::Band* b = band ? findBand(t, *band) : nullptr;
    m_bandBox->setEnabled(b != nullptr);
    m_bandBox->setTitle(band ? u"แถบ: "_s + bandCaption(*band, bandSource(t, *band)) : u"แถบ"_s);
    // Without a band the height shows 1, the box's minimum.
    m_bandHeight->setValue(b ? b->height : 1);
    m_newPage->setChecked(b && b->startNewPage);
    m_stretch->setChecked(b && b->stretch);
    const bool group = band && band->group >= 0 && band->group < int(t.groups.size());
    m_condition->setEnabled(group);
    m_condition->setText(group ? t.groups[band->group].condition : QString());
    // A list band shows its detail's source; any other band shows the master's, and the field is
    // editable only for a list band or the master band.
    const bool list = band && band->list >= 0 && band->list < int(t.details.size());
    m_source->setEnabled(list || (band && band->kind == printing::BandKind::Master));
    m_source->setText(list ? t.details[band->list].source : t.masterSource);

    // indexOf matches the whole name exactly and is case-sensitive; an unknown name such as "B5"
    // selects "Custom", the last item.
    const int paper = kPapers.indexOf(t.page.paper, 0);
    m_paper->setCurrentIndex(paper >= 0 ? paper : kPapers.size() - 1);
    m_orientation->setCurrentIndex(t.page.orientation == QPageLayout::Landscape ? 1 : 0);
    m_paperWidth->setValue(t.page.paperSizeMm.width());
    m_paperHeight->setValue(t.page.paperSizeMm.height());
    m_left->setValue(t.page.marginsMm.left());
    m_top->setValue(t.page.marginsMm.top());
    m_right->setValue(t.page.marginsMm.right());
    m_bottom->setValue(t.page.marginsMm.bottom());
    m_reportFont->setText(t.fontFamily);
    m_reportSize->setValue(t.fontSize);
    m_filling = false;
}

} // namespace mer::designer
