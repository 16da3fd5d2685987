#pragma once
// The booking and sale form of a stored sale, tour or package: the view's
// rows of the document into the form, the stored head's Totalall in Thai
// words as [Baht], whatever a screen may show unsaved.

#include "printtargets/documentform.h"
#include "sales/services/salecommon.h"

namespace mer::sales {

// The form of a sale kept in `tables`; its lines print in `orderBy` (a column
// list) when given, else in the view's order.
printing::DocumentForm saleForm(const SaleTables& tables, const QString& view, const QString& templateName,
                                const QString& orderBy = {});

} // namespace mer::sales
