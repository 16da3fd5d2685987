#pragma once
// The list every lookup shows: the rows a search found, as the record layer
// reads them (money as mer::Money, dates as QDate), laid out by the lookup's
// columns. The rows are kept as they are and shown on demand: an item per
// cell made a list of thousands of rows slower to fill than the search.

#include "db/record.h"

#include <QAbstractTableModel>
#include <QList>

#include <functional>

namespace mer::kit {

// One column of the list. Money and other fractional numbers print with
// `decimals` decimals, dates as dd/MM/yyyy.
struct LookupColumn {
    QString column; // key of the row
    QString caption;
    int decimals = 2;
};

using LookupRow = db::Row;
using LookupRows = QList<LookupRow>;

// The value of `column` in `row`, whatever the spelling of the column.
QVariant lookupValue(const LookupRow& row, QStringView column);

class LookupRowsModel final : public QAbstractTableModel {
public:
    explicit LookupRowsModel(QList<LookupColumn> columns, QObject* parent = nullptr);

    void setRows(LookupRows rows);
    // Lists only the rows `keep` accepts, now and after later setRows; an
    // empty function lists them all.
    void setFilter(std::function<bool(const LookupRow&)> keep);
    // The listed row `r` (after the filter).
    const LookupRow& row(int r) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void refilter();

    QList<LookupColumn> m_columns;
    LookupRows m_rows;
    std::function<bool(const LookupRow&)> m_keep;
    QList<int> m_shown; // positions in m_rows of the rows kept, with a filter
};

// A read-only list over rows kept elsewhere (a print source, a list of
// values the screen holds): each column a caption and the text of a row,
// optionally a tip per row. Nothing is copied; show() again after the rows
// changed.
class RowTextModel final : public QAbstractTableModel {
public:
    struct Column {
        QString caption;
        std::function<QString(int row)> text;
    };
    using QAbstractTableModel::QAbstractTableModel;

    void show(int rows, QList<Column> columns, std::function<QString(int row)> tip = {});

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    int m_rows = 0;
    QList<Column> m_columns;
    std::function<QString(int row)> m_tip;
};

} // namespace mer::kit
