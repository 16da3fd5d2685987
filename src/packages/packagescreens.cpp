#include "packages/packagescreens.h"

#include "kit/screenregistry.h"
#include "packages/packagelookups.h"
#include "packages/packagepricescreen.h"
#include "packages/packagescreen.h"

using namespace Qt::StringLiterals;

namespace mer::packages {

void registerPackageScreens() {
    auto& registry = kit::ScreenRegistry::instance();
    registry.add(u"Frm_package"_s, [](kit::ScreenHost& h) { return new PackageScreen(h); });
    registry.add(u"Frm_packageprice"_s, [](kit::ScreenHost& h) { return new PackagePriceScreen(h); });
    registry.add(u"Frm_seekpackage"_s,
                 [](kit::ScreenHost& h) { return new kit::LookupDialog(h, packageLookupDef()); });
    registry.add(u"Frm_seekpackageprice"_s, [](kit::ScreenHost& h) { return new PackagePriceLookup(h); });
}

} // namespace mer::packages
