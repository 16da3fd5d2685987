#pragma once
// Frm_repanalysis: the report screen of the yearly analyses with one command
// of its own, "กราฟ (F8)", which charts the chosen analysis in the chart
// window Frm_repgraphanalysis (opened on the first chart, then reused).

#include "reports/reportscreen.h"

namespace mer::reports {

class AnalysisScreen : public ReportScreen {
    Q_OBJECT
public:
    explicit AnalysisScreen(kit::ScreenHost& host);

    // "กราฟ (F8)": computes the chosen analysis and draws it in the chart window.
    void chart();
};

// Registers Frm_repanalysis (over the plain report screen of its descriptor),
// the chart window and Frm_sendmail.
void registerAnalysisScreens();

} // namespace mer::reports
