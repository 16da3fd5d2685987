#include "tours/tourdocumentlookup.h"

#include "db/record.h"
#include "tours/services/tourdocuments.h"

using namespace Qt::StringLiterals;

namespace mer::tours {

kit::LookupDef tourDocumentLookupDef(const QString& screen, const QString& caption, QStringView head) {
    kit::LookupDef s;
    s.screen = screen;
    s.caption = caption;
    s.modes = {u"ค้นหาจากวันที่"_s, u"ค้นจากชื่อรายการทัวร์"_s, u"ค้นหาจากรหัสทัวร์"_s, u"ค้นจากเลขที่เอกสาร"_s};
    s.dateModes = {0};
    s.clearEmptiesList = true;
    s.columns = {{u"Docno"_s, u"เลขที่เอกสาร"_s},
                 {u"Days"_s, u"วันที่"_s},
                 {u"Tourcode"_s, u"รหัสรายการทัวร์"_s},
                 {u"Tourname"_s, u"ชื่อรายการทัวร์"_s}};
    const db::TableDef* table = &db::tableDef(head);
    s.search = [table](const db::Database& db, const kit::LookupQuery& q) -> Outcome<kit::LookupRows> {
        static constexpr TourDocumentSearch byMode[] = {
            TourDocumentSearch::ByDate, TourDocumentSearch::ByTourName, TourDocumentSearch::ByTourCode,
            TourDocumentSearch::ByNumber};
        return searchTourDocuments(db, *table, byMode[qBound(0, q.mode, 3)], q.text, q.from, q.to);
    };
    return s;
}

} // namespace mer::tours
