#include "tours/saletour/saletourlookup.h"

#include "kit/dateedit.h"
#include "kit/documentscreen.h"
#include "kit/lookupdialog.h"
#include "kit/messages.h"
#include "kit/session.h"
#include "kit/workingset.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using mer::kit::commandButton;

namespace mer::tours {

namespace {} // namespace

SaleTourLookup::SaleTourLookup(kit::ScreenHost& host)
    : kit::Screen(host, u"Frm_seeksaletour"_s, u"ค้นหาข้อมูลการขายรายการทัวร์"_s) {
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto* clearButton = commandButton(this, u"BtnClear"_s, u"ล้าง (F6)"_s, u"ล้างข้อความ"_s);
    auto* seekButton = commandButton(this, u"BtnSeek"_s, u"ค้น (F7)"_s, u"ค้นหาข้อมูล"_s);
    auto* exitButton = commandButton(this, u"BtnExit"_s, u"ออก (F9)"_s, u"กลับสู่โปรแกรมหลัก"_s);
    for (QPushButton* b : {clearButton, seekButton, exitButton})
        bar->addWidget(b);
    bar->addStretch();
    layout->addLayout(bar);
    connect(clearButton, &QPushButton::clicked, this, &SaleTourLookup::clear);
    connect(seekButton, &QPushButton::clicked, this, &SaleTourLookup::search);
    connect(exitButton, &QPushButton::clicked, this, &SaleTourLookup::closeScreen);
    bindKey(Qt::Key_F6, [this] { clear(); });
    bindKey(Qt::Key_F7, [this] { search(); });
    bindKey(Qt::Key_F9, [this] { closeScreen(); });

    auto* modes = new QGroupBox(u"เงื่อนไขการค้นหา"_s, this);
    auto* modeLayout = new QHBoxLayout(modes);
    const QStringList captions{u"ค้นหาจากวันที่"_s, u"ค้นจากชื่อลูกค้า"_s, u"ค้นหาจากชื่อรายการทัวร์"_s,
                               u"ค้นจากเลขที่เอกสาร"_s};
    for (int i = 0; i < captions.size(); ++i) {
        auto* r = new QRadioButton(captions.at(i), modes);
        r->setObjectName(u"RadioButton%1"_s.arg(i + 1));
        modeLayout->addWidget(r);
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                showMode();
        });
        m_modes << r;
    }
    layout->addWidget(modes);

    auto* fields = new QGridLayout;
    m_seekLabel = new QLabel(u"รายละเอียดที่ต้องการค้นหา"_s, this);
    m_seek = new QLineEdit(this);
    m_seek->setObjectName(u"EdSeek"_s);
    m_fromLabel = new QLabel(u"ตั้งแต่วันที่"_s, this);
    m_toLabel = new QLabel(u"ถึงวันที่"_s, this);
    m_from = new kit::DateEdit(this);
    m_to = new kit::DateEdit(this);
    m_from->setObjectName(u"EdBeginDate"_s);
    m_to->setObjectName(u"EdEndDate"_s);
    fields->addWidget(m_seekLabel, 0, 0);
    fields->addWidget(m_seek, 0, 1, 1, 3);
    fields->addWidget(m_fromLabel, 1, 0);
    fields->addWidget(m_from, 1, 1);
    fields->addWidget(m_toLabel, 1, 2);
    fields->addWidget(m_to, 1, 3);
    layout->addLayout(fields);

    m_src = new QLineEdit(this);
    m_src->setObjectName(u"EdSrc"_s);
    m_src->setVisible(false);

    m_model = new QStandardItemModel(this);
    const QList<QPair<QString, QString>> columns{{u"Docno"_s, u"เลขที่เอกสาร"_s},
                                                 {u"Days"_s, u"วันที่"_s},
                                                 {u"Tourcode"_s, u"รหัสรายการทัวร์"_s},
                                                 {u"Tourname"_s, u"ชื่อรายการทัวร์"_s},
                                                 {u"Arname"_s, u"ชื่อลูกค้า"_s}};
    m_model->setColumnCount(static_cast<int>(columns.size()));
    for (int c = 0; c < columns.size(); ++c) {
        m_model->setHeaderData(c, Qt::Horizontal, columns.at(c).second);
        m_model->setHeaderData(c, Qt::Horizontal, QString(u"Gv"_s + columns.at(c).first),
                               kit::WorkingSet::ObjectNameRole);
    }
    m_grid = new QTableView(this);
    m_grid->setObjectName(u"GridSeek"_s);
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->installEventFilter(this);
    m_grid->viewport()->installEventFilter(this);
    layout->addWidget(m_grid, 1);
    clear();
}

void SaleTourLookup::setCaller(QObject* caller, const QString& tag) {
    m_caller = caller;
    m_src->setText(tag.isEmpty() && caller ? caller->objectName() : tag);
}

QString SaleTourLookup::callerTag() const {
    return m_src->text();
}

SaleSearch SaleTourLookup::mode() const {
    if (m_modes.at(1)->isChecked())
        return SaleSearch::ByCustomer;
    if (m_modes.at(2)->isChecked())
        return SaleSearch::ByTourName;
    if (m_modes.at(3)->isChecked())
        return SaleSearch::ByNumber;
    return SaleSearch::ByDate;
}

void SaleTourLookup::showMode() {
    const bool byDate = mode() == SaleSearch::ByDate;
    m_seekLabel->setVisible(!byDate);
    m_seek->setVisible(!byDate);
    m_fromLabel->setVisible(byDate);
    m_toLabel->setVisible(byDate);
    m_from->setVisible(byDate);
    m_to->setVisible(byDate);
    if (byDate) {
        m_from->setDate(session().today());
        m_to->setDate(session().today());
        m_from->setFocus(Qt::OtherFocusReason);
    } else {
        m_seek->clear();
        m_seek->setFocus(Qt::OtherFocusReason);
    }
}

void SaleTourLookup::clear() {
    if (m_modes.first()->isChecked())
        showMode();
    else
        m_modes.first()->setChecked(true);
    m_rows.clear();
    m_model->removeRows(0, m_model->rowCount());
    m_from->setFocus(Qt::OtherFocusReason);
}

void SaleTourLookup::search() {
    auto found = searchSales(session().database(), mode(), m_seek->text(), m_from->date(), m_to->date());
    if (!found) {
        kit::messages::error(this, found.error());
        return;
    }
    m_rows = *found;
    m_model->removeRows(0, m_model->rowCount());
    for (const SaleListRow& r : std::as_const(m_rows)) {
        QList<QStandardItem*> cells{
            new QStandardItem(r.docno), new QStandardItem(r.days.toString(u"dd/MM/yyyy"_s)),
            new QStandardItem(r.tourcode), new QStandardItem(r.tourname), new QStandardItem(r.arname)};
        m_model->appendRow(cells);
    }
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 0));
}

int SaleTourLookup::rowCount() const {
    return m_model->rowCount();
}

void SaleTourLookup::choose() {
    if (m_rows.isEmpty()) {
        kit::messages::warn(this, kit::documentText::nothingToChoose);
        return;
    }
    const QModelIndex current = m_grid->currentIndex();
    const SaleListRow& row = m_rows.at(current.isValid() ? current.row() : 0);
    kit::LookupChoice choice;
    choice.lookup = objectName();
    choice.tag = callerTag();
    choice.row = {{u"Docno"_s, row.docno},
                  {u"Days"_s, row.days},
                  {u"Tourcode"_s, row.tourcode},
                  {u"Tourname"_s, row.tourname},
                  {u"Arname"_s, row.arname}};
    // Only the tour sale screen takes a sale; another caller just sees the lookup close.
    const QList<kit::LookupCaller> callers{
        {u"Frm_saletour"_s, kit::LookupCaller::Target::Fields, {{u"Docno"_s, u"EdDocno"_s}}, u"EdDocno"_s}};
    kit::handOver(m_caller, callers, choice);
    closeScreen();
}

bool SaleTourLookup::eventFilter(QObject* watched, QEvent* event) {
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
