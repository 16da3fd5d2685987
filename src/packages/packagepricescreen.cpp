/*
 * A screen for one supplier's price lines on one package: a head holding the package code
 * (read-only, filled by a lookup or by the caller) and the supplier, and a grid of price items.
 * Storing, changing and removing go through the package service, and on success the package
 * screen's supplier list is refreshed at once. When this screen is destroyed, a queued call
 * reopens the package screen, if it is still there, and refreshes it once more. showPriceList is
 * the way in from outside: it clears the screen and loads the stored list for a package and
 * supplier.
 */
#include "packages/packagepricescreen.h"

#include "kit/fields.h"
#include "kit/grid.h"
#include "kit/lookupnames.h"
#include "kit/messages.h"
#include "kit/screenhost.h"
#include "kit/session.h"
#include "kit/upperlineedit.h"
#include "kit/workingset.h"
#include "packages/packagescreen.h"
#include "packages/services/packageprint.h"
#include "packages/services/packageservice.h"

#include <QApplication>
#include <QGridLayout>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mer::packages {

PackagePriceScreen::PackagePriceScreen(kit::ScreenHost& host)
    : kit::DocumentScreen(host, u"Frm_packageprice"_s, u"บันทึกรายละเอียดผู้จำหน่าย Package"_s) {
    auto [page, layout, at] = pageForm(new QWidget(this), 2);
    body()->addWidget(page, 1);

    // The package stays when the screen is cleared: it is the package screen's.
    m_packagecode = new kit::UpperLineEdit(page);
    m_packagecode->setObjectName(u"EdPackagecode"_s);
    m_packagecode->setMaxLength(15);
    // Read-only: the package comes from the lookup button or from showPriceList, never from
    // typing.
    m_packagecode->setReadOnly(true);
    at.place(u"เลขที่ Package"_s, m_packagecode,
             {lookupButton(u"BtnSeekPackagecode"_s, kit::lookupNames::package, objectName())});
    setKeyField(m_packagecode, text::noPackageCode);
    at.newRow();
    m_apcode = textField(u"EdApcode"_s, 15, true);
    at.place(u"รหัสผู้จำหน่าย"_s, m_apcode,
             {lookupButton(u"BtnSeekApcode"_s, kit::lookupNames::supplier, objectName())});
    at.place(u"คำนำหน้าชื่อ"_s, textField(u"EdAptitle"_s, 30));
    at.place(u"ชื่อผู้จำหน่าย"_s, textField(u"EdApname"_s, 100), {}, 2);
    setFocusAfterClear(m_apcode);
    lookupFills().fields(kit::lookupNames::package, objectName(), {{u"Packagecode"_s, u"EdPackagecode"_s}});
    codeField(m_apcode, services::CodeTable::Supplier, kit::lookupNames::supplier,
              {{u"Apcode"_s, u"EdApcode"_s}, {u"Aptitle"_s, u"EdAptitle"_s}, {u"Apname"_s, u"EdApname"_s}});

    kit::GridOptions options;
    options.gridKeys = false;
    // Pricecode is edited as a code, with the item's Part filled from the chosen price code.
    m_lines = listGrid(u"Packagepricedetail"_s,
                       {{u"Pricecode"_s, u"รหัสรายการ"_s, kit::Editor::Code, true},
                        {u"Part"_s, u"รายการ"_s},
                        {u"Cost"_s, u"ราคาต้นทุน/@"_s, kit::Editor::Number},
                        {u"Price"_s, u"ราคาขาย/@"_s, kit::Editor::Number}},
                       options, page);
    layout->addWidget(m_lines, 1);
    kit::WorkingSet* set = m_lines->set();
    addList({.grid = m_lines,
             .blankRows = 16,
             .codeCells = {{u"Pricecode"_s,
                            services::CodeTable::PackagePrice,
                            u"Frm_seekpackagepricecode"_s,
                            objectName(),
                            {{u"Pricecode"_s, u"Pricecode"_s}, {u"Part"_s, u"Part"_s}}}},
             // A price item chosen anew is priced anew.
             .afterCode = [set](int row) {
                 // Money() is the zero amount, so both cells start from nothing for the new item.
                 set->setValue(row, u"Cost", QVariant::fromValue(Money()));
                 set->setValue(row, u"Price", QVariant::fromValue(Money()));
             }});

    // Puts the screen in its empty state as soon as it is built.
    clearDocument();
}

PackagePriceScreen::~PackagePriceScreen() {
    // The package screen, when it is open, lists the suppliers as they now
    // are; a closed one is not opened for it.
    QPointer<QObject> main(dynamic_cast<QObject*>(&host()));
    kit::ScreenHost* screens = &host();
    // Queued on qApp, since this screen is being destroyed and the call runs only after it is
    // gone.
    QMetaObject::invokeMethod(
        qApp,
        [main, screens] {
            // Back to the package screen the price list was opened from.
            if (main && screens->findScreen(u"Frm_package"_s) && screens->openScreen(u"Frm_package"_s))
                refreshPackageScreen(*screens);
        },
        Qt::QueuedConnection);
}

void PackagePriceScreen::refreshPackageScreen(const kit::ScreenHost& screens) {
    // qobject_cast gives null when no package screen is open, and then nothing happens.
    if (auto* package = qobject_cast<PackageScreen*>(screens.findScreen(u"Frm_package"_s)))
        package->refreshSuppliers();
}

// Gives back the outcome unchanged; only a success triggers the refresh.
mer::Outcome<> PackagePriceScreen::refreshedAfter(mer::Outcome<> outcome) {
    // What was stored shows on the package screen at once, not only once
    // the price list closes.
    if (outcome.ok())
        refreshPackageScreen(host());
    return outcome;
}

void PackagePriceScreen::showPriceList(const QString& packagecode, const QString& apcode) {
    // Cleared first, so the lines of the supplier shown before do not stay.
    clearDocument();
    m_packagecode->setText(packagecode.trimmed().toUpper());
    // With no supplier only the package code is filled, leaving a new list to enter.
    if (apcode.trimmed().isEmpty())
        return;
    auto stored = loadPriceList(session().database(), packagecode, apcode);
    if (!stored) {
        kit::messages::error(this, stored.error());
        return;
    }
    // No stored list for this package and supplier: the screen stays as a new document.
    if (!*stored)
        return;
    showStoredHead((*stored)->head);
    m_lines->set()->assignRows((*stored)->lines);
    showingStored(m_packagecode->text());
}

QString PackagePriceScreen::validate(Command command) {
    // Printing needs no supplier; every other command does.
    if (command != Command::Print && m_apcode->text().trimmed().isEmpty())
        return text::noSupplier;
    return {};
}

PriceList PackagePriceScreen::priceListOnScreen() const {
    PriceList list;
    list.head = head();
    // The package code is trimmed and upper-cased over whatever the head holds.
    list.head.set(u"Packagecode"_s, m_packagecode->text().trimmed().toUpper());
    list.lines = m_lines->set()->rows();
    return list;
}

mer::Outcome<> PackagePriceScreen::storeNew() {
    return refreshedAfter(savePriceList(session().database(), priceListOnScreen()));
}

mer::Outcome<> PackagePriceScreen::storeChanges() {
    return refreshedAfter(changePriceList(session().database(), priceListOnScreen()));
}

mer::Outcome<> PackagePriceScreen::removeStored() {
    // The version stored with the loaded list is passed along with the package and supplier codes.
    return refreshedAfter(
        removePriceList(session().database(), m_packagecode->text(), m_apcode->text(), storedVersion()));
}

mer::Outcome<> PackagePriceScreen::print() {
    // Printing is keyed by the package and, second, the supplier.
    return kit::printThrough(*this, u"packageprice"_s,
                             {.key = m_packagecode->text(), .secondKey = m_apcode->text()});
}

} // namespace mer::packages
