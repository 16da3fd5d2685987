#pragma once

namespace mer::packages {

// Registers Frm_package, Frm_packageprice and their lookups.
void registerPackageScreens();

} // namespace mer::packages
