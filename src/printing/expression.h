#pragma once
// The expressions of a template's texts: literal text with bracketed parts.
//   [frxDBDataset."Docno"]           a column of the current row
//   [SUM(<frxDBDataset."Total">)]    a column summed over the enclosing band's rows
//   [Line] [DATE] [TIME] [PAGE#] [TOTALPAGES#]
//   [CompanyName]                    a variable the program answers by name
// Parts written side by side print concatenated.

#include "core/outcome.h"

#include <QString>

#include <vector>

namespace mer::printing {

struct Segment {
    enum class Kind { Literal, Field, Sum, LineNumber, Date, Time, Page, TotalPages, Variable };
    Kind kind = Kind::Literal;
    QString text;   // Literal: the text; Variable: the name as written
    QString source; // Field, Sum: the data source's alias
    QString column; // Field, Sum: the column's name
    friend bool operator==(const Segment&, const Segment&) = default;
};

// The message names the offending part but not the place; the caller knows the place.
Outcome<std::vector<Segment>> parseExpression(QStringView text);

// True when the text prints nothing but one value, so a spreadsheet can hold it as a
// number rather than as text.
bool isSingleValue(const std::vector<Segment>& segments);

} // namespace mer::printing
