/*
 * Lays a job out into the page model once and hands the document to a writer for a PDF, a
 * spreadsheet or a printer. A failure of either step becomes the outcome's error.
 */
#include "printing/render.h"

#include "printing/cellmodel.h"
#include "printing/layout.h"
#include "printing/paintoutput.h"
#include "printing/xlsxexport.h"

namespace mer::printing {

namespace {

// The page count and warnings come from the layout; the writer only reports success or failure,
// and on failure the laid-out pages are dropped.
template <typename Write> Outcome<OutputSummary> layoutThen(const PrintJob& job, Write write) {
    auto doc = layoutReport(job);
    if (!doc)
        return Outcome<OutputSummary>::failed(doc.error());
    const Status written = write(doc.value());
    if (!written)
        return Outcome<OutputSummary>::failed(written.error());
    return OutputSummary{doc->pageCount(), doc->warnings};
}

} // namespace

Outcome<OutputSummary> renderToPdf(const PrintJob& job, const QString& path,
                                   const ProgressCallback& progress) {
    return layoutThen(job, [&](const Document& doc) { return writePdf(doc, path, progress); });
}

Outcome<OutputSummary> renderToXlsx(const PrintJob& job, const QString& path,
                                    const ProgressCallback& progress) {
    return layoutThen(job, [&](const Document& doc) { return writeXlsx(buildCells(doc), path, progress); });
}

Outcome<OutputSummary> renderToPrinter(const PrintJob& job, QPrinter& printer, const PrinterChoice& choice,
                                       const ProgressCallback& progress) {
    return layoutThen(job, [&](const Document& doc) {
        // The printer is set up only after layout succeeds, so a missing queue fails before any
        // page is sent.
        if (Status s = setUpPrinter(printer, doc, choice); !s)
            return s;
        return printDocument(doc, printer, progress);
    });
}

} // namespace mer::printing
