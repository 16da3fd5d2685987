#include "packages/sale/salepackagescreens.h"

#include "kit/screenregistry.h"
#include "packages/sale/salepackagescreen.h"
#include "sales/salelookup.h"

using namespace Qt::StringLiterals;

namespace mer::packages {

namespace {

// Frm_seeksalepackage: stored package sales by date, customer name, package
// name or number.
kit::LookupDef salePackageLookupDef() {
    return sales::saleLookupDef({u"Frm_seeksalepackage"_s, u"ค้นหาข้อมูลการขาย Package"_s, packageSaleTables,
                                 "Packagecode", "Packagename", u"รหัส Package"_s, u"ชื่อ Package"_s,
                                 u"ค้นหาจากชื่อ Package"_s});
}

} // namespace

void registerSalePackageScreens() {
    auto& registry = kit::ScreenRegistry::instance();
    registry.add(u"Frm_salepackage"_s, [](kit::ScreenHost& h) { return new SalePackageScreen(h); });
    registry.add(u"Frm_seeksalepackage"_s,
                 [](kit::ScreenHost& h) { return new kit::LookupDialog(h, salePackageLookupDef()); });
}

} // namespace mer::packages
