#pragma once
// Frm_repgraphanalysis, "กราฟวิเคราะห์ข้อมูล": the chart of the last analysis
// charted from Frm_repanalysis. The bar chart and the line chart share the
// place, "Bar" / "Line" chooses which shows, "ย่อ/ขยาย" zooms the chosen one
// from 50 to 150 per cent. "พิมพ์ (F5)" prints the visible chart on the
// default printer in landscape; "บันทึก (F2)" saves it as PDF or PNG.

#include "kit/screen.h"
#include "reports/services/analysisreports.h"

class QComboBox;
class QRadioButton;
class QStackedLayout;

namespace mer::reports {

class ChartWindow : public kit::Screen {
    Q_OBJECT
public:
    explicit ChartWindow(kit::ScreenHost& host);
    ~ChartWindow() override;

    // Draws `analysis` in both charts (the window keeps its choice and zooms).
    void showChart(const AnalysisChart& analysis);
    const AnalysisChart& analysis() const { return m_analysis; }

    // "Bar" (true) or "Line".
    void chooseBars(bool bars);
    bool barsChosen() const;
    // Sets the chosen chart's zoom from the zoom box's text; a text that is
    // not a whole number from 50 to 150 is refused with a message and the
    // box shows the zoom as it was. The zoom in per cent of each chart.
    void zoomTo(const QString& text);
    int zoom(bool bars) const { return bars ? m_barZoom : m_lineZoom; }

    void print();
    void save();
    // Saves the visible chart: a name ending in ".png" as a picture, else a PDF.
    Status saveAs(const QString& path) const;

private:
    void applyZoom();

    AnalysisChart m_analysis;
    QStackedLayout* m_charts = nullptr;
    // The charts module's views (QChartView); plain widgets without the module.
    QWidget* m_barView = nullptr;
    QWidget* m_lineView = nullptr;
    QRadioButton* m_bar = nullptr;
    QRadioButton* m_line = nullptr;
    QComboBox* m_zoom = nullptr;
    int m_barZoom = 100;
    int m_lineZoom = 100;
};

} // namespace mer::reports
