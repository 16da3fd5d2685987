#pragma once
// The package prints: by the package screen's tab, the package with its
// description lines (1), its price lists grouped by supplier (2) and its
// cities (3); and one supplier's price list with its sums. The same jobs
// serve F5 on the screens and `meridane-cli print package|packageprice`.

#include "core/outcome.h"
#include "printtargets/printtargets.h"

namespace mer::packages {

// request.key is the package code, request.tab the package screen's tab.
Outcome<printing::PrintOutcome> packagePrint(const printing::PrintRequest& request);
// request.key is the package code, request.secondKey the supplier.
Outcome<printing::PrintOutcome> priceListPrint(const printing::PrintRequest& request);

// Adds "package" (three tabs) and "packageprice" to the print targets.
void registerPackagePrintTargets();

} // namespace mer::packages
