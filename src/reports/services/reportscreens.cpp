// The list of report screens: the window registers one screen per entry,
// and `meridane-cli report` finds its screen here.

#include "reports/services/reportscreens.h"

#include "reports/services/analysisreports.h"

namespace mer::reports {

const std::vector<const ReportScreenDef*>& reportScreens() {
    static const std::vector<const ReportScreenDef*> all{
        &tourListReports(),        &saleTourReports(),      &costReports(),
        &packageReports(),         &salePackageReports(),   &goodsSaleReports(),
        &souvenirReceiptReports(), &souvenirIssueReports(), &customerHistoryReports(),
        &analysisReports(),        &dueReports(),           &changeHistoryReports()};
    return all;
}

const ReportScreenDef* findReportScreen(QStringView screen) {
    const QStringView bare = screen.startsWith(u"Frm_", Qt::CaseInsensitive) ? screen.mid(4) : screen;
    for (const ReportScreenDef* def : reportScreens())
        if (bare.compare(QStringView(def->screen).mid(4), Qt::CaseInsensitive) == 0)
            return def;
    return nullptr;
}

} // namespace mer::reports
