#pragma once
// The sale lookups (Frm_seeksaletour, Frm_seeksalepackage): stored sales by
// document date, the start of the customer's name or of the name of what was
// sold, or the document number; the chosen sale goes to the screen that
// opened it (its sale screen loads it). Members of the lookup family
// described as data.

#include "kit/lookupdialog.h"
#include "sales/services/salecommon.h"

namespace mer::sales {

// What one sale lookup shows: what is sold (its code and name columns of
// the head, their captions and the caption of the search by name).
struct SaleLookupShape {
    QString screen;
    QString caption;
    SaleTables tables;
    const char* codeColumn;
    const char* nameColumn;
    QString codeCaption, nameCaption, nameMode;
};

kit::LookupDef saleLookupDef(const SaleLookupShape& shape);

} // namespace mer::sales
