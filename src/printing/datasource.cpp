/*
 * Gives DataSource its case-insensitive name lookup and implements DataTable, which keeps every
 * cell in one row-major vector: cell (row, column) sits at row times column count plus column.
 * Reads outside the table return a null QVariant, an empty name or Text; writes outside it are
 * ignored.
 */
#include "printing/datasource.h"

namespace mer::printing {

// Only the listed integer and floating types map; strings, dates and every other type give
// nothing.
std::optional<FieldType> numericFieldType(QMetaType type) {
    switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return FieldType::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return FieldType::Number;
    default:
        return std::nullopt;
    }
}

// A linear scan: when two names differ only in case, the first wins.
int DataSource::columnIndex(QStringView name) const {
    const int count = columnCount();
    for (int i = 0; i < count; ++i) {
        if (QStringView(columnName(i)).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

DataTable::DataTable(std::vector<Column> columns)
    : m_columns(std::move(columns)) {}

void DataTable::setColumns(std::vector<Column> columns) {
    m_columns = std::move(columns);
    // The cells are laid out by column count, so rows from the old columns cannot be kept.
    clear();
}

void DataTable::clear() {
    m_cells.clear();
    m_rows = 0;
}

void DataTable::reserve(int rows) {
    // Reserves capacity only; rowCount stays as it was.
    m_cells.reserve(static_cast<size_t>(rows) * m_columns.size());
}

void DataTable::appendRow(const QVariantList& values) {
    const int columns = columnCount();
    // Every row is padded or cut to the column count, which keeps the row-major stride: with three
    // columns, {a} stores a, null, null.
    for (int c = 0; c < columns; ++c)
        m_cells.push_back(c < values.size() ? values.at(c) : QVariant());
    ++m_rows;
}

void DataTable::appendRow(QVariantList&& values) {
    const int columns = columnCount();
    for (int c = 0; c < columns; ++c)
        m_cells.push_back(c < values.size() ? std::move(values[c]) : QVariant());
    // The caller is left with an empty list rather than moved-from values.
    values.clear();
    ++m_rows;
}

void DataTable::setValue(int row, int column, const QVariant& value) {
    if (row < 0 || row >= m_rows || column < 0 || column >= columnCount())
        return;
    m_cells[static_cast<size_t>(row) * m_columns.size() + column] = value;
}

QString DataTable::columnName(int column) const {
    return column >= 0 && column < columnCount() ? m_columns[column].name : QString();
}

FieldType DataTable::columnType(int column) const {
    return column >= 0 && column < columnCount() ? m_columns[column].type : FieldType::Text;
}

QVariant DataTable::value(int row, int column) const {
    if (row < 0 || row >= m_rows || column < 0 || column >= columnCount())
        return {};
    return m_cells[static_cast<size_t>(row) * m_columns.size() + column];
}

} // namespace mer::printing
