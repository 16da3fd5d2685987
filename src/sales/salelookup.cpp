#include "sales/salelookup.h"

using namespace Qt::StringLiterals;

namespace mer::sales {

kit::LookupDef saleLookupDef(const SaleLookupShape& shape) {
    kit::LookupDef s;
    s.screen = shape.screen;
    s.caption = shape.caption;
    s.modes = {u"ค้นหาจากวันที่"_s, u"ค้นจากชื่อลูกค้า"_s, shape.nameMode, u"ค้นจากเลขที่เอกสาร"_s};
    s.dateModes = {0};
    s.clearEmptiesList = true;
    s.columns = {{u"Docno"_s, u"เลขที่เอกสาร"_s},
                 {u"Days"_s, u"วันที่"_s},
                 {QString::fromLatin1(shape.codeColumn), shape.codeCaption},
                 {QString::fromLatin1(shape.nameColumn), shape.nameCaption},
                 {u"Arname"_s, u"ชื่อลูกค้า"_s}};
    s.search = [shape](const db::Database& db, const kit::LookupQuery& q) -> Outcome<kit::LookupRows> {
        static constexpr SaleSearch byMode[] = {SaleSearch::ByDate, SaleSearch::ByCustomer,
                                                SaleSearch::ByName, SaleSearch::ByNumber};
        return searchSales(db, shape.tables, shape.codeColumn, shape.nameColumn, byMode[qBound(0, q.mode, 3)],
                           q.text, q.from, q.to);
    };
    return s;
}

} // namespace mer::sales
