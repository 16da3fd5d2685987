#pragma once
// The page model onto paper: a PDF file or a printer.

#include "core/outcome.h"
#include "printing/pagemodel.h"
#include "printing/progress.h"

#include <QString>

#include <functional>

class QPageLayout;
class QPrinter;

namespace mer::printing {

class PdfWriter;

// Fonts are embedded, so Thai text shows on machines without Thai fonts.
Status writePdf(const Document& doc, const QString& path, const ProgressCallback& progress = {});

// Writes a PDF file through a temporary file beside `path`: `paint` draws on
// a writer set up with the program's name, `title` and `layout`. The file
// takes `path`'s place only when `paint` succeeds; otherwise the old file
// stays as it was.
Status writePdfFile(const QString& path, const QString& title, const QPageLayout& layout,
                    const std::function<Status(PdfWriter&)>& paint);

// Prints the printer's page range (all pages when none is set) on the printer's
// paper, orientation and margins (setUpPrinter gives the template's unless the
// clerk chose others), each sheet fitted to them keeping its proportions.
Status printDocument(const Document& doc, QPrinter& printer, const ProgressCallback& progress = {});

} // namespace mer::printing
