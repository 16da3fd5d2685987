#pragma once
// The tour sale document: a booking or sale of seats on a tour to a customer,
// with priced lines and payments. A confirmed stored sale holds its seats on
// its tour; every command runs in one transaction, seats and number included.

#include "core/money.h"
#include "core/outcome.h"
#include "db/database.h"
#include "db/record.h"
#include "sales/services/salecommon.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace mer::tours {

struct SaleLine {
    QString recvcode;
    QString recvdes;
    double tourprice = 0.0;
    double quan = 0.0;
    Money amount;
    // Only lines with an income code are stored.
    bool stored() const { return !recvcode.trimmed().isEmpty(); }
};

using sales::SalePayment;

// The figures (tax type and rate, totals, payments, pay type) are the
// sale's head figures every sale document shares.
struct TourSale : sales::SaleFigures {
    QString docno;
    QDate days;
    QString tourcode, tourname, tourtype;
    double tourquan = 0.0;
    QDate beginday, endday;
    double salequan = 0.0;
    QString arcode, artitle, arname, araddr1, araddr2, artel, arfax, armail;
    QString passport, visa, salestatus;
    QString personcode, personname, commitcode;
    QDate docday;
    QString comments;
    QVariant version; // as read (db::versionOf); invalid for a new sale
    QList<SaleLine> lines;
    QList<SalePayment> payments;
};

// The head of a sale read from a row of Saletourhead (a stored one, or a
// screen's head fields by column), codes trimmed and upper case; and back.
// Lines and payments are not part of it.
TourSale saleHeadOf(const db::Row& row);
db::Row saleHeadRow(const TourSale& sale);

// Line amount as the screen computes it when price or quantity changes.
Money lineAmount(double tourprice, double quan);

// Recomputes the head's totals, tax figures, payments and pay type from the
// lines and payments that will be stored, so that a stored head always
// agrees with its stored rows. Totalreduce and Taxrate are kept.
void recomputeTotals(TourSale& sale);

// The warning a save would stop with, or an empty text: both saves check the
// number, the seats (more than none) and the first line.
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

struct PriceRow {
    QString recvcode, recvdes;
    double tourprice = 0.0;
};
// The tour's price for an income code, or nothing.
Outcome<std::optional<PriceRow>> findPrice(const db::Database& db, const QString& tourcode,
                                           const QString& recvcode);

// Customer particulars copied into the sale.
using sales::CustomerPick;
using sales::findCustomer;

// The tour sale lookup's searches (by name: the tour's name); rows of Docno,
// Days, Tourcode, Tourname and Arname.
using sales::SaleSearch;
Outcome<QList<QVariantMap>> searchSales(const db::Database& db, SaleSearch mode, const QString& text,
                                        const QDate& from = {}, const QDate& to = {});

// The tables of a tour sale and its running number.
extern const sales::SaleTables saleTables;

} // namespace mer::tours
