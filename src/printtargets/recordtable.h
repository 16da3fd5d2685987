#pragma once
// A list of a record (a document's lines, a tour's cities) as a print's data
// source whose columns are the catalogue table's own, so that a template and
// the designer's field list name every field by the column it prints.

#include "printing/datasource.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace mer::printing {

// The columns of the catalogue's table `table`, typed as the catalogue
// declares them: amounts and quantities are numbers (printed through the
// template's number format), dates are dates (in the job's date style), codes
// and text are text. Empty for a table the catalogue does not know.
std::vector<Column> catalogueColumns(QStringView table);

// `rows` rows over the columns of `table`, then the `extra` columns (values
// the print works out); an extra column named as one of the table's takes its
// place and type (a count the program prints as text). `value` gives a row's
// value of a column by name; it is converted to the column's type, and an
// empty or unreadable value becomes null.
std::shared_ptr<DataTable>
recordTable(QStringView table, qsizetype rows,
            const std::function<QVariant(qsizetype row, const QString& column)>& value,
            const std::vector<Column>& extra = {});

} // namespace mer::printing
