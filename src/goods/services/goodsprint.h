#pragma once
// The printed goods and souvenir documents: the sale form "ใบขายสินค้า"
// (215.9 × 180 mm), the receipt "ใบรับของชำร่วย" and the issue form
// "ใบเบิกของชำร่วย" (Letter). Each prints the document's block once, one line
// per stored line and the total in Thai words, the words always of the stored
// total. The same jobs serve F5 on the screens and `meridane-cli print
// sale|surin|surout <Docno>`.

#include "core/outcome.h"
#include "goods/services/goodsdocuments.h"
#include "printtargets/printtargets.h"

namespace mer::goods {

// The print of a stored document of `kind`; request.key is its number.
Outcome<printing::PrintOutcome> documentPrint(DocumentKind kind, const printing::PrintRequest& request);

// The name of the print target of each kind ("sale", "surin", "surout").
QString printTargetName(DocumentKind kind);

// Adds "sale", "surin" and "surout" to the print targets.
void registerGoodsPrintTargets();

} // namespace mer::goods
