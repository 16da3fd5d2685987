#include "tours/registration.h"

#include "kit/screenregistry.h"
#include "tours/tourlistscreen.h"
#include "tours/tourlookups.h"

using namespace Qt::StringLiterals;

namespace mer::tours {

void registerTourScreens() {
    auto& registry = kit::ScreenRegistry::instance();
    registry.add(u"Frm_tourlist"_s, [](kit::ScreenHost& h) { return new TourListScreen(h); });
    registry.add(u"Frm_seektourlist"_s, [](kit::ScreenHost& h) { return new TourLookup(h); });
    registry.add(u"Frm_seektourlistprice"_s, [](kit::ScreenHost& h) { return new TourPriceLookup(h); });
}

} // namespace mer::tours
