#pragma once
// What a report sees of its data: named, typed columns and rows in result order.
// The engine reads rows by index because a page header shows the row at the top of
// its page, groups compare neighbouring rows and a group header may show the
// group's sum before its rows are printed.

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace mer::printing {

// How a column's values print: dates in the job's date style, numbers through the
// object's number format, text as stored.
enum class FieldType { Text, Integer, Number, Date };

// Integer or Number for a value of a numeric C++ type (Money excepted: it is
// a Number by its column), nothing for any other.
std::optional<FieldType> numericFieldType(QMetaType type);

class DataSource {
public:
    virtual ~DataSource() = default;

    virtual int columnCount() const = 0;
    virtual QString columnName(int column) const = 0;
    virtual FieldType columnType(int column) const = 0;
    virtual int rowCount() const = 0;
    virtual QVariant value(int row, int column) const = 0;

    // Names compare without regard to case: PostgreSQL hands unquoted names back in
    // lower case, SQLite as written. -1 when there is no such column.
    int columnIndex(QStringView name) const;
};

struct Column {
    QString name;
    FieldType type = FieldType::Text;
};

// The scratch table: an in-memory table with named, typed columns that the program
// fills row by row, and the form a database result takes once it has been read.
class DataTable final : public DataSource {
public:
    DataTable() = default;
    explicit DataTable(std::vector<Column> columns);

    // Gives the table new columns and empties it, so that a second run of a report
    // starts from nothing.
    void setColumns(std::vector<Column> columns);
    // Removes the rows, keeps the columns.
    void clear();
    void reserve(int rows);
    // Missing trailing values are null; values beyond the last column are dropped.
    void appendRow(const QVariantList& values);
    // The same, taking the values over (a report's tens of thousands of rows).
    void appendRow(QVariantList&& values);
    void setValue(int row, int column, const QVariant& value);

    int columnCount() const override { return static_cast<int>(m_columns.size()); }
    QString columnName(int column) const override;
    FieldType columnType(int column) const override;
    int rowCount() const override { return m_rows; }
    QVariant value(int row, int column) const override;

private:
    std::vector<Column> m_columns;
    std::vector<QVariant> m_cells; // row-major
    int m_rows = 0;
};

} // namespace mer::printing
