#pragma once

namespace mer::tours {

// Adds Frm_saletour and Frm_seeksaletour to the screen registry.
void registerSaleTourScreens();

} // namespace mer::tours
