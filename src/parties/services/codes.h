#pragma once
// The code tables a party screen reads when the user leaves one of its code
// fields: the row of the typed code, to copy its description beside it.

#include "core/result.h"
#include "db/database.h"
#include "parties/services/partyrow.h"

#include <optional>

namespace mer::parties {

enum class CodeTable { CustomerGroup, Level, Occupation, Position, Option, SupplierGroup, City, Department };

// The catalogue name of the table ("Argroupcode", ...); its key is its first column.
const char* codeTableName(CodeTable table);

// The stored row of `code` (compared after trimming and upper-casing), or
// nullopt when there is none.
Result<std::optional<Row>> findCode(const db::Database& db, CodeTable table, const QString& code);

} // namespace mer::parties
