/*
 * Implements the tour sale services: converting between TourSale and head rows, recomputing
 * totals, validating, counting seats, and saving, changing and deleting by handing a record and
 * seat holds to the shared sale storage. Per the header, each command runs in one transaction. The
 * holds give a stored confirmed sale's seats back before it is rewritten or removed, and take the
 * new head's seats after checking them against the tour's locked row. seatShortage makes the same
 * count unlocked, so the screen can ask before saving.
 */
#include "tours/saletour/saletourservice.h"

#include "core/documenttext.h"
#include "core/saletotals.h"
#include "db/record.h"
#include "db/sql.h"
#include "services/company.h"

using namespace Qt::StringLiterals;

namespace mer::tours {

// Head, line and payment tables plus the numbering kind, passed to every shared sale call in this
// file.
const sales::SaleTables saleTables{"Saletourhead", "Saletourdetail", "Saletourpay",
                                   numbering::Kind::TourSale};

namespace {

const QString kNoQuantity = u"ไม่มีการป้อนจำนวนที่ขายโปรดตรวจสอบ "_s;
const QString kNoLines = u"ไม่มีการป้อนข้อมูลรายละเอียดราคาขายโปรดตรวจสอบ "_s;

// Seats move by one relative update, never by reading the count and writing it back.
Status moveSeats(const db::Database& db, const QString& tourcode, double seats) {
    // Zero seats or no tour is a successful no-op. A negative amount takes seats and a positive
    // one gives them back, e.g. -3 on 10 left leaves 7.
    if (seats == 0.0 || tourcode.isEmpty())
        return {};
    return db::addTo(db, db::tableDef("Tourlistmain"), "Tourremain", seats, {tourcode});
}

// The seats the tour has left as stored; with `lock`, its row stays locked
// until the transaction ends. Nullopt for a tour that is not stored.
Outcome<std::optional<double>> seatsLeft(const db::Database& db, const QString& tourcode, bool lock) {
    using R = Outcome<std::optional<double>>;
    // The dialect's forUpdate suffix is appended only when locking.
    auto q = db::run(db,
                     u"SELECT Tourremain FROM Tourlistmain WHERE Tourcode = ?"_s +
                         (lock ? QString::fromLatin1(db.dialect().forUpdate) : QString()),
                     {tourcode});
    if (!q)
        return R::failed(q.error());
    // No row gives nullopt, which both callers treat as no limit to check.
    if (!q->next())
        return std::optional<double>();
    return std::optional<double>(db::number(q->value(0)));
}

// Under the save's lock of the tour's row: the seats a confirmed sale takes
// against those left (after the stored sale gave its own back).
Status checkSeats(const db::Database& db, const db::Row& head, Overbook overbook) {
    // The seats this head takes, from its status and quantity.
    const double held = seatsHeld(head.text(u"Salestatus"_s), head.number(u"Salequan"_s));
    const QString tourcode = head.text(u"Tourcode"_s).trimmed().toUpper();
    if (held <= 0.0 || tourcode.isEmpty())
        return {};
    auto left = seatsLeft(db, tourcode, true);
    if (!left)
        return Status::failure(left.error());
    // An unstored tour, or seats enough, passes: 4 held against 5 left passes, 6 against 5 goes on
    // to the refusal rules.
    if (!*left || held <= **left)
        return {};
    auto company = services::loadCompany(db);
    if (!company)
        return Status::failure(company.error());
    // Limited only when a company record exists and has seatLimit set.
    const bool limited = *company && (*company)->seatLimit;
    // The seat limit refuses whatever overbook says; without it, only Refused refuses.
    if (limited || overbook == Overbook::Refused)
        return Status::refusal(overbookRefused(**left));
    return {};
}

// A confirmed stored sale holds its seats on its tour: the stored head's
// are given back before it is rewritten or deleted (its row is locked, so
// two workstations never give them back twice), the new head's taken once
// they are checked against those left.
sales::SaleHolds seats(const db::Database& db, Overbook overbook = Overbook::Allowed) {
    // Both lambdas capture db by reference, so the holds must not outlive the database passed in.
    // The first gives the stored head's seats back; the second checks the new head and then takes
    // its seats.
    return {[&db](const db::Row& stored) {
                return moveSeats(db, stored.text(u"Tourcode"_s),
                                 seatsHeld(stored.text(u"Salestatus"_s), stored.number(u"Salequan"_s)));
            },
            [&db, overbook](const db::Row& head) {
                // Checking before moving leaves the count untouched when the check refuses.
                if (Status s = checkSeats(db, head, overbook); !s)
                    return s;
                return moveSeats(db, head.text(u"Tourcode"_s),
                                 -seatsHeld(head.text(u"Salestatus"_s), head.number(u"Salequan"_s)));
            }};
}

// Lines without an income code are left out, the same lines recomputeTotals skips, so the stored
// totals match the stored lines.
sales::SaleRecord recordOf(const TourSale& s) {
    sales::SaleRecord record{saleHeadRow(s), {}, s.payments};
    for (const SaleLine& l : s.lines) {
        if (!l.stored())
            continue;
        db::Row r;
        r.set(u"Recvcode"_s, l.recvcode);
        r.set(u"Recvdes"_s, l.recvdes);
        r.set(u"Tourprice"_s, l.tourprice);
        r.set(u"Quan"_s, l.quan);
        // Money goes in through QVariant::fromValue, as it is not a built-in QVariant type.
        r.set(u"Amount"_s, QVariant::fromValue(l.amount));
        record.lines << r;
    }
    return record;
}

} // namespace

db::Row saleHeadRow(const TourSale& s) {
    db::Row r;
    // Column names paired with the sale's values; the loop below turns each name into a QString.
    const std::initializer_list<std::pair<const char16_t*, QVariant>> values{
        {u"Docno", s.docno},
        {u"Days", s.days},
        {u"Tourcode", s.tourcode},
        {u"Tourname", s.tourname},
        {u"Tourtype", s.tourtype},
        {u"Tourquan", s.tourquan},
        {u"Beginday", s.beginday},
        {u"Endday", s.endday},
        {u"Salequan", s.salequan},
        {u"Arcode", s.arcode},
        {u"Artitle", s.artitle},
        {u"Arname", s.arname},
        {u"Araddr1", s.araddr1},
        {u"Araddr2", s.araddr2},
        {u"Artel", s.artel},
        {u"Arfax", s.arfax},
        {u"Armail", s.armail},
        {u"Passport", s.passport},
        {u"Visa", s.visa},
        {u"Salestatus", s.salestatus},
        {u"Personcode", s.personcode},
        {u"Personname", s.personname},
        {u"Commitcode", s.commitcode},
        {u"Docday", s.docday},
        {u"Comments", s.comments},
    };
    for (const auto& [column, value] : values)
        r.set(QString::fromUtf16(column), value);
    // A new sale has an invalid version, so its row carries no stamp column.
    if (s.version.isValid())
        r.set(QString::fromLatin1(db::kStampVersion), s.version);
    sales::setFigures(r, s);
    return r;
}

TourSale saleHeadOf(const db::Row& r) {
    TourSale s;
    // Assigning through the base reference fills only the shared figures part of the sale.
    static_cast<sales::SaleFigures&>(s) = sales::figuresOf(r);
    // Codes are trimmed and upper-cased, so they compare alike with keys normalised the same way
    // elsewhere in this file.
    s.docno = r.text(u"Docno"_s).trimmed().toUpper();
    s.days = r.date(u"Days"_s);
    s.tourcode = r.text(u"Tourcode"_s).trimmed().toUpper();
    s.tourname = r.text(u"Tourname"_s);
    s.tourtype = r.text(u"Tourtype"_s);
    s.tourquan = r.number(u"Tourquan"_s);
    s.beginday = r.date(u"Beginday"_s);
    s.endday = r.date(u"Endday"_s);
    s.salequan = r.number(u"Salequan"_s);
    s.arcode = r.text(u"Arcode"_s).trimmed().toUpper();
    s.artitle = r.text(u"Artitle"_s);
    s.arname = r.text(u"Arname"_s);
    s.araddr1 = r.text(u"Araddr1"_s);
    s.araddr2 = r.text(u"Araddr2"_s);
    s.artel = r.text(u"Artel"_s);
    s.arfax = r.text(u"Arfax"_s);
    s.armail = r.text(u"Armail"_s);
    s.passport = r.text(u"Passport"_s);
    s.visa = r.text(u"Visa"_s);
    s.salestatus = r.text(u"Salestatus"_s);
    s.personcode = r.text(u"Personcode"_s).trimmed().toUpper();
    s.personname = r.text(u"Personname"_s);
    s.commitcode = r.text(u"Commitcode"_s).trimmed().toUpper();
    s.docday = r.date(u"Docday"_s);
    s.comments = r.text(u"Comments"_s);
    s.version = db::versionOf(r);
    return s;
}

// Price times quantity as Money, e.g. 12,500 × 2 gives 25,000.
Money lineAmount(double tourprice, double quan) {
    return Money::fromDouble(tourprice * quan);
}

void recomputeTotals(TourSale& sale) {
    // Sums only the stored lines, e.g. 25,000 and 3,000 plus a line without a code give 28,000,
    // then derives the head figures from that sum and the payments.
    Money lines;
    for (const SaleLine& l : sale.lines)
        if (l.stored())
            lines += l.amount;
    sales::recomputeFigures(sale, lines, sale.payments);
}

QString validate(const TourSale& sale) {
    if (sale.docno.trimmed().isEmpty())
        return documentText::noNumber;
    // A negative quantity would hand seats to the tour instead of taking them.
    if (!(sale.salequan > 0.0))
        return kNoQuantity;
    // Only the first line's code is checked: a blank first line is refused even when later lines
    // have codes.
    if (sale.lines.isEmpty() || sale.lines.first().recvcode.trimmed().isEmpty())
        return kNoLines;
    return {};
}

QString overbookQuestion(double left) {
    return u"ที่นั่งคงเหลือ %1 ที่ ต้องการยืนยันเกินจำนวนหรือไม่?"_s.arg(countDisplay(left));
}

QString overbookRefused(double left) {
    return u"ที่นั่งคงเหลือ %1 ที่ ไม่พอสำหรับการยืนยัน โปรดตรวจสอบ"_s.arg(countDisplay(left));
}

// Same count as checkSeats, but unlocked and run before the save. Example: 2 left, and the stored
// sale already holds 3 on the same tour, giving 5 available; asking 4 gives nullopt, asking 6
// gives a shortage with left 5.
Outcome<std::optional<SeatShortage>> seatShortage(const db::Database& db, const TourSale& sale) {
    using R = Outcome<std::optional<SeatShortage>>;
    const double held = seatsHeld(sale.salestatus, sale.salequan);
    const QString tourcode = sale.tourcode.trimmed().toUpper();
    if (held <= 0.0 || tourcode.isEmpty())
        return std::optional<SeatShortage>();
    auto left = seatsLeft(db, tourcode, false);
    if (!left)
        return R::failed(left.error());
    if (!*left)
        return std::optional<SeatShortage>();
    double available = **left;
    // A stored sale's own seats are free for it again.
    auto stored = db::findByKey(db, db::tableDef("Saletourhead"), {sale.docno.trimmed().toUpper()});
    if (!stored)
        return R::failed(stored.error());
    // Only a stored sale on this same tour has its seats credited; seats held on another tour are
    // given back to that tour, not this one.
    if (*stored && (*stored)->text(u"Tourcode"_s).trimmed().toUpper() == tourcode)
        available += seatsHeld((*stored)->text(u"Salestatus"_s), (*stored)->number(u"Salequan"_s));
    if (held <= available)
        return std::optional<SeatShortage>();
    auto company = services::loadCompany(db);
    if (!company)
        return R::failed(company.error());
    // limited is true only when a company record exists with seatLimit set.
    return std::optional<SeatShortage>(SeatShortage{available, *company && (*company)->seatLimit});
}

Outcome<SaveResult> saveNew(const db::Database& db, TourSale sale, Overbook overbook) {
    // Normalised before validate, so a number of only spaces is refused as missing.
    sale.docno = sale.docno.trimmed().toUpper();
    if (QString w = validate(sale); !w.isEmpty())
        return Outcome<SaveResult>::refused(w);
    recomputeTotals(sale);
    // Totals are recomputed here so the stored head agrees with the stored lines and payments,
    // whatever the screen sent.
    return sales::storeNew(db, saleTables, recordOf(sale), seats(db, overbook));
}

Outcome<SaveResult> saveChanges(const db::Database& db, TourSale sale, Overbook overbook) {
    sale.docno = sale.docno.trimmed().toUpper();
    if (QString w = validate(sale); !w.isEmpty())
        return Outcome<SaveResult>::refused(w);
    recomputeTotals(sale);
    return sales::storeChanges(db, saleTables, recordOf(sale), seats(db, overbook));
}

Outcome<SaveResult> remove(const db::Database& db, const QString& docno, const QVariant& version) {
    // seats(db) uses the default Allowed overbook setting.
    return sales::removeSale(db, saleTables, docno, seats(db), version);
}

Outcome<std::optional<TourSale>> load(const db::Database& db, const QString& docno) {
    using R = Outcome<std::optional<TourSale>>;
    // The key is trimmed; the lines and payments are then read by the head's own normalised Docno.
    auto head = db::findByKey(db, db::tableDef("Saletourhead"), {docno.trimmed()});
    if (!head)
        return R::failed(head.error());
    if (!*head)
        return std::optional<TourSale>();
    TourSale s = saleHeadOf(**head);
    auto lines = db::selectWhere(db, db::tableDef("Saletourdetail"), "Docno", s.docno);
    if (!lines)
        return R::failed(lines.error());
    for (const db::Row& r : std::as_const(*lines))
        s.lines.append({r.text(u"Recvcode"_s), r.text(u"Recvdes"_s), r.number(u"Tourprice"_s),
                        r.number(u"Quan"_s), r.money(u"Amount"_s)});
    auto pays = sales::loadPayments(db, saleTables, s.docno);
    if (!pays)
        return R::failed(pays.error());
    s.payments = *pays;
    return std::optional<TourSale>(std::move(s));
}

Outcome<std::optional<PriceRow>> findPrice(const db::Database& db, const QString& tourcode,
                                           const QString& recvcode) {
    using R = Outcome<std::optional<PriceRow>>;
    // Both codes are trimmed; only the first matching row is used.
    auto q = db::run(
        db, u"SELECT Recvcode, Recvdes, Tourprice FROM Tourlistprice WHERE Tourcode = ? AND Recvcode = ?"_s,
        {tourcode.trimmed(), recvcode.trimmed()});
    if (!q)
        return R::failed(q.error());
    if (!q->next())
        return std::optional<PriceRow>();
    return std::optional<PriceRow>(
        PriceRow{db::text(q->value(0)), db::text(q->value(1)), db::number(q->value(2))});
}

Outcome<QList<QVariantMap>> searchSales(const db::Database& db, SaleSearch mode, const QString& text,
                                        const QDate& from, const QDate& to) {
    // The shared search, with Tourcode and Tourname as this document's code and name columns.
    return sales::searchSales(db, saleTables, "Tourcode", "Tourname", mode, text, from, to);
}

} // namespace mer::tours
