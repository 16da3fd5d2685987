#pragma once
// The document lookups of the goods screens: Frm_seeksale, Frm_seeksurin and
// Frm_seeksurout find stored documents by date, by a name or code, or by
// number; the chosen one is loaded by the screen that asked.

#include "goods/services/goodsdocuments.h"
#include "kit/lookupdialog.h"

namespace mer::goods {

kit::LookupDef documentLookupDef(DocumentKind kind);

} // namespace mer::goods
