#include "tours/services/tourprint.h"

#include "core/money.h"
#include "core/thaitext.h"
#include "db/sql.h"
#include "printing/recordtable.h"
#include "printing/templatelibrary.h"
#include "tours/services/tourprogramme.h"

using namespace Qt::StringLiterals;

namespace mer::tours {

namespace {

QString amount(const QVariant& v) {
    return Money::fromDouble(v.toDouble()).toDisplay();
}

// The lists each print shows, in the order printed.
std::vector<TourList> listsOf(TourPrint print) {
    switch (print) {
    case TourPrint::Details:
        return {TourList::Memo, TourList::Price};
    case TourPrint::Places:
        return {TourList::City, TourList::Visa, TourList::Reader, TourList::Agency};
    case TourPrint::Transport:
        return {TourList::Ticket, TourList::Hotel};
    }
    return {};
}

// A list as the data source named after its table, with the table's columns.
std::shared_ptr<printing::DataTable> listTable(const Tour& tour, TourList list) {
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
    if (tab == 3 || tab == 4)
        return TourPrint::Places;
    if (tab == 5 || tab == 6)
        return TourPrint::Transport;
    return TourPrint::Details;
}

QString tourPrintTemplate(TourPrint print) {
    switch (print) {
    case TourPrint::Details:
        return u"tourdetails.xml"_s;
    case TourPrint::Places:
        return u"tourplaces.xml"_s;
    case TourPrint::Transport:
        return u"tourtransport.xml"_s;
    }
    return {};
}

Outcome<printing::PrintOutcome> tourListPrint(const printing::PrintRequest& request) {
    using R = Outcome<printing::PrintOutcome>;
    auto loaded = loadTour(request.db, request.key.trimmed().toUpper());
    if (!loaded)
        return R::failed(loaded.error());
    if (!*loaded)
        return printing::PrintOutcome::nothing(tourText::notFound);
    const Tour& tour = **loaded;
    const TourPrint which = tourPrintOfTab(request.tab);
    std::vector<std::pair<QString, std::shared_ptr<printing::DataTable>>> lists;
    int rows = 0;
    for (TourList list : listsOf(which)) {
        lists.emplace_back(QString::fromLatin1(tourListInfo(list).table), listTable(tour, list));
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

void registerTourPrintTargets() {
    // The tour screen's six tabs: 1-2 details, 3-4 places, 5-6 transport.
    printing::PrintTargets::instance().add(u"tourlist"_s, tourListPrint, true, 6);
}

} // namespace mer::tours
