/*
 * Builds a SELECT over a table's listed columns from an optional WHERE and ORDER BY and hands it
 * to selectRows. Each Condition pairs a WHERE fragment with its values, so callers can pass both
 * to selectFrom.
 */
#include "db/select.h"

#include "db/sql.h"

using namespace Qt::StringLiterals;

namespace mer::db {

Outcome<QList<Row>> selectFrom(const Database& db, const TableDef& table, const QString& where,
                               const QVariantList& params, const QString& orderBy) {
    QString sql = u"SELECT "_s + statements(table).columns + u" FROM "_s + QString::fromLatin1(table.name);
    // The condition is appended as given; selectRows binds params to its `?` marks in order.
    if (!where.isEmpty())
        sql += u" WHERE "_s + where;
    if (!orderBy.isEmpty())
        sql += u" ORDER BY "_s + orderBy;
    return selectRows(db, table, sql, params);
}

Condition between(const QString& column, const QDate& from, const QDate& to) {
    // BETWEEN includes both ends.
    return {column + u" BETWEEN ? AND ?"_s, {param(from), param(to)}};
}

Condition like(const Database& db, const QString& column, const QString& typed, LikeMatch match) {
    return {db.dialect().like(column), {likePattern(typed, match)}};
}

Condition equals(const QString& column, const QVariant& value) {
    return {column + u" = ?"_s, {value}};
}

QList<QVariantMap> toMaps(const QList<Row>& rows) {
    QList<QVariantMap> out;
    out.reserve(rows.size());
    for (const Row& r : rows)
        out << r.toMap();
    return out;
}

} // namespace mer::db
