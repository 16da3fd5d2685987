#pragma once

namespace mer::tours::cost {

// Registers Frm_cost and its lookup Frm_seekcost.
void registerCostScreens();

} // namespace mer::tours::cost
