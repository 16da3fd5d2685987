/*
 * Builds a print data source from a catalogue table. Columns come from the catalogue definition,
 * leaving out secret ones; then the extra columns are merged in. The caller's callback supplies
 * each value, and typed converts it to its column's type. Blank or unreadable values become null,
 * so templates see one consistent type per column.
 */
#include "printtargets/recordtable.h"

#include "core/money.h"
#include "db/catalogue.h"
#include "printing/valueformat.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace mer::printing {

namespace {

// Amounts and quantities both print as numbers. The return after the switch gives text for any
// value outside the listed column types.
FieldType fieldType(db::ColumnType type) {
    switch (type) {
    case db::ColumnType::Money:
    case db::ColumnType::Quantity:
        return FieldType::Number;
    case db::ColumnType::Date:
        return FieldType::Date;
    case db::ColumnType::Integer:
        return FieldType::Integer;
    case db::ColumnType::Code:
    case db::ColumnType::Text:
        return FieldType::Text;
    }
    return FieldType::Text;
}

// A null, invalid or blank-text value becomes null. "  " is null, while the number 0 is kept.
QVariant typed(const QVariant& value, FieldType type) {
    if (value.isNull() || !value.isValid())
        return {};
    const int id = value.metaType().id();
    if ((id == QMetaType::QString || id == QMetaType::QByteArray) && value.toString().trimmed().isEmpty())
        return {};
    switch (type) {
    case FieldType::Text:
        return value.toString();
    case FieldType::Integer: {
        bool ok = false;
        // "12" becomes 12; text that is not a whole number becomes null.
        const qlonglong n = value.toLongLong(&ok);
        return ok ? QVariant(n) : QVariant();
    }
    case FieldType::Number: {
        // Values that are already numeric pass unchanged. Text such as "1234.50" becomes an exact
        // Money; anything unreadable becomes null.
        if (value.metaType() == QMetaType::fromType<Money>() || id == QMetaType::Double ||
            id == QMetaType::Int || id == QMetaType::LongLong)
            return value;
        const auto exact = exactNumber(value);
        return exact ? QVariant::fromValue(*exact) : QVariant();
    }
    case FieldType::Date: {
        if (id == QMetaType::QDate)
            return value;
        if (id == QMetaType::QDateTime)
            return value.toDateTime().date();
        // Only the first ten characters are read, so "YYYY-MM-DD hh:mm" keeps just its date.
        const QDate date = QDate::fromString(value.toString().left(10), Qt::ISODate);
        return date.isValid() ? QVariant(date) : QVariant();
    }
    }
    return value;
}

} // namespace

std::vector<Column> catalogueColumns(QStringView table) {
    std::vector<Column> out;
    const db::TableDef* def = db::findTable(table);
    if (!def)
        return out;
    // Secret columns are never added, so neither templates nor the field list can reach them.
    for (const db::ColumnDef& c : def->columns)
        if (!c.secret)
            out.push_back({QString::fromLatin1(c.name), fieldType(c.type)});
    return out;
}

std::shared_ptr<DataTable>
recordTable(QStringView table, qsizetype rows,
            const std::function<QVariant(qsizetype row, const QString& column)>& value,
            const std::vector<Column>& extra) {
    std::vector<Column> columns = catalogueColumns(table);
    // An extra column whose name matches a catalogue column, ignoring case, replaces it in place
    // with the extra's name and type. Others are appended in the order given.
    for (const Column& e : extra) {
        auto same = std::find_if(columns.begin(), columns.end(), [&e](const Column& c) {
            return c.name.compare(e.name, Qt::CaseInsensitive) == 0;
        });
        if (same != columns.end())
            *same = e;
        else
            columns.push_back(e);
    }
    auto out = std::make_shared<DataTable>(columns);
    out->reserve(static_cast<int>(rows));
    for (qsizetype r = 0; r < rows; ++r) {
        QVariantList values;
        values.reserve(static_cast<qsizetype>(columns.size()));
        for (const Column& c : columns)
            values << typed(value(r, c.name), c.type);
        out->appendRow(std::move(values));
    }
    return out;
}

} // namespace mer::printing
