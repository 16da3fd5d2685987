#pragma once
// The Thai caption of every column the screens show, kept as one table of
// data: the designer's field list names a field by it beside the column's
// own name.

#include <QString>

namespace mer::db {

// The caption the screens give `column` of `table` ("รหัสลูกค้า" for Arcode):
// the table's own when its screen captions the column differently, else the
// column's wherever it stands. Names compare without regard to case; a table
// the catalogue does not know (a report's query, a view) gets the column's
// caption. Empty when no screen shows the column.
QString columnLabel(QStringView table, QStringView column);

} // namespace mer::db
