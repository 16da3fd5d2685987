#pragma once
// Fills a template with a job's data and cuts the result into pages:
// - the page header at the top of every page, its fields from the row current when
//   the page begins;
// - the report title once, below the page header of the first page;
// - per master row, in the order of the source: the headers of the groups that begin
//   at the row (a group begins whenever its condition prints differently from the
//   previous row's, rows are never re-sorted), the master band, then the footers of
//   the groups that end there, innermost first;
// - then each detail list in turn: its header, a band per row, its footer;
// - the summary after the last row, the page footer at the foot of every page.
// A band that does not fit below the last one goes to a new page, as does a band
// marked to start one. [TOTALPAGES#] is filled in once the last page is known.

#include "core/outcome.h"
#include "printing/pagemodel.h"
#include "printing/printjob.h"

#include <memory>

namespace mer::printing {

Outcome<Document> layoutReport(const PrintJob& job);

// The same layout a piece at a time, so that the preview can show the first page
// of a long report while the rest is laid out. Pages already laid out do not
// change, except that [TOTALPAGES#] stands as kTotalPagesMark until the end.
class LayoutRun {
public:
    // Binds the job's template to its data; nothing of the body is laid out yet.
    static Outcome<std::unique_ptr<LayoutRun>> start(PrintJob job);
    // A run over a document laid out already.
    static std::unique_ptr<LayoutRun> complete(Document doc);
    ~LayoutRun();

    bool finished() const;
    // Lays out up to `rows` more rows (of the master band, then of the detail
    // lists); true once finished.
    bool advance(int rows);
    // Lays out until page `page` (from 0) is complete, or to the end.
    void advanceToPage(int page);
    void finish();

    // The pages so far; the title and document number once the first page is complete.
    const Document& document() const;
    const PrintJob& job() const;

private:
    struct Impl;
    explicit LayoutRun(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m;
    friend Outcome<Document> layoutReport(const PrintJob& job);
};

} // namespace mer::printing
