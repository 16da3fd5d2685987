/*
 * Builds the sale entry form on the shared goods document frame: a four-column head form, the
 * Saledetail grid with a summed Amount footer, and a column of totals beside the grid, with three
 * cost and profit fields made but hidden. The grid's line editor fills code, description, unit,
 * cost and price from the goods code table, and entering Quan updates Amountcost and Amount from
 * Cost and Price. Totals are recomputed when the discount field is left or a tax type is chosen.
 * Construction ends with clearDocument, which sets up an empty sale; clearExtra then puts the
 * company's tax rate back into it.
 */
#include "goods/salescreen.h"

#include "kit/dateedit.h"
#include "kit/fields.h"
#include "kit/grid.h"
#include "kit/lookupnames.h"
#include "kit/numericedit.h"
#include "kit/selectorcombo.h"
#include "kit/session.h"
#include "kit/workingset.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mer::goods {

namespace {

const QString kTag = u"Frm_sale"_s;
// The number of empty lines the grid is given through addLines.
constexpr int kBlankLines = 10;

} // namespace

SaleScreen::SaleScreen(kit::ScreenHost& host)
    : GoodsDocumentScreen(host, DocumentKind::Sale, kTag, u"บันทึกการขายสินค้าอื่นๆ"_s) {
    auto* form = new QGridLayout;
    body()->addLayout(form);
    // Places each labelled field into the head form, four columns to a row.
    kit::FormPlacer at(this, form, 4);

    placeNumber(at, u"Frm_seeksale"_s);
    at.place(u"วันที่"_s, dateField(u"EdDays"_s));
    kit::NumericEdit* taxrate = numericField(u"EdTaxrate"_s);
    taxrate->setMaxLength(9);
    at.place(u"อัตราภาษี"_s, taxrate);
    kit::SelectorCombo* taxtype =
        selectorField(u"ComboSaletaxtype"_s, {u"1 : รวมใน"_s, u"2 : แยกนอก"_s, u"3 : ไม่คิด"_s});
    at.place(u"ประเภทภาษี"_s, taxtype);

    placeCustomer(at, kTag, false);
    kit::SelectorCombo* paytype = selectorField(u"Combopaytype"_s, {u"1 : สด"_s, u"2 : เชื่อ"_s, u"3 : ฟรี"_s});
    at.place(u"ชนิดการขาย"_s, paytype);
    at.place(u"รายละเอียด"_s, textField(u"EdPaydes"_s, 80));

    QLineEdit* commitcode = textField(u"EdCommitcode"_s, 15, true);
    at.place(u"รหัสคอมมิสชั่น"_s, commitcode,
             {lookupButton(u"BtnSeekCommitcode"_s, kit::lookupNames::commission, kTag)});
    QLineEdit* personcode = textField(u"EdPersoncode"_s, 15, true);
    at.place(u"รหัสพนักงาน"_s, personcode,
             {lookupButton(u"BtnSeekPersoncode"_s, kit::lookupNames::staff, kTag)});
    at.place(u"ชื่อ"_s, textField(u"EdPersonname"_s, 80), {}, 2);
    at.place(u"หมายเหตุ"_s, textField(u"EdComments"_s, 100), {}, 4);

    kit::GridOptions options;
    // With Item as the number column, the grid can renumber its lines on request.
    options.renumberButton = true;
    options.numberColumn = u"Item"_s;
    kit::Grid* grid = listGrid(u"Saledetail"_s,
                               {{u"Item"_s, u"No."_s, kit::Editor::Number, false, true},
                                {u"Stcode"_s, u"รหัสสินค้า"_s, kit::Editor::Code, true},
                                {u"Stdes"_s, u"รายละเอียด"_s},
                                {u"Stcount"_s, u"หน่วยนับ"_s},
                                {u"Price"_s, u"ราคาขาย/@"_s, kit::Editor::Number},
                                {u"Quan"_s, u"จำนวน"_s, kit::Editor::Number},
                                {u"Amount"_s, u"รวม"_s, kit::Editor::Number}},
                               options, this);
    kit::WorkingSet* set = grid->set();
    // A new blank row is numbered from its index: row 0 gets Item 1, row 9 gets Item 10.
    set->setBlankRow([](kit::WorkingSet& s, int row) { s.setValue(row, u"Item", row + 1); });
    // The line number needs the width of its heading only.
    grid->view()->setColumnWidth(grid->columnOf(u"Item"),
                                 grid->view()->fontMetrics().horizontalAdvance(u"No. 99"_s) + 16);
    // The footer sums only lines with a filled Stcode, the same lines sumOf counts, so it agrees
    // with the Totalamount a save computes.
    grid->addFooterSum(u"Amount", [set, this](int r) { return isStoredLine(def(), set->row(r)); });
    // The totals stand beside the lines they sum, after them in the Enter
    // walk (F11 leaves the grid for the first); cost and profit are kept but
    // not shown.
    kit::NumericEdit* totalamount = numericField(u"EdTotalamount"_s);
    kit::NumericEdit* totalreduce = numericField(u"EdTotalreduce"_s);
    const QList<QPair<QString, kit::NumericEdit*>> shown{{u"รวมเงิน"_s, totalamount},
                                                         {u"ส่วนลด"_s, totalreduce},
                                                         {u"มูลค่าสินค้า"_s, numericField(u"EdTotaltrade"_s)},
                                                         {u"รวมภาษี"_s, numericField(u"EdTotaltax"_s)},
                                                         {u"รวมทั้งสิ้น"_s, numericField(u"EdTotalall"_s)}};
    // The hidden fields are still made, so the screen holds the cost and profit columns without
    // showing them.
    for (const char16_t* hidden : {u"EdTotalcost", u"EdTotalamountcost", u"EdTotalprofit"})
        numericField(QString::fromUtf16(hidden))->setVisible(false);

    // Ties the grid to the Totalamount field it is summed into.
    grid->setTotalField(totalamount);
    auto* linesRow = new QHBoxLayout;
    body()->addLayout(linesRow, 1);
    linesRow->addWidget(grid, 1);
    auto* totals = new QGridLayout;
    linesRow->addLayout(totals);
    // One row per shown total: its label in column 0 and its field in column 1.
    for (int i = 0; i < shown.size(); ++i) {
        totals->addWidget(new QLabel(shown.at(i).first, this), i, 0);
        totals->addWidget(shown.at(i).second, i, 1);
    }
    // A stretching row after the last total keeps the five totals together at the top.
    totals->setRowStretch(static_cast<int>(shown.size()), 1);

    // Stcode is looked up in the goods table; its stcost and stprice fill the line's Cost and
    // Price.
    addLines(grid, kBlankLines,
             {u"Stcode"_s,
              services::CodeTable::Goods,
              u"Frm_seekstcode"_s,
              kTag,
              {{u"stcode"_s, u"Stcode"_s},
               {u"stdes"_s, u"Stdes"_s},
               {u"stcount"_s, u"Stcount"_s},
               {u"stcost"_s, u"Cost"_s},
               {u"stprice"_s, u"Price"_s}}},
             {u"Quan"_s, {{u"Amountcost"_s, u"Cost"_s}, {u"Amount"_s, u"Price"_s}}});

    staffField(personcode);
    // The commission code is checked against the commission table and filled through the
    // commission lookup.
    codeField(commitcode, services::CodeTable::Commission, kit::lookupNames::commission, commissionCopy());

    // The totals follow the discount and the tax type the user chooses; the
    // tax rate alone waits for either, or for a line.
    connect(totalreduce, &kit::NumericEdit::left, this, &SaleScreen::recomputeTotals);
    // activated fires only on the user's choice, not when the document sets the combo.
    connect(taxtype, &QComboBox::activated, this, &SaleScreen::recomputeTotals);
    // Called last, once every field it clears exists.
    clearDocument();
}

// The tax rate of a new document starts at the session company's rate.
void SaleScreen::clearExtra() {
    // The frame has zeroed every total, the hidden ones included.
    findChild<kit::NumericEdit*>(u"EdTaxrate"_s)->setNumber(session().company().taxRate);
}

} // namespace mer::goods
