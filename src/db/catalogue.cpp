/*
 * Finds the catalogue's tables and columns by name, ignoring case, with linear scans of tables()
 * and of a table's columns. The pointers returned point into those vectors. It also recognises the
 * stamp columns and tells whether a table carries them.
 */
#include "db/catalogue.h"

#include <QByteArray>

namespace mer::db {

// The first table that matches wins.
const TableDef* findTable(QStringView name) {
    for (const TableDef& t : tables())
        if (name.compare(QLatin1StringView(t.name), Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

const ColumnDef* findColumn(const TableDef& table, QStringView column) {
    for (const ColumnDef& c : table.columns)
        if (column.compare(QLatin1StringView(c.name), Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

bool isStampColumn(QStringView column) {
    for (const char* c : {kStampVersion, kStampUser, kStampTime})
        if (column.compare(QLatin1StringView(c), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool isStamped(const TableDef& table) {
    // Only the last column is checked, so a stamped table must list kStampTime last.
    return !table.columns.empty() && qstricmp(table.columns.back().name, kStampTime) == 0;
}

QStringList columnNames(const TableDef& table) {
    QStringList out;
    out.reserve(static_cast<qsizetype>(table.columns.size()));
    for (const ColumnDef& c : table.columns)
        out << QString::fromLatin1(c.name);
    return out;
}

} // namespace mer::db
