#pragma once

namespace mer::reports {

// Adds every report screen (reports::reportScreens()) to the screen registry.
void registerReportScreens();

} // namespace mer::reports
