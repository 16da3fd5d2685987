#include "tours/cost/costlookup.h"

#include "tours/cost/costservice.h"

using namespace Qt::StringLiterals;

namespace mer::tours::cost {

kit::LookupDef costLookupDef() {
    kit::LookupDef s;
    s.screen = u"Frm_seekcost"_s;
    s.caption = u"ค้นหาการคิดต้นทุนรายการทัวร์"_s;
    s.modes = {u"ค้นหาจากวันที่"_s, u"ค้นจากชื่อรายการทัวร์"_s, u"ค้นหาจากรหัสทัวร์"_s, u"ค้นจากเลขที่เอกสาร"_s};
    s.dateModes = {0};
    s.clearEmptiesList = true;
    s.columns = {{u"Docno"_s, u"เลขที่เอกสาร"_s},
                 {u"Days"_s, u"วันที่"_s},
                 {u"Tourcode"_s, u"รหัสรายการทัวร์"_s},
                 {u"Tourname"_s, u"ชื่อรายการทัวร์"_s}};
    s.search = [](const db::Database& db, const kit::LookupQuery& q) -> Result<kit::LookupRows> {
        static constexpr CostSearch byMode[] = {CostSearch::ByDate, CostSearch::ByTourName,
                                                CostSearch::ByTourCode, CostSearch::ByNumber};
        return search(db, byMode[qBound(0, q.mode, 3)], q.text, q.from, q.to);
    };
    return s;
}

} // namespace mer::tours::cost
