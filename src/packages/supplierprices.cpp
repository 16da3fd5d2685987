/*
 * Shows the suppliers of one package in a left list and the price lines of the current supplier in
 * a right list. showPackage loads the suppliers and empties the lines. Each change of the current
 * supplier row loads that supplier's lines through showLinesOf. Read errors are emitted through
 * failed rather than shown. A blank supplier row exists only in the model, for a new price list,
 * until it is removed or the package is shown again.
 */
#include "packages/supplierprices.h"

#include "kit/lookup.h"
#include "kit/tablefit.h"
#include "packages/services/packageservice.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mer::packages {

SupplierPrices::SupplierPrices(const db::Database& db, QWidget* parent, const MakeList& makeList)
    : QWidget(parent)
    , m_db(db)
    , m_supplierRows(new kit::LookupRowsModel(
          {{u"Apcode"_s, u"รหัสผู้จำหน่าย"_s}, {u"Aptitle"_s, u"คำนำหน้าชื่อ"_s}, {u"Apname"_s, u"ชื่อ"_s}}, this))
    , m_lineRows(new kit::LookupRowsModel({{u"Pricecode"_s, u"รหัสรายการ"_s},
                                           {u"Part"_s, u"รายการ"_s},
                                           {u"Cost"_s, u"ต้นทุน/@"_s},
                                           {u"Price"_s, u"ราคา/@"_s}},
                                          this)) {
    // Side by side, so that both fit a laptop screen's height.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    // The stretch factors of 2 and 3 give the price lines the wider part.
    layout->addLayout(left, 2);
    layout->addLayout(right, 3);
    left->addWidget(new QLabel(u"ข้อมูลผู้จำหน่าย"_s, this));
    m_suppliers = kit::rowList(this, u"GridSupplier"_s, m_supplierRows);
    left->addWidget(m_suppliers, 1);
    right->addWidget(new QLabel(u"รายละเอียด Package"_s, this));
    // A maker given by the caller builds the line list; otherwise it is the same plain row list as
    // the suppliers use.
    m_lines = (makeList ? makeList : kit::rowList)(this, u"GridPrice"_s, m_lineRows);
    right->addWidget(m_lines, 1);
    // Losing the current row passes -1, which showLinesOf ignores, so the lines shown stay as they
    // are.
    connect(m_suppliers->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { showLinesOf(current.isValid() ? current.row() : -1); });
}

void SupplierPrices::showPackage(const QString& packagecode) {
    // The code is kept trimmed and upper-cased; currentLine stamps it on every line it returns.
    m_packagecode = packagecode.trimmed().toUpper();
    m_lineRows->setRows({});
    auto found = packages::suppliers(m_db, m_packagecode);
    if (!found) {
        m_supplierRows->setRows({});
        emit failed(found.error());
        return;
    }
    m_supplierRows->setRows(*found);
    kit::fitColumnsToContents(m_suppliers);
}

void SupplierPrices::clear() {
    m_packagecode.clear();
    m_supplierRows->setRows({});
    m_lineRows->setRows({});
}

QString SupplierPrices::currentSupplier() const {
    const QModelIndex current = m_suppliers->currentIndex();
    // The row-count test guards against a current index left from rows that have since been
    // replaced.
    if (!current.isValid() || current.row() >= m_supplierRows->rowCount())
        return {};
    return kit::lookupValue(m_supplierRows->row(current.row()), u"Apcode").toString().trimmed();
}

bool SupplierPrices::hasSuppliers() const {
    return m_supplierRows->rowCount() > 0;
}

// setRows takes the whole list, so the rows are copied, a blank one is appended and made current;
// with three suppliers, the blank one becomes row 3 and its blank Apcode empties the price lines.
void SupplierPrices::appendBlankSupplier() {
    kit::LookupRows rows;
    for (int r = 0; r < m_supplierRows->rowCount(); ++r)
        rows << m_supplierRows->row(r);
    kit::LookupRow blank;
    for (const QString& column : {u"Apcode"_s, u"Aptitle"_s, u"Apname"_s})
        blank.set(column, QString());
    rows << blank;
    m_supplierRows->setRows(rows);
    m_suppliers->setCurrentIndex(m_supplierRows->index(static_cast<int>(rows.size()) - 1, 0));
}

void SupplierPrices::removeBlankSupplier() {
    const QModelIndex current = m_suppliers->currentIndex();
    // Only a current row with a blank Apcode is removed; a stored supplier stays.
    if (!current.isValid() || !currentSupplier().isEmpty())
        return;
    kit::LookupRows rows;
    for (int r = 0; r < m_supplierRows->rowCount(); ++r)
        if (r != current.row())
            rows << m_supplierRows->row(r);
    m_supplierRows->setRows(rows);
    m_lineRows->setRows({});
}

kit::LookupRow SupplierPrices::currentLine() const {
    const QModelIndex current = m_lines->currentIndex();
    if (m_lineRows->rowCount() == 0)
        return {};
    // With lines but no current row, the first line is returned.
    kit::LookupRow row = m_lineRows->row(current.isValid() ? current.row() : 0);
    row.set(u"Packagecode"_s, m_packagecode);
    return row;
}

int SupplierPrices::lineCount() const {
    return m_lineRows->rowCount();
}

void SupplierPrices::showLinesOf(int supplierRow) {
    if (supplierRow < 0 || supplierRow >= m_supplierRows->rowCount())
        return;
    const QString apcode = kit::lookupValue(m_supplierRows->row(supplierRow), u"Apcode").toString().trimmed();
    // A blank supplier row shows no lines and runs no query.
    if (apcode.isEmpty()) {
        m_lineRows->setRows({});
        return;
    }
    auto lines = priceLines(m_db, m_packagecode, apcode);
    // On a read error, the lines already shown stay.
    if (!lines) {
        emit failed(lines.error());
        return;
    }
    m_lineRows->setRows(*lines);
    kit::fitColumnsToContents(m_lines);
}

} // namespace mer::packages
