#pragma once

namespace mer::packages {

// Frm_salepackage and its document lookup Frm_seeksalepackage.
void registerSalePackageScreens();

} // namespace mer::packages
