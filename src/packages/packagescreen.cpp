/*
 * The package record screen: it builds its three tabs, saves and loads the package through the
 * package service, and opens the price list screen. The description and city grids are stored with
 * the head fields through packageOnScreen. The supplier price lists are shown by a SupplierPrices
 * widget, which loadDocument and refreshSuppliers fill and clearExtra empties; it is never saved
 * from here. openPriceList first checks that the package is stored, then opens Frm_packageprice
 * for the supplier currently chosen.
 */
#include "packages/packagescreen.h"

#include "kit/fields.h"
#include "kit/grid.h"
#include "kit/lookupnames.h"
#include "kit/messages.h"
#include "kit/screenhost.h"
#include "kit/selectorcombo.h"
#include "kit/session.h"
#include "kit/workingset.h"
#include "packages/packagepricescreen.h"
#include "packages/services/packageprint.h"
#include "packages/services/packageservice.h"
#include "packages/supplierprices.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mer::packages {

PackageScreen::PackageScreen(kit::ScreenHost& host)
    : kit::DocumentScreen(host, u"Frm_package"_s, u"บันทึกรายการ Package"_s) {
    // Deleting a package goes through remove with the stored version. withoutValue drops the
    // result value so the frame gets a plain outcome.
    setKeyedCommands({u"package"_s,
                      [](const db::Database& db, const QString& key, const QVariant& version) {
                          return withoutValue(remove(db, key, version));
                      },
                      true});
    addTabs({u"ส่วนที่1"_s, u"ส่วนที่2"_s, u"ส่วนที่3"_s});

    // The package and its description lines.
    auto [first, layout, at] = pageForm(tab(0), 2);
    m_code = textField(u"EdPackagecode"_s, 15, true);
    at.place(u"เลขที่ Package"_s, m_code,
             {lookupButton(u"BtnSeekPackagecode"_s, kit::lookupNames::package, objectName())});
    // The code field is the document key; noPackageCode is its message when the key is blank.
    setKeyField(m_code, text::noPackageCode);
    setDocumentLookup(kit::lookupNames::package, u"Packagecode"_s);
    at.place(u"ชื่อ Package"_s, textField(u"EdPackagename"_s, 100));
    at.place(u"ระยะเวลา"_s, textField(u"EdPackagetime1"_s, 100));
    at.place(QString(), textField(u"EdPackagetime2"_s, 100));
    QLineEdit* commit = textField(u"EdCommitcode"_s, 15, true);
    at.place(u"รหัสอัตราค่าคอมฯ"_s, commit,
             {lookupButton(u"BtnSeekCommitcode"_s, kit::lookupNames::commission, objectName())});
    at.place(u"สถานะรายการ"_s, selectorField(u"ComboPackagestatus"_s, {u"N : ยังไม่ปิด"_s, u"Y : ปิดรายการ"_s}));
    // Above the lines, so that it shows on a laptop screen.
    at.place(u"หมายเหตุ"_s, textField(u"EdPackagecomments"_s, 100), {}, 2);
    // Ties the commission code field to the commission code table and its lookup.
    codeField(commit, services::CodeTable::Commission, kit::lookupNames::commission, commissionCopy());

    layout->addWidget(new QLabel(u"รายละเอียดรายการ Package"_s, first));
    kit::GridOptions memoOptions;
    memoOptions.gridKeys = false;
    memoOptions.numberColumn = u"Item"_s;
    m_memo = listGrid(u"Packagememo"_s,
                      {{u"Item"_s, u"No."_s, kit::Editor::Code, false, true, {}, 50},
                       {u"Packagememo"_s, u"รายละเอียด"_s, kit::Editor::Text, false, false, {}, 600, 250}},
                      memoOptions, first);
    // A new blank row numbers itself from its position: row 0 gets Item 1, row 1 gets Item 2.
    m_memo->set()->setBlankRow([](kit::WorkingSet& s, int row) { s.setValue(row, u"Item", row + 1); });
    layout->addWidget(m_memo, 1);
    // The description grid is kept with 12 blank rows.
    addList({m_memo, 12, {}, {}});

    // The suppliers' price lists, read-only.
    QWidget* second = tab(1);
    auto* priceLayout = new QHBoxLayout(second);
    // The supplier widget reads from the session database directly, apart from the screen's own
    // load and save.
    m_prices = new SupplierPrices(session().database(), second);
    priceLayout->addWidget(m_prices, 1);
    auto* side = new QVBoxLayout;
    priceLayout->addLayout(side);
    auto* plus = kit::smallButton(second, u"BtnSupplierPlus"_s, u"+"_s, u"เพิ่มรายการ (Ins)"_s);
    auto* minus = kit::smallButton(second, u"BtnSupplierMinus"_s, u"-"_s, u"ลบรายการ (Del)"_s);
    auto* adjust = kit::commandButton(second, u"BtnAdjust"_s, u"ปรับ (F8)"_s, u"ปรับปรุงข้อมูล"_s);
    side->addWidget(plus);
    side->addWidget(minus);
    side->addWidget(adjust);
    side->addStretch();
    // The + and − buttons only add or remove a blank supplier row in the widget; nothing is stored
    // from here.
    connect(plus, &QToolButton::clicked, m_prices, &SupplierPrices::appendBlankSupplier);
    connect(minus, &QToolButton::clicked, m_prices, &SupplierPrices::removeBlankSupplier);
    connect(adjust, &QPushButton::clicked, this, &PackageScreen::openPriceList);
    // Failures inside the supplier widget surface as error messages on this screen.
    connect(m_prices, &SupplierPrices::failed, this,
            [this](const QString& e) { kit::messages::error(this, e); });
    // F8 does the same as the Adjust button.
    bindKey(Qt::Key_F8, [this] { openPriceList(); });

    // The cities it visits.
    QWidget* third = tab(2);
    auto* cityLayout = new QVBoxLayout(third);
    cityLayout->addWidget(new QLabel(u"เมือง/ประเทศที่ไป"_s, third));
    kit::GridOptions cityOptions;
    cityOptions.gridKeys = false;
    m_cities = listGrid(u"Packagecity"_s,
                        {{u"Citycode"_s, u"รหัสเมือง"_s, kit::Editor::Code, true},
                         {u"Citydes"_s, u"ชื่อเมือง"_s},
                         {u"Countrycode"_s, u"รหัสประเทศ"_s, kit::Editor::Code},
                         {u"Countrydes"_s, u"ชื่อประเทศ"_s},
                         {u"Countcode"_s, u"รหัสทวีป"_s, kit::Editor::Code},
                         {u"Countdes"_s, u"ชื่อทวีป"_s}},
                        cityOptions, third);
    cityLayout->addWidget(m_cities, 1);
    // Typing a city code fills all six city columns from Frm_seekcitycode. Each pair maps a lookup
    // field to a grid column.
    addList({.grid = m_cities,
             .blankRows = 16,
             .codeCells = {{u"Citycode"_s,
                            services::CodeTable::City,
                            u"Frm_seekcitycode"_s,
                            objectName(),
                            {{u"citycode"_s, u"Citycode"_s},
                             {u"citydes"_s, u"Citydes"_s},
                             {u"countrycode"_s, u"Countrycode"_s},
                             {u"countrydes"_s, u"Countrydes"_s},
                             {u"countcode"_s, u"Countcode"_s},
                             {u"countdes"_s, u"Countdes"_s}}}}});

    // Called last, once every widget and grid exists, so the screen opens empty.
    clearDocument();
}

// Head fields plus the rows of both grids, in the order the Package struct takes them.
Package PackageScreen::packageOnScreen() const {
    return {head(), rowsOf(m_memo), rowsOf(m_cities)};
}

mer::Outcome<> PackageScreen::storeNew() {
    return packages::saveNew(session().database(), packageOnScreen());
}

mer::Outcome<> PackageScreen::storeChanges() {
    return packages::saveChanges(session().database(), packageOnScreen());
}

// Returns false when storedOf yields no package, so the frame treats the code as not found.
bool PackageScreen::loadDocument(const QString& code) {
    const auto loaded = load(session().database(), code);
    const Package* p = storedOf(loaded);
    if (!p)
        return false;
    showDocument(p->head, {{m_memo, p->memo}, {m_cities, p->cities}});
    // Any status but "N" shows as closed.
    findChild<kit::SelectorCombo*>(u"ComboPackagestatus"_s)
        ->setCurrentIndex(p->head.text(u"Packagestatus"_s) == u"N" ? 0 : 1);
    // The supplier list is read again for the loaded package's stored code.
    m_prices->showPackage(p->head.text(u"Packagecode"_s));
    return true;
}

void PackageScreen::clearExtra() {
    m_prices->clear();
}

// Uses the code as it stands in the field, which may differ from the package last loaded.
void PackageScreen::refreshSuppliers() {
    m_prices->showPackage(m_code->text());
}

// A database error and a package that is not stored get different messages; in both cases no
// screen opens.
void PackageScreen::openPriceList() {
    auto package = findPackage(session().database(), m_code->text());
    if (!package) {
        kit::messages::error(this, package.error());
        return;
    }
    if (!*package) {
        kit::messages::warn(this, text::packageNotFound);
        return;
    }
    // If the host gives back no screen, or one of another type, qobject_cast yields null and
    // nothing more happens.
    auto* screen = qobject_cast<PackagePriceScreen*>(host().openScreen(u"Frm_packageprice"_s));
    if (!screen)
        return;
    // Passes the package code from the stored record, not the typed text. The supplier is the one
    // chosen in the widget; the header describes a blank supplier as a new list.
    screen->showPriceList((*package)->text(u"Packagecode"_s), m_prices->currentSupplier());
}

} // namespace mer::packages
