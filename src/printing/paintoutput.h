#pragma once
// The page model onto paper: a PDF file or a printer.

#include "core/outcome.h"
#include "printing/pagemodel.h"
#include "printing/progress.h"

#include <QString>

class QPrinter;

namespace mer::printing {

// Fonts are embedded, so Thai text shows on machines without Thai fonts.
Status writePdf(const Document& doc, const QString& path, const ProgressCallback& progress = {});

// Prints the printer's page range (all pages when none is set) on the printer's
// paper, orientation and margins (setUpPrinter gives the template's unless the
// clerk chose others), each sheet fitted to them keeping its proportions.
Status printDocument(const Document& doc, QPrinter& printer, const ProgressCallback& progress = {});

} // namespace mer::printing
