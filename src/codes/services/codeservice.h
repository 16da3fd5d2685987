#pragma once
// The commands of the code tables: recall a code, add, change and delete a row,
// search for a lookup, and the printed list. Plain values in, one transaction per
// change, and the warning to show when a check refuses the command.
//
// A record is column → value, keyed by the catalogue's spelling of the column:
// codes and texts as QString, money as mer::Money, quantities and rates as double,
// whole numbers as qint64. Columns a record leaves out are stored empty or 0.

#include "codes/services/codetables.h"
#include "core/outcome.h"
#include "db/database.h"
#include "db/record.h"
#include "printing/printjob.h"

#include <QList>
#include <QVariantMap>

#include <optional>

namespace mer::codes {

using Record = QVariantMap;

// The catalogue's table of a code table (its stored row is recalled with
// services::findCode).
const db::TableDef& tableDef(const CodeTable& t);

// Adds the row. `drawn` is the running number the "R" button proposed for it
// (0: none); it becomes the counter's value with the add, in the same transaction.
Outcome<> addCode(const db::Database& db, const CodeTable& table, const Record& record, qint64 drawn = 0);
// Overwrites every column but the code of the stored row of the record's code.
Outcome<> changeCode(const db::Database& db, const CodeTable& table, const Record& record);
// Deletes the row of `code`. Rows elsewhere that use the code keep it.
Outcome<> deleteCode(const db::Database& db, const CodeTable& table, const QString& code);

enum class SearchMode {
    FromFront, // the search column begins with the text
    FromBack,  // ends with it
    Anywhere,  // contains it
    ByCode     // the code is the text (or, for some tables, matches it as a pattern)
};

// Rows of the table that match, in code order, ignoring case on every back end.
// An empty text in the first three modes lists the whole table.
Outcome<QList<db::Row>> searchCodes(const db::Database& db, const CodeTable& table, SearchMode mode,
                                    const QString& text);

// The printed list of a code table (by screen, table or lookup name): the whole
// table in code order, under the company's name and the list's title. A job
// without rows is returned as such (PrintJob::isEmpty()); printing it is refused
// with text::notFound. Templates in `dataDir`'s templates folder take the place
// of the built-in ones.
Outcome<printing::PrintJob> codeListJob(const db::Database& db, QStringView table, const QString& companyName,
                                        const QString& dataDir = {});

// Makes every code list printable without its screen ("departcode", "stcode", ...).
void registerCodePrintTargets();

} // namespace mer::codes
