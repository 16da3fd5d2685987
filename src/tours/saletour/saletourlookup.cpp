#include "tours/saletour/saletourlookup.h"

#include "tours/saletour/saletourservice.h"

using namespace Qt::StringLiterals;

namespace mer::tours {

kit::LookupDef saleTourLookupDef() {
    kit::LookupDef s;
    s.screen = u"Frm_seeksaletour"_s;
    s.caption = u"ค้นหาข้อมูลการขายรายการทัวร์"_s;
    s.modes = {u"ค้นหาจากวันที่"_s, u"ค้นจากชื่อลูกค้า"_s, u"ค้นหาจากชื่อรายการทัวร์"_s, u"ค้นจากเลขที่เอกสาร"_s};
    s.dateModes = {0};
    s.clearEmptiesList = true;
    s.columns = {{u"Docno"_s, u"เลขที่เอกสาร"_s},
                 {u"Days"_s, u"วันที่"_s},
                 {u"Tourcode"_s, u"รหัสรายการทัวร์"_s},
                 {u"Tourname"_s, u"ชื่อรายการทัวร์"_s},
                 {u"Arname"_s, u"ชื่อลูกค้า"_s}};
    s.search = [](const db::Database& db, const kit::LookupQuery& q) -> Result<kit::LookupRows> {
        static constexpr SaleSearch byMode[] = {SaleSearch::ByDate, SaleSearch::ByCustomer,
                                                SaleSearch::ByTourName, SaleSearch::ByNumber};
        auto found = searchSales(db, byMode[qBound(0, q.mode, 3)], q.text, q.from, q.to);
        if (!found)
            return Result<kit::LookupRows>::failure(found.error());
        kit::LookupRows rows;
        rows.reserve(found->size());
        for (const SaleListRow& r : std::as_const(*found))
            rows.append({{u"Docno"_s, r.docno},
                         {u"Days"_s, r.days},
                         {u"Tourcode"_s, r.tourcode},
                         {u"Tourname"_s, r.tourname},
                         {u"Arname"_s, r.arname}});
        return rows;
    };
    return s;
}

} // namespace mer::tours
