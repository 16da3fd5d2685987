#pragma once
// The booking and sale form of a stored package sale ("ใบจอง / ขาย Package"):
// the document block once, one line per priced line in line order, the totals
// with the stored grand total in Thai words and the signature places. The
// same job serves F5 on the screen and `meridane-cli print salepackage <Docno>`.

#include "core/outcome.h"
#include "printtargets/printtargets.h"

namespace mer::packages {

// request.key is the document number.
Outcome<printing::PrintOutcome> salePackagePrint(const printing::PrintRequest& request);

// The reminder letter of one due of a stored package sale (sales/services/reminder.h):
// request.key is the sale's number, request.secondKey the due's Itemno.
Outcome<printing::PrintOutcome> salePackageReminderPrint(const printing::PrintRequest& request);

// Adds "salepackage" and "salepackagereminder" to the print targets.
void registerSalePackagePrintTargets();

} // namespace mer::packages
