/*
 * Fills the screen registry: one plain ReportScreen factory per report descriptor, then the
 * analysis, history and dues registrations, in that order.
 */
#include "reports/registration.h"

#include "kit/screenregistry.h"
#include "reports/analysisscreen.h"
#include "reports/duescreens.h"
#include "reports/historywindow.h"
#include "reports/reportscreen.h"
#include "reports/services/reportscreens.h"

namespace mer::reports {

void registerReportScreens() {
    auto& registry = kit::ScreenRegistry::instance();
    for (const ReportScreenDef* def : reportScreens())
        registry.add(def->screen,
                     [def](kit::ScreenHost& host) -> QWidget* { return new ReportScreen(host, *def); });
    registerAnalysisScreens();
    registerHistoryWindow();
    registerDueScreens();
}

} // namespace mer::reports
