/*
 * Prepares one insert for a catalogue table and reuses it for every row. The constructor prepares
 * the statement and records each column's lower-case name and a default for its type. Each insert
 * then binds every column by position, taking the given value or that default, and passes the
 * bound values to the history when it is recording. The Row overload converts the row's present
 * values and delegates to the map overload.
 */
#include "db/rowwriter.h"

#include "db/history.h"
#include "db/record.h"

#include <QDate>
#include <QSqlError>

using namespace Qt::StringLiterals;

namespace mer::db {

RowWriter::RowWriter(const Database& db, const QString& table)
    : m_db(db)
    , m_query(db.sql()) {
    m_table = findTable(table);
    // With an unknown table the keys stay empty, valid() is false and every insert is refused.
    if (!m_table)
        return;
    for (const ColumnDef& c : m_table->columns) {
        m_keys << QString::fromLatin1(c.name).toLower();
        // Code and Text default to "", Date to a null QDate, Money to the text "0", and every
        // other type to the integer 0.
        switch (c.type) {
        case ColumnType::Code:
        case ColumnType::Text:
            m_defaults << QString(u""_s);
            break;
        case ColumnType::Date:
            m_defaults << QVariant(QMetaType::fromType<QDate>());
            break;
        case ColumnType::Money:
            m_defaults << u"0"_s;
            break;
        default:
            m_defaults << 0;
        }
    }
    // A failed prepare clears m_table, so insert reports this query's last error.
    if (!m_query.prepare(statements(*m_table).insert))
        m_table = nullptr;
}

Status RowWriter::insert(const QHash<QString, QVariant>& values) {
    if (!m_table)
        return Status::failure(u"unknown table or statement: "_s + m_query.lastError().text());
    const bool recording = history::recording(m_db);
    QVariantList bound;
    for (qsizetype i = 0; i < m_keys.size(); ++i) {
        const auto it = values.constFind(m_keys.at(i));
        // Lookup is exact, so a key given as "Name" rather than "name" is not matched and the
        // column takes its default.
        const QVariant value = it == values.constEnd() ? m_defaults.at(i) : it.value();
        m_query.bindValue(static_cast<int>(i), value);
        if (recording)
            bound << value;
    }
    if (!m_query.exec())
        return Status::failure(QString::fromLatin1(m_table->name) + u": "_s + m_query.lastError().text());
    // Counts only rows whose insert succeeded.
    ++m_written;
    if (recording)
        history::noteInsert(m_db, *m_table, bound);
    return {};
}

Status RowWriter::insert(const Row& row) {
    QHash<QString, QVariant> values;
    for (const ColumnDef& c : m_table ? m_table->columns : std::vector<ColumnDef>{}) {
        const QVariant v = row.value(QString::fromLatin1(c.name));
        // Values the row lacks are left out, so those columns take their defaults.
        if (v.isValid())
            values.insert(QString::fromLatin1(c.name).toLower(), bindValue(c.type, v));
    }
    return insert(values);
}

} // namespace mer::db
