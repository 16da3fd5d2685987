/*
 * Registers the tour sale screen and its sale lookup in the screen registry; the lookup is built
 * from saleTourLookupDef.
 */
#include "tours/saletour/saletourscreens.h"

#include "kit/lookupnames.h"
#include "kit/screenregistry.h"
#include "tours/saletour/saletourlookup.h"
#include "tours/saletour/saletourscreen.h"

using namespace Qt::StringLiterals;

namespace mer::tours {

void registerSaleTourScreens() {
    kit::ScreenRegistry::instance().add({
        {u"Frm_saletour"_s, kit::screenOf<TourSaleScreen>()},
        {kit::lookupNames::saleTour, kit::screenFrom<kit::LookupDialog>(saleTourLookupDef)},
    });
}

} // namespace mer::tours
