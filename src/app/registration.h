#pragma once
// Tells the kit which screens and print targets the feature folders provide.
// Explicit calls, so that nothing depends on static initialisers surviving
// the link of a static library.

namespace mer::app {

void registerScreens();
void registerPrintTargets();

} // namespace mer::app
