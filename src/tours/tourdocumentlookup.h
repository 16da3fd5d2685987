#pragma once
// The lookup of the documents kept for a tour departure (the cost sheet's
// Frm_seekcost, the rooming list's Frm_seekroomlist): one dialog described as
// data, by date (checked first, both dates today), tour name, tour code or
// number, listing number, date, tour code and tour name. F6 empties the list.

#include "kit/lookupdialog.h"

namespace mer::tours {

// `head` is the documents' head table in the catalogue ("Costhead").
kit::LookupDef tourDocumentLookupDef(const QString& screen, const QString& caption, QStringView head);

} // namespace mer::tours
