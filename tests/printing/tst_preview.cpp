// The preview window, driven as a user would: by the object names of its controls.

#include "printingtestsupport.h"
#include "support/pdfcheck.h"

#include "kit/preview/pageview.h"
#include "kit/preview/previewwindow.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace mer;
using namespace mer::kit;
using namespace mer::printing;
using namespace mer::printing::test;

namespace {

// Rows of 8 mm on A5: about twenty to a page.
PrintJob customers(int rows, const QString& header = u"รายชื่อลูกค้า หน้า [PAGE#]"_s) {
    // Each row pairs a code zero-padded to five digits with a name carrying the row number; row 7,
    // for example, gives the code C00007.
    std::vector<QVariantList> data;
    for (int i = 1; i <= rows; ++i)
        data.push_back({u"C%1"_s.arg(i, 5, 10, QChar(u'0')), u"ลูกค้าคนที่ %1"_s.arg(i)});
    // The header text replaces %1 in the page header's text item. The master band repeats once per
    // row of frxDBDataset, and its two items read the Code and Name fields.
    const QString bands = uR"(<pageHeader height="10"><text x="0" y="0" width="100" height="8"
          text="%1"/></pageHeader>
        <master source="frxDBDataset" height="8">
          <text x="0" y="0" width="30" height="8" text='[frxDBDataset."Code"]'/>
          <text x="30" y="0" width="90" height="8" text='[frxDBDataset."Name"]'/>
        </master>)"_s.arg(header);
    // The table's two text columns must carry the field names that the band expressions reference,
    // Code and Name, in the order that each data row fills them.
    return jobFor(reportXml(bands, u"<page paper=\"A5\" margins=\"10\"/>"_s),
                  table({{u"Code"_s, FieldType::Text}, {u"Name"_s, FieldType::Text}}, data));
}

// Lays the whole job out before the window is built, then shows it at a fixed 1000 by 800 size.
// This way, tests that grab the viewport or count painted pages see the same geometry each run.
std::unique_ptr<PreviewWindow> open(const PrintJob& job) {
    auto doc = layoutReport(job);
    if (!doc)
        qWarning("%s", qPrintable(doc.error()));
    auto window = std::make_unique<PreviewWindow>(job, std::move(doc).value());
    window->resize(1000, 800);
    window->show();
    // Waiting for exposure lets later grabs and paint counts happen on a mapped window.
    if (!QTest::qWaitForWindowExposed(window.get()))
        qWarning("the preview was not shown");
    return window;
}

// Finds a control or action by object name anywhere under the window, as a user would meet it. A
// missing name is reported with a warning naming it, and null is returned.
template <typename T> T* child(QWidget* window, const QString& name) {
    T* found = window->findChild<T*>(name);
    if (!found)
        qWarning("no %s", qPrintable(name));
    return found;
}

// Thai is typed through the input method, not key by key.
void type(QWidget* field, const QString& text) {
    // The field gets focus first so it is the input target. sendEvent delivers the event before
    // returning, so the next assertion already sees the committed text.
    field->setFocus();
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(field, &event);
}

// Triggering the action runs its connected slots at once, as a click or shortcut would, whether or
// not its button is visible.
void trigger(QWidget* window, const QString& action) {
    child<QAction>(window, action)->trigger();
}

} // namespace

class TestPreview : public QObject {
    Q_OBJECT

private slots:
    // The defaults are zoom 1.0 shown as "100 %" and page index 0, which the one-based spin box
    // shows as 1. The page label carries the count, and the window is modal.
    void opensAtFullSizeOnTheFirstPage() {
        auto w = open(customers(100));
        QCOMPARE(w->pageView()->zoom(), 1.0);
        QCOMPARE(child<QComboBox>(w.get(), u"ComboZoom"_s)->currentText(), u"100 %"_s);
        QCOMPARE(w->currentPage(), 0);
        QCOMPARE(child<QSpinBox>(w.get(), u"SpinPage"_s)->value(), 1);
        QCOMPARE(child<QLabel>(w.get(), u"LabelPages"_s)->text(),
                 u" จาก %1 "_s.arg(w->document().pageCount()));
        QVERIFY(w->isModal());
    }

    void navigatesBetweenPages() {
        auto w = open(customers(100));
        // The last page is a zero-based index. At about twenty rows a page, 100 rows give at least
        // four pages, so each step below lands on a different page.
        const int last = w->document().pageCount() - 1;
        QVERIFY(last >= 3);
        trigger(w.get(), u"ActNextPage"_s);
        QCOMPARE(w->currentPage(), 1);
        trigger(w.get(), u"ActLastPage"_s);
        QCOMPARE(w->currentPage(), last);
        // The spin box is one-based, so index last shows as last + 1.
        QCOMPARE(child<QSpinBox>(w.get(), u"SpinPage"_s)->value(), last + 1);
        trigger(w.get(), u"ActNextPage"_s); // stays on the last page
        QCOMPARE(w->currentPage(), last);
        trigger(w.get(), u"ActPreviousPage"_s);
        QCOMPARE(w->currentPage(), last - 1);
        // Setting the spin box to 3 moves to index 2, which shows that the box drives navigation
        // as well as following it.
        child<QSpinBox>(w.get(), u"SpinPage"_s)->setValue(3);
        QCOMPARE(w->currentPage(), 2);
        trigger(w.get(), u"ActFirstPage"_s);
        QCOMPARE(w->currentPage(), 0);
    }

    void findsTextAcrossPages() {
        auto w = open(customers(100));
        QLineEdit* edit = child<QLineEdit>(w.get(), u"EdFind"_s);
        // Row 9 and the ten rows 90 to 99 make 1 + 10 = 11 matches. The label shows the one-based
        // current match over the total.
        type(edit, u"คนที่ 9"_s); // 9 and 90 to 99
        QCOMPARE(w->matchCount(), 11);
        QCOMPARE(w->currentMatch(), 0);
        QCOMPARE(child<QLabel>(w.get(), u"LabelFind"_s)->text(), u" 1/11 "_s);

        trigger(w.get(), u"ActFindNext"_s);
        const int page = w->currentPage();
        // The second match (row 90) is pages away from the first (row 9): the view followed it.
        QVERIFY2(page >= 3, qPrintable(QString::number(page)));
        trigger(w.get(), u"ActFindPrevious"_s);
        // From match index 1, the first step back reaches index 0, and the second wraps to index
        // 10, row 99, which lies on the last page.
        trigger(w.get(), u"ActFindPrevious"_s); // wraps to the last match
        QCOMPARE(w->currentMatch(), 10);
        QCOMPARE(w->currentPage(), w->document().pageCount() - 1);

        // Clearing first makes the new phrase replace the old one instead of being appended to it.
        edit->clear();
        type(edit, u"ไม่มีคำนี้"_s);
        QCOMPARE(w->matchCount(), 0);
        QCOMPARE(child<QLabel>(w.get(), u"LabelFind"_s)->text(), u" ไม่พบ "_s);
    }

    void highlightsTheCurrentMatch() {
        auto w = open(customers(5));
        PageView* view = w->pageView();
        // With five rows the page fits in sight, so the two grabs compare the same area pixel by
        // pixel.
        const QImage before = view->viewport()->grab().toImage();
        w->find(u"C00003"_s);
        const QImage after = view->viewport()->grab().toImage();
        // The highlighted match is the only change on the page, in the highlight's orange.
        int changed = 0;
        int orange = 0;
        for (int y = 0; y < after.height(); ++y) {
            for (int x = 0; x < after.width(); ++x) {
                if (before.pixel(x, y) == after.pixel(x, y))
                    continue;
                ++changed;
                const QColor c = after.pixelColor(x, y);
                // This accepts a band of oranges (strong red, middling green, low blue) to
                // tolerate antialiasing. Requiring only more than half of the changed pixels lets
                // edge pixels of the redrawn text fall outside the band.
                if (c.red() > 200 && c.green() > 150 && c.green() < 230 && c.blue() < 150)
                    ++orange;
            }
        }
        QVERIFY(changed > 0);
        QVERIFY2(orange > changed / 2, qPrintable(u"%1 of %2"_s.arg(orange).arg(changed)));
    }

    void drawsOnlyThePagesInSight() {
        // At about twenty rows a page, 10000 rows give well over 400 pages. The counter is reset
        // before each grab, so it counts only that paint.
        auto w = open(customers(10000));
        const int pages = w->document().pageCount();
        QVERIFY(pages > 400);
        PageView* view = w->pageView();
        view->resetPagesPainted();
        view->viewport()->grab();
        QVERIFY(view->pagesPainted() >= 1);
        QVERIFY2(view->pagesPainted() <= 3, qPrintable(QString::number(view->pagesPainted())));
        // Repainting at the far end checks that the count stays small there too, not only at the
        // top.
        trigger(w.get(), u"ActLastPage"_s);
        view->resetPagesPainted();
        view->viewport()->grab();
        QVERIFY(view->pagesPainted() <= 3);
    }

    void zooms() {
        auto w = open(customers(400));
        QComboBox* zoom = child<QComboBox>(w.get(), u"ComboZoom"_s);
        trigger(w.get(), u"ActZoomIn"_s);
        // Zooming in multiplies by 1.25, so from 1.0 it gives 1.25, shown as "125 %".
        QCOMPARE(w->pageView()->zoom(), 1.25);
        QCOMPARE(zoom->currentText(), u"125 %"_s);
        w->goToPage(4);
        zoom->setCurrentIndex(zoom->findData(50));
        // setCurrentIndex does not emit activated, which Qt emits only on user choice, so the test
        // emits it to act as the user picking 50 %.
        emit zoom->activated(zoom->currentIndex());
        QCOMPARE(w->pageView()->zoom(), 0.5);
        QCOMPARE(w->currentPage(), 4); // the page being read stays in sight
        zoom->setCurrentIndex(zoom->findText(u"ทั้งหน้า"_s));
        emit zoom->activated(zoom->currentIndex());
        // The sheet's height in pixels is millimetres × dpi / 25.4 × zoom. For example, 210 mm at
        // 96 dpi and zoom 0.5 is about 397 px, which must fit the viewport.
        const QSizeF sheet =
            w->document().page.sizeMm() * (w->pageView()->logicalDpiY() / 25.4) * w->pageView()->zoom();
        QVERIFY(sheet.height() <= w->pageView()->viewport()->height());
    }

    void zoomBoxFollowsZoomingOut() {
        auto w = open(customers(40));
        QComboBox* zoom = child<QComboBox>(w.get(), u"ComboZoom"_s);
        trigger(w.get(), u"ActZoomOut"_s);
        // Zooming out divides by 1.25: 1 / 1.25 = 0.8, then 0.8 × 0.8 = 0.64 gives "64 %".
        QCOMPARE(w->pageView()->zoom(), 0.8);
        QCOMPARE(zoom->currentText(), u"80 %"_s);
        trigger(w.get(), u"ActZoomOut"_s);
        QCOMPARE(zoom->currentText(), u"64 %"_s);
        // Two steps in undo the two steps out: 0.64 × 1.25 = 0.8, and 0.8 × 1.25 = 1.0.
        trigger(w.get(), u"ActZoomIn"_s);
        trigger(w.get(), u"ActZoomIn"_s);
        QCOMPARE(zoom->currentText(), u"100 %"_s);
    }

    // The caption and the proposed export file come from what is printed, never from
    // the template's file name, and the file goes to the user's documents.
    void namesTheReportItShows_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("file");
        // With a number, the caption and file name end in it. Without one, the file is named from
        // the Title item's text, with the slash shown as a hyphen.
        QTest::newRow("a document") << u"TS0001"_s << u"ตัวอย่างก่อนพิมพ์ - ใบจอง / ขาย TS0001"_s
                                    << u"TS0001.pdf"_s;
        QTest::newRow("a list") << QString() << u"ตัวอย่างก่อนพิมพ์ - ใบจอง / ขาย"_s << u"ใบจอง - ขาย.pdf"_s;
    }

    void namesTheReportItShows() {
        QFETCH(QString, number);
        QFETCH(QString, caption);
        QFETCH(QString, file);
        PrintJob job = jobFor(reportXml(uR"(<pageHeader height="8"><text name="Title" x="0" y="0" width="90"
              height="8" text="ใบจอง / ขาย"/></pageHeader>)"_s),
                              {}, u"codelist.xml"_s);
        job.documentNumber = number;
        auto w = open(job);
        QCOMPARE(w->windowTitle(), caption);
        const QFileInfo proposed(w->suggestedFileName(u".pdf"_s));
        QCOMPARE(proposed.fileName(), file);
        QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // The expected folder falls back to the home folder when the documents location does not
        // exist.
        if (!QDir(documents).exists())
            documents = QDir::homePath();
        QCOMPARE(proposed.absolutePath(), QDir(documents).absolutePath());
    }

    void exportsWhatItShows() {
        auto w = open(customers(60));
        QTemporaryDir dir;
        QVERIFY(w->exportPdf(dir.filePath(u"r.pdf"_s)).ok());
        QVERIFY(w->exportSpreadsheet(dir.filePath(u"r.xlsx"_s)).ok());
        QFile pdf(dir.filePath(u"r.pdf"_s));
        // The signatures are checked: a PDF starts with %PDF-, and an .xlsx file is a zip
        // container starting with PK.
        QVERIFY(pdf.open(QIODevice::ReadOnly) && pdf.read(5) == "%PDF-");
        mer::test::verifySoundPdf(dir.filePath(u"r.pdf"_s));
        QFile xlsx(dir.filePath(u"r.xlsx"_s));
        QVERIFY(xlsx.open(QIODevice::ReadOnly) && xlsx.read(2) == "PK");
    }

    void pageSetupLaysTheReportOutAgain() {
        const PrintJob job = customers(60);
        auto w = open(job);
        const int portraitPages = w->document().pageCount();
        // The page setup is copied and only turned, so A5 becomes 210 × 148 mm. That fits fewer
        // rows a page and so gives more pages. finishLayout completes the new layout before pages
        // are counted.
        PageSetup landscape = job.report.page;
        landscape.orientation = QPageLayout::Landscape;
        QVERIFY(w->changePage(landscape).ok());
        w->finishLayout();
        QCOMPARE(w->document().page.sizeMm(), QSizeF(210, 148));
        QVERIFY(w->document().pageCount() > portraitPages);
        QCOMPARE(child<QLabel>(w.get(), u"LabelPages"_s)->text(),
                 u" จาก %1 "_s.arg(w->document().pageCount()));
    }

    // A long report shows its first page before the rest is laid out; the rest
    // follows between the user's events and ends as the whole layout would.
    void showsTheFirstPageWhileTheRestIsLaidOut() {
        // The header prints the total page count. Comparing the texts below with the full layout
        // therefore checks that pages shown early end with the final total.
        const PrintJob job = customers(5000, u"หน้า [PAGE#] จาก [TOTALPAGES#]"_s);
        const Document whole = layoutReport(job).value();
        auto run = LayoutRun::start(job);
        QVERIFY(run.ok());
        (*run)->advanceToPage(0);
        PreviewWindow w(job, std::move(run).value());
        QVERIFY(!w.layoutFinished());
        QVERIFY(w.document().pageCount() < whole.pageCount());
        QVERIFY(child<QLabel>(&w, u"LabelPages"_s)->text().contains(u"…"_s));
        w.resize(1000, 800);
        w.show();

        // The rest is laid out only while the event loop runs, which QTRY_VERIFY_WITH_TIMEOUT
        // keeps spinning for up to 20 s.
        QTRY_VERIFY_WITH_TIMEOUT(w.layoutFinished(), 20000);
        QCOMPARE(child<QLabel>(&w, u"LabelPages"_s)->text(), u" จาก %1 "_s.arg(whole.pageCount()));
        QCOMPARE(w.document().pageCount(), whole.pageCount());
        // The first and last pages cover both the page shown early and the one laid out last.
        for (int page : {0, whole.pageCount() - 1}) {
            QCOMPARE(w.document().pages[page].items.size(), whole.pages[page].items.size());
            for (size_t i = 0; i < whole.pages[page].items.size(); ++i)
                QCOMPARE(w.document().pages[page].items[i].text, whole.pages[page].items[i].text);
        }
    }

    void exportingWaitsForEveryPage() {
        const PrintJob job = customers(2000);
        const int pages = layoutReport(job).value().pageCount();
        auto run = LayoutRun::start(job);
        QVERIFY(run.ok());
        (*run)->advanceToPage(0);
        PreviewWindow w(job, std::move(run).value());
        QTemporaryDir dir;
        // Exporting before the layout is finished must complete the layout first, so the PDF holds
        // every page.
        QVERIFY(w.exportPdf(dir.filePath(u"r.pdf"_s)).ok());
        QVERIFY(w.layoutFinished());
        QCOMPARE(w.document().pageCount(), pages);
        QFile pdf(dir.filePath(u"r.pdf"_s));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // The regular expression counts page objects in the raw file; \b keeps /Pages tree nodes
        // from being counted.
        QCOMPARE(QString::fromLatin1(pdf.readAll()).count(QRegularExpression(u"/Type\\s*/Page\\b"_s)), pages);
    }

    void badJobsShowNothing() {
        PrintJob job = customers(3);
        // Without sources, the band's dataset cannot be resolved, and showPreview returns an error
        // status naming the unknown source.
        job.sources.clear();
        const Status shown = PreviewWindow::showPreview(job);
        QVERIFY(!shown.ok());
        QVERIFY2(shown.error().contains(u"unknown data source"_s), qPrintable(shown.error()));
    }
};

// QTEST_MAIN creates the application and runs each private slot. The moc include is needed because
// this Q_OBJECT class is declared in the .cpp file.
QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
