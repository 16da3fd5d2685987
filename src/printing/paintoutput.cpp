#include "printing/paintoutput.h"

#include "core/outputfile.h"
#include "printing/pagepainter.h"
#include "printing/pdfwriter.h"
#include "printing/printersetup.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>

using namespace Qt::StringLiterals;

namespace mer::printing {

namespace {

// A programming error rather than a user's, but one that would otherwise crash.
const QString kNeedsGui = u"Printing needs a QGuiApplication (the offscreen platform will do)."_s;

// Pages first to last of a paged device, each sheet placed on the paper by `fit`;
// false as soon as the caller cancels.
template <typename Device>
Status paintPages(const Document& doc, Device& device, QPainter& painter, int first, int last,
                  const ProgressCallback& progress, const PaperFit& fit = {}) {
    PagePainter pages(doc);
    const double pixelsPerMm = device.resolution() / kMmPerInch * fit.scale;
    const QPointF origin = fit.originMm * (device.resolution() / kMmPerInch);
    const int total = last - first + 1;
    for (int page = first; page <= last; ++page) {
        if (page > first)
            device.newPage();
        pages.paint(painter, page, origin, pixelsPerMm);
        if (progress && !progress(page - first + 1, total))
            return Status::failure(u"Cancelled."_s);
    }
    return {};
}

} // namespace

Status writePdfFile(const QString& path, const QString& title, const QPageLayout& layout,
                    const std::function<Status(PdfWriter&)>& paint) {
    OutputFile file(path, OutputFormat::Pdf);
    if (Status s = file.open(); !s)
        return s;
    Status status;
    {
        PdfWriter writer(&file.device());
        writer.setCreator(u"Meridane"_s);
        writer.setTitle(title);
        writer.setPageLayout(layout);
        status = paint(writer);
        if (Status written = writer.finish(); status && !written)
            status = Status::failure(u"Cannot write the PDF file \"%1\": %2"_s.arg(path, written.error()));
    }
    if (!status)
        return status; // the temporary file goes, the target is untouched
    return file.commit();
}

namespace {

Status writePdfPages(const Document& doc, const QString& path, const QPageLayout& layout, int first, int last,
                     const ProgressCallback& progress, const PaperFit& fit = {}) {
    return writePdfFile(path, doc.name, layout, [&](PdfWriter& writer) {
        QPainter painter;
        if (!painter.begin(&writer))
            return Status::failure(u"Cannot write the PDF file \"%1\"."_s.arg(path));
        Status status = paintPages(doc, writer, painter, first, last, progress, fit);
        painter.end();
        return status;
    });
}

} // namespace

Status writePdf(const Document& doc, const QString& path, const ProgressCallback& progress) {
    if (!qGuiApp)
        return Status::failure(kNeedsGui);
    return writePdfPages(doc, path, doc.page.toPageLayout(), 0, doc.pageCount() - 1, progress);
}

Status printDocument(const Document& doc, QPrinter& printer, const ProgressCallback& progress) {
    if (!qGuiApp)
        return Status::failure(kNeedsGui);
    // The paper, orientation and margins are the printer's as set up and as the
    // print dialog left them; the sheet is fitted to them.
    printer.setFullPage(true);
    if (printer.docName().isEmpty())
        printer.setDocName(jobName(doc));
    requestOrientation(printer);
    int first = 0;
    int last = doc.pageCount() - 1;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = qMax(first, printer.fromPage() - 1);
        last = qMin(last, printer.toPage() > 0 ? printer.toPage() - 1 : last);
    }
    if (first > last)
        return Status::failure(u"The pages chosen are not in the report."_s);
    const PaperFit fit = fitToPaper(doc.page, printer.pageLayout());
    // Printing to a file writes the program's own PDF, searchable as every other.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        const QPageLayout paper = printer.pageLayout();
        const QPageLayout fullPage(paper.pageSize(), paper.orientation(), QMarginsF());
        return writePdfPages(doc, printer.outputFileName(), fullPage, first, last, progress, fit);
    }
    QPainter painter;
    if (!painter.begin(&printer))
        return Status::failure(u"The printer cannot be opened."_s);
    const Status status = paintPages(doc, printer, painter, first, last, progress, fit);
    if (!status)
        printer.abort();
    painter.end();
    return status;
}

} // namespace mer::printing
