/*
 * Maps each code table to its database table and fetches one row of it by code.
 */
#include "parties/services/codes.h"

#include "parties/services/parties.h"

using namespace Qt::StringLiterals;

namespace mer::parties {

const char* codeTableName(CodeTable table) {
    switch (table) {
    case CodeTable::CustomerGroup:
        return "Argroupcode";
    case CodeTable::Level:
        return "Levelcode";
    case CodeTable::Occupation:
        return "occcode";
    case CodeTable::Position:
        return "Positioncode";
    case CodeTable::Option:
        return "optioncode";
    case CodeTable::SupplierGroup:
        return "Apgroupcode";
    case CodeTable::City:
        return "citycode";
    case CodeTable::Department:
        return "Departcode";
    }
    // Reached only for a value outside the enum's listed cases.
    return "Departcode";
}

Result<std::optional<Row>> findCode(const db::Database& db, CodeTable table, const QString& code) {
    using R = Result<std::optional<Row>>;
    // An empty normalised code returns no row without touching the database.
    const QString key = normalisedCode(code);
    if (key.isEmpty())
        return std::optional<Row>();
    const db::TableDef& t = tableDef(codeTableName(table));
    // Matches the table's first column as the code. Only the first matching row is returned; a
    // failed query passes its error on.
    auto rows = selectRows(db, t,
                           u"SELECT * FROM "_s + QString::fromLatin1(t.name) + u" WHERE "_s +
                               QString::fromLatin1(t.columns.front().name) + u" = ?"_s,
                           {key});
    if (!rows)
        return R::failure(rows.error());
    if (rows->isEmpty())
        return std::optional<Row>();
    return std::optional<Row>(rows->first());
}

} // namespace mer::parties
