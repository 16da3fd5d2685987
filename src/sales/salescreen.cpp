#include "sales/salescreen.h"

#include "core/code.h"
#include "core/saletotals.h"
#include "kit/fields.h"
#include "kit/lookup.h"
#include "kit/lookupmodel.h"
#include "kit/lookupnames.h"
#include "kit/messages.h"
#include "kit/numericedit.h"
#include "kit/screenhost.h"
#include "kit/selectorcombo.h"
#include "kit/session.h"
#include "kit/workingset.h"
#include "services/codelookup.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace mer::sales {

namespace {

using services::CodeTable;

bool sameColumn(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Labels and fields stacked in two columns beside a grid, rows stretching below.
void placeBeside(QHBoxLayout* row, QWidget* page, const QList<QPair<QString, QWidget*>>& fields) {
    auto* grid = new QGridLayout;
    row->addLayout(grid);
    for (int i = 0; i < fields.size(); ++i) {
        if (!fields.at(i).first.isEmpty())
            grid->addWidget(new QLabel(fields.at(i).first, page), i, 0);
        grid->addWidget(fields.at(i).second, i, 1);
    }
    grid->setRowStretch(static_cast<int>(fields.size()), 1);
}

} // namespace

SaleScreen::SaleScreen(kit::ScreenHost& host, const QString& objectName, const QString& caption)
    : kit::DocumentScreen(host, objectName, caption)
    , m_tag(objectName) {
    addTabs({u"รายละเอียดการขาย"_s, u"รายละเอียดการชำระ"_s});
}

void SaleScreen::selectDigit(QComboBox* combo, const QString& code) {
    bool ok = false;
    const int n = code.trimmed().toInt(&ok);
    combo->setCurrentIndex(ok && n >= 1 && n <= combo->count() ? n - 1 : -1);
}

// ---- Layout pieces

void SaleScreen::placeTaxType(kit::FormPlacer& at) {
    m_saletaxtype = selectorField(u"ComboSaletaxtype"_s, {u"1 : รวมใน"_s, u"2 : แยกนอก"_s, u"3 : ไม่คิด"_s});
    at.place(u"ชนิดภาษี"_s, m_saletaxtype);
    m_taxrate = numericField(u"EdTaxrate"_s);
    m_taxrate->setMaxLength(9);
    at.place(u"อัตราภาษี"_s, m_taxrate);
}

void SaleScreen::placeSalesPerson(kit::FormPlacer& at) {
    QLineEdit* personcode = textField(u"EdPersoncode"_s, 15, true);
    at.place(u"รหัสพนักงานขาย"_s, personcode,
             {lookupButton(u"BtnSeekPersoncode"_s, kit::lookupNames::staff, m_tag)});
    at.place(u"ชื่อพนักงาน"_s, textField(u"EdPersonname"_s, 80), {}, 2);
    codeField(personcode, CodeTable::Staff, kit::lookupNames::staff, staffCopy(), m_tag);
}

void SaleScreen::placeCommission(kit::FormPlacer& at) {
    QLineEdit* commitcode = textField(u"EdCommitcode"_s, 15, true);
    at.place(u"รหัสคอมมิชชั่น"_s, commitcode,
             {lookupButton(u"BtnSeekCommitcode"_s, kit::lookupNames::commission, m_tag)});
    codeField(commitcode, CodeTable::Commission, kit::lookupNames::commission, commissionCopy(), m_tag);
}

void SaleScreen::makeTotalFields() {
    m_totalamount = numericField(u"EdTotalamount"_s);
    m_totalreduce = numericField(u"EdTotalreduce"_s);
    m_totaltrade = numericField(u"EdTotaltrade"_s);
    m_totaltax = numericField(u"EdTotaltax"_s);
    m_totalall = numericField(u"EdTotalall"_s);
}

kit::Grid* SaleScreen::placeLines(QWidget* page, QVBoxLayout* layout, const QString& table,
                                  const QString& gridName, const QList<kit::GridColumn>& columns,
                                  kit::GridOptions options, int blankRows, LineRules rules) {
    m_rules = std::move(rules);
    auto* set = new kit::WorkingSet(*db::findTable(table), this);
    options.totalField = m_totalamount;
    m_lines = new kit::Grid(set, columns, options, page);
    m_lines->setObjectName(gridName);
    m_lines->setMinimumWidth(600);
    // The footers count what will be stored, as the totals do: lines with a
    // code, payments above 0.
    const QString code = m_rules.codeColumn;
    m_lines->addFooterSum(u"Amount", [set, code](int r) { return !set->text(r, code).trimmed().isEmpty(); });
    // The totals stand beside the lines they sum.
    auto* linesRow = new QHBoxLayout;
    layout->addLayout(linesRow, 1);
    linesRow->addWidget(m_lines, 1);
    ListDecl lines;
    lines.grid = m_lines;
    lines.blankRows = blankRows;
    const QString lookup = m_rules.priceLookup;
    lines.lookupScreen = [code, lookup](const QString& column) {
        return sameColumn(column, code) ? lookup : QString();
    };
    lines.lookupTag = [tag = m_tag](const QString&) {
        return tag;
    };
    addList(lines);
    // Runs after the frame opened the price picker: it offers only the prices
    // of what is sold on screen.
    connect(m_lines, &kit::Grid::lookupRequested, this, [this] { openPriceLookup(); });
    connect(set, &kit::WorkingSet::committed, this, &SaleScreen::lineCommitted);
    connect(m_lines, &kit::Grid::rowsChanged, this, &SaleScreen::recomputeTotals);
    placeBeside(linesRow, page,
                {{u"รวมเงิน"_s, m_totalamount},
                 {u"ส่วนลด"_s, m_totalreduce},
                 {u"มูลค่าสินค้า"_s, m_totaltrade},
                 {u"รวมภาษี"_s, m_totaltax},
                 {u"รวมทั้งสิ้น"_s, m_totalall}});
    return m_lines;
}

void SaleScreen::placePayments(QWidget* page, QVBoxLayout* layout, const PaymentLayout& shape) {
    m_totalpay = numericField(u"EdTotalpay"_s);
    m_remain = numericField(u"EdRemain"_s);
    m_paytype = selectorField(u"ComboPaytype"_s, {u"1 : ค้างชำระ"_s, u"2 : ชำระครบ"_s});

    layout->addWidget(new QLabel(u"รายละเอียดการชำระเงิน"_s, page));
    auto* set = new kit::WorkingSet(*db::findTable(shape.table), this);
    const QDate today = session().today();
    set->setBlankRow([today](kit::WorkingSet& s, int row) { s.setValue(row, u"Daypay", today); });
    kit::GridOptions options;
    options.totalField = m_totalpay;
    m_payments =
        new kit::Grid(set,
                      {{u"Daypay"_s, shape.captions.value(0), kit::Editor::Date},
                       {u"Refdoc"_s, shape.captions.value(1), kit::Editor::Code},
                       {u"Part"_s, shape.captions.value(2), kit::Editor::Text, false, false, {}, 200},
                       {u"Paymoney"_s, shape.captions.value(3), kit::Editor::Number}},
                      options, page);
    m_payments->setObjectName(shape.gridName);
    m_payments->setMinimumWidth(600);
    m_payments->addFooterSum(u"Paymoney", [set](int r) { return set->money(r, u"Paymoney") > Money(); });
    auto* paymentsRow = new QHBoxLayout;
    layout->addLayout(paymentsRow, 1);
    paymentsRow->addWidget(m_payments, 1);
    ListDecl pays;
    pays.grid = m_payments;
    pays.blankRows = shape.blankRows;
    addList(pays);
    connect(set, &kit::WorkingSet::committed, this, &SaleScreen::paymentCommitted);
    connect(m_payments, &kit::Grid::rowsChanged, this, &SaleScreen::recomputePayments);
    placeBeside(paymentsRow, page,
                {{shape.totalPayLabel, m_totalpay}, {shape.remainLabel, m_remain}, {QString(), m_paytype}});
    // Set by the payments alone; the user never picks it.
    m_paytype->setVisible(false);
    connect(m_totalpay, &kit::NumericEdit::left, this, &SaleScreen::recomputeTotals);
}

void SaleScreen::recomputeOnLeave(const QList<kit::NumericEdit*>& fields) {
    for (kit::NumericEdit* e : fields)
        connect(e, &kit::NumericEdit::left, this, &SaleScreen::recomputeTotals);
}

void SaleScreen::recomputeOnChange(const QList<QComboBox*>& combos) {
    for (QComboBox* c : combos)
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            if (!m_filling)
                recomputeTotals();
        });
}

void SaleScreen::declareSaleLookups(const kit::LookupFills::Columns& priceColumns) {
    lookupFills().cells(m_rules.priceLookup, m_tag, m_lines, priceColumns, [this](int row) {
        setLineAmounts(row);
        recomputeTotals();
    });
}

// ---- Lines and payments

void SaleScreen::setLineAmounts(int row) {
    kit::WorkingSet* set = m_lines->set();
    const double quan = set->number(row, m_rules.quantity);
    for (const auto& [amount, unit] : std::as_const(m_rules.amounts))
        set->setValue(row, amount, QVariant::fromValue(set->money(row, unit) * quan));
}

void SaleScreen::lineCommitted(int row, const QString& column) {
    const auto isUnit = [&] {
        return std::any_of(m_rules.amounts.cbegin(), m_rules.amounts.cend(),
                           [&](const auto& a) { return sameColumn(column, a.second); });
    };
    if (sameColumn(column, m_rules.quantity) || isUnit()) {
        setLineAmounts(row);
        recomputeTotals();
    } else if (std::any_of(m_rules.amounts.cbegin(), m_rules.amounts.cend(),
                           [&](const auto& a) { return sameColumn(column, a.first); })) {
        recomputeTotals();
    }
}

Money SaleScreen::storedLinesSum(QStringView column) const {
    // Lines without a code are not stored, so they count for nothing.
    Money sum;
    const kit::WorkingSet* set = m_lines->set();
    for (int r = 0; r < set->rowCount(); ++r)
        if (!set->text(r, m_rules.codeColumn).trimmed().isEmpty())
            sum += set->money(r, column);
    return sum;
}

void SaleScreen::paymentCommitted(int row, const QString& column) {
    Q_UNUSED(row);
    if (sameColumn(column, u"Paymoney"))
        recomputePayments();
    else if (sameColumn(column, u"Daypay"))
        // After the grid has closed its editor: sorting replaces the rows.
        QMetaObject::invokeMethod(this, &SaleScreen::sortPayments, Qt::QueuedConnection);
}

void SaleScreen::sortPayments() {
    QList<db::Row> rows = m_payments->set()->rows();
    std::stable_sort(rows.begin(), rows.end(), [](const db::Row& a, const db::Row& b) {
        return a.date(u"Daypay"_s) < b.date(u"Daypay"_s);
    });
    m_payments->set()->assignRows(rows);
}

void SaleScreen::recomputeTotals() {
    const SaleTotals current{m_totalamount->value(), m_totalreduce->value(), m_totalall->value(),
                             m_totaltrade->value(), m_totaltax->value()};
    const SaleTotals t =
        computeSaleTotals(storedLinesSum(u"Amount"), m_totalreduce->value(), m_taxrate->number(),
                          taxTypeFromCode(m_saletaxtype->code()), current);
    m_totalamount->setValue(t.totalAmount);
    m_totaltrade->setValue(t.totalTrade);
    m_totaltax->setValue(t.totalTax);
    m_totalall->setValue(t.totalAll);
    if (m_totalamountcost)
        m_totalamountcost->setValue(storedLinesSum(u"Amountcost"));
    recomputePayments();
}

void SaleScreen::recomputePayments() {
    // Only payments above zero are stored; with none, nothing is paid.
    QList<Money> paid;
    const kit::WorkingSet* set = m_payments->set();
    for (int r = 0; r < set->rowCount(); ++r)
        if (const Money m = set->money(r, u"Paymoney"); m > Money())
            paid << m;
    const PaySummary p = computePayments(m_totalall->value(), paid);
    filling([&] {
        m_totalpay->setValue(p.totalPay);
        m_remain->setValue(p.remain);
        m_paytype->setCurrentIndex(p.payType == PayType::PaidInFull ? 1 : 0);
    });
}

void SaleScreen::openPriceLookup() {
    if (auto* lookup = qobject_cast<kit::Lookup*>(host().findScreen(m_rules.priceLookup))) {
        lookup->fillFor(m_rules.pickerKey ? m_rules.pickerKey->text().trimmed() : QString());
        lookup->takeKeyboard();
    }
}

// ---- The document

QString SaleScreen::checkFirstLine(const QString& warning) {
    // The first line is where a missing line would be typed.
    const kit::WorkingSet* set = m_lines->set();
    if (set->rowCount() > 0)
        m_lines->setCurrentCell(0, m_rules.codeColumn);
    if (set->rowCount() == 0 || set->text(0, m_rules.codeColumn).trimmed().isEmpty())
        return warning;
    return {};
}

QList<SalePayment> SaleScreen::paymentsOnScreen() const {
    QList<SalePayment> payments;
    const kit::WorkingSet* pays = m_payments->set();
    for (int r = 0; r < pays->rowCount(); ++r)
        payments.append({pays->value(r, u"Daypay").toDate(), pays->text(r, u"Refdoc"), pays->text(r, u"Part"),
                         pays->money(r, u"Paymoney")});
    return payments;
}

bool SaleScreen::loadSale(const QString& docno) {
    auto loaded = loadStored(normalisedCode(docno));
    if (!loaded) {
        kit::messages::error(this, loaded.error());
        return false;
    }
    if (!*loaded)
        return false;
    showSale(**loaded);
    return true;
}

SaleRecord SaleScreen::saleOnScreen() const {
    return {head(), m_lines->set()->rows(), paymentsOnScreen()};
}

void SaleScreen::showSale(const SaleRecord& sale) {
    filling([&] {
        showStoredHead(sale.head);
        m_lines->set()->assignRows(sale.lines);
        showPayments(sale.head.text(u"Docno"_s), sale.payments);
    });
    showLoaded(figuresOf(sale.head));
}

SaleFigures SaleScreen::figuresOnScreen() const {
    return figuresOf(head());
}

void SaleScreen::filling(const std::function<void()>& fill) {
    const bool was = std::exchange(m_filling, true);
    fill();
    m_filling = was;
}

void SaleScreen::clearExtra() {
    // The frame has reset the drop-downs before the lists; the totals start
    // again from nothing, as owed.
    filling([this] {
        m_taxrate->setNumber(session().company().taxRate);
        for (kit::NumericEdit* e : {m_totalamount, m_totalreduce, m_totaltrade, m_totaltax, m_totalall,
                                    m_totalpay, m_remain, m_totalamountcost})
            if (e)
                e->setValue(Money());
        m_paytype->setCurrentIndex(0);
    });
}

void SaleScreen::showFigures(const SaleFigures& f) {
    filling([&] {
        m_totalamount->setValue(f.totalamount);
        m_totalreduce->setValue(f.totalreduce);
        m_totalall->setValue(f.totalall);
        m_totaltrade->setValue(f.totaltrade);
        m_totaltax->setValue(f.totaltax);
        selectDigit(m_paytype, f.paytype);
        m_remain->setValue(f.remain);
        m_totalpay->setValue(f.totalpay);
    });
}

void SaleScreen::showLoaded(const SaleFigures& figures) {
    showFigures(figures);
    tabs()->setCurrentIndex(0);
    m_docno->setFocus(Qt::OtherFocusReason);
}

bool SaleScreen::loadDocument(const QString& docno) {
    if (!loadSale(docno))
        return false;
    kit::focusInScreen(m_docno);
    return true;
}

void SaleScreen::showPayments(const QString& docno, const QList<SalePayment>& payments) {
    QList<db::Row> pays;
    for (const SalePayment& p : payments)
        pays << db::Row{{u"Docno"_s, docno},
                        {u"Daypay"_s, p.daypay},
                        {u"Refdoc"_s, p.refdoc},
                        {u"Part"_s, p.part},
                        {u"Paymoney"_s, QVariant::fromValue(p.paymoney)}};
    filling([&] { m_payments->set()->assignRows(pays); });
}

} // namespace mer::sales
