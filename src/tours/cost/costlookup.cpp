/*
 * Builds the cost sheet lookup from the shared tour document lookup over the Costhead table.
 */
#include "tours/cost/costlookup.h"

#include "tours/tourdocumentlookup.h"

using namespace Qt::StringLiterals;

namespace mer::tours::cost {

kit::LookupDef costLookupDef() {
    return tourDocumentLookupDef(u"Frm_seekcost"_s, u"ค้นหาการคิดต้นทุนรายการทัวร์"_s, u"Costhead");
}

} // namespace mer::tours::cost
