// The analysis screen, its chart window and the envelope label screen driven
// as a user would: F5 prints and F8 charts the chosen analysis, the chart
// window is reused and keeps the profit chart's missing marks to itself, the
// zoom refuses what is not a whole number, the label screen searches, moves
// customers between its lists and prints two labels across.

#include "support/guifixture.h"
#include "support/pdfcheck.h"
#include "support/seed.h"

#include "core/thaitext.h"
#include "db/sql.h"
#include "kit/documentscreen.h"
#include "printing/layout.h"
#include "reports/analysisscreen.h"
#include "reports/chartwindow.h"
#include "reports/registration.h"
#include "reports/sendmailscreen.h"

#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedBarSeries>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace mer;

namespace {

// Income in February and March of 2006 (2549); five customers, two levels.
void seed(const db::Database& db) {
    // Income is 3,000 in February and 1,000 in March, 4,000 in all: February is 75.0 % and March
    // 25.0 %. The two level codes make the level combo "all" plus G and V.
    test::seedRows(db, {{"Saletourhead",
                         {{u"Docno"_s, u"S1"_s}, {u"Days"_s, QDate(2006, 2, 1)}, {u"Totalall"_s, u"3000"_s}}},
                        {"Salehead",
                         {{u"Docno"_s, u"G1"_s},
                          {u"Days"_s, QDate(2006, 3, 1)},
                          {u"Totalall"_s, u"1000"_s},
                          {u"Totalcost"_s, u"400"_s}}},
                        {"Levelcode", {{u"Levelcode"_s, u"G"_s}, {u"Leveldes"_s, u"ทั่วไป"_s}}},
                        {"Levelcode", {{u"Levelcode"_s, u"V"_s}, {u"Leveldes"_s, u"พิเศษ"_s}}}});
    // A1 to A4 are type 1 at level V, but only A1 has an address. A5 is type 2 at level G and also
    // has an address.
    test::seedRows(db, {"Arcode",
                        {u"Arcode"_s, u"Artitle"_s, u"Arname"_s, u"Artype"_s, u"Levelcode"_s, u"Araddr1"_s},
                        {{u"A1"_s, u"นาย"_s, u"หนึ่ง"_s, u"1"_s, u"V"_s, u"1 ถนนหนึ่ง"_s},
                         {u"A2"_s, u"นาย"_s, u"สอง"_s, u"1"_s, u"V"_s, QString()},
                         {u"A3"_s, u"นาย"_s, u"สาม"_s, u"1"_s, u"V"_s, QString()},
                         {u"A4"_s, u"นาย"_s, u"สี่"_s, u"1"_s, u"V"_s, QString()},
                         {u"A5"_s, u"นาย"_s, u"ห้า"_s, u"2"_s, u"G"_s, u"5 ถนนห้า"_s}}});
}

bool seededAndLoggedIn(test::GuiFixture& gui) {
    seed(gui.db());
    return gui.loginAsMaintainer();
}

// Percentage marks are the chart's simple text items tagged "PercentMarks" in data(0). Hidden ones
// are counted too.
QStringList marks(QChartView* view) {
    QStringList out;
    for (QGraphicsItem* item : view->chart()->childItems())
        if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item);
            text && text->data(0) == u"PercentMarks"_s)
            out << text->text();
    return out;
}

QStringList codes(const QList<reports::LabelCustomer>& customers) {
    QStringList out;
    for (const reports::LabelCustomer& c : customers)
        out << c.arcode;
    return out;
}

} // namespace

class AnalysisScreensTest : public QObject {
    Q_OBJECT
private slots:
    // Registers the report screens so that openByMenu can open them by menu code.
    void initTestCase() { reports::registerReportScreens(); }
    // The presenters capture test locals by reference, so they are cleared after each test before
    // those locals go out of scope.
    void cleanup() { kit::setPrintPresenter({}); }
    void printsAndChartsTheChosenAnalysis();
    void chartWindowChoiceAndZoom();
    void labelsFromSearchToPrint();
};

void AnalysisScreensTest::printsAndChartsTheChosenAnalysis() {
    MER_SQLITE_GUI(gui);
    QVERIFY(seededAndLoggedIn(gui));
    // Menu code M209 opens the analysis screen.
    auto* screen = qobject_cast<reports::AnalysisScreen*>(gui.openByMenu(u"M209"_s));
    QVERIFY(screen);
    QCOMPARE(screen->windowTitle(), u"รายงานเชิงวิเคราะห์"_s);
    // Opened on this year of the Buddhist era, the first analysis focused.
    auto* year = test::child<QLineEdit>(screen, u"EdYear"_s);
    // The default year is today's year plus 543, the Buddhist era.
    QCOMPARE(year->text(), QString::number(gui.session().today().year() + 543));
    QVERIFY(test::child<QRadioButton>(screen, u"RadioButton1"_s)->isChecked());
    QCOMPARE(test::child<QPushButton>(screen, u"BtnGraph"_s)->text(), u"กราฟ (F8)"_s);

    year->setText(u"2549"_s);
    // The second radio button is the income analysis.
    test::child<QRadioButton>(screen, u"RadioButton2"_s)->click();
    int printed = 0;
    // The presenter replaces real printing. It counts the jobs and checks the Year variable and
    // the twelve monthly rows.
    kit::setPrintPresenter([&](QWidget*, const printing::PrintJob& job) {
        ++printed;
        QCOMPARE(job.variables.find(u"Year")->toString(), u"2549"_s);
        QCOMPARE(job.findSource(u"frxDBDataset"_s)->source->rowCount(), 12);
    });
    test::pressKey(screen, Qt::Key_F5);
    QCOMPARE(printed, 1);

    // F8 opens the chart window, which is found by its screen name.
    test::pressKey(screen, Qt::Key_F8);
    auto* window = qobject_cast<reports::ChartWindow*>(gui.window().findScreen(u"Frm_repgraphanalysis"_s));
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), u"กราฟวิเคราะห์ข้อมูล"_s);
    auto* bars = test::child<QChartView>(window, u"ChartBar"_s);
    QCOMPARE(bars->chart()->title(), u"กราฟสรุปรายรับประจำปี : 2549"_s);
    auto series = bars->chart()->series();
    QCOMPARE(series.size(), 1);
    // The bars form one stacked series with twelve bar sets, one per month, so each month carries
    // its own colour.
    auto* stacked = qobject_cast<QStackedBarSeries*>(series.first());
    QVERIFY(stacked);
    QCOMPARE(stacked->count(), 12);
    QCOMPARE(stacked->barSets().at(0)->color(), QColor(Qt::red));
    QCOMPARE(stacked->barSets().at(2)->color(), QColor(0, 128, 0));
    QCOMPARE(marks(bars).size(), 12);
    QVERIFY(marks(bars).contains(u"75.0 %"_s)); // 3,000 of 4,000
    // Months without income carry no "0.0 %"; amounts are grouped and start at 0.
    for (QGraphicsItem* item : bars->chart()->childItems())
        if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item);
            text && text->data(0) == u"PercentMarks"_s && text->text() == u"0.0 %"_s)
            QVERIFY(!text->isVisible());
    // Returns the labels and minimum of the first category axis. It returns −1 when there is no
    // such axis, so the comparison with 0 fails.
    const auto axisLabels = [](QChart* chart, Qt::Orientation orientation) {
        auto* axis = qobject_cast<QCategoryAxis*>(chart->axes(orientation).value(0));
        return std::pair{axis ? axis->categoriesLabels() : QStringList(), axis ? axis->min() : -1.0};
    };
    const auto [amounts, from] = axisLabels(bars->chart(), Qt::Vertical);
    QCOMPARE(from, 0.0);
    // Amount labels use thousands grouping. Either 3,000 or 4,000 must be among them.
    QVERIFY2(amounts.contains(u"3,000"_s) || amounts.contains(u"4,000"_s), qPrintable(amounts.join(u' ')));
    auto* lineView = test::child<QChartView>(window, u"ChartLine"_s);
    QCOMPARE(axisLabels(lineView->chart(), Qt::Vertical).second, 0.0);
    const QStringList months = axisLabels(lineView->chart(), Qt::Horizontal).first;
    QCOMPARE(months.size(), 12);
    QCOMPARE(months.first(), thaiMonthName(u"1"_s));

    // The profit chart has no marks; the next analysis has them again, in
    // the same window (the chart window has the focus now: the screen's command).
    test::child<QRadioButton>(screen, u"RadioButton4"_s)->click();
    screen->chart();
    // The second chart call reuses the open window instead of opening another.
    QCOMPARE(gui.window().findScreen(u"Frm_repgraphanalysis"_s), window);
    QVERIFY(marks(bars).isEmpty());
    test::child<QRadioButton>(screen, u"RadioButton1"_s)->click();
    screen->chart();
    QCOMPARE(marks(bars).size(), 12);

    // An empty city table: the warning, and the window with no points.
    gui.messages().clear();
    // The fifth analysis is the per-city one, and this seed has no city table.
    test::child<QRadioButton>(screen, u"RadioButton5"_s)->click();
    screen->chart();
    QCOMPARE(gui.messages().lastNotice(), u"ไม่พบข้อมูลที่ต้องการรายงาน"_s);
    QCOMPARE(window->analysis().points.size(), 0);
    gui.messages().clear();
    // Printing the same empty analysis gives only the notice, and the presenter count stays at 1.
    screen->run();
    QCOMPARE(gui.messages().notices(), QStringList{u"ไม่พบข้อมูลที่ต้องการรายงาน"_s});
    QCOMPARE(printed, 1);
}

void AnalysisScreensTest::chartWindowChoiceAndZoom() {
    MER_SQLITE_GUI(gui);
    QVERIFY(seededAndLoggedIn(gui));
    auto* screen = qobject_cast<reports::AnalysisScreen*>(gui.openByMenu(u"M209"_s));
    QVERIFY(screen);
    test::child<QLineEdit>(screen, u"EdYear"_s)->setText(u"2549"_s);
    test::child<QRadioButton>(screen, u"RadioButton2"_s)->click();
    screen->chart();
    auto* window = qobject_cast<reports::ChartWindow*>(gui.window().findScreen(u"Frm_repgraphanalysis"_s));
    QVERIFY(window);
    auto* bars = test::child<QChartView>(window, u"ChartBar"_s);
    auto* line = test::child<QChartView>(window, u"ChartLine"_s);
    // The bar chart shows first and the line chart is hidden.
    QVERIFY(bars->isVisibleTo(window));
    QVERIFY(!line->isVisibleTo(window));
    auto* zoom = test::child<QComboBox>(window, u"ComboZoom"_s);
    // The zoom offers eleven steps from 50 to 150 and starts at 100.
    QCOMPARE(zoom->count(), 11);
    QCOMPARE(zoom->itemText(0), u"50"_s);
    QCOMPARE(zoom->itemText(10), u"150"_s);
    QCOMPARE(zoom->currentText(), u"100"_s);

    // Zoom is a percentage of scale: 70 gives a horizontal scale factor of 0.7.
    window->zoomTo(u"70"_s);
    QCOMPARE(window->zoom(true), 70);
    QCOMPARE(bars->transform().m11(), 0.7);
    gui.messages().clear();
    // Text that is not a whole number gives one notice and leaves both the zoom and the combo at
    // 70.
    window->zoomTo(u"7x"_s);
    QCOMPARE(gui.messages().notices().size(), 1);
    QCOMPARE(window->zoom(true), 70);
    QCOMPARE(zoom->currentText(), u"70"_s);

    // "Line" shows the line chart, with its own zoom.
    test::child<QRadioButton>(window, u"RadioLine"_s)->click();
    QVERIFY(line->isVisibleTo(window));
    QVERIFY(!bars->isVisibleTo(window));
    QCOMPARE(zoom->currentText(), u"100"_s);
    window->zoomTo(u"150"_s);
    QCOMPARE(window->zoom(false), 150);
    QCOMPARE(window->zoom(true), 70);
    QCOMPARE(line->chart()->title(), u"กราฟสรุปรายรับประจำปี : 2549"_s);

    // Saving the visible chart: a picture, and a PDF.
    QTemporaryDir dir;
    // The chart is saved in the format named by each file's suffix. The picture must contain the
    // red of January, found by testing every second pixel in each direction.
    const Status png = window->saveAs(dir.filePath(u"line.png"_s));
    QVERIFY2(png.ok(), qPrintable(png.error()));
    QImage image(dir.filePath(u"line.png"_s));
    QVERIFY(!image.isNull());
    bool red = false;
    for (int y = 0; y < image.height() && !red; y += 2)
        for (int x = 0; x < image.width() && !red; x += 2)
            red = image.pixelColor(x, y) == QColor(Qt::red);
    QVERIFY(red);
    const Status pdf = window->saveAs(dir.filePath(u"line.pdf"_s));
    QVERIFY2(pdf.ok(), qPrintable(pdf.error()));
    QFile file(dir.filePath(u"line.pdf"_s));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A PDF file starts with the "%PDF-" header.
    QVERIFY(file.read(5) == "%PDF-");
    test::verifySoundPdf(dir.filePath(u"line.pdf"_s));
}

void AnalysisScreensTest::labelsFromSearchToPrint() {
    MER_SQLITE_GUI(gui);
    QVERIFY(seededAndLoggedIn(gui));
    // Menu code N3 opens the envelope label screen.
    auto* screen = qobject_cast<reports::SendMailScreen*>(gui.openByMenu(u"N3"_s));
    QVERIFY(screen);
    QCOMPARE(screen->windowTitle(), u"พิมพ์จ่าหน้าซองจดหมาย"_s);
    auto* type = test::child<QComboBox>(screen, u"ComboArtype"_s);
    auto* level = test::child<QComboBox>(screen, u"ComboArlevel"_s);
    QCOMPARE(type->currentText(), u"0 : ทั้งหมด"_s);
    // The level combo lists "all" first, then each level code with its description, G before V.
    QCOMPARE(level->count(), 3);
    QCOMPARE(level->itemText(0), u"ทั้งหมด"_s);
    QCOMPARE(level->itemText(2), u"V:พิเศษ"_s);

    // Before any search ">" does nothing; nothing chosen prints nothing.
    test::child<QPushButton>(screen, u"Button1"_s)->click();
    QVERIFY(screen->chosen().isEmpty());
    test::pressKey(screen, Qt::Key_F5);
    QCOMPARE(gui.messages().lastNotice(), u"ไม่พบข้อมูลที่ต้องการเลือก"_s);

    // One level, every type: the level alone filters.
    level->setCurrentIndex(2);
    test::pressKey(screen, Qt::Key_F7);
    QCOMPARE(codes(screen->found()), (QStringList{u"A1"_s, u"A2"_s, u"A3"_s, u"A4"_s}));
    // The first ">" chooses A1. The second finds A1 already chosen, gives the duplicate notice and
    // leaves the list at A1.
    test::child<QPushButton>(screen, u"Button1"_s)->click();
    gui.messages().clear();
    test::child<QPushButton>(screen, u"Button1"_s)->click();
    QCOMPARE(gui.messages().lastNotice(), u"ข้อมูลซ้ำโปรดตรวจสอบ"_s);
    QCOMPARE(codes(screen->chosen()), QStringList{u"A1"_s});
    // Button3 is ">>", which replaces the chosen list with the whole search.
    test::child<QPushButton>(screen, u"Button3"_s)->click();
    QCOMPARE(codes(screen->chosen()), (QStringList{u"A1"_s, u"A2"_s, u"A3"_s, u"A4"_s}));
    // Three in a row without an address go at once.
    test::child<QCheckBox>(screen, u"CheckBox1"_s)->click();
    QCOMPARE(codes(screen->chosen()), QStringList{u"A1"_s});

    int labels = 0;
    // The labels' data set is bound as "frxDBDatasetx". Its row count is the number of labels
    // printed.
    kit::setPrintPresenter([&](QWidget*, const printing::PrintJob& job) {
        labels = job.findSource(u"frxDBDatasetx"_s)->source->rowCount();
        auto doc = printing::layoutReport(job);
        QVERIFY(doc.ok());
    });
    test::pressKey(screen, Qt::Key_F5);
    QCOMPARE(labels, 1);

    // Button2 leaves the one-entry chosen list empty.
    test::child<QPushButton>(screen, u"Button2"_s)->click();
    QVERIFY(screen->chosen().isEmpty());
    // A type without customers: ">" and ">>" warn.
    type->setCurrentIndex(5);
    level->setCurrentIndex(0);
    test::child<QPushButton>(screen, u"BtnSeek"_s)->click();
    QVERIFY(screen->found().isEmpty());
    gui.messages().clear();
    test::child<QPushButton>(screen, u"Button3"_s)->click();
    QCOMPARE(gui.messages().lastNotice(), u"ไม่พบข้อมูลที่ต้องการเลือก"_s);
    // F6 empties the chosen list and selects the first type and level.
    type->setCurrentIndex(0);
    test::pressKey(screen, Qt::Key_F7);
    test::child<QPushButton>(screen, u"Button3"_s)->click();
    QCOMPARE(screen->chosen().size(), 5);
    test::pressKey(screen, Qt::Key_F6);
    QVERIFY(screen->chosen().isEmpty());
    QCOMPARE(level->currentIndex(), 0);
}

QTEST_MAIN(AnalysisScreensTest)
#include "test_analysisscreens.moc"
