#pragma once
// The rows of one list table held in memory behind a grid: the list table's
// columns and types (from the catalogue), blank rows for the user to type into,
// and nothing written to the database until the screen saves.

#include "core/money.h"
#include "db/catalogue.h"
#include "db/record.h"

#include <QAbstractTableModel>
#include <functional>

namespace mer::kit {

class WorkingSet : public QAbstractTableModel {
    Q_OBJECT
public:
    // The Gv<Column> name of a column, under this role in headerData.
    static constexpr int ObjectNameRole = Qt::UserRole + 1;

    // Fills a freshly appended row (its index is given) with the screen's
    // blank values; the row already holds empty texts, zero numbers and
    // null dates.
    using BlankRow = std::function<void(WorkingSet&, int row)>;

    explicit WorkingSet(const db::TableDef& table, QObject* parent = nullptr);

    const db::TableDef& table() const { return m_table; }
    QString columnName(int column) const;
    db::ColumnType columnType(int column) const;
    // Case-insensitive; -1 when the table has no such column.
    int columnIndex(QStringView name) const;

    void setCaption(QStringView column, const QString& caption);
    void setReadOnly(QStringView column, bool readOnly = true);
    void setBlankRow(BlankRow blank) { m_blank = std::move(blank); }

    QVariant value(int row, QStringView column) const;
    QString text(int row, QStringView column) const;
    double number(int row, QStringView column) const;
    // A money column's exact value (money cells hold `Money`, never a double).
    Money money(int row, QStringView column) const;
    // Programmatic change: no commit signal.
    void setValue(int row, QStringView column, const QVariant& value);

    // Empties the set, as opening it for a document no one has.
    void reopenEmpty();
    int appendBlankRow();
    void appendBlankRows(int count);
    void removeRowAt(int row);
    // Replaces the rows with `rows` (as read by the record layer, or made);
    // columns a row does not hold take their empty value, columns the set
    // does not have are left out.
    void assignRows(const QList<db::Row>& rows);
    // Sets `column` to 1, 2, 3 … from the first row.
    void renumber(QStringView column);

    // The exact sum of a money column over the rows `counts` accepts (all
    // rows when it is empty): what a footer shows of the rows to be stored.
    Money sumMoney(QStringView column, const std::function<bool(int row)>& counts = {}) const;
    // Every row with every column of the set (catalogue spelling), as the
    // record layer stores it; the rows share one index of names.
    QList<db::Row> rows() const;
    db::Row row(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // The user changed a cell through the grid (the per-cell commit).
    void committed(int row, const QString& column);

public:
    // A cell's value as money: a `Money`, decimal text or a number.
    static Money toMoney(const QVariant& value);

private:
    QVariant emptyValue(int column) const;
    QVariant normalised(int column, const QVariant& value) const;

    const db::TableDef& m_table;
    QStringList m_names;
    db::Row::SharedColumns m_columns; // m_names as the index of the rows handed out
    QStringList m_captions;
    QList<bool> m_readOnly;
    QList<QVariantList> m_rows;
    BlankRow m_blank;
};

} // namespace mer::kit
