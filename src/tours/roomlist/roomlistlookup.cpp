/*
 * Builds the rooming list lookup from the shared tour document lookup over the Roomlisthead table.
 */
#include "tours/roomlist/roomlistlookup.h"

#include "tours/tourdocumentlookup.h"

using namespace Qt::StringLiterals;

namespace mer::tours {

kit::LookupDef roomListLookupDef() {
    return tourDocumentLookupDef(u"Frm_seekroomlist"_s, u"ค้นหารายชื่อลูกทัวร์"_s, u"Roomlisthead");
}

} // namespace mer::tours
