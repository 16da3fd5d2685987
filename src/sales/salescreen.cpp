/*
 * Builds and drives the shared part of a sale screen: the head pieces, the priced line grid with
 * its five totals, the payment grid and the schedule tab. Edits flow one way. A committed line
 * cell sets that line's amounts, then recomputeTotals sums the lines that have a code,
 * recomputePayments sums the payments above zero and sets the pay type, and the schedule is fitted
 * and refreshed from the new total and total paid. Loading and clearing write the fields inside
 * filling(), which holds back the drop-downs' recomputation.
 */
#include "sales/salescreen.h"

#include "core/code.h"
#include "core/saletotals.h"
#include "kit/fields.h"
#include "kit/lookup.h"
#include "kit/lookupmodel.h"
#include "kit/lookupnames.h"
#include "kit/messages.h"
#include "kit/numericedit.h"
#include "kit/print.h"
#include "kit/screenhost.h"
#include "kit/selectorcombo.h"
#include "kit/session.h"
#include "kit/workingset.h"
#include "sales/services/reminder.h"
#include "services/codelookup.h"

#include <QColor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace mer::sales {

namespace {

using services::CodeTable;

// Column names from a grid's commit are matched against the rule columns whatever their case, so
// "amount" matches "Amount".
bool sameColumn(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Labels and fields stacked in two columns beside a grid, rows stretching below.
void placeBeside(QHBoxLayout* row, QWidget* page, const QList<QPair<QString, QWidget*>>& fields) {
    auto* grid = new QGridLayout;
    row->addLayout(grid);
    for (int i = 0; i < fields.size(); ++i) {
        // An empty label leaves column 0 blank, which is how the buttons and the hidden pay type
        // are placed.
        if (!fields.at(i).first.isEmpty())
            grid->addWidget(new QLabel(fields.at(i).first, page), i, 0);
        grid->addWidget(fields.at(i).second, i, 1);
    }
    // The stretch on the row after the last field keeps the fields packed at the top.
    grid->setRowStretch(static_cast<int>(fields.size()), 1);
}

// The schedule as its grid shows it: each due with what the payments cover
// of it and what is left (computed, never stored).
const db::TableDef& scheduleShape() {
    // Built once on the first call and shared by every ScheduleSet. Paid and Left are filled only
    // by refreshSchedule.
    static const db::TableDef shape{"Paydue",
                                    {{"Dueday", db::ColumnType::Date},
                                     {"Duemoney", db::ColumnType::Money},
                                     {"Paid", db::ColumnType::Money},
                                     {"Left", db::ColumnType::Money},
                                     {"Comments", db::ColumnType::Text, 100}},
                                    {},
                                    {}};
    return shape;
}

// The dues' rows, a due not fully paid by its day in red.
class ScheduleSet : public kit::WorkingSet {
public:
    // Today is taken once, when the tab is built, and the red mark compares against that day.
    ScheduleSet(QDate today, QObject* parent)
        : kit::WorkingSet(scheduleShape(), parent)
        , m_today(today) {}

    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::ForegroundRole && index.isValid()) {
            const QDate day = value(index.row(), u"Dueday").toDate();
            // For example, with today as the 10th, a due on the 10th with 500 left shows red. A
            // due on the 11th, a due with nothing left, or one with no valid date keeps the
            // default colour.
            if (day.isValid() && day <= m_today && money(index.row(), u"Left") > Money())
                return QColor(Qt::red);
        }
        return kit::WorkingSet::data(index, role);
    }

private:
    QDate m_today;
};

} // namespace

SaleScreen::SaleScreen(kit::ScreenHost& host, const QString& objectName, const QString& caption)
    : kit::DocumentScreen(host, objectName, caption)
    , m_tag(objectName) {
    // The schedule lives on the third of these tabs (index 2), and placeSchedule and confirmStore
    // rely on that index.
    addTabs({u"รายละเอียดการขาย"_s, u"รายละเอียดการชำระ"_s, u"กำหนดชำระเงิน"_s});
}

// For example, "2" or " 2 " selects index 1, while "0", "x" or a number beyond the item count
// select nothing (-1).
void SaleScreen::selectDigit(QComboBox* combo, const QString& code) {
    bool ok = false;
    const int n = code.trimmed().toInt(&ok);
    combo->setCurrentIndex(ok && n >= 1 && n <= combo->count() ? n - 1 : -1);
}

// ---- Layout pieces

void SaleScreen::placeTaxType(kit::FormPlacer& at) {
    // The item order matches the digit codes: the first item is code 1. recomputeTotals reads the
    // chosen code through taxTypeFromCode.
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
    // Links the code field to the staff code table and to the staff lookup opened with this
    // screen's tag.
    codeField(personcode, CodeTable::Staff, kit::lookupNames::staff, staffCopy(), m_tag);
}

void SaleScreen::placeCommission(kit::FormPlacer& at) {
    QLineEdit* commitcode = textField(u"EdCommitcode"_s, 15, true);
    at.place(u"รหัสคอมมิชชั่น"_s, commitcode,
             {lookupButton(u"BtnSeekCommitcode"_s, kit::lookupNames::commission, m_tag)});
    // Links the commission code to its code table and lookup in the same way as the sales person's
    // code.
    codeField(commitcode, CodeTable::Commission, kit::lookupNames::commission, commissionCopy(), m_tag);
}

// Must run before placeLines, which hands m_totalamount to the grid as its total field and places
// all five fields beside it.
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
    // The rules are stored first because the footer, the lookup lambdas, lineCommitted and
    // storedLinesSum all read them.
    m_rules = std::move(rules);
    auto* set = new kit::WorkingSet(*db::findTable(table), this);
    options.totalField = m_totalamount;
    m_lines = new kit::Grid(set, columns, options, page);
    m_lines->setObjectName(gridName);
    m_lines->setMinimumWidth(600);
    // The footers count what will be stored, as the totals do: lines with a
    // code, payments above 0.
    const QString code = m_rules.codeColumn;
    // Only rows whose code is not blank add to the footer, matching storedLinesSum.
    m_lines->addFooterSum(u"Amount", [set, code](int r) { return !set->text(r, code).trimmed().isEmpty(); });
    // The totals stand beside the lines they sum.
    auto* linesRow = new QHBoxLayout;
    layout->addLayout(linesRow, 1);
    linesRow->addWidget(m_lines, 1);
    ListDecl lines;
    lines.grid = m_lines;
    lines.blankRows = blankRows;
    const QString lookup = m_rules.priceLookup;
    // Only the code column opens the price picker. Every other column gets an empty name.
    lines.lookupScreen = [code, lookup](const QString& column) {
        return sameColumn(column, code) ? lookup : QString();
    };
    // Every column opens its lookup with the screen's own tag.
    lines.lookupTag = [tag = m_tag](const QString&) {
        return tag;
    };
    addList(lines);
    // Runs after the frame opened the price picker: it offers only the prices
    // of what is sold on screen.
    connect(m_lines, &kit::Grid::lookupRequested, this, [this] { openPriceLookup(); });
    // Each committed cell goes to lineCommitted, and an added or removed row reruns the totals.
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
    // A new blank payment row starts on today's date.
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
    // Only payments above 0 add to the footer, matching recomputePayments.
    m_payments->addFooterSum(u"Paymoney", [set](int r) { return set->money(r, u"Paymoney") > Money(); });
    auto* paymentsRow = new QHBoxLayout;
    layout->addLayout(paymentsRow, 1);
    paymentsRow->addWidget(m_payments, 1);
    ListDecl pays;
    pays.grid = m_payments;
    pays.blankRows = shape.blankRows;
    addList(pays);
    // Paymoney edits recompute the sums, and Daypay edits re-sort the rows; see paymentCommitted.
    connect(set, &kit::WorkingSet::committed, this, &SaleScreen::paymentCommitted);
    connect(m_payments, &kit::Grid::rowsChanged, this, &SaleScreen::recomputePayments);
    placeBeside(paymentsRow, page,
                {{shape.totalPayLabel, m_totalpay}, {shape.remainLabel, m_remain}, {QString(), m_paytype}});
    // Set by the payments alone; the user never picks it.
    m_paytype->setVisible(false);
    // Leaving the total paid runs the whole recomputation, and that sets the field again from the
    // payment rows.
    connect(m_totalpay, &kit::NumericEdit::left, this, &SaleScreen::recomputeTotals);
}

void SaleScreen::placeSchedule(const QString& reminderTarget) {
    m_reminderTarget = reminderTarget;
    QWidget* page = tab(2);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(u"กำหนดชำระเงิน (ชำระแล้วตัดงวดที่ถึงกำหนดก่อน งวดที่เลยกำหนดแสดงสีแดง)"_s, page));
    // Paid and Left are computed by refreshSchedule, so they are read-only in the grid.
    auto* set = new ScheduleSet(session().today(), this);
    set->setReadOnly(u"Paid");
    set->setReadOnly(u"Left");
    const QDate today = session().today();
    set->setBlankRow([today](kit::WorkingSet& s, int row) { s.setValue(row, u"Dueday", today); });
    kit::GridOptions options;
    m_schedule = new kit::Grid(set,
                               {{u"Dueday"_s, u"วันที่ครบกำหนด"_s, kit::Editor::Date},
                                {u"Duemoney"_s, u"จำนวนเงิน"_s, kit::Editor::Number},
                                {u"Paid"_s, u"ชำระแล้ว"_s, kit::Editor::Number, false, true},
                                {u"Left"_s, u"คงเหลือ"_s, kit::Editor::Number, false, true},
                                {u"Comments"_s, u"หมายเหตุ"_s, kit::Editor::Text, false, false, {}, 220}},
                               options, page);
    m_schedule->setObjectName(u"PaydueGrid"_s);
    m_schedule->setMinimumWidth(600);
    m_schedule->addFooterSum(u"Duemoney", [set](int r) { return set->money(r, u"Duemoney") > Money(); });
    auto* row = new QHBoxLayout;
    layout->addLayout(row, 1);
    row->addWidget(m_schedule, 1);
    ListDecl dues;
    dues.grid = m_schedule;
    addList(dues);
    connect(set, &kit::WorkingSet::committed, this, &SaleScreen::dueCommitted);
    // Adding or removing a due counts as the clerk's edit, so a later change of the total fits the
    // dues instead of proposing them anew.
    connect(m_schedule, &kit::Grid::rowsChanged, this, [this] {
        m_scheduleEdited = true;
        refreshSchedule();
    });

    // Filled only by refreshSchedule, so it takes no focus and no typing.
    m_dueNow = new kit::NumericEdit(page);
    m_dueNow->setObjectName(u"EdDuenow"_s);
    m_dueNow->setReadOnly(true);
    m_dueNow->setFocusPolicy(Qt::NoFocus);
    auto* propose = new QPushButton(u"เสนอกำหนดชำระใหม่"_s, page);
    propose->setObjectName(u"BtnProposeDues"_s);
    connect(propose, &QPushButton::clicked, this, &SaleScreen::proposeSchedule);
    auto* remind = new QPushButton(u"พิมพ์จดหมายแจ้งกำหนดชำระ"_s, page);
    remind->setObjectName(u"BtnPrintReminder"_s);
    connect(remind, &QPushButton::clicked, this, &SaleScreen::printReminder);
    placeBeside(row, page, {{u"ยอดที่ต้องชำระตอนนี้"_s, m_dueNow}, {QString(), propose}, {QString(), remind}});
}

void SaleScreen::printReminder() {
    if (!m_schedule)
        return;
    const QList<SaleDue> dues = duesOnScreen();
    const int chosen = m_schedule->currentRow();
    // item becomes the chosen due's 1-based place among the stored dues. For example, rows
    // [stored, not stored, stored] with row 2 chosen give item 2.
    int item = 0;
    for (int r = 0; r <= chosen && r < dues.size(); ++r)
        if (dues.at(r).stored())
            ++item;
    // No current row, a row past the dues, or a due that is not stored gets a warning and prints
    // nothing.
    if (chosen < 0 || chosen >= dues.size() || !dues.at(chosen).stored()) {
        kit::messages::warn(this, kNoDueChosen);
        return;
    }
    // The key is the document number as typed on screen, and the second key is the due's place
    // counted above.
    kit::report(this, kit::printThrough(*this, m_reminderTarget,
                                        {.key = m_docno->text(), .secondKey = QString::number(item)}));
}

ScheduleTerms SaleScreen::scheduleTerms() const {
    const kit::CompanyValues& c = session().company();
    // The company's deposit rate, deposit days and balance days, in that order. A member may
    // override this method.
    return {c.depositRate, c.depositDays, c.balanceDays};
}

QList<SaleDue> SaleScreen::duesOnScreen() const {
    QList<SaleDue> dues;
    if (!m_schedule)
        return dues;
    const kit::WorkingSet* set = m_schedule->set();
    // Every row is taken, including blank ones, so index r of the list is grid row r.
    // printReminder and refreshSchedule rely on this.
    for (int r = 0; r < set->rowCount(); ++r)
        dues.append(
            {set->value(r, u"Dueday").toDate(), set->money(r, u"Duemoney"), set->text(r, u"Comments")});
    return dues;
}

// Replaces every row of the schedule. Paid and Left are left for refreshSchedule to fill. Callers
// check m_schedule first.
void SaleScreen::showDues(const QList<SaleDue>& dues) {
    QList<db::Row> rows;
    for (const SaleDue& d : dues)
        rows << db::Row{{u"Dueday"_s, d.dueday},
                        {u"Duemoney"_s, QVariant::fromValue(d.duemoney)},
                        {u"Comments"_s, d.comments}};
    m_schedule->set()->assignRows(rows);
    refreshSchedule();
}

void SaleScreen::proposeSchedule() {
    if (!m_schedule)
        return;
    const Money total = m_totalall->value();
    // The sale day is the head's Days column. The total used is recorded so that
    // fitScheduleToTotal can tell when it moves.
    showDues(proposeDues(total, head().date(u"Days"_s), travelDay(), scheduleTerms()));
    m_scheduledFor = total;
    m_scheduleEdited = false;
}

void SaleScreen::proposeAgainUntouched() {
    // Nothing is proposed for an edited schedule or for a total of zero or less.
    if (m_schedule && !m_scheduleEdited && m_totalall->value() > Money())
        proposeSchedule();
}

void SaleScreen::fitScheduleToTotal() {
    // For example, after a proposal made for 10000, a total of 12000 proposes anew when untouched.
    // When edited, the dues are fitted to 12000 by followTotal, and if it returns nothing the
    // clerk's dues are replaced by a new proposal.
    if (!m_schedule || m_totalall->value() == m_scheduledFor)
        return;
    if (!m_scheduleEdited) {
        proposeSchedule();
        return;
    }
    if (const auto fitted = followTotal(duesOnScreen(), m_totalall->value())) {
        showDues(*fitted);
        m_scheduledFor = m_totalall->value();
    } else {
        proposeSchedule();
    }
}

void SaleScreen::refreshSchedule() {
    if (!m_schedule)
        return;
    kit::WorkingSet* set = m_schedule->set();
    const QList<SaleDue> dues = duesOnScreen();
    const Money paid = m_totalpay->value();
    // The states come in date order, each knowing its place among the stored dues.
    const QList<DueState> states = applyPaid(dues, paid);
    // storedRows maps a stored due's place (item 1, 2, …) to its grid row, since unstored rows are
    // skipped in that count.
    QList<int> storedRows;
    for (int r = 0; r < dues.size(); ++r)
        if (dues.at(r).stored())
            storedRows << r;
    // Every row is zeroed first, so rows that applyPaid does not cover show 0 paid and 0 left.
    for (int r = 0; r < set->rowCount(); ++r) {
        set->setValue(r, u"Paid", QVariant::fromValue(Money()));
        set->setValue(r, u"Left", QVariant::fromValue(Money()));
    }
    for (const DueState& st : states) {
        // An item with no matching grid row gets the default -1 and is skipped.
        const int r = storedRows.value(st.item - 1, -1);
        if (r < 0)
            continue;
        set->setValue(r, u"Paid", QVariant::fromValue(st.paid));
        set->setValue(r, u"Left", QVariant::fromValue(st.left));
    }
    // Uses the dues, the total paid and the remainder as they stand after recomputePayments.
    m_dueNow->setValue(amountDueNow(dues, paid, m_remain->value()));
}

void SaleScreen::dueCommitted(int row, const QString& column) {
    Q_UNUSED(row);
    m_scheduleEdited = true;
    // A new due day re-sorts the rows later, and the sort refreshes them. Any other column only
    // refreshes Paid and Left.
    if (sameColumn(column, u"Dueday"))
        // After the grid has closed its editor: sorting replaces the rows.
        QMetaObject::invokeMethod(this, &SaleScreen::sortDues, Qt::QueuedConnection);
    else
        refreshSchedule();
}

void SaleScreen::sortDues() {
    QList<SaleDue> dues = duesOnScreen();
    // stable_sort keeps dues with the same day in their grid order.
    std::stable_sort(dues.begin(), dues.end(),
                     [](const SaleDue& a, const SaleDue& b) { return a.dueday < b.dueday; });
    showDues(dues);
}

bool SaleScreen::confirmStore(Command command) {
    // Only SaveNew and SaveChanges are checked; every other command goes ahead.
    if (command != Command::SaveNew && command != Command::SaveChanges)
        return true;
    const ScheduleCheck check = checkDues(duesOnScreen(), m_totalall->value(), travelDay());
    if (!check.refusal.isEmpty() || check.question.isEmpty())
        return true; // a refusal comes from the save itself
    // When the clerk declines, the store stops and the schedule tab comes forward with the focus
    // on its grid.
    if (kit::messages::ask(this, check.question))
        return true;
    tabs()->setCurrentIndex(2);
    m_schedule->setFocus();
    return false;
}

void SaleScreen::recomputeOnLeave(const QList<kit::NumericEdit*>& fields) {
    for (kit::NumericEdit* e : fields)
        connect(e, &kit::NumericEdit::left, this, &SaleScreen::recomputeTotals);
}

void SaleScreen::recomputeOnChange(const QList<QComboBox*>& combos) {
    for (QComboBox* c : combos)
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            // Changes made while filling (Clear, Load, the pay type set by recomputePayments) do
            // not start a recomputation.
            if (!m_filling)
                recomputeTotals();
        });
}

void SaleScreen::declareSaleLookups(const kit::LookupFills::Columns& priceColumns) {
    // After the picker fills a row's cells, that row's amounts are set from its new units and the
    // totals follow.
    lookupFills().cells(m_rules.priceLookup, m_tag, m_lines, priceColumns, [this](int row) {
        setLineAmounts(row);
        recomputeTotals();
    });
}

// ---- Lines and payments

void SaleScreen::setLineAmounts(int row) {
    kit::WorkingSet* set = m_lines->set();
    // Each amount column becomes its unit column times the quantity. For example, quantity 3 and
    // unit 1500 give 4500.
    const double quan = set->number(row, m_rules.quantity);
    for (const auto& [amount, unit] : std::as_const(m_rules.amounts))
        set->setValue(row, amount, QVariant::fromValue(set->money(row, unit) * quan));
}

void SaleScreen::lineCommitted(int row, const QString& column) {
    const auto isUnit = [&] {
        return std::any_of(m_rules.amounts.cbegin(), m_rules.amounts.cend(),
                           [&](const auto& a) { return sameColumn(column, a.second); });
    };
    // A quantity or unit change recomputes the line and then the totals. An amount typed by hand
    // only reruns the totals. Any other column changes nothing.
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
    // For example, lines with codes A and blank, with amounts 1000 and 500, sum to 1000.
    const kit::WorkingSet* set = m_lines->set();
    for (int r = 0; r < set->rowCount(); ++r)
        if (!set->text(r, m_rules.codeColumn).trimmed().isEmpty())
            sum += set->money(r, column);
    return sum;
}

void SaleScreen::paymentCommitted(int row, const QString& column) {
    Q_UNUSED(row);
    // Payments are re-summed only for Paymoney. Daypay re-sorts them, and other columns change no
    // figure.
    if (sameColumn(column, u"Paymoney"))
        recomputePayments();
    else if (sameColumn(column, u"Daypay"))
        // After the grid has closed its editor: sorting replaces the rows.
        QMetaObject::invokeMethod(this, &SaleScreen::sortPayments, Qt::QueuedConnection);
}

void SaleScreen::sortPayments() {
    QList<db::Row> rows = m_payments->set()->rows();
    // stable_sort keeps payments made on the same day in their order. The sums are not rerun,
    // since order does not change them.
    std::stable_sort(rows.begin(), rows.end(), [](const db::Row& a, const db::Row& b) {
        return a.date(u"Daypay"_s) < b.date(u"Daypay"_s);
    });
    m_payments->set()->assignRows(rows);
}

void SaleScreen::recomputeTotals() {
    // The totals as shown go in with the line sum, discount, tax rate and tax type, and
    // computeSaleTotals returns the figures to show.
    const SaleTotals current{m_totalamount->value(), m_totalreduce->value(), m_totalall->value(),
                             m_totaltrade->value(), m_totaltax->value()};
    const SaleTotals t =
        computeSaleTotals(storedLinesSum(u"Amount"), m_totalreduce->value(), m_taxrate->number(),
                          taxTypeFromCode(m_saletaxtype->code()), current);
    m_totalamount->setValue(t.totalAmount);
    m_totaltrade->setValue(t.totalTrade);
    m_totaltax->setValue(t.totalTax);
    m_totalall->setValue(t.totalAll);
    // Only a member that made this hidden field gets the cost of the stored lines.
    if (m_totalamountcost)
        m_totalamountcost->setValue(storedLinesSum(u"Amountcost"));
    // Runs last because the payments, pay type and schedule depend on the new grand total.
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
    // Held back so that setting the pay type drop-down does not loop into recomputeTotals.
    filling([&] {
        m_totalpay->setValue(p.totalPay);
        m_remain->setValue(p.remain);
        m_paytype->setCurrentIndex(p.payType == PayType::PaidInFull ? 1 : 0);
    });
    // Fitting comes before refreshing, so Paid, Left and the amount due now use the fitted dues.
    fitScheduleToTotal();
    refreshSchedule();
}

void SaleScreen::openPriceLookup() {
    // When no lookup screen of that name is found, or it is not a Lookup, nothing opens. Without a
    // pickerKey it is filled for an empty key.
    if (auto* lookup = qobject_cast<kit::Lookup*>(host().findScreen(m_rules.priceLookup))) {
        lookup->fillFor(m_rules.pickerKey ? m_rules.pickerKey->text().trimmed() : QString());
        lookup->takeKeyboard();
    }
}

// ---- The document

QString SaleScreen::checkFirstLine(const QString& warning) {
    // The first line is where a missing line would be typed.
    const kit::WorkingSet* set = m_lines->set();
    // The cursor goes to the first line's code whenever any line exists, whether or not the check
    // passes.
    if (set->rowCount() > 0)
        m_lines->setCurrentCell(0, m_rules.codeColumn);
    // Returns the warning when there are no lines or the first line's code is blank, and an empty
    // string otherwise.
    if (set->rowCount() == 0 || set->text(0, m_rules.codeColumn).trimmed().isEmpty())
        return warning;
    return {};
}

QList<SalePayment> SaleScreen::paymentsOnScreen() const {
    QList<SalePayment> payments;
    const kit::WorkingSet* pays = m_payments->set();
    // Every payment row is taken, including zero ones.
    for (int r = 0; r < pays->rowCount(); ++r)
        payments.append({pays->value(r, u"Daypay").toDate(), pays->text(r, u"Refdoc"), pays->text(r, u"Part"),
                         pays->money(r, u"Paymoney")});
    return payments;
}

bool SaleScreen::loadSale(const QString& docno) {
    // There are three outcomes. A failed load shows its error and returns false, a sale that is
    // not stored returns false silently, and a found sale is shown.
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
    db::Row shown = head();
    // The member's own head columns are added to a copy of the frame's head.
    addOwnHead(shown);
    return {shown, m_lines->set()->rows(), paymentsOnScreen(), duesOnScreen()};
}

void SaleScreen::showSale(const SaleRecord& sale) {
    // Inside filling, so the drop-downs set by the head do not recompute totals.
    filling([&] {
        showStoredHead(sale.head);
        showOwnHead(sale.head);
        m_lines->set()->assignRows(sale.lines);
        showPayments(sale.head.text(u"Docno"_s), sale.payments);
    });
    // The stored figures are shown as they are, not recomputed from the lines.
    showLoaded(figuresOf(sale.head));
    if (m_schedule) {
        // The stored schedule is the clerk's: a change of the total fits it.
        showDues(sale.dues);
        // A loaded schedule counts as edited, so a later change of the total fits it by
        // followTotal rather than replacing it with a proposal.
        m_scheduledFor = sale.head.money(u"Totalall"_s);
        m_scheduleEdited = true;
    }
}

SaleFigures SaleScreen::figuresOnScreen() const {
    return figuresOf(head());
}

void SaleScreen::filling(const std::function<void()>& fill) {
    // The previous flag is restored, so a nested filling keeps it set until the outermost one
    // ends.
    const bool was = std::exchange(m_filling, true);
    fill();
    m_filling = was;
}

void SaleScreen::clearExtra() {
    // The frame has reset the drop-downs before the lists; the totals start
    // again from nothing, as owed.
    filling([this] {
        m_taxrate->setNumber(session().company().taxRate);
        // m_totalamountcost exists only on some members, so null fields are skipped.
        for (kit::NumericEdit* e : {m_totalamount, m_totalreduce, m_totaltrade, m_totaltax, m_totalall,
                                    m_totalpay, m_remain, m_totalamountcost})
            if (e)
                e->setValue(Money());
        m_paytype->setCurrentIndex(0);
        if (m_dueNow)
            m_dueNow->setValue(Money());
    });
    // With no recorded total and no edits, the next change of the total proposes a fresh schedule.
    m_scheduledFor = Money();
    m_scheduleEdited = false;
}

void SaleScreen::showFigures(const SaleFigures& f) {
    filling([&] {
        m_totalamount->setValue(f.totalamount);
        m_totalreduce->setValue(f.totalreduce);
        m_totalall->setValue(f.totalall);
        m_totaltrade->setValue(f.totaltrade);
        m_totaltax->setValue(f.totaltax);
        // The stored pay type digit picks its item; a code that is not a digit of the list leaves
        // nothing selected.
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
    // The focus goes to the document number after a successful load; a failed load leaves the
    // screen as it was.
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
