#pragma once

namespace mer::parties {

// Adds the customer, supplier and staff screens, their lookups and the
// Christian-era date dialog to the screen registry.
void registerPartyScreens();

} // namespace mer::parties
