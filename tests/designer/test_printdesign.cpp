// The designer on a built-in print: "ออกแบบ" in the preview of a tour sale's
// booking form saves the agency's copy into the data folder, which the
// screen's print and `meridane-cli print saletour` then both use;
// "คืนค่าเดิม" removes it and the built-in form prints again. Users who may
// not open the company settings are not offered either.

#include "cardfixture.h"
#include "support/clidata.h"
#include "support/clirun.h"
#include "support/guifixture.h"

#include "app/registration.h"
#include "db/settings.h"
#include "db/sql.h"
#include "demo/demodata.h"
#include "designer/designerwindow.h"
#include "kit/preview/previewwindow.h"
#include "printing/layout.h"
#include "printing/pagedump.h"
#include "printing/pagepainter.h"
#include "printing/paintoutput.h"
#include "printing/templatelibrary.h"
#include "printtargets/printtargets.h"

#include <QAction>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSqlDatabase>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace mer;

namespace {

// Checks the print designer against every printing path on demo data. A tour sale's booking form
// is printed through the registered saletour target and shown in a preview. The preview's design
// and restore actions save and then remove the agency's copy. After each step the result is read
// back from the preview, from a fresh screen print and from a PDF made by the command-line
// program. Further tests run card printing from the command line with good and bad options, and
// compare a rasterised PDF with the preview's drawing of the same page.
const QString kChanged = u"ใบจองทัวร์ฉบับของบริษัท"_s;
const QString kOriginal = u"ใบจอง / ขาย รายการทัวร์"_s;

// The program is given only the data folder, so it finds the database and any saved copy of the
// form through that folder's settings. A non-zero exit returns the exit code and standard error as
// the text, which fails the caller's contains check and shows up in its message.
QString pdfText(const QString& dataDir, const QString& docno) {
    const QString file = QDir(dataDir).filePath(u"sale.pdf"_s);
    const test::CliRun r =
        test::runCli(QStringLiteral(MERIDANE_CLI),
                     {u"--data-dir"_s, dataDir, u"print"_s, u"saletour"_s, docno, u"--pdf"_s, file});
    if (r.exitCode != 0)
        return u"exit %1: %2"_s.arg(r.exitCode).arg(r.err);
    QProcess p;
    // pdftotext writes to standard output when the output name is -, and -enc UTF-8 lets the Thai
    // title be decoded with fromUtf8.
    p.start(QStandardPaths::findExecutable(u"pdftotext"_s), {u"-enc"_s, u"UTF-8"_s, file, u"-"_s});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Prints the way the screen does, with the session's own database, company name, picture folder
// and data folder, so it picks up a saved copy just as the preview does. It returns the layout
// error, or no job, as its text so a failed check shows why.
QString screenPrint(test::GuiFixture& gui, const QString& docno) {
    const printing::PrintTarget* target = printing::PrintTargets::instance().find(u"saletour"_s);
    kit::Session& s = gui.session();
    auto outcome =
        (*target)({s.database(), docno, 0, s.company().name, s.settings().pictureFolder, s.dataDir()});
    if (!outcome || !outcome->job)
        return u"no job"_s;
    auto doc = printing::layoutReport(*outcome->job);
    return doc ? printing::dumpPages(*doc) : doc.error();
}

} // namespace

class PrintDesignTest : public QObject {
    Q_OBJECT
private slots:
    // Print targets are found by name in PrintTargets, so registration must run before any test
    // looks up saletour.
    void initTestCase() {
        app::registerScreens();
        app::registerPrintTargets();
    }
    void changedBookingFormPrintsEverywhere();
    void pdfLooksAsThePreview();
    void cardsFromTheCommandLine_data();
    void cardsFromTheCommandLine();
};

// Exit codes as the rows expect them: 0 printed, 1 the template file could not be read, 2 the
// options conflict or lack a value, 3 the search found no one. The said text is looked for in
// standard output and standard error together. The page counts are one per card: son finds one
// customer, and C001 to C010 finds three.
void PrintDesignTest::cardsFromTheCommandLine_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("said"); // on standard output, or error
    QTest::newRow("by name") << QStringList{u"--name"_s, u"son"_s} << 0 << u"1 page(s)"_s;
    QTest::newRow("by code range") << QStringList{u"--codebegin"_s, u"C001"_s, u"--codeend"_s, u"C010"_s} << 0
                                   << u"3 page(s)"_s;
    QTest::newRow("nobody") << QStringList{u"--name"_s, u"zzz"_s} << 3 << u"ไม่พบข้อมูลที่ต้องการรายงาน"_s;
    QTest::newRow("both ways") << QStringList{u"--name"_s, u"a"_s, u"--codebegin"_s, u"C001"_s} << 2
                               << u"either --name"_s;
    QTest::newRow("no template") << QStringList{u"--template"_s, QString(), u"--name"_s, u"a"_s} << 2
                                 << u"--template FILE"_s;
    QTest::newRow("missing template") << QStringList{u"--template"_s, u"missing.xml"_s, u"--name"_s, u"a"_s}
                                      << 1 << u"missing.xml\" จึงไม่ได้พิมพ์"_s;
}

void PrintDesignTest::cardsFromTheCommandLine() {
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    QFETCH(QString, said);
    QTemporaryDir dir;
    test::initDataFolder(QStringLiteral(MERIDANE_CLI), dir.path(),
                         [&](db::Database& db) { QVERIFY(test::seedCardCustomers(db)); });
    const QString card = dir.filePath(u"card.xml"_s);
    QVERIFY(test::writeFile(card, test::kCardTemplate));
    const QString pdf = dir.filePath(u"cards.pdf"_s);
    QStringList args{u"--data-dir"_s, dir.path(), u"print"_s, u"repimm"_s, u"--pdf"_s, pdf};
    // Rows that give their own --template keep it, so an empty value or a missing file reaches the
    // program; every other row prints with the written card template.
    if (!options.contains(u"--template"_s))
        args << u"--template"_s << card;
    for (QString o : options)
        args << (o == u"missing.xml"_s ? dir.filePath(o) : o);
    const test::CliRun r = test::runCli(QStringLiteral(MERIDANE_CLI), args);
    QVERIFY2(r.exitCode == exitCode, qPrintable(r.err));
    const QString output = r.out + r.err;
    QVERIFY2(output.contains(said), qPrintable(output));
    // A PDF may be left behind only when the exit code is 0.
    QCOMPARE(QFileInfo::exists(pdf), exitCode == 0);
}

void PrintDesignTest::changedBookingFormPrintsEverywhere() {
    test::GuiFixture gui(u"sqlite"_s);
    QVERIFY(gui.ok());
    QVERIFY(demo::fillDemo(gui.db(), {}).ok());
    QVERIFY(gui.loginAsMaintainer());
    // The command line reaches the same database through the data folder's settings.
    QVERIFY(gui.session().settings().save(gui.session().dataDir()));
    // The lowest document number picks a sale written by fillDemo; an empty result stops the test
    // at the next check.
    const QString docno = db::text(*db::scalar(gui.db(), u"Select Min(Docno) From Saletourhead"_s));
    QVERIFY(!docno.isEmpty());
    QWidget* screen = gui.openByMenu(u"N4"_s);
    QVERIFY(screen);

    const printing::PrintTarget* target = printing::PrintTargets::instance().find(u"saletour"_s);
    kit::Session& s = gui.session();
    auto outcome =
        (*target)({s.database(), docno, 0, s.company().name, s.settings().pictureFolder, s.dataDir()});
    QVERIFY(outcome.ok() && outcome->job);
    auto doc = printing::layoutReport(*outcome->job);
    QVERIFY(doc.ok());
    auto* preview = new kit::PreviewWindow(*outcome->job, doc.value(), screen);
    auto* design = preview->findChild<QAction*>(u"ActDesign"_s);
    auto* restore = preview->findChild<QAction*>(u"ActRestore"_s);
    QVERIFY(design && restore);
    // No agency copy exists yet, so there is nothing to restore.
    QVERIFY(!restore->isEnabled());

    // The designer opens on the form; the title is changed and saved.
    bool designed = false;
    // The timer has to be queued before trigger is called. It fires once the designer is showing,
    // inside the event loop that trigger runs. It finds the visible DesignerWindow, renames the
    // Title object in the page header, then saves and closes the window, which lets trigger return
    // so designed can be checked.
    QTimer::singleShot(0, this, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<designer::DesignerWindow*>(w); d && d->isVisible()) {
                d->edit(u"title"_s, [](printing::ReportTemplate& t) {
                    for (printing::ReportObject& o : t.pageHeader->objects)
                        if (o.name == u"Title")
                            o.text = kChanged;
                });
                designed = d->save();
                d->close();
            }
    });
    design->trigger();
    QVERIFY(designed);
    // The saved copy is looked for where templateOverridePath places saletour.xml under the data
    // folder. Its presence enables restore, and the three prints that follow use it.
    const QString copy = printing::templateOverridePath(u"saletour.xml"_s, s.dataDir());
    QVERIFY(QFileInfo::exists(copy));
    QVERIFY(restore->isEnabled());
    QVERIFY(printing::dumpPages(preview->document()).contains(kChanged));
    QVERIFY(screenPrint(gui, docno).contains(kChanged));
    const QString changedPdf = pdfText(s.dataDir(), docno);
    QVERIFY2(changedPdf.contains(kChanged), qPrintable(changedPdf));

    // Restoring removes the copy; the built-in form prints again everywhere.
    gui.messages().answer({true});
    // The confirmation is answered yes in advance, and the title is read before restoring so the
    // question can be checked against it.
    const QString printTitle = preview->document().title;
    QVERIFY(!printTitle.isEmpty());
    restore->trigger();
    // The question names the print as the clerk knows it, not its file.
    QVERIFY2(gui.messages().questions().last().contains(printTitle),
             qPrintable(gui.messages().questions().last()));
    QVERIFY(!gui.messages().questions().last().contains(u"saletour.xml"_s));
    // After restore the copy is gone and the preview has been laid out again from the built-in
    // form.
    QVERIFY(!QFileInfo::exists(copy));
    QVERIFY(printing::dumpPages(preview->document()).contains(kOriginal));
    QVERIFY(screenPrint(gui, docno).contains(kOriginal));
    const QString originalPdf = pdfText(s.dataDir(), docno);
    QVERIFY2(originalPdf.contains(kOriginal) && !originalPdf.contains(kChanged), qPrintable(originalPdf));
    // The first preview is deleted before the rights change; the second is built from the same job
    // and document.
    delete preview;

    // Without the company settings' right, the preview offers neither.
    s.setDenied({u"frm_company"_s});
    // A preview built after the denial leaves both actions out altogether rather than disabling
    // them, so findChild returns neither.
    kit::PreviewWindow denied(*outcome->job, doc.value(), screen);
    QVERIFY(!denied.findChild<QAction*>(u"ActDesign"_s));
    QVERIFY(!denied.findChild<QAction*>(u"ActRestore"_s));
}

// The PDF is the page the preview shows: its first page rasterised and the
// preview's drawing of it differ only where the two renderers smooth edges.
void PrintDesignTest::pdfLooksAsThePreview() {
    test::GuiFixture gui(u"sqlite"_s);
    QVERIFY(gui.ok());
    QVERIFY(demo::fillDemo(gui.db(), {}).ok());
    QVERIFY(gui.loginAsMaintainer());
    const QString docno = db::text(*db::scalar(gui.db(), u"Select Min(Docno) From Saletourhead"_s));
    const printing::PrintTarget* target = printing::PrintTargets::instance().find(u"saletour"_s);
    kit::Session& s = gui.session();
    auto outcome =
        (*target)({s.database(), docno, 0, s.company().name, s.settings().pictureFolder, s.dataDir()});
    QVERIFY(outcome.ok() && outcome->job);
    auto doc = printing::layoutReport(*outcome->job);
    QVERIFY(doc.ok());

    constexpr int kDpi = 100;
    const double pixelsPerMm = kDpi / printing::kMmPerInch;
    const QSizeF sheet = doc->page.sizeMm();
    // The image is the sheet size in millimetres times pixels per millimetre at 100 dpi. The
    // dots-per-metre values record the same 100 dpi in the image.
    QImage preview((sheet * pixelsPerMm).toSize(), QImage::Format_RGB32);
    preview.setDotsPerMeterX(qRound(kDpi / printing::kMmPerInch * 1000));
    preview.setDotsPerMeterY(qRound(kDpi / printing::kMmPerInch * 1000));
    preview.fill(Qt::white);
    {
        QPainter painter(&preview);
        printing::PagePainter(*doc).paint(painter, 0, {}, pixelsPerMm);
    }

    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"form.pdf"_s);
    QVERIFY(printing::writePdf(*doc, pdf).ok());
    QProcess raster;
    // -f 1 -l 1 limits rasterising to the first page, and -singlefile writes it to the given name
    // plus .png with no page number, which is why form.png is read back.
    raster.start(QStandardPaths::findExecutable(u"pdftoppm"_s),
                 {u"-r"_s, QString::number(kDpi), u"-f"_s, u"1"_s, u"-l"_s, u"1"_s, u"-png"_s,
                  u"-singlefile"_s, pdf, dir.filePath(u"form"_s)});
    QVERIFY(raster.waitForFinished());
    QImage printed(dir.filePath(u"form.png"_s));
    QVERIFY2(!printed.isNull(), "pdftoppm (Debian package poppler-utils) could not draw the PDF");
    // The two renderers may round the page size differently, so one pixel either way is allowed.
    QVERIFY2(qAbs(printed.width() - preview.width()) <= 1 && qAbs(printed.height() - preview.height()) <= 1,
             qPrintable(u"%1x%2 against %3x%4"_s.arg(printed.width())
                            .arg(printed.height())
                            .arg(preview.width())
                            .arg(preview.height())));

    // Compared in cells of 4 x 4 pixels (1 mm), so that the renderers' smoothing of
    // an edge does not count; a text half a millimetre off, or missing, does.
    constexpr int kCell = 4;
    // Only the area both images cover is compared, and a partial cell at the right or bottom edge
    // is dropped.
    const QSize common = preview.size().boundedTo(printed.size());
    const QSize cells(common.width() / kCell, common.height() / kCell);
    const QImage a = preview.convertToFormat(QImage::Format_Grayscale8);
    const QImage b = printed.convertToFormat(QImage::Format_Grayscale8);
    // Gives the mean darkness of one cell as 0 for white up to 255 for black; the sum is at most
    // 16 times 255, so an int holds it.
    const auto cellInk = [&](const QImage& image, int cx, int cy) {
        int sum = 0;
        for (int y = cy * kCell; y < (cy + 1) * kCell; ++y)
            for (int x = cx * kCell; x < (cx + 1) * kCell; ++x)
                sum += 255 - image.constScanLine(y)[x];
        return sum / (kCell * kCell);
    };
    int inked = 0;
    int differing = 0;
    for (int cy = 0; cy < cells.height(); ++cy) {
        for (int cx = 0; cx < cells.width(); ++cx) {
            const int inkA = cellInk(a, cx, cy);
            // A cell counts as inked when the preview's mean darkness is above 25, and as
            // differing when the two means are more than 64 apart; differing also counts cells
            // where only the PDF has ink.
            inked += inkA > 25;
            differing += qAbs(inkA - cellInk(b, cx, cy)) > 64;
        }
    }
    // Without this floor, a nearly blank preview would pass the ratio below on a handful of cells.
    QVERIFY2(inked > 1000, "the preview drew next to nothing");
    // Fewer than 6 in 100 inked cells may differ: with 2000 inked cells, 119 differing cells pass
    // and 120 fail.
    QVERIFY2(differing * 100 < inked * 6,
             qPrintable(u"%1 of %2 inked cells differ"_s.arg(differing).arg(inked)));
}

// The tests create widgets, so a full application object is started.
QTEST_MAIN(PrintDesignTest)
#include "test_printdesign.moc"
