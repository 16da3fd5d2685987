#include "tours/roomlist/roomlistscreen.h"

#include "kit/dateedit.h"
#include "kit/fields.h"
#include "kit/grid.h"
#include "kit/lookupnames.h"
#include "kit/messages.h"
#include "kit/numericedit.h"
#include "kit/selectorcombo.h"
#include "kit/session.h"
#include "kit/workingset.h"
#include "services/numbering.h"
#include "tours/roomlist/services/roomlistprint.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mer::tours {

namespace {

const QString kTag = u"Frm_roomlist"_s;
const QString kRoomListLookup = u"Frm_seekroomlist"_s;

// The typed columns of the traveller grid with a typical value each, which
// sets the column's width.
struct TypedColumn {
    QString column, caption, sample;
};
const QList<TypedColumn> kTypedColumns{
    {u"ArnameT"_s, u"ชื่อ"_s, u"นางสาวสมศรี ใจดีมาก"_s},
    {u"Artitleeng"_s, u"Title"_s, u"MISS"_s},
    {u"Arfirstname"_s, u"Firstname"_s, u"SOMCHAIYAA"_s},
    {u"Arfamilyname"_s, u"Familyname"_s, u"JAIDEEMAAK"_s},
    {u"Nationality"_s, u"Nation"_s, u"THAI"_s},
    {u"Dateofbirth"_s, u"DateofBirth"_s, u"00/00/0000"_s},
    {u"Placeofbirth"_s, u"PlaceofBirth"_s, u"BANGKOK"_s},
    {u"Passportno"_s, u"Passport No."_s, u"AA0000000"_s},
    {u"Passportexpire"_s, u"Passport Valid"_s, u"00/00/0000"_s},
    {u"Visano"_s, u"Visa No."_s, u"V00000000"_s},
    {u"Visaexpire"_s, u"Visa Valid"_s, u"00/00/0000"_s},
    {u"Roomno"_s, u"Room No."_s, u"0000"_s},
    {u"Souvenir"_s, u"ของชำร่วย"_s, u"กระเป๋าเดินทาง"_s},
};

// A new line's number: one more than the largest in the list, so that
// removing a line and adding another never gives two lines one number.
void numberNewLine(kit::WorkingSet& set, int row) {
    qint64 largest = 0;
    for (int r = 0; r < set.rowCount(); ++r)
        largest = std::max(largest, qRound64(set.number(r, u"Itemcode")));
    set.setValue(row, u"Itemcode", largest + 1);
}

} // namespace

RoomListScreen::RoomListScreen(kit::ScreenHost& host)
    : kit::DocumentScreen(host, u"Frm_roomlist"_s, u"บันทึกรายชื่อลูกทัวร์"_s) {
    setKeyedCommands({{}, [](const db::Database& db, const QString& key, const QVariant& version) {
                          return withoutValue(roomlist::remove(db, key, version));
                      }});
    buildHead();
    buildTravellers();
    declareLookups();
    clearDocument();
}

void RoomListScreen::buildHead() {
    auto* form = new QGridLayout;
    body()->addLayout(form);
    kit::FormPlacer at(this, form, 4);

    m_docno = placeNumberField(at, kRoomListLookup, kTag, numbering::Kind::Roomlist);
    at.place(u"วันที่"_s, dateField(u"EdDays"_s));
    m_tourcode = textField(u"EdTourcode"_s, 15, true);
    at.place(u"เลขที่รายการทัวร์"_s, m_tourcode,
             {lookupButton(u"BtnSeekTourcode"_s, kit::lookupNames::tour, kTag, m_tourcode)});
    at.place(u"ประเภททัวร์"_s, selectorField(u"ComboTourtype"_s, {u"1 : Group"_s, u"2 : Intensive"_s}));

    at.place(u"ชื่อรายการทัวร์"_s, textField(u"EdTourname"_s, 80), {}, 2);
    at.place(u"วันที่เดินทาง"_s, dateField(u"EdBeginday"_s));
    at.place(u"ถึงวันที่"_s, dateField(u"EdEndday"_s));

    const QList<QPair<QString, QString>> counts{{u"EdTotalday"_s, u"จำนวนวัน"_s},
                                                {u"EdTotalperson"_s, u"จำนวนลูกทัวร์"_s},
                                                {u"EdChild"_s, u"จำนวนเด็ก"_s},
                                                {u"EdAdult"_s, u"จำนวนผู้ใหญ่"_s}};
    for (const auto& [name, label] : counts) {
        // The number of days is whole; the head counts show two decimals.
        kit::NumericEdit* e = numericField(name, name == u"EdTotalday" ? 0 : 2);
        e->setMaxLength(9);
        at.place(label, e);
    }

    at.place(u"คำนำหน้าชื่อหัวหน้าทัวร์"_s, textField(u"EdTourreadertitle"_s, 30));
    at.place(u"ชื่อหัวหน้าทัวร์"_s, textField(u"EdTourreadername"_s, 80), {}, 2);
    m_thai = new QCheckBox(u"ภาษาไทย"_s, this);
    m_thai->setObjectName(u"CheckBoxThai"_s);
    m_thai->setToolTip(u"พิมพ์รายชื่อลูกทัวร์ภาษาไทย"_s);
    at.place(QString(), m_thai);

    m_agencycode = textField(u"EdAgencycode"_s, 15, true);
    at.place(u"รหัส Agency"_s, m_agencycode,
             {lookupButton(u"BtnSeekAgencycode"_s, kit::lookupNames::supplier, kTag, m_agencycode)});
    at.place(u"ชื่อ Agency"_s, textField(u"EdAgencyname"_s, 80), {}, 2);
    at.place(u"โทรศัพท์"_s, textField(u"EdAgencytel"_s, 100));
    at.place(u"ที่อยู่"_s, textField(u"EdAgencyaddr1"_s, 100), {}, 2);
    at.place(QString(), textField(u"EdAgencyaddr2"_s, 100), {}, 2);
    at.place(u"แฟกซ์"_s, textField(u"EdAgencyfax"_s, 100));
    at.place(u"หมายเหตุ"_s, textField(u"EdComments"_s, 100), {}, 3);

    onLeave(m_tourcode, Leave::AfterEdit, [this] { pickTour(); });
    onLeave(m_agencycode, Leave::AfterEdit, [this] { pickAgency(); });
}

void RoomListScreen::buildTravellers() {
    QList<kit::GridColumn> columns{{u"Arcode"_s, u"รหัสลูกค้า"_s, kit::Editor::Code, true}};
    for (const TypedColumn& c : kTypedColumns)
        columns.append({c.column, c.caption});
    m_travellers = listGrid(u"Roomlistdetail"_s, columns, {}, this);
    kit::WorkingSet* set = m_travellers->set();
    set->setBlankRow(numberNewLine);
    // Fourteen columns cannot share a laptop's width and stay readable: each
    // keeps the width of its heading and of a typical value, and the list
    // scrolls sideways with the focus. Six lines show without scrolling, so
    // that head, list and command bar fit a laptop's screen; a maximised
    // window gives the list what it has to spare.
    QTableView* view = m_travellers->view();
    QHeaderView* header = view->horizontalHeader();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    for (const TypedColumn& c : kTypedColumns)
        view->setColumnWidth(set->columnIndex(c.column),
                             std::max(header->fontMetrics().horizontalAdvance(c.caption) + 28,
                                      view->fontMetrics().horizontalAdvance(c.sample) + 16));
    view->setMinimumHeight(header->minimumHeight() + 6 * view->verticalHeader()->defaultSectionSize() +
                           view->horizontalScrollBar()->sizeHint().height() + 2 * view->frameWidth());
    body()->addWidget(m_travellers, 1);
    // The customer code, typed or from the customer lookup, brings the
    // traveller's particulars through Pick the traveller.
    ListDecl list;
    list.grid = m_travellers;
    list.blankRows = 10;
    list.codeCells = {{u"Arcode"_s,
                       services::CodeTable::Customer,
                       kit::lookupNames::customer,
                       kTag,
                       {{u"Arcode"_s, u"Arcode"_s}}}};
    list.afterCode = [this](int row) {
        pickTraveller(row);
    };
    addList(list);
}

void RoomListScreen::declareLookups() {
    // The tour's and the agency's codes go through their fields' picks, so a
    // lookup's row and a typed code fill the head alike.
    lookupFills()
        .call(kit::lookupNames::tour, kTag,
              [this](const kit::LookupRow& row) {
                  m_tourcode->setText(kit::lookupValue(row, u"Tourcode").toString());
                  pickTour();
                  kit::focusInScreen(m_tourcode);
              })
        .call(kit::lookupNames::supplier, kTag, [this](const kit::LookupRow& row) {
            m_agencycode->setText(kit::lookupValue(row, u"Apcode").toString());
            pickAgency();
            kit::focusInScreen(m_agencycode);
        });
}

// ---- Field events

bool RoomListScreen::showPick(const Outcome<db::Row>& pick) {
    if (!pick) {
        kit::messages::error(this, pick.error());
        return false;
    }
    showHead(*pick);
    return true;
}

void RoomListScreen::pickTour() {
    showPick(roomlist::tourPick(session().database(), m_tourcode->text()));
    // An unknown tour leaves its dates as Clear leaves them: today.
    if (m_tourcode->text().trimmed().isEmpty())
        for (const QString& name : {u"EdBeginday"_s, u"EdEndday"_s})
            if (auto* day = findChild<kit::DateEdit*>(name))
                day->setDate(session().today());
}

void RoomListScreen::pickAgency() {
    showPick(roomlist::agencyPick(session().database(), m_agencycode->text()));
}

void RoomListScreen::pickTraveller(int row) {
    kit::WorkingSet* set = m_travellers->set();
    if (row < 0 || row >= set->rowCount())
        return;
    auto pick = roomlist::travellerPick(session().database(), set->text(row, u"Arcode"));
    if (!pick) {
        kit::messages::error(this, pick.error());
        return;
    }
    const QVariantMap columns = pick->toMap();
    for (auto it = columns.constBegin(); it != columns.constEnd(); ++it)
        set->setValue(row, it.key(), it.value());
}

// ---- The document

roomlist::RoomList RoomListScreen::listOnScreen() const {
    roomlist::RoomList list;
    list.head = head();
    list.lines = m_travellers->set()->rows();
    return list;
}

QString RoomListScreen::validate(Command command) {
    if (command == Command::SaveNew)
        return roomlist::check(listOnScreen(), roomlist::Save::New);
    if (command == Command::SaveChanges)
        return roomlist::check(listOnScreen(), roomlist::Save::Changes);
    return {};
}

mer::Outcome<> RoomListScreen::storeNew() {
    const auto r = roomlist::saveNew(session().database(), listOnScreen());
    if (r.ok())
        m_docno->setText(*r); // the number drawn at save time
    return withoutValue(r);
}

mer::Outcome<> RoomListScreen::storeChanges() {
    return withoutValue(roomlist::saveChanges(session().database(), listOnScreen()));
}

mer::Outcome<> RoomListScreen::print() {
    return kit::printThrough(*this, u"roomlist"_s, {.key = m_docno->text(), .thai = m_thai->isChecked()});
}

void RoomListScreen::clearExtra() {
    // The list starts again at its first column, where the codes are typed.
    m_travellers->view()->horizontalScrollBar()->setValue(0);
}

bool RoomListScreen::loadDocument(const QString& docno) {
    return loadList(docno);
}

bool RoomListScreen::loadList(const QString& docno) {
    const auto loaded = roomlist::load(session().database(), docno);
    const auto* list = storedOf(loaded);
    if (!list)
        return false;
    showDocument(list->head, {{m_travellers, list->lines}});
    m_travellers->view()->horizontalScrollBar()->setValue(0);
    return true;
}

} // namespace mer::tours
