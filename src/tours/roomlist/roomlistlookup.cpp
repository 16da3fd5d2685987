#include "tours/roomlist/roomlistlookup.h"

#include "tours/roomlist/roomlistservice.h"

using namespace Qt::StringLiterals;

namespace mer::tours {

kit::LookupDef roomListLookupDef() {
    kit::LookupDef s;
    s.screen = u"Frm_seekroomlist"_s;
    s.caption = u"ค้นหารายชื่อลูกทัวร์"_s;
    s.modes = {u"ค้นหาจากวันที่"_s, u"ค้นจากชื่อรายการทัวร์"_s, u"ค้นหาจากรหัสทัวร์"_s, u"ค้นจากเลขที่เอกสาร"_s};
    s.dateModes = {0};
    s.clearEmptiesList = true;
    s.columns = {{u"Docno"_s, u"เลขที่เอกสาร"_s},
                 {u"Days"_s, u"วันที่"_s},
                 {u"Tourcode"_s, u"รหัสรายการทัวร์"_s},
                 {u"Tourname"_s, u"ชื่อรายการทัวร์"_s}};
    s.search = [](const db::Database& db, const kit::LookupQuery& q) -> Result<kit::LookupRows> {
        static constexpr roomlist::Search byMode[] = {roomlist::Search::ByDate, roomlist::Search::ByTourName,
                                                      roomlist::Search::ByTourCode,
                                                      roomlist::Search::ByNumber};
        auto found = roomlist::search(db, byMode[qBound(0, q.mode, 3)], q.text, q.from, q.to);
        if (!found)
            return Result<kit::LookupRows>::failure(found.error());
        kit::LookupRows rows;
        rows.reserve(found->size());
        for (const db::Row& r : std::as_const(*found))
            rows.append(r.toMap());
        return rows;
    };
    return s;
}

} // namespace mer::tours
