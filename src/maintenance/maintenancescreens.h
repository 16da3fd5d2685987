#pragma once

namespace mer::maintenance {

// Registers Frm_zip, Frm_unzip and Frm_deldata.
void registerMaintenanceScreens();

} // namespace mer::maintenance
