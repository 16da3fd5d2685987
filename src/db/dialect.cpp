/*
 * Holds the SQL facts that differ between SQLite and PostgreSQL and builds the fragments that
 * depend on them. Dialect::of returns one of two constant tables, columnType gives a column
 * declaration for each catalogue type, and like with likePattern produce a case-ignoring LIKE
 * clause and its escaped parameter.
 */
#include "db/dialect.h"

using namespace Qt::StringLiterals;

namespace mer::db {

namespace {
// SQLite's LIKE already ignores ASCII case (Thai has none); an index with
// NOCASE collation lets a prefix search use it.
constexpr Dialect kSqlite{Backend::SQLite, "QSQLITE", "BEGIN IMMEDIATE", "LIKE", " COLLATE NOCASE", true, ""};
// PostgreSQL needs ILIKE to ignore case and a FOR UPDATE suffix to lock the rows it reads; its
// indexes take no collation suffix.
constexpr Dialect kPostgres{Backend::PostgreSQL, "QPSQL", "BEGIN", "ILIKE", "", false, " FOR UPDATE"};
} // namespace

const Dialect& Dialect::of(Backend backend) {
    // Every back end other than SQLite gets the PostgreSQL facts.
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
        // An Integer column is 64 bits on both: INTEGER on SQLite, BIGINT on PostgreSQL.
        return backend == Backend::SQLite ? u"INTEGER"_s : u"BIGINT"_s;
    }
    return u"TEXT"_s;
}

QString Dialect::like(const QString& column) const {
    // For column "Name" on PostgreSQL this gives "Name ILIKE ? ESCAPE '\'"; the backslash escape
    // is the one likePattern writes.
    return column + u' ' + QLatin1StringView(likeOperator) + uR"( ? ESCAPE '\')"_s;
}

QString likePattern(const QString& text, LikeMatch match) {
    QString out;
    out.reserve(text.size() + 4);
    // For "50%_x": Prefix gives "50\%\_x%", Suffix "%50\%\_x", Anywhere wraps both ends, Whole
    // adds no wildcard.
    if (match == LikeMatch::Suffix || match == LikeMatch::Anywhere)
        out += u'%';
    for (const QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_')
            out += u'\\';
        out += c;
    }
    if (match == LikeMatch::Prefix || match == LikeMatch::Anywhere)
        out += u'%';
    return out;
}

} // namespace mer::db
