#pragma once
// Frm_seeksaletour: finds stored tour sales by document date, the start of
// the customer's or the tour's name, or the document number, and writes the
// chosen document number into the tour sale screen that opened it, which
// loads the sale. A member of the lookup family described as data.

#include "kit/lookupdialog.h"

namespace mer::tours {

kit::LookupDef saleTourLookupDef();

} // namespace mer::tours
