// The package, goods, souvenir and customer-history reports on the second
// book, on both back ends: what each report selects and in which order, the
// package commissions (per head counts sale documents), the listings grouped
// by document with their totals counted once, and the headings and titles
// the templates print.

#include "packagebook.h"
#include "reportbooks.h"
#include "support/dbfixture.h"

#include "printing/layout.h"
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

using printing::BandKind;
using test::Values;

// The report books are opened once for the class in initTestCase and shared by every data row of
// every test, each row naming the backend it runs on; every test starts with MER_BOOK(), from
// which comes the backend it passes to run, since none of them fetches it.
class PackageReportsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // Empties the shared books once every test has run.
    void cleanupTestCase() { m_books.clear(); }
    void reportsSelect_data();
    void reportsSelect();
    void packageCommissions_data();
    void packageCommissions();
    void templatesPrint_data();
    void templatesPrint();

private:
    // Runs one report choice of a named screen with the given criteria values on the shared books
    // of one backend.
    Outcome<printing::PrintOutcome> run(const QString& backend, const QString& screen, int choice,
                                        const Values& values);

    // Seeded databases shared by all tests, filled in initTestCase and emptied in cleanupTestCase.
    test::ReportBooks m_books;
};

void PackageReportsTest::initTestCase() {
    // Both books are seeded into the same database through the callback given to open, the report
    // book before the package book.
    m_books.open([](const db::Database& db) {
        test::seedReportBook(db);
        test::seedPackageBook(db);
    });
}

Outcome<printing::PrintOutcome> PackageReportsTest::run(const QString& backend, const QString& screen,
                                                        int choice, const Values& values) {
    // An unknown screen name gives a failed outcome reading no screen followed by the name, so a
    // misspelt data row fails with that message.
    const reports::ReportScreenDef* def = reports::findReportScreen(screen);
    if (!def)
        return Outcome<printing::PrintOutcome>::failed(u"no screen "_s + screen);
    return m_books.run(backend, *def, choice, values);
}

// rows holds one string per selected row, the listed columns' values joined by '/' as the report
// formats them, for example P001/V1/CAR/1,000.00.
void PackageReportsTest::reportsSelect_data() {
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("choice");
    QTest::addColumn<Values>("values");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QStringList>("rows"); // empty: the warning that nothing was found

    // Column lists shared by the cases that compare only the document number, only the package
    // code, or the travel date and the customer.
    const QStringList doc{u"Docno"_s};
    const QStringList code{u"Packagecode"_s};
    // Builds a day of March 2026, the month the expected rows' dates fall in.
    const auto march = [](int day) {
        return QDate(2026, 3, day);
    };
    const QStringList travelled{u"Beginday"_s, u"Arcode"_s};
    // One case of the table; each is added once for each back end below.
    struct Case {
        const char* name;
        const char* screen;
        int choice;
        Values values;
        QStringList columns;
        QStringList rows;
    };
    // The first cases show that code ranges compare as text and take lower case: the begin code
    // p001 still includes P001, P0099 falls after P001 because its fourth character 9 follows 1,
    // and before P010 because its third character 0 precedes 1, while P011 stays out; with no end
    // code nothing is found. Later cases also give codes in lower case, such as p001, st1 and tyo,
    // and expect the same rows as the upper-case code.
    const QList<Case> cases{
        {"a range of package codes compares text",
         "reppackage",
         1,
         {{u"codebegin"_s, u"p001"_s}, {u"codeend"_s, u"P010"_s}},
         code,
         {u"P001"_s, u"P0099"_s, u"P010"_s}},
        {"no end code finds nothing", "reppackage", 1, {{u"codebegin"_s, u"P001"_s}}, code, {}},
        {"every status", "reppackage", 2, {}, code, {u"P001"_s, u"P0099"_s, u"P010"_s, u"P011"_s}},
        {"open packages",
         "reppackage",
         2,
         {{u"packagestatus"_s, u"N : ยังไม่ปิดรายการ"_s}},
         code,
         {u"P001"_s, u"P010"_s}},
        {"closed packages",
         "reppackage",
         2,
         {{u"packagestatus"_s, u"Y : ปิดรายการ"_s}},
         code,
         {u"P0099"_s, u"P011"_s}},
        {"prices by package and supplier",
         "reppackage",
         3,
         {{u"codebegin"_s, u"P001"_s}, {u"codeend"_s, u"P010"_s}},
         {u"Packagecode"_s, u"Apcode"_s, u"Pricecode"_s, u"Price"_s},
         {u"P001/V1/CAR/1,000.00"_s, u"P001/V1/HTL/4,000.00"_s, u"P001/V2/CAR/1,500.00"_s}},
        {"sales of one package, every date",
         "repsalepackage",
         1,
         {{u"packagecode"_s, u"p001"_s}},
         doc,
         {u"PS1"_s, u"PS2"_s, u"PS4"_s}},
        {"daily package sales, the last day included",
         "repsalepackage",
         2,
         {},
         {u"Docno"_s, u"Days"_s},
         {u"PS1/2026-03-02"_s, u"PS2/2026-03-05"_s, u"PS5/2026-03-10"_s, u"PS3/2026-03-31"_s}},
        {"package sales per supplier and income code",
         "repsalepackage",
         3,
         {},
         {u"Apcode"_s, u"Apname"_s, u"Pricecode"_s, u"Quans"_s, u"Amounts"_s},
         {u"V1/โรงแรมทะเลงาม/CAR/2.00/5,000.00"_s, u"V1/โรงแรมทะเลงาม/HTL/6.00/28,000.00"_s,
          u"V2/รถเช่าสบาย/CAR/1.00/8,000.00"_s}},
        {"package receipts by payment date",
         "repsalepackage",
         4,
         {{u"dayend"_s, QDate(2026, 3, 7)}},
         {u"Docno"_s, u"Refdoc"_s},
         {u"PS1/PR1"_s, u"PS2/PR2"_s}},
        // Whatever the pay type says: PS3 is marked paid with 8,000.00 left,
        // PS5 marked outstanding with nothing left.
        {"outstanding package sales are those with a balance",
         "repsalepackage",
         5,
         {},
         {u"Docno"_s, u"Remain"_s},
         {u"PS2/15,000.00"_s, u"PS3/8,000.00"_s}},
        {"receipts of one package by document",
         "repsalepackage",
         8,
         {{u"packagecode"_s, u"P001"_s}},
         {u"Docno"_s, u"Refdoc"_s},
         {u"PS1/PR1"_s, u"PS1/PR3"_s, u"PS2/PR2"_s}},
        {"receipts by sale date, package, then document",
         "repsalepackage",
         9,
         {},
         {u"Packagecode"_s, u"Docno"_s, u"Refdoc"_s},
         {u"P001/PS1/PR1"_s, u"P001/PS1/PR3"_s, u"P001/PS2/PR2"_s, u"P010/PS5/PR4"_s}},
        {"costs in package order",
         "repsalepackage",
         10,
         {},
         {u"Packagecode"_s, u"Docno"_s, u"Profit"_s},
         {u"P001/PS1/3,000.00"_s, u"P001/PS2/5,000.00"_s, u"P010/PS3/-1,000.00"_s, u"P010/PS5/2,000.00"_s}},
        {"costs by package", "repsalepackage", 11, {}, doc, {u"PS1"_s, u"PS2"_s, u"PS3"_s, u"PS5"_s}},
        {"cost lines by customer",
         "repsalepackage",
         12,
         {},
         {u"Arcode"_s, u"Docno"_s, u"Pricecode"_s, u"Profit"_s},
         {u"A1/PS1/HTL/2,000.00"_s, u"A1/PS1/CAR/1,000.00"_s, u"A2/PS2/HTL/5,000.00"_s,
          u"A2/PS5/CAR/2,000.00"_s, u"A3/PS3/CAR/-1,000.00"_s}},
        {"goods sales by document", "repsale", 1, {}, doc, {u"G1"_s, u"G2"_s}},
        {"sales of one goods code",
         "repsale",
         2,
         {{u"stcode"_s, u"st1"_s}},
         {u"Docno"_s, u"Quan"_s},
         {u"G1/2.00"_s, u"G2/3.00"_s}},
        {"sales of no goods code", "repsale", 2, {}, doc, {}},
        {"receipts by day and document", "repsurin", 1, {}, doc, {u"IN1"_s, u"IN2"_s, u"IN3"_s}},
        {"receipts of one staff member",
         "repsurin",
         2,
         {{u"personcode"_s, u"P1"_s}},
         doc,
         {u"IN1"_s, u"IN3"_s}},
        {"receipt lines never interleave", "repsurin", 3, {}, doc, {u"IN1"_s, u"IN1"_s, u"IN2"_s, u"IN3"_s}},
        {"issues by day", "repsurout", 1, {}, doc, {u"OUT1"_s, u"OUT2"_s}},
        {"issues of one staff member", "repsurout", 2, {{u"personcode"_s, u"P2"_s}}, doc, {u"OUT2"_s}},
        {"issues thrown away", "repsurout", 3, {{u"opentype"_s, u"4 : ทิ้ง"_s}}, doc, {u"OUT2"_s}},
        {"issues with a tour", "repsurout", 3, {}, doc, {u"OUT1"_s}},
        {"issue lines", "repsurout", 4, {}, {u"Docno"_s, u"Surcode"_s}, {u"OUT1/SV1"_s, u"OUT2/SV2"_s}},
        // Ranges whose first or last day holds documents and whose next day
        // holds more: an end day dropped, or one past it taken, shows.
        {"goods sales of the first day only",
         "repsale",
         1,
         {{u"daybegin"_s, march(3)}, {u"dayend"_s, march(3)}},
         doc,
         {u"G1"_s}},
        {"goods sales on both ends of the range",
         "repsale",
         1,
         {{u"daybegin"_s, march(3)}, {u"dayend"_s, march(4)}},
         doc,
         {u"G1"_s, u"G2"_s}},
        {"sales of one goods code on the last day",
         "repsale",
         2,
         {{u"stcode"_s, u"ST1"_s}, {u"daybegin"_s, march(4)}, {u"dayend"_s, march(4)}},
         {u"Docno"_s, u"Quan"_s},
         {u"G2/3.00"_s}},
        {"receipts of the first day only",
         "repsurin",
         1,
         {{u"daybegin"_s, march(6)}, {u"dayend"_s, march(6)}},
         doc,
         {u"IN1"_s, u"IN2"_s}},
        {"receipts on both ends of the range",
         "repsurin",
         1,
         {{u"daybegin"_s, march(6)}, {u"dayend"_s, march(7)}},
         doc,
         {u"IN1"_s, u"IN2"_s, u"IN3"_s}},
        {"receipt lines of the last day",
         "repsurin",
         3,
         {{u"daybegin"_s, march(7)}, {u"dayend"_s, march(7)}},
         doc,
         {u"IN3"_s}},
        {"issues on both ends of the range",
         "repsurout",
         1,
         {{u"daybegin"_s, march(6)}, {u"dayend"_s, march(8)}},
         doc,
         {u"OUT1"_s, u"OUT2"_s}},
        {"issues from the day after the first",
         "repsurout",
         1,
         {{u"daybegin"_s, march(7)}, {u"dayend"_s, march(8)}},
         doc,
         {u"OUT2"_s}},
        {"issue lines of the last day",
         "repsurout",
         4,
         {{u"daybegin"_s, march(8)}, {u"dayend"_s, march(8)}},
         {u"Docno"_s, u"Surcode"_s},
         {u"OUT2/SV2"_s}},
        {"customers who travelled to a city",
         "reparhistory",
         1,
         {{u"code"_s, u"tyo"_s}},
         travelled,
         {u"2026-03-10/A1"_s, u"2026-03-10/A2"_s, u"2026-03-10/A3"_s}},
        // T1 visits two cities of Japan: each of its sales once.
        {"each sale once for a country it visits twice",
         "reparhistory",
         2,
         {{u"code"_s, u"JP"_s}},
         travelled,
         {u"2026-03-10/A1"_s, u"2026-03-10/A2"_s, u"2026-03-10/A3"_s}},
        // A2 and A3 bought two tours of Asia: once for each, by travel date.
        {"a buyer of two tours of a continent twice",
         "reparhistory",
         3,
         {{u"code"_s, u"AS"_s}},
         travelled,
         {u"2026-03-10/A1"_s, u"2026-03-10/A2"_s, u"2026-03-10/A3"_s, u"2026-03-31/A2"_s,
          u"2026-03-31/A3"_s}},
        {"no customer for an unknown country", "reparhistory", 2, {{u"code"_s, u"XX"_s}}, travelled, {}},
        {"customers with an additional detail, whatever the dates",
         "reparhistory",
         4,
         {{u"code"_s, u"VIP"_s}, {u"daybegin"_s, QDate()}, {u"dayend"_s, QDate()}},
         {u"Arcode"_s, u"Optioncode"_s},
         {u"A1/VIP"_s, u"A2/VIP"_s}},
    };
    // Each case becomes one row per back end, named back end then case, so a failure names both.
    for (const char* backend : {"sqlite", "postgresql"})
        for (const Case& c : cases)
            QTest::addRow("%s: %s", backend, c.name)
                << QString::fromLatin1(backend) << QString::fromLatin1(c.screen) << c.choice << c.values
                << c.columns << c.rows;
}

// Runs the row's report and compares the rows it selects, read through the listed columns, with
// the expected rows; an empty list expects the nothing-found outcome.
void PackageReportsTest::reportsSelect() {
    MER_BOOK();
    QFETCH(QString, screen);
    QFETCH(int, choice);
    QFETCH(Values, values);
    QFETCH(QStringList, columns);
    QFETCH(QStringList, rows);
    test::checkSelected(run(backend, screen, choice, values), columns, rows);
}

// Rows are read from the scratch dataset and give the code, quantity, sale total, commission and
// its two shares; the fourth value, 30.00 or 800.00, splits 60 to 40 into the last two, 18.00 and
// 12.00 or 480.00 and 320.00.
void PackageReportsTest::packageCommissions_data() {
    QTest::addColumn<QString>("backend");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("rows"); // of the scratch table
    // Each case runs on both back ends with the same expected figures.
    for (const char* backend : {"sqlite", "postgresql"}) {
        const QString b = QString::fromLatin1(backend);
        // Three sale documents of P1 under rates 10, 6 and 4 per head: 30.00,
        // whatever their places.
        QTest::addRow("%s: per head, by salesperson", backend)
            << b << 6 << u"K1"_s << QStringList{u"P1/3.00/33,000.00/30.00/18.00/12.00"_s};
        QTest::addRow("%s: per cent, by salesperson", backend)
            << b << 6 << u"K2"_s << QStringList{u"P2/1.00/8,000.00/800.00/480.00/320.00"_s};
        // Choice 7 lists each sale of K1 on its own line at 10.00; their totals, 10,000.00,
        // 20,000.00 and 3,000.00, add up to the 33,000.00 of the salesperson row above.
        QTest::addRow("%s: per head, one line per sale", backend)
            << b << 7 << u"K1"_s
            << QStringList{u"PS1/1.00/10,000.00/10.00/6.00/4.00"_s, u"PS2/1.00/20,000.00/10.00/6.00/4.00"_s,
                           u"PS5/1.00/3,000.00/10.00/6.00/4.00"_s};
    }
}

void PackageReportsTest::packageCommissions() {
    MER_BOOK();
    QFETCH(int, choice);
    QFETCH(QString, code);
    QFETCH(QStringList, rows);
    auto outcome = run(backend, u"repsalepackage"_s, choice, {{u"commitcode"_s, code}});
    // A missing job fails, with the run's error and its nothing-to-print reason as the message.
    QVERIFY2(outcome.ok() && outcome->job, qPrintable(outcome.error() + outcome->nothingToPrint));
    // frxDBDataset1 is the job's dataset that holds the commission rows compared below.
    const printing::SourceBinding* scratch = outcome->job->findSource(u"frxDBDataset1");
    QVERIFY(scratch);
    // Choice 6 groups by salesperson, so its first column is Personcode; choice 7 lists sales, so
    // it is Docno.
    QCOMPARE(rowsOf(*scratch->source, {choice == 6 ? u"Personcode"_s : u"Docno"_s, u"Salequan"_s,
                                       u"Totalall"_s, u"Commitrate"_s, u"Commitsale"_s, u"Commitcenter"_s}),
             rows);
    // The job is also laid out, so the commission template must accept these rows as well.
    auto doc = printing::layoutReport(*outcome->job);
    QVERIFY2(doc.ok(), qPrintable(doc.error()));
}

// What the templates print where it matters: titles and headings spelled
// right, the criteria in words, one group per document with its own total,
// and grand totals that count each document once.
void PackageReportsTest::templatesPrint_data() {
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("choice");
    QTest::addColumn<Values>("values");
    QTest::addColumn<int>("band");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("texts");
    // Band kinds are stored as ints so they fit a test column; templatesPrint turns them back into
    // BandKind.
    const int header = int(BandKind::PageHeader), group = int(BandKind::GroupHeader),
              footer = int(BandKind::GroupFooter), summary = int(BandKind::Summary);
    // One case: the band kind and template item to read, and the texts that item must print, in
    // order.
    struct Case {
        const char* name;
        const char* screen;
        int choice;
        Values values;
        int band;
        const char* item;
        QStringList texts;
    };
    // Several cases give criteria as a bare code, N for the status or 4 for the issue type, and
    // expect the header to print it in words; the receipts' grand total of 360.00 is their three
    // totals, 300.00, 50.00 and 10.00, each counted once, and PS1's two receipts, PR1 and PR3, sum
    // into the single footer of 10,000.00.
    const QList<Case> cases{
        {"the package status list's title",
         "reppackage",
         2,
         {},
         header,
         "Title",
         {u"รายงานรายการ Package ตามสถานะรายการ"_s}},
        {"the status in words",
         "reppackage",
         2,
         {{u"packagestatus"_s, u"N"_s}},
         header,
         "Criteria",
         {u"สถานะรายการ ยังไม่ปิด"_s}},
        {"every status in words", "reppackage", 2, {}, header, "Criteria", {u"สถานะรายการ ทั้งหมด"_s}},
        {"the code range",
         "reppackage",
         1,
         {{u"codebegin"_s, u"P001"_s}, {u"codeend"_s, u"P010"_s}},
         header,
         "Criteria",
         {u"ตั้งแต่เลขที่ P001 ถึงเลขที่ P010"_s}},
        {"suppliers grouped under their package",
         "reppackage",
         3,
         {{u"codebegin"_s, u"P001"_s}, {u"codeend"_s, u"P010"_s}},
         group,
         "Apcode",
         {u"V1"_s, u"V2"_s}},
        {"package receipts one group per document",
         "repsalepackage",
         8,
         {{u"packagecode"_s, u"P001"_s}},
         group,
         "Docno",
         {u"PS1"_s, u"PS2"_s}},
        {"each document's payments summed",
         "repsalepackage",
         8,
         {{u"packagecode"_s, u"P001"_s}},
         footer,
         "Paid",
         {u"10,000.00"_s, u"5,000.00"_s}},
        {"receipts by sale date one group per document",
         "repsalepackage",
         9,
         {},
         group,
         "Docno",
         {u"PS1"_s, u"PS2"_s, u"PS5"_s}},
        {"profit per package", "repsalepackage", 11, {}, footer, "ProfitSum", {u"8,000.00"_s, u"1,000.00"_s}},
        {"the sale total's heading", "repsale", 1, {}, header, "TotalallHeading", {u"รวมราคาขาย"_s}},
        {"the goods code and its name",
         "repsale",
         2,
         {{u"stcode"_s, u"ST1"_s}},
         header,
         "Stcode",
         {u"ST1 - หมวก"_s}},
        {"the stock-in person's heading",
         "repsurin",
         1,
         {},
         header,
         "PersoncodeHeading",
         {u"รหัสผู้ทำรายการ"_s}},
        {"the staff member chosen",
         "repsurin",
         2,
         {{u"personcode"_s, u"p1"_s}},
         header,
         "Personcode",
         {u"P1"_s}},
        {"the receipt lines' title",
         "repsurin",
         3,
         {},
         header,
         "Title",
         {u"รายงานสรุปรายละเอียดการนำของชำร่วยเข้าสต็อกประจำวัน"_s}},
        {"one group per receipt", "repsurin", 3, {}, group, "Docno", {u"IN1"_s, u"IN2"_s, u"IN3"_s}},
        {"each receipt's total once",
         "repsurin",
         3,
         {},
         footer,
         "SuramountSum",
         {u"300.00"_s, u"50.00"_s, u"10.00"_s}},
        {"the receipts' grand total counts each once",
         "repsurin",
         3,
         {},
         summary,
         "SuramountTotal",
         {u"360.00"_s}},
        {"the issue type in words", "repsurout", 3, {{u"opentype"_s, u"4"_s}}, header, "Opentype", {u"ทิ้ง"_s}},
        {"each issue's type",
         "repsurout",
         1,
         {},
         int(BandKind::Master),
         "Opentype",
         {u"เบิกไปกับรายการทัวร์"_s, u"ทิ้ง"_s}},
        {"the issue lines' title",
         "repsurout",
         4,
         {},
         header,
         "Title",
         {u"รายงานรายละเอียดการเบิกของชำร่วยประจำวัน"_s}},
        {"each issue's total", "repsurout", 4, {}, footer, "SuramountSum", {u"100.00"_s, u"50.00"_s}},
        {"the country's title",
         "reparhistory",
         2,
         {{u"code"_s, u"JP"_s}},
         header,
         "Title",
         {u"รายงานรายชื่อลูกค้าตามรหัสประเทศ"_s}},
        {"the country's code",
         "reparhistory",
         2,
         {{u"code"_s, u"JP"_s}},
         header,
         "TextcodeLabel",
         {u"รหัสประเทศ"_s}},
        // From the code table, whatever the lookup last delivered.
        {"the country's name", "reparhistory", 2, {{u"code"_s, u"JP"_s}}, header, "Codedes", {u"ญี่ปุ่น"_s}},
        {"the continent's name",
         "reparhistory",
         3,
         {{u"code"_s, u"AS"_s}},
         header,
         "CodedesLabel",
         {u"ชื่อทวีป"_s}},
        {"the additional detail's name",
         "reparhistory",
         4,
         {{u"code"_s, u"VIP"_s}},
         header,
         "Codedes",
         {u"ลูกค้าพิเศษ"_s}},
    };
    // As for the selection cases, each case is added once per back end.
    for (const char* backend : {"sqlite", "postgresql"})
        for (const Case& c : cases)
            QTest::addRow("%s: %s", backend, c.name)
                << QString::fromLatin1(backend) << QString::fromLatin1(c.screen) << c.choice << c.values
                << c.band << QString::fromLatin1(c.item) << c.texts;
}

// Runs the row's report, lays out its job and compares what the named item prints in bands of the
// given kind with the expected texts.
void PackageReportsTest::templatesPrint() {
    MER_BOOK();
    QFETCH(QString, screen);
    QFETCH(int, choice);
    QFETCH(Values, values);
    QFETCH(int, band);
    QFETCH(QString, item);
    QFETCH(QStringList, texts);
    auto outcome = run(backend, screen, choice, values);
    QVERIFY2(outcome.ok() && outcome->job, qPrintable(outcome.error() + outcome->nothingToPrint));
    auto doc = printing::layoutReport(*outcome->job);
    QVERIFY2(doc.ok(), qPrintable(doc.error()));
    // Gathers the named item's printed texts from the bands of that kind in the laid-out document.
    QStringList got = printed(*doc, BandKind(band), item);
    // A page header prints again on each page, so only its first printing is compared; other bands
    // are compared in full, one text per band printed.
    if (band == int(BandKind::PageHeader))
        got = got.mid(0, 1); // the first page's
    // The texts must match in number and order, so an extra group or a repeated total fails.
    QCOMPARE(got, texts);
}

QTEST_MAIN(PackageReportsTest)
#include "test_packagereports.moc"
