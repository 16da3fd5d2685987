#pragma once
// The one place that declares the schema: every table and view of the system.
// DDL for each back end, backup and restore, and the working sets derive from it.

#include <QString>
#include <QStringList>
#include <vector>

namespace mer::db {

enum class ColumnType {
    Code,     // upper-case code, at most `length` characters
    Text,     // free text, at most `length` characters (0: unbounded)
    Money,    // exact amount, NUMERIC(19,4); mer::Money in C++
    Quantity, // floating-point quantity, rate or price kept as a double
    Date,     // calendar date (ISO text on SQLite, DATE on PostgreSQL)
    Integer   // whole number (counters, widths)
};

struct ColumnDef {
    const char* name;
    ColumnType type;
    int length = 0;
    // Never read by the record layer (a password hash): no load, search or
    // lookup hands it to a screen. Only the login and rights checks select it.
    bool secret = false;
    // Schema version that added the column to a table older than it; the
    // upgrade to that version adds it to a stored table that lacks it.
    int sinceVersion = 1;
};

struct IndexDef {
    std::vector<const char*> columns;
    bool unique = false;
};

struct TableDef {
    const char* name;               // spelling used in CREATE TABLE
    std::vector<ColumnDef> columns; // in the order of CREATE TABLE and of every derived statement
    std::vector<const char*> key;   // primary key columns; empty for detail tables
    std::vector<IndexDef> indexes;  // lookup and report columns
    int sinceVersion = 1;           // schema version that introduced the table
};

struct ViewDef {
    const char* name;
    const char* select; // portable SELECT text (no engine-specific functions)
    int sinceVersion = 1;
};

// The records whose saves the record layer stamps (see record.h): a version
// that grows by one with each change, who saved last and when (UTC, ISO
// text). Added to the stamped tables' columns (sinceVersion 4).
inline constexpr const char* kStampVersion = "Rowversion";
inline constexpr const char* kStampUser = "Rowsavedby";
inline constexpr const char* kStampTime = "Rowsavedat";
inline constexpr int kStampSinceVersion = 4;

// The schema version that brought payment schedules: the dues of the tour
// and package sales (Paydue), the company's PromptPay id and schedule terms,
// a tour programme's own terms and a package sale's travel day.
inline constexpr int kScheduleSinceVersion = 6;
bool isStamped(const TableDef& table);

// The schema version that brought the change history's tables (Historyhead,
// Historydetail; db/history.h).
inline constexpr int kHistorySinceVersion = 7;
bool isStampColumn(QStringView column);

const std::vector<TableDef>& tables();
const std::vector<ViewDef>& views();

// Case-insensitive lookup; nullptr when unknown.
const TableDef* findTable(QStringView name);
const ColumnDef* findColumn(const TableDef& table, QStringView column);

QStringList columnNames(const TableDef& table);

} // namespace mer::db
