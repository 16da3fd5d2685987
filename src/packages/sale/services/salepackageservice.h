#pragma once
// The package sale document: a booking or sale of a package to a customer,
// its priced lines picked from the suppliers' price lists, and the payments
// received against it. It travels as rows (the head as the screen holds it,
// the lines and payments as the grids hold them); every command runs in one
// transaction, the running number drawn at save time.

#include "core/outcome.h"
#include "db/database.h"
#include "db/record.h"
#include "sales/services/salecommon.h"

#include <QList>
#include <QString>
#include <optional>

namespace mer::packages {

// A save with no line, or with a first line without its price code.
inline const QString noSaleLines = QStringLiteral("ไม่มีการป้อนข้อมูลรายละเอียดราคาขายโปรดตรวจสอบ ");

// The tables of a package sale and its running number.
extern const sales::SaleTables packageSaleTables;

// The head as head() gives it (Salepackagehead by column), the lines as the
// grid holds them (Salepackagedetail, blank lines included), the payments.
using PackageSale = sales::SaleRecord;

// Only lines with a price code are stored, wherever they stand; their
// numbers (Item) are kept as they are.
bool storedLine(const db::Row& line);

// Recomputes the head's figures and Totalamountcost from the lines and
// payments that will be stored, the pay type from what remains. Totalreduce,
// Taxrate and the tax type are kept.
void recomputeTotals(PackageSale& sale);

// The warning a save would stop with, or an empty text: the number, the
// first line, then the schedule's dues against the total.
QString validate(const PackageSale& sale);

// Save as new: checks, draws the running number (when numbering is on),
// stores head, lines and payments with recomputed totals.
Outcome<sales::SaveResult> saveSale(const db::Database& db, PackageSale sale);
// Save changes: rewrites the stored head and replaces its lines and payments.
Outcome<sales::SaveResult> changeSale(const db::Database& db, PackageSale sale);
// Delete: head, lines and payments.
Outcome<sales::SaveResult> removeSale(const db::Database& db, const QString& docno,
                                      const QVariant& version = {});

// The stored document (lines in their numbers' order, payments in their
// dates'), or nothing.
Outcome<std::optional<PackageSale>> loadSale(const db::Database& db, const QString& docno);

} // namespace mer::packages
