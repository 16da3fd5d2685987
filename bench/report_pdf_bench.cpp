// A long grouped report laid out and written to PDF, against the limit: a bare loop
// that draws the same texts with QPdfWriter and nothing else. Also the time until the
// preview can show the first page, the spreadsheet export and the peak memory.
//   bench_report_pdf [rows] [folder for the output files]

#include "printing/cellmodel.h"
#include "printing/layout.h"
#include "printing/pagepainter.h"
#include "printing/paintoutput.h"
#include "printing/templatereader.h"
#include "printing/xlsxexport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;
using namespace mer::printing;

namespace {

// The whole report in one template. The page header carries page numbers and the column captions.
// Each Tourcode value gets a group whose footer sums Totalall, and each row gets one master band.
// A summary holds the grand total, and the page footer draws a rule. Widths fit Letter with
// margins of 10: 215.9 − 2 × 10 = 195.9.
const char* const kTemplate = R"(<?xml version="1.0" encoding="UTF-8"?>
<report font="Waree" size="9">
  <page paper="Letter" margins="10"/>
  <pageHeader height="24">
    <text x="0" y="0" width="120" height="6" size="12" bold="true" text="[CompanyName]"/>
    <text x="0" y="6" width="195.9" height="7" size="14" bold="true" align="center" text="รายงานการขายรายการทัวร์"/>
    <text x="0" y="13" width="60" height="5" text="[DATE]"/>
    <text x="115.9" y="13" width="80" height="5" align="right" text="Page:[PAGE#] of [TOTALPAGES#] "/>
    <text x="0" y="18" width="30" height="6" align="center" frame="solid" text="เลขที่เอกสาร"/>
    <text x="30" y="18" width="25" height="6" align="center" frame="solid" text="วันที่"/>
    <text x="55" y="18" width="90" height="6" align="center" frame="solid" text="ชื่อลูกค้า"/>
    <text x="145" y="18" width="20" height="6" align="center" frame="solid" text="การชำระ"/>
    <text x="165" y="18" width="30.9" height="6" align="center" frame="solid" text="รวมทั้งสิ้น"/>
  </pageHeader>
  <group condition='frxDBDataset."Tourcode"'>
    <header height="6"><text x="0" y="0" width="195.9" height="6" bold="true"
      text='รหัสรายการ [frxDBDataset."Tourcode"]'/></header>
    <footer height="6">
      <text x="120" y="0" width="45" height="6" align="right" bold="true" text="รวม"/>
      <text x="165" y="0" width="30.9" height="6" align="right" bold="true" format="%2.2n"
        text='[SUM(frxDBDataset."Totalall")]'/>
    </footer>
  </group>
  <master source="frxDBDataset" height="5">
    <text x="0" y="0" width="30" height="5" text='[frxDBDataset."Docno"]'/>
    <text x="30" y="0" width="25" height="5" align="center" text='[frxDBDataset."Days"]'/>
    <text x="55" y="0" width="90" height="5" text='[frxDBDataset."Artitle"][frxDBDataset."Arname"]'/>
    <text x="145" y="0" width="20" height="5" align="center" text='[frxDBDataset."Paytype"]'>
      <map key='[frxDBDataset."Paytype"]'><entry value="1" text="ค้างชำระ"/><entry value="2" text="ชำระครบ"/></map>
    </text>
    <text x="165" y="0" width="30.9" height="5" align="right" format="%2.2n" text='[frxDBDataset."Totalall"]'/>
  </master>
  <summary height="8">
    <text x="120" y="1" width="45" height="6" align="right" bold="true" text="รวมทั้งสิ้น"/>
    <text x="165" y="1" width="30.9" height="6" align="right" bold="true" format="%2.2n"
      text='[SUM(frxDBDataset."Totalall")]'/>
  </summary>
  <pageFooter height="4"><line x1="0" y1="1" x2="195.9" y2="1"/></pageFooter>
</report>
)";

// Groups change every 50 rows through i / 50. For example, rows 0–49 get TOUR0000 and row 50 gets
// TOUR0001. Paytype cycles through 1, 2 and 3, and the map names only 1 and 2.
std::shared_ptr<DataTable> sales(int rows) {
    auto t = std::make_shared<DataTable>(std::vector<Column>{{u"Tourcode"_s, FieldType::Text},
                                                             {u"Docno"_s, FieldType::Text},
                                                             {u"Days"_s, FieldType::Date},
                                                             {u"Artitle"_s, FieldType::Text},
                                                             {u"Arname"_s, FieldType::Text},
                                                             {u"Paytype"_s, FieldType::Text},
                                                             {u"Totalall"_s, FieldType::Number}});
    t->reserve(rows);
    const QStringList names{u"สมชาย ใจดี"_s, u"สมหญิง รักไทย"_s, u"วิไล แสงทอง"_s, u"John Smith"_s};
    const QStringList titles{u"นาย"_s, u"นาง"_s, u"น.ส."_s, u"Mr. "_s};
    for (int i = 0; i < rows; ++i) {
        // Row 123 gives Docno ST0000124 and Totalall "1861.23", from 1000 + 123 × 7 and 123 % 100.
        t->appendRow({u"TOUR%1"_s.arg(i / 50, 4, 10, QChar(u'0')), u"ST%1"_s.arg(i + 1, 7, 10, QChar(u'0')),
                      QDate(2024, 1, 1).addDays(i % 365), titles[i % 4], names[i % 4],
                      QString::number(i % 3 + 1),
                      u"%1.%2"_s.arg(1000 + i * 7).arg(i % 100, 2, 10, QChar(u'0'))});
    }
    return t;
}

// ru_maxrss is the process's peak so far, so it never drops: each later reading is at least the
// earlier one.
long peakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss; // kilobytes on Linux
}

// nsecsElapsed counts nanoseconds, so this gives seconds with sub-millisecond detail.
double seconds(const QElapsedTimer& t) {
    return t.nsecsElapsed() / 1e9;
}

// The limit: the same texts at the same places, drawn with no engine in between.
double bareLoop(const Document& doc, const QString& path) {
    // The timed span covers opening the file, building fonts and, through painter.end(), finishing
    // the file.
    QElapsedTimer timer;
    timer.start();
    QPdfWriter writer(path);
    writer.setPageLayout(doc.page.toPageLayout());
    QPainter painter(&writer);
    // Item rects are in millimetres. This factor turns them into device pixels, about 47.2 per
    // millimetre at QPdfWriter's default of 1200 dpi.
    const double pxPerMm = writer.resolution() / 25.4;
    // There is one font per style, built once, so item.style can index it directly.
    std::vector<QFont> fonts;
    for (const TextStyle& s : doc.styles) {
        QFont f(s.family);
        f.setPointSizeF(s.pointSize);
        f.setBold(s.bold);
        fonts.push_back(f);
    }
    for (int p = 0; p < doc.pageCount(); ++p) {
        if (p > 0)
            writer.newPage();
        // -1 matches no style, so the first text on each page sets its font. Later texts set a
        // font only when the style changes.
        int style = -1;
        for (const PageItem& item : doc.pages[p].items) {
            // Lines and frames, such as the page footer's rule, are skipped, so this loop draws
            // less than writePdf does.
            if (item.kind != PageItem::Kind::Text)
                continue;
            if (item.style != style) {
                style = item.style;
                painter.setFont(fonts[style]);
            }
            // drawText at a point places the baseline there, so the rect's bottom serves as
            // baseline, with no alignment, wrapping or clipping.
            painter.drawText(QPointF(item.rect.left() * pxPerMm, item.rect.bottom() * pxPerMm), item.text);
        }
    }
    painter.end();
    return seconds(timer);
}

} // namespace

int main(int argc, char** argv) {
    // Offscreen lets the bench run without a display, but a platform the caller set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The default is 10000 rows. A non-numeric argument gives 0 through toInt.
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    // Without a second argument the files go to this temporary folder, which is removed when main
    // returns.
    QTemporaryDir temp;
    const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : temp.path();
    QDir().mkpath(folder);

    auto read = readTemplate(kTemplate, u"bench.xml"_s);
    if (!read) {
        std::fprintf(stderr, "%s\n", qPrintable(read.error()));
        return 1;
    }
    PrintJob job(read.value());
    job.addSource(u"frxDBDataset"_s, sales(rows));
    job.setVariable(u"CompanyName"_s, u"บริษัท เมอริเดน ทราเวล จำกัด"_s);
    // This is the memory baseline, taken after the data is built and before layout.
    const long rssData = peakRssKb();

    QElapsedTimer timer;
    timer.start();
    // Only layoutReport is timed. Its failure is checked after the timer is read.
    auto doc = layoutReport(job);
    const double layoutS = seconds(timer);
    if (!doc) {
        std::fprintf(stderr, "%s\n", qPrintable(doc.error()));
        return 1;
    }
    const int pages = doc->pageCount();

    // What the preview needs before it can show page 1: the layout and one page drawn.
    timer.restart();
    {
        // 96 / 25.4 ≈ 3.78 screen pixels per millimetre, so a width of 215.9 mm becomes 816
        // pixels.
        const QSizeF size = doc->page.sizeMm() * (96 / 25.4);
        QImage image(size.toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        // Page 0 is drawn at the origin at the image's scale. The block ends the painter before
        // the timer is read.
        PagePainter(doc.value()).paint(painter, 0, QPointF(0, 0), 96 / 25.4);
    }
    const double firstPageS = seconds(timer);

    // Best of a few rounds, the two loops taking turns, so that neither profits
    // alone from caches the other warmed or suffers alone from a busy machine.
    constexpr int kRounds = 3;
    // Starting at 1e9 lets the first round's time always win std::min.
    double pdfS = 1e9;
    double bareS = 1e9;
    long rssReport = 0;
    for (int round = 0; round < kRounds; ++round) {
        timer.restart();
        const mer::Status pdf = writePdf(doc.value(), folder + u"/report.pdf"_s);
        pdfS = std::min(pdfS, seconds(timer));
        if (!pdf) {
            std::fprintf(stderr, "%s\n", qPrintable(pdf.error()));
            return 1;
        }
        // This reading includes the memory the first PDF write needed. Later rounds are not
        // sampled.
        if (round == 0)
            rssReport = peakRssKb();
        // The bare loop runs right after writePdf in the same round, so both see the same machine
        // state.
        bareS = std::min(bareS, bareLoop(doc.value(), folder + u"/bare.pdf"_s));
    }

    timer.restart();
    // buildCells is timed together with the writing. A failure is reported but does not stop the
    // bench, so its time is still printed.
    const mer::Status xlsx = writeXlsx(buildCells(doc.value()), folder + u"/report.xlsx"_s);
    const double xlsxS = seconds(timer);
    if (!xlsx)
        std::fprintf(stderr, "%s\n", qPrintable(xlsx.error()));

    std::printf("rows %d, groups of 50, pages %d; PDF times are the best of %d rounds\n", rows, pages,
                kRounds);
    // A layout time of zero would make the rate infinite.
    std::printf("layout           %8.3f s  %8.0f pages/s\n", layoutS, pages / layoutS);
    std::printf("paint to PDF     %8.3f s  %8.0f pages/s\n", pdfS, pages / pdfS);
    std::printf("report total     %8.3f s  %8.0f pages/s\n", layoutS + pdfS, pages / (layoutS + pdfS));
    std::printf("bare QPdfWriter  %8.3f s  %8.0f pages/s  (the limit)\n", bareS, pages / bareS);
    // This equals bareS / (layoutS + pdfS). For example, 2 s bare against 4 s for the report gives
    // 0.50: the report reaches half the limit's speed.
    std::printf("report / limit   %8.2f\n", (pages / (layoutS + pdfS)) / (pages / bareS));
    std::printf("first page shown %8.3f s  (layout + one page drawn: %.3f s)\n", layoutS + firstPageS,
                firstPageS);
    std::printf("spreadsheet      %8.3f s\n", xlsxS);
    // The last figure is read at the end, after the spreadsheet export, so it covers every step.
    std::printf("peak RSS         %8ld KiB after the data, %ld KiB after the report, %ld KiB at the end\n",
                rssData, rssReport, peakRssKb());
    return 0;
}
