// Frm_repdue's reminder letters as the clerk prints them: F8 lists the rows of
// the chosen report in Frm_repdueletter, F5 there prints the chosen row's letter.

#include "duebook.h"
#include "support/guifixture.h"

#include "kit/dateedit.h"
#include "kit/print.h"
#include "reports/duescreens.h"
#include "reports/registration.h"
#include "reports/services/reporttypes.h"

#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace mer;

class DueReportScreenTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { reports::registerReportScreens(); }
    // Resetting the presenter after each test keeps the lambda, which captures this test's local
    // list, from being called once that list is gone.
    void cleanup() { kit::setPrintPresenter({}); }
    void lettersFromTheReportsRows();
};

void DueReportScreenTest::lettersFromTheReportsRows() {
    MER_SQLITE_GUI(gui);
    test::seedDueBook(gui.db());
    QVERIFY(gui.loginAsMaintainer());
    auto* screen = qobject_cast<reports::DueReportScreen*>(gui.openByMenu(u"N5"_s));
    QVERIFY(screen);
    QList<printing::PrintJob> printed;
    // The presenter receives every print job in place of a preview, so the test can count the
    // letters and read their data.
    kit::setPrintPresenter([&](QWidget*, const printing::PrintJob& job) { printed << job; });

    // Nothing overdue yet: nothing to list.
    test::child<kit::DateEdit>(screen, u"EdAsof"_s)->setDate(QDate(2026, 12, 18));
    // On 18 December 2026 nothing in the seeded book is overdue, so F8 posts only the
    // nothing-to-report notice and the letter screen is never opened.
    test::pressKey(screen, Qt::Key_F8);
    QCOMPARE(gui.messages().notices(), QStringList{reports::reportText::nothingToReport});
    QVERIFY(!gui.window().findScreen(u"Frm_repdueletter"_s));

    test::child<kit::DateEdit>(screen, u"EdAsof"_s)->setDate(QDate(2027, 2, 1));
    test::pressKey(screen, Qt::Key_F8);
    auto* letters = qobject_cast<reports::DueLetterScreen*>(gui.window().findScreen(u"Frm_repdueletter"_s));
    QVERIFY(letters);
    const QTableWidget* list = letters->list();
    QStringList rows;
    for (int r = 0; r < list->rowCount(); ++r)
        rows << list->item(r, 0)->text() + u' ' + list->item(r, 6)->text();
    QCOMPARE(rows, (QStringList{u"T1 16,400.00"_s, u"P1 10,000.00"_s}));

    // The overdue tour sale's letter asks for all that is overdue, by its last overdue due.
    test::pressKey(letters, Qt::Key_F5);
    QCOMPARE(printed.size(), 1);
    const printing::DataSource& letter = *printed.first().findSource(u"frxDBDataset")->source;
    QCOMPARE(printed.first().documentNumber, u"T1"_s);
    // Itemno is the last overdue due, 2, while Owed is everything overdue, 16,400.00, the same
    // amount the list shows.
    QCOMPARE(letter.value(0, letter.columnIndex(u"Itemno")).toInt(), 2);
    QCOMPARE(letter.value(0, letter.columnIndex(u"Owed")).toDouble(), 16400.0);

    letters->list()->selectRow(1);
    test::pressKey(letters, Qt::Key_F5);
    QCOMPARE(printed.size(), 2);
    QCOMPARE(printed.last().documentNumber, u"P1"_s);
    QCOMPARE(printed.last().report.name, u"reminder.xml"_s);
}

QTEST_MAIN(DueReportScreenTest)
#include "test_duereportscreen.moc"
