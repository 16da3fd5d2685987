#pragma once
// Writes a cell sheet as an .xlsx workbook.

#include "core/outcome.h"
#include "printing/cellmodel.h"
#include "printing/progress.h"

namespace mer::printing {

// Rows are streamed to the file as they are written, so a long report does not
// hold the whole workbook in memory. Progress counts cells.
Status writeXlsx(const CellSheet& sheet, const QString& path, const ProgressCallback& progress = {});

} // namespace mer::printing
