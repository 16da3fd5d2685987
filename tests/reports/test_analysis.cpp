// The yearly analyses and the envelope labels on a small book of 2006 (2549),
// on both back ends: twelve months every time, the sums of each analysis
// with their year boundaries, each code of a table with its zeros, a tour
// counted once per country and continent, the profit of goods sales as the
// sale shows it; the charts' points and colours; the labels' search, chosen
// list and two-across sheet.

#include "reportbooks.h"
#include "support/dbfixture.h"
#include "support/seed.h"

#include "core/thaitext.h"
#include "db/sql.h"
#include "printing/layout.h"
#include "printing/layoutcheck.h"
#include "printing/valueformat.h"
#include "reports/services/analysisreports.h"
#include "reports/services/sendmail.h"

#include <QTest>
#include <map>
#include <memory>

using namespace Qt::StringLiterals;
using namespace mer;

namespace {

// Tours, sales, costs and rooming lists around 2006, and the code tables.
void seedYear(const db::Database& db) {
    // T1: 10 places sold, two cities of Japan; T2: 6 sold in Korea; T3 and
    // T4 start just outside the year.
    test::seedRows(db, {"Tourlistmain",
                        {u"Tourcode"_s, u"Tourname"_s, u"Tourquan"_s, u"Tourremain"_s, u"Beginday"_s},
                        {{u"T1"_s, u"ญี่ปุ่น"_s, 20.0, 10.0, QDate(2006, 1, 1)},
                         {u"T2"_s, u"เกาหลี"_s, 8.0, 2.0, QDate(2006, 3, 5)},
                         {u"T3"_s, u"ญี่ปุ่นปลายปี"_s, 30.0, 0.0, QDate(2005, 12, 31)},
                         {u"T4"_s, u"ญี่ปุ่นต้นปี"_s, 30.0, 0.0, QDate(2007, 1, 1)}}});
    // T1 has two rows here, both in Japan and Asia, so the city analysis counts it under TYO and
    // OSA but the country and continent analyses must count it once. The expected figures match
    // quota minus remaining: T1 20 − 10 = 10, T2 8 − 2 = 6, T3 and T4 30 each.
    test::seedRows(db, {"Tourlistcity",
                        {u"Tourcode"_s, u"Citycode"_s, u"Citydes"_s, u"Countrycode"_s, u"Countrydes"_s,
                         u"Countcode"_s, u"Countdes"_s},
                        {{u"T1"_s, u"TYO"_s, u"โตเกียว"_s, u"JP"_s, u"ญี่ปุ่น"_s, u"AS"_s, u"เอเชีย"_s},
                         {u"T1"_s, u"OSA"_s, u"โอซาก้า"_s, u"JP"_s, u"ญี่ปุ่น"_s, u"AS"_s, u"เอเชีย"_s},
                         {u"T2"_s, u"SEL"_s, u"โซล"_s, u"KR"_s, u"เกาหลี"_s, u"AS"_s, u"เอเชีย"_s},
                         {u"T3"_s, u"TYO"_s, u"โตเกียว"_s, u"JP"_s, u"ญี่ปุ่น"_s, u"AS"_s, u"เอเชีย"_s},
                         {u"T4"_s, u"TYO"_s, u"โตเกียว"_s, u"JP"_s, u"ญี่ปุ่น"_s, u"AS"_s, u"เอเชีย"_s}}});
    // The city table holds every code to report, including PAR, which no tour visits, so PAR
    // appears as 0.00. TYO also appears in T3 and T4, but those start outside 2006 and add
    // nothing.
    test::seedRows(db, test::cityRows({{u"OSA"_s, u"โอซาก้า"_s, u"JP"_s, u"ญี่ปุ่น"_s, u"AS"_s, u"เอเชีย"_s},
                                       {u"PAR"_s, u"ปารีส"_s, u"FR"_s, u"ฝรั่งเศส"_s, u"EU"_s, u"ยุโรป"_s},
                                       {u"SEL"_s, u"โซล"_s, u"KR"_s, u"เกาหลี"_s, u"AS"_s, u"เอเชีย"_s},
                                       {u"TYO"_s, u"โตเกียว"_s, u"JP"_s, u"ญี่ปุ่น"_s, u"AS"_s, u"เอเชีย"_s}}));
    // FR has no tours, so the country analysis lists it with 0.00 next to JP = 10 (T1 once) and KR
    // = 6.
    test::seedRows(db, {"Countrycode",
                        {u"Countrycode"_s, u"Countrydes"_s},
                        {{u"FR"_s, u"ฝรั่งเศส"_s}, {u"JP"_s, u"ญี่ปุ่น"_s}, {u"KR"_s, u"เกาหลี"_s}}});
    // EU has no tours and gives EU = 0.00. AS collects 10 + 6 = 16 in 2006, and 30 from T4 alone
    // in 2007 (2550).
    test::seedRows(
        db, {"Countcode", {u"Countcode"_s, u"Countdes"_s}, {{u"AS"_s, u"เอเชีย"_s}, {u"EU"_s, u"ยุโรป"_s}}});

    // Income: February has tour sales only; March goods and a package; the
    // last day of the year counts, the days around it do not.
    test::seedRows(db, {"Saletourhead",
                        {u"Docno"_s, u"Days"_s, u"Totalall"_s},
                        {{u"S1"_s, QDate(2006, 2, 10), u"10000"_s},
                         {u"S2"_s, QDate(2006, 12, 31), u"5000.25"_s},
                         {u"S3"_s, QDate(2005, 12, 31), u"70000"_s},
                         {u"S4"_s, QDate(2007, 1, 1), u"90000"_s}}});
    // A goods sale of 1,200.00 that cost 1,000.00 after a discount: profit 200.00
    // (its cost before the discount, 900.00, would make it 300.00).
    test::seedRows(
        db, {"Salehead",
             {u"Docno"_s, u"Days"_s, u"Totalall"_s, u"Totalcost"_s, u"Totalamountcost"_s, u"Totalprofit"_s},
             {{u"G1"_s, QDate(2006, 3, 20), u"1200"_s, u"1000"_s, u"900"_s, u"200"_s}}});
    // The package profit is 3,000 − 2,500 = 500. Its 3,000 joins G1's 1,200 to make March income
    // 4,200.
    test::seedRows(db, {"Salepackagehead",
                        {u"Docno"_s, u"Days"_s, u"Totalall"_s, u"Totalamountcost"_s},
                        {{u"P1"_s, QDate(2006, 3, 21), u"3000"_s, u"2500"_s}}});
    // C1 on the last day of March and C2 on the first of April test the month boundary. In the
    // expected profit, C1 adds 1,000 to March (500 + 200 + 1,000 = 1,700) and C2 alone gives April
    // −800.
    test::seedRows(db, {"Costhead",
                        {u"Docno"_s, u"Days"_s, u"Totalall"_s},
                        {{u"C1"_s, QDate(2006, 3, 31), u"1000"_s}, {u"C2"_s, QDate(2006, 4, 1), u"-800"_s}}});
    // Travellers per month: January is R1 12 + R2 3 = 15, taking both its first and last day.
    // February is R3's 4. R4 falls in 2007 and is left out.
    test::seedRows(db, {"Roomlisthead",
                        {u"Docno"_s, u"Beginday"_s, u"Totalperson"_s},
                        {{u"R1"_s, QDate(2006, 1, 1), 12.0},
                         {u"R2"_s, QDate(2006, 1, 31), 3.0},
                         {u"R3"_s, QDate(2006, 2, 1), 4.0},
                         {u"R4"_s, QDate(2007, 1, 1), 40.0}}});
}

// Text columns are returned as their text. Other columns go through exactNumber and its display
// form, for example "10,000.00", falling back to the raw text when the value is not a number.
QString shown(const printing::DataSource& rows, int row, const QString& column) {
    const QVariant v = rows.value(row, rows.columnIndex(column));
    if (rows.columnType(rows.columnIndex(column)) == printing::FieldType::Text)
        return db::text(v);
    auto n = printing::exactNumber(v);
    return n ? n->toDisplay() : db::text(v);
}

// "month=figure" of the months whose figure is not 0, after checking that
// all twelve months are there in order.
QStringList monthsOf(const printing::DataSource& rows) {
    // A wrong row count, or a row out of order, comes back as a one-entry list describing the
    // problem, so the QCOMPARE failure message names it.
    QStringList out;
    if (rows.rowCount() != 12)
        return {u"%1 rows"_s.arg(rows.rowCount())};
    for (int r = 0; r < 12; ++r) {
        // Item is numeric, so month 1 is shown as "1.00". Months must carry the Thai name of the
        // same month number.
        if (shown(rows, r, u"Item"_s) != QString::number(r + 1) + u".00"_s ||
            shown(rows, r, u"Months"_s) != thaiMonthName(QString::number(r + 1)))
            return {u"row %1 is not month %1"_s.arg(r + 1)};
        // Zero months are dropped so the expected lists name only the months that have a figure. A
        // year without business therefore yields an empty list.
        if (shown(rows, r, u"Totalalls"_s) != u"0.00"_s)
            out << QString::number(r + 1) + u'=' + shown(rows, r, u"Totalalls"_s);
    }
    return out;
}

// Unlike monthsOf, every row is kept, zeros included, in the order the table returns them.
QStringList codesOf(const printing::DataSource& rows) {
    QStringList out;
    for (int r = 0; r < rows.rowCount(); ++r)
        out << shown(rows, r, u"Code"_s) + u'=' + shown(rows, r, u"Totalalls"_s);
    return out;
}

// The year is given in the Buddhist era as the screen takes it: "2549" is 2006 (2549 − 543).
reports::Criteria yearCriteria(const QString& year) {
    reports::Criteria c;
    c.set(u"year"_s, year);
    return c;
}

} // namespace

// Each data-driven slot runs once per back end. m_books holds the seeded book that every back end
// is opened with.
class AnalysisTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void analyses_data();
    void analyses();
    void printedYearAndTitle_data() { backends(); }
    void printedYearAndTitle();
    void emptyCodeTableWarns();
    void charts();
    void searchCustomers_data();
    void searchCustomers();
    void chosenList();
    void labelsTwoAcross();

private:
    // Adds the "backend" column with one row each for sqlite and postgresql. The test slots use
    // backend without fetching it, so MER_BOOK provides it.
    void backends();
    test::ReportBooks m_books;
};

// The seeding callback adds customers for the label searches. A1 and A10 are type 1; A2 and A4 are
// type 2; A3 is type 1 with only a second address line; A2 has no address at all. The levels are
// V, VIP and G.
void AnalysisTest::initTestCase() {
    m_books.open([](const db::Database& db) {
        seedYear(db);
        test::seedRows(db, {"Arcode",
                            {u"Arcode"_s, u"Artitle"_s, u"Arname"_s, u"Artype"_s, u"Levelcode"_s,
                             u"Araddr1"_s, u"Araddr2"_s},
                            {{u"A1"_s, u"นาย"_s, u"หนึ่ง"_s, u"1"_s, u"V"_s, u"1 ถนนหนึ่ง"_s, u"กรุงเทพฯ"_s},
                             {u"A10"_s, u"นาง"_s, u"สิบ"_s, u"1"_s, u"VIP"_s, u"10 ถนนสิบ"_s, u"เชียงใหม่"_s},
                             {u"A2"_s, u"นางสาว"_s, u"สอง"_s, u"2"_s, u"V"_s, QString(), QString()},
                             {u"A3"_s, u"นาย"_s, u"สาม"_s, u"1"_s, u"G"_s, QString(), u"ไม่มีบรรทัดแรก"_s},
                             {u"A4"_s, u"นาย"_s, u"สี่"_s, u"2"_s, u"G"_s, u"4 ถนนสี่"_s, QString()}}});
    });
}

void AnalysisTest::backends() {
    QTest::addColumn<QString>("backend");
    for (const QString& backend : {u"sqlite"_s, u"postgresql"_s})
        QTest::newRow(qPrintable(backend)) << backend;
}

// choice is numbered from 1, like the screen's radio buttons, and analyses() subtracts 1 to index
// the report definition.
void AnalysisTest::analyses_data() {
    QTest::addColumn<QString>("backend");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QStringList>("rows"); // months: those not 0; codes: every code

    struct Case {
        const char* name;
        int choice;
        const char* year;
        QStringList rows;
    };
    // 2560 (2017) has no data, so its monthly income is twelve zeros and the expected list is
    // empty. 2550 (2007) catches only T4's 30 places.
    const QList<Case> cases{
        {"tour programmes per month", 1, "2549", {u"1=1.00"_s, u"3=1.00"_s}},
        {"income; a month of tour sales only",
         2,
         "2549",
         {u"2=10,000.00"_s, u"3=4,200.00"_s, u"12=5,000.25"_s}},
        {"travellers per month", 3, "2549", {u"1=15.00"_s, u"2=4.00"_s}},
        {"profit 500 + 200 + 1,000 and a loss", 4, "2549", {u"3=1,700.00"_s, u"4=-800.00"_s}},
        {"a year without business has twelve zeros", 2, "2560", {}},
        {"per city, every code", 5, "2549", {u"OSA=10.00"_s, u"PAR=0.00"_s, u"SEL=6.00"_s, u"TYO=10.00"_s}},
        {"per country, a tour once per country", 6, "2549", {u"FR=0.00"_s, u"JP=10.00"_s, u"KR=6.00"_s}},
        {"per continent, one without tours", 7, "2549", {u"AS=16.00"_s, u"EU=0.00"_s}},
        {"per continent, the next year", 7, "2550", {u"AS=30.00"_s, u"EU=0.00"_s}},
    };
    // Every case runs on both back ends: 2 × 9 = 18 rows.
    for (const QString& backend : {u"sqlite"_s, u"postgresql"_s})
        for (const Case& c : cases)
            QTest::newRow(qPrintable(backend + u": "_s + QString::fromUtf8(c.name)))
                << backend << c.choice << QString::fromLatin1(c.year) << c.rows;
}

void AnalysisTest::analyses() {
    MER_BOOK();
    QFETCH(int, choice);
    QFETCH(QString, year);
    QFETCH(QStringList, rows);
    const reports::ReportScreenDef& def = reports::analysisReports();
    auto table = reports::reportRows(def, choice - 1, yearCriteria(year), m_books.db(backend));
    QVERIFY2(table.ok(), qPrintable(table.error()));
    // Monthly analyses are checked month by month with their zeros hidden. Code analyses are
    // checked code by code with their zeros shown.
    QCOMPARE(reports::isMonthlyAnalysis(choice - 1) ? monthsOf(**table) : codesOf(**table), rows);

    // The printed report has the same rows and never warns for a monthly one.
    auto outcome =
        reports::reportJob(def, choice - 1, yearCriteria(year), {m_books.db(backend), u"บริษัท"_s, {}});
    QVERIFY2(outcome.ok(), qPrintable(outcome.error()));
    // A null job means the report declined to print. Its nothingToPrint text then becomes the
    // failure message.
    QVERIFY2(outcome->job, qPrintable(outcome->nothingToPrint));
    const printing::SourceBinding* printed = outcome->job->findSource(u"frxDBDataset"_s);
    QVERIFY(printed);
    // The printed data set must have as many rows as the table just checked: twelve for a monthly
    // analysis, one per code otherwise.
    QCOMPARE(printed->source->rowCount(), (*table)->rowCount());
}

void AnalysisTest::printedYearAndTitle() {
    MER_BOOK();
    const reports::ReportScreenDef& def = reports::analysisReports();
    // The seven choices are indexed 0 to 6 here, zero-based, unlike analyses_data.
    QCOMPARE(def.choices.size(), 7);
    for (int choice = 0; choice < 7; ++choice) {
        auto outcome =
            reports::reportJob(def, choice, yearCriteria(u"2549"_s), {m_books.db(backend), u"บริษัท"_s, {}});
        QVERIFY2(outcome.ok() && outcome->job, qPrintable(outcome.error()));
        // Only the first laid-out page is searched, for the year line with 2549 and the title of
        // the choice.
        auto doc = printing::layoutReport(*outcome->job);
        QVERIFY2(doc.ok(), qPrintable(doc.error()));
        QStringList texts;
        for (const printing::PageItem& item : doc->pages.front().items)
            texts << item.text;
        QVERIFY2(texts.contains(u"ประจำปี 2549"_s), qPrintable(texts.join(u" | "_s)));
        QVERIFY2(texts.contains(def.choices.at(choice).title), qPrintable(texts.join(u" | "_s)));
    }
}

void AnalysisTest::emptyCodeTableWarns() {
    // A fresh sqlite database with no rows, so the city, country and continent tables are empty.
    test::FreshDatabase empty(u"sqlite"_s);
    QVERIFY(empty.ok());
    const reports::ReportScreenDef& def = reports::analysisReports();
    // Zero-based choices 4 to 6 are the city, country and continent analyses. With no codes they
    // report nothingToReport instead of printing.
    for (int choice = 4; choice < 7; ++choice) {
        auto outcome = reports::reportJob(def, choice, yearCriteria(u"2549"_s), {empty.db(), {}, {}});
        QVERIFY2(outcome.ok(), qPrintable(outcome.error()));
        QCOMPARE(outcome->nothingToPrint, reports::reportText::nothingToReport);
        // The chart window still opens, with no points.
        auto chart = reports::analysisChartOf(empty.db(), choice, yearCriteria(u"2549"_s));
        QVERIFY2(chart.ok() && chart->chart, qPrintable(chart.error()));
        QCOMPARE(chart->warning, reports::reportText::nothingToReport);
        QVERIFY(chart->chart->points.isEmpty());
    }
    // A monthly analysis of an empty database prints its twelve zeros.
    auto outcome = reports::reportJob(def, 0, yearCriteria(u"2549"_s), {empty.db(), {}, {}});
    QVERIFY2(outcome.ok() && outcome->job, qPrintable(outcome.error()));
}

void AnalysisTest::charts() {
    const db::Database& db = m_books.db(u"sqlite"_s);
    // Zero-based choice 1 is income. Its February point must be S1's 10,000.
    auto income = reports::analysisChartOf(db, 1, yearCriteria(u"2549"_s));
    QVERIFY2(income.ok() && income->chart, qPrintable(income.error()));
    QVERIFY(income->warning.isEmpty());
    const reports::AnalysisChart& chart = *income->chart;
    QCOMPARE(chart.title, u"กราฟสรุปรายรับประจำปี : 2549"_s);
    QVERIFY(chart.monthly);
    QVERIFY(chart.percentMarks);
    QCOMPARE(chart.points.size(), 12);
    // Months 1 to 10 take ten distinct colours, and months 11 and 12 start the list again with red
    // and blue.
    const QList<QColor> order{Qt::red,
                              Qt::blue,
                              QColor(0, 128, 0),
                              Qt::yellow,
                              QColor(255, 0, 255),
                              QColor(128, 0, 128),
                              QColor(128, 128, 0),
                              QColor(128, 0, 0),
                              QColor(128, 128, 128),
                              QColor(0, 128, 128),
                              Qt::red,
                              Qt::blue};
    for (int m = 0; m < 12; ++m) {
        QCOMPARE(chart.points.at(m).colour, order.at(m));
        QCOMPARE(chart.points.at(m).x, double(m + 1));
        QCOMPARE(chart.points.at(m).label, thaiMonthName(QString::number(m + 1)));
    }
    QCOMPARE(chart.points.at(1).value, 10000.0);

    // The profit chart alone goes without percentages.
    auto profit = reports::analysisChartOf(db, 3, yearCriteria(u"2549"_s));
    QVERIFY(profit.ok() && profit->chart);
    QVERIFY(!profit->chart->percentMarks);
    // The city chart is not monthly: it has one point per code in table order. Its label is the
    // code and its x is the figure, for example OSA at 10. The third point takes the third colour,
    // green.
    auto cities = reports::analysisChartOf(db, 4, yearCriteria(u"2549"_s));
    QVERIFY(cities.ok() && cities->chart);
    QVERIFY(cities->chart->percentMarks);
    QVERIFY(!cities->chart->monthly);
    // By code: colours by place, labels the codes, X the figure.
    QCOMPARE(cities->chart->points.size(), 4);
    QCOMPARE(cities->chart->points.at(0).label, u"OSA"_s);
    QCOMPARE(cities->chart->points.at(0).x, 10.0);
    QCOMPARE(cities->chart->points.at(2).colour, QColor(0, 128, 0));
    // The test expects colour index 13 to come back to red.
    QCOMPARE(reports::chartColour(13), QColor(Qt::red));

    // A year that is not one is the screen's warning, before any statement.
    auto bad = reports::analysisChartOf(db, 1, yearCriteria(u"49"_s));
    QVERIFY(bad.ok() && !bad->chart);
    QCOMPARE(bad->warning, reports::reportText::badYear.arg(u"ประจำปี"_s));
}

// The type is given as the combo's text, "number : name". Level "V" must not match A10's "VIP".
// The lower-case "g" still finds the G customers, and a type with no customers finds nothing.
void AnalysisTest::searchCustomers_data() {
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QStringList>("codes");
    struct Case {
        const char* name;
        QString type;
        QString level;
        QStringList codes;
    };
    const QList<Case> cases{
        {"every customer", u"0 : ทั้งหมด"_s, {}, {u"A1"_s, u"A10"_s, u"A2"_s, u"A3"_s, u"A4"_s}},
        {"one type, every level", u"1 : บุคคลธรรมดา"_s, {}, {u"A1"_s, u"A10"_s, u"A3"_s}},
        {"one level exactly, not those beginning with it", u"1 : บุคคลธรรมดา"_s, u"V"_s, {u"A1"_s}},
        {"every type of one level", u"0 : ทั้งหมด"_s, u"g"_s, {u"A3"_s, u"A4"_s}},
        {"a type without customers", u"5 : อื่น ๆ "_s, {}, {}},
    };
    for (const QString& backend : {u"sqlite"_s, u"postgresql"_s})
        for (const Case& c : cases)
            QTest::newRow(qPrintable(backend + u": "_s + QString::fromUtf8(c.name)))
                << backend << c.type << c.level << c.codes;
}

void AnalysisTest::searchCustomers() {
    MER_BOOK();
    QFETCH(QString, type);
    QFETCH(QString, level);
    QFETCH(QStringList, codes);
    auto found = reports::searchCustomers(m_books.db(backend), type, level);
    QVERIFY2(found.ok(), qPrintable(found.error()));
    QStringList got;
    // The codes come back in string order, so A10 sorts between A1 and A2.
    for (const reports::LabelCustomer& c : *found)
        got << c.arcode;
    QCOMPARE(got, codes);
}

// levelOfItem takes the code before the colon. The "all levels" item and an empty item both give
// an empty level, which means no level filter.
void AnalysisTest::chosenList() {
    QCOMPARE(reports::levelOfItem(u"VIP:ลูกค้าพิเศษ"_s), u"VIP"_s);
    QCOMPARE(reports::levelOfItem(reports::sendmailText::allLevels), QString());
    QCOMPARE(reports::levelOfItem(QString()), QString());

    // A bare "0" also selects every type.
    auto all = reports::searchCustomers(m_books.db(u"sqlite"_s), u"0"_s, {});
    QVERIFY(all.ok());
    reports::ChosenCustomers chosen;
    QVERIFY(chosen.add(all->at(0)));  // A1
    QVERIFY(!chosen.add(all->at(0))); // the same again
    QVERIFY(chosen.add(all->at(1)));  // A10 begins with A1 and is another customer
    QCOMPARE(chosen.customers().size(), 2);
    // ">>" replaces the single additions by the whole search, each customer once.
    chosen.replace(*all + QList<reports::LabelCustomer>{all->at(2), all->at(0)});
    QCOMPARE(chosen.customers(), *all);
    // A2 and A3 (no first address line, one with a second) go, in a row.
    chosen.keepWithAddress();
    QStringList left;
    for (const reports::LabelCustomer& c : chosen.customers())
        left << c.arcode;
    QCOMPARE(left, (QStringList{u"A1"_s, u"A10"_s, u"A4"_s}));
    // Removes A10, the second entry.
    chosen.removeAt(1);
    QCOMPARE(chosen.customers().size(), 2);
    chosen.removeAt(9); // out of range: nothing
    QCOMPARE(chosen.customers().size(), 2);
}

void AnalysisTest::labelsTwoAcross() {
    // An empty list gives no job and the "nothing chosen" text.
    auto none = reports::labelJob({}, u"บริษัท"_s, {});
    QVERIFY(none.ok() && !none->job);
    QCOMPARE(none->nothingToPrint, reports::sendmailText::nothingToChoose);

    // Eleven is odd, so the last line of labels has one label on its left.
    QList<reports::LabelCustomer> eleven;
    for (int i = 1; i <= 11; ++i)
        eleven << reports::LabelCustomer{u"A%1"_s.arg(i), u"นาย"_s, u"ลูกค้า %1"_s.arg(i),
                                         u"%1 ถนนสุขุมวิท"_s.arg(i), u"กรุงเทพฯ"_s};
    auto job = reports::labelJob(eleven, u"บริษัท"_s, {});
    QVERIFY2(job.ok() && job->job, qPrintable(job.error()));
    auto doc = printing::layoutReport(*job->job);
    QVERIFY2(doc.ok(), qPrintable(doc.error()));
    // Each label framed, filled across then down: rows of two at one height.
    QList<QRectF> frames;
    QStringList names;
    for (const printing::Page& page : doc->pages)
        for (const printing::PageItem& item : page.items) {
            // Only items of the master band are labels. Page headers and other bands are skipped.
            if (item.band != printing::BandKind::Master)
                continue;
            if (item.name == u"Frame")
                frames << item.rect;
            if (item.name == u"Arname")
                names << item.text;
        }
    QCOMPARE(frames.size(), 11);
    QCOMPARE(names.first(), u"นาย ลูกค้า 1"_s);
    QCOMPARE(names.last(), u"นาย ลูกค้า 11"_s);
    QMap<double, int> perLine; // labels by their top, on the first page
    // An odd label must sit beside the one before it, at the same top and with a gap under 3
    // units. An even label must start a new line at the first label's left. That check runs only
    // when every label is on one page, since a new page resets the top.
    for (int i = 0; i < frames.size(); ++i) {
        if (i % 2 == 1) {
            QCOMPARE(frames.at(i).top(), frames.at(i - 1).top());
            QVERIFY(frames.at(i).left() > frames.at(i - 1).right());       // beside it
            QVERIFY(frames.at(i).left() - frames.at(i - 1).right() < 3.0); // about 2 mm apart
        } else if (i > 0 && doc->pages.size() == 1) {
            QVERIFY(frames.at(i).top() > frames.at(i - 1).top()); // the next line
            QCOMPARE(frames.at(i).left(), frames.at(0).left());
        }
    }
    // checkLayout returns an empty list when it finds no layout problem.
    QVERIFY(printing::checkLayout(*doc).isEmpty());
}

QTEST_MAIN(AnalysisTest)
#include "test_analysis.moc"
