/*
 * Builds a sale lookup's definition from a SaleLookupShape. It searches the shape's head table by
 * document date, by the start of the customer name, by the start of the shape's own name column,
 * or by exact document number, and it lists five columns.
 */
#include "sales/salelookup.h"

using namespace Qt::StringLiterals;

namespace mer::sales {

kit::LookupDef saleLookupDef(const SaleLookupShape& shape) {
    using Match = services::SearchBy::Match;
    // The shape's nameMode caption goes with a StartsWith search on its nameColumn. The code and
    // name columns are Latin-1 C strings, so they are converted for the column list.
    return kit::documentLookupDef(shape.screen, shape.caption, db::tableDef(shape.tables.head),
                                  {{u"ค้นหาจากวันที่"_s, {Match::Dates, "Days"}},
                                   {u"ค้นจากชื่อลูกค้า"_s, {Match::StartsWith, "Arname"}},
                                   {shape.nameMode, {Match::StartsWith, shape.nameColumn}},
                                   {u"ค้นจากเลขที่เอกสาร"_s, {Match::Equals, "Docno"}}},
                                  {{u"Docno"_s, u"เลขที่เอกสาร"_s},
                                   {u"Days"_s, u"วันที่"_s},
                                   {QString::fromLatin1(shape.codeColumn), shape.codeCaption},
                                   {QString::fromLatin1(shape.nameColumn), shape.nameCaption},
                                   {u"Arname"_s, u"ชื่อลูกค้า"_s}});
}

} // namespace mer::sales
