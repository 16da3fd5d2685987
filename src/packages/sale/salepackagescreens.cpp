/*
 * Registers the package sale screen and its document lookup, which is built from the generic sale
 * lookup with the package tables and package columns.
 */
#include "packages/sale/salepackagescreens.h"

#include "kit/lookupnames.h"
#include "kit/screenregistry.h"
#include "packages/sale/salepackagescreen.h"
#include "sales/salelookup.h"

using namespace Qt::StringLiterals;

namespace mer::packages {

namespace {

// Frm_seeksalepackage: stored package sales by date, customer name, package
// name or number.
kit::LookupDef salePackageLookupDef() {
    // packageSaleTables makes the lookup read the same head table that the saves write;
    // Packagecode and Packagename are the columns it shows and searches.
    return sales::saleLookupDef({kit::lookupNames::salePackage, u"ค้นหาข้อมูลการขาย Package"_s,
                                 packageSaleTables, "Packagecode", "Packagename", u"รหัส Package"_s,
                                 u"ชื่อ Package"_s, u"ค้นหาจากชื่อ Package"_s});
}

} // namespace

void registerSalePackageScreens() {
    kit::ScreenRegistry::instance().add({
        {u"Frm_salepackage"_s, kit::screenOf<SalePackageScreen>()},
        {kit::lookupNames::salePackage, kit::screenFrom<kit::LookupDialog>(salePackageLookupDef)},
    });
}

} // namespace mer::packages
