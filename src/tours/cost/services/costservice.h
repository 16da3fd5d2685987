#pragma once
// The tour cost sheet: what one departure cost (cost lines, each a tour cost
// "T" or another cost "C") against what its sales brought in (revenue lines
// per income code, the sales' discounts and the payments received). One sheet
// is kept per tour. Every command runs in one transaction.
//
// A sheet travels as rows of its tables (Costhead, Costdetail, Pricedetail),
// column by name, so the screen hands over its head and lists as they stand.

#include "core/documenttext.h"
#include "core/money.h"
#include "core/outcome.h"
#include "db/database.h"
#include "db/record.h"
#include "tours/services/tourdocuments.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace mer::tours::cost {

namespace text {
inline const QString& noDocno = documentText::noNumber;
inline const QString incomplete = QStringLiteral("ป้อนข้อมูลรายละเอียดไม่ครบโปรดตรวจสอบ ");
inline const QString& duplicate = documentText::duplicate;
inline const QString& noDocumentToChange = documentText::notStoredForChange;
inline const QString& noDocumentToDelete = documentText::notStoredForDelete;
inline const QString& nothingToPrint = documentText::notStoredForPrint;
inline const QString tourNotSold = QStringLiteral("รหัสทัวร์นี้ยังไม่ถูกขายโปรดตรวจสอบ ");
} // namespace text

struct CostSheet {
    db::Row head;           // Costhead
    QList<db::Row> costs;   // Costdetail, as held (blank lines included)
    QList<db::Row> revenue; // Pricedetail, as held
};

// Only lines with a code are stored, and only they count in the totals.
bool isStoredCost(const db::Row& line);
bool isStoredRevenue(const db::Row& line);

// A line's amount: quantity × unit price.
Money lineAmount(double quantity, Money unit);

struct CostTotals {
    Money sumT, sumC, sumcost; // tour costs, other costs, both
    Money sumprice;            // revenue lines
    Money totalsale;           // sumprice − sumreduce
    Money totalall;            // profit: totalpay − sumcost
};
// The totals of the lines that will be stored; `sumreduce` and `totalpay`
// are taken as they stand (pulled from the sales or typed).
CostTotals computeTotals(const QList<db::Row>& costs, const QList<db::Row>& revenue, Money sumreduce,
                         Money totalpay);
// Writes the totals of the sheet's lines into its head.
void recomputeTotals(CostSheet& sheet);

// The warning both saves stop with, or an empty text: the number, a cost list
// (its lines may all be blank) and a first revenue line with a code.
QString validate(const CostSheet& sheet);

struct SaveResult {
    QString docno;
};
// Draws the running number (when numbering is on) and stores head and lines
// with recomputed totals.
Outcome<SaveResult> saveNew(const db::Database& db, CostSheet sheet);
// Rewrites the stored sheet of the head's number.
Outcome<SaveResult> saveChanges(const db::Database& db, CostSheet sheet);
// Removes head and lines; a sheet without cost lines is found too.
Outcome<SaveResult> remove(const db::Database& db, const QString& docno, const QVariant& version = {});

// The stored sheet, or nothing.
Outcome<std::optional<CostSheet>> load(const db::Database& db, const QString& docno);
// The sheet kept for a tour (the first by number), or nothing.
Outcome<std::optional<CostSheet>> findForTour(const db::Database& db, const QString& tourcode);

// A tour as its sales show it, to start a sheet: the tour's Tourcode,
// Tourname, Tourtype, Tourquan, Beginday, Endday, Totalday, and Realquan, the
// seats of all its sales whatever their status. Nothing when it has no sale.
Outcome<std::optional<db::Row>> tourFromSales(const db::Database& db, const QString& tourcode);

struct Revenue {
    QList<db::Row> lines; // one per income code sold, in code order
    Money sumreduce;      // the sales' discounts
    Money totalpay;       // the payments received
};
// What the tour's sales brought in, whatever their status. A code whose
// quantities sum to 0 has an average price of 0.
Outcome<Revenue> pullRevenue(const db::Database& db, const QString& tourcode);

} // namespace mer::tours::cost
