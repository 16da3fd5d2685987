#pragma once
// The suppliers of one package and, below them, the price lines of the
// supplier clicked: read-only lists shown on the package screen and in the
// package sale's price picker.

#include "db/database.h"
#include "kit/lookupmodel.h"

#include <QWidget>
#include <functional>

class QTableView;

namespace mer::packages {

class SupplierPrices : public QWidget {
    Q_OBJECT
public:
    // `makeList` makes the price line list (a lookup makes it one it chooses
    // from); by default a plain read-only list.
    using MakeList =
        std::function<QTableView*(QWidget* parent, const QString& name, QAbstractItemModel* model)>;
    SupplierPrices(const db::Database& db, QWidget* parent = nullptr, const MakeList& makeList = {});

    // The package's suppliers; the price lines emptied.
    void showPackage(const QString& packagecode);
    void clear();
    // The supplier list's current row's Apcode (blank for a blank row or none).
    QString currentSupplier() const;
    bool hasSuppliers() const;
    // A blank supplier row, ready for a new supplier's price list; removing
    // one (the only rows that may be removed) empties the price lines.
    void appendBlankSupplier();
    void removeBlankSupplier();
    // The current price line with the supplier's code, or an empty row.
    kit::LookupRow currentLine() const;
    int lineCount() const;

    QTableView* suppliers() const { return m_suppliers; }
    QTableView* lines() const { return m_lines; }

signals:
    void failed(const QString& error);

private:
    void showLinesOf(int supplierRow);

    const db::Database& m_db;
    QString m_packagecode;
    kit::LookupRowsModel* m_supplierRows;
    kit::LookupRowsModel* m_lineRows;
    QTableView* m_suppliers;
    QTableView* m_lines;
};

} // namespace mer::packages
