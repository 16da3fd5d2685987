#pragma once
// Frm_repanalysis: one year of business in seven analyses. Four per month
// (tour programmes, income, travellers, profit or loss), always twelve rows
// January to December; three per city, country and continent, one row per code
// of the table, zeros included. Each is one grouped statement over date ranges
// computed here, the scratch table is what both the report and the chart show.

#include "reports/services/reportfamily.h"

#include <QColor>

namespace mer::reports {

const ReportScreenDef& analysisReports();

// The analyses per month are the first four choices; the others go by code.
bool isMonthlyAnalysis(int choice);

// One bar or point of an analysis's chart.
struct ChartPoint {
    QString label; // the month's name, or the code
    double value = 0;
    QColor colour;
    double x = 0; // the line chart's X: the month, or the value itself
};

struct AnalysisChart {
    QString title; // "กราฟสรุปรายรับประจำปี : 2549"
    bool monthly = true;
    // Bars carry their share of the total; the profit or loss chart shows none.
    bool percentMarks = true;
    QList<ChartPoint> points;
};

// The colours of the bars, by month or by the row's place counted from 1 and
// starting again after twelve.
QColor chartColour(int position);

// The chart of `choice` (from 0) from its scratch table, titled with the year
// as entered.
AnalysisChart analysisChart(int choice, const QString& year, const printing::DataSource& rows);

// Computes the analysis and its chart: the chart, or the screen's warning
// (a bad year; no code table rows), or the database's error as the failure.
struct ChartOutcome {
    std::optional<AnalysisChart> chart;
    QString warning;
};
Outcome<ChartOutcome> analysisChartOf(const db::Database& db, int choice, const Criteria& criteria);

} // namespace mer::reports
