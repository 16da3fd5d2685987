/*
 * Gives the yearly analysis report screen a chart command. The command computes the chosen
 * analysis from the session's database, the screen's choice and its criteria. It reports any error
 * or warning and then hands the chart to the chart window that the host opens. Registration ties
 * the screen names to their screen classes.
 */
#include "reports/analysisscreen.h"

#include "kit/messages.h"
#include "kit/screenhost.h"
#include "kit/screenregistry.h"
#include "kit/session.h"
#include "reports/chartwindow.h"
#include "reports/sendmailscreen.h"
#include "reports/services/analysisreports.h"

using namespace Qt::StringLiterals;

namespace mer::reports {

AnalysisScreen::AnalysisScreen(kit::ScreenHost& host)
    : ReportScreen(host, analysisReports(),
                   {{u"BtnGraph"_s, u"กราฟ (F8)"_s, u"แสดงกราฟ"_s, Qt::Key_F8, [this] {
                         chart();
                     }}}) {}

void AnalysisScreen::chart() {
    auto outcome = analysisChartOf(session().database(), choice(), criteria());
    // An error stops here, but a warning is only shown; the chart may still follow it.
    if (!outcome) {
        kit::messages::error(this, outcome.error());
        return;
    }
    if (!outcome->warning.isEmpty())
        kit::messages::warn(this, outcome->warning);
    if (!outcome->chart)
        return;
    // The window opens even for an empty code table, with no points.
    auto* window = qobject_cast<ChartWindow*>(host().openScreen(u"Frm_repgraphanalysis"_s));
    if (window)
        window->showChart(*outcome->chart);
}

void registerAnalysisScreens() {
    kit::ScreenRegistry::instance().add({
        {u"Frm_repanalysis"_s, kit::screenOf<AnalysisScreen>()},
        {u"Frm_repgraphanalysis"_s, kit::screenOf<ChartWindow>()},
        {u"Frm_sendmail"_s, kit::screenOf<SendMailScreen>()},
    });
}

} // namespace mer::reports
