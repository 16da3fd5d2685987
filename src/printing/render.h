#pragma once
// A print job to a file or a printer in one call: what the CLI and the screens'
// "print without preview" call. The preview lays out a job itself (layoutReport) and
// draws from the page model. Fonts need a QGuiApplication; a program without a
// screen runs one on the offscreen platform.

#include "core/outcome.h"
#include "printing/printersetup.h"
#include "printing/printjob.h"
#include "printing/progress.h"

#include <QStringList>

class QPrinter;

namespace mer::printing {

struct OutputSummary {
    int pages = 0;
    QStringList warnings; // did not stop the output, such as a picture left out
};

Outcome<OutputSummary> renderToPdf(const PrintJob& job, const QString& path,
                                   const ProgressCallback& progress = {});
Outcome<OutputSummary> renderToXlsx(const PrintJob& job, const QString& path,
                                    const ProgressCallback& progress = {});
// The printer is set up for the job (setUpPrinter) with the queue, paper and copies
// of `choice`, then printed to.
Outcome<OutputSummary> renderToPrinter(const PrintJob& job, QPrinter& printer,
                                       const PrinterChoice& choice = {},
                                       const ProgressCallback& progress = {});

} // namespace mer::printing
