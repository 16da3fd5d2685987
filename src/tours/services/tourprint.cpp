/*
 * Builds a print job for a stored tour. The screen tab picks one of three print definitions, each
 * naming a template file and the lists it shows. Each list becomes a data source named after its
 * table, and the tour head fills the job's variables. tourListPrint loads the tour by its trimmed
 * upper-case code and hands it to tourPrint. tourPrint returns nothing-to-print when every chosen
 * list is empty, before any template is loaded.
 */
#include "tours/services/tourprint.h"

#include "core/money.h"
#include "core/thaitext.h"
#include "db/sql.h"
#include "printing/templatelibrary.h"
#include "printtargets/recordtable.h"
#include "tours/services/tourprogramme.h"

using namespace Qt::StringLiterals;

namespace mer::tours {

namespace {

// Counts such as seats, days and rooms also go through Money, so they print in its display format.
QString amount(const QVariant& v) {
    return Money::fromDouble(v.toDouble()).toDisplay();
}

// Each print: the tabs it serves, its template and the lists it shows, in the
// order printed.
struct TourPrintDef {
    TourPrint print;
    int firstTab;
    int lastTab;
    QStringView file;
    std::vector<TourList> lists;
};

// The tab ranges must not overlap, because tourPrintOfTab takes the first entry that matches.
const std::vector<TourPrintDef>& tourPrints() {
    static const std::vector<TourPrintDef> prints = {
        {TourPrint::Details, 1, 2, u"tourdetails.xml", {TourList::Memo, TourList::Price}},
        {TourPrint::Places,
         3,
         4,
         u"tourplaces.xml",
         {TourList::City, TourList::Visa, TourList::Reader, TourList::Agency}},
        {TourPrint::Transport, 5, 6, u"tourtransport.xml", {TourList::Ticket, TourList::Hotel}},
    };
    return prints;
}

const TourPrintDef& tourPrintDef(TourPrint print) {
    for (const TourPrintDef& p : tourPrints())
        if (p.print == print)
            return p;
    // A print with no entry falls back to the first one, Details.
    return tourPrints().front();
}

// A list as the data source named after its table, with the table's columns.
std::shared_ptr<printing::DataTable> listTable(const Tour& tour, TourList list) {
    // The lambda captures rows by reference, so every later read of the table goes back to the
    // tour's own list.
    const QList<ListRow>& rows = tour.rows(list);
    return printing::recordTable(
        QString::fromLatin1(tourListInfo(list).table), rows.size(),
        [&rows](qsizetype r, const QString& column) { return rowValue(rows.at(r), column); });
}

void setHeadVariables(printing::PrintJob& job, const TourHead& h) {
    job.setVariable(u"Tourcode"_s, h.code);
    job.setVariable(u"Tourname"_s, h.name);
    job.setVariable(u"Tourquan"_s, amount(h.seats));
    job.setVariable(u"Tourreader"_s, amount(h.leaders));
    job.setVariable(u"Tourremain"_s, amount(h.remaining));
    // Type 1 prints as Group, 2 as Intensive and anything else as blank; status N and Y map the
    // same way below.
    job.setVariable(u"Tourtype"_s, h.type == u"1" ? u"Group"_s : h.type == u"2" ? u"Intensive"_s : QString());
    job.setVariable(u"Beginday"_s, formatDate(h.begin, DateStyle::BuddhistEra));
    job.setVariable(u"Endday"_s, formatDate(h.end, DateStyle::BuddhistEra));
    job.setVariable(u"Totalday"_s, amount(h.days));
    job.setVariable(u"Totalroom"_s, amount(h.rooms));
    job.setVariable(u"Commitcode"_s, h.commitCode);
    job.setVariable(u"Tourstatus"_s, h.status == u"N"   ? u"ยังไม่ปิดรายการ"_s
                                     : h.status == u"Y" ? u"ปิดรายการ"_s
                                                        : QString());
}

} // namespace

TourPrint tourPrintOfTab(int tab) {
    for (const TourPrintDef& p : tourPrints())
        if (tab >= p.firstTab && tab <= p.lastTab)
            return p.print;
    // Tab 0, or any tab outside 1 to 6, selects Details.
    return TourPrint::Details;
}

QString tourPrintTemplate(TourPrint print) {
    return tourPrintDef(print).file.toString();
}

namespace {

Outcome<printing::PrintOutcome> tourPrint(const printing::PrintRequest& request, const Tour& tour) {
    using R = Outcome<printing::PrintOutcome>;
    const TourPrint which = tourPrintOfTab(request.tab);
    std::vector<std::pair<QString, std::shared_ptr<printing::DataTable>>> lists;
    int rows = 0;
    for (TourList list : tourPrintDef(which).lists) {
        lists.emplace_back(QString::fromLatin1(tourListInfo(list).table), listTable(tour, list));
        // The rows are summed over all the chosen lists. For example, a Places print of a tour
        // with no cities, visas, leaders or agencies returns nothing before the template is read.
        rows += lists.back().second->rowCount();
    }
    if (rows == 0)
        return printing::PrintOutcome::nothing(tourText::notFound);
    auto report = printing::loadTemplate(tourPrintTemplate(which), request.dataFolder);
    if (!report)
        return R::failed(report.error());
    printing::PrintJob job(*report);
    for (const auto& [alias, table] : lists)
        job.addSource(alias, table);
    job.setVariable(u"CompanyName"_s, request.companyName);
    setHeadVariables(job, tour.head);
    job.documentNumber = tour.head.code;
    return printing::PrintOutcome::of(std::move(job));
}

} // namespace

Outcome<printing::PrintOutcome> tourListPrint(const printing::PrintRequest& request) {
    // The key is trimmed and upper-cased to match codes in the form tourHeadOf gives them.
    return printing::printStored(loadTour(request.db, request.key.trimmed().toUpper()), tourText::notFound,
                                 [&](const Tour& tour) { return tourPrint(request, tour); });
}

void registerTourPrintTargets() {
    // The tour screen's six tabs: 1-2 details, 3-4 places, 5-6 transport.
    printing::PrintTargets::instance().add(u"tourlist"_s, tourListPrint, true, 6);
}

} // namespace mer::tours
