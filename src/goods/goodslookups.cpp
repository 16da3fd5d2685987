#include "goods/goodslookups.h"

using namespace Qt::StringLiterals;

namespace mer::goods {

namespace {

using Match = SearchBy::Match;

struct LookupMode {
    QString caption;
    SearchBy by;
};

kit::LookupDef lookupOf(DocumentKind kind, QString screen, QString caption, QList<LookupMode> modes,
                        QList<kit::LookupColumn> columns) {
    kit::LookupDef s;
    s.screen = std::move(screen);
    s.caption = std::move(caption);
    s.modes.clear();
    QList<SearchBy> searches;
    for (const LookupMode& m : modes) {
        s.modes << m.caption;
        searches << m.by;
    }
    s.dateModes = {0};
    s.clearEmptiesList = true;
    s.columns = std::move(columns);
    s.search = [kind, searches](const db::Database& db,
                                const kit::LookupQuery& q) -> Outcome<kit::LookupRows> {
        const SearchBy& by = searches.at(qBound(0, q.mode, static_cast<int>(searches.size()) - 1));
        return search(db, documentDef(kind), by, q.text, q.from, q.to);
    };
    return s;
}

} // namespace

kit::LookupDef documentLookupDef(DocumentKind kind) {
    const LookupMode byDate{u"ค้นหาจากวันที่"_s, {Match::Dates, "Days"}};
    const LookupMode byNumber{u"ค้นจากเลขที่เอกสาร"_s, {Match::Equals, "Docno"}};
    const kit::LookupColumn docno{u"Docno"_s, u"เลขที่เอกสาร"_s};
    const kit::LookupColumn days{u"Days"_s, u"วันที่"_s};
    switch (kind) {
    case DocumentKind::Sale:
        return lookupOf(kind, u"Frm_seeksale"_s, u"ค้นหาข้อมูลการขายสินค้าอื่นๆ"_s,
                        {byDate,
                         {u"ค้นจากชื่อลูกค้า"_s, {Match::StartsWith, "Arname"}},
                         {u"ค้นหาจากชื่อพนักงาน"_s, {Match::StartsWith, "Personname"}},
                         byNumber},
                        {docno,
                         days,
                         {u"Arcode"_s, u"รหัสลูกค้า"_s},
                         {u"Arname"_s, u"ชื่อลูกค้า"_s},
                         {u"Personname"_s, u"พนักงาน"_s}});
    case DocumentKind::Receipt:
        return lookupOf(kind, u"Frm_seeksurin"_s, u"ค้นหาการนำของชำร่วยเข้าสต็อก"_s,
                        {byDate,
                         {u"ค้นจากชื่อพนักงาน"_s, {Match::StartsWith, "Personname"}},
                         {u"ค้นหาจากรหัสพนักงาน"_s, {Match::Equals, "Personcode"}},
                         byNumber},
                        {docno, days, {u"Personcode"_s, u"รหัสพนักงาน"_s}, {u"Personname"_s, u"ชื่อพนักงาน"_s}});
    case DocumentKind::Issue:
        break;
    }
    return lookupOf(kind, u"Frm_seeksurout"_s, u"ค้นหาการเบิกของชำร่วย"_s,
                    {byDate,
                     {u"ค้นจากชื่อรายการทัวร์"_s, {Match::StartsWith, "Tourname"}},
                     {u"ค้นหาจากชื่อพนักงาน"_s, {Match::StartsWith, "Personname"}},
                     byNumber},
                    {docno,
                     days,
                     {u"Tourcode"_s, u"รหัสรายการทัวร์"_s},
                     {u"Tourname"_s, u"ชื่อรายการทัวร์"_s},
                     {u"Personname"_s, u"ชื่อพนักงาน"_s}});
}

} // namespace mer::goods
