#pragma once
// The printed form of one stored document, declared instead of written: the
// rows of a view for the document's number (one row per line, each with the
// head's columns) into a template, the stored head's total in Thai words as
// [Baht], the company's name and the picture folder. The goods documents, the
// sale forms and the rooming lists print through it.

#include "core/outcome.h"
#include "printtargets/printtargets.h"
#include "printtargets/sqlsource.h"

#include <QString>

#include <functional>
#include <memory>

namespace mer::printing {

struct DocumentForm {
    QString view;         // one row per line of the document, keyed by Docno
    QString orderBy;      // the order its lines print in; empty: as the view gives them
    QString templateName; // "saletour.xml"
    // The head table and its column whose stored value prints in words as
    // [Baht], whatever a screen may show unsaved; no words when empty.
    QString headTable = {};
    QString wordsColumn = {};
    TypeHints hints = {}; // columns whose type the driver does not tell
    // When set, an empty number is this warning instead of a search.
    QString noNumber = {};
    // Puts the view's rows in the order they print, when a column list cannot.
    std::function<std::shared_ptr<DataTable>(const DataTable&)> arrange = {};
    // Adds what the form prints beyond the rows and the words (the company's
    // address, the job's date style).
    std::function<Status(PrintJob&, const PrintRequest&)> complete = {};
};

// The form of the document whose number is request.key (trimmed, upper
// case). Nothing to print when the number has no rows in the view
// (documentText::notStoredForPrint) or is empty and the form says so.
Outcome<PrintOutcome> printDocumentForm(const PrintRequest& request, const DocumentForm& form);

} // namespace mer::printing
