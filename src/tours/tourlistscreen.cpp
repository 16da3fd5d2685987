/*
 * Builds the tour programme screen on the shared document frame: a head form on tab 0 and eight
 * list grids spread over six tabs. Each grid is tied to its table, a blank-row filler and, where
 * one applies, a code cell with its lookup. tourOnScreen gathers the head and every grid's rows
 * into a Tour, which validate, storeNew and storeChanges hand to the tour services. loadDocument
 * shows a stored tour and records its code and remaining seats. storeChanges passes those seats on
 * only while the code on screen still matches, and afterStoreNew and clearExtra keep that pair
 * current.
 */
#include "tours/tourlistscreen.h"

#include "kit/dateedit.h"
#include "kit/fields.h"
#include "kit/grid.h"
#include "kit/lookupnames.h"
#include "kit/messages.h"
#include "kit/numericedit.h"
#include "kit/selectorcombo.h"
#include "kit/session.h"
#include "kit/workingset.h"
#include "tours/services/tourprint.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mer::tours {

namespace {

// The code cell of each list that has one: the table its typed code is
// checked against, the lookup its button opens with the tag that tells which
// list a chosen row is for, and which columns of the found row go where.
struct ListCodeCell {
    // The list this entry belongs to; codeCell matches on it.
    TourList list;
    kit::CodeCell cell;
};

// A list's supplier, whose code, name and (`withTel`) telephone go to the
// columns named `prefix` + "Apcode", "Apname", "Aptel".
kit::CodeCell supplierCell(const QString& prefix, const QString& tag, bool withTel = false) {
    // For prefix "Hotel", the lookup's Apcode and Apname go to HotelApcode and HotelApname. The
    // telephone column is added only when withTel is true, as for the Agency list.
    kit::LookupFills::Columns copy{{u"Apcode"_s, prefix + u"Apcode"_s}, {u"Apname"_s, prefix + u"Apname"_s}};
    if (withTel)
        copy.append({u"Aptel"_s, prefix + u"Aptel"_s});
    // The typed code sits in the prefixed Apcode column and is checked against the supplier table.
    // The tag tells the lookup's caller which list a chosen supplier is for.
    return {prefix + u"Apcode"_s, CodeTable::Supplier, kit::lookupNames::supplier, tag, copy};
}

// Built once, on the first call, as a function-local static, so the pointers codeCell returns into
// it stay valid for the rest of the run. Memo has no entry, so its grid gets no code cell.
const QList<ListCodeCell>& codeCells() {
    // The three supplier lists open the same supplier lookup, so Agency, Ticket and Hotel carry
    // different tags (Frm_tourlist, Frm_tourlist1, Frm_tourlist2) to keep a chosen supplier on its
    // own list.
    static const QList<ListCodeCell> all{
        {TourList::Price,
         {u"Recvcode"_s,
          CodeTable::Income,
          u"Frm_seekrecvcode"_s,
          u"Frm_tourlist"_s,
          {{u"recvcode"_s, u"Recvcode"_s}, {u"recvdes"_s, u"Recvdes"_s}}}},
        {TourList::City,
         {u"Citycode"_s,
          CodeTable::City,
          u"Frm_seekcitycode"_s,
          u"Frm_tourlist"_s,
          {{u"citycode"_s, u"Citycode"_s},
           {u"citydes"_s, u"Citydes"_s},
           {u"countrycode"_s, u"Countrycode"_s},
           {u"countrydes"_s, u"Countrydes"_s},
           {u"countcode"_s, u"Countcode"_s},
           {u"countdes"_s, u"Countdes"_s}}}},
        {TourList::Visa,
         {u"Countrycode"_s,
          CodeTable::Country,
          u"Frm_seekcountrycode"_s,
          u"Frm_tourlist"_s,
          {{u"countrycode"_s, u"Countrycode"_s}, {u"countrydes"_s, u"Countrydes"_s}}}},
        {TourList::Reader,
         {u"Personcode"_s,
          CodeTable::Staff,
          kit::lookupNames::staff,
          u"Frm_tourlist"_s,
          {{u"Personcode"_s, u"Personcode"_s},
           {u"Persontitle"_s, u"Persontitle"_s},
           {u"Personname"_s, u"Personname"_s}}}},
        {TourList::Agency, supplierCell(u"Agency"_s, u"Frm_tourlist"_s, true)},
        {TourList::Ticket, supplierCell(u"Trans"_s, u"Frm_tourlist1"_s)},
        {TourList::Hotel, supplierCell(u"Hotel"_s, u"Frm_tourlist2"_s)},
    };
    return all;
}

// Linear search over the seven entries. It returns nullptr for a list without a code cell (Memo),
// which makeGrid turns into an empty code-cell list.
const kit::CodeCell* codeCell(TourList list) {
    for (const ListCodeCell& c : codeCells())
        if (c.list == list)
            return &c.cell;
    return nullptr;
}

// The choices offered in the Ticket and Hotel status columns.
const QStringList statusItems{u"CNF"_s, u"W/L"_s, u"CNL"_s};

} // namespace

TourListScreen::TourListScreen(kit::ScreenHost& host)
    : kit::DocumentScreen(host, u"Frm_tourlist"_s, u"บันทึกรายการทัวร์"_s) {
    // The delete command trims and upper-cases the key, as loadDocument does, so " tr01" and
    // "TR01" reach the same stored tour. Only success or failure is kept from deleteTour's result.
    setKeyedCommands({u"tourlist"_s,
                      [](const db::Database& db, const QString& key, const QVariant& version) {
                          return withoutValue(deleteTour(db, key.trimmed().toUpper(), version));
                      },
                      true});
    // The head and the Memo grid share tab 0. Tabs 2 and 3 each hold two grids, as the places
    // table below sets out.
    addTabs({u"ส่วนที่1"_s, u"ส่วนที่2"_s, u"ส่วนที่3"_s, u"ส่วนที่4"_s, u"ส่วนที่5"_s, u"ส่วนที่6"_s});
    buildHead(tab(0));

    // All eight grids are created and stored in m_grids before the placing loop, which reads them
    // back through grid(). Memo rows are numbered in Item but, unlike Agency, Ticket and Hotel,
    // get no renumber button.
    m_grids[size_t(TourList::Memo)] =
        makeGrid(TourList::Memo,
                 {{u"Item"_s, u"No."_s, kit::Editor::Text, false, true, {}, 50},
                  {u"Tourmemo"_s, u"รายละเอียดการเดินทาง"_s, kit::Editor::Text, false, false, {}, 600}},
                 11, true, false);
    m_grids[size_t(TourList::Price)] =
        makeGrid(TourList::Price,
                 {{u"Recvcode"_s, u"รหัส"_s, kit::Editor::Code, true},
                  {u"Recvdes"_s, u"รายละเอียด"_s, kit::Editor::Text, false, false, {}, 300},
                  {u"Tourprice"_s, u"ราคาขาย/@"_s, kit::Editor::Number}},
                 18, false, false);
    m_grids[size_t(TourList::City)] = makeGrid(TourList::City,
                                               {{u"Citycode"_s, u"รหัสเมือง"_s, kit::Editor::Code, true},
                                                {u"Citydes"_s, u"ชื่อเมือง"_s},
                                                {u"Countrycode"_s, u"รหัสประเทศ"_s, kit::Editor::Code},
                                                {u"Countrydes"_s, u"ชื่อประเทศ"_s},
                                                {u"Countcode"_s, u"รหัสทวีป"_s, kit::Editor::Code},
                                                {u"Countdes"_s, u"ชื่อทวีป"_s}},
                                               9, false, false);
    // The Visa grid's country columns have the same column names as the City grid's, so they are
    // given their own object names, GvCountrycode2 and GvCountrydes2.
    kit::GridColumn visaCountry{u"Countrycode"_s, u"รหัสประเทศ"_s, kit::Editor::Code, true};
    visaCountry.objectName = u"GvCountrycode2"_s;
    kit::GridColumn visaName{u"Countrydes"_s, u"ชื่อประเทศ"_s};
    visaName.objectName = u"GvCountrydes2"_s;
    m_grids[size_t(TourList::Visa)] = makeGrid(TourList::Visa,
                                               {visaCountry,
                                                visaName,
                                                {u"Appointday"_s, u"วันนัดรับเอกสาร"_s, kit::Editor::Date},
                                                {u"Visaday"_s, u"วันที่ยื่นทำ VISA"_s, kit::Editor::Date}},
                                               9, false, false);
    m_grids[size_t(TourList::Reader)] =
        makeGrid(TourList::Reader,
                 {{u"Personcode"_s, u"รหัสหัวหน้าทัวร์"_s, kit::Editor::Code, true},
                  {u"Persontitle"_s, u"คำนำหน้าชื่อ"_s},
                  {u"Personname"_s, u"ชื่อ"_s}},
                 9, false, false);
    m_grids[size_t(TourList::Agency)] =
        makeGrid(TourList::Agency,
                 {{u"Item"_s, u"No."_s, kit::Editor::Text, false, true, {}, 50},
                  {u"AgencyApcode"_s, u"รหัส  Agency"_s, kit::Editor::Code, true},
                  {u"AgencyApname"_s, u"ชื่อ  Agency"_s},
                  {u"AgencyAptel"_s, u"โทรศัพท์  Agency"_s}},
                 9, true, true);
    m_grids[size_t(TourList::Ticket)] =
        makeGrid(TourList::Ticket,
                 {{u"Item"_s, u"No."_s, kit::Editor::Text, false, true, {}, 50},
                  {u"Transday"_s, u"วันที่เดินทาง"_s, kit::Editor::Date},
                  {u"Transfight"_s, u"ทะเบียนรถ/เที่ยวบิน"_s},
                  {u"Transpart"_s, u"เส้นทาง"_s},
                  {u"Transtime"_s, u"เวลาเดินทาง"_s},
                  {u"Transname"_s, u"ชื่อยานพาหนะ/สายการบิน"_s},
                  {u"Transdetail"_s, u"รายละเอียด"_s},
                  {u"TransApcode"_s, u"รหัสผู้จำหน่าย"_s, kit::Editor::Code, true},
                  {u"TransApname"_s, u"ชื่อผู้จำหน่าย"_s},
                  {u"Transstatus"_s, u"สถานะ"_s, kit::Editor::Choice, false, false, statusItems}},
                 18, true, true);
    m_grids[size_t(TourList::Hotel)] =
        makeGrid(TourList::Hotel,
                 {{u"Item"_s, u"No."_s, kit::Editor::Text, false, true, {}, 50},
                  {u"Chkinday"_s, u"วันที่ Checkin"_s, kit::Editor::Date},
                  {u"Chkoutday"_s, u"วันที่ Checkout"_s, kit::Editor::Date},
                  {u"Single"_s, u"จำนวนห้อง Single"_s, kit::Editor::Number},
                  {u"Twin"_s, u"จำนวนห้อง Twin"_s, kit::Editor::Number},
                  {u"Triple"_s, u"จำนวนห้อง Triple"_s, kit::Editor::Number},
                  {u"Other"_s, u"จำนวนห้อง อื่นๆ"_s, kit::Editor::Number},
                  {u"HotelApcode"_s, u"รหัสโรงแรม"_s, kit::Editor::Code, true},
                  {u"HotelApname"_s, u"ชื่อโรงแรม"_s},
                  {u"Hotelstatus"_s, u"สถานะ"_s, kit::Editor::Choice, false, false, statusItems}},
                 18, true, true);

    // Where each grid sits, with its caption.
    struct Place {
        TourList list;
        int tab;
        QString caption;
    };
    const Place places[] = {
        {TourList::Memo, 0, u"รายละเอียดการเดินทาง"_s},
        {TourList::Price, 1, u"ราคาขาย"_s},
        {TourList::City, 2, u"เมือง/ประเทศที่ไป"_s},
        {TourList::Visa, 2, u"ประเทศที่ต้องขอ VISA"_s},
        {TourList::Reader, 3, u"หัวหน้าทัวร์"_s},
        {TourList::Agency, 3, u"รายการ Agency"_s},
        {TourList::Ticket, 4, u"รายการตั๋วเครื่องบิน/ยานพาหนะ"_s},
        {TourList::Hotel, 5, u"รายการโรงแรม/ที่พัก"_s},
    };
    // A second grid placed on the same tab reuses the page's vertical layout. This stacks City
    // over Visa on tab 2 and Reader over Agency on tab 3, each under its caption.
    for (const Place& p : places) {
        QWidget* page = tab(p.tab);
        auto* layout = qobject_cast<QVBoxLayout*>(page->layout());
        if (!layout)
            layout = new QVBoxLayout(page);
        layout->addWidget(new QLabel(p.caption, page));
        // The grid is reparented to the page and added with stretch 1, so it takes the spare
        // height below its caption label.
        grid(p.list)->setParent(page);
        layout->addWidget(grid(p.list), 1);
    }
    // Called last, once every head field and grid exists.
    clearDocument();
}

// Lays the head out in a two-column form, keeps the fields later methods read as members, and
// wires the code and commission lookups and the day count.
void TourListScreen::buildHead(QWidget* page) {
    kit::FormPlacer at = pageForm(page, 2).at;
    // place passes an empty button list for a field without a lookup button. span lets the tour
    // name take two cells.
    auto place = [&](const QString& label, QWidget* field, QWidget* button = nullptr, int span = 1) {
        at.place(label, field, button ? QList<QWidget*>{button} : QList<QWidget*>{}, span);
    };
    m_code = textField(u"EdTourcode"_s, 15, true);
    place(u"เลขที่รายการทัวร์"_s, m_code,
          lookupButton(u"BtnSeekTourcode"_s, kit::lookupNames::tour, u"Frm_tourlist"_s));
    place(u"ชื่อรายการทัวร์"_s, textField(u"EdTourname"_s, 100), nullptr, 2);
    m_seats = numericField(u"EdTourquan"_s);
    place(u"จำนวนลูกทัวร์"_s, m_seats);
    place(u"จำนวนหัวหน้าทัวร์"_s, numericField(u"EdTourreader"_s));
    m_remaining = numericField(u"EdTourremain"_s);
    place(u"จน.ลูกทัวร์คงเหลือ"_s, m_remaining);
    place(u"ประเภททัวร์"_s, selectorField(u"ComboTourtype"_s, {u"1 : Group"_s, u"2 : Intensive"_s}));
    m_begin = dateField(u"EdBeginday"_s);
    place(u"วันที่เดินทาง"_s, m_begin);
    m_end = dateField(u"EdEndday"_s);
    place(u"ถึงวันที่"_s, m_end);
    m_days = numericField(u"EdTotalday"_s, 0);
    place(u"จำนวนวัน"_s, m_days);
    place(u"จำนวนห้องพัก"_s, numericField(u"EdTotalroom"_s));
    m_commit = textField(u"EdCommitcode"_s, 15, true);
    place(u"รหัสอัตราค่าคอมฯ"_s, m_commit,
          lookupButton(u"BtnSeekCommitcode"_s, kit::lookupNames::commission, u"Frm_tourlist"_s));
    m_status = selectorField(u"ComboTourstatus"_s, {u"N : ยังไม่ปิด"_s, u"Y : ปิดรายการ"_s});
    place(u"สถานะรายการ"_s, m_status);
    // The tour's own schedule terms; 0 takes the company's.
    place(u"อัตรามัดจำ (%)"_s, numericField(u"EdDepositrate"_s));
    place(u"ชำระครบก่อนเดินทาง (วัน)"_s, numericField(u"EdBalancedays"_s, 0));

    // The tour code field is the document's key, and choosing a tour in the tour lookup fills it
    // from the Tourcode column.
    setKeyField(m_code, tourText::noTourCode);
    setDocumentLookup(kit::lookupNames::tour, u"Tourcode"_s);
    lookupFills().fields(kit::lookupNames::commission, u"Frm_tourlist"_s,
                         {{u"commitcode"_s, u"EdCommitcode"_s}});
    // Only leaving the end-date field recounts the days; changing the begin date alone leaves the
    // count as it was.
    connect(m_end, &kit::DateEdit::left, this, &TourListScreen::computeTotalDays);
    recallOnLeave(m_commit, CodeTable::Commission, {{u"commitcode"_s, u"EdCommitcode"_s}});
}

// Makes a grid over the list's table, gives it a blank-row filler, and registers it with the frame
// together with its code cell if it has one.
kit::Grid* TourListScreen::makeGrid(TourList list, QList<kit::GridColumn> columns, int blankRows,
                                    bool numbered, bool renumberButton) {
    kit::GridOptions options;
    options.gridKeys = false;
    options.renumberButton = renumberButton;
    if (numbered)
        options.numberColumn = u"Item"_s;
    kit::Grid* g = listGrid(QString::fromLatin1(tourListInfo(list).table), std::move(columns), options, this);
    const QDate today = session().today();
    // today is captured once, when the grid is built, and not when a row is made. In a numbered
    // list, blank row 0 gets Item 1 and row 4 gets Item 5.
    g->set()->setBlankRow([numbered, today, list](kit::WorkingSet& s, int row) {
        if (numbered)
            s.setValue(row, u"Item", row + 1);
        // Dates of a new row start at today, as the date editors do.
        for (int c = 0; c < s.columnCount(); ++c)
            if (s.columnType(c) == db::ColumnType::Date)
                s.setValue(row, s.columnName(c), today);
        Q_UNUSED(list);
    });
    const kit::CodeCell* cell = codeCell(list);
    addList({.grid = g,
             .blankRows = blankRows,
             .codeCells = cell ? QList<kit::CodeCell>{*cell} : QList<kit::CodeCell>{}});
    return g;
}

kit::WorkingSet* TourListScreen::set(TourList list) const {
    return grid(list)->set();
}

// Both ends are counted: begin 1 March and end 3 March give daysTo 2, plus 1, so 3. An end one day
// before the begin gives 0, and earlier ends give negative counts.
void TourListScreen::computeTotalDays() {
    // Without both dates there is no count of days.
    const QDate begin = m_begin->dateOrNull(), end = m_end->dateOrNull();
    m_days->setNumber(begin.isValid() && end.isValid() ? static_cast<double>(begin.daysTo(end) + 1) : 0.0);
}

// The head comes through tourHeadOf and each list's rows come from its working set, in
// allTourLists order. Nothing is trimmed or checked here; checkTour and the services do that.
Tour TourListScreen::tourOnScreen() const {
    Tour t;
    t.head = tourHeadOf(head());
    for (TourList list : allTourLists)
        t.rows(list) = set(list)->rows();
    return t;
}

// Only the two save commands are checked; any other command returns an empty message.
QString TourListScreen::validate(Command command) {
    if (command == Command::SaveNew || command == Command::SaveChanges) {
        // Leaves the focus on the first price row, where the user must look.
        grid(TourList::Price)->setCurrentCell(0, u"Recvcode");
        return checkTour(tourOnScreen());
    }
    return {};
}

mer::Outcome<> TourListScreen::storeNew() {
    return saveNewTour(session().database(), tourOnScreen());
}

void TourListScreen::afterStoreNew() {
    // The screen now shows the stored tour, whose free seats are all its seats.
    m_remaining->setNumber(m_seats->number());
    // The stored code and seats become the base that a later Save Changes compares against, just
    // as after a load.
    m_loadedCode = m_code->text().trimmed().toUpper();
    m_loadedRemaining = m_seats->number();
}

// The loaded seats are passed only while the code on screen is the one loaded or last stored. For
// example, after loading TR01 with 30 remaining, saving TR01 passes 30. If the code is changed to
// TR02, nothing is passed and saveTourChanges gets no base.
mer::Outcome<> TourListScreen::storeChanges() {
    const Tour tour = tourOnScreen();
    std::optional<double> loaded;
    if (!m_loadedCode.isEmpty() && m_loadedCode == tour.head.code)
        loaded = m_loadedRemaining;
    return saveTourChanges(session().database(), tour, loaded);
}

// Forgets the loaded tour, so the next save on a cleared screen never uses another tour's seats as
// its base.
void TourListScreen::clearExtra() {
    m_loadedCode.clear();
    m_loadedRemaining = 0;
}

// The code is trimmed and upper-cased before loading. When storedOf yields no tour, the method
// returns false before anything on screen changes.
bool TourListScreen::loadDocument(const QString& code) {
    const auto loaded = tours::loadTour(session().database(), code.trimmed().toUpper());
    const Tour* t = storedOf(loaded);
    if (!t)
        return false;
    // Each grid is paired with its list's loaded rows, so showDocument fills the head and all
    // lists in one call.
    QList<ShownList> lists;
    for (TourList list : allTourLists)
        lists.append({grid(list), t->rows(list)});
    showDocument(tourHeadRow(t->head), lists);
    // Any status but "N" is shown closed.
    m_status->setCurrentIndex(t->head.status == u"N" ? 0 : 1);
    // The base for storeChanges: the stored code and remaining seats as they were loaded.
    m_loadedCode = t->head.code;
    m_loadedRemaining = t->head.remaining;
    return true;
}

} // namespace mer::tours
