#pragma once

namespace mer::goods {

// Frm_sale, Frm_surin, Frm_surout and their document lookups.
void registerGoodsScreens();

} // namespace mer::goods
