#pragma once
// What the charts module draws with Qt Charts: the views of the chart window
// and the charts printed or saved. Qt Charts brings OpenGL and its drivers'
// libraries with it, so the module is loaded when a chart is first drawn
// (kit/modules.h), not at every start. The bar chart has one bar per row in
// its colour, its share of the total above it unless nothing, the labels in
// the legend and no bottom axis; the line chart one red line, points in
// ascending X order, no marks, the months by name along X. Value axes start
// at 0 and are labelled as amounts ("1,250,000").

#include "reports/services/analysisreports.h"

class QGraphicsView;
class QPainter;
class QRectF;
class QWidget;

namespace mer::reports {

struct ChartDrawing {
    // A chart view (a QChartView) holding an empty chart.
    QGraphicsView* (*newView)(QWidget* parent);
    // Draws `analysis` anew in the view's chart, as bars or as a line.
    void (*fill)(QGraphicsView* view, const AnalysisChart& analysis, bool bars);
    // Draws the chart, standing in no view, into `target` of the painter's device.
    void (*draw)(const AnalysisChart& analysis, bool bars, QPainter& painter, const QRectF& target);
};

// The module's drawing, loaded on the first call; nullptr when the program
// was installed without it.
const ChartDrawing* chartDrawing();

// What is said when the module is missing.
QString missingChartsText();

} // namespace mer::reports
