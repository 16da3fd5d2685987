#include "tours/tourlookups.h"

#include "core/money.h"
#include "kit/dateedit.h"
#include "kit/documentscreen.h"
#include "kit/lookupdialog.h"
#include "kit/messages.h"
#include "kit/numericedit.h"
#include "kit/screenhost.h"
#include "kit/session.h"
#include "kit/tablefit.h"
#include "kit/workingset.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using mer::kit::commandButton;

namespace mer::tours {

namespace {

const QString nothingToChoose = u"ไม่พบข้อมูลที่ต้องการเลือก"_s;

QTableView* resultGrid(QWidget* parent, QAbstractItemModel* model) {
    auto* grid = new QTableView(parent);
    grid->setObjectName(u"GridSeek"_s);
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    kit::fitColumnsToContents(grid);
    return grid;
}

void setHeaders(QStandardItemModel* model, const QList<QPair<QString, QString>>& columns) {
    model->setColumnCount(static_cast<int>(columns.size()));
    for (int c = 0; c < columns.size(); ++c) {
        model->setHeaderData(c, Qt::Horizontal, columns.at(c).second);
        model->setHeaderData(c, Qt::Horizontal, QString(u"Gv"_s + columns.at(c).first),
                             kit::WorkingSet::ObjectNameRole);
    }
}

ListRow headRow(const TourHead& h) {
    return {{u"Tourcode"_s, h.code},         {u"Tourname"_s, h.name},
            {u"Tourquan"_s, h.seats},        {u"Tourreader"_s, h.leaders},
            {u"Tourremain"_s, h.remaining},  {u"Tourtype"_s, h.type},
            {u"Beginday"_s, h.begin},        {u"Endday"_s, h.end},
            {u"Totalday"_s, h.days},         {u"Totalroom"_s, h.rooms},
            {u"Commitcode"_s, h.commitCode}, {u"Tourstatus"_s, h.status}};
}

QStandardItem* item(const QString& text, bool number = false) {
    auto* i = new QStandardItem(text);
    if (number)
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

// Where a tour goes on the screens that only take fields: which row column
// into which control, and the controls the focus passes through afterwards
// (passing through the tour code and out again runs the caller's own action
// on leaving it).
struct FieldCaller {
    const char16_t* tag;
    QList<QPair<QString, QString>> fields;
    QStringList focus;
};

const QList<FieldCaller>& fieldCallers() {
    static const QList<FieldCaller> all{
        {u"Frm_saletour",
         {{u"Tourcode"_s, u"EdTourcode"_s},
          {u"Tourname"_s, u"EdTourname"_s},
          {u"Tourquan"_s, u"EdTourquan"_s},
          {u"Tourremain"_s, u"EdTourremain"_s},
          {u"Tourtype"_s, u"ComboTourtype"_s},
          {u"Beginday"_s, u"EdBeginday"_s},
          {u"Endday"_s, u"EdEndday"_s}},
         {u"EdTourcode"_s}},
        {u"Frm_cost",
         {{u"Tourcode"_s, u"EdTourcode"_s}, {u"Tourname"_s, u"EdTourname"_s}},
         {u"EdTourcode"_s, u"EdTourname"_s}},
        {u"Frm_roomlist",
         {{u"Tourcode"_s, u"EdTourcode"_s}, {u"Tourname"_s, u"EdTourname"_s}},
         {u"EdTourcode"_s, u"EdTourname"_s, u"EdTourcode"_s}},
        {u"Frm_surout",
         {{u"Tourcode"_s, u"EdTourcode"_s}, {u"Tourname"_s, u"EdTourname"_s}},
         {u"EdTourcode"_s, u"EdTourname"_s, u"EdTourcode"_s}},
        {u"Frm_repsaletour",
         {{u"Tourcode"_s, u"EdTourcode"_s}, {u"Tourname"_s, u"EdTourname"_s}},
         {u"EdTourcode"_s}},
        {u"Frm_reptourlist", {{u"Tourcode"_s, u"EdTourcode"_s}}, {u"EdTourcode"_s}},
        {u"Frm_reptourlist2", {{u"Tourcode"_s, u"EdTourcode2"_s}}, {u"EdTourcode2"_s}},
    };
    return all;
}

// Writes one value into a caller's control of whatever kind it is.
void writeControl(QWidget* w, const QString& column, const QVariant& v) {
    if (auto* numeric = qobject_cast<kit::NumericEdit*>(w))
        numeric->setValue(Money::fromDouble(v.toDouble()));
    else if (auto* date = qobject_cast<kit::DateEdit*>(w))
        date->setDate(v.toDate());
    else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // The tour type item is the stored digit less one.
        bool ok = false;
        const int n = v.toString().toInt(&ok);
        if (column.compare(u"Tourtype"_s, Qt::CaseInsensitive) == 0 && ok)
            combo->setCurrentIndex(n - 1);
        else
            combo->setCurrentText(v.toString());
    } else if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setText(v.toString());
}

void deliverToFields(QWidget* caller, const FieldCaller& fc, const ListRow& row) {
    for (const auto& [column, control] : fc.fields)
        if (auto* w = caller->findChild<QWidget*>(control))
            writeControl(w, column, rowValue(row, column));
    kit::focusInScreen(caller);
    for (const QString& name : fc.focus)
        if (auto* w = caller->findChild<QWidget*>(name))
            w->setFocus(Qt::OtherFocusReason);
}

} // namespace

// ---- Tour lookup

namespace {

kit::LookupDef tourLookupDef() {
    kit::LookupDef s;
    s.screen = u"Frm_seektourlist"_s;
    s.caption = u"ค้นหารายการทัวร์"_s;
    s.modes = {u"ค้นหาจากวันที่เดินทาง"_s, u"ค้นจากชื่อรายการทัวร์"_s, u"ค้นหาจากเลขที่รายการทัวร์"_s};
    s.dateModes = {0};
    s.firstMode = 1;
    s.clearEmptiesList = true;
    s.columns = {{u"Tourcode"_s, u"เลขที่รายการทัวร์"_s}, {u"Tourname"_s, u"ชื่อรายการทัวร์"_s},
                 {u"Beginday"_s, u"วันที่เดินทาง"_s},     {u"Totalday"_s, u"จน.วัน"_s, 0},
                 {u"Tourremain"_s, u"จน.คงเหลือ"_s},   {u"Tourstatus"_s, u"สถานะ"_s}};
    s.search = [](const db::Database& db, const kit::LookupQuery& q) -> Result<kit::LookupRows> {
        static constexpr TourSearch byMode[] = {TourSearch::ByDate, TourSearch::ByName, TourSearch::ByCode};
        auto found = searchTours(db, byMode[qBound(0, q.mode, 2)], q.text.trimmed(), q.from, q.to);
        if (!found)
            return Result<kit::LookupRows>::failure(found.error());
        kit::LookupRows rows;
        rows.reserve(found->size());
        for (const TourHead& h : std::as_const(*found))
            rows.append(headRow(h));
        return rows;
    };
    return s;
}

} // namespace

TourLookup::TourLookup(kit::ScreenHost& host)
    : kit::LookupDialog(host, tourLookupDef()) {
    m_status = new QComboBox(this);
    m_status->setObjectName(u"ComboTourstatus"_s);
    m_status->addItems({u"A : ทั้งหมด"_s, u"N : ยังไม่ปิดรายการทัวร์"_s, u"Y : ปิดรายการทัวร์"_s});
    auto* filterButton = new QPushButton(u"กรอง"_s, this);
    filterButton->setObjectName(u"BtnFilter"_s);
    filterButton->setToolTip(u"กรอง"_s);
    connect(filterButton, &QPushButton::clicked, this, &TourLookup::applyStatusFilter);
    const int row = form()->rowCount();
    form()->addWidget(new QLabel(u"สถานะ"_s, this), row, 0);
    form()->addWidget(m_status, row, 1);
    form()->addWidget(filterButton, row, 2);
}

void TourLookup::clear() {
    kit::LookupDialog::clear();
    if (m_status) {
        m_status->setCurrentIndex(0);
        setRowFilter({});
    }
}

void TourLookup::applyStatusFilter() {
    const QString code = m_status->currentText().left(1);
    if (code == u"A")
        setRowFilter({});
    else
        setRowFilter(
            [code](const QVariantMap& row) { return rowValue(row, u"Tourstatus").toString() == code; });
}

void TourLookup::deliver(kit::LookupChoice choice) {
    QObject* caller = this->caller();
    if (!caller)
        return;
    if (auto* target = dynamic_cast<kit::LookupTarget*>(caller)) {
        target->lookupChosen(choice);
        return;
    }
    auto* widget = qobject_cast<QWidget*>(caller);
    for (const FieldCaller& fc : fieldCallers())
        if (widget && choice.tag.compare(QString::fromUtf16(fc.tag), Qt::CaseInsensitive) == 0) {
            deliverToFields(widget, fc, choice.row);
            return;
        }
}

// ---- Tour price lookup

TourPriceLookup::TourPriceLookup(kit::ScreenHost& host)
    : kit::Screen(host, u"Frm_seektourlistprice"_s, u"ค้นหารหัสรายรับ"_s) {
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto* adjust = commandButton(this, u"BtnAdj"_s, u"ปรับ (F2)"_s, u"ปรับปรุงข้อมูล"_s);
    auto* clearButton = commandButton(this, u"BtnClear"_s, u"ล้าง (F6)"_s, u"ล้างข้อความ"_s);
    auto* exitButton = commandButton(this, u"BtnExit"_s, u"ออก (F9)"_s, u"กลับสู่โปรแกรมหลัก"_s);
    for (QPushButton* b : {adjust, clearButton, exitButton})
        bar->addWidget(b);
    bar->addStretch();
    layout->addLayout(bar);
    // Prices are kept on the tour programme screen, through the rights gate.
    auto openTours = [this] {
        this->host().openScreen(u"Frm_tourlist"_s);
    };
    connect(adjust, &QPushButton::clicked, this, openTours);
    connect(clearButton, &QPushButton::clicked, this, &TourPriceLookup::clear);
    connect(exitButton, &QPushButton::clicked, this, &TourPriceLookup::closeScreen);
    bindKey(Qt::Key_F2, openTours);
    bindKey(Qt::Key_F6, [this] { clear(); });
    bindKey(Qt::Key_F9, [this] { closeScreen(); });

    m_src = new QLineEdit(this);
    m_src->setObjectName(u"EdSrc"_s);
    m_src->setVisible(false);
    m_model = new QStandardItemModel(this);
    setHeaders(m_model, {{u"Tourcode"_s, u"รหัสทัวร์"_s},
                         {u"Recvcode"_s, u"รหัสรายรับ"_s},
                         {u"Recvdes"_s, u"รายละเอียดรายรับ"_s},
                         {u"Tourprice"_s, u"ราคาขาย/@"_s}});
    m_grid = resultGrid(this, m_model);
    m_grid->installEventFilter(this);
    m_grid->viewport()->installEventFilter(this);
    layout->addWidget(m_grid, 1);
}

void TourPriceLookup::setCaller(QObject* caller, const QString& tag) {
    m_caller = caller;
    m_src->setText(tag.isEmpty() && caller ? caller->objectName() : tag);
}

QString TourPriceLookup::callerTag() const {
    return m_src->text();
}

void TourPriceLookup::fillFor(const QString& tourCode) {
    clear();
    if (tourCode.trimmed().isEmpty())
        return;
    auto prices = tourPrices(session().database(), tourCode.trimmed().toUpper());
    if (!prices) {
        kit::messages::error(this, prices.error());
        return;
    }
    m_rows = *prices;
    for (const ListRow& r : std::as_const(m_rows))
        m_model->appendRow(
            {item(rowValue(r, u"Tourcode").toString()), item(rowValue(r, u"Recvcode").toString()),
             item(rowValue(r, u"Recvdes").toString()),
             item(kit::NumericEdit::format(Money::fromDouble(rowValue(r, u"Tourprice").toDouble()), 2),
                  true)});
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 0));
}

void TourPriceLookup::clear() {
    m_rows.clear();
    m_model->removeRows(0, m_model->rowCount());
}

int TourPriceLookup::rowCount() const {
    return m_model->rowCount();
}

void TourPriceLookup::choose() {
    if (m_model->rowCount() == 0) {
        kit::messages::warn(this, nothingToChoose);
        return;
    }
    const QModelIndex current = m_grid->currentIndex();
    const ListRow row = m_rows.value(current.isValid() ? current.row() : 0);
    // The tour sale is the one caller; it puts the price into its focused line.
    if (QObject* caller = m_caller;
        caller && callerTag().compare(u"Frm_saletour"_s, Qt::CaseInsensitive) == 0)
        if (auto* target = dynamic_cast<kit::LookupTarget*>(caller)) {
            kit::LookupChoice choice;
            choice.lookup = objectName();
            choice.tag = callerTag();
            choice.row = row;
            target->lookupChosen(choice);
        }
    closeScreen();
}

bool TourPriceLookup::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            choose();
            return true;
        }
    }
    if (watched == m_grid->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        choose();
        return true;
    }
    return kit::Screen::eventFilter(watched, event);
}

} // namespace mer::tours
