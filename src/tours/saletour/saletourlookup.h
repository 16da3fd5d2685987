#pragma once
// Frm_seeksaletour: finds stored tour sales by document date, the start of
// the customer's or the tour's name, or the document number, and hands the
// chosen sale to the screen that opened it (the tour sale loads it). A member
// of the lookup family described as data.

#include "kit/lookupdialog.h"

namespace mer::tours {

kit::LookupDef saleTourLookupDef();

} // namespace mer::tours
