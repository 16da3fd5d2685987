/*
 * Builds the print jobs for a package and for one supplier's price list. packagePrint loads the
 * package, and listsOf picks from the screen's tab which list to fill, reading the suppliers and
 * their price lines for tab 2. job then loads the template, adds all three data sources and sets
 * the head's fields as variables. priceListPrint fills only the price source, from one stored
 * supplier list, and uses the package head found separately.
 */
#include "packages/services/packageprint.h"

#include "packages/services/packageservice.h"
#include "printing/templatelibrary.h"
#include "printtargets/recordtable.h"

using namespace Qt::StringLiterals;

namespace mer::packages {

namespace {

// A price line with the supplier whose list it belongs to.
struct PriceLine {
    db::Row supplier; // Packagepricehead
    db::Row line;     // Packagepricedetail
};

// What one print shows: its title and the package's lists, each a data source
// named after its table ("Packagememo", "Packagepricedetail" with the
// supplier's Aptitle and Apname, "Packagecity"); the lists it does not show
// are there without rows.
struct Printed {
    // The template file's name, loaded from the request's data folder.
    QString templateName;
    QString title;
    QList<db::Row> memo;
    QList<PriceLine> prices;
    QList<db::Row> cities;

    bool isEmpty() const { return memo.isEmpty() && prices.isEmpty() && cities.isEmpty(); }
};

// Each cell is read from the row at that index by column name, so the template may use any column
// the rows carry.
std::shared_ptr<printing::DataTable> rowsTable(const QString& table, const QList<db::Row>& rows) {
    return printing::recordTable(
        table, rows.size(), [&rows](qsizetype r, const QString& column) { return rows.at(r).value(column); });
}

std::shared_ptr<printing::DataTable> pricesTable(const QList<PriceLine>& lines) {
    // Aptitle and Apname come from the supplier's head row, every other column from the price
    // line, and the two are declared as extra text fields of the source.
    const QStringList fromSupplier{u"Aptitle"_s, u"Apname"_s};
    return printing::recordTable(
        u"Packagepricedetail"_s, lines.size(),
        [&](qsizetype r, const QString& column) {
            const PriceLine& l = lines.at(r);
            return fromSupplier.contains(column) ? l.supplier.value(column) : l.line.value(column);
        },
        {{u"Aptitle"_s, printing::FieldType::Text}, {u"Apname"_s, printing::FieldType::Text}});
}

Outcome<Printed> listsOf(const db::Database& db, const Package& p, int tab) {
    const QString code = p.head.text(u"Packagecode"_s);
    // Suppliers come in Apcode order and each one's lines in Pricecode order, so the price lines
    // print grouped by supplier; the first failed read stops the whole print.
    if (tab == 2) {
        Printed out{u"package.xml"_s, u"รายงานรายการ Package"_s, {}, {}, {}};
        auto heads = suppliers(db, code);
        if (!heads)
            return Outcome<Printed>::failed(heads.error());
        for (const db::Row& supplier : *heads) {
            auto lines = priceLines(db, code, supplier.text(u"Apcode"_s));
            if (!lines)
                return Outcome<Printed>::failed(lines.error());
            for (const db::Row& l : *lines)
                out.prices << PriceLine{supplier, l};
        }
        return out;
    }
    // Tab 3 fills only the cities; any other tab, such as 1 or 0, prints the description lines.
    if (tab == 3)
        return Printed{u"package.xml"_s, u"รายงานรายการ Package เมืองที่ไป"_s, {}, {}, p.cities};
    return Printed{u"package.xml"_s, u"รายงานรายการ Package"_s, p.memo, {}, {}};
}

Outcome<printing::PrintOutcome> job(const printing::PrintRequest& request, const db::Row& head,
                                    const Printed& printed) {
    // When the chosen list has no rows, no template is loaded and the outcome is "nothing to
    // print".
    if (printed.isEmpty())
        return printing::PrintOutcome::nothing(text::nothingToPrint);
    auto report = printing::loadTemplate(printed.templateName, request.dataFolder);
    if (!report)
        return Outcome<printing::PrintOutcome>::failed(report.error());
    printing::PrintJob job(*report);
    // All three sources are added even when empty, so one template can name each of them whichever
    // tab is printed.
    job.addSource(u"Packagememo"_s, rowsTable(u"Packagememo"_s, printed.memo));
    job.addSource(u"Packagepricedetail"_s, pricesTable(printed.prices));
    job.addSource(u"Packagecity"_s, rowsTable(u"Packagecity"_s, printed.cities));
    job.setVariable(u"CompanyName"_s, request.companyName);
    job.setVariable(u"Title"_s, printed.title);
    const QString status = head.text(u"Packagestatus"_s);
    for (const char16_t* column : {u"Packagecode", u"Packagename", u"Packagetime1", u"Packagetime2",
                                   u"Commitcode", u"Packagecomments"})
        job.setVariable(QString::fromUtf16(column), head.text(QString::fromUtf16(column)));
    // Status N and Y map to their two labels; any other value prints as an empty text.
    job.setVariable(u"Packagestatus"_s, status == u"N"   ? u"ยังไม่ปิดรายการ"_s
                                        : status == u"Y" ? u"ปิดรายการ"_s
                                                         : QString());
    // The package code is the document number for both prints, the price list included.
    job.documentNumber = head.text(u"Packagecode"_s);
    return printing::PrintOutcome::of(std::move(job));
}

} // namespace

Outcome<printing::PrintOutcome> packagePrint(const printing::PrintRequest& request) {
    return printing::printStored(load(request.db, request.key), text::nothingToPrint,
                                 [&](const auto& package) -> Outcome<printing::PrintOutcome> {
                                     auto printed = listsOf(request.db, package, request.tab);
                                     if (!printed)
                                         return Outcome<printing::PrintOutcome>::failed(printed.error());
                                     return job(request, package.head, *printed);
                                 });
}

Outcome<printing::PrintOutcome> priceListPrint(const printing::PrintRequest& request) {
    using R = Outcome<printing::PrintOutcome>;
    auto package = findPackage(request.db, request.key);
    if (!package)
        return R::failed(package.error());
    auto list = loadPriceList(request.db, request.key, request.secondKey);
    if (!list)
        return R::failed(list.error());
    // A missing package, a missing list or a list without lines all give "nothing to print"; read
    // errors are passed on as failures.
    if (!*package || !*list || (*list)->lines.isEmpty())
        return printing::PrintOutcome::nothing(text::nothingToPrint);
    Printed printed{u"packagepricelist.xml"_s, u"รายงานรายละเอียดผู้จำหน่าย Package"_s, {}, {}, {}};
    for (const db::Row& l : (*list)->lines)
        printed.prices << PriceLine{(*list)->head, l};
    // The variables come from the package head, the rows from the supplier's list.
    return job(request, **package, printed);
}

void registerPackagePrintTargets() {
    auto& targets = printing::PrintTargets::instance();
    // The package screen's three tabs: description, price lists, cities.
    targets.add(u"package"_s, packagePrint, true, 3);
    targets.add(u"packageprice"_s, priceListPrint, true, 1, 2);
}

} // namespace mer::packages
