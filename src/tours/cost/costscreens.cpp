#include "tours/cost/costscreens.h"

#include "kit/screenregistry.h"
#include "tours/cost/costlookup.h"
#include "tours/cost/costscreen.h"

using namespace Qt::StringLiterals;

namespace mer::tours::cost {

void registerCostScreens() {
    auto& registry = kit::ScreenRegistry::instance();
    registry.add(u"Frm_cost"_s, [](kit::ScreenHost& h) { return new CostScreen(h); });
    registry.add(u"Frm_seekcost"_s,
                 [](kit::ScreenHost& h) { return new kit::LookupDialog(h, costLookupDef()); });
}

} // namespace mer::tours::cost
