#pragma once
// What every sale document of the agency shares, without widgets: the
// payments received against it, the head's figures (totals by tax type,
// payments, pay type and what remains), the customer's particulars copied
// into it, the store of a head with its lines and payments in one
// transaction, and the booking form's print.
// The tour sale and the package sale are built on it.

#include "core/money.h"
#include "core/outcome.h"
#include "db/database.h"
#include "db/record.h"
#include "printtargets/printtargets.h"
#include "services/numbering.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace mer::sales {

struct SalePayment {
    QDate daypay;
    QString refdoc;
    QString part;
    Money paymoney;
    // Only payments above zero are stored.
    bool stored() const { return paymoney > Money(); }
};

// One due of a sale's payment schedule (Paydue): what is to be paid by
// which day.
struct SaleDue {
    QDate dueday;
    Money duemoney;
    QString comments;
    // Only dues above zero are stored.
    bool stored() const { return duemoney > Money(); }
    friend bool operator==(const SaleDue&, const SaleDue&) = default;
};

// The figures of a sale's head: the tax treatment, the totals, the payments
// and the pay type.
struct SaleFigures {
    QString saletaxtype;
    double taxrate = 0.0;
    Money totalamount, totalreduce, totalall, totaltrade, totaltax;
    QString paytype;
    Money remain, totalpay;
};

// The figures of a head row (a stored one, or a screen's head fields by
// column), and back into a head row.
SaleFigures figuresOf(const db::Row& row);
void setFigures(db::Row& row, const SaleFigures& figures);

// Recomputes the totals from the sum of the lines that will be stored, and
// the payments, remainder and pay type from the payments that will be
// stored, so that a stored head always agrees with its stored rows.
// Totalreduce, Taxrate and the tax type are kept.
void recomputeFigures(SaleFigures& figures, Money linesTotal, const QList<SalePayment>& payments);

// The customer's particulars a sale copies into its head, by the head's
// columns (Arcode, Artitle, Arname, Araddr1, Araddr2, Artel, Arfax, Armail):
// every one empty for an empty or unknown code.
Outcome<db::Row> customerParticulars(const db::Database& db, const QString& arcode);

// The tables of one kind of sale document, the running number it draws and
// the column that makes a line stored.
struct SaleTables {
    const char* head;     // "Saletourhead"
    const char* lines;    // "Saletourdetail"
    const char* payments; // "Saletourpay"
    numbering::Kind kind;
    const char* lineCode; // "Recvcode": only lines with this code are stored
    const char* dueType;  // "T": the Doctype of its dues in Paydue
};

// One sale document as it travels between the database and the screen: the
// head row by column (Docno included), the lines as the grid holds them
// (blank ones too: a save stores only those with their code, their Docno
// set on insert, their numbers as they stand) and the payments (those of 0
// or less are left out), and the dues of its payment schedule (stored in
// their order, those of 0 or less left out; none: no schedule).
struct SaleRecord {
    db::Row head;
    QList<db::Row> lines;
    QList<SalePayment> payments;
    QList<SaleDue> dues;
};

// Whether a save stores `line`: it has its code.
bool storedLine(const SaleTables& tables, const db::Row& line);
// The exact sum of a money column over the lines a save stores.
Money storedSum(const SaleTables& tables, const SaleRecord& record, QStringView column);
// Recomputes the head's figures from the lines' Amount and the payments a
// save stores (recomputeFigures).
void recomputeTotals(const SaleTables& tables, SaleRecord& record);
// The number typed, trimmed and in upper case.
QString numberOf(const SaleRecord& record);
// Whether the first line is stored: the first line is where a missing line
// would be typed.
bool firstLineStored(const SaleTables& tables, const SaleRecord& record);

// The stored document of `docno` (lines in `lineOrder`, a column list;
// payments in their dates' order), or nothing.
Outcome<std::optional<SaleRecord>> loadSale(const db::Database& db, const SaleTables& tables,
                                            const QString& docno, const QString& lineOrder = {});

// What a sale holds elsewhere while it is stored (the seats of a tour):
// given back from the stored head, locked, before it is rewritten or
// deleted, and taken by the head being stored after its rows are written.
struct SaleHolds {
    std::function<Status(const db::Row& storedHead)> giveBack;
    std::function<Status(const db::Row& head)> take;
};

struct SaveResult {
    QString docno; // the number the document was stored under
    db::Row head;  // the head as stored, its figures recomputed (not for a delete)
};

// Save as new in one transaction: the numbering row is held, a duplicate
// number refused, the running number drawn (when numbering is on), head,
// lines, payments and dues inserted, the holds taken.
Outcome<SaveResult> storeNew(const db::Database& db, const SaleTables& tables, SaleRecord record,
                             const SaleHolds& holds = {});
// Save changes in one transaction: the stored head is locked (refused when
// it is not stored), its holds given back, the head rewritten, lines,
// payments and dues replaced, the new holds taken.
Outcome<SaveResult> storeChanges(const db::Database& db, const SaleTables& tables, const SaleRecord& record,
                                 const SaleHolds& holds = {});
// Delete in one transaction: the stored head is locked, its holds given
// back, head, lines, payments and dues removed.
// `version`: the version the document was read with (db::versionOf); a
// document stored or deleted elsewhere since is refused.
Outcome<SaveResult> removeSale(const db::Database& db, const SaleTables& tables, const QString& docno,
                               const SaleHolds& holds = {}, const QVariant& version = {});

// The stored payments of a document, in the order of their dates.
Outcome<QList<SalePayment>> loadPayments(const db::Database& db, const SaleTables& tables,
                                         const QString& docno);
// The stored dues of a document, in the order they were stored.
Outcome<QList<SaleDue>> loadDues(const db::Database& db, const SaleTables& tables, const QString& docno);

// Shown when the number is not a stored document with lines.
inline const QString nothingToPrint = QStringLiteral("ไม่พบข้อมูลโปรดตรวจสอบ ");

} // namespace mer::sales
