#pragma once
// The cost sheet lookup (Frm_seekcost): finds stored sheets by date, tour
// name, tour code or number; a chosen one is loaded by the cost sheet screen.

#include "kit/lookupdialog.h"

namespace mer::tours::cost {

kit::LookupDef costLookupDef();

} // namespace mer::tours::cost
