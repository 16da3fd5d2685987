// Every report screen's heaviest report to PDF: each screen of the report
// family (the analyses among them), each with the report and the criteria that give the most
// rows, and Frm_sendmail's labels of every customer. Dates span one year, the
// year of the median tour sale; a range of codes spans the whole table; a
// report of one code takes the busiest code. Each against the same statement
// with its values written in, run in the back end's own shell, plus a bare
// QPdfWriter loop writing the laid-out report's texts at their places.
//   bench_reports <sqlite:file | postgresql:conninfo> [screen ...]
// Screens named (object names, as `meridane-cli report` takes them, or
// "sendmail") limit the run to those, for a profiler.

#include "benchdb.h"
#include "reportbench.h"

#include "db/sql.h"
#include "printing/layout.h"
#include "printing/render.h"
#include "reports/services/reportscreens.h"
#include "reports/services/sendmail.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <optional>

using namespace Qt::StringLiterals;
using namespace mer;

namespace {

const QString kCompany = u"บริษัท เมอริเดน ทราเวล จำกัด"_s;

// Rows above which a report is written once, without a warming run: a year of
// tour payments takes two minutes.
constexpr int kLongReport = 20000;

// The value a code criterion takes: one statement per screen, criterion and
// lookup (empty: any). The ends of a range are the table's first and last
// codes; a report of one code takes the code with the most rows.
struct CodeValue {
    QString screen;
    QString criterion;
    QString lookup;
    QString sql;
};

QString busiest(const QString& table, const QString& column) {
    return u"Select %2 From %1 Where %2 <> '' Group By %2 Order By Count(*) Desc, %2 Limit 1"_s.arg(table,
                                                                                                    column);
}

// Where the sales of a year went: the city, country or continent most sold.
QString busiestPlace(const QString& column) {
    return u"Select Tourlistcity.%1 From Saletourhead Inner Join Tourlistcity "
           u"On Tourlistcity.Tourcode = Saletourhead.Tourcode "
           u"Group By Tourlistcity.%1 Order By Count(*) Desc, Tourlistcity.%1 Limit 1"_s.arg(column);
}

const QList<CodeValue>& codeValues() {
    static const QList<CodeValue> values{
        {u"Frm_repsaletour"_s, u"tourcode"_s, {}, busiest(u"Saletourhead"_s, u"Tourcode"_s)},
        {u"Frm_repsaletour"_s, u"commitcode"_s, {}, busiest(u"Saletourhead"_s, u"Commitcode"_s)},
        {u"Frm_reptourlist"_s, u"tourcode"_s, {}, u"Select Min(Tourcode) From Tourlistmain"_s},
        {u"Frm_reptourlist"_s, u"tourcode2"_s, {}, u"Select Max(Tourcode) From Tourlistmain"_s},
        {u"Frm_reptourlist"_s, u"docno"_s, {}, busiest(u"Roomlistdetail"_s, u"Docno"_s)},
        {u"Frm_reppackage"_s, u"codebegin"_s, {}, u"Select Min(Packagecode) From Packagemain"_s},
        {u"Frm_reppackage"_s, u"codeend"_s, {}, u"Select Max(Packagecode) From Packagemain"_s},
        {u"Frm_repsalepackage"_s, u"packagecode"_s, {}, busiest(u"Salepackagehead"_s, u"Packagecode"_s)},
        {u"Frm_repsalepackage"_s, u"commitcode"_s, {}, busiest(u"Salepackagehead"_s, u"Commitcode"_s)},
        {u"Frm_repsale"_s, u"stcode"_s, {}, busiest(u"Saledetail"_s, u"Stcode"_s)},
        {u"Frm_repsurin"_s, u"personcode"_s, {}, busiest(u"Surinhead"_s, u"Personcode"_s)},
        {u"Frm_repsurout"_s, u"personcode"_s, {}, busiest(u"Surouthead"_s, u"Personcode"_s)},
        {u"Frm_reparhistory"_s, u"code"_s, u"Frm_seekcitycode"_s, busiestPlace(u"Citycode"_s)},
        {u"Frm_reparhistory"_s, u"code"_s, u"Frm_seekcountrycode"_s, busiestPlace(u"Countrycode"_s)},
        {u"Frm_reparhistory"_s, u"code"_s, u"Frm_seekcountcode"_s, busiestPlace(u"Countcode"_s)},
        {u"Frm_reparhistory"_s, u"code"_s, u"Frm_seekoptioncode"_s, busiest(u"Aroption"_s, u"Optioncode"_s)},
    };
    return values;
}

QString codeValue(const db::Database& db, const reports::ReportScreenDef& screen, const QString& criterion,
                  const QString& lookup) {
    for (const CodeValue& v : codeValues()) {
        if (v.screen != screen.screen || v.criterion != criterion ||
            (!v.lookup.isEmpty() && v.lookup != lookup))
            continue;
        auto found = db::scalar(db, v.sql);
        if (!found)
            std::fprintf(stderr, "%s: %s\n", qPrintable(v.sql), qPrintable(found.error()));
        return found ? db::text(*found).trimmed() : QString();
    }
    std::fprintf(stderr, "%s: no value for the code %s\n", qPrintable(screen.screen), qPrintable(criterion));
    return {};
}

// Drop-downs held at one item. The change history of every document of the
// sample data is tens of millions of lines, past what any report prints: its
// screen is measured on the history of the tour programmes.
struct FixedChoice {
    QString screen;
    QString criterion;
    QString itemStart;
};
const QList<FixedChoice> kFixedChoices{{u"Frm_rephistory"_s, u"histtable"_s, u"Tourlistmain"_s}};

QStringList itemsToTry(const reports::ReportScreenDef& screen, const reports::Criterion& c) {
    for (const FixedChoice& f : kFixedChoices) {
        if (f.screen != screen.screen || f.criterion != c.name)
            continue;
        for (const QString& item : c.items)
            if (item.startsWith(f.itemStart))
                return {item};
    }
    return c.items;
}

// The criteria to try for `choice`: the dates over `year`, the year itself,
// the codes as above, and every combination of the drop-downs it shows.
QList<reports::Criteria> candidates(const db::Database& db, const reports::ReportScreenDef& screen,
                                    int choice, int year) {
    const reports::ReportChoice& chosen = screen.choices.at(choice);
    reports::Criteria base = reports::resetCriteria(screen, QDate(year, 12, 31));
    base.set(u"daybegin"_s, QDate(year, 1, 1));
    QList<reports::Criteria> all{base};
    for (const reports::Criterion& c : screen.criteria) {
        if (!chosen.shows.contains(c.name, Qt::CaseInsensitive))
            continue;
        if (c.kind == reports::CriterionKind::Code) {
            const QString value = codeValue(db, screen, c.name, chosen.lookOf(c).lookup);
            for (reports::Criteria& criteria : all)
                criteria.set(c.name, value);
        } else if (c.kind == reports::CriterionKind::Choice && !c.items.isEmpty()) {
            QList<reports::Criteria> each;
            for (const reports::Criteria& criteria : all)
                for (const QString& item : itemsToTry(screen, c)) {
                    each << criteria;
                    each.last().set(c.name, item);
                }
            all = each;
        }
    }
    return all;
}

QString describe(const reports::ReportScreenDef& screen, int choice, const reports::Criteria& criteria) {
    QStringList parts;
    for (const reports::Criterion& c : screen.criteria) {
        if (!screen.choices.at(choice).shows.contains(c.name, Qt::CaseInsensitive) ||
            c.kind == reports::CriterionKind::Date)
            continue;
        const QString value = criteria.text(c.name).trimmed();
        parts << u"%1 %2"_s.arg(c.name, value.isEmpty() ? u"(all)"_s : value);
    }
    return parts.join(u", "_s);
}

struct Heaviest {
    int choice = -1;
    reports::Criteria criteria;
    int rows = 0;
};

// The report of `screen` with the most rows, counted by running each
// candidate's statement.
Heaviest heaviest(const db::Database& db, const reports::ReportScreenDef& screen, int year) {
    Heaviest best;
    for (int choice = 0; choice < screen.choices.size(); ++choice) {
        for (const reports::Criteria& criteria : candidates(db, screen, choice, year)) {
            auto rows = reports::reportRows(screen, choice, criteria, db);
            if (!rows) {
                std::fprintf(stderr, "%s %d: %s\n", qPrintable(screen.screen), choice + 1,
                             qPrintable(rows.error()));
                continue;
            }
            const int count = (*rows)->rowCount();
            std::fprintf(stderr, "  %s %d (%s): %d rows\n", qPrintable(screen.screen), choice + 1,
                         qPrintable(describe(screen, choice, criteria)), count);
            if (count > best.rows)
                best = {choice, criteria, count};
        }
    }
    return best;
}

// Writes the job `make` gives to PDF and prints the result line: the job and
// the writing against `statement` in the shell plus the bare loop. The first
// run warms the caches; a report of more than kLongReport rows counts it as
// its only run.
void measure(const QString& name, const QString& address, const QString& statement,
             const std::function<Outcome<printing::PrintOutcome>()>& make, const QString& folder) {
    int rows = 0;
    int pages = 0;
    bool single = false;
    std::optional<printing::Document> laidOut; // for the bare writer
    std::vector<double> ms;
    for (int run = 0; run <= 3 && !single; ++run) {
        QElapsedTimer timer;
        timer.start();
        auto outcome = make();
        if (!outcome || !outcome->job) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(name),
                         qPrintable(outcome ? outcome->nothingToPrint : outcome.error()));
            return;
        }
        auto written = printing::renderToPdf(*outcome->job, QDir(folder).filePath(u"report.pdf"_s));
        const double elapsed = timer.nsecsElapsed() / 1e6;
        if (!written) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(written.error()));
            return;
        }
        pages = written->pages;
        if (run == 0) {
            rows = bench::masterRows(*outcome->job);
            single = rows > kLongReport;
            auto doc = printing::layoutReport(*outcome->job);
            if (doc)
                laidOut = std::move(doc.value());
        }
        if (run > 0 || single)
            ms.push_back(elapsed);
    }
    std::sort(ms.begin(), ms.end());
    const double statementMs = bench::shellMs(address, statement, single ? 0 : 3);
    const double bareMs =
        laidOut ? bench::barePdfMs(*laidOut, QDir(folder).filePath(u"bare.pdf"_s), single ? 1 : 3) : 0;
    bench::result(u"%1 (%2 rows, %3 pages) to PDF"_s.arg(name).arg(rows).arg(pages), ms[ms.size() / 2],
                  statementMs + bareMs, "ms");
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_reports <sqlite:file | postgresql:conninfo> [screen ...]\n");
        return 2;
    }
    const QString address = QString::fromLocal8Bit(argv[1]);
    db::Database db = bench::openAddress(address);
    QTemporaryDir dir;

    // The busiest time: the year of the median tour sale.
    auto count = db::scalar(db, u"SELECT COUNT(*) FROM Saletourhead"_s);
    auto median = count ? db::scalar(db, u"SELECT Days FROM Saletourhead ORDER BY Days LIMIT 1 OFFSET ?"_s,
                                     {count->toLongLong() / 2})
                        : Outcome<QVariant>(QVariant());
    const QDate day = median ? db::date(*median) : QDate();
    if (!day.isValid()) {
        std::fprintf(stderr, "no tour sales: run on the large sample database\n");
        return 1;
    }
    const int year = day.year();

    const reports::ReportRequest request{db, kCompany, {}};
    QStringList only;
    for (int i = 2; i < argc; ++i)
        only << QString::fromLocal8Bit(argv[i]);
    auto wanted = [&](const QString& screen) {
        return only.isEmpty() || std::any_of(only.cbegin(), only.cend(), [&](const QString& name) {
                   return screen.compare(name, Qt::CaseInsensitive) == 0 ||
                          screen.compare(u"Frm_"_s + name, Qt::CaseInsensitive) == 0;
               });
    };
    for (const reports::ReportScreenDef* screen : reports::reportScreens()) {
        if (!wanted(screen->screen))
            continue;
        const Heaviest best = heaviest(db, *screen, year);
        if (best.choice < 0) {
            std::fprintf(stderr, "%s: no report finds rows\n", qPrintable(screen->screen));
            continue;
        }
        const QString what = describe(*screen, best.choice, best.criteria);
        measure(
            u"%1 %2, %3 %4, %5%6"_s.arg(screen->screen, screen->caption, QString::number(best.choice + 1),
                                        screen->choices.at(best.choice).caption, QString::number(year),
                                        what.isEmpty() ? QString() : u", "_s + what),
            address, bench::literalStatement(*screen, best.choice, best.criteria),
            [&] { return reports::reportJob(*screen, best.choice, best.criteria, request); }, dir.path());
    }

    // Frm_sendmail: the labels of every customer of every type and level.
    if (wanted(u"Frm_sendmail"_s))
        measure(
            u"Frm_sendmail, labels of every customer"_s, address,
            u"Select Arcode, Artitle, Arname, Araddr1, Araddr2 From Arcode Order By Arcode;"_s,
            [&]() -> Outcome<printing::PrintOutcome> {
                auto found = reports::searchCustomers(db, u"0"_s, {});
                if (!found)
                    return Outcome<printing::PrintOutcome>::failed(found.error());
                reports::ChosenCustomers chosen;
                chosen.replace(*found);
                return reports::labelJob(chosen.customers(), kCompany, {});
            },
            dir.path());
    db.close();
    return 0;
}
