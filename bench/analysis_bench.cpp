// The seven yearly analyses on the large sample database, each one grouped
// statement and its scratch table, against the same sums over the year run
// bare in the back end's shell (one sum per table, without the months or the codes).
//   bench_analysis <sqlite:file | postgresql:conninfo> [year of the Buddhist era]

#include "benchdb.h"
#include "benchutil.h"

#include "reports/services/analysisreports.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;
using namespace mer;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_analysis <sqlite:file | postgresql:conninfo> [year]\n");
        return 2;
    }
    const QString address = QString::fromLocal8Bit(argv[1]);
    // With no year given, 2569 of the Buddhist era is used; the next line turns it into 2026.
    const QString year = argc > 2 ? QString::fromLocal8Bit(argv[2]) : u"2569"_s;
    // A Buddhist-era year minus 543 gives the Christian year that the date bounds use; 2569
    // becomes 2026.
    const int christian = year.toInt() - 543;
    db::Database db = bench::openAddress(address);
    // After range.arg, %1 is the year, %2 is the column again and %3 is the next year, so the
    // range covers the whole year and stops before the next 1 January.
    const QString range = u" >= '%1-01-01' And %2 < '%3-01-01';"_s;
    // The lambda joins the head and the range: sum("Count(Tourcode)", "Tourlistmain", "Beginday")
    // for 2026 gives "Select Count(Tourcode) From Tourlistmain Where Beginday >= '2026-01-01' And
    // Beginday < '2027-01-01';".
    auto sum = [&](const QString& figure, const QString& table, const QString& column) -> QString {
        return u"Select %1 From %2 Where %3"_s.arg(figure, table, column) +
               range.arg(christian).arg(column).arg(christian + 1);
    };
    const QString places = sum(u"Sum(Tourquan - Tourremain)"_s, u"View_Tourlistcity"_s, u"Beginday"_s);
    // There is one script per analysis choice, in the order of def.choices, since bare.at(choice)
    // pairs them; shellMs adds up the times of joined statements, and the last three choices share
    // the places sum.
    const QStringList bare{
        sum(u"Count(Tourcode)"_s, u"Tourlistmain"_s, u"Beginday"_s),
        sum(u"Sum(Totalall)"_s, u"Saletourhead"_s, u"Days"_s) +
            sum(u"Sum(Totalall)"_s, u"Salehead"_s, u"Days"_s) +
            sum(u"Sum(Totalall)"_s, u"Salepackagehead"_s, u"Days"_s),
        sum(u"Sum(Totalperson)"_s, u"Roomlisthead"_s, u"Beginday"_s),
        sum(u"Sum(Totalall)"_s, u"Costhead"_s, u"Days"_s) +
            sum(u"Sum(Totalall - Totalamountcost)"_s, u"Salepackagehead"_s, u"Days"_s) +
            sum(u"Sum(Totalall - Totalcost)"_s, u"Salehead"_s, u"Days"_s),
        places,
        places,
        places,
    };
    const reports::ReportScreenDef& def = reports::analysisReports();
    reports::Criteria criteria;
    criteria.set(u"year"_s, year);
    bool ok = true;
    for (int choice = 0; choice < def.choices.size(); ++choice) {
        int rows = 0;
        // The median of five timed runs after one warm run; rows keeps the count from the last
        // successful run, and any failure clears ok.
        const double program = bench::medianMs(5, [&] {
            auto table = reports::reportRows(def, choice, criteria, db);
            if (!table) {
                std::fprintf(stderr, "%s\n", qPrintable(table.error()));
                ok = false;
                return;
            }
            rows = (*table)->rowCount();
        });
        const double limit = bench::shellMs(address, bare.at(choice));
        bench::result(u"analysis %1 of %2 (%3 rows): %4"_s.arg(choice + 1)
                          .arg(year)
                          .arg(rows)
                          .arg(def.choices.at(choice).caption),
                      program, limit, "ms");
    }
    db.close();
    // The exit status is 1 if any analysis failed to build its rows; the timings are still
    // printed.
    return ok ? 0 : 1;
}
