/*
 * Supplies the record layer's Row accessors and the conversions that carry Rows to and from SQL.
 * readRows turns a cursor into Rows that share one lower-cased column index. bindValues turns a
 * Row into positional parameters in the table declaration's column order, and insertStatement
 * builds the INSERT with one placeholder per declared column in that same order. The typed getters
 * convert on read, so a Row may hold either database values or strings as screens show them. set
 * copies the shared index before adding a new column, so rows from one readRows call never change
 * each other's layout.
 */
#include "parties/services/partyrow.h"

#include "core/thaitext.h"
#include "db/cursor.h"
#include "db/sql.h"

using namespace Qt::StringLiterals;

namespace mer::parties {

// Dates print as dd/MM/yyyy, so 2006-03-15 gives "15/03/2006"; every other value uses QVariant's
// own string form.
QString Row::text(const QString& column) const {
    const QVariant v = value(column);
    if (v.metaType() == QMetaType::fromType<QDate>())
        return v.toDate().toString(u"dd/MM/yyyy"_s);
    return v.toString();
}

Money Row::money(const QString& column) const {
    // Text that Money cannot parse yields a default Money rather than an error.
    return Money::fromString(value(column).toString()).value_or(Money());
}

QDate Row::date(const QString& column) const {
    const QVariant v = value(column);
    if (v.metaType() == QMetaType::fromType<QDate>())
        return v.toDate();
    // Screens hand dates over as they show them.
    if (auto typed = parseDate(v.toString()))
        return *typed;
    // A value that is neither a QDate nor a date in the screens' format is left to db::date.
    return db::date(v);
}

qint64 Row::whole(const QString& column) const {
    return value(column).toLongLong();
}

// Builds the values in the declaration's column order, which is the order insertStatement lists
// its placeholders in. Code columns are trimmed and upper-cased, so " ar01 " binds as "AR01".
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

void Row::set(const QString& column, const QVariant& value) {
    // Names are stored lower-cased, so column lookups ignore case.
    const QString key = column.toLower();
    int i = m_columns ? m_columns->value(key, -1) : -1;
    if (i < 0) {
        // A column the shared index lacks: this row gets an index of its own.
        auto own = m_columns ? std::make_shared<QHash<QString, int>>(*m_columns)
                             : std::make_shared<QHash<QString, int>>();
        // The new column takes the next slot: a row with 3 indexed columns puts it in slot 3, and
        // the value vector grows to 4.
        i = static_cast<int>(own->size());
        own->insert(key, i);
        // Replacing the pointer rather than editing the shared hash leaves every other row on the
        // old index.
        m_columns = std::move(own);
        m_values.resize(i + 1);
    }
    // A typed null (a NULL date) still counts as set; only remove() unsets.
    m_values[i] = value.isValid() ? value : QVariant(QString());
}

void Row::remove(const QString& column) {
    // Unsetting stores an invalid QVariant in the slot, and the column stays in the index.
    const int i = m_columns ? m_columns->value(column.toLower(), -1) : -1;
    if (i >= 0)
        m_values[i] = QVariant();
}

Result<QList<Row>> readRows(const db::TableDef& table, db::Cursor& cursor) {
    // Resolve each column's position and type once: looking a column up by
    // name costs a scan of the record, which for forty columns and thousands
    // of rows was most of a lookup's time. A row holds only the columns the
    // statement read, so a lookup's rows stay small.
    struct Column {
        int index;
        db::ColumnType type;
    };
    // Maps each row slot to its cursor position and declared type. Declared columns the statement
    // did not select are skipped, so the slots stay dense.
    std::vector<Column> columns;
    auto index = std::make_shared<QHash<QString, int>>();
    for (const db::ColumnDef& c : table.columns) {
        const QString name = QString::fromLatin1(c.name);
        const int at = cursor.indexOf(name);
        if (at < 0)
            continue;
        // The index stores the slot and not the cursor position, so Row lookups land in the
        // compact value vector.
        index->insert(name.toLower(), static_cast<int>(columns.size()));
        columns.push_back({at, c.type});
    }
    const Row::Columns shared = index;
    QList<Row> rows;
    while (cursor.next()) {
        Row row(shared);
        int slot = 0;
        for (const Column& c : columns) {
            switch (c.type) {
            case db::ColumnType::Money:
                // Money is kept as its decimal string, which Row::money parses back.
                row.setAt(slot, db::money(cursor.value(c.index)).toDecimalString());
                break;
            case db::ColumnType::Date:
                row.setAt(slot, db::date(cursor.value(c.index)));
                break;
            case db::ColumnType::Integer:
                // Integer columns are read as numbers and rounded to the nearest whole value: a
                // stored 4.6 becomes 5.
                row.setAt(slot, qRound64(db::number(cursor.value(c.index))));
                break;
            case db::ColumnType::Quantity:
                row.setAt(slot, db::number(cursor.value(c.index)));
                break;
            default:
                // A NULL text reads as "" and still counts as present.
                row.setAt(slot, QVariant(cursor.text(c.index)));
                break;
            }
            ++slot;
        }
        rows << row;
    }
    // A cursor error after the loop discards every row read so far.
    if (!cursor.error().isEmpty())
        return Result<QList<Row>>::failure(cursor.error());
    return rows;
}

Result<QList<Row>> selectRows(const db::Database& db, const db::TableDef& table, const QString& sql,
                              const QVariantList& params) {
    auto cursor = db::Cursor::open(db, sql, params);
    if (!cursor)
        return Result<QList<Row>>::failure(cursor.error());
    return readRows(table, *cursor);
}

QString insertStatement(const db::TableDef& table) {
    QStringList columns, marks;
    for (const db::ColumnDef& c : table.columns) {
        columns << QString::fromLatin1(c.name);
        marks << u"?"_s;
    }
    // With declared columns a and b in table t this yields "INSERT INTO t (a, b) VALUES (?, ?)".
    return u"INSERT INTO "_s + QString::fromLatin1(table.name) + u" ("_s + columns.join(u", "_s) +
           u") VALUES ("_s + marks.join(u", "_s) + u")"_s;
}

const db::TableDef& tableDef(const char* name) {
    const db::TableDef* t = db::findTable(QString::fromLatin1(name));
    // Table names come from code, so an unknown one trips the assertion in debug builds.
    Q_ASSERT_X(t, "parties::tableDef", name);
    return *t;
}

} // namespace mer::parties
