#include "kit/lookupdialog.h"

#include "kit/dateedit.h"
#include "kit/messages.h"
#include "kit/numericedit.h"
#include "kit/screenhost.h"
#include "kit/session.h"
#include "kit/tablefit.h"
#include "kit/workingset.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mer::kit {

namespace {

const QString kNothingToChoose = u"ไม่พบข้อมูลที่ต้องการเลือก"_s;

// Rows carry the spelling of their descriptor; a caller may spell a column otherwise.
QVariant rowValue(const QVariantMap& row, const QString& column) {
    if (auto it = row.constFind(column); it != row.constEnd())
        return it.value();
    for (auto it = row.constBegin(); it != row.constEnd(); ++it)
        if (it.key().compare(column, Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}

Money moneyOf(const QVariant& v) {
    if (v.metaType() == QMetaType::fromType<Money>())
        return v.value<Money>();
    if (v.typeId() == QMetaType::QString)
        return Money::fromString(v.toString()).value_or(Money());
    return Money::fromDouble(v.toDouble());
}

bool isNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return true;
    default:
        return v.metaType() == QMetaType::fromType<Money>();
    }
}

QString displayText(const QVariant& v, int decimals) {
    if (v.metaType() == QMetaType::fromType<Money>())
        return NumericEdit::format(v.value<Money>(), decimals);
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return NumericEdit::format(Money::fromDouble(v.toDouble()), decimals);
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(u"dd/MM/yyyy"_s);
    return v.toString();
}

} // namespace

// The found rows as they are, shown column by column on demand (an item per
// cell made a list of thousands of rows slower to fill than the search).
class LookupModel final : public QAbstractTableModel {
public:
    LookupModel(QList<LookupColumn> columns, QObject* parent)
        : QAbstractTableModel(parent)
        , m_columns(std::move(columns)) {}

    void setRows(LookupRows rows) {
        beginResetModel();
        m_rows = std::move(rows);
        refilter();
        endResetModel();
    }
    void setFilter(std::function<bool(const QVariantMap&)> keep) {
        beginResetModel();
        m_keep = std::move(keep);
        refilter();
        endResetModel();
    }
    const QVariantMap& row(int r) const { return m_rows.at(m_keep ? m_shown.at(r) : r); }

    int rowCount(const QModelIndex& parent = {}) const override {
        if (parent.isValid())
            return 0;
        return static_cast<int>(m_keep ? m_shown.size() : m_rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid())
            return {};
        const LookupColumn& column = m_columns.at(index.column());
        const QVariant v = rowValue(row(index.row()), column.column);
        if (role == Qt::DisplayRole)
            return displayText(v, column.decimals);
        if (role == Qt::TextAlignmentRole && isNumber(v))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && section < m_columns.size()) {
            if (role == Qt::DisplayRole)
                return m_columns.at(section).caption;
            if (role == WorkingSet::ObjectNameRole)
                return QString(u"Gv"_s + m_columns.at(section).column);
        }
        return QAbstractTableModel::headerData(section, orientation, role);
    }

private:
    void refilter() {
        m_shown.clear();
        if (!m_keep)
            return;
        for (qsizetype i = 0; i < m_rows.size(); ++i)
            if (m_keep(m_rows.at(i)))
                m_shown.append(static_cast<int>(i));
    }

    QList<LookupColumn> m_columns;
    LookupRows m_rows;
    std::function<bool(const QVariantMap&)> m_keep;
    QList<int> m_shown; // positions in m_rows of the rows kept, with a filter
};

QStringList LookupDef::defaultModes() {
    return {u"ค้นจากรายละเอียดข้างหน้า"_s, u"ค้นจากรายละเอียดข้างหลัง"_s, u"ค้นจากรายละเอียดบางคำในกลุ่ม"_s,
            u"ค้นจากรหัส"_s};
}

const LookupCaller* LookupDef::findCaller(const QString& tag) const {
    for (const LookupCaller& c : callers)
        if (c.tag.compare(tag, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

void focusInScreen(QWidget* w) {
    if (!w)
        return;
    for (QWidget* p = w; p; p = p->parentWidget()) {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(p)) {
            if (QMdiArea* area = frame->mdiArea())
                area->setActiveSubWindow(frame);
            break;
        }
    }
    w->setFocus(Qt::OtherFocusReason);
}

bool handOver(QObject* caller, const QList<LookupCaller>& callers, LookupChoice choice) {
    const LookupCaller* known = nullptr;
    for (const LookupCaller& c : callers) {
        if (c.tag.compare(choice.tag, Qt::CaseInsensitive) == 0) {
            known = &c;
            break;
        }
    }
    if (!caller || !known)
        return false;
    choice.caller = *known;
    if (auto* target = dynamic_cast<LookupTarget*>(caller)) {
        target->lookupChosen(choice);
        return true;
    }
    return writeLookupFields(qobject_cast<QWidget*>(caller), choice);
}

bool writeLookupFields(QWidget* caller, const LookupChoice& choice) {
    if (!caller || choice.caller.target != LookupCaller::Target::Fields)
        return false;
    QWidget* first = nullptr;
    for (const auto& [column, control] : choice.caller.assignments) {
        auto* w = caller->findChild<QWidget*>(control);
        if (!w)
            continue;
        if (!first)
            first = w;
        const QVariant v = rowValue(choice.row, column);
        if (auto* numeric = qobject_cast<NumericEdit*>(w))
            numeric->setValue(moneyOf(v));
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            combo->setCurrentText(v.toString());
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            edit->setText(v.toString());
    }
    QWidget* focus = choice.caller.focus.isEmpty() ? first : caller->findChild<QWidget*>(choice.caller.focus);
    focusInScreen(focus ? focus : caller);
    return true;
}

LookupDialog::LookupDialog(ScreenHost& host, LookupDef desc)
    : Screen(host, desc.screen, desc.caption)
    , m_desc(std::move(desc)) {
    auto* layout = new QVBoxLayout(this);

    auto* bar = new QHBoxLayout;
    if (!m_desc.maintenance.isEmpty()) {
        auto* adj = commandButton(this, u"BtnAdj"_s, u"ปรับ (F2)"_s, u"ปรับปรุงข้อมูล"_s);
        bar->addWidget(adj);
        connect(adj, &QPushButton::clicked, this, &LookupDialog::openMaintenance);
        bindKey(Qt::Key_F2, [this] { openMaintenance(); });
    }
    auto* clearButton = commandButton(this, u"BtnClear"_s, u"ล้าง (F6)"_s, u"ล้างข้อความ"_s);
    auto* seek = commandButton(this, u"BtnSeek"_s, u"ค้น (F7)"_s, u"ค้นหาข้อมูล"_s);
    auto* exit = commandButton(this, u"BtnExit"_s, u"ออก (F9)"_s, u"กลับสู่โปรแกรมหลัก"_s);
    for (QPushButton* b : {clearButton, seek, exit})
        bar->addWidget(b);
    bar->addStretch();
    layout->addLayout(bar);

    m_src = new QLineEdit(this);
    m_src->setObjectName(u"EdSrc"_s);
    m_src->setVisible(false);

    m_form = new QGridLayout;
    m_seekLabel = new QLabel(u"รายละเอียดที่ต้องการค้นหา"_s, this);
    m_seek = new QLineEdit(this);
    m_seek->setObjectName(u"EdSeek"_s);
    m_seekLabel->setBuddy(m_seek);
    m_form->addWidget(m_seekLabel, 0, 0);
    m_form->addWidget(m_seek, 0, 1, 1, 3);
    auto* group = new QGroupBox(u"เงื่อนไขการค้นหา"_s, this);
    auto* groupLayout = new QGridLayout(group);
    for (int i = 0; i < m_desc.modes.size(); ++i) {
        auto* radio = new QRadioButton(m_desc.modes.at(i), group);
        radio->setObjectName(u"RadioButton%1"_s.arg(i + 1));
        groupLayout->addWidget(radio, i / 2, i % 2);
        m_modes.append(radio);
    }
    m_form->addWidget(group, 1, 0, 1, 4);
    if (!m_desc.dateModes.isEmpty()) {
        auto* fromLabel = new QLabel(u"ตั้งแต่วันที่"_s, this);
        auto* toLabel = new QLabel(u"ถึงวันที่"_s, this);
        m_from = new DateEdit(this);
        m_to = new DateEdit(this);
        m_from->setObjectName(u"EdBeginDate"_s);
        m_to->setObjectName(u"EdEndDate"_s);
        m_form->addWidget(fromLabel, 2, 0);
        m_form->addWidget(m_from, 2, 1);
        m_form->addWidget(toLabel, 2, 2);
        m_form->addWidget(m_to, 2, 3);
        m_dateWidgets = {fromLabel, toLabel, m_from, m_to};
        for (QRadioButton* radio : std::as_const(m_modes))
            connect(radio, &QRadioButton::toggled, this, [this](bool on) {
                if (on)
                    showMode();
            });
    }
    layout->addLayout(m_form);

    m_model = new LookupModel(m_desc.columns, this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(u"GridSeek"_s);
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setAlternatingRowColors(true);
    m_grid->setWordWrap(false);
    m_grid->verticalHeader()->hide();
    fitColumnsToContents(m_grid);
    m_grid->installEventFilter(this);
    m_grid->viewport()->installEventFilter(this);
    layout->addWidget(m_grid, 1);

    connect(clearButton, &QPushButton::clicked, this, &LookupDialog::clear);
    connect(seek, &QPushButton::clicked, this, &LookupDialog::search);
    connect(exit, &QPushButton::clicked, this, &Screen::closeScreen);
    bindKey(Qt::Key_F6, [this] { clear(); });
    bindKey(Qt::Key_F7, [this] { search(); });
    bindKey(Qt::Key_F9, [this] { closeScreen(); });

    resize(860, 500);
    if (m_desc.firstMode >= 0 && m_desc.firstMode < m_modes.size())
        m_modes.at(m_desc.firstMode)->setChecked(true);
    if (m_desc.clearEmptiesList)
        LookupDialog::clear();
    else
        showMode();
}

LookupDialog::~LookupDialog() = default;

void LookupDialog::setCaller(QObject* caller, const QString& tag) {
    m_caller = caller;
    m_src->setText(!tag.isEmpty() ? tag : caller ? caller->objectName() : QString());
}

QString LookupDialog::callerTag() const {
    return m_src->text();
}

int LookupDialog::rowCount() const {
    return m_model->rowCount();
}

int LookupDialog::mode() const {
    for (int i = 0; i < m_modes.size(); ++i)
        if (m_modes.at(i)->isChecked())
            return i;
    return 0;
}

bool LookupDialog::isDateMode(int mode) const {
    return m_desc.dateModes.contains(mode);
}

void LookupDialog::showMode() {
    const bool byDate = isDateMode(mode());
    m_seekLabel->setVisible(!byDate);
    m_seek->setVisible(!byDate);
    for (QWidget* w : std::as_const(m_dateWidgets))
        w->setVisible(byDate);
    if (m_dateWidgets.isEmpty()) {
        m_seek->setFocus();
        return;
    }
    if (byDate) {
        m_from->setDate(session().today());
        m_to->setDate(session().today());
        m_from->setFocus(Qt::OtherFocusReason);
    } else {
        m_seek->clear();
        m_seek->setFocus(Qt::OtherFocusReason);
    }
}

void LookupDialog::setRowFilter(std::function<bool(const QVariantMap&)> keep) {
    m_model->setFilter(std::move(keep));
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 0));
}

void LookupDialog::search() {
    if (!m_desc.search)
        return;
    LookupQuery query{mode(), m_seek->text()};
    if (m_from) {
        query.from = m_from->date();
        query.to = m_to->date();
    }
    auto rows = m_desc.search(session().database(), query);
    if (!rows) {
        messages::error(this, rows.error());
        return;
    }
    m_model->setRows(std::move(rows).value());
    m_searched = true;
    if (m_model->rowCount() > 0) {
        m_grid->setCurrentIndex(m_model->index(0, 0));
        m_grid->setFocus();
    }
}

void LookupDialog::clear() {
    if (m_modes.isEmpty())
        return;
    const int first = qBound(0, m_desc.firstMode, static_cast<int>(m_modes.size()) - 1);
    if (!m_desc.clearEmptiesList) {
        m_modes.at(first)->setChecked(true);
        m_modes.at(first)->setFocus();
        m_seek->clear();
        return;
    }
    // The list is emptied but counts as searched: choosing from it now warns
    // that there is nothing to choose.
    const QSignalBlocker quiet(m_modes.at(first));
    m_modes.at(first)->setChecked(true);
    m_seek->clear();
    showMode();
    if (m_from) {
        m_from->setDate(session().today());
        m_to->setDate(session().today());
    }
    m_model->setRows({});
    m_searched = true;
}

void LookupDialog::openMaintenance() {
    // Through the rights gate, as from the main menu.
    if (!m_desc.maintenance.isEmpty())
        host().openScreen(m_desc.maintenance);
}

void LookupDialog::choose() {
    if (!m_searched)
        return;
    if (m_model->rowCount() == 0) {
        messages::warn(this, kNothingToChoose);
        return;
    }
    const QModelIndex current = m_grid->currentIndex();
    LookupChoice choice;
    choice.lookup = objectName();
    choice.tag = callerTag();
    choice.row = m_model->row(current.isValid() ? current.row() : 0);
    deliver(std::move(choice));
    closeScreen();
}

void LookupDialog::deliver(LookupChoice choice) {
    handOver(m_caller, m_desc.callers, std::move(choice));
}

bool LookupDialog::eventFilter(QObject* watched, QEvent* event) {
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
    return Screen::eventFilter(watched, event);
}

LookupDialog* openLookup(ScreenHost& host, const QString& screen, QObject* caller, const QString& tag) {
    auto* dialog = qobject_cast<LookupDialog*>(host.openScreen(screen));
    if (dialog)
        dialog->setCaller(caller, tag);
    return dialog;
}

} // namespace mer::kit
