#pragma once
// Recalling a typed code: the stored row of a code in the table a field takes
// its codes from, read when the user leaves the field (to copy the
// description beside it) or commits a grid cell. One implementation for every
// screen; the employee's password is never part of the row.

#include "core/outcome.h"
#include "db/catalogue.h"
#include "db/database.h"
#include "db/record.h"

#include <optional>

namespace mer::services {

// Every table whose codes are typed into another screen's fields.
enum class CodeTable {
    CustomerGroup, // Argroupcode
    Level,         // Levelcode
    Occupation,    // occcode
    Position,      // Positioncode
    Option,        // optioncode
    SupplierGroup, // Apgroupcode
    City,          // citycode
    Country,       // countrycode
    Department,    // Departcode
    Income,        // recvcode
    Cost,          // costcode
    PackagePrice,  // Packagepricecode
    Commission,    // commitcode
    Staff,         // Personcode
    Supplier,      // Apcode
    Customer,      // Arcode
    Goods,         // stcode
    Souvenir,      // surcode
};

// The catalogue table of `table`; its key is its code column.
const db::TableDef& codeTableDef(CodeTable table);

// The stored row of `code` (compared trimmed and in upper case, as codes are
// stored), or nullopt when there is none or the code is empty.
Outcome<std::optional<db::Row>> findCode(const db::Database& db, const db::TableDef& table,
                                         const QString& code);
Outcome<std::optional<db::Row>> findCode(const db::Database& db, CodeTable table, const QString& code);

} // namespace mer::services
