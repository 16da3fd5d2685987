/*
 * Builds the description of a tour-document lookup dialog as data. It hands the shared
 * document-lookup builder the head table, four search modes each bound to a tour-document search,
 * and the four columns to list.
 */
#include "tours/tourdocumentlookup.h"

#include "tours/services/tourdocuments.h"

using namespace Qt::StringLiterals;

namespace mer::tours {

kit::LookupDef tourDocumentLookupDef(const QString& screen, const QString& caption, QStringView head) {
    using S = TourDocumentSearch;
    // Each mode pair sets a caption beside the search it runs, in the order offered. Each column
    // pair maps a stored column name to its heading.
    return kit::documentLookupDef(screen, caption, db::tableDef(head),
                                  {{u"ค้นหาจากวันที่"_s, tourDocumentSearch(S::ByDate)},
                                   {u"ค้นจากชื่อรายการทัวร์"_s, tourDocumentSearch(S::ByTourName)},
                                   {u"ค้นหาจากรหัสทัวร์"_s, tourDocumentSearch(S::ByTourCode)},
                                   {u"ค้นจากเลขที่เอกสาร"_s, tourDocumentSearch(S::ByNumber)}},
                                  {{u"Docno"_s, u"เลขที่เอกสาร"_s},
                                   {u"Days"_s, u"วันที่"_s},
                                   {u"Tourcode"_s, u"รหัสรายการทัวร์"_s},
                                   {u"Tourname"_s, u"ชื่อรายการทัวร์"_s}});
}

} // namespace mer::tours
