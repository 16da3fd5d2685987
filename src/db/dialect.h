#pragma once
// Everything that differs between the back ends, as facts filled in once per
// driver. Statements elsewhere are fixed text; where a dialect fact enters a
// statement it is one of these fixed fragments, never user input.

#include "db/catalogue.h"

#include <QString>

namespace mer::db {

enum class Backend { SQLite, PostgreSQL };

struct Dialect {
    Backend backend;
    const char* driver;         // Qt SQL driver name
    const char* beginWrite;     // opens a transaction that will write
    const char* likeOperator;   // LIKE that ignores case
    const char* textCollation;  // suffix for indexes on searched text columns
    bool createViewIfNotExists; // CREATE VIEW IF NOT EXISTS is understood
    // Suffix of a SELECT that locks the rows it reads until the transaction
    // ends. SQLite needs none: its write transaction holds the whole file.
    const char* forUpdate;

    static const Dialect& of(Backend backend);

    QString columnType(ColumnType type) const;
    // "col LIKE ? ESCAPE '\'" with the operator that ignores case on this
    // back end; its parameter comes from likePattern.
    QString like(const QString& column) const;
};

// Where the searched text must stand in the column for a LIKE to match.
enum class LikeMatch { Whole, Prefix, Suffix, Anywhere };

// The parameter of Dialect::like that finds `text` as typed: the user's %,
// _ and \ are plain characters, never wildcards.
QString likePattern(const QString& text, LikeMatch match);

} // namespace mer::db
