#pragma once
// The tour sale document: a booking or sale of seats on a tour to a customer,
// with priced lines and payments. A confirmed stored sale holds its seats on
// its tour; every command runs in one transaction, seats and number included.

#include "core/money.h"
#include "core/outcome.h"
#include "db/database.h"
#include "db/record.h"
#include "sales/services/salecommon.h"

#include <QList>
#include <QString>
#include <optional>

namespace mer::tours {

using sales::SalePayment;

// A tour sale travels as rows, as every sale document does: the head as the
// screen's head() gives it (Saletourhead by column; its figures are those
// every sale shares, sales::figuresOf), the lines as the grid holds them
// (Saletourdetail; only lines with an income code are stored), the payments.
using TourSale = sales::SaleRecord;

// Line amount as the screen computes it when price or quantity changes.
Money lineAmount(Money tourprice, double quan);

// Recomputes the head's totals, tax figures, payments and pay type from the
// lines and payments that will be stored, so that a stored head always
// agrees with its stored rows. Totalreduce and Taxrate are kept.
void recomputeTotals(TourSale& sale);

// The warning a save would stop with, or an empty text: both saves check the
// number, the seats (more than none), the first line and that the schedule's
// dues add up to the total.
QString validate(const TourSale& sale);

using sales::SaveResult;

// A confirmed sale that takes more seats than its tour has left: `Allowed`
// stores it (the tour's count goes below zero: agencies overbook on purpose,
// once the clerk said so), `Refused` refuses it with the count. The check is
// made against the tour's row locked by the save, so that two workstations
// cannot both take the last seat. A company with the seat limit
// (CompanyRecord::seatLimit) refuses it always.
enum class Overbook { Allowed, Refused };

// The seats the sale's tour has left for it (for a stored sale, with the seats
// it holds itself), read now, when confirming it would take more; nullopt
// when they suffice or the sale holds no seats.
struct SeatShortage {
    double left = 0;
    bool limited = false; // the company forbids confirming beyond them
};
Outcome<std::optional<SeatShortage>> seatShortage(const db::Database& db, const TourSale& sale);
// The question and warnings about seats, naming the count left.
QString overbookQuestion(double left);
QString overbookRefused(double left);

// Save as new: checks, draws the running number (when numbering is on), stores
// head, lines and payments with recomputed totals, takes the seats of a
// confirmed sale. A database failure leaves everything as it was.
Outcome<SaveResult> saveNew(const db::Database& db, TourSale sale, Overbook overbook = Overbook::Allowed);

// Save changes: gives back the seats the stored document held, rewrites it,
// takes the seats it now holds.
Outcome<SaveResult> saveChanges(const db::Database& db, TourSale sale, Overbook overbook = Overbook::Allowed);

// Delete: gives back the seats and removes head, lines and payments.
Outcome<SaveResult> remove(const db::Database& db, const QString& docno, const QVariant& version = {});

// The stored document, or nothing.
Outcome<std::optional<TourSale>> load(const db::Database& db, const QString& docno);

// The tour's price for an income code (Recvcode, Recvdes, Tourprice of
// Tourlistprice), or nothing.
Outcome<std::optional<db::Row>> findPrice(const db::Database& db, const QString& tourcode,
                                          const QString& recvcode);

// The tables of a tour sale and its running number.
extern const sales::SaleTables saleTables;

} // namespace mer::tours
