#pragma once
// The printed cost sheet ("รายงานการคิดต้นทุนรายการทัวร์", Letter landscape):
// the head once, the cost lines, the revenue lines on a page of their own,
// then the totals with cost and profit per traveller. The same job serves F5
// on the screen and `meridane-cli print cost <Docno>`.

#include "core/money.h"
#include "core/outcome.h"
#include "printtargets/printtargets.h"

namespace mer::tours::cost {

// `amount` per traveller, 0 when there is none.
Money perTraveller(Money amount, double travellers);

// request.key is the document number.
Outcome<printing::PrintOutcome> costPrint(const printing::PrintRequest& request);

// Adds "cost" to the print targets.
void registerCostPrintTargets();

} // namespace mer::tours::cost
