/*
 * Reads statement results into DataTables for printing. readRows and readQuery go through
 * QSqlQuery and take column types from the driver. readStatement reads through a db::Cursor and,
 * when that reads directly, types each column from its values. It falls back to readRows when the
 * cursor does not read directly. Each path keeps at most `limit` rows and fails with
 * tooManyRowsMessage beyond that. Then tableOf applies the type hints, turns text columns holding
 * only ISO dates into date columns and converts their values to QDate.
 */
#include "printtargets/sqlsource.h"

#include "db/cursor.h"
#include "db/sql.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace mer::printing {

namespace {

// Numeric metatypes go through numericFieldType first; dates and date-times print as dates, and
// everything else as text.
FieldType typeOfDriverField(const QSqlField& field) {
    if (const auto numeric = numericFieldType(field.metaType()))
        return *numeric;
    switch (field.metaType().id()) {
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return FieldType::Date;
    default:
        return FieldType::Text;
    }
}

// Accepts "YYYY-MM-DD" alone or followed by 'T' or a space. Other trailing text, or a date that
// does not exist (month 13), gives nullopt.
std::optional<QDate> isoDate(const QString& text) {
    // "2024-01-31", optionally followed by a time as SQLite may keep it.
    if (text.size() < 10 || text.at(4) != u'-' || text.at(7) != u'-')
        return std::nullopt;
    if (text.size() > 10 && text.at(10) != u'T' && text.at(10) != u' ')
        return std::nullopt;
    const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

// A text column is a date column when all its non-empty values are ISO dates and
// there is at least one.
bool holdsIsoDates(const std::vector<QVariantList>& rows, int column) {
    // A column of only nulls and empty texts returns false and stays text.
    bool any = false;
    for (const QVariantList& row : rows) {
        const QVariant& v = row.at(column);
        if (v.isNull())
            continue;
        const QString text = v.toString();
        if (text.isEmpty())
            continue;
        // One value that is not an ISO date keeps the whole column as text.
        if (!isoDate(text))
            return false;
        any = true;
    }
    return any;
}

// Text that is not an ISO date becomes null. This matters for hinted date columns, which skip the
// check that all values parse.
QVariant asDate(const QVariant& v) {
    if (v.isNull())
        return {};
    if (v.metaType().id() == QMetaType::QDate)
        return v;
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (auto d = isoDate(v.toString()))
        return *d;
    return {};
}

// Gives the hinted columns their type, makes text columns of ISO dates date
// columns, and fills the table.
std::shared_ptr<DataTable> tableOf(std::vector<Column> columns, std::vector<QVariantList>& rows,
                                   const TypeHints& hints) {
    const int count = static_cast<int>(columns.size());
    for (int i = 0; i < count; ++i) {
        bool hinted = false;
        // Hint names match columns ignoring case. Every hint is checked, so where two hints match
        // one column the later one in iteration order wins. Hinted columns skip date detection.
        for (auto it = hints.cbegin(); it != hints.cend(); ++it) {
            if (it.key().compare(columns[i].name, Qt::CaseInsensitive) == 0) {
                columns[i].type = it.value();
                hinted = true;
            }
        }
        // Detection runs only on unhinted text columns, so a driver's numeric or date type is
        // never changed here.
        if (!hinted && columns[i].type == FieldType::Text && holdsIsoDates(rows, i))
            columns[i].type = FieldType::Date;
    }

    auto table = std::make_shared<DataTable>(columns);
    table->reserve(static_cast<int>(rows.size()));
    // The rows are moved into the table, which leaves the caller's vector holding moved-from
    // lists.
    for (QVariantList& row : rows) {
        for (int i = 0; i < count; ++i) {
            if (columns[i].type == FieldType::Date)
                row[i] = asDate(row.at(i));
        }
        table->appendRow(std::move(row));
    }
    return table;
}

} // namespace

// The English locale groups the limit's digits, for example 10000 as "10,000".
QString tooManyRowsMessage(qsizetype limit) {
    return u"ข้อมูลที่จะพิมพ์มีมากกว่า %1 รายการ กรุณากำหนดเงื่อนไขให้แคบลง"_s.arg(
        QLocale(QLocale::English).toString(limit));
}

Outcome<std::shared_ptr<DataTable>> readQuery(QSqlQuery& query, const TypeHints& hints, qsizetype limit) {
    // A statement that failed to run leaves the query inactive, and its driver error becomes the
    // failure.
    if (!query.isActive())
        return Outcome<std::shared_ptr<DataTable>>::failed(
            u"The statement has not run: %1"_s.arg(query.lastError().text()));
    if (!query.isSelect())
        return Outcome<std::shared_ptr<DataTable>>::failed(u"The statement returns no rows to print."_s);

    const QSqlRecord record = query.record();
    const int count = record.count();
    std::vector<Column> columns;
    columns.reserve(count);
    // Column types are fixed from the driver's record before any row is read.
    for (int i = 0; i < count; ++i)
        columns.push_back({record.fieldName(i), typeOfDriverField(record.field(i))});

    std::vector<QVariantList> rows;
    while (query.next()) {
        // The check runs before a row is appended: with limit 1000, 1000 rows succeed and fetching
        // a 1001st fails.
        if (qsizetype(rows.size()) >= limit)
            return Outcome<std::shared_ptr<DataTable>>::failed(tooManyRowsMessage(limit));
        QVariantList row;
        row.reserve(count);
        for (int i = 0; i < count; ++i)
            row.append(query.value(i));
        rows.push_back(std::move(row));
    }
    // next() also returns false on a fetch error, so the last error tells a failed read from the
    // end of the rows.
    if (query.lastError().isValid())
        return Outcome<std::shared_ptr<DataTable>>::failed(query.lastError().text());
    return tableOf(std::move(columns), rows, hints);
}

Outcome<std::shared_ptr<DataTable>> readRows(const db::Database& db, const QString& sql,
                                             const QVariantList& params, const TypeHints& hints,
                                             qsizetype limit) {
    auto query = db::run(db, sql, params);
    if (!query)
        return Outcome<std::shared_ptr<DataTable>>::failed(query.error());
    return readQuery(*query, hints, limit);
}

Outcome<std::shared_ptr<DataTable>> readStatement(const db::Database& db, const QString& sql,
                                                  const QVariantList& params, const TypeHints& hints,
                                                  qsizetype limit) {
    using R = Outcome<std::shared_ptr<DataTable>>;
    // When the cursor does not read directly, the statement runs a second time through Qt so that
    // the driver's column types are used.
    auto cursor = db::Cursor::open(db, sql, params);
    if (!cursor)
        return R::failed(cursor.error());
    if (!cursor->readsDirectly()) {
        // Qt's driver knows the columns' types (PostgreSQL's NUMERIC arrives as text).
        return readRows(db, sql, params, hints, limit);
    }
    const int count = cursor->columnCount();
    std::vector<QVariantList> rows;
    while (cursor->next()) {
        if (qsizetype(rows.size()) >= limit)
            return R::failed(tooManyRowsMessage(limit));
        QVariantList row;
        row.reserve(count);
        for (int i = 0; i < count; ++i)
            row.append(cursor->value(i));
        rows.push_back(std::move(row));
    }
    // An error left by the cursor turns the rows read so far into a failure.
    if (!cursor->error().isEmpty())
        return R::failed(cursor->error());
    // SQLite's columns are typed by their values: numbers (integral amounts are
    // stored as integers) or text.
    std::vector<Column> columns;
    columns.reserve(count);
    for (int i = 0; i < count; ++i) {
        // Each column's non-null values are scanned. A double sets fraction, a 64-bit integer sets
        // whole, and anything else marks text and ends the scan.
        bool text = false, fraction = false, whole = false;
        for (const QVariantList& row : rows) {
            const QVariant& v = row.at(i);
            if (v.isNull())
                continue;
            switch (v.typeId()) {
            case QMetaType::Double:
                fraction = true;
                break;
            case QMetaType::LongLong:
                whole = true;
                break;
            default:
                text = true;
                break;
            }
            if (text)
                break;
        }
        // Any text makes the column Text. Otherwise any double makes it Number, so 100 and 99.5
        // together give Number. Only integers give Integer. An all-null column is Text.
        const FieldType type = text       ? FieldType::Text
                               : fraction ? FieldType::Number
                               : whole    ? FieldType::Integer
                                          : FieldType::Text;
        columns.push_back({cursor->columnName(i), type});
    }
    return tableOf(std::move(columns), rows, hints);
}

} // namespace mer::printing
