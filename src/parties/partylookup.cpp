#include "parties/partylookup.h"

#include "kit/dateedit.h"
#include "kit/messages.h"
#include "kit/screenhost.h"
#include "kit/session.h"
#include "kit/tablefit.h"
#include "parties/partyscreen.h"
#include "parties/services/search.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QEvent>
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

namespace mer::parties {

namespace {

const QString kNothingToChoose = u"ไม่พบข้อมูลที่ต้องการเลือก"_s;

QPushButton* toolButton(QWidget* parent, const QString& name, const QString& caption, const QString& hint) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setToolTip(hint);
    return b;
}

QTableView* listView(QWidget* parent, const QString& name, QAbstractItemModel* model) {
    auto* v = new QTableView(parent);
    v->setObjectName(name);
    v->setModel(model);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setAlternatingRowColors(true);
    kit::fitColumnsToContents(v);
    return v;
}

QVariantMap asMap(const db::TableDef& table, const Row& row) {
    QVariantMap out;
    for (const db::ColumnDef& c : table.columns) {
        const QString name = QString::fromLatin1(c.name);
        if (row.has(name))
            out.insert(name, row.value(name));
    }
    return out;
}

kit::LookupCaller fields(const QString& tag, QList<QPair<QString, QString>> assignments) {
    return {tag, kit::LookupCaller::Target::Fields, std::move(assignments), {}};
}

kit::LookupCaller grid(const QString& tag, QList<QPair<QString, QString>> assignments) {
    return {tag, kit::LookupCaller::Target::Grid, std::move(assignments), {}};
}

QList<QPair<QString, QString>> saleCustomer(bool withMail) {
    QList<QPair<QString, QString>> a = {{u"Arcode"_s, u"EdArcode"_s},   {u"Artitle"_s, u"EdArtitle"_s},
                                        {u"Arname"_s, u"EdArname"_s},   {u"Araddr1"_s, u"EdAraddr1"_s},
                                        {u"Araddr2"_s, u"EdAraddr2"_s}, {u"Artel"_s, u"EdArtel"_s},
                                        {u"Arfax"_s, u"EdArfax"_s}};
    if (withMail)
        a.append({u"Aremail"_s, u"EdArmail"_s});
    return a;
}

} // namespace

// The rows of a search as they are, shown column by column on demand: a
// search may find tens of thousands of parties, and an item per cell made
// the list slower to fill than the search itself.
class PartyRowsModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void reset(const QList<kit::LookupColumn>& columns, const QList<Row>& rows) {
        beginResetModel();
        m_columns = columns;
        m_rows = rows;
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        return m_rows.at(index.row()).text(m_columns.at(index.column()).column);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_columns.size())
            return m_columns.at(section).caption;
        return QAbstractTableModel::headerData(section, orientation, role);
    }

private:
    QList<kit::LookupColumn> m_columns;
    QList<Row> m_rows;
};

PartyLookupDef customerLookupDef() {
    PartyLookupDef s;
    s.party = Party::Customer;
    s.screen = u"Frm_seekarcode"_s;
    s.caption = u"ค้นหารหัสลูกค้า"_s;
    s.modes = {u"ค้นหาจากชื่อลูกค้า"_s, u"ค้นหาจากชื่อเรียกลูกค้า"_s, u"ค้นหาจากข้อมูลจากวันเกิด"_s, u"ค้นหาจากรหัสลูกค้า"_s};
    s.partiesCaption = u"ลูกค้า"_s;
    s.contactsCaption = u"ผู้ติดต่อ"_s;
    s.partyColumns = {{u"Arcode"_s, u"รหัสลูกค้า"_s},
                      {u"Artitle"_s, u"คำนำหน้าชื่อ"_s},
                      {u"Arname"_s, u"ชื่อ"_s},
                      {u"Arcallname"_s, u"ชื่อเรียก"_s},
                      {u"Artel"_s, u"โทรศัพท์"_s}};
    s.contactColumns = {{u"Arcontacttitle"_s, u"คำนำหน้าชื่อ"_s},
                        {u"Arcontactname"_s, u"ชื่อ"_s},
                        {u"Arcontactbirthday"_s, u"วันเกิด"_s}};
    s.maintenance = u"Frm_arcode"_s;
    s.callers = {
        fields(u"Frm_arcode"_s, {{u"Arcode"_s, u"EdArcode"_s}}),
        fields(u"Frm_sale"_s, saleCustomer(false)),
        fields(u"Frm_saletour"_s, saleCustomer(true)),
        fields(u"Frm_salepackage"_s, saleCustomer(true)),
        grid(u"Frm_roomlist"_s, {{u"Arcode"_s, u"GvArcode"_s},
                                 {u"Arname"_s, u"GvArnameT"_s},
                                 {u"Artitleeng"_s, u"GvArtitleeng"_s},
                                 {u"Arfirstname"_s, u"GvArfirstname"_s},
                                 {u"Arfamilyname"_s, u"GvArfamilyname"_s},
                                 {u"Nationality"_s, u"GvNationality"_s},
                                 {u"Arbirthday"_s, u"GvDateofbirth"_s},
                                 {u"Placeofbirth"_s, u"GvPlaceofbirth"_s},
                                 {u"Passportno"_s, u"GvPassportno"_s},
                                 {u"Passportexpire"_s, u"GvPassportexpire"_s}}),
        fields(u"Frm_repimm"_s, {{u"Arcode"_s, u"EdCodebegin"_s}}),
        fields(u"Frm_repimm2"_s, {{u"Arcode"_s, u"EdCodeend"_s}}),
    };
    return s;
}

PartyLookupDef supplierLookupDef() {
    PartyLookupDef s;
    s.party = Party::Supplier;
    s.screen = u"Frm_seekapcode"_s;
    s.caption = u"ค้นหารหัสผู้จำหน่าย"_s;
    s.modes = {u"ค้นหาจากชื่อผู้จำหน่าย"_s, u"ค้นหาจากชื่อเรียกผู้จำหน่าย"_s, u"ค้นหาจากข้อมูลจากวันเกิด"_s,
               u"ค้นหาจากรหัสผู้จำหน่าย"_s};
    s.partiesCaption = u"ผู้จำหน่าย"_s;
    s.contactsCaption = u"ผู้ติดต่อ"_s;
    s.partyColumns = {{u"Apcode"_s, u"รหัสผู้จำหน่าย"_s},
                      {u"Aptitle"_s, u"คำนำหน้าชื่อ"_s},
                      {u"Apname"_s, u"ชื่อ"_s},
                      {u"Apcallname"_s, u"ชื่อเรียก"_s},
                      {u"Aptel"_s, u"โทรศัพท์"_s}};
    s.contactColumns = {{u"Apcontacttitle"_s, u"คำนำหน้าชื่อ"_s},
                        {u"Apcontactname"_s, u"ชื่อ"_s},
                        {u"Apcontactposition"_s, u"ตำแหน่ง"_s},
                        {u"Apcontacttel"_s, u"โทรศัพท์"_s},
                        {u"Apcontactbirthday"_s, u"วันเกิด"_s}};
    s.maintenance = u"Frm_apcode"_s;
    s.callers = {
        fields(u"Frm_apcode"_s, {{u"Apcode"_s, u"EdApcode"_s}}),
        grid(u"Frm_tourlist"_s, {{u"Apcode"_s, u"GvAgencyApcode"_s},
                                 {u"Apname"_s, u"GvAgencyApname"_s},
                                 {u"Aptel"_s, u"GvAgencyAptel"_s}}),
        grid(u"Frm_tourlist1"_s, {{u"Apcode"_s, u"GvTransApcode"_s}, {u"Apname"_s, u"GvTransApname"_s}}),
        grid(u"Frm_tourlist2"_s, {{u"Apcode"_s, u"GvHotelApcode"_s}, {u"Apname"_s, u"GvHotelApname"_s}}),
        grid(u"Frm_cost"_s, {{u"Apcode"_s, u"GvApcode"_s}, {u"Apname"_s, u"GvApname"_s}}),
        fields(u"Frm_roomlist"_s, {{u"Apcode"_s, u"EdAgencycode"_s},
                                   {u"Apname"_s, u"EdAgencyname"_s},
                                   {u"Apaddr1"_s, u"EdAgencyaddr1"_s},
                                   {u"Apaddr2"_s, u"EdAgencyaddr2"_s},
                                   {u"Aptel"_s, u"EdAgencytel"_s},
                                   {u"Apfax"_s, u"EdAgencyfax"_s}}),
        fields(u"Frm_packageprice"_s,
               {{u"Apcode"_s, u"EdApcode"_s}, {u"Aptitle"_s, u"EdAptitle"_s}, {u"Apname"_s, u"EdApname"_s}}),
    };
    return s;
}

kit::LookupDef staffLookupDef() {
    kit::LookupDef s;
    s.screen = u"Frm_seekpersoncode"_s;
    s.caption = u"ค้นหารหัสพนักงาน"_s;
    s.columns = {{u"Personcode"_s, u"รหัสพนักงาน"_s},
                 {u"Personname"_s, u"ชื่อ  -   สกุล"_s},
                 {u"Positiondes"_s, u"ตำแหน่ง"_s}};
    s.maintenance = u"Frm_personcode"_s;
    const QList<QPair<QString, QString>> codeAndName = {{u"Personcode"_s, u"EdPersoncode"_s},
                                                        {u"Personname"_s, u"EdPersonname"_s}};
    s.callers = {fields(u"Frm_personcode"_s, {{u"Personcode"_s, u"EdPersoncode"_s}})};
    for (const QString& tag : {u"Frm_sale"_s, u"Frm_saletour"_s, u"Frm_surin"_s, u"Frm_surout"_s,
                               u"Frm_repsurin"_s, u"Frm_repsurout"_s, u"Frm_salepackage"_s})
        s.callers << fields(tag, codeAndName);
    s.callers << grid(u"Frm_tourlist"_s, {{u"Personcode"_s, u"GvPersoncode"_s},
                                          {u"Persontitle"_s, u"GvPersontitle"_s},
                                          {u"Personname"_s, u"GvPersonname"_s}});
    s.search = [](const db::Database& db, const kit::LookupQuery& q) -> Result<kit::LookupRows> {
        auto rows = searchEmployees(db, q.mode + 1, q.text);
        if (!rows)
            return Result<kit::LookupRows>::failure(rows.error());
        kit::LookupRows out;
        const db::TableDef& t = tableDef("Personcode");
        for (const Row& r : *rows)
            out << asMap(t, r);
        return out;
    };
    return s;
}

PartyLookup::PartyLookup(kit::ScreenHost& host, PartyLookupDef desc)
    : Screen(host, desc.screen, desc.caption)
    , m_desc(std::move(desc)) {
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto* adj = toolButton(this, u"BtnAdj"_s, u"ปรับ (F2)"_s, u"ปรับปรุงข้อมูล"_s);
    auto* clearButton = toolButton(this, u"BtnClear"_s, u"ล้าง (F6)"_s, u"ล้างข้อความ"_s);
    auto* seek = toolButton(this, u"BtnSeek"_s, u"ค้น (F7)"_s, u"ค้นหาข้อมูล"_s);
    auto* exit = toolButton(this, u"BtnExit"_s, u"ออก (F9)"_s, u"กลับสู่โปรแกรมหลัก"_s);
    for (QPushButton* b : {adj, clearButton, seek, exit})
        bar->addWidget(b);
    bar->addStretch();
    layout->addLayout(bar);
    const QString maintenance = m_desc.maintenance;
    connect(adj, &QPushButton::clicked, this, [this, maintenance] { this->host().openScreen(maintenance); });
    connect(clearButton, &QPushButton::clicked, this, &PartyLookup::clear);
    connect(seek, &QPushButton::clicked, this, &PartyLookup::search);
    connect(exit, &QPushButton::clicked, this, &PartyLookup::closeScreen);
    bindKey(Qt::Key_F2, [this, maintenance] { this->host().openScreen(maintenance); });
    bindKey(Qt::Key_F6, [this] { clear(); });
    bindKey(Qt::Key_F7, [this] { search(); });
    bindKey(Qt::Key_F9, [this] { closeScreen(); });

    m_src = new QLineEdit(this);
    m_src->setObjectName(u"EdSrc"_s);
    m_src->setVisible(false);

    auto* group = new QGroupBox(u"เงื่อนไขการค้นหา"_s, this);
    auto* groupLayout = new QVBoxLayout(group);
    for (int i = 0; i < m_desc.modes.size(); ++i) {
        auto* r = new QRadioButton(m_desc.modes.at(i), group);
        r->setObjectName(u"RadioButton%1"_s.arg(i + 1));
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                modeChanged();
        });
        groupLayout->addWidget(r);
        m_modes << r;
    }
    layout->addWidget(group);

    auto* criteria = new QHBoxLayout;
    m_seekLabel = new QLabel(u"รายละเอียด"_s, this);
    m_seek = new QLineEdit(this);
    m_seek->setObjectName(u"EdSeek"_s);
    criteria->addWidget(m_seekLabel);
    criteria->addWidget(m_seek, 1);
    if (m_desc.party == Party::Customer) {
        QStringList days{u"ทั้งหมด"_s}, months{u"ทั้งหมด"_s};
        for (int d = 1; d <= 31; ++d)
            days << u"%1"_s.arg(d, 2, 10, QLatin1Char('0'));
        for (int m = 1; m <= 12; ++m)
            months << u"%1"_s.arg(m, 2, 10, QLatin1Char('0'));
        auto* dayLabel = new QLabel(u"วันที่"_s, this);
        m_day = new QComboBox(this);
        m_day->setObjectName(u"ComboDay"_s);
        m_day->addItems(days);
        auto* monthLabel = new QLabel(u"เดือน"_s, this);
        m_month = new QComboBox(this);
        m_month->setObjectName(u"ComboMonth"_s);
        m_month->addItems(months);
        m_birthdayWidgets = {dayLabel, m_day, monthLabel, m_month};
    } else {
        auto* fromLabel = new QLabel(u"ตั้งแต่วันที่"_s, this);
        m_from = new kit::DateEdit(this);
        m_from->setObjectName(u"EdDaybegin"_s);
        auto* toLabel = new QLabel(u"ถึงวันที่"_s, this);
        m_to = new kit::DateEdit(this);
        m_to->setObjectName(u"EdDayend"_s);
        m_birthdayWidgets = {fromLabel, m_from, toLabel, m_to};
    }
    for (QWidget* w : m_birthdayWidgets)
        criteria->addWidget(w);
    layout->addLayout(criteria);

    m_partyModel = new PartyRowsModel(this);
    m_contactModel = new PartyRowsModel(this);
    auto* lists = new QHBoxLayout;
    auto* partyBox = new QGroupBox(m_desc.partiesCaption, this);
    auto* contactBox = new QGroupBox(m_desc.contactsCaption, this);
    m_partyView = listView(partyBox, u"GridSeek"_s, m_partyModel);
    m_contactView = listView(contactBox, u"GridContact"_s, m_contactModel);
    (new QVBoxLayout(partyBox))->addWidget(m_partyView);
    (new QVBoxLayout(contactBox))->addWidget(m_contactView);
    lists->addWidget(partyBox, 3);
    lists->addWidget(contactBox, 2);
    layout->addLayout(lists, 1);
    showRows(m_partyModel, m_desc.partyColumns, {});
    showRows(m_contactModel, m_desc.contactColumns, {});
    connect(m_partyView, &QTableView::clicked, this, [this](const QModelIndex& i) { selectParty(i.row()); });
    connect(m_contactView, &QTableView::clicked, this,
            [this](const QModelIndex& i) { selectContact(i.row()); });
    for (QTableView* v : {m_partyView, m_contactView}) {
        v->viewport()->installEventFilter(this);
        v->installEventFilter(this);
    }
    resize(820, 520);
    clear();
}

void PartyLookup::setCaller(QObject* caller, const QString& tag) {
    m_caller = caller;
    m_src->setText(tag.isEmpty() && caller ? caller->objectName() : tag);
}

QString PartyLookup::callerTag() const {
    return m_src->text();
}

int PartyLookup::mode() const {
    for (int i = 0; i < m_modes.size(); ++i)
        if (m_modes.at(i)->isChecked())
            return i + 1;
    return 1;
}

void PartyLookup::modeChanged() {
    const bool birthday = mode() == 3;
    m_seek->setVisible(!birthday);
    m_seekLabel->setVisible(!birthday);
    for (QWidget* w : m_birthdayWidgets)
        w->setVisible(birthday);
}

void PartyLookup::clear() {
    m_seek->clear();
    if (m_day) {
        m_day->setCurrentIndex(0);
        m_month->setCurrentIndex(0);
    }
    if (m_from) {
        m_from->setDate(session().today());
        m_to->setDate(session().today());
    }
    m_modes.first()->setChecked(true);
    modeChanged();
    m_modes.first()->setFocus();
}

void PartyLookup::showRows(PartyRowsModel* model, const QList<kit::LookupColumn>& columns,
                           const QList<Row>& rows) {
    model->reset(columns, rows);
}

void PartyLookup::search() {
    Result<SearchHits> hits = SearchHits();
    const SearchMode m = static_cast<SearchMode>(mode());
    if (m_desc.party == Party::Customer)
        hits = searchCustomers(session().database(),
                               {m, m_seek->text(), m_day->currentIndex(), m_month->currentIndex()});
    else
        hits = searchSuppliers(session().database(), {m, m_seek->text(), m_from->date(), m_to->date()});
    if (!hits) {
        kit::messages::error(this, hits.error());
        return;
    }
    m_parties = hits->parties;
    m_contacts = hits->contacts;
    showRows(m_partyModel, m_desc.partyColumns, m_parties);
    showRows(m_contactModel, m_desc.contactColumns, m_contacts);
    m_searched = true;
    if (!m_parties.isEmpty())
        m_partyView->setCurrentIndex(m_partyModel->index(0, 0));
}

int PartyLookup::partyCount() const {
    return static_cast<int>(m_parties.size());
}

int PartyLookup::contactCount() const {
    return static_cast<int>(m_contacts.size());
}

void PartyLookup::selectParty(int row) {
    if (row < 0 || row >= m_parties.size())
        return;
    const QString key = QString::fromLatin1(partyDef(m_desc.party).key);
    auto contacts = contactsOf(session().database(), m_desc.party, m_parties.at(row).text(key));
    if (!contacts) {
        kit::messages::error(this, contacts.error());
        return;
    }
    m_contacts = *contacts;
    showRows(m_contactModel, m_desc.contactColumns, m_contacts);
    m_partyView->setCurrentIndex(m_partyModel->index(row, 0));
}

void PartyLookup::selectContact(int row) {
    if (row < 0 || row >= m_contacts.size())
        return;
    const QString key = QString::fromLatin1(partyDef(m_desc.party).key);
    auto parties = partyRows(session().database(), m_desc.party, m_contacts.at(row).text(key));
    if (!parties) {
        kit::messages::error(this, parties.error());
        return;
    }
    m_parties = *parties;
    showRows(m_partyModel, m_desc.partyColumns, m_parties);
    if (!m_parties.isEmpty())
        m_partyView->setCurrentIndex(m_partyModel->index(0, 0));
}

void PartyLookup::choose() {
    if (!m_searched)
        return;
    if (m_parties.isEmpty()) {
        kit::messages::warn(this, kNothingToChoose);
        return;
    }
    int row = m_partyView->currentIndex().row();
    if (row < 0 || row >= m_parties.size())
        row = 0;
    const PartyDef& def = partyDef(m_desc.party);
    kit::LookupChoice choice;
    choice.lookup = m_desc.screen;
    choice.tag = callerTag();
    // The list holds only the columns it shows: the caller gets the whole row.
    const QString code = m_parties.at(row).text(QString::fromLatin1(def.key));
    auto whole = partyRows(session().database(), m_desc.party, code);
    if (!whole) {
        kit::messages::error(this, whole.error());
        return;
    }
    choice.row = asMap(tableDef(def.table), whole->isEmpty() ? m_parties.at(row) : whole->first());
    // Looked up by tag each time: the caller may have gone or be one this lookup does not serve.
    const kit::LookupCaller* known = nullptr;
    for (const kit::LookupCaller& c : m_desc.callers)
        if (c.tag.compare(choice.tag, Qt::CaseInsensitive) == 0)
            known = &c;
    QPointer<QObject> caller = m_caller;
    if (known && caller) {
        choice.caller = *known;
        if (auto* target = dynamic_cast<kit::LookupTarget*>(caller.data()))
            target->lookupChosen(choice);
        else if (auto* w = qobject_cast<QWidget*>(caller.data()))
            kit::writeLookupFields(w, choice);
    }
    closeScreen();
}

bool PartyLookup::eventFilter(QObject* watched, QEvent* event) {
    const bool viewport = watched == m_partyView->viewport() || watched == m_contactView->viewport();
    if (viewport && event->type() == QEvent::MouseButtonDblClick) {
        choose();
        return true;
    }
    if ((watched == m_partyView || watched == m_contactView) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            choose();
            return true;
        }
    }
    return Screen::eventFilter(watched, event);
}

} // namespace mer::parties
