// The history from the screens: every record and document screen has
// "ประวัติ (Ctrl+H)", which opens "ประวัติการแก้ไข" for the record on screen
// (newest first, entries opening to their columns) when the user has the
// right; the window fits 1366 x 768 and F5 prints through the report.

#include "support/guifixture.h"
#include "support/scriptedmessages.h"
#include "support/seed.h"

#include "app/registration.h"
#include "codes/services/codeservice.h"
#include "core/commands.h"
#include "db/history.h"
#include "kit/history.h"
#include "kit/print.h"
#include "kit/screen.h"
#include "printing/printjob.h"
#include "reports/historywindow.h"

#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using namespace mer;

class HistoryWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { app::registerScreens(); }
    void ctrlHShowsTheRecordOnScreen();
    void everyRecordScreenHasTheButton();
};

void HistoryWindowTest::ctrlHShowsTheRecordOnScreen() {
    MER_SQLITE_GUI(gui);
    QVERIFY(gui.loginAsMaintainer());
    const codes::CodeTable& departments = *codes::findCodeTable(u"Departcode"_s);
    {
        const db::history::Source source(u"Frm_departcode"_s);
        QVERIFY(
            codes::addCode(gui.db(), departments, {{u"Departcode"_s, u"D1"_s}, {u"Departdes"_s, u"บัญชี"_s}})
                .ok());
        QVERIFY(
            codes::changeCode(gui.db(), departments, {{u"Departcode"_s, u"D1"_s}, {u"Departdes"_s, u"เงิน"_s}})
                .ok());
    }
    auto* screen = qobject_cast<kit::Screen*>(
        gui.openByMenu(QString::fromLatin1(itemAt(addressOfScreen(u"Frm_departcode"_s))->objectName)));
    QVERIFY(screen);
    QVERIFY(test::child<QPushButton>(screen, u"BtnHistory"_s));
    test::typeInto(screen, u"EdDepartcode"_s, u"d1"_s);

    // The window is shown without a loop of its own, so the test looks at it.
    std::unique_ptr<reports::HistoryWindow> shown;
    kit::setHistoryOpener([&](kit::Screen& s, const kit::HistoryRecord& record) {
        shown = std::make_unique<reports::HistoryWindow>(s, record);
        shown->show();
    });
    QTest::keyClick(test::child(screen, u"EdDepartcode"_s), Qt::Key_H, Qt::ControlModifier);
    QVERIFY(shown);
    QTreeWidget* tree = shown->entries();
    QCOMPARE(tree->topLevelItemCount(), 2);
    QCOMPARE(tree->topLevelItem(0)->text(1),
             db::history::kindLabel(db::history::Kind::Change)); // newest first
    QCOMPARE(tree->topLevelItem(0)->text(4), u"Frm_departcode"_s);
    QCOMPARE(tree->topLevelItem(0)->childCount(), 1);
    const QTreeWidgetItem* line = tree->topLevelItem(0)->child(0);
    QCOMPARE(line->text(2), u"บัญชี"_s);
    QCOMPARE(line->text(3), u"เงิน"_s);
    QVERIFY(!line->text(1).isEmpty() && line->text(1) != u"Departdes"); // its caption
    // From the keyboard: the entry opens with the right arrow.
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Right);
    QVERIFY(tree->topLevelItem(0)->isExpanded());
    QVERIFY(shown->width() <= 1366 && shown->height() <= 768 - 60);

    // F5 prints the record's history.
    std::optional<printing::PrintJob> printed;
    kit::setPrintPresenter([&](QWidget*, const printing::PrintJob& job) { printed = job; });
    shown->print();
    QVERIFY(printed.has_value());
    shown.reset();

    // Without the right, Ctrl+H refuses.
    gui.session().setDenied({u"frm_rephistory"_s});
    gui.messages().clear();
    kit::showHistory(*screen);
    QVERIFY(!shown);
    QCOMPARE(gui.messages().lastNotice(), u"ไม่สามารถใช้งานเมนูนี้ได้"_s);
}

// The button is where records are kept, and only there.
void HistoryWindowTest::everyRecordScreenHasTheButton() {
    MER_SQLITE_GUI(gui);
    QVERIFY(gui.loginAsMaintainer());
    for (const char* screenName :
         {"Frm_arcode", "Frm_saletour", "Frm_surin", "Frm_company", "Frm_reptourlist"}) {
        const MenuItem* item = itemAt(addressOfScreen(QString::fromLatin1(screenName)));
        QVERIFY2(item, screenName);
        QWidget* screen = gui.openByMenu(QString::fromLatin1(item->objectName));
        QVERIFY2(screen, screenName);
        const bool keeps = qstrcmp(screenName, "Frm_reptourlist") != 0;
        QVERIFY2(bool(test::child<QPushButton>(screen, u"BtnHistory"_s)) == keeps, screenName);
    }
}

QTEST_MAIN(HistoryWindowTest)
#include "test_historywindow.moc"
