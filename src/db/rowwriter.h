#pragma once
// Inserts rows into one table of the catalogue by column name, with one
// prepared statement reused for every row: for bulk work (sample data,
// restore) where a statement per row would dominate. Columns not given take
// the empty value of their type ("" for text, 0 for numbers, NULL dates).

#include "core/outcome.h"
#include "db/catalogue.h"
#include "db/database.h"
#include "db/record.h"

#include <QHash>
#include <QSqlQuery>
#include <QVariant>

namespace mer::db {

class RowWriter {
public:
    RowWriter(const Database& db, const QString& table);

    bool valid() const { return m_table != nullptr; }
    // Keys are lower-case column names.
    Status insert(const QHash<QString, QVariant>& values);
    // The same from a record-layer row: each present value bound as its
    // column's type (money as exact decimals).
    Status insert(const Row& row);
    int written() const { return m_written; }

private:
    Database m_db;
    const TableDef* m_table = nullptr;
    QSqlQuery m_query;
    QList<QVariant> m_defaults;
    QStringList m_keys; // lower-case column names in order
    int m_written = 0;
};

} // namespace mer::db
