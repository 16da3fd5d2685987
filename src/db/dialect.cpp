#include "db/dialect.h"

using namespace Qt::StringLiterals;

namespace mer::db {

namespace {
// SQLite's LIKE already ignores ASCII case (Thai has none); an index with
// NOCASE collation lets a prefix search use it.
constexpr Dialect kSqlite{Backend::SQLite, "QSQLITE", "BEGIN IMMEDIATE", "LIKE", " COLLATE NOCASE", true, ""};
constexpr Dialect kPostgres{Backend::PostgreSQL, "QPSQL", "BEGIN", "ILIKE", "", false, " FOR UPDATE"};
} // namespace

const Dialect& Dialect::of(Backend backend) {
    return backend == Backend::SQLite ? kSqlite : kPostgres;
}

QString Dialect::columnType(ColumnType type) const {
    switch (type) {
    case ColumnType::Code:
    case ColumnType::Text:
        return u"TEXT"_s;
    case ColumnType::Money:
        return u"NUMERIC(19,4)"_s;
    case ColumnType::Quantity:
        return u"DOUBLE PRECISION"_s;
    case ColumnType::Date:
        return u"DATE"_s;
    case ColumnType::Integer:
        return backend == Backend::SQLite ? u"INTEGER"_s : u"BIGINT"_s;
    }
    return u"TEXT"_s;
}

QString Dialect::like(const QString& column) const {
    return column + u' ' + QLatin1StringView(likeOperator) + u" ?"_s;
}

} // namespace mer::db
