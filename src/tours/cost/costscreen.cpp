/*
 * Drives the tour cost sheet screen. The first tab holds the head, the cost grid and three cost
 * totals; the second holds the revenue grid, a pull button and five sale totals. Leaving the tour
 * code, or choosing a tour in its lookup, runs pickTour, which shows the tour's stored sheet or
 * else starts a head from the tour's sales. Cell commits, row changes and leaving a total field
 * all run recomputeTotals, which reads the whole sheet back from the screen. Saving recomputes and
 * validates first, then hands sheetOnScreen to the cost service.
 */
#include "tours/cost/costscreen.h"

#include "kit/dateedit.h"
#include "kit/fields.h"
#include "kit/grid.h"
#include "kit/lookupnames.h"
#include "kit/messages.h"
#include "kit/numericedit.h"
#include "kit/screen.h"
#include "kit/selectorcombo.h"
#include "kit/session.h"
#include "kit/workingset.h"
#include "services/numbering.h"
#include "tours/cost/services/costprint.h"
#include "tours/cost/services/costservice.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mer::tours::cost {

namespace {

// The lookup that the document number field opens.
const QString kCostLookup = u"Frm_seekcost"_s;
const QString kTag = u"Frm_cost"_s;
// Each grid is padded with blank lines up to this count after a refill: 9 for costs and 15 for
// revenue.
constexpr int kCostRows = 9;
constexpr int kRevenueRows = 15;

// Committed column names are compared without regard to case, so "costquan" still counts as
// Costquan.
bool is(const QString& column, QStringView name) {
    return column.compare(name, Qt::CaseInsensitive) == 0;
}

// Shows `rows`, then blank lines up to `atLeast`.
void refill(kit::Grid* grid, const QList<db::Row>& rows, int atLeast) {
    kit::DocumentScreen::showRows(grid, rows);
    // Example: 3 rows with atLeast 9 add 6 blank lines; 12 rows add none, because qMax stops a
    // negative count.
    grid->set()->appendBlankRows(qMax(0, atLeast - static_cast<int>(rows.size())));
}

// Totals in a row under their grid, so the grid has the width.
void totalsUnder(QWidget* page, QVBoxLayout* layout, const QList<QPair<QString, QWidget*>>& fields) {
    auto* row = new QGridLayout;
    layout->addLayout(row);
    // The placer gets one column per field, so all the totals share a single row.
    kit::FormPlacer at(page, row, static_cast<int>(fields.size()));
    for (const auto& [label, field] : fields)
        at.place(label, field);
}

} // namespace

CostScreen::CostScreen(kit::ScreenHost& host)
    : kit::DocumentScreen(host, u"Frm_cost"_s, u"บันทึกการคิดต้นทุนรายการทัวร์"_s) {
    // Delete passes the version the screen loaded on to remove, and withoutValue drops the
    // SaveResult that remove returns.
    setKeyedCommands({u"cost"_s, [](const db::Database& db, const QString& key, const QVariant& version) {
                          return withoutValue(remove(db, key, version));
                      }});
    addTabs({u"ต้นทุนรายการทัวร์"_s, u"ยอดรายรับ"_s});
    buildCostTab(tab(0));
    buildRevenueTab(tab(1));
    // A tour chosen in the tour lookup is picked as if typed and left.
    lookupFills().call(kit::lookupNames::tour, kTag, [this](const kit::LookupRow& row) {
        m_tourcode->setText(kit::lookupValue(row, u"Tourcode").toString());
        m_tourname->setText(kit::lookupValue(row, u"Tourname").toString());
        pickTour();
        m_tourname->setFocus(Qt::OtherFocusReason);
    });
    // F8 and the revenue tab's pull button both run pullRevenue.
    bindKey(Qt::Key_F8, [this] { pullRevenue(); });
    // This runs last, once every field and grid exists, so the screen opens on an empty sheet.
    clearDocument();
}

void CostScreen::buildCostTab(QWidget* page) {
    auto [costPage, layout, at] = pageForm(page, 3);

    // The number field opens the cost sheet lookup and takes new numbers from the Cost numbering
    // kind.
    m_docno = placeNumberField(at, kCostLookup, kTag, numbering::Kind::Cost);
    at.place(u"วันที่"_s, dateField(u"EdDays"_s));
    m_tourcode = textField(u"EdTourcode"_s, 15, true);
    at.place(u"รหัสทัวร์"_s, m_tourcode, {lookupButton(u"BtnSeekTourcode"_s, kit::lookupNames::tour, kTag)});
    m_tourname = textField(u"EdTourname"_s, 80);
    at.place(u"รายการทัวร์"_s, m_tourname, {}, 2);
    at.place(u"ประเภททัวร์"_s, selectorField(u"ComboTourtype"_s, {u"1 : Group"_s, u"2 : Intensive"_s}));
    // Counts of seats and days take up to nine characters.
    const auto count = [this](const QString& name) {
        kit::NumericEdit* e = numericField(name);
        e->setMaxLength(9);
        return e;
    };
    at.place(u"จำนวนลูกทัวร์"_s, count(u"EdTourquan"_s));
    at.place(u"วันที่เดินทาง"_s, dateField(u"EdBeginday"_s));
    at.place(u"ถึงวันที่"_s, dateField(u"EdEndday"_s));
    at.place(u"จำนวนวัน"_s, count(u"EdTotalday"_s));
    at.place(u"จำนวนที่ขาย"_s, count(u"EdRealquan"_s));
    at.place(u"หมายเหตุ"_s, textField(u"EdComments"_s, 100), {}, 3);
    // Leaving the tour code under Leave::AfterEdit runs pickTour, the same path the tour lookup
    // takes.
    onLeave(m_tourcode, Leave::AfterEdit, [this] { pickTour(); });

    layout->addWidget(new QLabel(u"สรุปยอดค่าใช้จ่าย"_s, page));
    // The type column offers the T and C choices but stores only the first character, the letter
    // computeTotals reads.
    kit::GridColumn type{u"Costtype"_s, u"ชนิดต้นทุน"_s, kit::Editor::Choice};
    type.choices = {u"T:ทัวร์"_s, u"C:ต้นทุน"_s};
    type.storesFirstCharacter = true;
    m_costs = listGrid(u"Costdetail"_s,
                       {{u"Costcode"_s, u"รหัสต้นทุน"_s, kit::Editor::Code, true},
                        {u"Costdes"_s, u"รายละเอียด"_s},
                        {u"Part"_s, u"รายการ"_s, kit::Editor::Text, false, false, {}, 0, 100},
                        {u"Cost"_s, u"ทุน/@"_s, kit::Editor::Number},
                        {u"Costquan"_s, u"จำนวน"_s, kit::Editor::Number},
                        {u"Amountcost"_s, u"รวมเงิน"_s, kit::Editor::Number},
                        type,
                        {u"Apcode"_s, u"รหัสผู้จำหน่าย"_s, kit::Editor::Code, true},
                        {u"Apname"_s, u"ชื่อผู้จำหน่าย"_s}},
                       {}, page);
    kit::WorkingSet* set = m_costs->set();
    // New blank lines start as type T, so a line counts toward SumT unless it is changed to C.
    set->setBlankRow([](kit::WorkingSet& s, int row) { s.setValue(row, u"Costtype", u"T"_s); });
    // The footers count what will be stored, as the totals do.
    m_costs->addFooterSum(u"Amountcost", [set](int r) { return isStoredCost(set->row(r)); });
    layout->addWidget(m_costs, 1);
    totalsUnder(page, layout,
                {{u"ต้นทุนทัวร์"_s, numericField(u"EdSumT"_s)},
                 {u"รวมต้นทุนอื่นๆ"_s, numericField(u"EdSumC"_s)},
                 {u"รวมต้นทุนทั้งสิ้น"_s, numericField(u"EdSumcost"_s)}});
    ListDecl costs;
    costs.grid = m_costs;
    costs.blankRows = kCostRows;
    // Each code cell names its code table, its lookup screen and which lookup columns fill which
    // grid columns. A cost code fills Costcode and Costdes; a supplier fills Apcode and Apname.
    costs.codeCells = {
        {u"Costcode"_s,
         services::CodeTable::Cost,
         u"Frm_seekcostcode"_s,
         kTag,
         {{u"costcode"_s, u"Costcode"_s}, {u"costdes"_s, u"Costdes"_s}}},
        {u"Apcode"_s,
         services::CodeTable::Supplier,
         kit::lookupNames::supplier,
         kTag,
         {{u"Apcode"_s, u"Apcode"_s}, {u"Apname"_s, u"Apname"_s}}},
    };
    // Filling in a code can make a line count toward the totals, so the totals are recomputed.
    costs.afterCode = [this](int) {
        recomputeTotals();
    };
    addList(costs);
    connect(set, &kit::WorkingSet::committed, this, [this](int row, const QString& column) {
        // For cost lines, Costquan and Cost price the line, Amountcost is its amount, and Costtype
        // decides whether it goes to SumT or SumC.
        lineCommitted(m_costs, {u"Costquan", u"Cost", u"Amountcost", u"Costtype"}, row, column);
    });
    // Adding or removing lines changes the totals without any cell being committed.
    connect(m_costs, &kit::Grid::rowsChanged, this, &CostScreen::recomputeTotals);
}

void CostScreen::buildRevenueTab(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    layout->addLayout(top);
    auto* heading = new QLabel(u"สรุปยอดรายรับ"_s, page);
    top->addWidget(heading);
    top->addStretch();
    auto* pull = kit::commandButton(page, u"BtnPull"_s, u"ดึงข้อมูล (F8)"_s, u"ดึงข้อมูลการขาย"_s);
    connect(pull, &QPushButton::clicked, this, &CostScreen::pullRevenue);
    top->addWidget(pull);

    kit::GridOptions options;
    options.rowButtons = false;
    m_revenue = listGrid(u"Pricedetail"_s,
                         {{u"Recvcode"_s, u"รหัสรายรับ"_s, kit::Editor::Code},
                          {u"Recvdes"_s, u"รายละเอียดรายรับ"_s},
                          {u"Price"_s, u"ราคาขายเฉลี่ย/@"_s, kit::Editor::Number},
                          {u"Pricequan"_s, u"จำนวน"_s, kit::Editor::Number},
                          {u"Amountprice"_s, u"รวมเงิน"_s, kit::Editor::Number},
                          {u"Comments"_s, u"หมายเหตุ"_s, kit::Editor::Text, false, false, {}, 0, 100}},
                         options, page);
    kit::WorkingSet* set = m_revenue->set();
    // Only lines with a Recvcode are summed here, the same lines that make up Sumprice.
    m_revenue->addFooterSum(u"Amountprice", [set](int r) { return isStoredRevenue(set->row(r)); });
    layout->addWidget(m_revenue, 1);
    totalsUnder(page, layout,
                {{u"รวมขาย"_s, numericField(u"EdSumprice"_s)},
                 {u"รวมส่วนลด"_s, numericField(u"EdSumreduce"_s)},
                 {u"รวมทั้งสิ้น"_s, numericField(u"EdTotalsale"_s)},
                 {u"จน.เงินที่ชำระ"_s, numericField(u"EdTotalpay"_s)},
                 {u"กำไร/ขาดทุน"_s, numericField(u"EdTotalall"_s)}});
    addList({m_revenue, kRevenueRows, {}, {}});
    connect(set, &kit::WorkingSet::committed, this, [this](int row, const QString& column) {
        // For revenue lines, Pricequan and Price make Amountprice, and Recvcode decides whether a
        // line counts at all.
        lineCommitted(m_revenue, {u"Pricequan", u"Price", u"Amountprice", u"Recvcode"}, row, column);
    });
    connect(m_revenue, &kit::Grid::rowsChanged, this, &CostScreen::recomputeTotals);

    // Leaving any total runs recomputeTotals. The typed Sumreduce and Totalpay feed Totalsale and
    // Totalall, while a hand edit to a computed total is overwritten. The fields are found by
    // their object names.
    for (const char16_t* name : {u"EdSumC", u"EdSumT", u"EdSumcost", u"EdSumprice", u"EdSumreduce",
                                 u"EdTotalsale", u"EdTotalpay", u"EdTotalall"})
        connect(findChild<kit::NumericEdit*>(QString::fromUtf16(name)), &kit::NumericEdit::left, this,
                &CostScreen::recomputeTotals);
}

// ---- Field events

void CostScreen::lineCommitted(kit::Grid* grid, const LineColumns& c, int row, const QString& column) {
    kit::WorkingSet* set = grid->set();
    const bool priced = is(column, c.quantity) || is(column, c.unit);
    if (priced)
        set->setValue(row, c.amount,
                      QVariant::fromValue(lineAmount(set->number(row, c.quantity), set->money(row, c.unit))));
    if (priced || is(column, c.amount) || is(column, c.counts))
        recomputeTotals();
}

void CostScreen::recomputeTotals() {
    // The totals are worked from the lines and head as they stand on screen. Sumreduce and
    // Totalpay are read here but not written.
    const CostSheet s = sheetOnScreen();
    const CostTotals t =
        computeTotals(s.costs, s.revenue, s.head.money(u"Sumreduce"_s), s.head.money(u"Totalpay"_s));
    const auto m = [](Money v) {
        return QVariant::fromValue(v);
    };
    showHead({{u"SumT"_s, m(t.sumT)},
              {u"SumC"_s, m(t.sumC)},
              {u"Sumcost"_s, m(t.sumcost)},
              {u"Sumprice"_s, m(t.sumprice)},
              {u"Totalsale"_s, m(t.totalsale)},
              {u"Totalall"_s, m(t.totalall)}});
}

void CostScreen::pickTour() {
    const QString code = m_tourcode->text().trimmed();
    // Leaving the field empty starts nothing.
    if (code.isEmpty())
        return;
    const db::Database& db = session().database();
    auto stored = findForTour(db, code);
    // A failed lookup shows its error and leaves the screen as it was.
    if (!stored) {
        kit::messages::error(this, stored.error());
        return;
    }
    // One sheet is kept per tour: the stored one is changed, all of it.
    if (*stored) {
        showSheet(**stored);
        // Once the stored sheet is shown, the screen is marked as showing the stored document
        // under the number now in the key field.
        showingStored(keyField()->text());
        return;
    }
    // The lines are cleared before the sales lookup, so an earlier tour's lines do not stay under
    // a new head.
    refill(m_costs, {}, kCostRows);
    refill(m_revenue, {}, kRevenueRows);
    auto tour = tourFromSales(db, code);
    if (!tour) {
        kit::messages::error(this, tour.error());
        return;
    }
    if (*tour) {
        // The head comes from the tour list and its sales, with Realquan set to the sum of the
        // seats sold.
        showHead(**tour);
        return;
    }
    // For an unsold tour, the tour code is cleared as well, the dates are reset to today, the
    // counts to zero and the type to 1.
    kit::messages::warn(this, text::tourNotSold);
    const QDate today = session().today();
    showHead({{u"Tourcode"_s, QString()},
              {u"Tourname"_s, QString()},
              {u"Beginday"_s, today},
              {u"Endday"_s, today},
              {u"Totalday"_s, 0.0},
              {u"Tourquan"_s, 0.0},
              {u"Realquan"_s, 0.0},
              {u"Tourtype"_s, u"1"_s}});
}

void CostScreen::pullRevenue() {
    // The service normalises the typed code itself.
    auto revenue = cost::pullRevenue(session().database(), m_tourcode->text());
    if (!revenue) {
        kit::messages::error(this, revenue.error());
        return;
    }
    // The lines start again from what was sold: nothing stale stays behind.
    refill(m_revenue, revenue->lines, kRevenueRows);
    // Sumreduce and Totalpay come from the sales heads; recomputeTotals then turns them into
    // Totalsale and Totalall.
    showHead({{u"Sumreduce"_s, QVariant::fromValue(revenue->sumreduce)},
              {u"Totalpay"_s, QVariant::fromValue(revenue->totalpay)}});
    recomputeTotals();
    m_revenue->setCurrentCell(0, u"Recvcode");
}

// ---- The document

CostSheet CostScreen::sheetOnScreen() const {
    // The head comes first, then the cost rows, then the revenue rows, the same order the service
    // builds a CostSheet in.
    return {head(), rowsOf(m_costs), rowsOf(m_revenue)};
}

void CostScreen::showSheet(const CostSheet& sheet) {
    fillDocument(sheet.head, {{m_costs, sheet.costs}, {m_revenue, sheet.revenue}});
}

QString CostScreen::validate(Command command) {
    // Other commands need no check and pass with an empty message.
    if (command != Command::SaveNew && command != Command::SaveChanges)
        return {};
    // Both saves store the totals of the lines as they stand.
    recomputeTotals();
    // An empty string lets the save go ahead; any text is the reason for refusing it.
    return cost::validate(sheetOnScreen());
}

mer::Outcome<> CostScreen::storeNew() {
    const auto r = cost::saveNew(session().database(), sheetOnScreen());
    // On success the number the sheet was stored under goes into the number field, since it can
    // differ from the number that was typed.
    if (r.ok())
        m_docno->setText(r->docno);
    return withoutValue(r);
}

mer::Outcome<> CostScreen::storeChanges() {
    return withoutValue(cost::saveChanges(session().database(), sheetOnScreen()));
}

bool CostScreen::loadDocument(const QString& docno) {
    const auto loaded = load(session().database(), docno);
    const CostSheet* sheet = storedOf(loaded);
    // Without a sheet from storedOf the method reports false and shows nothing.
    if (!sheet)
        return false;
    showDocument(sheet->head, {{m_costs, sheet->costs}, {m_revenue, sheet->revenue}});
    return true;
}

} // namespace mer::tours::cost
