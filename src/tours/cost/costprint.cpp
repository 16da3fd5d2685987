/*
 * Prints a stored cost sheet as one table fourteen cells wide. costPrint loads the sheet by its
 * document number, loads the costsheet.xml template and feeds the cost and revenue sections as the
 * frxDBDataset source. The head's fields become report variables, with dates in the Buddhist era,
 * amounts in display form, and cost and profit per traveller worked out from Realquan.
 * registerCostPrintTargets adds costPrint under the target name "cost".
 */
#include "tours/cost/costprint.h"

#include "core/thaitext.h"
#include "printing/sections.h"
#include "printing/templatelibrary.h"
#include "tours/cost/costservice.h"

using namespace Qt::StringLiterals;

namespace mer::tours::cost {

namespace {

// Cost lines take cells 1-9, revenue lines 1 and 10-14, so each list's
// figures stand under headings of their own width and alignment.
constexpr int cellCount = 14;

QString amount(Money m) {
    return m.toDisplay();
}

// Counts of people, days and units print without decimals when whole.
QString figure(double n) {
    return countDisplay(n);
}

// Each cost line becomes one row in the heading's nine columns, with quantities passed through
// figure and money through amount.
printing::Section costSection(const CostSheet& s) {
    printing::Section section{0,
                              u"สรุปยอดต้นทุน"_s,
                              {u"รหัสค่าใช้จ่าย"_s, u"รายละเอียด"_s, u"รายการ"_s, u"รหัสผู้จำหน่าย"_s, u"ชื่อผู้จำหน่าย"_s,
                               u"จำนวน"_s, u"ราคา/@"_s, u"รวมเงิน"_s, u"ชนิดต้นทุน"_s}};
    for (const db::Row& l : s.costs)
        section.rows << QStringList{l.text(u"Costcode"_s),      l.text(u"Costdes"_s),
                                    l.text(u"Part"_s),          l.text(u"Apcode"_s),
                                    l.text(u"Apname"_s),        figure(l.number(u"Costquan"_s)),
                                    amount(l.money(u"Cost"_s)), amount(l.money(u"Amountcost"_s)),
                                    l.text(u"Costtype"_s)};
    // A sheet without cost lines still shows the heading of the list.
    if (section.rows.isEmpty())
        section.rows << QStringList();
    return section;
}

// Revenue rows keep their code in the first cell and put their five other values in cells 10-14,
// so they never share a column with a cost figure.
printing::Section revenueSection(const CostSheet& s) {
    // Cells 2-9 are the cost lines' own.
    const auto revenueCells = [](QString code, QStringList rest) {
        QStringList cells(cellCount);
        cells[0] = std::move(code);
        // For the five revenue values i runs from 0 to 4, so they land at indices 9-13, the last
        // of the cellCount cells.
        for (int i = 0; i < rest.size(); ++i)
            cells[9 + i] = rest.at(i);
        return cells;
    };
    printing::Section section{
        1, u"สรุปยอดรายรับ"_s,
        revenueCells(u"รหัสรายรับ"_s, {u"รายละเอียด"_s, u"ราคา/@"_s, u"จำนวน"_s, u"รวมเงิน"_s, u"หมายเหตุ"_s})};
    for (const db::Row& l : s.revenue)
        section.rows << revenueCells(l.text(u"Recvcode"_s),
                                     {l.text(u"Recvdes"_s), amount(l.money(u"Price"_s)),
                                      figure(l.number(u"Pricequan"_s)), amount(l.money(u"Amountprice"_s)),
                                      l.text(u"Comments"_s)});
    if (section.rows.isEmpty())
        section.rows << QStringList();
    return section;
}

// Sets each head field the template uses as a text variable, already formatted, so the template
// prints the strings as they are.
void setHeadVariables(printing::PrintJob& job, const db::Row& h) {
    const auto day = [&h](const QString& column) {
        return formatDate(h.date(column), DateStyle::BuddhistEra);
    };
    // Tourtype is stored as 1 or 2: 1 prints as Group, 2 as Intensive, and anything else as an
    // empty string.
    const QString type = h.text(u"Tourtype"_s).trimmed();
    // Costperhead and Profitperhead divide by Realquan, the travellers actually sold, not by
    // Tourquan.
    const double travellers = h.number(u"Realquan"_s);
    const std::initializer_list<std::pair<QString, QString>> values{
        {u"Docno"_s, h.text(u"Docno"_s)},
        {u"Days"_s, day(u"Days"_s)},
        {u"Tourcode"_s, h.text(u"Tourcode"_s)},
        {u"Tourname"_s, h.text(u"Tourname"_s)},
        {u"Beginday"_s, day(u"Beginday"_s)},
        {u"Endday"_s, day(u"Endday"_s)},
        {u"Totalday"_s, figure(h.number(u"Totalday"_s))},
        {u"Tourtype"_s, type == u"1"   ? u"Group"_s
                        : type == u"2" ? u"Intensive"_s
                                       : QString()},
        {u"Tourquan"_s, figure(h.number(u"Tourquan"_s))},
        {u"Realquan"_s, figure(travellers)},
        {u"SumT"_s, amount(h.money(u"SumT"_s))},
        {u"SumC"_s, amount(h.money(u"SumC"_s))},
        {u"Sumcost"_s, amount(h.money(u"Sumcost"_s))},
        {u"Sumprice"_s, amount(h.money(u"Sumprice"_s))},
        {u"Sumreduce"_s, amount(h.money(u"Sumreduce"_s))},
        {u"Totalsale"_s, amount(h.money(u"Totalsale"_s))},
        {u"Totalpay"_s, amount(h.money(u"Totalpay"_s))},
        {u"Totalall"_s, amount(h.money(u"Totalall"_s))},
        {u"Costperhead"_s, amount(perTraveller(h.money(u"Sumcost"_s), travellers))},
        {u"Profitperhead"_s, amount(perTraveller(h.money(u"Totalall"_s), travellers))},
    };
    for (const auto& [name, value] : values)
        job.setVariable(name, value);
}

} // namespace

// Divides amount by travellers; with no travellers it returns a default Money instead of dividing
// by zero. Example: 12000 over 40 travellers gives 300.
Money perTraveller(Money amount, double travellers) {
    return travellers == 0.0 ? Money() : amount.scaled(1.0, travellers);
}

Result<printing::PrintOutcome> costPrint(const printing::PrintRequest& request) {
    using R = Result<printing::PrintOutcome>;
    // The sheet is found by its head, so one without cost lines prints too.
    auto loaded = load(request.db, request.key);
    // A failed query ends the print with its error.
    if (!loaded)
        return R::failure(loaded.error());
    // A number with no stored sheet is not an error: it yields the nothing-to-print outcome.
    if (!*loaded)
        return printing::PrintOutcome::nothing(text::nothingToPrint);
    const CostSheet& sheet = **loaded;
    // The template is looked up in the request's data folder, and failing to load it fails the
    // print.
    auto report = printing::loadTemplate(u"costsheet.xml"_s, request.dataFolder);
    if (!report)
        return R::failure(report.error());
    printing::PrintJob job(*report);
    // Both sections go into one table cellCount cells wide, with the cost section first.
    job.addSource(u"frxDBDataset"_s,
                  printing::sectionTable({costSection(sheet), revenueSection(sheet)}, cellCount));
    job.setVariable(u"CompanyName"_s, request.companyName);
    setHeadVariables(job, sheet.head);
    job.documentNumber = sheet.head.text(u"Docno"_s);
    return printing::PrintOutcome::of(std::move(job));
}

// The target name "cost" is what a print request uses to reach costPrint.
void registerCostPrintTargets() {
    printing::PrintTargets::instance().add(u"cost"_s, costPrint, true);
}

} // namespace mer::tours::cost
