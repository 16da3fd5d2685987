#include "kit/lookupdialog.h"

#include "kit/messages.h"
#include "kit/numericedit.h"
#include "kit/screenhost.h"
#include "kit/session.h"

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

QString displayText(const QVariant& v) {
    if (v.metaType() == QMetaType::fromType<Money>())
        return v.value<Money>().toDisplay();
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return Money::fromDouble(v.toDouble()).toDisplay();
    return v.toString();
}

class LookupModel final : public QAbstractTableModel {
public:
    LookupModel(QList<LookupColumn> columns, QObject* parent)
        : QAbstractTableModel(parent)
        , m_columns(std::move(columns)) {}

    void setRows(LookupRows rows) {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    const QVariantMap& row(int r) const { return m_rows.at(r); }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid())
            return {};
        const QVariant v = rowValue(m_rows.at(index.row()), m_columns.at(index.column()).column);
        if (role == Qt::DisplayRole)
            return displayText(v);
        if (role == Qt::TextAlignmentRole && isNumber(v))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_columns.size())
            return m_columns.at(section).caption;
        return QAbstractTableModel::headerData(section, orientation, role);
    }

private:
    QList<LookupColumn> m_columns;
    LookupRows m_rows;
};

QPushButton* toolButton(QWidget* parent, const char* name, const QString& caption, const QString& hint) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    return b;
}

} // namespace

QStringList LookupSpec::defaultModes() {
    return {u"ค้นจากรายละเอียดข้างหน้า"_s, u"ค้นจากรายละเอียดข้างหลัง"_s, u"ค้นจากรายละเอียดบางคำในกลุ่ม"_s,
            u"ค้นจากรหัส"_s};
}

const LookupCaller* LookupSpec::findCaller(const QString& tag) const {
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

LookupDialog::LookupDialog(ScreenHost& host, LookupSpec spec)
    : Screen(host, spec.screen, spec.caption)
    , m_spec(std::move(spec)) {
    auto* layout = new QVBoxLayout(this);

    auto* bar = new QHBoxLayout;
    auto* adj = toolButton(this, "BtnAdj", u"ปรับ (F2)"_s, u"ปรับปรุงข้อมูล"_s);
    auto* clearButton = toolButton(this, "BtnClear", u"ล้าง (F6)"_s, u"ล้างข้อความ"_s);
    auto* seek = toolButton(this, "BtnSeek", u"ค้น (F7)"_s, u"ค้นหาข้อมูล"_s);
    auto* exit = toolButton(this, "BtnExit", u"ออก (F9)"_s, u"กลับสู่โปรแกรมหลัก"_s);
    for (QPushButton* b : {adj, clearButton, seek, exit})
        bar->addWidget(b);
    bar->addStretch();
    layout->addLayout(bar);

    m_src = new QLineEdit(this);
    m_src->setObjectName(u"EdSrc"_s);
    m_src->setVisible(false);

    auto* form = new QGridLayout;
    auto* seekLabel = new QLabel(u"รายละเอียดที่ต้องการค้นหา"_s, this);
    m_seek = new QLineEdit(this);
    m_seek->setObjectName(u"EdSeek"_s);
    seekLabel->setBuddy(m_seek);
    form->addWidget(seekLabel, 0, 0);
    form->addWidget(m_seek, 0, 1);
    auto* group = new QGroupBox(u"เงื่อนไขการค้นหา"_s, this);
    auto* groupLayout = new QGridLayout(group);
    for (int i = 0; i < m_spec.modes.size(); ++i) {
        auto* radio = new QRadioButton(m_spec.modes.at(i), group);
        radio->setObjectName(u"RadioButton%1"_s.arg(i + 1));
        groupLayout->addWidget(radio, i / 2, i % 2);
        m_modes.append(radio);
    }
    if (!m_modes.isEmpty())
        m_modes.first()->setChecked(true);
    form->addWidget(group, 1, 0, 1, 2);
    layout->addLayout(form);

    m_model = new LookupModel(m_spec.columns, this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(u"GridSeek"_s);
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setAlternatingRowColors(true);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->installEventFilter(this);
    m_grid->viewport()->installEventFilter(this);
    layout->addWidget(m_grid, 1);

    connect(adj, &QPushButton::clicked, this, &LookupDialog::openMaintenance);
    connect(clearButton, &QPushButton::clicked, this, &LookupDialog::clear);
    connect(seek, &QPushButton::clicked, this, &LookupDialog::search);
    connect(exit, &QPushButton::clicked, this, &Screen::closeScreen);
    bindKey(Qt::Key_F2, [this] { openMaintenance(); });
    bindKey(Qt::Key_F6, [this] { clear(); });
    bindKey(Qt::Key_F7, [this] { search(); });
    bindKey(Qt::Key_F9, [this] { closeScreen(); });

    resize(560, 420);
    m_seek->setFocus();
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

void LookupDialog::search() {
    if (!m_spec.search)
        return;
    auto rows = m_spec.search(session().database(), mode(), m_seek->text());
    if (!rows) {
        messages::error(this, rows.error());
        return;
    }
    static_cast<LookupModel*>(m_model)->setRows(std::move(rows).value());
    m_searched = true;
    if (m_model->rowCount() > 0) {
        m_grid->setCurrentIndex(m_model->index(0, 0));
        m_grid->setFocus();
    }
}

void LookupDialog::clear() {
    if (!m_modes.isEmpty()) {
        m_modes.first()->setChecked(true);
        m_modes.first()->setFocus();
    }
    m_seek->clear();
}

void LookupDialog::openMaintenance() {
    // Through the rights gate, as from the main menu.
    if (!m_spec.maintenance.isEmpty())
        host().openScreen(m_spec.maintenance);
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
    choice.row = static_cast<LookupModel*>(m_model)->row(current.isValid() ? current.row() : 0);
    handOver(m_caller, m_spec.callers, std::move(choice));
    closeScreen();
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
