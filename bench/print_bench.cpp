// Printing to files: the department list of 1,000 codes to PDF and to a
// spreadsheet, and the booking form of one sale to PDF, each against a bare
// writer putting the same texts on the same pages (QPdfWriter,
// libxlsxwriter). On the large sample database also two reports of
// Frm_repsaletour, the daily sales over one month and the outstanding
// balances over one year: to PDF against the bare statement in the back
// end's shell plus a bare QPdfWriter loop writing the same texts, and until the
// preview can show the first page against the bare statement.
//   bench_print <large data folder>   (the booking form and the reports need its sales)

#include "reportbench.h"

#include "app/registration.h"
#include "db/schema.h"
#include "db/sql.h"
#include "printing/layout.h"
#include "printing/pagepainter.h"
#include "printing/render.h"
#include "printtargets/printtargets.h"
#include "reports/services/reportscreens.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <xlsxwriter.h>

#include <optional>

using namespace Qt::StringLiterals;
using namespace mer;

namespace {

double bareXlsxMs(const QStringList& codes, const QStringList& names, const QString& path) {
    return bench::medianMs(3, [&] {
        lxw_workbook* book = workbook_new(path.toLocal8Bit().constData());
        lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
        for (int r = 0; r < codes.size(); ++r) {
            worksheet_write_string(sheet, r, 0, codes.at(r).toUtf8().constData(), nullptr);
            worksheet_write_string(sheet, r, 1, names.at(r).toUtf8().constData(), nullptr);
        }
        workbook_close(book);
    });
}

Outcome<printing::PrintOutcome> job(const db::Database& db, const QString& screen, const QString& key) {
    const printing::PrintTarget* target = printing::PrintTargets::instance().find(screen);
    if (!target)
        return Outcome<printing::PrintOutcome>::failed(u"no print target "_s + screen);
    return (*target)(printing::PrintRequest{db, key, 0, u"บริษัท เมอริเดน ทราเวล จำกัด"_s, {}, {}});
}

// One report of the tour sale screen on the large database: to PDF, and until
// the preview shows page 1.
void saleReport(const db::Database& db, const QString& file, const QString& what, int choice,
                const QDate& begin, const QDate& end, const QString& folder) {
    const reports::ReportScreenDef& screen = reports::saleTourReports();
    reports::Criteria criteria = reports::resetCriteria(screen, end);
    criteria.set(u"daybegin"_s, begin);
    criteria.set(u"dayend"_s, end);
    const reports::ReportRequest request{db, u"บริษัท เมอริเดน ทราเวล จำกัด"_s, {}};

    // Until the preview shows page 1: the rows read, the layout started and run
    // until page 1 is complete, page 1 drawn. What was built is freed after the
    // clock stops, as the preview frees it when it is closed.
    std::vector<double> firstPage;
    for (int run = 0; run < 4; ++run) {
        QElapsedTimer clock;
        clock.start();
        auto outcome = reports::reportJob(screen, choice - 1, criteria, request);
        if (!outcome || !outcome->job)
            break;
        auto layout = printing::LayoutRun::start(*outcome->job);
        if (!layout)
            break;
        (*layout)->advanceToPage(0);
        const printing::Document& doc = (*layout)->document();
        QImage image((doc.page.sizeMm() * (96 / 25.4)).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        printing::PagePainter(doc).paint(painter, 0, QPointF(0, 0), 96 / 25.4);
        painter.end();
        if (run > 0) // the first run warms the caches
            firstPage.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::sort(firstPage.begin(), firstPage.end());
    const double firstPageMs = firstPage.empty() ? -1 : firstPage[firstPage.size() / 2];

    // The laid-out report the bare writer writes the texts of.
    int rows = 0;
    std::optional<printing::Document> laidOut;
    if (auto outcome = reports::reportJob(screen, choice - 1, criteria, request); outcome && outcome->job) {
        rows = bench::masterRows(*outcome->job);
        if (auto doc = printing::layoutReport(*outcome->job))
            laidOut = std::move(doc.value());
    }
    if (!laidOut || rows == 0) {
        std::fprintf(stderr, "%s: nothing to report\n", qPrintable(what));
        return;
    }
    const int pages = laidOut->pageCount();
    const double statementMs =
        bench::shellMs(u"sqlite:"_s + file, bench::literalStatement(screen, choice - 1, criteria), 3);
    const double pdfMs = bench::medianMs(3, [&] {
        auto outcome = reports::reportJob(screen, choice - 1, criteria, request);
        if (outcome && outcome->job)
            (void)printing::renderToPdf(*outcome->job, QDir(folder).filePath(u"report.pdf"_s));
    });
    const double bareMs = bench::barePdfMs(*laidOut, QDir(folder).filePath(u"barereport.pdf"_s));
    bench::result(u"%1 (%2 rows, %3 pages) to PDF"_s.arg(what).arg(rows).arg(pages), pdfMs,
                  statementMs + bareMs, "ms");
    bench::result(u"%1: first preview page"_s.arg(what), firstPageMs, statementMs, "ms");
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    app::registerPrintTargets();
    QTemporaryDir dir;

    // The department list of 1,000 codes.
    auto db = db::Database::openSqliteFile(dir.filePath(u"departments.db"_s), u"bench"_s);
    if (!db || !db::ensureSchema(*db)) {
        std::fprintf(stderr, "cannot prepare the department database\n");
        return 1;
    }
    QStringList codes, names;
    {
        db::Transaction tx(*db);
        for (int i = 1; i <= 1000; ++i) {
            codes << u"D%1"_s.arg(i, 4, 10, QChar(u'0'));
            names << u"แผนกที่ %1 ฝ่ายบริการลูกค้าสัมพันธ์"_s.arg(i);
            (void)db::execute(*db, u"INSERT INTO Departcode VALUES (?, ?)"_s, {codes.last(), names.last()});
        }
        (void)tx.commit();
    }
    auto list = job(*db, u"departcode"_s, {});
    if (!list || !list->job) {
        std::fprintf(stderr, "department list: %s\n", qPrintable(list ? list->nothingToPrint : list.error()));
        return 1;
    }
    int pages = 0;
    const double pdfMs = bench::medianMs(3, [&] {
        auto r = printing::renderToPdf(*list->job, dir.filePath(u"list.pdf"_s));
        pages = r ? r->pages : -1;
    });
    const auto listDoc = printing::layoutReport(*list->job);
    if (!listDoc) {
        std::fprintf(stderr, "department list: %s\n", qPrintable(listDoc.error()));
        return 1;
    }
    bench::result(u"department list, 1,000 codes to PDF (%1 pages)"_s.arg(pages), pdfMs,
                  bench::barePdfMs(*listDoc, dir.filePath(u"bare.pdf"_s)), "ms");
    const auto kbPerPage = [&](const QString& file) {
        return QFileInfo(dir.filePath(file)).size() / 1024.0 / qMax(1, pages);
    };
    bench::result(u"department list, 1,000 codes to PDF, size of a page"_s, kbPerPage(u"list.pdf"_s),
                  kbPerPage(u"bare.pdf"_s), "KB");
    const double xlsxMs =
        bench::medianMs(3, [&] { (void)printing::renderToXlsx(*list->job, dir.filePath(u"list.xlsx"_s)); });
    bench::result(u"department list, 1,000 codes to a spreadsheet"_s, xlsxMs,
                  bareXlsxMs(codes, names, dir.filePath(u"bare.xlsx"_s)), "ms");
    db->close();

    // The booking form of one sale of the large sample database.
    if (argc > 1) {
        const QString folder = QString::fromLocal8Bit(argv[1]);
        auto large = db::Database::openSqliteFile(QDir(folder).filePath(u"meridane.db"_s), u"large"_s);
        auto docno = large ? db::scalar(*large, u"SELECT MIN(Docno) FROM Saletourhead"_s)
                           : Outcome<QVariant>(QVariant());
        if (large && docno && docno->isValid()) {
            auto form = job(*large, u"saletour"_s, db::text(*docno));
            if (form && form->job) {
                const auto formDoc = printing::layoutReport(*form->job);
                const double ms = bench::medianMs(
                    5, [&] { (void)printing::renderToPdf(*form->job, dir.filePath(u"form.pdf"_s)); });
                bench::result(u"booking form of one sale to PDF"_s, ms,
                              formDoc ? bench::barePdfMs(*formDoc, dir.filePath(u"bareform.pdf"_s)) : 0,
                              "ms");
            } else {
                std::fprintf(stderr, "booking form: %s\n",
                             qPrintable(form ? form->nothingToPrint : form.error()));
            }
        }
        // A month and a year of the busiest time: those of the median sale.
        if (large) {
            auto count = db::scalar(*large, u"SELECT COUNT(*) FROM Saletourhead"_s);
            auto median =
                count ? db::scalar(*large, u"SELECT Days FROM Saletourhead ORDER BY Days LIMIT 1 OFFSET ?"_s,
                                   {count->toLongLong() / 2})
                      : Outcome<QVariant>(QVariant());
            const QDate day = median ? db::date(*median) : QDate();
            if (day.isValid()) {
                const QDate month(day.year(), day.month(), 1);
                const QString file = QDir(folder).filePath(u"meridane.db"_s);
                saleReport(*large, file, u"daily sales report, one month"_s, 3, month,
                           month.addMonths(1).addDays(-1), dir.path());
                saleReport(*large, file, u"outstanding-balance report, one year"_s, 6,
                           QDate(day.year(), 1, 1), QDate(day.year(), 12, 31), dir.path());
            }
            large->close();
        }
    }
    return 0;
}
