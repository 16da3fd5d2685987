#pragma once
// How a print reaches a printer: the page layout the print dialog opens with and
// the queue is sent, the job's name, the printer and paper remembered per print,
// and where a page of the template lands on the paper chosen. The preview and the
// command line set a printer up through the same function, so a job looks the
// same to the queue whichever sent it.

#include "core/outcome.h"
#include "printing/pagemodel.h"

#include <QPageLayout>
#include <QPointF>
#include <QString>

#include <optional>

class QPrinter;

namespace mer::printing {

// The layout a printer is offered for the template: its paper, its orientation (a
// sheet wider than tall is a landscape job) and its margins.
QPageLayout printerLayout(const PageSetup& page);

// The document's title and number ("ใบจอง / ขาย รายการทัวร์ TS00398"); "" when
// it has neither.
QString documentCaption(const Document& doc);
// What a print queue lists the job as: the caption, else the template's name.
QString jobName(const Document& doc);

// Where a sheet laid out on `page` goes on the paper of `paper`: the template's
// area inside its margins fitted into the paper's area inside the layout's
// margins, keeping its proportions, centred across and from the top. The same
// paper and margins give the sheet as it is (origin 0, scale 1).
struct PaperFit {
    QPointF originMm; // where the sheet's top-left corner goes on the paper
    double scale = 1;
};
PaperFit fitToPaper(const PageSetup& page, const QPageLayout& paper);

// What the clerk chose the last time a print went to a printer.
struct PrinterChoice {
    QString queue;                     // "" for the system's default
    std::optional<QPageLayout> layout; // paper and orientation; none: the template's
    int copies = 1;
};

// The printer and paper last used for the print of template `templateName`, from
// the settings file of the data folder; a queue that no longer exists is left out.
// Copies are not remembered: every print starts at one.
PrinterChoice recallPrinter(const QString& templateName);
void rememberPrinter(const QString& templateName, const PrinterChoice& choice);
// What `printer` was set to: its queue ("" when it writes a file), paper and copies.
PrinterChoice choiceOf(const QPrinter& printer);

// Asks a print queue for a landscape job when the printer's layout is turned.
// Qt asks CUPS with an empty value, which CUPS reads as "not landscape", so the
// job is asked for as IPP names it (orientation-requested). Called by
// printDocument, after the print dialog, which replaces a queue's options.
void requestOrientation(QPrinter& printer);

// Fails, naming the queues there are, when there is no print queue `queue`.
Status checkQueue(const QString& queue);

// Sets `printer` up for `doc`: the queue chosen (else the system's default), the
// paper and orientation chosen (else the template's) with the template's margins,
// the document's job name, the copies and every page. Without a queue chosen, a
// printer writing a file (PDF output) keeps its file. Fails as checkQueue does.
Status setUpPrinter(QPrinter& printer, const Document& doc, const PrinterChoice& choice = {});

} // namespace mer::printing
