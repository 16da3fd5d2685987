#pragma once

namespace mer::tours {

// Adds the tour programme screen and the tour lookups to the screen registry.
void registerTourScreens();

} // namespace mer::tours
