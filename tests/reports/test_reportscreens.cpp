// The report screen family driven as a user would, through the three report
// screens: the choice shows, hides and empties criteria, codes are checked
// when left, lookups deliver into the right field, F6 resets, F5 previews the
// chosen report or warns.

#include "reportscreenfixture.h"

#include "codes/codescreens.h"
#include "kit/dateedit.h"
#include "kit/documentscreen.h"
#include "kit/lookup.h"
#include "printing/layout.h"
#include "printing/pagedump.h"
#include "reports/registration.h"
#include "reports/reportscreen.h"
#include "tours/registration.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace mer;
using reports::ReportScreen;

using test::openReportScreen;
using test::setDates;
using test::shown;
using test::text;

// Opens the report screens through their menu items in a test GUI and works them as a user would:
// clicking the numbered radio buttons, typing into named fields, and pressing Return, F5, F6 and
// F9. Most cases are data-driven, with each row naming a menu item, a choice and the controls or
// values to expect, and controls are found by object name through test::child. Screens are
// registered once in initTestCase so that menu items and lookups can be opened. runPreviewsOrWarns
// swaps the print presenter for a capture, which cleanup clears after every test function. Several
// columns pack a control and its expected text into one "control=text" string.
class ReportScreensTest : public QObject {
    Q_OBJECT
private slots:
    // The report screens open tour and code lookups, so those screens are registered as well,
    // before any menu item is opened.
    void initTestCase() {
        reports::registerReportScreens();
        tours::registerTourScreens();
        codes::registerCodeScreens();
    }
    // Restores the default presenter, so a capture installed by one test, which refers to that
    // test's locals, cannot be called after the test returns.
    void cleanup() { kit::setPrintPresenter({}); }
    void choiceShowsItsCriteria_data();
    void choiceShowsItsCriteria();
    void choosingEmptiesWhatTheScreenNames();
    void resetKeepsWhatTheScreenKeeps_data();
    void resetKeepsWhatTheScreenKeeps();
    void codesAreCheckedWhenLeft_data();
    void codesAreCheckedWhenLeft();
    void lookupsDeliverIntoTheirField_data();
    void lookupsDeliverIntoTheirField();
    // Rows come from the shared helpers, so this test runs once for each backend they add.
    void runPreviewsOrWarns_data() { test::addBackendColumn(), test::addBackendRows(); }
    void runPreviewsOrWarns();
};

void ReportScreensTest::choiceShowsItsCriteria_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QStringList>("visible");
    QTest::addColumn<QStringList>("hidden");
    // Choice 1 of the tour sales screen shows only the tour code and its lookup button; the dates,
    // status, commission and even the tour name field are hidden.
    QTest::newRow("sales of a tour") << u"M201"_s << 1 << QStringList{u"EdTourcode"_s, u"BtnSeek"_s}
                                     << QStringList{u"EdDaybegin"_s, u"Labelbegin"_s,      u"EdDayend"_s,
                                                    u"LabelEnd"_s,   u"ComboSalestatus"_s, u"EdCommitcode"_s,
                                                    u"BtnSeek1"_s,   u"EdTourname"_s};
    QTest::newRow("sales by status") << u"M201"_s << 2
                                     << QStringList{u"EdDaybegin"_s, u"LabelEnd"_s, u"ComboSalestatus"_s}
                                     << QStringList{u"EdTourcode"_s, u"BtnSeek"_s, u"EdCommitcode"_s};
    QTest::newRow("commission") << u"M201"_s << 7
                                << QStringList{u"EdDaybegin"_s, u"EdDayend"_s, u"EdCommitcode"_s,
                                               u"BtnSeek1"_s}
                                << QStringList{u"EdTourcode"_s, u"ComboSalestatus"_s};
    QTest::newRow("tour prices") << u"M200"_s << 3
                                 << QStringList{u"EdDaybegin"_s, u"ComboTourtype"_s, u"ComboTourstatus"_s,
                                                u"EdTourcode"_s, u"EdTourcode2"_s,   u"BtnSeek2"_s}
                                 << QStringList{u"EdDocno"_s, u"BtnSeek3"_s};
    QTest::newRow("rooming list") << u"M200"_s << 4 << QStringList{u"EdDocno"_s, u"BtnSeek3"_s}
                                  << QStringList{u"EdDaybegin"_s, u"ComboTourtype"_s, u"EdTourcode"_s};
    QTest::newRow("costs by tour type")
        << u"M202"_s << 2 << QStringList{u"EdDayend"_s, u"ComboTourtype"_s} << QStringList{};
    // For this choice the tour type combo and its label are hidden, while the previous row, choice
    // 2, shows the combo.
    QTest::newRow("costs by code") << u"M202"_s << 3 << QStringList{u"EdDayend"_s}
                                   << QStringList{u"ComboTourtype"_s, u"LabelTourtype"_s};
}

void ReportScreensTest::choiceShowsItsCriteria() {
    QFETCH(QString, item);
    QFETCH(int, choice);
    QFETCH(QStringList, visible);
    QFETCH(QStringList, hidden);
    MER_SQLITE_GUI(gui);
    ReportScreen* screen = openReportScreen(gui, item);
    QVERIFY(screen);
    // The radio buttons are numbered from 1 while choice() counts from 0, so RadioButton7 gives
    // choice 6.
    test::child<QRadioButton>(screen, u"RadioButton%1"_s.arg(choice))->click();
    QCOMPARE(screen->choice(), choice - 1);
    for (const QString& name : visible)
        QVERIFY2(shown(screen, name), qPrintable(name));
    for (const QString& name : hidden)
        QVERIFY2(!shown(screen, name), qPrintable(name));
}

void ReportScreensTest::choosingEmptiesWhatTheScreenNames() {
    MER_SQLITE_GUI(gui);
    ReportScreen* screen = openReportScreen(gui, u"M201"_s);
    QVERIFY(screen);
    QCOMPARE(screen->windowTitle(), u"รายงานการขายรายการทัวร์"_s);
    QCOMPARE(test::child<QGroupBox>(screen, u"GroupBox1"_s)->title(), u"เลือกชนิดรายงาน"_s);
    // A lower-case code typed and confirmed with Return is looked up, and the tour's name is
    // filled in.
    test::typeInto(screen, u"EdTourcode"_s, u"t1"_s);
    test::pressKey(screen, Qt::Key_Return);
    QCOMPARE(text(screen, u"EdTourname"_s), u"ทัวร์ญี่ปุ่น โตเกียว"_s);
    // Status and commission are given values so the next step can show that they survive a change
    // of choice.
    test::child<QComboBox>(screen, u"ComboSalestatus"_s)->setEditText(u"CNF"_s);
    test::child<QLineEdit>(screen, u"EdCommitcode"_s)->setText(u"K1"_s);
    // Any choice empties the tour code and its name; the others keep theirs.
    test::child<QRadioButton>(screen, u"RadioButton10"_s)->click();
    QCOMPARE(text(screen, u"EdTourcode"_s), QString());
    QCOMPARE(text(screen, u"EdTourname"_s), QString());
    QCOMPARE(text(screen, u"ComboSalestatus"_s), u"CNF"_s);
    QCOMPARE(text(screen, u"EdCommitcode"_s), u"K1"_s);

    // The tour list only shows and hides.
    ReportScreen* list = qobject_cast<ReportScreen*>(gui.openByMenu(u"M200"_s));
    // The cast gives null if M200 opens a screen of another kind, and the test stops here.
    QVERIFY(list);
    // Choice 3 shows the second tour code; switching to choice 1 and back to 3 must bring it back
    // with T3 still in it.
    test::child<QRadioButton>(list, u"RadioButton3"_s)->click();
    test::child<QLineEdit>(list, u"EdTourcode2"_s)->setText(u"T3"_s);
    test::child<QRadioButton>(list, u"RadioButton1"_s)->click();
    test::child<QRadioButton>(list, u"RadioButton3"_s)->click();
    QCOMPARE(text(list, u"EdTourcode2"_s), u"T3"_s);
}

void ReportScreensTest::resetKeepsWhatTheScreenKeeps_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QStringList>("set"); // control=text typed before the reset
    QTest::addColumn<QStringList>("after");
    // Tour sales: the reset keeps status and commission and empties only the tour code.
    QTest::newRow("tour sales") << u"M201"_s << u"RadioButton1"_s
                                << QStringList{u"ComboSalestatus=W/L"_s, u"EdCommitcode=K2"_s}
                                << QStringList{u"ComboSalestatus=W/L"_s, u"EdCommitcode=K2"_s,
                                               u"EdTourcode="_s};
    // Tour list: every criterion goes back to its default, which is the first tour type and empty
    // fields.
    QTest::newRow("tour list") << u"M200"_s << u"RadioButton1"_s
                               << QStringList{u"ComboTourtype=2 : Intensive"_s,
                                              u"ComboTourstatus=Y : ปิดรายการ"_s, u"EdTourcode=T1"_s,
                                              u"EdTourcode2=T3"_s, u"EdDocno=RL1"_s}
                               << QStringList{u"ComboTourtype=1 : Group"_s, u"ComboTourstatus="_s,
                                              u"EdTourcode="_s, u"EdTourcode2="_s, u"EdDocno="_s};
    // Costs: the focus starts on the start date, and the chosen tour type survives the reset.
    QTest::newRow("costs") << u"M202"_s << u"EdDaybegin"_s << QStringList{u"ComboTourtype=2 : Intensive"_s}
                           << QStringList{u"ComboTourtype=2 : Intensive"_s};
}

void ReportScreensTest::resetKeepsWhatTheScreenKeeps() {
    QFETCH(QString, item);
    QFETCH(QString, focus);
    QFETCH(QStringList, set);
    QFETCH(QStringList, after);
    MER_SQLITE_GUI(gui);
    ReportScreen* screen = openReportScreen(gui, item);
    QVERIFY(screen);
    // Shown reset: the first report, today, the focus where the screen says.
    QVERIFY(test::child<QRadioButton>(screen, u"RadioButton1"_s)->isChecked());
    QCOMPARE(QApplication::focusWidget(), test::child<QWidget>(screen, focus));
    for (const QString& s : set) {
        // section(u'=', 1) takes everything after the first '=', so a value with spaces or ':'
        // stays whole, and "EdTourcode=" gives an empty string.
        const QString name = s.section(u'=', 0, 0), value = s.section(u'=', 1);
        // A name that is not a combo falls through to the line edit branch; findText needs the
        // exact item text, such as "2 : Intensive".
        if (auto* combo = test::child<QComboBox>(screen, name))
            combo->setCurrentIndex(combo->findText(value));
        else
            test::child<QLineEdit>(screen, name)->setText(value);
    }
    // Moving to choice 2 and to the March dates gives the reset something to undo on every screen.
    test::child<QRadioButton>(screen, u"RadioButton2"_s)->click();
    setDates(screen, test::kMarchFirst, test::kMarchLast);
    // After F6: the first choice again, both dates back to the session's today, and the focus
    // where it started.
    test::pressKey(screen, Qt::Key_F6);
    QVERIFY(test::child<QRadioButton>(screen, u"RadioButton1"_s)->isChecked());
    QCOMPARE(test::child<kit::DateEdit>(screen, u"EdDaybegin"_s)->date(), gui.session().today());
    QCOMPARE(test::child<kit::DateEdit>(screen, u"EdDayend"_s)->date(), gui.session().today());
    QCOMPARE(QApplication::focusWidget(), test::child<QWidget>(screen, focus));
    for (const QString& s : after)
        QCOMPARE(text(screen, s.section(u'=', 0, 0)), s.section(u'=', 1));
}

void ReportScreensTest::codesAreCheckedWhenLeft_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("name"); // control=text, or empty
    // t2 typed in lower case is stored as T2, and the left-over text in EdTourname is replaced by
    // the name that was found.
    QTest::newRow("a tour") << u"M201"_s << 1 << u"EdTourcode"_s << u"t2"_s << u"T2"_s
                            << u"EdTourname=ทัวร์เกาหลี โซล"_s;
    // An unknown code is emptied and its name field loses its left-over text, with no notice
    // shown.
    QTest::newRow("an unknown tour") << u"M201"_s << 10 << u"EdTourcode"_s << u"T9"_s << QString()
                                     << u"EdTourname="_s;
    QTest::newRow("a commission code")
        << u"M201"_s << 7 << u"EdCommitcode"_s << u"k2"_s << u"K2"_s << QString();
    QTest::newRow("an unknown commission code")
        << u"M201"_s << 9 << u"EdCommitcode"_s << u"ZZ"_s << QString() << QString();
    QTest::newRow("the last tour of a range")
        << u"M200"_s << 3 << u"EdTourcode2"_s << u"t4"_s << u"T4"_s << QString();
    QTest::newRow("a rooming list") << u"M200"_s << 4 << u"EdDocno"_s << u"rl1"_s << u"RL1"_s << QString();
    QTest::newRow("an unknown rooming list")
        << u"M200"_s << 4 << u"EdDocno"_s << u"RL2"_s << QString() << QString();
    QTest::newRow("a package") << u"Package5"_s << 1 << u"EdPackagecode"_s << u"p001"_s << u"P001"_s
                               << QString();
    QTest::newRow("an unknown package")
        << u"Package4"_s << 1 << u"EdCodeend"_s << u"P999"_s << QString() << QString();
    QTest::newRow("a goods code") << u"M204"_s << 2 << u"EdStcode"_s << u"st1"_s << u"ST1"_s
                                  << u"EdStdes=หมวก"_s;
    QTest::newRow("a staff member") << u"M206"_s << 2 << u"EdPersoncode"_s << u"p1"_s << u"P1"_s
                                    << u"EdPersonname=มาลี ขายเก่ง"_s;
    QTest::newRow("an unknown staff member")
        << u"M205"_s << 2 << u"EdPersoncode"_s << u"P9"_s << QString() << u"EdPersonname="_s;
    // The customer history's code is taken as typed.
    QTest::newRow("a code of the history")
        << u"M208"_s << 2 << u"EdCode"_s << u"xx"_s << u"XX"_s << QString();
}

void ReportScreensTest::codesAreCheckedWhenLeft() {
    QFETCH(QString, item);
    QFETCH(int, choice);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, name);
    MER_SQLITE_GUI(gui);
    ReportScreen* screen = openReportScreen(gui, item);
    QVERIFY(screen);
    test::child<QRadioButton>(screen, u"RadioButton%1"_s.arg(choice))->click();
    // The companion name field is filled first, so the check below proves that leaving the code
    // field rewrites or clears it.
    if (!name.isEmpty())
        test::child<QLineEdit>(screen, name.section(u'=', 0, 0))->setText(u"left over"_s);
    test::typeInto(screen, field, typed);
    test::pressKey(screen, Qt::Key_Return); // leaves the field for the next control
    // Return must move the focus off the field, because the code is checked when the field is
    // left.
    QVERIFY(QApplication::focusWidget() != test::child<QWidget>(screen, field));
    // Known codes come back in upper case, and unknown ones as an empty string.
    QCOMPARE(text(screen, field), stored);
    if (!name.isEmpty())
        QCOMPARE(text(screen, name.section(u'=', 0, 0)), name.section(u'=', 1));
    // Neither a known nor an unknown code raises a notice.
    QCOMPARE(gui.messages().notices(), QStringList());
}

void ReportScreensTest::lookupsDeliverIntoTheirField_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("lookup");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QVariantMap>("row");
    QTest::addColumn<QStringList>("filled"); // control=text
    // The tag is what the opened lookup must report as its caller's tag; for the tour lookup, the
    // chosen row fills both the code and the name.
    QTest::newRow("a tour and its name")
        << u"M201"_s << 1 << u"BtnSeek"_s << u"Frm_seektourlist"_s << u"Frm_repsaletour"_s
        << QVariantMap{{u"Tourcode"_s, u"T2"_s}, {u"Tourname"_s, u"ทัวร์เกาหลี โซล"_s}}
        << QStringList{u"EdTourcode=T2"_s, u"EdTourname=ทัวร์เกาหลี โซล"_s};
    QTest::newRow("a commission code")
        << u"M201"_s << 7 << u"BtnSeek1"_s << u"Frm_seekcommitcode"_s << u"Frm_repsaletour"_s
        << QVariantMap{{u"commitcode"_s, u"K2"_s}, {u"committype"_s, u"2"_s}}
        << QStringList{u"EdCommitcode=K2"_s};
    // Both range fields use the tour lookup and are told apart only by tag: Frm_reptourlist fills
    // EdTourcode, Frm_reptourlist2 fills EdTourcode2, and the other field stays empty.
    QTest::newRow("the first tour of a range")
        << u"M200"_s << 3 << u"BtnSeek"_s << u"Frm_seektourlist"_s << u"Frm_reptourlist"_s
        << QVariantMap{{u"Tourcode"_s, u"T1"_s}} << QStringList{u"EdTourcode=T1"_s, u"EdTourcode2="_s};
    QTest::newRow("the second tour of a range")
        << u"M200"_s << 3 << u"BtnSeek2"_s << u"Frm_seektourlist"_s << u"Frm_reptourlist2"_s
        << QVariantMap{{u"Tourcode"_s, u"T3"_s}} << QStringList{u"EdTourcode="_s, u"EdTourcode2=T3"_s};
    // The rooming list lookup hands its document number to the screen (opened
    // by its button once that lookup is registered).
    QTest::newRow("a rooming list") << u"M200"_s << 4 << QString() << u"Frm_seekroomlist"_s
                                    << u"Frm_reptourlist"_s << QVariantMap{{u"Docno"_s, u"RL1"_s}}
                                    << QStringList{u"EdDocno=RL1"_s};
}

void ReportScreensTest::lookupsDeliverIntoTheirField() {
    QFETCH(QString, item);
    QFETCH(int, choice);
    QFETCH(QString, button);
    QFETCH(QString, lookup);
    QFETCH(QString, tag);
    QFETCH(QVariantMap, row);
    QFETCH(QStringList, filled);
    MER_SQLITE_GUI(gui);
    ReportScreen* screen = openReportScreen(gui, item);
    QVERIFY(screen);
    test::child<QRadioButton>(screen, u"RadioButton%1"_s.arg(choice))->click();
    // Rows with no button, like the rooming list, skip opening the lookup and only deliver a
    // choice.
    if (!button.isEmpty()) {
        // The button opens the lookup and tells it which field is meant.
        test::child<QToolButton>(screen, button)->click();
        // The opened lookup is found among the window's screens by its name, and it must know both
        // its caller and the tag.
        auto* opened = qobject_cast<kit::Lookup*>(gui.window().findScreen(lookup));
        QVERIFY2(opened, qPrintable(lookup));
        QCOMPARE(opened->callerTag(), tag);
        QCOMPARE(opened->caller(), screen);
    }
    // The choice is delivered by calling lookupChosen directly with the lookup's name, the tag and
    // a row built from the map.
    screen->lookupChosen({lookup, tag, db::Row::fromMap(row)});
    for (const QString& f : filled)
        QCOMPARE(text(screen, f.section(u'=', 0, 0)), f.section(u'=', 1));
    // The focus goes to the field that took the code.
    const QString taken = filled.filter(QRegularExpression(u"=.+"_s)).first().section(u'=', 0, 0);
    QCOMPARE(QApplication::focusWidget(), test::child<QWidget>(screen, taken));
}

void ReportScreensTest::runPreviewsOrWarns() {
    MER_GUI(gui);
    ReportScreen* screen = openReportScreen(gui, u"M201"_s);
    QVERIFY(screen);
    QStringList previews;
    // Each print job is laid out and dumped as text instead of being shown, and the screen must be
    // the job's parent.
    kit::setPrintPresenter([&](QWidget* parent, const printing::PrintJob& job) {
        QCOMPARE(parent, screen);
        printing::PrintJob fixed = job;
        // printedAt is fixed so that the preview and the print, made at different moments, produce
        // identical pages.
        fixed.printedAt = QDateTime(QDate(2026, 12, 12), QTime(9, 0));
        auto doc = printing::layoutReport(fixed);
        QVERIFY2(doc.ok(), qPrintable(doc.error()));
        // The title, then a newline, then the pages, so that the title can be checked with
        // startsWith.
        previews << doc->title + u'\n' + printing::dumpPages(*doc);
    });
    test::child<QRadioButton>(screen, u"RadioButton3"_s)->click();

    // Nothing in the range: the warning, and no preview.
    setDates(screen, QDate(2025, 1, 1), QDate(2025, 12, 31));
    test::pressKey(screen, Qt::Key_F5);
    // F5 over an empty range shows only the report family's nothing-to-report notice and never
    // reaches the presenter.
    QCOMPARE(gui.messages().notices(), QStringList{reports::reportText::nothingToReport});
    QVERIFY(previews.isEmpty());

    // The month: the preview, twice the same pages.
    gui.messages().clear();
    setDates(screen, test::kMarchFirst, test::kMarchLast);
    test::pressKey(screen, Qt::Key_F5);
    // BtnPrint goes through the same presenter as F5, so two captures are expected.
    test::child<QPushButton>(screen, u"BtnPrint"_s)->click();
    QCOMPARE(gui.messages().notices(), QStringList());
    QCOMPARE(previews.size(), 2);
    QVERIFY2(previews.first().startsWith(u"รายงานสรุปการขายประจำวัน\n"_s),
             qPrintable(previews.first().left(80)));
    QCOMPARE(previews.at(1), previews.at(0));

    // F9 closes the screen.
    test::pressKey(screen, Qt::Key_F9);
    // The close is handled through the event loop, so pending events are run before the screen is
    // looked up again.
    QCoreApplication::processEvents();
    QVERIFY(!gui.window().findScreen(u"Frm_repsaletour"_s));
}

QTEST_MAIN(ReportScreensTest)
#include "test_reportscreens.moc"
