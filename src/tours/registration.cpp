/*
 * Registers three screens by name with the shared screen registry: the tour list form and the tour
 * and tour price lookups, each built when asked for.
 */
#include "tours/registration.h"

#include "kit/lookupnames.h"
#include "kit/screenregistry.h"
#include "tours/tourlistscreen.h"
#include "tours/tourlookups.h"

using namespace Qt::StringLiterals;

namespace mer::tours {

void registerTourScreens() {
    kit::ScreenRegistry::instance().add({
        {u"Frm_tourlist"_s, kit::screenOf<TourListScreen>()},
        {kit::lookupNames::tour, kit::screenOf<TourLookup>()},
        {kit::lookupNames::tourPrice, kit::screenOf<TourPriceLookup>()},
    });
}

} // namespace mer::tours
