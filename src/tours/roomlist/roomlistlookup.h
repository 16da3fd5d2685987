#pragma once
// Frm_seekroomlist: finds stored rooming lists by date, the start of the tour
// name, the tour code or the number, and hands the chosen list's head to the
// screen that opened it: the rooming list loads it, a report takes its number.
// A member of the lookup family described as data.

#include "kit/lookupdialog.h"

namespace mer::tours {

kit::LookupDef roomListLookupDef();

} // namespace mer::tours
