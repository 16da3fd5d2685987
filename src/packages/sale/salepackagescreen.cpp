/*
 * Builds the package sale screen on the shared SaleScreen frame. The sale tab holds the number,
 * dates, package, customer and priced lines; the payment tab holds the sales person, commission,
 * comments and payments. Lines are picked through the package price lookup, which is tied to the
 * package code field. Saving goes through saveSale and changeSale. After a new save the screen
 * shows the number drawn and the totals as stored, including the hidden cost total. The travel day
 * is read and written here rather than by the frame.
 */
#include "packages/sale/salepackagescreen.h"

#include "kit/dateedit.h"
#include "kit/fields.h"
#include "kit/grid.h"
#include "kit/lookup.h"
#include "kit/lookupnames.h"
#include "kit/messages.h"
#include "kit/numericedit.h"
#include "kit/selectorcombo.h"
#include "kit/session.h"
#include "kit/workingset.h"
#include "packages/sale/services/salepackageprint.h"
#include "packages/services/packageservice.h"
#include "sales/services/reminder.h"
#include "services/numbering.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mer::packages {

SalePackageScreen::SalePackageScreen(kit::ScreenHost& host)
    : sales::SaleScreen(host, u"Frm_salepackage"_s, u"บันทึกการขายรายการ Package"_s) {
    // Deleting a sale goes through removeSale with the stored version.
    setKeyedCommands(
        {u"salepackage"_s, [](const db::Database& db, const QString& key, const QVariant& version) {
             return withoutValue(packages::removeSale(db, key, version));
         }});
    buildSaleTab();
    buildPaymentTab();
    // The schedule uses the package reminder target, the one salepackageprint registers for
    // reminder printing.
    placeSchedule(sales::kPackageReminderTarget);
    // Declares the columns that the sale lookups carry into a line, each under the same name.
    declareSaleLookups({{u"Apcode"_s, u"Apcode"_s},
                        {u"Pricecode"_s, u"Pricecode"_s},
                        {u"Part"_s, u"Part"_s},
                        {u"Cost"_s, u"Cost"_s},
                        {u"Price"_s, u"Price"_s}});
    // Choosing a package in the package lookup fills the package code, name and commission code
    // fields.
    lookupFills().fields(kit::lookupNames::package, tag(),
                         {{u"Packagecode"_s, u"EdPackagecode"_s},
                          {u"Packagename"_s, u"EdPackagename"_s},
                          {u"Commitcode"_s, u"EdCommitcode"_s}});
    clearDocument();
}

void SalePackageScreen::buildSaleTab() {
    auto [page, layout, at] = tabForm(0);

    // The number field draws from the package sale numbering and looks up stored package sales.
    m_docno = placeNumberField(at, kit::lookupNames::salePackage, tag(), numbering::Kind::PackageSale);
    at.place(u"วันที่"_s, dateField(u"EdDays"_s));
    m_travelday = new kit::DateEdit(page);
    m_travelday->setObjectName(u"EdTravelday"_s);
    at.place(u"วันเดินทาง"_s, m_travelday);
    // Leaving the travel day calls proposeAgainUntouched, since the schedule's balance depends on
    // that day.
    connect(m_travelday, &kit::DateEdit::left, this, &SalePackageScreen::proposeAgainUntouched);
    m_packagecode = textField(u"EdPackagecode"_s, 15, true);
    at.place(u"เลขที่ Package"_s, m_packagecode,
             {lookupButton(u"BtnSeekPackagecode"_s, kit::lookupNames::package, tag(), m_packagecode)});
    m_packagename = textField(u"EdPackagename"_s, 80);
    at.place(u"ชื่อPackage"_s, m_packagename, {}, 3);
    placeCustomer(at, tag(), true);
    placeTaxType(at);

    makeTotalFields();
    // Kept with the lines' costs, never shown.
    m_totalamountcost = numericField(u"EdTotalamountcost"_s);
    m_totalamountcost->setVisible(false);
    kit::GridOptions options;
    options.renumberButton = true;
    options.numberColumn = u"Item"_s;
    // The price code column looks up package prices filtered by the package code field. The pairs
    // tie Amount to Price and Amountcost to Cost, with Quan as the quantity column.
    kit::Grid* grid = placeLines(page, layout, u"Salepackagedetail"_s, u"SalepackagedetailGrid"_s,
                                 {{u"Item"_s, u"No."_s, kit::Editor::Number, false, true},
                                  {u"Pricecode"_s, u"รหัสรายการ"_s, kit::Editor::Code, true},
                                  {u"Part"_s, u"รายการ"_s, kit::Editor::Text, false, false, {}, 220},
                                  {u"Quan"_s, u"จำนวน"_s, kit::Editor::Number},
                                  {u"Price"_s, u"ราคาขาย/@"_s, kit::Editor::Number},
                                  {u"Amount"_s, u"รวมเงิน"_s, kit::Editor::Number}},
                                 options, 8,
                                 {u"Pricecode"_s,
                                  kit::lookupNames::packagePrice,
                                  m_packagecode,
                                  u"Quan"_s,
                                  {{u"Amount"_s, u"Price"_s}, {u"Amountcost"_s, u"Cost"_s}}});
    // Blank lines after Clear are numbered 1, 2, 3 …
    grid->set()->setBlankRow([](kit::WorkingSet& s, int row) { s.setValue(row, u"Item", row + 1); });

    // Runs only after the package code has been edited, not on every exit from the field.
    onLeave(m_packagecode, Leave::AfterEdit, [this] { pickPackage(); });
    // Leaving the total, reduction or tax rate fields works the figures out again.
    recomputeOnLeave({m_totalamount, m_totalreduce, m_taxrate});
}

void SalePackageScreen::buildPaymentTab() {
    auto [page, layout, at] = tabForm(1);
    placeSalesPerson(at);
    placeCommission(at);
    at.place(u"หมายเหตุ"_s, textField(u"EdComments"_s, 100), {}, 4);

    placePayments(page, layout,
                  {u"Salepackagepay"_s,
                   u"SalepackagepayGrid"_s,
                   {u"วันที่รับเงิน"_s, u"อ้างถึง"_s, u"รายการ"_s, u"จำนวนเงินที่รับ"_s},
                   14,
                   u"รวมชำระ"_s,
                   u"รวมคงค้าง"_s});
    // Changing the tax type or payment type also works the figures out again.
    recomputeOnChange({m_saletaxtype, m_paytype});
}

// A blank code, or one with no package, empties both fields. On a database error both fields are
// left as they are. A known code is rewritten in its stored form.
void SalePackageScreen::pickPackage() {
    const QString code = m_packagecode->text().trimmed();
    std::optional<db::Row> found;
    if (!code.isEmpty()) {
        auto r = findPackage(session().database(), code);
        if (!r) {
            kit::messages::error(this, r.error());
            return;
        }
        found = *r;
    }
    m_packagecode->setText(found ? found->text(u"Packagecode"_s) : QString());
    m_packagename->setText(found ? found->text(u"Packagename"_s) : QString());
}

QDate SalePackageScreen::travelDay() const {
    return m_travelday->dateOrNull();
}

// Written as a possibly empty date, so a sale without a travel day can still be stored.
void SalePackageScreen::addOwnHead(db::Row& head) const {
    head.set(u"Travelday"_s, m_travelday->dateOrNull());
}

void SalePackageScreen::showOwnHead(const db::Row& head) {
    m_travelday->setDateOrEmpty(head.date(u"Travelday"_s));
}

void SalePackageScreen::clearExtra() {
    sales::SaleScreen::clearExtra();
    // Unknown until the customer says; the balance then falls due with the deposit.
    m_travelday->clearDate();
}

// ---- The document

QString SalePackageScreen::validate(Command command) {
    // Only the two save commands are checked; every other command passes.
    if (command != Command::SaveNew && command != Command::SaveChanges)
        return {};
    // Same rule as the service's validate: the first line must carry a price code.
    return checkFirstLine(noSaleLines);
}

mer::Outcome<> SalePackageScreen::storeNew() {
    const auto r = saveSale(session().database(), saleOnScreen());
    if (r.ok()) {
        // The number drawn at save time, and the totals as they were stored.
        m_docno->setText(r->docno);
        showFigures(sales::figuresOf(r->head));
        m_totalamountcost->setValue(r->head.money(u"Totalamountcost"_s));
    }
    return withoutValue(r);
}

// Unlike storeNew, the number and totals on screen are not refreshed from the stored result.
mer::Outcome<> SalePackageScreen::storeChanges() {
    return withoutValue(changeSale(session().database(), saleOnScreen()));
}

Outcome<std::optional<sales::SaleRecord>> SalePackageScreen::loadStored(const QString& docno) {
    return packages::loadSale(session().database(), docno);
}

} // namespace mer::packages
