#pragma once
// One row of a party table as plain values keyed by column name, read and
// written through the catalogue's declaration of the table, so that the forty
// columns of a customer need no hand-written list anywhere.

#include "core/money.h"
#include "core/result.h"
#include "db/catalogue.h"
#include "db/cursor.h"
#include "db/database.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <memory>

namespace mer::parties {

class Row {
public:
    // The rows read from one statement share one index of column names, so a
    // list of thousands of rows holds each name once and reads need no map
    // insertions.
    using Columns = std::shared_ptr<const QHash<QString, int>>;
    Row() = default;
    explicit Row(Columns columns)
        : m_columns(std::move(columns)) {
        m_values.resize(m_columns->size());
    }
    // Sets the value of the column at `index` of the shared index.
    void setAt(int index, const QVariant& value) { m_values[index] = value; }

    // Column names compare without regard to case. A column is present once
    // set (or read by the statement the row came from), until removed; a
    // lookup's rows hold only the columns the lookup lists.
    void set(const QString& column, const QVariant& value);
    void remove(const QString& column);
    bool has(const QString& column) const { return value(column).isValid(); }
    QVariant value(const QString& column) const {
        const int i = m_columns ? m_columns->value(column.toLower(), -1) : -1;
        return i >= 0 ? m_values.at(i) : QVariant();
    }

    QString text(const QString& column) const;
    Money money(const QString& column) const; // 0 for an empty or unreadable value
    QDate date(const QString& column) const;  // null when absent
    qint64 whole(const QString& column) const;

private:
    Columns m_columns;
    QList<QVariant> m_values;
};

// The values of `row` for every column of `table`, in table order, ready to
// bind: codes upper case, money as exact decimals, dates as dates (NULL when
// empty).
QVariantList bindValues(const db::TableDef& table, const Row& row);

// Reads every row of a SELECT on `table`: the columns of `table` the
// statement returns, each read as its declared type.
Result<QList<Row>> readRows(const db::TableDef& table, db::Cursor& cursor);

// Runs a SELECT * on `table` and reads its rows.
Result<QList<Row>> selectRows(const db::Database& db, const db::TableDef& table, const QString& sql,
                              const QVariantList& params = {});

// "INSERT INTO t (c1, ...) VALUES (?, ...)" for every column of `table`.
QString insertStatement(const db::TableDef& table);

const db::TableDef& tableDef(const char* name);

} // namespace mer::parties
