#pragma once
// What every sale document of the agency shares, without widgets: the
// payments received against it, the head's figures (totals by tax type,
// payments, pay type and what remains), the customer's particulars copied
// into it, the search of the sale lookups, the store of a head with its
// lines and payments in one transaction, and the booking form's print.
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
#include <QVariantMap>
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

// Customer particulars copied into a sale.
struct CustomerPick {
    QString arcode, artitle, arname, araddr1, araddr2, artel, arfax, armail;
};
Outcome<std::optional<CustomerPick>> findCustomer(const db::Database& db, const QString& arcode);

// The tables of one kind of sale document and the running number it draws.
struct SaleTables {
    const char* head;     // "Saletourhead"
    const char* lines;    // "Saletourdetail"
    const char* payments; // "Saletourpay"
    numbering::Kind kind;
};

// One document as a save writes it: the head row (Docno included), the
// lines that are stored (their Docno is set on insert) and the payments
// (those of 0 or less are left out).
struct SaleRecord {
    db::Row head;
    QList<db::Row> lines;
    QList<SalePayment> payments;
};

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
// lines and payments inserted, the holds taken.
Outcome<SaveResult> storeNew(const db::Database& db, const SaleTables& tables, SaleRecord record,
                             const SaleHolds& holds = {});
// Save changes in one transaction: the stored head is locked (refused when
// it is not stored), its holds given back, the head rewritten, lines and
// payments replaced, the new holds taken.
Outcome<SaveResult> storeChanges(const db::Database& db, const SaleTables& tables, const SaleRecord& record,
                                 const SaleHolds& holds = {});
// Delete in one transaction: the stored head is locked, its holds given
// back, head, lines and payments removed.
// `version`: the version the document was read with (db::versionOf); a
// document stored or deleted elsewhere since is refused.
Outcome<SaveResult> removeSale(const db::Database& db, const SaleTables& tables, const QString& docno,
                               const SaleHolds& holds = {}, const QVariant& version = {});

// The stored payments of a document, in the order of their dates.
Outcome<QList<SalePayment>> loadPayments(const db::Database& db, const SaleTables& tables,
                                         const QString& docno);

// The sale lookups' searches.
enum class SaleSearch {
    ByDate,     // documents dated from..to, both ends included
    ByCustomer, // customer name starts with the text
    ByName,     // the name of what was sold (tour, package) starts with the text
    ByNumber    // the document number as typed
};

// Docno, Days, the code and the name of what was sold (`codeColumn`,
// `nameColumn` of the head table) and Arname of the heads found, in number
// order.
Outcome<QList<QVariantMap>> searchSales(const db::Database& db, const SaleTables& tables,
                                        const char* codeColumn, const char* nameColumn, SaleSearch mode,
                                        const QString& text, const QDate& from = {}, const QDate& to = {});

// Shown when the number is not a stored document with lines.
inline const QString nothingToPrint = QStringLiteral("ไม่พบข้อมูลโปรดตรวจสอบ ");

} // namespace mer::sales
