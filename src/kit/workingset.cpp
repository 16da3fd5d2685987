/*
 * Keeps a table's rows in memory as a Qt model whose columns follow a db::TableDef. Each cell is a
 * QVariant normalised to its column's type. Rows arrive through assignRows or appendBlankRow,
 * change through setValue in code or setData from a view, and leave as db::Row objects built on
 * one column index made in the constructor. Column lookups by name ignore case everywhere.
 * Captions and read-only flags affect only headers and item flags.
 */
#include "kit/workingset.h"

#include "kit/fields.h"
#include "kit/numericedit.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace mer::kit {

WorkingSet::WorkingSet(const db::TableDef& table, QObject* parent)
    : QAbstractTableModel(parent)
    , m_table(table) {
    for (const db::ColumnDef& c : table.columns)
        m_names << QString::fromLatin1(c.name);
    m_captions = m_names;
    // The name-to-position index is built once here and given to each db::Row that row() makes, so
    // exported rows follow the table definition's column order.
    auto columns = std::make_shared<db::Row::Columns>();
    for (const QString& name : std::as_const(m_names)) {
        columns->index.insert(name, static_cast<int>(columns->names.size()));
        columns->names << name;
    }
    m_columns = std::move(columns);
    m_readOnly = QList<bool>(m_names.size(), false);
}

QString WorkingSet::columnName(int column) const {
    return m_names.value(column);
}

db::ColumnType WorkingSet::columnType(int column) const {
    return m_table.columns.at(static_cast<size_t>(column)).type;
}

// A linear, case-insensitive scan, so "qty" finds a column named "QTY". It returns -1 when the
// name is absent, and every caller in this file treats that as nothing to do or an empty result.
int WorkingSet::columnIndex(QStringView name) const {
    for (int i = 0; i < m_names.size(); ++i)
        if (name.compare(m_names.at(i), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void WorkingSet::setCaption(QStringView column, const QString& caption) {
    if (int c = columnIndex(column); c >= 0)
        m_captions[c] = caption;
}

void WorkingSet::setReadOnly(QStringView column, bool readOnly) {
    if (int c = columnIndex(column); c >= 0)
        m_readOnly[c] = readOnly;
}

QVariant WorkingSet::emptyValue(int column) const {
    // Gives the value a blank row or an invalid source value starts with: empty text, a default
    // Money, 0.0, 0 or a null QDate, which data() shows as empty text.
    switch (columnType(column)) {
    case db::ColumnType::Code:
    case db::ColumnType::Text:
        return QString();
    case db::ColumnType::Money:
        return QVariant::fromValue(Money());
    case db::ColumnType::Quantity:
        return 0.0;
    case db::ColumnType::Integer:
        return qint64(0);
    case db::ColumnType::Date:
        return QDate();
    }
    return {};
}

Money WorkingSet::toMoney(const QVariant& value) {
    return moneyOf(value);
}

QVariant WorkingSet::normalised(int column, const QVariant& value) const {
    switch (columnType(column)) {
    case db::ColumnType::Code:
        // A code loses its surrounding spaces and is raised to upper case, so " ab1 " is stored as
        // "AB1"; a null value becomes empty text.
        return value.isNull() ? QString() : value.toString().trimmed().toUpper();
    case db::ColumnType::Text:
        return value.isNull() ? QString() : value.toString();
    case db::ColumnType::Money:
        return QVariant::fromValue(toMoney(value));
    case db::ColumnType::Quantity:
        // Quantities and integers are read through Money, so text and Money values convert the
        // same way. Integers are then rounded to the nearest whole number by qRound64.
        return value.isNull() ? 0.0 : toMoney(value).toDouble();
    case db::ColumnType::Integer:
        return value.isNull() ? qint64(0) : qRound64(toMoney(value).toDouble());
    case db::ColumnType::Date: {
        // A QDate is kept and a QDateTime loses its time. Text is parsed from its first ten
        // characters as ISO yyyy-MM-dd, so a trailing time is ignored; empty or unparsable text
        // gives a null QDate.
        if (value.typeId() == QMetaType::QDate)
            return value;
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().date();
        const QString s = value.toString();
        return s.isEmpty() ? QDate() : QDate::fromString(s.left(10), Qt::ISODate);
    }
    }
    return value;
}

QVariant WorkingSet::value(int row, QStringView column) const {
    const int c = columnIndex(column);
    if (row < 0 || row >= m_rows.size() || c < 0)
        return {};
    return m_rows.at(row).at(c);
}

QString WorkingSet::text(int row, QStringView column) const {
    const QVariant v = value(row, column);
    return v.isNull() ? QString() : v.toString();
}

double WorkingSet::number(int row, QStringView column) const {
    const QVariant v = value(row, column);
    return v.metaType() == QMetaType::fromType<Money>() ? v.value<Money>().toDouble() : v.toDouble();
}

Money WorkingSet::money(int row, QStringView column) const {
    return toMoney(value(row, column));
}

void WorkingSet::setValue(int row, QStringView column, const QVariant& value) {
    const int c = columnIndex(column);
    if (row < 0 || row >= m_rows.size() || c < 0)
        return;
    // The value is normalised as a view edit would be, but only dataChanged is emitted, not
    // committed, so writes made in code are not reported as the user's edits.
    m_rows[row][c] = normalised(c, value);
    emit dataChanged(index(row, c), index(row, c));
}

void WorkingSet::reopenEmpty() {
    // Drops all rows in one model reset; the columns, captions and read-only flags stay.
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

int WorkingSet::appendBlankRow() {
    const int row = static_cast<int>(m_rows.size());
    QVariantList values;
    for (int c = 0; c < m_names.size(); ++c)
        values << emptyValue(c);
    // The insert is announced around the append, as Qt requires. The m_blank hook runs only
    // afterwards, so it can fill the new row's defaults through setValue while views already know
    // the row.
    beginInsertRows({}, row, row);
    m_rows.append(values);
    endInsertRows();
    if (m_blank)
        m_blank(*this, row);
    return row;
}

void WorkingSet::appendBlankRows(int count) {
    for (int i = 0; i < count; ++i)
        appendBlankRow();
}

void WorkingSet::removeRowAt(int row) {
    if (row < 0 || row >= m_rows.size())
        return;
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    endRemoveRows();
}

void WorkingSet::assignRows(const QList<db::Row>& rows) {
    beginResetModel();
    m_rows.clear();
    for (const db::Row& source : rows) {
        QVariantList values;
        for (int c = 0; c < m_names.size(); ++c) {
            // Source values are fetched by this model's column names, and source columns this
            // model lacks are never read. An invalid value is replaced by the column's empty
            // value.
            const QVariant v = source.value(m_names.at(c));
            values << (v.isValid() ? normalised(c, v) : emptyValue(c));
        }
        m_rows.append(values);
    }
    endResetModel();
}

void WorkingSet::renumber(QStringView column) {
    const int c = columnIndex(column);
    // Writes 1, 2, 3 down the column in the current row order, so after the second of four rows is
    // removed the remaining three read 1, 2, 3. The numbers skip normalised and are stored as
    // qint64.
    if (c < 0 || m_rows.isEmpty())
        return;
    for (int r = 0; r < m_rows.size(); ++r)
        m_rows[r][c] = qint64(r + 1);
    emit dataChanged(index(0, c), index(rowCount() - 1, c));
}

Money WorkingSet::sumMoney(QStringView column, const std::function<bool(int row)>& counts) const {
    const int c = columnIndex(column);
    Money total;
    if (c < 0)
        return total;
    // A null filter counts every row. An unknown column returns the untouched default Money.
    for (int r = 0; r < m_rows.size(); ++r)
        if (!counts || counts(r))
            total += toMoney(m_rows.at(r).at(c));
    return total;
}

db::Row WorkingSet::row(int row) const {
    if (row < 0 || row >= m_rows.size())
        return {};
    db::Row out(m_columns);
    for (int c = 0; c < m_names.size(); ++c)
        out.setAt(c, m_rows.at(row).at(c));
    return out;
}

QList<db::Row> WorkingSet::rows() const {
    QList<db::Row> out;
    out.reserve(m_rows.size());
    for (int r = 0; r < m_rows.size(); ++r)
        out << row(r);
    return out;
}

int WorkingSet::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int WorkingSet::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_names.size());
}

QVariant WorkingSet::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const QVariant& v = m_rows.at(index.row()).at(index.column());
    // EditRole gives the stored value itself, so editors receive Money or QDate objects, while
    // DisplayRole gives formatted text.
    if (role == Qt::EditRole)
        return v;
    if (role == Qt::DisplayRole) {
        switch (columnType(index.column())) {
        case db::ColumnType::Money:
            // Money and quantities are shown with two decimals through NumericEdit::format. Dates
            // are shown as dd/MM/yyyy, and a null date as empty text.
            return NumericEdit::format(toMoney(v), 2);
        case db::ColumnType::Quantity:
            return NumericEdit::format(Money::fromDouble(v.toDouble()), 2);
        case db::ColumnType::Date:
            return v.toDate().isValid() ? v.toDate().toString(u"dd/MM/yyyy"_s) : QString();
        default:
            return v;
        }
    }
    if (role == Qt::TextAlignmentRole) {
        switch (columnType(index.column())) {
        case db::ColumnType::Money:
        case db::ColumnType::Quantity:
        case db::ColumnType::Integer:
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return {};
        }
    }
    return {};
}

bool WorkingSet::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || index.row() >= m_rows.size())
        return false;
    const int c = index.column();
    const QVariant v = normalised(c, value);
    m_rows[index.row()][c] = v;
    emit dataChanged(index, index);
    // committed is emitted after dataChanged and carries the column's name rather than its
    // position.
    emit committed(index.row(), m_names.at(c));
    return true;
}

Qt::ItemFlags WorkingSet::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A column index past the read-only list reads as false, so that column stays editable.
    if (!m_readOnly.value(index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant WorkingSet::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= m_names.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_captions.at(section);
    // ObjectNameRole gives "Gv" plus the column name, so a column "QTY" yields "GvQTY".
    if (role == ObjectNameRole)
        return QString(u"Gv"_s + m_names.at(section));
    return {};
}

} // namespace mer::kit
