/*
 * Binds the shared sale storage to the package sale's head, line and payment tables, its
 * price-code column and its running-number kind, and adds only the Totalamountcost figure on top.
 * Saving and changing both recompute the totals first, then validate, then store. The stored
 * figures are therefore worked out from the lines that will be stored, and a refused save writes
 * nothing.
 */
#include "packages/sale/services/salepackageservice.h"

#include "core/documenttext.h"
#include "sales/services/schedule.h"

using namespace Qt::StringLiterals;

namespace mer::packages {

const sales::SaleTables packageSaleTables{
    "Salepackagehead", "Salepackagedetail", "Salepackagepay", numbering::Kind::PackageSale, "Pricecode", "P"};

bool storedLine(const db::Row& line) {
    return sales::storedLine(packageSaleTables, line);
}

void recomputeTotals(PackageSale& sale) {
    sales::recomputeTotals(packageSaleTables, sale);
    // Set after the shared recompute so that Amountcost is summed over the same stored lines, with
    // lines lacking a price code left out.
    sale.head.set(u"Totalamountcost"_s,
                  QVariant::fromValue(sales::storedSum(packageSaleTables, sale, u"Amountcost")));
}

QString validate(const PackageSale& sale) {
    if (sales::numberOf(sale).isEmpty())
        return documentText::noNumber;
    if (!sales::firstLineStored(packageSaleTables, sale))
        return noSaleLines;
    // The first non-empty warning wins, so a missing number hides a missing first line.
    return sales::scheduleRefusal(sale);
}

Outcome<sales::SaveResult> saveSale(const db::Database& db, PackageSale sale) {
    recomputeTotals(sale);
    if (QString w = validate(sale); !w.isEmpty())
        return Outcome<sales::SaveResult>::refused(w);
    return sales::storeNew(db, packageSaleTables, sale);
}

Outcome<sales::SaveResult> changeSale(const db::Database& db, PackageSale sale) {
    recomputeTotals(sale);
    if (QString w = validate(sale); !w.isEmpty())
        return Outcome<sales::SaveResult>::refused(w);
    return sales::storeChanges(db, packageSaleTables, sale);
}

Outcome<sales::SaveResult> removeSale(const db::Database& db, const QString& docno, const QVariant& version) {
    return sales::removeSale(db, packageSaleTables, docno, {}, version);
}

Outcome<std::optional<PackageSale>> loadSale(const db::Database& db, const QString& docno) {
    return sales::loadSale(db, packageSaleTables, docno, u"Item"_s);
}

} // namespace mer::packages
