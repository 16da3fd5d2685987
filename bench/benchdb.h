#pragma once
// Shared by the benchmark programs that take a database address:
// sqlite:<file> or postgresql:<conninfo>.

#include "db/database.h"

#include <QString>
#include <cstdio>
#include <cstdlib>

namespace bench {

// The database of `address`; stops the program when it cannot be opened.
inline mer::db::Database openAddress(const QString& address) {
    auto db = address.startsWith(QStringLiteral("sqlite:"))
                  ? mer::db::Database::openSqliteFile(address.mid(7), QStringLiteral("bench"))
                  : mer::db::Database::openPostgres(address.mid(11), QStringLiteral("bench"));
    if (!db) {
        std::fprintf(stderr, "%s\n", qPrintable(db.error()));
        std::exit(1);
    }
    return *db;
}

} // namespace bench
