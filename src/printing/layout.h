#pragma once
// Fills a template with a job's data and cuts the result into pages:
// - the page header at the top of every page, its fields from the row current when
//   the page begins;
// - the report title once, below the page header of the first page;
// - per master row, in the order of the source: the headers of the groups that begin
//   at the row (a group begins whenever its condition prints differently from the
//   previous row's, rows are never re-sorted), the master band, then the footers of
//   the groups that end there, innermost first;
// - the summary after the last row, the page footer at the foot of every page.
// A band that does not fit below the last one goes to a new page, as does a band
// marked to start one. [TOTALPAGES#] is filled in once the last page is known.

#include "core/result.h"
#include "printing/pagemodel.h"
#include "printing/printjob.h"

namespace mer::printing {

Result<Document> layoutReport(const PrintJob& job);

} // namespace mer::printing
