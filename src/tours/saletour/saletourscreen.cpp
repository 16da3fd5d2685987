/*
 * Builds the tour sale screen on the shared sale screen. The constructor lays out the sale and
 * payment tabs, wires the tour lookup to fill the tour fields and clears the document. Editing the
 * tour code or a line's income code pulls the tour head or the tour's price from the database.
 * Before a save, confirmStore checks the seats and records in m_overbook what the following
 * storeNew or storeChanges passes to the services; both then re-read the seats left.
 */
#include "tours/saletour/saletourscreen.h"

#include "kit/dateedit.h"
#include "kit/fields.h"
#include "kit/grid.h"
#include "kit/lookupnames.h"
#include "kit/messages.h"
#include "kit/numericedit.h"
#include "kit/selectorcombo.h"
#include "kit/session.h"
#include "kit/workingset.h"
#include "sales/services/reminder.h"
#include "services/numbering.h"
#include "tours/saletour/services/saletourprint.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mer::tours {

TourSaleScreen::TourSaleScreen(kit::ScreenHost& host)
    : sales::SaleScreen(host, u"Frm_saletour"_s, u"บันทึกการขายรายการทัวร์"_s) {
    // Deleting goes through the service's remove, which gives back the seats a confirmed sale
    // held; withoutValue turns its SaveResult outcome into the plain outcome the command returns.
    setKeyedCommands({u"saletour"_s, [](const db::Database& db, const QString& key, const QVariant& version) {
                          return withoutValue(tours::remove(db, key, version));
                      }});
    buildSaleTab();
    buildPaymentTab();
    placeSchedule(sales::kTourReminderTarget);
    declareSaleLookups(
        {{u"Recvcode"_s, u"Recvcode"_s}, {u"Recvdes"_s, u"Recvdes"_s}, {u"Tourprice"_s, u"Tourprice"_s}});
    // Picking a tour in the tour lookup copies these columns into the named fields, so the count,
    // remaining seats, type and dates arrive together with the code.
    lookupFills().fields(kit::lookupNames::tour, tag(),
                         {{u"Tourcode"_s, u"EdTourcode"_s},
                          {u"Tourname"_s, u"EdTourname"_s},
                          {u"Tourquan"_s, u"EdTourquan"_s},
                          {u"Tourremain"_s, u"EdTourremain"_s},
                          {u"Tourtype"_s, u"ComboTourtype"_s},
                          {u"Beginday"_s, u"EdBeginday"_s},
                          {u"Endday"_s, u"EdEndday"_s}});
    // Runs last, once every field it resets exists.
    clearDocument();
}

void TourSaleScreen::buildSaleTab() {
    auto [page, layout, at] = tabForm(0);

    // The pointer is kept so storeNew can show the number drawn at save time.
    m_docno = placeNumberField(at, kit::lookupNames::saleTour, tag(), numbering::Kind::TourSale);
    at.place(u"วันที่"_s, dateField(u"EdDays"_s));

    m_tourcode = textField(u"EdTourcode"_s, 15, true);
    // The button opens the tour lookup; leaving the field after an edit runs pickTour (wired
    // below).
    at.place(u"รหัสรายการทัวร์"_s, m_tourcode,
             {lookupButton(u"BtnSeekTourcode"_s, kit::lookupNames::tour, tag())});
    m_tourname = textField(u"EdTourname"_s, 80);
    at.place(u"รายการทัวร์"_s, m_tourname, {}, 2);
    // showTour selects the entry from the stored type through selectDigit.
    m_tourtype = selectorField(u"ComboTourtype"_s, {u"1 : Group"_s, u"2 : Intensive"_s});
    at.place(u"ประเภททัวร์"_s, m_tourtype);
    m_tourquan = numericField(u"EdTourquan"_s);
    m_tourquan->setMaxLength(9);
    at.place(u"จำนวนลูกทัวร์"_s, m_tourquan);
    m_beginday = dateField(u"EdBeginday"_s);
    at.place(u"วันที่เดินทาง"_s, m_beginday);
    m_endday = dateField(u"EdEndday"_s);
    at.place(u"ถึงวันที่"_s, m_endday);
    m_salequan = numericField(u"EdSalequan"_s);
    m_salequan->setMaxLength(9);
    at.place(u"จำนวนที่ขาย"_s, m_salequan);
    m_tourremain = numericField(u"EdTourremain"_s);
    // Only showTour and refreshRemaining write this field, always from the database.
    m_tourremain->setReadOnly(true);
    at.place(u"จำนวนคงเหลือ"_s, m_tourremain);

    placeCustomer(at, tag(), true);
    // confirmStore switches this combo to W/L by finding that text when the clerk picks the
    // waiting list.
    m_salestatus = selectorField(u"ComboSalestatus"_s, {u"CNF"_s, u"W/L"_s, u"CNL"_s}, true);
    at.place(u"สถานะการขาย"_s, m_salestatus);
    placeTaxType(at);
    at.place(u"หมายเหตุ"_s, textField(u"EdComments"_s, 100), {}, 4);

    // Creates m_totalamount and the other totals that recomputeOnLeave names at the end of this
    // method, so it must run before that call.
    makeTotalFields();
    // Lines of Saletourdetail; the last argument ties Recvcode to the tour price lookup filtered
    // by the tour code field, with Quan as the quantity and Amount paired with Tourprice.
    placeLines(
        page, layout, u"Saletourdetail"_s, u"SaletourdetailGrid"_s,
        {{u"Recvcode"_s, u"รหัสรายรับ"_s, kit::Editor::Code, true},
         {u"Recvdes"_s, u"รายละเอียดรายรับ"_s, kit::Editor::Text, false, false, {}, 200},
         {u"Tourprice"_s, u"ราคาขาย/@"_s, kit::Editor::Number},
         {u"Quan"_s, u"จำนวน"_s, kit::Editor::Number},
         {u"Amount"_s, u"รวมเงิน"_s, kit::Editor::Number}},
        {}, 10,
        {u"Recvcode"_s, kit::lookupNames::tourPrice, m_tourcode, u"Quan"_s, {{u"Amount"_s, u"Tourprice"_s}}});

    onLeave(m_tourcode, Leave::AfterEdit, [this] { pickTour(); });
    // Leaving any total or either seat count recomputes the figures.
    recomputeOnLeave({m_totalamount, m_totalreduce, m_totaltrade, m_totaltax, m_tourquan, m_salequan});
}

void TourSaleScreen::buildPaymentTab() {
    auto [page, layout, at] = tabForm(1);
    m_passport = selectorField(u"ComboPassport"_s, {u"Y"_s, u"N"_s});
    at.place(u"มี Passport"_s, m_passport);
    m_visa = selectorField(u"ComboVisa"_s, {u"Y"_s, u"N"_s});
    at.place(u"ทำ Visa"_s, m_visa);
    placeCommission(at);
    at.place(u"วันที่นัดรับเอกสาร"_s, dateField(u"EdDocday"_s));
    placeSalesPerson(at);

    placePayments(page, layout,
                  {u"Saletourpay"_s,
                   u"SaletourpayGrid"_s,
                   {u"วันที่ชำระ"_s, u"อ้างถึงเอกสารเลขที่"_s, u"รายการ"_s, u"จน.เงินที่ชำระ"_s},
                   11,
                   u"รวมจำนวนเงินชำระ"_s,
                   u"รวมจำนวนเงินคงค้าง"_s});
    // These combos recompute on every change rather than on leave.
    recomputeOnChange({m_saletaxtype, m_salestatus, m_passport, m_visa, m_paytype});
}

// ---- Field events

void TourSaleScreen::showTour(const TourHead& t) {
    // Copies a tour head into the tour fields; the combo entry is chosen from t.type through
    // selectDigit.
    m_tourcode->setText(t.code);
    m_tourname->setText(t.name);
    m_tourquan->setNumber(t.seats);
    m_tourremain->setNumber(t.remaining);
    selectDigit(m_tourtype, t.type);
    m_beginday->setDate(t.begin);
    m_endday->setDate(t.end);
}

// A found tour fills the fields. An empty code or an unknown one leaves found empty and falls
// through to clearing: zero seats, the first type, today's dates. A database error shows a message
// and returns before anything changes.
void TourSaleScreen::pickTour() {
    const QString code = m_tourcode->text().trimmed();
    std::optional<TourHead> found;
    if (!code.isEmpty()) {
        auto r = findTourHead(session().database(), code);
        if (!r) {
            kit::messages::error(this, r.error());
            return;
        }
        found = *r;
    }
    if (found) {
        showTour(*found);
        proposeAgainUntouched();
        return;
    }
    // The remaining seats stay as they were: they belong to the last tour picked.
    const QDate today = session().today();
    m_tourcode->clear();
    m_tourname->clear();
    m_tourquan->setNumber(0);
    m_tourtype->setCurrentIndex(0);
    m_beginday->setDate(today);
    m_endday->setDate(today);
}

// Columns other than Recvcode (compared ignoring case) go to the shared handling.
void TourSaleScreen::lineCommitted(int row, const QString& column) {
    if (column.compare(u"Recvcode"_s, Qt::CaseInsensitive) != 0) {
        sales::SaleScreen::lineCommitted(row, column);
        return;
    }
    // A typed income code takes the tour's price for it and starts the quantity again.
    kit::WorkingSet* set = lines()->set();
    const QString code = set->text(row, u"Recvcode").trimmed();
    std::optional<db::Row> price;
    if (!code.isEmpty()) {
        // findPrice trims both codes, so the raw field text can be passed.
        auto r = findPrice(session().database(), m_tourcode->text(), code);
        // A database error returns before the row is touched.
        if (!r) {
            kit::messages::error(this, r.error());
            return;
        }
        price = *r;
    }
    // Found, the row takes the price row's code, description and price; an empty or unknown code
    // blanks all three. Either way Quan goes back to zero, so the recomputed amount is zero until
    // a quantity is typed, e.g. price 12,000 × 0 = 0.
    set->setValue(row, u"Recvcode", price ? price->text(u"Recvcode"_s) : QString());
    set->setValue(row, u"Recvdes", price ? price->text(u"Recvdes"_s) : QString());
    set->setValue(row, u"Tourprice", QVariant::fromValue(price ? price->money(u"Tourprice"_s) : Money()));
    set->setValue(row, u"Quan", 0.0);
    setLineAmounts(row);
    recomputeTotals();
}

// ---- The document

QString TourSaleScreen::validate(Command command) {
    // Only the two save commands are checked; delete and the rest pass with an empty text.
    if (command != Command::SaveNew && command != Command::SaveChanges)
        return {};
    // The first line is where a missing line would be typed.
    if (lines()->set()->rowCount() > 0)
        lines()->setCurrentCell(0, u"Recvcode");
    // The rules are the services' own, applied to the sale as read from the screen.
    return tours::validate(saleOnScreen());
}

// Re-reads the seats left for the typed code; an empty code, a failed read or an unknown tour
// leave the field as it was.
void TourSaleScreen::refreshRemaining() {
    const QString code = m_tourcode->text().trimmed();
    if (code.isEmpty())
        return;
    if (auto tour = findTourHead(session().database(), code); tour && *tour)
        m_tourremain->setNumber((*tour)->remaining);
}

QDate TourSaleScreen::travelDay() const {
    return m_beginday->dateOrNull();
}

// Starts from the company's terms. When the code names a stored tour, those terms are overridden
// with the tour's deposit rate and its balance days rounded to whole days (14.6 gives 15). A
// failed read or an unknown tour keeps the company's terms.
sales::ScheduleTerms TourSaleScreen::scheduleTerms() const {
    const sales::ScheduleTerms company = sales::SaleScreen::scheduleTerms();
    const QString code = m_tourcode->text().trimmed();
    if (code.isEmpty())
        return company;
    auto tour = findTourHead(session().database(), code);
    if (!tour || !*tour)
        return company;
    return sales::withTourTerms(company, (*tour)->depositRate, qRound64((*tour)->balanceDays));
}

bool TourSaleScreen::confirmStore(Command command) {
    // Reset first, so an Allowed from an earlier save can never carry over to this one or to a
    // non-save command.
    m_overbook = Overbook::Refused;
    if (command != Command::SaveNew && command != Command::SaveChanges)
        return true;
    if (!sales::SaleScreen::confirmStore(command))
        return false;
    // Shows the count that the shortage check below is about to use.
    refreshRemaining();
    auto shortage = seatShortage(session().database(), saleOnScreen());
    if (!shortage) {
        kit::messages::error(this, shortage.error());
        return false;
    }
    // With enough seats, m_overbook stays Refused. If another workstation takes the seats before
    // the save's locked check, the save is refused rather than overbooked.
    if (!*shortage)
        return true;
    const double left = (*shortage)->left;
    // Sets the status to W/L and returns true, so the save goes on with that status.
    const auto waitingList = [this] {
        m_salestatus->setCurrentIndex(m_salestatus->findText(u"W/L"_s));
        return true;
    };
    // Under the company seat limit there are only two outcomes: store as waiting list, or no save
    // at all.
    if ((*shortage)->limited)
        return kit::messages::ask(this, overbookRefused(left) + u"\nต้องการบันทึกเป็นรอที่นั่ง (W/L) หรือไม่?"_s) &&
               waitingList();
    // Choice 0 overbooks: Allowed lets the service's locked check pass. Choice 1 stores as waiting
    // list. Any other result, closing the dialog included, cancels.
    switch (kit::messages::choose(this, overbookQuestion(left),
                                  {u"ยืนยันเกินจำนวน"_s, u"บันทึกเป็นรอที่นั่ง (W/L)"_s, u"ยกเลิก"_s})) {
    case 0:
        m_overbook = Overbook::Allowed;
        return true;
    case 1:
        return waitingList();
    default:
        return false;
    }
}

mer::Outcome<> TourSaleScreen::storeNew() {
    const auto r = tours::saveNew(session().database(), saleOnScreen(), m_overbook);
    if (r.ok()) {
        // The number drawn at save time, and the totals as they were stored.
        m_docno->setText(r->docno);
        showFigures(sales::figuresOf(r->head));
    }
    // Runs whether the save succeeded or not, since this save's seat move or another workstation's
    // may have changed the count.
    refreshRemaining();
    return withoutValue(r);
}

mer::Outcome<> TourSaleScreen::storeChanges() {
    const auto r = tours::saveChanges(session().database(), saleOnScreen(), m_overbook);
    // Unlike storeNew, the shown number and figures are left as typed.
    refreshRemaining();
    return withoutValue(r);
}

Outcome<std::optional<sales::SaleRecord>> TourSaleScreen::loadStored(const QString& docno) {
    return load(session().database(), docno);
}

} // namespace mer::tours
