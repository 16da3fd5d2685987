#pragma once
// The report screens, each declared as a ReportScreenDef: what the screen
// shows, what each report selects and prints. The window
// (reports/reportscreen.h) and `meridane-cli report` both run them.

#include "reports/services/reportfamily.h"

#include <vector>

namespace mer::reports {

// Frm_repsaletour: the eleven tour sale reports.
const ReportScreenDef& saleTourReports();
// Frm_reptourlist: tour programmes by date and type, prices, a rooming list's travellers.
const ReportScreenDef& tourListReports();
// Frm_repcost: the cost documents per day, per cost code, and the income.
const ReportScreenDef& costReports();

// Every report screen.
const std::vector<const ReportScreenDef*>& reportScreens();
// By object name, with or without "Frm_", any case; nullptr when unknown.
const ReportScreenDef* findReportScreen(QStringView screen);

} // namespace mer::reports
