#pragma once
// The charts of the yearly analyses, drawn with Qt Charts: the bar chart (one
// bar per row in its colour, its share of the total above it unless nothing,
// the labels in the legend, no bottom axis) and the line chart (one red line,
// points in ascending X order, no marks, the months by name along X). Value
// axes start at 0 and are labelled as amounts ("1,250,000"). The chart window shows them; the same charts
// are drawn into a printer, a PDF or a PNG file.

#include "core/outcome.h"
#include "reports/services/analysisreports.h"

#include <QSize>

class QChart;
class QPagedPaintDevice;

namespace mer::reports {

// New charts of `analysis`; the caller owns them.
QChart* makeBarChart(const AnalysisChart& analysis);
QChart* makeLineChart(const AnalysisChart& analysis);

// Fills an existing chart anew (the window keeps its two charts).
void fillBarChart(QChart* chart, const AnalysisChart& analysis);
void fillLineChart(QChart* chart, const AnalysisChart& analysis);

// Draws the chart on one landscape page of `device` (a printer or a PDF
// writer), filling the page inside its margins. The device's orientation is
// set back afterwards, so its other prints keep their own.
Status printChart(const AnalysisChart& analysis, bool bars, QPagedPaintDevice& device);

// Writes `chart` as a PNG picture of `size` pixels, or as a PDF of one
// landscape Letter page, through a temporary file renamed into place.
Status saveChartPng(const AnalysisChart& analysis, bool bars, const QString& path, QSize size = {1400, 900});
Status saveChartPdf(const AnalysisChart& analysis, bool bars, const QString& path);

} // namespace mer::reports
