// Printing to a printer: the layout the print dialog opens with, the sheet fitted
// to the paper chosen, the job's name and copies, the printer and paper
// remembered per print; first through a printer writing a PDF file (always), then
// through a print queue of a print server the test starts itself (when cupsd can
// run here), which shows what a real queue is sent.

#include "printingtestsupport.h"
#include "support/privatecups.h"

#include "printing/paintoutput.h"
#include "printing/printersetup.h"
#include "printing/render.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace mer::printing;
using namespace mer::printing::test;

namespace {

constexpr double kPointsPerMm = 72 / 25.4;

const QString kForm = uR"(<page width="215.9" height="145" left="10" right="10" top="5" bottom="5"/>)"_s;
const QString kLetter = uR"(<page paper="Letter" orientation="portrait" margins="10"/>)"_s;
const QString kLetterWide = uR"(<page paper="Letter" orientation="landscape" margins="10"/>)"_s;

// A sheet with a mark at each end of a header as wide as the page's printable
// area, a title and the document's number: enough to see where and how large
// the sheet was printed and what the job is called.
Document sheet(const QString& page, const QString& number = u"TS00398"_s) {
    const PageSetup setup = readTemplate(reportXml({}, page), u"t.xml"_s)->page;
    PrintJob job = jobFor(reportXml(uR"(<pageHeader height="20">
          <text name="Title" x="20" y="12" width="60" height="8" text="ใบจอง / ขาย รายการทัวร์"/>
          <text x="0" y="0" width="30" height="6" align="left" text="LEFTMARK"/>
          <text x="%1" y="0" width="30" height="6" align="right" text="RIGHTMARK"/>
        </pageHeader>)"_s.arg(QString::number(setup.printableMm().width() - 30)),
                                    page),
                          {}, u"saletour.xml"_s);
    job.documentNumber = number;
    auto doc = layoutReport(job);
    if (!doc)
        qWarning("%s", qPrintable(doc.error()));
    return doc ? doc.value() : Document{};
}

QPageLayout paper(QPageSize::PageSizeId id, QPageLayout::Orientation orientation) {
    return QPageLayout(QPageSize(id), orientation, QMarginsF(), QPageLayout::Millimeter);
}

QRectF operator/(const QRectF& r, double d) {
    return QRectF(r.topLeft() / d, r.size() / d);
}

// Where pdftotext finds the words of the first page, and the page's size, in
// millimetres.
struct PrintedPage {
    QSizeF size;
    QHash<QString, QRectF> words;
};

std::optional<PrintedPage> readPrinted(const QString& pdf) {
    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
    if (pdftotext.isEmpty())
        return std::nullopt;
    QProcess p;
    p.start(pdftotext, {u"-bbox"_s, u"-f"_s, u"1"_s, u"-l"_s, u"1"_s, pdf, u"-"_s});
    if (!p.waitForFinished(30000))
        return std::nullopt;
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    PrintedPage out;
    static const QRegularExpression page(u"<page width=\"([\\d.]+)\" height=\"([\\d.]+)\""_s);
    const auto pm = page.match(html);
    if (!pm.hasMatch())
        return std::nullopt;
    out.size = QSizeF(pm.captured(1).toDouble(), pm.captured(2).toDouble()) / kPointsPerMm;
    static const QRegularExpression word(u"<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                                         u"yMax=\"([\\d.]+)\">([^<]*)</word>"_s);
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        out.words.insert(m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                               QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())) /
                                            kPointsPerMm);
    }
    return out;
}

// Checks that the sheet's marks lie where a sheet of `page` fitted to `printed`
// paper with `margins` puts them: the left mark at the left of the area inside
// the margins, the right one at its right, both at its top.
void checkMarks(const PrintedPage& printed, const PageSetup& page, const QPageLayout& layout) {
    const PaperFit fit = fitToPaper(page, layout);
    const QRectF area = page.printableMm();
    const double tolerance = 2.5; // the glyphs' side bearings and the line's height
    const QRectF left = printed.words.value(u"LEFTMARK"_s);
    const QRectF right = printed.words.value(u"RIGHTMARK"_s);
    QVERIFY2(!left.isNull() && !right.isNull(), "the marks were not printed");
    const double expectLeft = fit.originMm.x() + area.left() * fit.scale;
    const double expectRight = fit.originMm.x() + area.right() * fit.scale;
    const double expectMiddle = fit.originMm.y() + (area.top() + 3) * fit.scale;
    QVERIFY2(qAbs(left.left() - expectLeft) < tolerance,
             qPrintable(u"left mark at %1 mm, expected %2"_s.arg(left.left()).arg(expectLeft)));
    QVERIFY2(qAbs(right.right() - expectRight) < tolerance,
             qPrintable(u"right mark ends at %1 mm, expected %2"_s.arg(right.right()).arg(expectRight)));
    QVERIFY2(
        qAbs(left.center().y() - expectMiddle) < tolerance,
        qPrintable(u"marks at %1 mm from the top, expected %2"_s.arg(left.center().y()).arg(expectMiddle)));
}

} // namespace

class TestPrinters : public QObject {
    Q_OBJECT

    QTemporaryDir m_data;
    mer::test::PrivateCups m_cups;
    QString m_noServer; // why the print server cannot run here; "" when it runs

private slots:
    void initTestCase() {
        QVERIFY(m_data.isValid());
        // The remembered choices go to this data folder's settings file.
        qputenv("MERIDANE_DATA_DIR", m_data.path().toLocal8Bit());
        m_noServer = m_cups.start();
        if (m_noServer.isEmpty())
            qputenv("CUPS_SERVER", m_cups.socket().toLocal8Bit());
        else
            qInfo("No print server of the test's own (%s): the queue's tests are skipped",
                  qPrintable(m_noServer));
    }

    // The dialog and the queue are offered the template's paper exactly, turned
    // as the sheet is, with its margins.
    void layoutIsTheTemplates_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("paperId");
        QTest::addColumn<QSizeF>("portraitMm");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QMarginsF>("margins");
        QTest::newRow("booking form, wider than tall")
            << kForm << int(QPageSize::Custom) << QSizeF(145, 215.9) << int(QPageLayout::Landscape)
            << QMarginsF(10, 5, 10, 5);
        QTest::newRow("Letter report") << kLetter << int(QPageSize::Letter) << QSizeF(215.9, 279.4)
                                       << int(QPageLayout::Portrait) << QMarginsF(10, 10, 10, 10);
        QTest::newRow("Letter report, landscape")
            << kLetterWide << int(QPageSize::Letter) << QSizeF(215.9, 279.4) << int(QPageLayout::Landscape)
            << QMarginsF(10, 10, 10, 10);
        QTest::newRow("A4") << uR"(<page paper="A4" margins="12"/>)"_s << int(QPageSize::A4)
                            << QSizeF(210, 297) << int(QPageLayout::Portrait) << QMarginsF(12, 12, 12, 12);
    }
    void layoutIsTheTemplates() {
        QFETCH(QString, page);
        QFETCH(int, paperId);
        QFETCH(QSizeF, portraitMm);
        QFETCH(int, orientation);
        QFETCH(QMarginsF, margins);
        const auto t = readTemplate(reportXml({}, page), u"t.xml"_s);
        QVERIFY2(t.ok(), qPrintable(t.error()));
        const QPageLayout layout = printerLayout(t->page);
        QCOMPARE(int(layout.pageSize().id()), paperId);
        const QSizeF size = layout.pageSize().size(QPageSize::Millimeter);
        QVERIFY2(qAbs(size.width() - portraitMm.width()) < 0.05 &&
                     qAbs(size.height() - portraitMm.height()) < 0.05,
                 qPrintable(u"%1 x %2 mm"_s.arg(size.width()).arg(size.height())));
        QCOMPARE(int(layout.orientation()), orientation);
        QCOMPARE(layout.margins(QPageLayout::Millimeter), margins);
        QCOMPARE(layout.mode(), QPageLayout::FullPageMode);
    }

    // A printer writing a PDF file stands for the queue: the paper and orientation
    // chosen are the job's, and the sheet is fitted to them keeping its
    // proportions; with no choice the template's paper prints the sheet as it is.
    void sheetFitsThePaperChosen_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("paperId"); // -1: no choice, the template's
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QSizeF>("printedMm"); // the page as printed, turned
        QTest::addColumn<double>("scale");
        QTest::newRow("form on its own paper") << kForm << -1 << 0 << QSizeF(215.9, 145) << 1.0;
        QTest::newRow("form on A4 landscape, enlarged to the width")
            << kForm << int(QPageSize::A4) << int(QPageLayout::Landscape) << QSizeF(297, 210) << 277 / 195.9;
        QTest::newRow("form on A4 portrait, reduced to the width")
            << kForm << int(QPageSize::A4) << int(QPageLayout::Portrait) << QSizeF(210, 297) << 190 / 195.9;
        QTest::newRow("Letter report on A4, reduced to the width")
            << kLetter << int(QPageSize::A4) << int(QPageLayout::Portrait) << QSizeF(210, 297) << 190 / 195.9;
        QTest::newRow("Letter report turned, reduced to the height, centred")
            << kLetter << int(QPageSize::Letter) << int(QPageLayout::Landscape) << QSizeF(279.4, 215.9)
            << 195.9 / 259.4;
        QTest::newRow("landscape report on its own paper")
            << kLetterWide << -1 << 0 << QSizeF(279.4, 215.9) << 1.0;
    }
    void sheetFitsThePaperChosen() {
        QFETCH(QString, page);
        QFETCH(int, paperId);
        QFETCH(int, orientation);
        QFETCH(QSizeF, printedMm);
        QFETCH(double, scale);
        const Document doc = sheet(page);
        QCOMPARE(doc.pageCount(), 1);
        PrinterChoice choice;
        if (paperId >= 0)
            choice.layout = paper(QPageSize::PageSizeId(paperId), QPageLayout::Orientation(orientation));
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(u"job.pdf"_s));
        QVERIFY(setUpPrinter(printer, doc, choice).ok());
        QCOMPARE(fitToPaper(doc.page, printer.pageLayout()).scale, scale);
        QVERIFY(printDocument(doc, printer).ok());

        const auto printed = readPrinted(dir.filePath(u"job.pdf"_s));
        QVERIFY2(printed, "pdftotext (Debian package poppler-utils) could not read the printed PDF");
        QVERIFY2(
            qAbs(printed->size.width() - printedMm.width()) < 0.5 &&
                qAbs(printed->size.height() - printedMm.height()) < 0.5,
            qPrintable(u"printed on %1 x %2 mm"_s.arg(printed->size.width()).arg(printed->size.height())));
        checkMarks(*printed, doc.page, printer.pageLayout());
    }

    // The job is named after the document, not the template file; each print
    // starts at one copy, whatever the printer was set to before.
    void jobNameAndCopies_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("copies");
        QTest::addColumn<QString>("name");
        QTest::newRow("a document, two copies") << u"TS00398"_s << 2 << u"ใบจอง / ขาย รายการทัวร์ TS00398"_s;
        QTest::newRow("a list, one copy") << QString() << 1 << u"ใบจอง / ขาย รายการทัวร์"_s;
    }
    void jobNameAndCopies() {
        QFETCH(QString, number);
        QFETCH(int, copies);
        QFETCH(QString, name);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setCopyCount(5);
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 2);
        PrinterChoice choice;
        choice.copies = copies;
        QVERIFY(setUpPrinter(printer, sheet(kLetter, number), choice).ok());
        QCOMPARE(printer.docName(), name);
        QCOMPARE(printer.copyCount(), copies);
        QCOMPARE(printer.printRange(), QPrinter::AllPages);

        Document untitled = sheet(kLetter, number);
        untitled.title.clear();
        untitled.documentNumber.clear();
        QCOMPARE(jobName(untitled), u"saletour.xml"_s);
    }

    // The queue and paper of a print come back for the same print only, the copies
    // never; a queue that has gone is forgotten; the settings file keeps the rest.
    void choicesAreRememberedPerPrint() {
        const QString ini = m_data.filePath(u"meridane.ini"_s);
        {
            QSettings settings(ini, QSettings::IniFormat);
            settings.setValue(u"database/backend"_s, u"sqlite"_s);
        }
        PrinterChoice chosen;
        chosen.queue = m_noServer.isEmpty() ? QString::fromLatin1(mer::test::PrivateCups::kQueue) : QString();
        chosen.layout = paper(QPageSize::A4, QPageLayout::Landscape);
        chosen.copies = 4;
        rememberPrinter(u"saletour.xml"_s, chosen);
        rememberPrinter(u"reports/daily.xml"_s,
                        {u"QueueThatWentAway"_s, paper(QPageSize::A5, QPageLayout::Portrait), 1});

        const PrinterChoice sale = recallPrinter(u"saletour.xml"_s);
        QCOMPARE(sale.queue, chosen.queue);
        QVERIFY(sale.layout);
        QCOMPARE(sale.layout->pageSize().id(), QPageSize::A4);
        QCOMPARE(sale.layout->orientation(), QPageLayout::Landscape);
        QCOMPARE(sale.copies, 1);

        const PrinterChoice daily = recallPrinter(u"reports/daily.xml"_s);
        QCOMPARE(daily.queue, QString());
        QVERIFY(daily.layout);
        QCOMPARE(daily.layout->pageSize().id(), QPageSize::A5);

        const PrinterChoice other = recallPrinter(u"costsheet.xml"_s);
        QCOMPARE(other.queue, QString());
        QVERIFY(!other.layout);

        QSettings settings(ini, QSettings::IniFormat);
        QCOMPARE(settings.value(u"database/backend"_s).toString(), u"sqlite"_s);
        QCOMPARE(QFileInfo(ini).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                 QFileDevice::Permissions());
    }

    // What reaches a real queue: media and orientation as chosen (the form's own
    // size, not the nearest standard paper), copies, the job's name, and the
    // document fitted to the paper.
    void queueGetsTheJob_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("paperId"); // -1: the template's
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("copies");
        QTest::addColumn<QString>("media");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QSizeF>("printedMm");
        QTest::newRow("booking form as it is")
            << kForm << -1 << 0 << 1 << u"Custom.145x215.9mm"_s << true << QSizeF(215.9, 145);
        QTest::newRow("booking form on A4, two copies")
            << kForm << int(QPageSize::A4) << int(QPageLayout::Portrait) << 2 << u"A4"_s << false
            << QSizeF(210, 297);
        // AnsiA: the PDF printer's name for Letter.
        QTest::newRow("landscape report")
            << kLetterWide << -1 << 0 << 1 << u"AnsiA"_s << true << QSizeF(279.4, 215.9);
        QTest::newRow("Letter report on A4, three copies")
            << kLetter << int(QPageSize::A4) << int(QPageLayout::Portrait) << 3 << u"A4"_s << false
            << QSizeF(210, 297);
    }
    void queueGetsTheJob() {
        if (!m_noServer.isEmpty())
            QSKIP(qPrintable(m_noServer));
        QFETCH(QString, page);
        QFETCH(int, paperId);
        QFETCH(int, orientation);
        QFETCH(int, copies);
        QFETCH(QString, media);
        QFETCH(bool, landscape);
        QFETCH(QSizeF, printedMm);
        const Document doc = sheet(page);
        PrinterChoice choice{QString::fromLatin1(mer::test::PrivateCups::kQueue), {}, copies};
        if (paperId >= 0)
            choice.layout = paper(QPageSize::PageSizeId(paperId), QPageLayout::Orientation(orientation));
        const int before = int(m_cups.finishedJobs().size());
        QPrinter printer(QPrinter::HighResolution);
        QVERIFY(setUpPrinter(printer, doc, choice).ok());
        QCOMPARE(printer.printerName(), choice.queue);
        QVERIFY(printDocument(doc, printer).ok());

        const auto job = m_cups.nextJob(before);
        QVERIFY2(job, qPrintable(u"the queue finished no job:\n"_s + m_cups.log()));
        QCOMPARE(job->title, u"ใบจอง / ขาย รายการทัวร์ TS00398"_s);
        QCOMPARE(job->copies, copies);
        QCOMPARE(job->options.value(u"media"_s), media);
        QCOMPARE(job->options.value(u"orientation-requested"_s), landscape ? u"4"_s : QString());

        QTemporaryDir dir;
        const QString sent = dir.filePath(u"sent.pdf"_s);
        {
            QFile f(sent);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(job->document);
        }
        const auto printed = readPrinted(sent);
        QVERIFY2(printed, "pdftotext could not read the document the queue was sent");
        QVERIFY2(qAbs(printed->size.width() - printedMm.width()) < 0.5 &&
                     qAbs(printed->size.height() - printedMm.height()) < 0.5,
                 qPrintable(u"sent on %1 x %2 mm"_s.arg(printed->size.width()).arg(printed->size.height())));
        checkMarks(*printed, doc.page, printer.pageLayout());
    }

    // The preview and the command line reach the queue through renderToPrinter's
    // set-up alike; a queue that is not there is refused with the queues there are.
    void unknownQueueIsRefused() {
        QPrinter printer(QPrinter::HighResolution);
        const auto printed =
            renderToPrinter(jobFor(reportXml({}, kLetter)), printer, {u"NoSuchQueue"_s, {}, 1});
        QVERIFY(!printed.ok());
        QVERIFY2(printed.error().contains(u"NoSuchQueue"_s), qPrintable(printed.error()));
        if (m_noServer.isEmpty())
            QVERIFY2(printed.error().contains(QString::fromLatin1(mer::test::PrivateCups::kQueue)),
                     qPrintable(printed.error()));
    }

    void cleanupTestCase() { m_cups.stop(); }
};

QTEST_MAIN(TestPrinters)
#include "tst_printers.moc"
