#pragma once
// The charts of the yearly analyses (reports/chartdrawing.h) drawn into a
// printer, a PDF or a PNG file; the chart window shows the same charts.

#include "core/outcome.h"
#include "reports/chartdrawing.h"

#include <QSize>

class QPagedPaintDevice;

namespace mer::reports {

// Each of these fails with missingChartsText() when the charts module is
// missing.

// Draws the chart on one landscape page of `device` (a printer or a PDF
// writer), filling the page inside its margins. The device's orientation is
// set back afterwards, so its other prints keep their own.
Status printChart(const AnalysisChart& analysis, bool bars, QPagedPaintDevice& device);

// Writes `chart` as a PNG picture of `size` pixels, or as a PDF of one
// landscape Letter page, through a temporary file renamed into place.
Status saveChartPng(const AnalysisChart& analysis, bool bars, const QString& path, QSize size = {1400, 900});
Status saveChartPdf(const AnalysisChart& analysis, bool bars, const QString& path);

} // namespace mer::reports
