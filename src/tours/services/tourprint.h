#pragma once
// The three prints of a tour programme, chosen by the tab F5 is pressed on:
// tabs 1-2 the tour's details, itinerary and prices; tabs 3-4 its cities,
// visas, tour leaders and agencies; tabs 5-6 its tickets and hotels. The same
// jobs serve the screen and `meridane-cli print tourlist`.

#include "core/outcome.h"
#include "printtargets/printtargets.h"

namespace mer::tours {

enum class TourPrint { Details, Places, Transport };

// Tab 1 … 6 of the screen (0 counts as the first).
TourPrint tourPrintOfTab(int tab);
QString tourPrintTemplate(TourPrint print);

// request.key is the tour code. Nothing to print: the tour is not stored, or
// it has none of the lists this print shows.
Outcome<printing::PrintOutcome> tourListPrint(const printing::PrintRequest& request);

// Adds "tourlist" to the print targets.
void registerTourPrintTargets();

} // namespace mer::tours
