/*
 * Builds the tour sale lookup's definition by handing the shared sale lookup builder this
 * document's tables, its Tourcode and Tourname columns and its labels.
 */
#include "tours/saletour/saletourlookup.h"

#include "sales/salelookup.h"
#include "tours/saletour/services/saletourservice.h"

using namespace Qt::StringLiterals;

namespace mer::tours {

kit::LookupDef saleTourLookupDef() {
    return sales::saleLookupDef({u"Frm_seeksaletour"_s, u"ค้นหาข้อมูลการขายรายการทัวร์"_s, saleTables, "Tourcode",
                                 "Tourname", u"รหัสรายการทัวร์"_s, u"ชื่อรายการทัวร์"_s, u"ค้นหาจากชื่อรายการทัวร์"_s});
}

} // namespace mer::tours
