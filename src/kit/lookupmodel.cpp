/*
 * Backs the lookup grids with two read-only table models. LookupRowsModel keeps the found rows
 * whole and formats a cell only when the view asks for it. While a filter is set, it maps view
 * rows through a list of kept positions. setRows and setFilter both reset the model and rebuild
 * that list. RowTextModel holds no rows at all, only a row count and per-column text functions
 * that it calls for each cell.
 */
#include "kit/lookupmodel.h"

#include "core/money.h"
#include "kit/numericedit.h"
#include "kit/workingset.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace mer::kit {

namespace {

// Decides right alignment: the built-in integer and floating types and Money count as numbers,
// while a numeric string does not.
bool isNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return true;
    default:
        return v.metaType() == QMetaType::fromType<Money>();
    }
}

// Doubles pass through Money::fromDouble so they print like amounts with the column's decimals;
// integers fall through to toString and print without decimals.
QString displayText(const QVariant& v, int decimals) {
    if (v.metaType() == QMetaType::fromType<Money>())
        return NumericEdit::format(v.value<Money>(), decimals);
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return NumericEdit::format(Money::fromDouble(v.toDouble()), decimals);
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(u"dd/MM/yyyy"_s);
    return v.toString();
}

} // namespace

QVariant lookupValue(const LookupRow& row, QStringView column) {
    return row.value(column.toString());
}

LookupRowsModel::LookupRowsModel(QList<LookupColumn> columns, QObject* parent)
    : QAbstractTableModel(parent)
    , m_columns(std::move(columns)) {}

void LookupRowsModel::setRows(LookupRows rows) {
    beginResetModel();
    m_rows = std::move(rows);
    refilter();
    endResetModel();
}

void LookupRowsModel::setFilter(std::function<bool(const LookupRow&)> keep) {
    beginResetModel();
    m_keep = std::move(keep);
    refilter();
    endResetModel();
}

const LookupRow& LookupRowsModel::row(int r) const {
    // With a filter, r indexes the kept positions: for rows A, B, C, D with the filter keeping B
    // and D, m_shown is {1,3}, so row(1) is D.
    return m_rows.at(m_keep ? m_shown.at(r) : r);
}

int LookupRowsModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    return static_cast<int>(m_keep ? m_shown.size() : m_rows.size());
}

int LookupRowsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant LookupRowsModel::data(const QModelIndex& index, int role) const {
    // Only display text and the right alignment of numbers are answered; any other role gets an
    // empty value.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const LookupColumn& column = m_columns.at(index.column());
    const QVariant v = lookupValue(row(index.row()), column.column);
    if (role == Qt::DisplayRole)
        return displayText(v, column.decimals);
    if (role == Qt::TextAlignmentRole && isNumber(v))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant LookupRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && section >= 0 && section < m_columns.size()) {
        if (role == Qt::DisplayRole)
            return m_columns.at(section).caption;
        // Each header section is named Gv plus its column key, so the column Docno answers
        // GvDocno.
        if (role == WorkingSet::ObjectNameRole)
            return QString(u"Gv"_s + m_columns.at(section).column);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

void LookupRowsModel::refilter() {
    m_shown.clear();
    // Without a filter m_shown stays empty, and rowCount and row() use m_rows directly.
    if (!m_keep)
        return;
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        if (m_keep(m_rows.at(i)))
            m_shown.append(static_cast<int>(i));
}

// Only the count and the functions are stored, and the text is asked for each time a cell is
// drawn. The count must therefore match the source until show is called again.
void RowTextModel::show(int rows, QList<Column> columns, std::function<QString(int row)> tip) {
    beginResetModel();
    m_rows = rows;
    m_columns = std::move(columns);
    m_tip = std::move(tip);
    endResetModel();
}

int RowTextModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int RowTextModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant RowTextModel::data(const QModelIndex& index, int role) const {
    // Out-of-range indexes get an empty value, so the text functions see only rows below the count
    // given to show.
    if (!index.isValid() || index.row() >= m_rows || index.column() >= m_columns.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_columns.at(index.column()).text(index.row());
    // The same tip is given for every column of a row.
    if (role == Qt::ToolTipRole && m_tip)
        return m_tip(index.row());
    return {};
}

QVariant RowTextModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_columns.at(section).caption;
}

} // namespace mer::kit
