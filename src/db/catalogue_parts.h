#pragma once
// Private to the database library: the helpers the catalogue's tables are
// declared with, and the tables of each area. tables() (catalogue_tables.cpp)
// joins the areas in the order below, which backup and restore follow.

#include "db/catalogue.h"

#include <vector>

namespace mer::db::detail {

inline ColumnDef code(const char* name, int length = 15) {
    return {name, ColumnType::Code, length};
}
inline ColumnDef text(const char* name, int length = 0) {
    return {name, ColumnType::Text, length};
}
inline ColumnDef money(const char* name) {
    return {name, ColumnType::Money};
}
inline ColumnDef quantity(const char* name) {
    return {name, ColumnType::Quantity};
}
inline ColumnDef date(const char* name) {
    return {name, ColumnType::Date};
}
inline ColumnDef whole(const char* name) {
    return {name, ColumnType::Integer};
}
inline ColumnDef secret(ColumnDef column) {
    column.secret = true;
    return column;
}
inline ColumnDef since(int version, ColumnDef column) {
    column.sinceVersion = version;
    return column;
}

template <typename... Names> IndexDef index(Names... columns) {
    return IndexDef{{columns...}};
}

// A code table whose rows are a code and a description, searched by the description.
inline TableDef codeTable(const char* table, const char* codeColumn, const char* descriptionColumn) {
    return {table, {code(codeColumn), text(descriptionColumn, 80)}, {codeColumn}, {index(descriptionColumn)}};
}

std::vector<TableDef> partyTables();   // catalogue_parties.cpp: code tables, customers, suppliers, staff
std::vector<TableDef> tourTables();    // catalogue_tours.cpp: tours, tour sales, costing, rooming lists
std::vector<TableDef> packageTables(); // catalogue_packages.cpp: packages, price lists, package sales
std::vector<TableDef> goodsTables();   // catalogue_goods.cpp: other goods and souvenirs
std::vector<TableDef> historyTables(); // catalogue_history.cpp: the change history

} // namespace mer::db::detail
