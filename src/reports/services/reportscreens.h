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

// Frm_reppackage: packages by code and status, their selling prices.
const ReportScreenDef& packageReports();
// Frm_repsalepackage: the twelve package sale reports.
const ReportScreenDef& salePackageReports();
// Frm_repsale: the other-goods sales per day and per goods code.
const ReportScreenDef& goodsSaleReports();
// Frm_repsurin: the souvenir receipts per day, per staff member, and their lines.
const ReportScreenDef& souvenirReceiptReports();
// Frm_repsurout: the souvenir issues per day, per staff member, per issue type, and their lines.
const ReportScreenDef& souvenirIssueReports();
// Frm_reparhistory: customers by where they travelled and by additional-detail code.
const ReportScreenDef& customerHistoryReports();
const ReportScreenDef& changeHistoryReports(); // changereports.cpp: Frm_rephistory

// Frm_repdue: the dues of the sales' payment schedules (overdue as of a day,
// due between two days, owed by customer).
const ReportScreenDef& dueReports();
// How many sales have a due not fully paid on or before `day` (the main
// window's status line).
Outcome<int> overdueSales(const db::Database& db, const QDate& day);

// Every report screen.
const std::vector<const ReportScreenDef*>& reportScreens();
// By object name, with or without "Frm_", any case; nullptr when unknown.
const ReportScreenDef* findReportScreen(QStringView screen);

} // namespace mer::reports
