#pragma once
// One row of a party table as plain values keyed by column name, read and
// written through the catalogue's declaration of the table, so that the forty
// columns of a customer need no hand-written list anywhere.

#include "core/money.h"
#include "core/result.h"
#include "db/catalogue.h"
#include "db/database.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace mer::parties {

class Row {
public:
    // Column names compare without regard to case.
    void set(const QString& column, const QVariant& value) { m_values.insert(column.toLower(), value); }
    void remove(const QString& column) { m_values.remove(column.toLower()); }
    bool has(const QString& column) const { return m_values.contains(column.toLower()); }
    QVariant value(const QString& column) const { return m_values.value(column.toLower()); }

    QString text(const QString& column) const;
    Money money(const QString& column) const; // 0 for an empty or unreadable value
    QDate date(const QString& column) const;  // null when absent
    qint64 whole(const QString& column) const;

private:
    QVariantMap m_values;
};

// The values of `row` for every column of `table`, in table order, ready to
// bind: codes upper case, money as exact decimals, dates as dates (NULL when
// empty).
QVariantList bindValues(const db::TableDef& table, const Row& row);

// Reads every row of an executed SELECT * on `table`.
QList<Row> readRows(const db::TableDef& table, QSqlQuery& query);

// Runs a SELECT * on `table` and reads its rows.
Result<QList<Row>> selectRows(const db::Database& db, const db::TableDef& table, const QString& sql,
                              const QVariantList& params = {});

// "INSERT INTO t (c1, ...) VALUES (?, ...)" for every column of `table`.
QString insertStatement(const db::TableDef& table);

const db::TableDef& tableDef(const char* name);

} // namespace mer::parties
