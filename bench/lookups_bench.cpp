// Lookups on the large sample database, each against the same
// statements run bare in the back end's own shell (sqlite3 or psql).
//   bench_lookups <address>   sqlite:<file> or postgresql:<conninfo>

#include "benchdb.h"
#include "benchutil.h"

#include "db/sql.h"
#include "parties/services/search.h"
#include "services/documentsearch.h"
#include "tours/saletour/services/saletourservice.h"
#include "tours/services/tourprogramme.h"

#include <QCoreApplication>
#include <QDate>

using namespace Qt::StringLiterals;
using namespace mer;

namespace {

// Mirrors a name search with two statements, customers by name and contacts by contact name, using
// the dialect's LIKE operator; sqlText doubles any single quote and wraps the pattern in quotes.
QString customerSql(const db::Database& db, const QString& pattern) {
    const QString like = QString::fromLatin1(db.dialect().likeOperator);
    return u"SELECT Arcode, Artitle, Arname, Arcallname, Artel, Arbirthday FROM Arcode WHERE Arname %1 %2 "
           u"ORDER BY Arcode;\n"
           u"SELECT Arcode, Arcontacttitle, Arcontactname, Arcontactbirthday FROM Arcontact "
           u"WHERE Arcontactname %1 %2 ORDER BY Arcode;"_s.arg(like, bench::sqlText(pattern));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_lookups <sqlite:file | postgresql:conninfo>\n");
        return 2;
    }
    const QString address = QString::fromLocal8Bit(argv[1]);
    db::Database db = bench::openAddress(address);
    const int runs = 5;

    // Each name fragment is searched by the program, while the shell runs the same fragment
    // followed by % as a starts-with pattern.
    for (const auto& [name, text] : {std::pair{u"customer lookup, start of a name"_s, u"สม"_s},
                                     std::pair{u"customer lookup, start of another name"_s, u"วิ"_s}}) {
        parties::CustomerSearch search{parties::SearchMode::Name, text};
        int hits = 0;
        const double ms = bench::medianMs(runs, [&] {
            auto r = parties::searchCustomers(db, search);
            // hits is -1 when the search fails, which shows in the case name.
            hits = r ? static_cast<int>(r->parties.size()) : -1;
        });
        bench::result(name + u" (%1 rows)"_s.arg(hits), ms,
                      bench::shellMs(address, customerSql(db, text + u'%')), "ms");
    }

    // March 2026 is used both for the date search and for the BETWEEN bounds of the shell
    // statement, so both sides cover the same days.
    const QDate from(2026, 3, 1), to(2026, 3, 31);
    const QString like = QString::fromLatin1(db.dialect().likeOperator);
    for (const auto& [name, by, text, where] :
         {std::tuple{u"tour lookup, part of a name"_s, tours::TourSearch::ByName, u"ญี่ปุ่น"_s,
                     u"Tourname %1 '%ญี่ปุ่น%'"_s.arg(like)},
          std::tuple{u"tour lookup, one month"_s, tours::TourSearch::ByDate, QString(),
                     u"Beginday BETWEEN '2026-03-01' AND '2026-03-31'"_s}}) {
        int hits = 0;
        // The init-captures copy the structured bindings into the lambda.
        const double ms = bench::medianMs(runs, [&, by = by, text = text] {
            auto r = tours::searchTours(db, by, text, from, to);
            hits = r ? static_cast<int>(r->size()) : -1;
        });
        bench::result(
            name + u" (%1 rows)"_s.arg(hits), ms,
            bench::shellMs(address, u"SELECT * FROM Tourlistmain WHERE %1 ORDER BY Tourcode;"_s.arg(where)),
            "ms");
    }
    // The tour sale lookup's columns.
    using Match = services::SearchBy::Match;
    // The same columns as the SELECT list of the shell statements below.
    const QStringList saleColumns{u"Docno"_s, u"Days"_s, u"Tourcode"_s, u"Tourname"_s, u"Arname"_s};
    {
        int hits = 0;
        const double ms = bench::medianMs(runs, [&] {
            // Matches sale dates in Days between from and to, with no search text.
            auto r = services::searchDocuments(db, db::tableDef("Saletourhead"), {Match::Dates, "Days"}, {},
                                               from, to, saleColumns);
            hits = r ? static_cast<int>(r->size()) : -1;
        });
        const QString sql = u"SELECT Docno, Days, Tourcode, Tourname, Arname FROM Saletourhead "
                            u"WHERE Days BETWEEN '2026-03-01' AND '2026-03-31' ORDER BY Docno;"_s;
        bench::result(u"tour sale lookup, one month (%1 rows)"_s.arg(hits), ms, bench::shellMs(address, sql),
                      "ms");
    }
    {
        int hits = 0;
        const double ms = bench::medianMs(runs, [&] {
            // Matches sales whose Arname starts with the text, with no date bounds; the shell
            // statement uses the same prefix followed by %.
            auto r =
                services::searchDocuments(db, db::tableDef("Saletourhead"), {Match::StartsWith, "Arname"},
                                          u"สมชาย"_s, {}, {}, saleColumns);
            hits = r ? static_cast<int>(r->size()) : -1;
        });
        const QString sql =
            u"SELECT Docno, Days, Tourcode, Tourname, Arname FROM Saletourhead WHERE Arname %1 "
            u"'สมชาย%' ORDER BY Docno;"_s.arg(QString::fromLatin1(db.dialect().likeOperator));
        bench::result(u"tour sale lookup, customer name (%1 rows)"_s.arg(hits), ms,
                      bench::shellMs(address, sql), "ms");
    }
    db.close();
    return 0;
}
