/*
 * Builds one SELECT over a document head table from a SearchBy. The mode picks the WHERE clause
 * and its bound parameters, the column list comes from the caller or the table's full list, and
 * rows return ordered by Docno. Typed text and dates are passed only as parameters.
 */
#include "services/documentsearch.h"

#include "core/code.h"
#include "db/sql.h"

using namespace Qt::StringLiterals;

namespace mer::services {

Outcome<QList<db::Row>> searchDocuments(const db::Database& db, const db::TableDef& head, const SearchBy& by,
                                        const QString& typed, const QDate& from, const QDate& to,
                                        const QStringList& columns) {
    // Column and table names are this program's own, never what the user typed.
    const QString column = QString::fromLatin1(by.column);
    // In debug builds, stops when the chosen column is not in the head's catalogue entry.
    Q_ASSERT_X(db::findColumn(head, column), "services::searchDocuments", by.column);
    QString where;
    QVariantList params;
    switch (by.match) {
    case SearchBy::Match::Dates:
        where = column + u" BETWEEN ? AND ?"_s;
        params = {db::param(from), db::param(to)};
        break;
    case SearchBy::Match::StartsWith:
        where = db.dialect().like(column);
        params = {db::likePattern(typed, db::LikeMatch::Prefix)};
        break;
    case SearchBy::Match::Whole:
        where = db.dialect().like(column);
        params = {db::likePattern(typed, db::LikeMatch::Whole)};
        break;
    case SearchBy::Match::Equals:
        where = column + u" = ?"_s;
        params = {normalisedCode(typed)};
        break;
    }
    // Caller-given column names are joined into the SQL as written.
    const QString selected = columns.isEmpty() ? db::statements(head).columns : columns.join(u", "_s);
    return db::selectRows(db, head,
                          u"SELECT "_s + selected + u" FROM "_s + QString::fromLatin1(head.name) +
                              u" WHERE "_s + where + u" ORDER BY Docno"_s,
                          params);
}

} // namespace mer::services
