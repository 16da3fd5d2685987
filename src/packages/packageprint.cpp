/*
 * Builds the printed reports for a package and for one supplier's price list, and registers both
 * as print targets. packagePrint loads the package, then sectionsOf chooses its content by tab:
 * tab 2 gives one section per supplier with that supplier's price lines, tab 3 gives the cities,
 * and any other tab gives the description lines. priceListPrint prints one supplier's list and
 * adds a totals row. Both hand their sections to job, which flattens them into one table of
 * cellCount cells, loads the package.xml template and sets the head fields as report variables.
 */
#include "packages/packageprint.h"

#include "core/money.h"
#include "packages/packageservice.h"
#include "printing/sections.h"
#include "printing/templatelibrary.h"

using namespace Qt::StringLiterals;

namespace mer::packages {

namespace {

// Price lines take cells 1-4, cities 1 and 5-7.
constexpr int cellCount = 7;

// Formats a money column with Money::toDisplay, so amounts print the way the screens show them.
QString amount(const db::Row& r, const QString& column) {
    return r.money(column).toDisplay();
}

// Places each text in the cell given by its 1-based number and leaves every other cell an empty
// string, so each row has exactly cellCount entries. For example, {{2, "x"}} gives "", "x", "",
// "", "", "", "". Cell numbers must lie between 1 and cellCount.
QStringList cells(std::initializer_list<std::pair<int, QString>> placed) {
    QStringList out(cellCount);
    for (const auto& [cell, text] : placed)
        out[cell - 1] = text;
    return out;
}

// Headings sit in the same cells as priceCells fills, so each heading lines up over its column.
QStringList priceHeadings() {
    return cells({{1, u"รหัสรายรับ Package"_s}, {2, u"รายละเอียด"_s}, {3, u"ราคาขาย/@"_s}, {4, u"ต้นทุน/@"_s}});
}

QStringList priceCells(const db::Row& r) {
    return cells({{1, r.text(u"Pricecode"_s)},
                  {2, r.text(u"Part"_s)},
                  {3, amount(r, u"Price"_s)},
                  {4, amount(r, u"Cost"_s)}});
}

// The supplier's code, then title and name, separated by spaces. Used both per supplier in the tab
// 2 report and as the single section heading in priceListPrint.
QString supplierHeading(const db::Row& supplier) {
    return u"รหัสผู้จำหน่าย  "_s + supplier.text(u"Apcode"_s) + u"  "_s + supplier.text(u"Aptitle"_s) + u" "_s +
           supplier.text(u"Apname"_s);
}

// What job needs from a report: its title variable and its sections.
struct Printed {
    QString title;
    QList<printing::Section> sections;
};

Result<Printed> sectionsOf(const db::Database& db, const Package& p, int tab) {
    const QString code = p.head.text(u"Packagecode"_s);
    // If reading the suppliers or any supplier's lines fails, the whole report fails; sections
    // already built are dropped.
    if (tab == 2) {
        Printed out{u"รายงานรายการ Package"_s, {}};
        auto heads = suppliers(db, code);
        if (!heads)
            return Result<Printed>::failure(heads.error());
        for (const db::Row& supplier : *heads) {
            auto lines = priceLines(db, code, supplier.text(u"Apcode"_s));
            if (!lines)
                return Result<Printed>::failure(lines.error());
            printing::Section s{0, supplierHeading(supplier), priceHeadings()};
            for (const db::Row& l : *lines)
                s.rows << priceCells(l);
            out.sections << s;
        }
        return out;
    }
    // The city code shares cell 1 with the price code, and the names take cells 5 to 7, so one
    // seven-cell table serves both layouts.
    if (tab == 3) {
        printing::Section s{0, u"เมือง/ประเทศที่ไป"_s,
                            cells({{1, u"รหัสเมือง"_s}, {5, u"ชื่อเมือง"_s}, {6, u"ประเทศ"_s}, {7, u"ทวีป"_s}})};
        for (const db::Row& c : p.cities)
            s.rows << cells({{1, c.text(u"Citycode"_s)},
                             {5, c.text(u"Citydes"_s)},
                             {6, c.text(u"Countrydes"_s)},
                             {7, c.text(u"Countdes"_s)}});
        return Printed{u"รายงานรายการ Package เมืองที่ไป"_s, {s}};
    }
    // The fallback for every tab but 2 and 3: one single-cell row per description line.
    printing::Section s{0, u"รายละเอียดรายการ Package"_s, {}, {}, true};
    for (const db::Row& m : p.memo)
        s.rows << QStringList{m.text(u"Packagememo"_s)};
    return Printed{u"รายงานรายการ Package"_s, {s}};
}

Result<printing::PrintOutcome> job(const printing::PrintRequest& request, const db::Row& head,
                                   const Printed& printed) {
    // The table is built before the template is loaded, so an empty report gives "nothing to
    // print" without touching the template.
    auto table = printing::sectionTable(printed.sections, cellCount);
    if (table->rowCount() == 0)
        return printing::PrintOutcome::nothing(text::nothingToPrint);
    auto report = printing::loadTemplate(u"package.xml"_s, request.dataFolder);
    if (!report)
        return Result<printing::PrintOutcome>::failure(report.error());
    printing::PrintJob job(*report);
    job.addSource(u"frxDBDataset"_s, table);
    job.setVariable(u"CompanyName"_s, request.companyName);
    job.setVariable(u"Title"_s, printed.title);
    const QString status = head.text(u"Packagestatus"_s);
    // Each head column listed here is passed as a report variable of the same name.
    for (const char16_t* column : {u"Packagecode", u"Packagename", u"Packagetime1", u"Packagetime2",
                                   u"Commitcode", u"Packagecomments"})
        job.setVariable(QString::fromUtf16(column), head.text(QString::fromUtf16(column)));
    // Only "N" and "Y" map to a status text; any other stored value prints as an empty status.
    job.setVariable(u"Packagestatus"_s, status == u"N"   ? u"ยังไม่ปิดรายการ"_s
                                        : status == u"Y" ? u"ปิดรายการ"_s
                                                         : QString());
    job.documentNumber = head.text(u"Packagecode"_s);
    return printing::PrintOutcome::of(std::move(job));
}

} // namespace

// Failures from loading are passed on. A package that is not stored (empty optional) gives
// "nothing to print" instead of an error.
Result<printing::PrintOutcome> packagePrint(const printing::PrintRequest& request) {
    using R = Result<printing::PrintOutcome>;
    auto loaded = load(request.db, request.key);
    if (!loaded)
        return R::failure(loaded.error());
    if (!*loaded)
        return printing::PrintOutcome::nothing(text::nothingToPrint);
    auto printed = sectionsOf(request.db, **loaded, request.tab);
    if (!printed)
        return R::failure(printed.error());
    return job(request, (*loaded)->head, *printed);
}

// request.key is the package code and request.secondKey the supplier code.
Result<printing::PrintOutcome> priceListPrint(const printing::PrintRequest& request) {
    using R = Result<printing::PrintOutcome>;
    auto package = findPackage(request.db, request.key);
    if (!package)
        return R::failure(package.error());
    auto list = loadPriceList(request.db, request.key, request.secondKey);
    if (!list)
        return R::failure(list.error());
    // A missing package, a missing list or a list with no lines all give "nothing to print".
    if (!*package || !*list || (*list)->lines.isEmpty())
        return printing::PrintOutcome::nothing(text::nothingToPrint);
    printing::Section s{0, supplierHeading((*list)->head), priceHeadings()};
    // Sums Price and Cost over every line for the totals row. For example, lines priced 100 and
    // 250 put 350 in cell 3.
    Money price, cost;
    for (const db::Row& l : (*list)->lines) {
        s.rows << priceCells(l);
        price += l.money(u"Price"_s);
        cost += l.money(u"Cost"_s);
    }
    // The totals row fills cells 2 to 4 only, so it sits under the detail, price and cost columns.
    s.rows << cells({{2, u"รวม"_s}, {3, price.toDisplay()}, {4, cost.toDisplay()}});
    return job(request, **package, Printed{u"รายงานรายละเอียดผู้จำหน่าย Package"_s, {s}});
}

void registerPackagePrintTargets() {
    auto& targets = printing::PrintTargets::instance();
    // The package screen's three tabs: description, price lists, cities.
    targets.add(u"package"_s, packagePrint, true, 3);
    targets.add(u"packageprice"_s, priceListPrint, true, 1, 2);
}

} // namespace mer::packages
