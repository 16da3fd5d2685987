/*
 * These are the search screens for customers and suppliers, plus the definition of the staff
 * lookup. The radio buttons give a 1-based search mode. Mode 3 hides the text box and shows the
 * birthday widgets instead: day and month combos for customers, or a from/to date range for
 * suppliers. search() fills both lists at once. A click in either list reloads the other list from
 * the database. choose() reads the current party again in full before handing it to the caller.
 */
#include "parties/partylookup.h"

#include "kit/dateedit.h"
#include "kit/messages.h"
#include "kit/session.h"
#include "parties/partyscreen.h"
#include "parties/services/search.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mer::parties {

namespace {

// This warning is shown by choose() when the last search found no party to choose.
const QString kNothingToChoose = u"ไม่พบข้อมูลที่ต้องการเลือก"_s;

} // namespace

// The order of modes matters. The radio at position i sends mode i+1 to the search, and the third
// one is the birthday search.
PartyLookupDef customerLookupDef() {
    PartyLookupDef s;
    s.party = Party::Customer;
    s.screen = u"Frm_seekarcode"_s;
    s.caption = u"ค้นหารหัสลูกค้า"_s;
    s.modes = {u"ค้นหาจากชื่อลูกค้า"_s, u"ค้นหาจากชื่อเรียกลูกค้า"_s, u"ค้นหาจากข้อมูลจากวันเกิด"_s, u"ค้นหาจากรหัสลูกค้า"_s};
    s.partiesCaption = u"ลูกค้า"_s;
    s.contactsCaption = u"ผู้ติดต่อ"_s;
    // Each pair is a row column and its heading. The column named by the party's key must be among
    // them, because selectParty() and choose() read the code from these rows.
    s.partyColumns = {{u"Arcode"_s, u"รหัสลูกค้า"_s},
                      {u"Artitle"_s, u"คำนำหน้าชื่อ"_s},
                      {u"Arname"_s, u"ชื่อ"_s},
                      {u"Arcallname"_s, u"ชื่อเรียก"_s},
                      {u"Artel"_s, u"โทรศัพท์"_s}};
    s.contactColumns = {{u"Arcontacttitle"_s, u"คำนำหน้าชื่อ"_s},
                        {u"Arcontactname"_s, u"ชื่อ"_s},
                        {u"Arcontactbirthday"_s, u"วันเกิด"_s}};
    s.maintenance = u"Frm_arcode"_s;
    return s;
}

// The supplier lookup has the same four modes. Its birthday search uses a date range instead of
// day and month combos, and its contact list also shows position and phone.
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
    return s;
}

// The staff lookup is a plain kit lookup with its own search function and no contact list.
kit::LookupDef staffLookupDef() {
    kit::LookupDef s;
    s.screen = u"Frm_seekpersoncode"_s;
    s.caption = u"ค้นหารหัสพนักงาน"_s;
    s.columns = {{u"Personcode"_s, u"รหัสพนักงาน"_s},
                 {u"Personname"_s, u"ชื่อ  -   สกุล"_s},
                 {u"Positiondes"_s, u"ตำแหน่ง"_s}};
    s.maintenance = u"Frm_personcode"_s;
    s.search = [](const db::Database& db, const kit::LookupQuery& q) -> Outcome<kit::LookupRows> {
        // searchEmployees gets the query's mode plus one, so a query mode of 0 is searched as 1.
        return searchEmployees(db, q.mode + 1, q.text);
    };
    return s;
}

PartyLookup::PartyLookup(kit::ScreenHost& host, PartyLookupDef desc)
    : Lookup(host, desc.screen, desc.caption)
    , m_desc(std::move(desc)) {
    auto* layout = new QVBoxLayout(this);
    // The command bar's clear and search commands call clear() and search(); the maintenance name
    // is the screen the bar can open to edit the code.
    addCommandBar(
        layout, m_desc.maintenance, [this] { clear(); }, [this] { search(); });

    auto* group = new QGroupBox(u"เงื่อนไขการค้นหา"_s, this);
    auto* groupLayout = new QVBoxLayout(group);
    for (int i = 0; i < m_desc.modes.size(); ++i) {
        auto* r = new QRadioButton(m_desc.modes.at(i), group);
        r->setObjectName(u"RadioButton%1"_s.arg(i + 1));
        // toggled fires for the button turned off as well as the one turned on, so only the "on"
        // signal triggers a refresh.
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
    // Each combo starts with one extra item ahead of the numbers. That makes a combo index equal
    // to the day or month it shows, so index 5 is "05". search() passes the index straight on, and
    // index 0 selects that first item.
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
    // Both kinds of birthday widgets share one row with the text box; modeChanged() shows one side
    // or the other.
    for (QWidget* w : m_birthdayWidgets)
        criteria->addWidget(w);
    layout->addLayout(criteria);

    m_partyModel = new kit::LookupRowsModel(m_desc.partyColumns, this);
    m_contactModel = new kit::LookupRowsModel(m_desc.contactColumns, this);
    auto* lists = new QHBoxLayout;
    auto* partyBox = new QGroupBox(m_desc.partiesCaption, this);
    auto* contactBox = new QGroupBox(m_desc.contactsCaption, this);
    m_partyView = resultList(partyBox, u"GridSeek"_s, m_partyModel);
    m_contactView = resultList(contactBox, u"GridContact"_s, m_contactModel);
    m_partyView->setAlternatingRowColors(true);
    m_contactView->setAlternatingRowColors(true);
    (new QVBoxLayout(partyBox))->addWidget(m_partyView);
    (new QVBoxLayout(contactBox))->addWidget(m_contactView);
    lists->addWidget(partyBox, 3);
    // The party list gets three parts of the width and the contact list two.
    lists->addWidget(contactBox, 2);
    layout->addLayout(lists, 1);
    connect(m_partyView, &QTableView::clicked, this, [this](const QModelIndex& i) { selectParty(i.row()); });
    connect(m_contactView, &QTableView::clicked, this,
            [this](const QModelIndex& i) { selectContact(i.row()); });
    resize(820, 520);
    // clear() sets the starting state: the first mode checked, empty criteria, and the text box
    // visible.
    clear();
}

// This returns the checked radio's 1-based position. If none is checked, it falls back to mode 1.
int PartyLookup::mode() const {
    for (int i = 0; i < m_modes.size(); ++i)
        if (m_modes.at(i)->isChecked())
            return i + 1;
    return 1;
}

void PartyLookup::modeChanged() {
    // Mode 3 is the birthday search. For it, the text box gives way to the day/month or date-range
    // widgets.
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
        // Suppliers' date range starts on the session's today at both ends.
        m_from->setDate(session().today());
        m_to->setDate(session().today());
    }
    // This needs at least one mode. The two party definitions each supply four.
    m_modes.first()->setChecked(true);
    // It is called directly because setChecked on a radio that is already checked emits no toggled
    // signal, so the widgets would not be refreshed.
    modeChanged();
    m_modes.first()->setFocus();
}

void PartyLookup::search() {
    Outcome<SearchHits> hits = SearchHits();
    // The radio number is cast straight to SearchMode, so the order of modes must match the
    // search's numbering.
    const SearchMode m = static_cast<SearchMode>(mode());
    if (m_desc.party == Party::Customer)
        hits = searchCustomers(session().database(),
                               {m, m_seek->text(), m_day->currentIndex(), m_month->currentIndex()});
    else
        hits = searchSuppliers(session().database(), {m, m_seek->text(), m_from->date(), m_to->date()});
    // On a failed search the lists keep what they showed before, and m_searched is left as it was.
    if (!hits) {
        kit::messages::error(this, hits.error());
        return;
    }
    m_parties = hits->parties;
    m_contacts = hits->contacts;
    m_partyModel->setRows(m_parties);
    m_contactModel->setRows(m_contacts);
    // choose() does nothing until a search has run at least once.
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
    // Rows outside the current party list are ignored.
    if (row < 0 || row >= m_parties.size())
        return;
    const QString key = QString::fromLatin1(partyDef(m_desc.party).key);
    // The party's code is read from the clicked row under the key column. The contact list is then
    // replaced by that party's contacts.
    auto contacts = contactsOf(session().database(), m_desc.party, m_parties.at(row).text(key));
    if (!contacts) {
        kit::messages::error(this, contacts.error());
        return;
    }
    m_contacts = *contacts;
    m_contactModel->setRows(m_contacts);
    // The clicked row is made current again, so that choose() takes it.
    m_partyView->setCurrentIndex(m_partyModel->index(row, 0));
}

void PartyLookup::selectContact(int row) {
    if (row < 0 || row >= m_contacts.size())
        return;
    const QString key = QString::fromLatin1(partyDef(m_desc.party).key);
    // A contact row carries its party's code under the same key column. The party list is replaced
    // by the rows for that code.
    auto parties = partyRows(session().database(), m_desc.party, m_contacts.at(row).text(key));
    if (!parties) {
        kit::messages::error(this, parties.error());
        return;
    }
    m_parties = *parties;
    m_partyModel->setRows(m_parties);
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
    // With no valid current row, the first party is taken.
    if (row < 0 || row >= m_parties.size())
        row = 0;
    const PartyDef& def = partyDef(m_desc.party);
    // The list holds only the columns it shows: the caller gets the whole row.
    const QString code = m_parties.at(row).text(QString::fromLatin1(def.key));
    auto whole = partyRows(session().database(), m_desc.party, code);
    if (!whole) {
        kit::messages::error(this, whole.error());
        return;
    }
    // If the fresh read finds no row for the code, the row from the list is delivered as it is.
    deliver(whole->isEmpty() ? m_parties.at(row) : whole->first());
    closeScreen();
}

} // namespace mer::parties
