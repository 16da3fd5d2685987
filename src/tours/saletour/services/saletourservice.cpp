#include "tours/saletour/services/saletourservice.h"

#include "core/code.h"
#include "core/documenttext.h"
#include "core/saletotals.h"
#include "db/record.h"
#include "db/sql.h"
#include "sales/services/schedule.h"
#include "services/company.h"

using namespace Qt::StringLiterals;

namespace mer::tours {

const sales::SaleTables saleTables{
    "Saletourhead", "Saletourdetail", "Saletourpay", numbering::Kind::TourSale, "Recvcode", "T"};

namespace {

const QString kNoQuantity = u"ไม่มีการป้อนจำนวนที่ขายโปรดตรวจสอบ "_s;
const QString kNoLines = u"ไม่มีการป้อนข้อมูลรายละเอียดราคาขายโปรดตรวจสอบ "_s;

// The seats a sale's head holds on its tour.
double seatsOf(const db::Row& head) {
    return seatsHeld(head.text(u"Salestatus"_s), head.number(u"Salequan"_s));
}

QString tourOf(const db::Row& head) {
    return normalisedCode(head.text(u"Tourcode"_s));
}

// Seats move by one relative update, never by reading the count and writing it back.
Status moveSeats(const db::Database& db, const QString& tourcode, double seats) {
    if (seats == 0.0 || tourcode.isEmpty())
        return {};
    return db::addTo(db, db::tableDef("Tourlistmain"), "Tourremain", seats, {tourcode});
}

// The seats the tour has left as stored; with `lock`, its row stays locked
// until the transaction ends. Nullopt for a tour that is not stored.
Outcome<std::optional<double>> seatsLeft(const db::Database& db, const QString& tourcode, bool lock) {
    using R = Outcome<std::optional<double>>;
    auto left = db::scalar(db,
                           u"SELECT Tourremain FROM Tourlistmain WHERE Tourcode = ?"_s +
                               (lock ? QString::fromLatin1(db.dialect().forUpdate) : QString()),
                           {tourcode});
    if (!left)
        return R::failed(left.error());
    if (!left->isValid())
        return std::optional<double>();
    return std::optional<double>(db::number(*left));
}

// Under the save's lock of the tour's row: the seats a confirmed sale takes
// against those left (after the stored sale gave its own back).
Status checkSeats(const db::Database& db, const db::Row& head, Overbook overbook) {
    const double held = seatsOf(head);
    const QString tourcode = tourOf(head);
    if (held <= 0.0 || tourcode.isEmpty())
        return {};
    auto left = seatsLeft(db, tourcode, true);
    if (!left)
        return Status::failure(left.error());
    if (!*left || held <= **left)
        return {};
    auto company = services::loadCompany(db);
    if (!company)
        return Status::failure(company.error());
    const bool limited = *company && (*company)->seatLimit;
    if (limited || overbook == Overbook::Refused)
        return Status::refusal(overbookRefused(**left));
    return {};
}

// A confirmed stored sale holds its seats on its tour: the stored head's
// are given back before it is rewritten or deleted (its row is locked, so
// two workstations never give them back twice), the new head's taken once
// they are checked against those left.
sales::SaleHolds seats(const db::Database& db, Overbook overbook = Overbook::Allowed) {
    return {[&db](const db::Row& stored) { return moveSeats(db, tourOf(stored), seatsOf(stored)); },
            [&db, overbook](const db::Row& head) {
                if (Status s = checkSeats(db, head, overbook); !s)
                    return s;
                return moveSeats(db, tourOf(head), -seatsOf(head));
            }};
}

} // namespace

Money lineAmount(Money tourprice, double quan) {
    return tourprice * quan;
}

void recomputeTotals(TourSale& sale) {
    sales::recomputeTotals(saleTables, sale);
}

QString validate(const TourSale& sale) {
    if (sales::numberOf(sale).isEmpty())
        return documentText::noNumber;
    // A negative quantity would hand seats to the tour instead of taking them.
    if (!(sale.head.number(u"Salequan"_s) > 0.0))
        return kNoQuantity;
    if (!sales::firstLineStored(saleTables, sale))
        return kNoLines;
    return sales::scheduleRefusal(sale);
}

QString overbookQuestion(double left) {
    return u"ที่นั่งคงเหลือ %1 ที่ ต้องการยืนยันเกินจำนวนหรือไม่?"_s.arg(countDisplay(left));
}

QString overbookRefused(double left) {
    return u"ที่นั่งคงเหลือ %1 ที่ ไม่พอสำหรับการยืนยัน โปรดตรวจสอบ"_s.arg(countDisplay(left));
}

Outcome<std::optional<SeatShortage>> seatShortage(const db::Database& db, const TourSale& sale) {
    using R = Outcome<std::optional<SeatShortage>>;
    const double held = seatsOf(sale.head);
    const QString tourcode = tourOf(sale.head);
    if (held <= 0.0 || tourcode.isEmpty())
        return std::optional<SeatShortage>();
    auto left = seatsLeft(db, tourcode, false);
    if (!left)
        return R::failed(left.error());
    if (!*left)
        return std::optional<SeatShortage>();
    double available = **left;
    // A stored sale's own seats are free for it again.
    auto stored = db::findByKey(db, db::tableDef(saleTables.head), {sales::numberOf(sale)});
    if (!stored)
        return R::failed(stored.error());
    if (*stored && tourOf(**stored) == tourcode)
        available += seatsOf(**stored);
    if (held <= available)
        return std::optional<SeatShortage>();
    auto company = services::loadCompany(db);
    if (!company)
        return R::failed(company.error());
    return std::optional<SeatShortage>(SeatShortage{available, *company && (*company)->seatLimit});
}

Outcome<SaveResult> saveNew(const db::Database& db, TourSale sale, Overbook overbook) {
    recomputeTotals(sale);
    if (QString w = validate(sale); !w.isEmpty())
        return Outcome<SaveResult>::refused(w);
    return sales::storeNew(db, saleTables, sale, seats(db, overbook));
}

Outcome<SaveResult> saveChanges(const db::Database& db, TourSale sale, Overbook overbook) {
    recomputeTotals(sale);
    if (QString w = validate(sale); !w.isEmpty())
        return Outcome<SaveResult>::refused(w);
    return sales::storeChanges(db, saleTables, sale, seats(db, overbook));
}

Outcome<SaveResult> remove(const db::Database& db, const QString& docno, const QVariant& version) {
    return sales::removeSale(db, saleTables, docno, seats(db), version);
}

Outcome<std::optional<TourSale>> load(const db::Database& db, const QString& docno) {
    return sales::loadSale(db, saleTables, docno);
}

Outcome<std::optional<db::Row>> findPrice(const db::Database& db, const QString& tourcode,
                                          const QString& recvcode) {
    using R = Outcome<std::optional<db::Row>>;
    auto rows =
        db::selectWhere(db, db::tableDef("Tourlistprice"), {{"Tourcode", tourcode}, {"Recvcode", recvcode}});
    if (!rows)
        return R::failed(rows.error());
    if (rows->isEmpty())
        return std::optional<db::Row>();
    return std::optional<db::Row>(rows->first());
}

} // namespace mer::tours
