// The package, goods, souvenir and customer-history report screens driven
// as a user would (their codes checked when left are among the family's
// cases in test_reportscreens.cpp): where the focus goes, the customer
// history's code field whose label and lookup follow the report,
// and F5 previewing the chosen report or warning.

#include "reportscreenfixture.h"

#include "codes/codescreens.h"
#include "kit/dateedit.h"
#include "kit/documentscreen.h"
#include "kit/lookup.h"
#include "printing/layout.h"
#include "reports/registration.h"
#include "reports/reportscreen.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace mer;
using reports::ReportScreen;

using test::openReportScreen;
using test::setDates;
using test::shown;
using test::text;

// Each test except runPreviewsOrWarns opens its screen in a fresh SQLite GUI fixture; that one
// builds its fixture for the row's backend and skips the row when that backend cannot be used.
class GoodsReportScreensTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once for the class, registering the code screens as well as the report screens before
    // any screen is opened.
    void initTestCase() {
        reports::registerReportScreens();
        codes::registerCodeScreens();
    }
    // Clears the presenter after each test so that a lambda capturing that test's locals is never
    // called later.
    void cleanup() { kit::setPrintPresenter({}); }
    void openedWithTheFocusWhereTheScreenSays_data();
    void openedWithTheFocusWhereTheScreenSays();
    void choosingAReportByPackageFocusesItsCode();
    void historyCodeFollowsTheReport_data();
    void historyCodeFollowsTheReport();
    void historyCodeKeptOnlyForTheDetailReport();
    void runPreviewsOrWarns_data();
    void runPreviewsOrWarns();
};

// Each row gives a menu item, the window title it opens with and the name of the control that must
// have focus at once; every screen must also open with its first radio button checked.
void GoodsReportScreensTest::openedWithTheFocusWhereTheScreenSays_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("focus");
    QTest::newRow("packages") << u"Package4"_s << u"รายงานรายการ Package"_s << u"EdCodebegin"_s;
    QTest::newRow("package sales") << u"Package5"_s << u"รายงานการขาย Package"_s << u"EdPackagecode"_s;
    QTest::newRow("goods sales") << u"M204"_s << u"รายงานสรุปการขาย"_s << u"RadioButton1"_s;
    QTest::newRow("receipts") << u"M205"_s << u"รายงานสรุปการนำของชำร่วยเข้าสต็อก"_s << u"EdDaybegin"_s;
    QTest::newRow("issues") << u"M206"_s << u"รายงานสรุปการเบิกของชำร่วย"_s << u"EdDaybegin"_s;
    QTest::newRow("customer history") << u"M208"_s << u"รายงานประวัติลูกค้า"_s << u"EdDaybegin"_s;
}

void GoodsReportScreensTest::openedWithTheFocusWhereTheScreenSays() {
    QFETCH(QString, item);
    QFETCH(QString, caption);
    QFETCH(QString, focus);
    MER_SQLITE_GUI(gui);
    ReportScreen* screen = openReportScreen(gui, item);
    QVERIFY(screen);
    QCOMPARE(screen->windowTitle(), caption);
    QVERIFY(test::child<QRadioButton>(screen, u"RadioButton1"_s)->isChecked());
    QCOMPARE(QApplication::focusWidget(), test::child<QWidget>(screen, focus));
}

// Choosing a package sale report by package code puts the focus in the code.
void GoodsReportScreensTest::choosingAReportByPackageFocusesItsCode() {
    MER_SQLITE_GUI(gui);
    ReportScreen* screen = openReportScreen(gui, u"Package5"_s);
    QVERIFY(screen);
    QWidget* code = test::child<QWidget>(screen, u"EdPackagecode"_s);
    // Each radio gets focus before its click, so focus found in EdPackagecode afterwards comes
    // from the click; the order alternates choices that move focus to the code with ones that do
    // not, and only choices 1 and 8 do.
    for (int choice : {2, 8, 3, 1}) {
        auto* radio = test::child<QRadioButton>(screen, u"RadioButton%1"_s.arg(choice));
        radio->setFocus();
        radio->click();
        QCOMPARE(QApplication::focusWidget() == code, choice == 1 || choice == 8);
    }
}

// Choices 1 to 3 show the date range and choice 4 hides it; row is what the lookup hands back, and
// because QVariantMap keeps its keys sorted, citycode comes before citydes, so row.first() is the
// code, TYO.
void GoodsReportScreensTest::historyCodeFollowsTheReport_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("lookup");
    QTest::addColumn<QVariantMap>("row");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("dates");
    QTest::newRow("a city") << 1 << u"รหัสเมือง"_s << u"Frm_seekcitycode"_s
                            << QVariantMap{{u"citycode"_s, u"TYO"_s}, {u"citydes"_s, u"โตเกียว"_s}}
                            << u"โตเกียว"_s << true;
    QTest::newRow("a country") << 2 << u"รหัสประเทศ"_s << u"Frm_seekcountrycode"_s
                               << QVariantMap{{u"countrycode"_s, u"JP"_s}, {u"countrydes"_s, u"ญี่ปุ่น"_s}}
                               << u"ญี่ปุ่น"_s << true;
    QTest::newRow("a continent") << 3 << u"รหัสทวีป"_s << u"Frm_seekcountcode"_s
                                 << QVariantMap{{u"countcode"_s, u"AS"_s}, {u"countdes"_s, u"เอเชีย"_s}}
                                 << u"เอเชีย"_s << true;
    QTest::newRow("an additional detail")
        << 4 << u"รหัสรายละเอียดเพิ่มเติม"_s << u"Frm_seekoptioncode"_s
        << QVariantMap{{u"optioncode"_s, u"VIP"_s}, {u"optiondes"_s, u"ลูกค้าพิเศษ"_s}} << u"ลูกค้าพิเศษ"_s
        << false;
}

void GoodsReportScreensTest::historyCodeFollowsTheReport() {
    QFETCH(int, choice);
    QFETCH(QString, label);
    QFETCH(QString, lookup);
    QFETCH(QVariantMap, row);
    QFETCH(QString, description);
    QFETCH(bool, dates);
    MER_SQLITE_GUI(gui);
    ReportScreen* screen = openReportScreen(gui, u"M208"_s);
    QVERIFY(screen);
    // Another report first, so that the label has to change back.
    test::child<QRadioButton>(screen, u"RadioButton%1"_s.arg(choice == 4 ? 1 : 4))->click();
    test::child<QRadioButton>(screen, u"RadioButton%1"_s.arg(choice))->click();
    QCOMPARE(test::child<QLabel>(screen, u"LabelCode"_s)->text(), label);
    // The date fields and the label between them appear together, only for the reports bounded by
    // dates.
    QCOMPARE(shown(screen, u"EdDaybegin"_s), dates);
    QCOMPARE(shown(screen, u"LabelEnd"_s), dates);
    QVERIFY(shown(screen, u"EdCode"_s));
    // EdDes stays hidden; the description it gets from the lookup below is checked through its
    // text.
    QVERIFY(!shown(screen, u"EdDes"_s));
    // The button opens the report's own lookup.
    test::child<QToolButton>(screen, u"BtnSeek"_s)->click();
    auto* opened = qobject_cast<kit::Lookup*>(gui.window().findScreen(lookup));
    QVERIFY2(opened, qPrintable(lookup));
    // The lookup records the report screen as its caller, the screen that receives its choice.
    QCOMPARE(opened->caller(), screen);
    // The pick is delivered straight to the screen through lookupChosen, with the lookup's name,
    // the receiving screen's name and the chosen row; the code and description then land in EdCode
    // and EdDes, and focus returns to EdCode.
    screen->lookupChosen({lookup, u"Frm_reparhistory"_s, db::Row::fromMap(row)});
    QCOMPARE(text(screen, u"EdCode"_s), row.first().toString());
    QCOMPARE(text(screen, u"EdDes"_s), description);
    QCOMPARE(QApplication::focusWidget(), test::child<QWidget>(screen, u"EdCode"_s));
}

// A code typed under choice 2 is still there after switching to choice 4, and is cleared on
// switching from choice 4 to choice 3.
void GoodsReportScreensTest::historyCodeKeptOnlyForTheDetailReport() {
    MER_SQLITE_GUI(gui);
    ReportScreen* screen = openReportScreen(gui, u"M208"_s);
    QVERIFY(screen);
    test::child<QRadioButton>(screen, u"RadioButton2"_s)->click();
    test::child<QLineEdit>(screen, u"EdCode"_s)->setText(u"VIP"_s);
    test::child<QRadioButton>(screen, u"RadioButton4"_s)->click();
    QCOMPARE(text(screen, u"EdCode"_s), u"VIP"_s);
    test::child<QRadioButton>(screen, u"RadioButton3"_s)->click();
    QCOMPARE(text(screen, u"EdCode"_s), QString());
}

// Every case runs on both back ends; an empty title means F5 must only post the nothing-to-report
// notice, otherwise it is the title of the single preview expected.
void GoodsReportScreensTest::runPreviewsOrWarns_data() {
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QStringList>("set"); // control=text
    QTest::addColumn<QString>("title");   // empty: the warning that nothing was found
    for (const char* backend : {"sqlite", "postgresql"}) {
        const QString b = QString::fromLatin1(backend);
        QTest::addRow("%s: outstanding package sales", backend)
            << b << u"Package5"_s << 5 << QStringList{} << u"รายงานสรุปเงินค้างชำระการขาย Package"_s;
        QTest::addRow("%s: packages of a status", backend)
            << b << u"Package4"_s << 2 << QStringList{u"ComboPackagestatus=Y : ปิดรายการ"_s}
            << u"รายงานรายการ Package ตามสถานะรายการ"_s;
        // Goods sales of one code with no code entered find nothing, so this row expects the
        // warning.
        QTest::addRow("%s: no goods code", backend) << b << u"M204"_s << 2 << QStringList{} << QString();
        QTest::addRow("%s: receipt lines", backend)
            << b << u"M205"_s << 3 << QStringList{} << u"รายงานสรุปรายละเอียดการนำของชำร่วยเข้าสต็อกประจำวัน"_s;
        QTest::addRow("%s: issues lost", backend)
            << b << u"M206"_s << 3 << QStringList{u"ComboOpentype=3 : ของหาย"_s} << QString();
        QTest::addRow("%s: customers of a country", backend)
            << b << u"M208"_s << 2 << QStringList{u"EdCode=JP"_s} << u"รายงานรายชื่อลูกค้าตามรหัสประเทศ"_s;
    }
}

// The fixture is built here from the row's backend rather than with the SQLite macro, and a
// backend that cannot be opened skips the row instead of failing it.
void GoodsReportScreensTest::runPreviewsOrWarns() {
    QFETCH(QString, backend);
    QFETCH(QString, item);
    QFETCH(int, choice);
    QFETCH(QStringList, set);
    QFETCH(QString, title);
    test::GuiFixture gui(backend);
    if (!gui.ok())
        QSKIP(qPrintable(gui.skipReason()));
    ReportScreen* screen = openReportScreen(gui, item);
    QVERIFY(screen);
    QStringList previews;
    // Each job is laid out in full, so a template that fails to lay out fails the test, and only
    // its title is recorded.
    kit::setPrintPresenter([&](QWidget*, const printing::PrintJob& job) {
        auto doc = printing::layoutReport(job);
        QVERIFY2(doc.ok(), qPrintable(doc.error()));
        previews << doc->title;
    });
    test::child<QRadioButton>(screen, u"RadioButton%1"_s.arg(choice))->click();
    // Dates are set only when the chosen report shows them, to the first and last of March from
    // the test support.
    if (shown(screen, u"EdDaybegin"_s)) {
        test::child<kit::DateEdit>(screen, u"EdDaybegin"_s)->setDate(test::kMarchFirst);
        test::child<kit::DateEdit>(screen, u"EdDayend"_s)->setDate(test::kMarchLast);
    }
    // Each entry splits at its first '=': ComboOpentype=3 : ของหาย gives the name ComboOpentype
    // and the value 3 : ของหาย; a combo selects the item with exactly that text, and any other
    // name is taken as a line edit.
    for (const QString& s : set) {
        const QString name = s.section(u'=', 0, 0), value = s.section(u'=', 1);
        if (auto* combo = test::child<QComboBox>(screen, name))
            combo->setCurrentIndex(combo->findText(value));
        else
            test::child<QLineEdit>(screen, name)->setText(value);
    }
    test::pressKey(screen, Qt::Key_F5);
    // With no title expected, F5 must post exactly the nothing-to-report notice and show no
    // preview.
    if (title.isEmpty()) {
        QCOMPARE(gui.messages().notices(), QStringList{reports::reportText::nothingToReport});
        QVERIFY(previews.isEmpty());
        return;
    }
    // Otherwise no notice may appear, and exactly one preview, with the expected title, is shown.
    QCOMPARE(gui.messages().notices(), QStringList());
    QCOMPARE(previews, QStringList{title});
}

QTEST_MAIN(GoodsReportScreensTest)
#include "test_goodsreportscreens.moc"
