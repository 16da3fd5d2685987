// The report screens' statements, scratch tables and jobs on a small book of
// March 2026, on both back ends: what each report selects, in which order,
// the commission figures of both commission types, the travellers per tour
// counted once, the receipt listings grouped by document, and the warnings.

#include "reportbooks.h"
#include "support/dbfixture.h"

#include "printing/layout.h"
#include "printing/pagedump.h"
#include "printing/valueformat.h"
#include "reports/services/reportscreens.h"

#include <QTest>
#include <map>
#include <memory>

using namespace Qt::StringLiterals;
using namespace mer;
using test::printed;
using test::rowsOf;
using test::source;

using test::Values;

// Each test slot with a matching _data slot runs once per data row, and the `backend` used in a
// slot is in scope after its MER_BOOK() line. All slots share one set of books opened in
// initTestCase, so the expected rows below depend on what test::seedReportBook put in them.
class ReportServicesTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this before any other slot, so the books are seeded once and every test reads
    // the same March 2026 data.
    void initTestCase();
    // Runs after the last test, releasing the books only once no slot can still use them.
    void cleanupTestCase() { m_books.clear(); }
    void reportsSelect_data();
    void reportsSelect();
    void commissions_data();
    void commissions();
    // Slots that need nothing but the back end share backendRows as their data slot.
    void travellersPerTourCountEachSaleAndTourOnce_data() { backendRows(); }
    void travellersPerTourCountEachSaleAndTourOnce();
    void receiptListingsGroupByDocument_data();
    void receiptListingsGroupByDocument();
    void profitPerPlace_data() { backendRows(); }
    void profitPerPlace();
    void travellerLabelsThreeToARow_data() { backendRows(); }
    void travellerLabelsThreeToARow();
    void blankOrImpossibleDatesWarn_data();
    void blankOrImpossibleDatesWarn();
    void runningTwiceGivesTheSamePages_data() { backendRows(); }
    void runningTwiceGivesTheSamePages();
    void variablesFollowTheChoice_data();
    void variablesFollowTheChoice();
    void commandLineCriteria_data();
    void commandLineCriteria();
    void yearsAreRangesOfTheBuddhistEra_data();
    void yearsAreRangesOfTheBuddhistEra();

private:
    // Adds only the `backend` column and its rows, through the shared test helpers, for tests
    // whose cases do not vary otherwise.
    void backendRows();
    // Forwards to the shared books, so a test names only the back end, the screen, the 1-based
    // choice and any criteria; criteria left out stay at the screen's defaults.
    Outcome<printing::PrintOutcome> run(const QString& backend, const reports::ReportScreenDef& screen,
                                        int choice, const Values& values = {}) {
        return m_books.run(backend, screen, choice, values);
    }

    // Shared by every slot from initTestCase to cleanupTestCase; run and db() look up the
    // connection by the back-end name.
    test::ReportBooks m_books;
};

void ReportServicesTest::initTestCase() {
    m_books.open(test::seedReportBook);
}

void ReportServicesTest::backendRows() {
    test::addBackendColumn();
    test::addBackendRows();
}

// Each expected row joins its columns' printed texts with "/", in the order given in `columns`, so
// "S1/2026-03-01" is Docno S1 on 1 March 2026 and money shows with grouping and two decimals.
void ReportServicesTest::reportsSelect_data() {
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("choice");
    QTest::addColumn<Values>("values");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QStringList>("rows"); // empty: the warning that nothing was found

    // The one-column list used where only the selected documents and their order matter.
    const QStringList doc{u"Docno"_s};
    // Lets each case be written once and then added for both back ends.
    struct Case {
        const char* name;
        const char* screen;
        int choice;
        Values values;
        QStringList columns;
        QStringList rows;
    };
    // The cases pin down edges: a status typed in lower case finds nothing, an end of 9999-12-31
    // also takes S4 of 1 April, an end before the beginning finds nothing, and a price list with
    // no second tour code finds nothing.
    const QList<Case> cases{
        {"sales of one tour, every date",
         "repsaletour",
         1,
         {{u"tourcode"_s, u"t1"_s}},
         doc,
         {u"S1"_s, u"S2"_s, u"S6"_s, u"S4"_s}},
        {"sales of one status", "repsaletour", 2, {{u"salestatus"_s, u"W/L"_s}}, doc, {u"S3"_s}},
        {"no sale of a status typed in lower case", "repsaletour", 2, {{u"salestatus"_s, u"w/l"_s}}, doc, {}},
        {"daily sales, the last day included",
         "repsaletour",
         3,
         {},
         {u"Docno"_s, u"Days"_s},
         {u"S1/2026-03-01"_s, u"S2/2026-03-05"_s, u"S5/2026-03-10"_s, u"S6/2026-03-12"_s,
          u"S3/2026-03-31"_s}},
        {"daily sales to the last day the date fields take",
         "repsaletour",
         3,
         {{u"dayend"_s, QDate(9999, 12, 31)}},
         {u"Docno"_s, u"Days"_s},
         {u"S1/2026-03-01"_s, u"S2/2026-03-05"_s, u"S5/2026-03-10"_s, u"S6/2026-03-12"_s, u"S3/2026-03-31"_s,
          u"S4/2026-04-01"_s}},
        {"daily sales of a year without any",
         "repsaletour",
         3,
         {{u"daybegin"_s, QDate(2025, 1, 1)}, {u"dayend"_s, QDate(2025, 12, 31)}},
         doc,
         {}},
        {"an end before the beginning finds nothing",
         "repsaletour",
         3,
         {{u"daybegin"_s, test::kMarchLast}, {u"dayend"_s, test::kMarchFirst}},
         doc,
         {}},
        {"sales per income code",
         "repsaletour",
         4,
         {},
         {u"Recvcode"_s, u"Quans"_s, u"Amounts"_s},
         {u"ADT/7.00/69,000.00"_s, u"CHD/1.00/5,000.00"_s, u"VISA/1.00/1,000.00"_s}},
        {"receipts by payment date",
         "repsaletour",
         5,
         {{u"dayend"_s, QDate(2026, 3, 7)}},
         {u"Docno"_s, u"Refdoc"_s, u"Paymoney"_s},
         {u"S1/RC1/5,000.00"_s, u"S2/RC2/5,000.00"_s}},
        {"outstanding balances",
         "repsaletour",
         6,
         {},
         {u"Docno"_s, u"Remain"_s},
         {u"S2/15,000.00"_s, u"S3/30,000.00"_s}},
        {"tours by travel date", "reptourlist", 1, {}, {u"Tourcode"_s}, {u"T1"_s, u"T2"_s, u"T3"_s}},
        {"group tours open and closed", "reptourlist", 2, {}, {u"Tourcode"_s}, {u"T1"_s, u"T3"_s}},
        {"group tours still open",
         "reptourlist",
         2,
         {{u"tourstatus"_s, u"N : ยังไม่ปิดรายการ"_s}},
         {u"Tourcode"_s},
         {u"T1"_s}},
        {"group tours closed",
         "reptourlist",
         2,
         {{u"tourstatus"_s, u"Y : ปิดรายการ"_s}},
         {u"Tourcode"_s},
         {u"T3"_s}},
        {"intensive tours",
         "reptourlist",
         2,
         {{u"tourtype"_s, u"2 : Intensive"_s}},
         {u"Tourcode"_s},
         {u"T2"_s}},
        {"prices in a range of tour codes",
         "reptourlist",
         3,
         {{u"tourcode"_s, u"T1"_s}, {u"tourcode2"_s, u"T4"_s}},
         {u"Tourcode"_s, u"Recvcode"_s, u"Tourprice"_s},
         {u"T1/ADT/30,000.00"_s, u"T1/CHD/25,000.00"_s, u"T3/ADT/18,000.00"_s}},
        {"prices without the second tour code",
         "reptourlist",
         3,
         {{u"tourcode"_s, u"T1"_s}},
         {u"Tourcode"_s},
         {}},
        {"costs of group tours, a code under both types",
         "repcost",
         2,
         {{u"tourtype"_s, u"1 : Group"_s}},
         {u"Costcode"_s, u"Costtype"_s, u"Amountcosts"_s},
         {u"HOTEL/C/500.00"_s, u"HOTEL/T/2,000.00"_s}},
        {"costs of intensive tours",
         "repcost",
         2,
         {{u"tourtype"_s, u"2 : Intensive"_s}},
         {u"Costcode"_s, u"Amountcosts"_s},
         {u"BUS/300.00"_s, u"HOTEL/700.00"_s}},
        {"costs of no tour type chosen", "repcost", 2, {}, {u"Costcode"_s}, {}},
        {"costs per code, every type",
         "repcost",
         3,
         {},
         {u"Costcode"_s, u"Amountcosts"_s},
         {u"BUS/300.00"_s, u"HOTEL/3,200.00"_s}},
        {"income per income code",
         "repcost",
         4,
         {},
         {u"Recvcode"_s, u"Amountprices"_s},
         {u"ADT/11,700.00"_s}},
    };
    // Each case is added once per back end under the name "back end: case", such as "sqlite: sales
    // of one status", so the 22 cases give 44 rows and both back ends must agree on every expected
    // row.
    for (const char* backend : {"sqlite", "postgresql"})
        for (const Case& c : cases)
            QTest::addRow("%s: %s", backend, c.name)
                << QString::fromLatin1(backend) << QString::fromLatin1(c.screen) << c.choice << c.values
                << c.columns << c.rows;
}

// The screen is looked up by its name and run with the row's choice and criteria, and the
// selection is compared against the expected columns and rows, an empty row list standing for the
// nothing-found warning.
void ReportServicesTest::reportsSelect() {
    MER_BOOK();
    QFETCH(QString, screen);
    QFETCH(int, choice);
    QFETCH(Values, values);
    QFETCH(QStringList, columns);
    QFETCH(QStringList, rows);
    // A null result means the name matches no screen; the QVERIFY below stops the test before it
    // is dereferenced.
    const reports::ReportScreenDef* def = reports::findReportScreen(screen);
    QVERIFY(def);
    test::checkSelected(run(backend, *def, choice, values), columns, rows);
}

// Choice 7 lists commissions per salesperson and choice 9 one line per sale. Each row gives the
// scratch table's lines and the three summary totals, the rate, sale and centre parts.
void ReportServicesTest::commissions_data() {
    QTest::addColumn<QString>("backend");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("rows"); // of the scratch table
    QTest::addColumn<QStringList>("totals");
    const QStringList rate{u"Salequan"_s, u"Totalall"_s, u"Commitrate"_s, u"Commitsale"_s, u"Commitcenter"_s};
    for (const char* backend : {"sqlite", "postgresql"}) {
        // The rows' expected figures are the same on both back ends; only the connection differs.
        const QString b = QString::fromLatin1(backend);
        // Rates 10, 6 and 4 on three places sold for 30,000.00.
        QTest::addRow("%s: per head, by salesperson", backend)
            << b << 7 << u"K1"_s << QStringList{u"P1/3.00/30,000.00/30.00/18.00/12.00"_s}
            << QStringList{u"30.00"_s, u"18.00"_s, u"12.00"_s};
        // Per cent: 10% of 30,000.00 is 3,000.00, 6% is 1,800.00 and 4% is 1,200.00. The code
        // typed as "k2" still finds P2's line.
        QTest::addRow("%s: per cent, by salesperson", backend)
            << b << 7 << u"k2"_s << QStringList{u"P2/3.00/30,000.00/3,000.00/1,800.00/1,200.00"_s}
            << QStringList{u"3,000.00"_s, u"1,800.00"_s, u"1,200.00"_s};
        // Per head, per sale: S1's one place gives 10.00/6.00/4.00 and S2's two places
        // 20.00/12.00/8.00; the totals, 30.00/18.00/12.00, match the per-salesperson case.
        QTest::addRow("%s: per head, one line per sale", backend)
            << b << 9 << u"K1"_s
            << QStringList{u"S1/1.00/10,000.00/10.00/6.00/4.00"_s, u"S2/2.00/20,000.00/20.00/12.00/8.00"_s}
            << QStringList{u"30.00"_s, u"18.00"_s, u"12.00"_s};
        QTest::addRow("%s: per cent, one line per sale", backend)
            << b << 9 << u"K2"_s << QStringList{u"S3/3.00/30,000.00/3,000.00/1,800.00/1,200.00"_s}
            << QStringList{u"3,000.00"_s, u"1,800.00"_s, u"1,200.00"_s};
        // Sales found, none of a type that pays: headings and zero totals.
        QTest::addRow("%s: another type pays nothing", backend)
            << b << 7 << u"K3"_s << QStringList() << QStringList{u"0.00"_s, u"0.00"_s, u"0.00"_s};
        // A sale whose code has no commission row is left out: nothing found.
        QTest::addRow("%s: a code without its row", backend)
            << b << 9 << u"ZZ"_s << QStringList() << QStringList();
    }
}

// An empty `totals` list stands for the case where no job is made at all; an empty `rows` list
// with totals expects a job whose scratch table is empty but whose summary still prints zeros.
void ReportServicesTest::commissions() {
    MER_BOOK();
    QFETCH(int, choice);
    QFETCH(QString, code);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, totals);
    auto outcome = run(backend, reports::saleTourReports(), choice, {{u"commitcode"_s, code}});
    QVERIFY2(outcome.ok(), qPrintable(outcome.error()));
    if (totals.isEmpty()) {
        QVERIFY(!outcome->job);
        QCOMPARE(outcome->nothingToPrint, reports::reportText::nothingToReport);
        return;
    }
    // From here on a job is required; if it is missing, the nothing-to-print text becomes the
    // failure message.
    QVERIFY2(outcome->job, qPrintable(outcome->nothingToPrint));
    // The commission lines are read from the job's data source named frxDBDataset1, not from the
    // printed pages, so the scratch figures are checked before any layout.
    const printing::DataSource* scratch = source(*outcome->job, u"frxDBDataset1"_s);
    QVERIFY(scratch);
    // Choice 7 keys its lines by salesperson, every other choice here by document, matching the
    // first field of the expected rows.
    const QString key = choice == 7 ? u"Personcode"_s : u"Docno"_s;
    QCOMPARE(rowsOf(*scratch,
                    {key, u"Salequan"_s, u"Totalall"_s, u"Commitrate"_s, u"Commitsale"_s, u"Commitcenter"_s}),
             rows);
    // Each summary total must print exactly once, so the expected list holds one text per field.
    auto doc = printing::layoutReport(*outcome->job);
    QVERIFY2(doc.ok(), qPrintable(doc.error()));
    QCOMPARE(printed(*doc, printing::BandKind::Summary, u"CommitrateTotal"_s), QStringList{totals.at(0)});
    QCOMPARE(printed(*doc, printing::BandKind::Summary, u"CommitsaleTotal"_s), QStringList{totals.at(1)});
    QCOMPARE(printed(*doc, printing::BandKind::Summary, u"CommitcenterTotal"_s), QStringList{totals.at(2)});
}

// Choice 8 counts travellers per tour; the expected rows show T1 and T2 with their tour and sale
// quantities and amounts, each sale and tour counted once whatever its number of lines.
void ReportServicesTest::travellersPerTourCountEachSaleAndTourOnce() {
    MER_BOOK();
    auto outcome = run(backend, reports::saleTourReports(), 8);
    QVERIFY2(outcome.ok() && outcome->job, qPrintable(outcome.error() + outcome->nothingToPrint));
    // T2's sale of three places has three lines; T1 and T2 have two and three sales.
    QCOMPARE(rowsOf(*source(*outcome->job, u"frxDBDataset"_s),
                    {u"Tourcode"_s, u"Tourquans"_s, u"Salequans"_s, u"Amounts"_s}),
             (QStringList{u"T1/20.00/4.00/40,000.00"_s, u"T2/8.00/4.00/35,000.00"_s}));
}

// Choice 10 lists receipts of one tour and choice 11 by sale date. `documents` are the group
// headers, `paid` the group footers' totals and `lines` the line numbers in print order.
void ReportServicesTest::receiptListingsGroupByDocument_data() {
    QTest::addColumn<QString>("backend");
    QTest::addColumn<int>("choice");
    QTest::addColumn<Values>("values");
    QTest::addColumn<QStringList>("documents");
    QTest::addColumn<QStringList>("paid");
    QTest::addColumn<QStringList>("lines");
    for (const char* backend : {"sqlite", "postgresql"}) {
        const QString b = QString::fromLatin1(backend);
        // S1 paid on the 1st and the 8th, S2 on the 5th.
        QTest::addRow("%s: by tour", backend)
            << b << 10 << Values{{u"tourcode"_s, u"T1"_s}} << QStringList{u"S1"_s, u"S2"_s}
            << QStringList{u"10,000.00"_s, u"5,000.00"_s} << QStringList{u"1"_s, u"2"_s, u"1"_s};
        // S1's 10,000.00 is two receipts: RC1 of 5,000.00 by the 7th, as reportsSelect's receipts
        // case shows, and another 5,000.00 on the 8th. The line numbers 1, 2, 1, 1 therefore
        // restart at each of S1, S2 and S5.
        QTest::addRow("%s: by sale date", backend)
            << b << 11 << Values{} << QStringList{u"S1"_s, u"S2"_s, u"S5"_s}
            << QStringList{u"10,000.00"_s, u"5,000.00"_s, u"5,000.00"_s}
            << QStringList{u"1"_s, u"2"_s, u"1"_s, u"1"_s};
    }
}

// The grouping is checked on the laid-out document, through the band each text prints in, since
// headers, footers and master lines are told apart only by their band kind.
void ReportServicesTest::receiptListingsGroupByDocument() {
    MER_BOOK();
    QFETCH(int, choice);
    QFETCH(Values, values);
    QFETCH(QStringList, documents);
    QFETCH(QStringList, paid);
    QFETCH(QStringList, lines);
    auto outcome = run(backend, reports::saleTourReports(), choice, values);
    QVERIFY2(outcome.ok() && outcome->job, qPrintable(outcome.error() + outcome->nothingToPrint));
    auto doc = printing::layoutReport(*outcome->job);
    QVERIFY2(doc.ok(), qPrintable(doc.error()));
    QCOMPARE(printed(*doc, printing::BandKind::GroupHeader, u"Docno"_s), documents);
    QCOMPARE(printed(*doc, printing::BandKind::GroupFooter, u"Paid"_s), paid);
    // Lines are numbered within their document.
    QCOMPARE(printed(*doc, printing::BandKind::Master, u"Line"_s), lines);
}

// Choice 1 of the cost screen writes each document's total and its profit per place to the scratch
// table.
void ReportServicesTest::profitPerPlace() {
    MER_BOOK();
    auto outcome = run(backend, reports::costReports(), 1);
    QVERIFY2(outcome.ok() && outcome->job, qPrintable(outcome.error() + outcome->nothingToPrint));
    // 1,200.00 over 4 places; a document with no place sold shows 0.00.
    QCOMPARE(rowsOf(*source(*outcome->job, u"frxDBDataset1"_s), {u"Docno"_s, u"Totalall"_s, u"Profitper"_s}),
             (QStringList{u"CT1/1,200.00/300.00"_s, u"CT2/-500.00/0.00"_s}));
    auto doc = printing::layoutReport(*outcome->job);
    QVERIFY2(doc.ok(), qPrintable(doc.error()));
    // The summary adds the documents' totals, 1,200.00 + (-500.00) = 700.00, not the per-place
    // figures.
    QCOMPARE(printed(*doc, printing::BandKind::Summary, u"TotalallTotal"_s), QStringList{u"700.00"_s});
    QCOMPARE(printed(*doc, printing::BandKind::Summary, u"TotalLabel"_s), QStringList{u"รวม"_s});
}

// Choice 4 prints traveller labels for one list, given here as "rl1"; each scratch row carries up
// to three travellers, with a line number and names per place.
void ReportServicesTest::travellerLabelsThreeToARow() {
    MER_BOOK();
    auto outcome = run(backend, reports::tourListReports(), 4, {{u"docno"_s, u"rl1"_s}});
    QVERIFY2(outcome.ok() && outcome->job, qPrintable(outcome.error() + outcome->nothingToPrint));
    const printing::DataSource* labels = source(*outcome->job, u"frxDBDataset1"_s);
    QVERIFY(labels);
    // Room order; the traveller without a customer record keeps the name typed on the list.
    QCOMPARE(rowsOf(*labels, {u"Line1"_s, u"English1"_s, u"Thai1"_s, u"Line2"_s, u"Thai2"_s, u"Line3"_s,
                              u"English3"_s}),
             (QStringList{u"1/MR SOMCHAI  JAIDEE/นาย สมชาย ใจดี/2/นาง สมหญิง รักไทย/3/MR SOMCHAI  JAIDEE"_s,
                          u"4/MR JOHN  SMITH/จอห์น สมิธ////"_s}));
}

// Only sqlite rows are added. The expected warning is badDate filled with the label of the field
// at fault; an empty warning means the report must run.
void ReportServicesTest::blankOrImpossibleDatesWarn_data() {
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("choice");
    QTest::addColumn<Values>("values");
    QTest::addColumn<QString>("warning");
    // The label passed to arg is the date field's caption, so the warning names the field that is
    // blank or impossible.
    const QString begin = reports::reportText::badDate.arg(u"ตั้งแต่วันที่"_s);
    const QString end = reports::reportText::badDate.arg(u"ถึงวันที่"_s);
    QTest::newRow("blank start") << u"sqlite"_s << u"repsaletour"_s << 3 << Values{{u"daybegin"_s, QDate()}}
                                 << begin;
    // QDate(2026, 2, 30) is an invalid QDate, which must warn like a blank one.
    QTest::newRow("impossible end") << u"sqlite"_s << u"repcost"_s << 1
                                    << Values{{u"dayend"_s, QDate(2026, 2, 30)}} << end;
    QTest::newRow("a text for a date")
        << u"sqlite"_s << u"reptourlist"_s << 1 << Values{{u"daybegin"_s, u"31/02/2026"_s}} << begin;
    // A report that does not show the dates runs whatever they hold.
    QTest::newRow("dates hidden") << u"sqlite"_s << u"repsaletour"_s << 1
                                  << Values{{u"daybegin"_s, QDate()}, {u"tourcode"_s, u"T1"_s}} << QString();
}

// The screen name is dereferenced without a check, so every row must name an existing screen.
void ReportServicesTest::blankOrImpossibleDatesWarn() {
    MER_BOOK();
    QFETCH(QString, screen);
    QFETCH(int, choice);
    QFETCH(Values, values);
    QFETCH(QString, warning);
    auto outcome = run(backend, *reports::findReportScreen(screen), choice, values);
    QVERIFY2(outcome.ok(), qPrintable(outcome.error()));
    if (warning.isEmpty()) {
        QVERIFY(outcome->job);
        return;
    }
    // A warning means no job is made; the screen shows the warning text instead of printing.
    QVERIFY(!outcome->job);
    QCOMPARE(outcome->nothingToPrint, warning);
}

// Choices 7 and 11 are each run twice with the same criteria, and the second round's page dump
// must equal the first's, down to every printed text.
void ReportServicesTest::runningTwiceGivesTheSamePages() {
    MER_BOOK();
    for (int choice : {7, 11}) {
        QStringList pages;
        for (int round = 0; round < 2; ++round) {
            auto outcome = run(backend, reports::saleTourReports(), choice, {{u"commitcode"_s, u"K1"_s}});
            QVERIFY2(outcome.ok() && outcome->job, qPrintable(outcome.error() + outcome->nothingToPrint));
            // Fixing the print time on both rounds keeps the clock out of the comparison, so any
            // difference comes from the report itself.
            outcome->job->printedAt = QDateTime(QDate(2026, 12, 12), QTime(9, 0));
            auto doc = printing::layoutReport(*outcome->job);
            QVERIFY2(doc.ok(), qPrintable(doc.error()));
            pages << printing::dumpPages(*doc);
        }
        QCOMPARE(pages.at(1), pages.at(0));
    }
}

// Each row names one text object of the page header and the text it must print for the choice and
// criteria given.
void ReportServicesTest::variablesFollowTheChoice_data() {
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("choice");
    QTest::addColumn<Values>("values");
    QTest::addColumn<QString>("item"); // a text object of the page header
    QTest::addColumn<QString>("text");
    for (const char* backend : {"sqlite", "postgresql"}) {
        const QString b = QString::fromLatin1(backend);
        // With no criteria the range is March 2026, printed in the Buddhist era: 2026 + 543 =
        // 2569, so 01/03/2026 shows as 01/03/2569.
        QTest::addRow("%s: the date range in the Buddhist era", backend)
            << b << u"repsaletour"_s << 3 << Values{} << u"Criteria"_s
            << u"ตั้งแต่วันที่ 01/03/2569 ถึงวันที่ 31/03/2569"_s;
        QTest::addRow("%s: the sale status", backend)
            << b << u"repsaletour"_s << 2 << Values{{u"salestatus"_s, u"W/L"_s}} << u"Salestatus"_s
            << u"W/L"_s;
        // The code typed as "k1" prints as "K1" in the header.
        QTest::addRow("%s: the commission code", backend)
            << b << u"repsaletour"_s << 9 << Values{{u"commitcode"_s, u"k1"_s}} << u"Commitcode"_s << u"K1"_s;
        QTest::addRow("%s: the travel-date list", backend)
            << b << u"reptourlist"_s << 1 << Values{} << u"Title"_s << u"รายงานรายการทัวร์ตามวันที่เดินทาง"_s;
        QTest::addRow("%s: the type list's title", backend)
            << b << u"reptourlist"_s << 2 << Values{} << u"Title"_s << u"รายงานรายการทัวร์ตามประเภทรายการทัวร์"_s;
        QTest::addRow("%s: the type list's line, every status", backend)
            << b << u"reptourlist"_s << 2 << Values{} << u"Typeline"_s << u"ประเภททัวร์ Group   สถานะ ทั้งหมด"_s;
        // The chosen status prints in its shorter form, not as the item's full text.
        QTest::addRow("%s: the price list's status", backend)
            << b << u"reptourlist"_s << 3
            << Values{{u"tourcode"_s, u"T1"_s},
                      {u"tourcode2"_s, u"T3"_s},
                      {u"tourstatus"_s, u"N : ยังไม่ปิดรายการ"_s}}
            << u"Status"_s << u"ยังไม่ปิด"_s;
        QTest::addRow("%s: the cost list's tour type", backend)
            << b << u"repcost"_s << 2 << Values{{u"tourtype"_s, u"2 : Intensive"_s}} << u"Tourtype"_s
            << u"Intensive"_s;
    }
}

// value(0) gives an empty string when the item printed nothing, so a missing text fails the
// comparison without an index error. Every case also checks the company name in the page header.
void ReportServicesTest::variablesFollowTheChoice() {
    MER_BOOK();
    QFETCH(QString, screen);
    QFETCH(int, choice);
    QFETCH(Values, values);
    QFETCH(QString, item);
    QFETCH(QString, text);
    auto outcome = run(backend, *reports::findReportScreen(screen), choice, values);
    QVERIFY2(outcome.ok() && outcome->job, qPrintable(outcome.error() + outcome->nothingToPrint));
    auto doc = printing::layoutReport(*outcome->job);
    QVERIFY2(doc.ok(), qPrintable(doc.error()));
    QCOMPARE(printed(*doc, printing::BandKind::PageHeader, item).value(0), text);
    QCOMPARE(printed(*doc, printing::BandKind::PageHeader, u"Companyname"_s).value(0), u"บริษัท ทดสอบ จำกัด"_s);
}

// Each option is "name=value" as typed on the command line, and today is fixed at 12 December
// 2026. Dates are read only as yyyy-MM-dd. Codes are trimmed and upper-cased. A list item can be
// given by its text in any case, by its 1-based number (3 gives CNL, 1 the empty item) or by its
// leading code. An invalid expected value means a usage error.
void ReportServicesTest::commandLineCriteria_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QStringList>("options"); // name=value
    QTest::addColumn<QString>("criterion");
    QTest::addColumn<QVariant>("value"); // invalid: a usage error, whose text holds `criterion`
    QTest::newRow("a date") << u"repsaletour"_s << 3 << QStringList{u"daybegin=2026-03-01"_s} << u"daybegin"_s
                            << QVariant(QDate(2026, 3, 1));
    QTest::newRow("a date left as today")
        << u"repsaletour"_s << 3 << QStringList{} << u"dayend"_s << QVariant(QDate(2026, 12, 12));
    QTest::newRow("an impossible date")
        << u"repsaletour"_s << 3 << QStringList{u"dayend=2026-02-30"_s} << u"dayend"_s << QVariant();
    QTest::newRow("a date in another form")
        << u"repcost"_s << 1 << QStringList{u"daybegin=01/03/2026"_s} << u"daybegin"_s << QVariant();
    QTest::newRow("a code in upper case")
        << u"repsaletour"_s << 1 << QStringList{u"tourcode= t1 "_s} << u"tourcode"_s << QVariant(u"T1"_s);
    QTest::newRow("an item by its text")
        << u"repsaletour"_s << 2 << QStringList{u"salestatus=w/l"_s} << u"salestatus"_s << QVariant(u"W/L"_s);
    QTest::newRow("an item by its number")
        << u"repsaletour"_s << 2 << QStringList{u"salestatus=3"_s} << u"salestatus"_s << QVariant(u"CNL"_s);
    QTest::newRow("an item by its code") << u"reptourlist"_s << 2 << QStringList{u"tourstatus=y"_s}
                                         << u"tourstatus"_s << QVariant(u"Y : ปิดรายการ"_s);
    QTest::newRow("the empty item by its number")
        << u"reptourlist"_s << 2 << QStringList{u"tourstatus=1"_s} << u"tourstatus"_s << QVariant(QString());
    QTest::newRow("a type by its code")
        << u"repcost"_s << 2 << QStringList{u"tourtype=2"_s} << u"tourtype"_s << QVariant(u"2 : Intensive"_s);
    QTest::newRow("no such item") << u"repcost"_s << 2 << QStringList{u"tourtype=9"_s} << u"tourtype"_s
                                  << QVariant();
    QTest::newRow("a criterion the report does not show")
        << u"repsaletour"_s << 1 << QStringList{u"daybegin=2026-03-01"_s} << u"daybegin"_s << QVariant();
    QTest::newRow("a criterion of another screen")
        << u"repcost"_s << 1 << QStringList{u"docno=RL1"_s} << u"docno"_s << QVariant();
}

// No books are needed: only the criteria parsing is tested, without running any statement.
void ReportServicesTest::commandLineCriteria() {
    QFETCH(QString, screen);
    QFETCH(int, choice);
    QFETCH(QStringList, options);
    QFETCH(QString, criterion);
    QFETCH(QVariant, value);
    QList<QPair<QString, QString>> given;
    for (const QString& o : options)
        given.append({o.section(u'=', 0, 0), o.section(u'=', 1)});
    // The data's choices are 1-based like the screens', while criteriaFromOptions takes an index,
    // hence choice - 1. Today is passed in so a date left out gets a fixed value.
    auto criteria = reports::criteriaFromOptions(*reports::findReportScreen(screen), choice - 1, given,
                                                 QDate(2026, 12, 12));
    if (!value.isValid()) {
        QVERIFY(!criteria.ok());
        // The error must name the option as "--" plus the criterion, so the user sees which option
        // was refused.
        QVERIFY2(criteria.error().contains(u"--"_s + criterion), qPrintable(criteria.error()));
        return;
    }
    QVERIFY2(criteria.ok(), qPrintable(criteria.error()));
    QCOMPARE(criteria->value(criterion), value);
}

// A member of the family with a year criterion, as the analyses have: the
// year typed in the Buddhist era selects its Christian year's dates.
void ReportServicesTest::yearsAreRangesOfTheBuddhistEra_data() {
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QStringList>("rows"); // empty: no row; one "!" row: the warning
    for (const char* backend : {"sqlite", "postgresql"}) {
        const QString b = QString::fromLatin1(backend);
        QTest::addRow("%s: the book's year", backend)
            << b << u"2569"_s << QStringList{u"S1"_s, u"S2"_s, u"S3"_s, u"S4"_s, u"S5"_s, u"S6"_s};
        QTest::addRow("%s: the year before", backend) << b << u"2568"_s << QStringList();
    }
    QTest::newRow("a Christian year") << u"sqlite"_s << u"2026"_s << QStringList{u"!"_s};
    QTest::newRow("no year") << u"sqlite"_s << QString() << QStringList{u"!"_s};
}

// The screen is built in the test with one year criterion and one choice whose statement takes a
// half-open range, Days >= the year's begin and Days < the next year's begin. For 2569 that is 1
// January 2026 up to, not including, 1 January 2027, which takes all six sales, S4 of 1 April
// included.
void ReportServicesTest::yearsAreRangesOfTheBuddhistEra() {
    MER_BOOK();
    QFETCH(QString, year);
    QFETCH(QStringList, rows);
    reports::Criterion criterion;
    criterion.name = u"year"_s;
    criterion.control = u"EdYear"_s;
    criterion.kind = reports::CriterionKind::Year;
    criterion.label = u"ปี"_s;
    reports::ReportChoice choice;
    choice.caption = u"ยอดขายประจำปี"_s;
    choice.shows = {u"year"_s};
    choice.lines = {u"Select Docno From Saletourhead"_s, u"Where Days >= ? And Days < ?"_s,
                    u"Order By Docno"_s};
    // Both bounds are taken from the same "year" criterion.
    choice.params = {reports::Param::yearBegin(u"year"_s), reports::Param::yearAfter(u"year"_s)};
    choice.templateName = u"codelist.xml"_s;
    // The choice is index 0 of this screen, both for criteriaFromOptions and for reportJob.
    const reports::ReportScreenDef screen{u"Frm_repyear"_s, u"ยอดขายประจำปี"_s, {criterion}, {choice}, {}, {}};

    auto criteria = reports::criteriaFromOptions(screen, 0, {{u"year"_s, year}}, QDate(2026, 12, 12));
    // The single "!" row marks the warning cases: the Christian year 2026 and an empty year are
    // both refused with badYear.
    if (rows == QStringList{u"!"_s}) {
        QVERIFY(!criteria.ok());
        QVERIFY2(criteria.error().contains(reports::reportText::badYear.arg(u"ปี"_s)),
                 qPrintable(criteria.error()));
        // The screen's own value is checked before the statement runs as well.
        reports::Criteria typed;
        // The raw text goes in without passing through criteriaFromOptions, so the check inside
        // reportJob is tested on its own.
        typed.set(u"year"_s, year);
        // The job gets the back end's connection from the shared books and leaves the other two
        // members empty.
        auto outcome = reports::reportJob(screen, 0, typed, {m_books.db(backend), {}, {}});
        QVERIFY2(outcome.ok() && !outcome->job, qPrintable(outcome.error()));
        QCOMPARE(outcome->nothingToPrint, reports::reportText::badYear.arg(u"ปี"_s));
        return;
    }
    QVERIFY2(criteria.ok(), qPrintable(criteria.error()));
    auto outcome = reports::reportJob(screen, 0, *criteria, {m_books.db(backend), {}, {}});
    QVERIFY2(outcome.ok(), qPrintable(outcome.error()));
    // A valid year with no sales, such as 2568 (2025), gives the nothing-to-report warning.
    if (rows.isEmpty()) {
        QCOMPARE(outcome->nothingToPrint, reports::reportText::nothingToReport);
        return;
    }
    QVERIFY(outcome->job);
    QCOMPARE(rowsOf(*source(*outcome->job, u"frxDBDataset"_s), {u"Docno"_s}), rows);
    // The Year variable keeps the year as typed, "2569", not the Christian year used for the
    // range.
    QCOMPARE(outcome->job->variables.find(u"Year")->toString(), year);
}

// Builds the test's main, which runs every slot in declaration order; the .moc included after it
// is required because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(ReportServicesTest)
#include "test_reportservices.moc"
