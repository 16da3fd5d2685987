/*
 * Turns a stored cost sheet into a print job on the costsheet.xml template. The cost and revenue
 * lines become the Costdetail and Pricedetail sources, and the head fields become text variables.
 * costPrint loads the sheet by number and lets printStored deal with a failed or empty load, so
 * sheetPrint only runs once there is a sheet.
 */
#include "tours/cost/services/costprint.h"

#include "core/thaitext.h"
#include "printing/templatelibrary.h"
#include "printtargets/recordtable.h"
#include "tours/cost/services/costservice.h"

using namespace Qt::StringLiterals;

namespace mer::tours::cost {

namespace {

QString amount(Money m) {
    return m.toDisplay();
}

// Counts of people, days and units print without decimals when whole.
QString figure(double n) {
    return countDisplay(n);
}

// The sheet's lines as the data sources "Costdetail" and "Pricedetail",
// named and typed by their tables' columns; the counts are printed here.
std::shared_ptr<printing::DataTable> lines(const QString& table, const QList<db::Row>& rows,
                                           const QString& count) {
    // Each cell is read from its row on demand. Only the count column is replaced by its formatted
    // text, so it is declared Text while the other columns keep their tables' types.
    return printing::recordTable(table, rows.size(),
                                 [&](qsizetype r, const QString& column) -> QVariant {
                                     const db::Row& row = rows.at(r);
                                     if (column == count)
                                         return figure(row.number(column));
                                     return row.value(column);
                                 },
                                 {{count, printing::FieldType::Text}});
}

void setHeadVariables(printing::PrintJob& job, const db::Row& h) {
    const auto day = [&h](const QString& column) {
        return formatDate(h.date(column), DateStyle::BuddhistEra);
    };
    // Tourtype 1 prints as Group, 2 as Intensive, and anything else as an empty string.
    const QString type = h.text(u"Tourtype"_s).trimmed();
    // The per-traveller figures divide by Realquan, the count actually sold, not by Tourquan.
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

Money perTraveller(Money amount, double travellers) {
    // With zero travellers the result is a default Money; otherwise it is amount over travellers,
    // so 12000 over 40 gives 300.
    return travellers == 0.0 ? Money() : amount.scaled(1.0, travellers);
}

namespace {

Outcome<printing::PrintOutcome> sheetPrint(const printing::PrintRequest& request, const CostSheet& sheet) {
    auto report = printing::loadTemplate(u"costsheet.xml"_s, request.dataFolder);
    // A template that cannot be loaded fails the print with its error.
    if (!report)
        return Outcome<printing::PrintOutcome>::failed(report.error());
    printing::PrintJob job(*report);
    // Costquan and Pricequan print without decimals when they are whole.
    job.addSource(u"Costdetail"_s, lines(u"Costdetail"_s, sheet.costs, u"Costquan"_s));
    job.addSource(u"Pricedetail"_s, lines(u"Pricedetail"_s, sheet.revenue, u"Pricequan"_s));
    job.setVariable(u"CompanyName"_s, request.companyName);
    setHeadVariables(job, sheet.head);
    job.documentNumber = sheet.head.text(u"Docno"_s);
    return printing::PrintOutcome::of(std::move(job));
}

} // namespace

Outcome<printing::PrintOutcome> costPrint(const printing::PrintRequest& request) {
    // The sheet is found by its head, so one without cost lines prints too.
    return printing::printStored(load(request.db, request.key), text::nothingToPrint,
                                 [&](const CostSheet& sheet) { return sheetPrint(request, sheet); });
}

void registerCostPrintTargets() {
    printing::PrintTargets::instance().add(u"cost"_s, costPrint, true);
}

} // namespace mer::tours::cost
