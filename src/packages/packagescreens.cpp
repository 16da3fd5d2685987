/*
 * Registers the package screen, the price list screen and their two lookups with the screen
 * registry, under the names used to open them. For example, PackageScreen::openPriceList opens
 * Frm_packageprice.
 */
#include "packages/packagescreens.h"

#include "kit/lookupnames.h"
#include "kit/screenregistry.h"
#include "packages/packagelookups.h"
#include "packages/packagepricescreen.h"
#include "packages/packagescreen.h"

using namespace Qt::StringLiterals;

namespace mer::packages {

void registerPackageScreens() {
    kit::ScreenRegistry::instance().add({
        {u"Frm_package"_s, kit::screenOf<PackageScreen>()},
        {u"Frm_packageprice"_s, kit::screenOf<PackagePriceScreen>()},
        {kit::lookupNames::package, kit::screenFrom<kit::LookupDialog>(packageLookupDef)},
        {kit::lookupNames::packagePrice, kit::screenOf<PackagePriceLookup>()},
    });
}

} // namespace mer::packages
