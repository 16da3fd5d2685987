#include "parties/services/partyrow.h"

#include "core/thaitext.h"
#include "db/sql.h"

#include <QSqlQuery>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace mer::parties {

QString Row::text(const QString& column) const {
    const QVariant v = value(column);
    if (v.metaType() == QMetaType::fromType<QDate>())
        return v.toDate().toString(u"dd/MM/yyyy"_s);
    return v.toString();
}

Money Row::money(const QString& column) const {
    return Money::fromString(value(column).toString()).value_or(Money());
}

QDate Row::date(const QString& column) const {
    const QVariant v = value(column);
    if (v.metaType() == QMetaType::fromType<QDate>())
        return v.toDate();
    // Screens hand dates over as they show them.
    if (auto typed = parseDate(v.toString()))
        return *typed;
    return db::date(v);
}

qint64 Row::whole(const QString& column) const {
    return value(column).toLongLong();
}

QVariantList bindValues(const db::TableDef& table, const Row& row) {
    QVariantList out;
    out.reserve(static_cast<qsizetype>(table.columns.size()));
    for (const db::ColumnDef& c : table.columns) {
        const QString name = QString::fromLatin1(c.name);
        switch (c.type) {
        case db::ColumnType::Code:
            out << row.text(name).trimmed().toUpper();
            break;
        case db::ColumnType::Money:
            out << db::param(row.money(name));
            break;
        case db::ColumnType::Date:
            out << db::param(row.date(name));
            break;
        case db::ColumnType::Integer:
            out << db::param(row.whole(name));
            break;
        case db::ColumnType::Quantity:
            out << db::param(row.value(name).toDouble());
            break;
        case db::ColumnType::Text:
            out << row.text(name);
            break;
        }
    }
    return out;
}

QList<Row> readRows(const db::TableDef& table, QSqlQuery& query) {
    QList<Row> rows;
    while (query.next()) {
        Row row;
        for (const db::ColumnDef& c : table.columns) {
            const QString name = QString::fromLatin1(c.name);
            switch (c.type) {
            case db::ColumnType::Money:
                row.set(name, db::money(query, name).toDecimalString());
                break;
            case db::ColumnType::Date:
                row.set(name, db::date(query, name));
                break;
            case db::ColumnType::Integer:
                row.set(name, db::integer(query, name));
                break;
            case db::ColumnType::Quantity:
                row.set(name, db::number(query, name));
                break;
            default:
                row.set(name, db::text(query, name));
                break;
            }
        }
        rows << row;
    }
    return rows;
}

Result<QList<Row>> selectRows(const db::Database& db, const db::TableDef& table, const QString& sql,
                              const QVariantList& params) {
    auto q = db::run(db, sql, params);
    if (!q)
        return Result<QList<Row>>::failure(q.error());
    return readRows(table, *q);
}

QString insertStatement(const db::TableDef& table) {
    QStringList columns, marks;
    for (const db::ColumnDef& c : table.columns) {
        columns << QString::fromLatin1(c.name);
        marks << u"?"_s;
    }
    return u"INSERT INTO "_s + QString::fromLatin1(table.name) + u" ("_s + columns.join(u", "_s) +
           u") VALUES ("_s + marks.join(u", "_s) + u")"_s;
}

const db::TableDef& tableDef(const char* name) {
    const db::TableDef* t = db::findTable(QString::fromLatin1(name));
    Q_ASSERT_X(t, "parties::tableDef", name);
    return *t;
}

} // namespace mer::parties
