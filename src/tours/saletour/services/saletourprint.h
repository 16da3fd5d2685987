#pragma once
// The booking and sale form of a stored tour sale ("ใบจอง / ขาย รายการทัวร์"):
// the document block once, one line per priced line, the totals with the
// grand total in Thai words and the signature places. The same job serves F5
// on the screen and `meridane-cli print saletour <Docno>`.

#include "core/outcome.h"
#include "printtargets/printtargets.h"

namespace mer::tours {

// request.key is the document number.
Outcome<printing::PrintOutcome> saleTourPrint(const printing::PrintRequest& request);

// The reminder letter of one due of a stored tour sale (sales/services/reminder.h):
// request.key is the sale's number, request.secondKey the due's Itemno.
Outcome<printing::PrintOutcome> saleTourReminderPrint(const printing::PrintRequest& request);

// Adds "saletour" and "saletourreminder" to the print targets.
void registerSaleTourPrintTargets();

} // namespace mer::tours
