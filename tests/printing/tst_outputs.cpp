// The page model written out: PDF with its Thai font embedded, a printer's page
// range, spreadsheet files, progress and cancelling.

#include "printingtestsupport.h"

#include "printing/cellmodel.h"
#include "printing/paintoutput.h"
#include "printing/render.h"
#include "printing/xlsxexport.h"

#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace mer::printing;
using namespace mer::printing::test;

namespace {

// Thai text at 5 mm a row on a 60 mm page: forty rows take six pages.
PrintJob thaiJob(int rows = 40) {
    std::vector<QVariantList> data;
    for (int i = 1; i <= rows; ++i)
        data.push_back({u"%1"_s.arg(i, 3, 10, QChar(u'0')), u"ลูกค้าคนที่ %1"_s.arg(i), i * 10.5});
    const QString bands = uR"(<pageHeader height="6"><text x="0" y="0" width="60" height="6" bold="true"
          text="หน้า [PAGE#] จาก [TOTALPAGES#]"/></pageHeader>
        <master source="frxDBDataset" height="5">
          <text x="0" y="0" width="15" height="5" text='[frxDBDataset."Code"]'/>
          <text x="15" y="0" width="50" height="5" text='[frxDBDataset."Name"]'/>
          <text x="65" y="0" width="25" height="5" align="right" format="%2.2n" text='[frxDBDataset."Amount"]'/>
        </master>
        <summary height="6"><text x="15" y="0" width="50" height="6" text="รวมทั้งสิ้น"/>
          <text x="65" y="0" width="25" height="6" align="right" format="%2.2n"
            text='[SUM(frxDBDataset."Amount")]'/></summary>)"_s;
    return jobFor(
        reportXml(bands),
        table({{u"Code"_s, FieldType::Text}, {u"Name"_s, FieldType::Text}, {u"Amount"_s, FieldType::Number}},
              data));
}

int pdfPageCount(const QByteArray& pdf) {
    static const QRegularExpression page(u"/Type\\s*/Page[^s]"_s);
    return static_cast<int>(QString::fromLatin1(pdf).count(page));
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestOutputs : public QObject {
    Q_OBJECT

private slots:
    void pdfHasEveryPageAndEmbedsTheThaiFont() {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"report.pdf"_s);
        const auto written = renderToPdf(thaiJob(), path);
        QVERIFY2(written.ok(), qPrintable(written.error()));
        QCOMPARE(written->pages, 6);
        const QByteArray pdf = readAll(path);
        QVERIFY(pdf.startsWith("%PDF-"));
        QCOMPARE(pdfPageCount(pdf), 6);
        QVERIFY2(pdf.contains("/FontFile2"), "the font is not embedded");
        QVERIFY2(pdf.contains("Waree"), "the Thai font is not the one asked for");
    }

    // What a PDF viewer searches and copies is the text layer: each case is printed
    // alone and read back with poppler's pdftotext, in its reading order and in the
    // order of the page's content.
    void pdfTextLayerHoldsTheThaiPrinted_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("wrap");
        QTest::newRow("tone mark lowered") << u"ต้นไม้ ฝ่ายขาย"_s << false << false;
        QTest::newRow("tone mark beside a tall consonant") << u"ฝ้าย ป่าไม้ ฟ้า"_s << false << false;
        QTest::newRow("upper vowel and tone mark stacked") << u"หนึ่งพันบาทถ้วน สมศักดิ์ ปิ่น"_s << false << false;
        QTest::newRow("sara am") << u"น้ำคำ กำไร"_s << false << false;
        QTest::newRow("yo ying without its tail") << u"กตัญญู"_s << false << false;
        QTest::newRow("bold") << u"นางสาวฝ้ายคำ ปิ่นศักดิ์"_s << true << false;
        QTest::newRow("wrapped over two lines") << u"สองหมื่นสองพันเก้าร้อยเก้าสิบแปดบาทถ้วน"_s << false << true;
    }

    void pdfTextLayerHoldsTheThaiPrinted() {
        QFETCH(QString, text);
        QFETCH(bool, bold);
        QFETCH(bool, wrap);
        const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
        QVERIFY2(!pdftotext.isEmpty(), "pdftotext (Debian package poppler-utils) is needed");
        const QString box = wrap ? uR"(width="45" height="14" wrap="true")"_s : uR"(width="90" height="8")"_s;
        const PrintJob job = jobFor(
            reportXml(uR"(<title height="16"><text x="0" y="0" %1 bold="%2" text="%3"/></title>)"_s.arg(
                box, bold ? u"true"_s : u"false"_s, text)));
        QTemporaryDir dir;
        const QString path = dir.filePath(u"thai.pdf"_s);
        const auto written = renderToPdf(job, path);
        QVERIFY2(written.ok(), qPrintable(written.error()));
        for (const QStringList& mode : {QStringList{}, QStringList{u"-raw"_s}}) {
            QProcess p;
            p.start(pdftotext, mode + QStringList{u"-enc"_s, u"UTF-8"_s, path, u"-"_s});
            QVERIFY(p.waitForFinished());
            QString got = QString::fromUtf8(p.readAllStandardOutput()).simplified();
            if (wrap)
                got.remove(u' ');
            QVERIFY2(got == text, qPrintable(u"pdftotext %1 reads \"%2\""_s.arg(mode.join(u' '), got)));
        }
    }

    void pdfToAnUnwritablePlaceFails() {
        const auto written = renderToPdf(thaiJob(), u"/nonexistent-folder/x/report.pdf"_s);
        QVERIFY(!written.ok());
        QVERIFY2(written.error().contains(u"report.pdf"_s), qPrintable(written.error()));
    }

    void templateErrorsReachTheCaller() {
        PrintJob job = thaiJob();
        job.sources.clear();
        QTemporaryDir dir;
        const auto written = renderToXlsx(job, dir.filePath(u"x.xlsx"_s));
        QVERIFY(!written.ok());
        QVERIFY2(written.error().contains(u"unknown data source \"frxDBDataset\""_s),
                 qPrintable(written.error()));
        QVERIFY(!QFileInfo::exists(dir.filePath(u"x.xlsx"_s)));
    }

    void cancellingRemovesTheFile_data() {
        QTest::addColumn<bool>("spreadsheet");
        QTest::newRow("pdf") << false;
        QTest::newRow("xlsx") << true;
    }
    void cancellingRemovesTheFile() {
        QFETCH(bool, spreadsheet);
        QTemporaryDir dir;
        const QString path = dir.filePath(spreadsheet ? u"r.xlsx"_s : u"r.pdf"_s);
        int calls = 0;
        const ProgressCallback stopAtOnce = [&](int, int) {
            ++calls;
            return false;
        };
        const auto doc = layoutReport(thaiJob(2000));
        QVERIFY(doc.ok());
        const mer::Status status = spreadsheet ? writeXlsx(buildCells(doc.value()), path, stopAtOnce)
                                               : writePdf(doc.value(), path, stopAtOnce);
        QVERIFY(!status.ok());
        QCOMPARE(calls, 1);
        QVERIFY(!QFileInfo::exists(path));
    }

    void spreadsheetProgressReachesTheEnd() {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"r.xlsx"_s);
        int last = 0;
        int total = 0;
        bool ordered = true;
        const auto written = renderToXlsx(thaiJob(1000), path, [&](int done, int of) {
            ordered = ordered && done > last;
            last = done;
            total = of;
            return true;
        });
        QVERIFY2(written.ok(), qPrintable(written.error()));
        QVERIFY(ordered);
        QVERIFY(total > 3000);
        QCOMPARE(last, total);
        QVERIFY(readAll(path).startsWith("PK"));
    }

    // The workbook itself, read back where the unzip tool is at hand; the cell model
    // it is written from is covered by the golden files.
    void spreadsheetHoldsNumbersAndThaiText() {
        const QString unzip = QStandardPaths::findExecutable(u"unzip"_s);
        if (unzip.isEmpty())
            QSKIP("unzip is not installed");
        QTemporaryDir dir;
        const QString path = dir.filePath(u"r.xlsx"_s);
        QVERIFY(renderToXlsx(thaiJob(3), path).ok());
        QProcess p;
        p.start(unzip, {u"-p"_s, path, u"xl/worksheets/sheet1.xml"_s});
        QVERIFY(p.waitForFinished());
        const QString sheet = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(sheet.contains(u"ลูกค้าคนที่ 2"_s), qPrintable(sheet));
        QVERIFY2(sheet.contains(u"<v>31.5</v>"_s), qPrintable(sheet)); // amounts are numbers
        QVERIFY2(sheet.contains(u"<v>63</v>"_s), qPrintable(sheet));   // and so is their sum
    }

    void printerPrintsItsPageRange() {
        QTemporaryDir dir;
        const auto doc = layoutReport(thaiJob());
        QVERIFY(doc.ok());
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(u"printed.pdf"_s));
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 3);
        QVERIFY(printDocument(doc.value(), printer).ok());
        QCOMPARE(pdfPageCount(readAll(dir.filePath(u"printed.pdf"_s))), 2);

        printer.setFromTo(7, 9);
        QVERIFY(!printDocument(doc.value(), printer).ok());
    }
};

QTEST_MAIN(TestOutputs)
#include "tst_outputs.moc"
