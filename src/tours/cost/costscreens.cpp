/*
 * Registers the cost sheet screen, and its lookup dialog built from costLookupDef, under their
 * screen names.
 */
#include "tours/cost/costscreens.h"

#include "kit/screenregistry.h"
#include "tours/cost/costlookup.h"
#include "tours/cost/costscreen.h"

using namespace Qt::StringLiterals;

namespace mer::tours::cost {

void registerCostScreens() {
    kit::ScreenRegistry::instance().add({
        {u"Frm_cost"_s, kit::screenOf<CostScreen>()},
        {u"Frm_seekcost"_s, kit::screenFrom<kit::LookupDialog>(costLookupDef)},
    });
}

} // namespace mer::tours::cost
