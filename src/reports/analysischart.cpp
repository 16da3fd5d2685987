/*
 * Draws analysis charts through the charts module's functions, resolved once on first use, onto a
 * printer or PDF page or into a PNG image. Each output checks for the module first and fails with
 * missingChartsText() when it is absent. The page outputs share paintChart, which draws across the
 * painter's whole viewport. The PNG output paints onto a white image of the requested size and
 * writes it through an OutputFile.
 */
#include "reports/analysischart.h"

#include "core/outputfile.h"
#include "kit/modules.h"
#include "printing/paintoutput.h"
#include "printing/pdfwriter.h"

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace mer::reports {

namespace {

// The page inside 10 mm margins of a landscape Letter sheet.
QPageLayout landscapeLetter() {
    // Margins are in millimetres and belong to the layout, so the PDF page is the same whatever
    // printer is installed.
    return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
}

} // namespace

const ChartDrawing* chartDrawing() {
    using Entry = const ChartDrawing* (*)();
    // The static local runs its initializer on the first call only, so a missing module gives
    // nullptr on every later call as well, without another lookup.
    static const ChartDrawing* drawing = [] {
        auto entry = reinterpret_cast<Entry>(kit::modules::resolve(u"meridane_charts"_s, "meridaneCharts"));
        return entry ? entry() : nullptr;
    }();
    return drawing;
}

QString missingChartsText() {
    return u"ไม่พบโมดูลกราฟ (meridane_charts) ของโปรแกรม"_s;
}

namespace {

// Draws the chart over the whole page of `device`.
Status paintChart(const AnalysisChart& analysis, bool bars, QPaintDevice& device) {
    const ChartDrawing* drawing = chartDrawing();
    if (!drawing)
        return Status::failure(missingChartsText());
    QPainter painter;
    // A device that refuses the painter fails here, before anything is drawn.
    if (!painter.begin(&device))
        return Status::failure(u"The printer cannot be opened."_s);
    // The viewport is the device's whole paintable rectangle, so the chart fills the page inside
    // the layout's margins.
    drawing->draw(analysis, bars, painter, QRectF(painter.viewport()));
    painter.end();
    return {};
}

} // namespace

Status printChart(const AnalysisChart& analysis, bool bars, QPagedPaintDevice& device) {
    const QPageLayout before = device.pageLayout();
    QPageLayout page = before;
    page.setOrientation(QPageLayout::Landscape);
    device.setPageLayout(page);
    // The result is kept so that the layout is restored after a failure as well as after success.
    const Status status = paintChart(analysis, bars, device);
    // The printer keeps the orientation it had for every other print.
    device.setPageLayout(before);
    return status;
}

Status saveChartPng(const AnalysisChart& analysis, bool bars, const QString& path, QSize size) {
    const ChartDrawing* drawing = chartDrawing();
    // The module is checked before the output file is opened, so a missing module never opens the
    // file.
    if (!drawing)
        return Status::failure(missingChartsText());
    OutputFile file(path, OutputFormat::Png);
    if (Status s = file.open(); !s)
        return s;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // The image's pixels start uninitialised; the fill gives the picture a white ground.
    image.fill(Qt::white);
    {
        // The painter ends when this block closes, so all the drawing is finished before the image
        // is saved.
        QPainter painter(&image);
        drawing->draw(analysis, bars, painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    // A failed write returns without committing the file.
    if (!image.save(&file.device(), "PNG"))
        return Status::failure(u"Cannot write the picture \"%1\"."_s.arg(path));
    return file.commit();
}

Status saveChartPdf(const AnalysisChart& analysis, bool bars, const QString& path) {
    return printing::writePdfFile(path, analysis.title, landscapeLetter(), [&](printing::PdfWriter& writer) {
        return paintChart(analysis, bars, writer);
    });
}

} // namespace mer::reports
