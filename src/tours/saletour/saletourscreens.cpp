#include "tours/saletour/saletourscreens.h"

#include "kit/screenregistry.h"
#include "tours/saletour/saletourlookup.h"
#include "tours/saletour/saletourscreen.h"

using namespace Qt::StringLiterals;

namespace mer::tours {

void registerSaleTourScreens() {
    auto& registry = kit::ScreenRegistry::instance();
    registry.add(u"Frm_saletour"_s, [](kit::ScreenHost& h) { return new TourSaleScreen(h); });
    registry.add(u"Frm_seeksaletour"_s,
                 [](kit::ScreenHost& h) { return new kit::LookupDialog(h, saleTourLookupDef()); });
}

} // namespace mer::tours
