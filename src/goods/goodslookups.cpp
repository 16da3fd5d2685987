/*
 * Builds the lookup definition of each goods document kind over the head table named by that
 * kind's document definition, so a lookup searches the table its documents are stored in. Each
 * definition pairs search modes (by date, by a name or code, by number) with the columns listed
 * for each found document. The date, number and staff-name modes and the Docno and Days columns
 * are shared by the kinds. Sale and receipt return from inside the switch; issue breaks out to the
 * definition after it.
 */
#include "goods/goodslookups.h"

using namespace Qt::StringLiterals;

namespace mer::goods {

kit::LookupDef documentLookupDef(DocumentKind kind) {
    using Match = services::SearchBy::Match;
    const kit::DocumentLookupMode byDate{u"ค้นหาจากวันที่"_s, {Match::Dates, "Days"}};
    const kit::DocumentLookupMode byNumber{u"ค้นจากเลขที่เอกสาร"_s, {Match::Equals, "Docno"}};
    // Matches the start of the staff name; the receipt builds the same match inline as its second
    // mode.
    const kit::DocumentLookupMode byStaffName{u"ค้นหาจากชื่อพนักงาน"_s, {Match::StartsWith, "Personname"}};
    const kit::LookupColumn docno{u"Docno"_s, u"เลขที่เอกสาร"_s};
    const kit::LookupColumn days{u"Days"_s, u"วันที่"_s};
    // A reference into the definition table, read once and shared by whichever of the three
    // definitions is returned.
    const db::TableDef& head = db::tableDef(documentDef(kind).headTable);
    switch (kind) {
    case DocumentKind::Sale:
        return kit::documentLookupDef(
            u"Frm_seeksale"_s, u"ค้นหาข้อมูลการขายสินค้าอื่นๆ"_s, head,
            {byDate, {u"ค้นจากชื่อลูกค้า"_s, {Match::StartsWith, "Arname"}}, byStaffName, byNumber},
            {docno,
             days,
             {u"Arcode"_s, u"รหัสลูกค้า"_s},
             {u"Arname"_s, u"ชื่อลูกค้า"_s},
             {u"Personname"_s, u"พนักงาน"_s}});
    case DocumentKind::Receipt:
        return kit::documentLookupDef(
            u"Frm_seeksurin"_s, u"ค้นหาการนำของชำร่วยเข้าสต็อก"_s, head,
            {byDate,
             {u"ค้นจากชื่อพนักงาน"_s, {Match::StartsWith, "Personname"}},
             {u"ค้นหาจากรหัสพนักงาน"_s, {Match::Equals, "Personcode"}},
             byNumber},
            {docno, days, {u"Personcode"_s, u"รหัสพนักงาน"_s}, {u"Personname"_s, u"ชื่อพนักงาน"_s}});
    // Issue leaves the switch, so the Frm_seeksurout definition below is returned for it and for
    // any value outside the enum, and every path returns.
    case DocumentKind::Issue:
        break;
    }
    return kit::documentLookupDef(
        u"Frm_seeksurout"_s, u"ค้นหาการเบิกของชำร่วย"_s, head,
        {byDate, {u"ค้นจากชื่อรายการทัวร์"_s, {Match::StartsWith, "Tourname"}}, byStaffName, byNumber},
        {docno,
         days,
         {u"Tourcode"_s, u"รหัสรายการทัวร์"_s},
         {u"Tourname"_s, u"ชื่อรายการทัวร์"_s},
         {u"Personname"_s, u"ชื่อพนักงาน"_s}});
}

} // namespace mer::goods
