/*
 * Package sale rules on top of the generic sales storage. prepare normalizes the number, validates
 * the sale and recomputes the totals; saveSale and changeSale then pass only stored lines to the
 * generic sales functions with packageSaleTables. A line counts as stored only when its price code
 * is not blank. loadSale reads the head, then the lines ordered by Item, then the payments.
 */
#include "packages/sale/salepackageservice.h"

#include "core/documenttext.h"

using namespace Qt::StringLiterals;

namespace mer::packages {

// Head, line and payment table names plus the numbering kind. The lookup, the printing and every
// save here share them.
const sales::SaleTables packageSaleTables{"Salepackagehead", "Salepackagedetail", "Salepackagepay",
                                          numbering::Kind::PackageSale};

namespace {

// Blank lines are skipped. For example, a line with a price code and Amount 500 and a blank line
// with 300 sum to 500.
Money storedSum(const PackageSale& sale, const QString& column) {
    Money sum;
    for (const db::Row& l : sale.lines)
        if (storedLine(l))
            sum += l.money(column);
    return sum;
}

sales::SaleRecord recordOf(const PackageSale& sale) {
    sales::SaleRecord record{sale.head, {}, sale.payments};
    for (const db::Row& l : sale.lines)
        if (storedLine(l))
            record.lines << l;
    return record;
}

// The number as typed, trimmed and in upper case, checked and the figures
// recomputed: what both saves store.
QString prepare(PackageSale& sale) {
    // For example, " pk01 " becomes "PK01" before validation and storage.
    sale.head.set(u"Docno"_s, sale.head.text(u"Docno"_s).trimmed().toUpper());
    if (QString w = validate(sale); !w.isEmpty())
        return w;
    recomputeTotals(sale);
    return {};
}

} // namespace

bool storedLine(const db::Row& line) {
    return !line.text(u"Pricecode"_s).trimmed().isEmpty();
}

void recomputeTotals(PackageSale& sale) {
    sales::SaleFigures f = sales::figuresOf(sale.head);
    // Figures are reworked from the sum of the stored lines' Amount and from the payments,
    // starting from the head's current figures.
    sales::recomputeFigures(f, storedSum(sale, u"Amount"_s), sale.payments);
    sales::setFigures(sale.head, f);
    // The cost total comes from the stored lines' Amountcost and is stored alongside the figures.
    sale.head.set(u"Totalamountcost"_s, QVariant::fromValue(storedSum(sale, u"Amountcost"_s)));
}

QString validate(const PackageSale& sale) {
    if (sale.head.text(u"Docno"_s).trimmed().isEmpty())
        return documentText::noNumber;
    // Only the first line is checked; blank lines after it are allowed and dropped by recordOf.
    if (sale.lines.isEmpty() || !storedLine(sale.lines.first()))
        return noSaleLines;
    return {};
}

Outcome<sales::SaveResult> saveSale(const db::Database& db, PackageSale sale) {
    if (QString w = prepare(sale); !w.isEmpty())
        return Outcome<sales::SaveResult>::refused(w);
    return sales::storeNew(db, packageSaleTables, recordOf(sale));
}

Outcome<sales::SaveResult> changeSale(const db::Database& db, PackageSale sale) {
    if (QString w = prepare(sale); !w.isEmpty())
        return Outcome<sales::SaveResult>::refused(w);
    return sales::storeChanges(db, packageSaleTables, recordOf(sale));
}

Outcome<sales::SaveResult> removeSale(const db::Database& db, const QString& docno, const QVariant& version) {
    return sales::removeSale(db, packageSaleTables, docno, {}, version);
}

Outcome<std::optional<PackageSale>> loadSale(const db::Database& db, const QString& docno) {
    using R = Outcome<std::optional<PackageSale>>;
    // The key is trimmed. A missing head gives an empty optional rather than a failure.
    auto head = db::findByKey(db, db::tableDef(packageSaleTables.head), {docno.trimmed()});
    if (!head)
        return R::failed(head.error());
    if (!*head)
        return std::optional<PackageSale>();
    PackageSale s;
    s.head = **head;
    const QString number = s.head.text(u"Docno"_s);
    // Lines are read by the stored number and ordered by Item.
    auto lines = db::selectWhere(db, db::tableDef(packageSaleTables.lines), "Docno", number, u"Item"_s);
    if (!lines)
        return R::failed(lines.error());
    s.lines = *lines;
    auto pays = sales::loadPayments(db, packageSaleTables, number);
    if (!pays)
        return R::failed(pays.error());
    s.payments = *pays;
    return std::optional<PackageSale>(std::move(s));
}

} // namespace mer::packages
