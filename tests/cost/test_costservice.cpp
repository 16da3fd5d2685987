// The tour cost sheet's commands: starting a sheet from the tour's sales,
// pulling the revenue, the totals, refusals, numbering, what a failure
// leaves behind and the printed sheet, on both back ends.

#include "costfixture.h"
#include "support/dbfixture.h"

#include "printing/layout.h"
#include "printing/pagedump.h"
#include "tours/cost/services/costprint.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace mer;
using namespace mer::tours;
using test::costLine;
using test::money;
using test::revenueLine;

namespace {

// Reads the first value of a one-row query as an integer.
int count(const db::Database& db, const QString& sql) {
    return db::scalar(db, sql)->toInt();
}

} // namespace

class CostServiceTest : public QObject {
    Q_OBJECT
private slots:
    // Each data function of this shape repeats its test once per back end;
    // totalsCountOnlyStoredLines has its own rows and needs no database.
    void aSheetStartsFromEverySaleOfTheTour_data() { test::addBackendColumn(), test::addBackendRows(); }
    void aSheetStartsFromEverySaleOfTheTour();
    void revenueIsPulledPerIncomeCode_data() { test::addBackendColumn(), test::addBackendRows(); }
    void revenueIsPulledPerIncomeCode();
    void totalsCountOnlyStoredLines_data();
    void totalsCountOnlyStoredLines();
    void refusals_data();
    void refusals();
    void storeChangeAndDelete_data() { test::addBackendColumn(), test::addBackendRows(); }
    void storeChangeAndDelete();
    void numberIsDrawnAtSave_data() { test::addBackendColumn(), test::addBackendRows(); }
    void numberIsDrawnAtSave();
    void failedSaveLeavesEverythingAsItWas_data() { test::addBackendColumn(), test::addBackendRows(); }
    void failedSaveLeavesEverythingAsItWas();
    void lookupSearches_data() { test::addBackendColumn(), test::addBackendRows(); }
    void lookupSearches();
    void printedSheet_data() { test::addBackendColumn(), test::addBackendRows(); }
    void printedSheet();
};

void CostServiceTest::aSheetStartsFromEverySaleOfTheTour() {
    MER_FRESH_DB(fx);
    test::seedCostTour(fx.db());
    // The code comes in lower case with a leading space and is still found.
    auto tour = cost::tourFromSales(fx.db(), u" eu01"_s);
    QVERIFY2(tour.ok(), qPrintable(tour.error()));
    // The result is an Outcome holding an optional row: ok and holding a value when the tour has
    // sales.
    QVERIFY(tour->has_value());
    const db::Row& t = **tour;
    // A confirmed sale of 10 and a cancelled one of 2: every sale counts.
    QCOMPARE(t.number(u"Realquan"_s), 12.0);
    QCOMPARE(t.text(u"Tourname"_s), u"ยุโรปตะวันตก 8 วัน"_s);
    QCOMPARE(t.text(u"Tourtype"_s), u"2"_s);
    QCOMPARE(t.number(u"Tourquan"_s), 30.0);
    QCOMPARE(t.number(u"Totalday"_s), 8.0);
    QCOMPARE(t.date(u"Beginday"_s), QDate(2027, 3, 1));
    // A tour never sold, and no tour at all, start nothing.
    for (const QString& code : {u"JP01"_s, u"NONE"_s, QString()}) {
        auto none = cost::tourFromSales(fx.db(), code);
        QVERIFY(none.ok());
        QVERIFY2(!none->has_value(), qPrintable(code));
    }
}

void CostServiceTest::revenueIsPulledPerIncomeCode() {
    MER_FRESH_DB(fx);
    test::seedCostTour(fx.db());
    // More income codes than the revenue grid's blank lines, and one sold in
    // no quantity: each gets a line of its own.
    test::SeedTable lines{"Saletourdetail",
                          {u"Docno"_s, u"Recvcode"_s, u"Recvdes"_s, u"Tourprice"_s, u"Quan"_s, u"Amount"_s},
                          {}};
    // Zero-padding to width 2 gives the codes X00 to X16. X00 sells 0 units for 50; the others
    // sell 1 unit for 10 each.
    for (int i = 0; i < 17; ++i)
        lines.rows.append({u"S1"_s, u"X%1"_s.arg(i, 2, 10, QChar(u'0')), u"อื่นๆ"_s, 10.0, i == 0 ? 0.0 : 1.0,
                           i == 0 ? 50.0 : 10.0});
    test::seedRows(fx.db(), lines);
    auto pulled = cost::pullRevenue(fx.db(), u"EU01"_s);
    QVERIFY2(pulled.ok(), qPrintable(pulled.error()));
    // One line per code: A plus the seventeen X codes, with no cap.
    QCOMPARE(pulled->lines.size(), 18);
    const db::Row& a = pulled->lines.first();
    QCOMPARE(a.text(u"Recvcode"_s), u"A"_s);
    QCOMPARE(a.number(u"Pricequan"_s), 5.0);
    QCOMPARE(a.money(u"Amountprice"_s), money("5600"));
    // 1,120 is 5,600 over the 5 units of S1 and S2 together.
    QCOMPARE(a.money(u"Price"_s), money("1120"));
    const db::Row& none = pulled->lines.at(1);
    QCOMPARE(none.text(u"Recvcode"_s), u"X00"_s);
    QCOMPARE(none.money(u"Amountprice"_s), money("50"));
    // With a quantity of 0 no unit price is derived: Price stays an empty Money while the amount
    // of 50 is kept.
    QCOMPARE(none.money(u"Price"_s), Money());
    // Reduce and payments come from both sales: 100 + 0 and 1500 + 500.
    QCOMPARE(pulled->sumreduce, money("100"));
    QCOMPARE(pulled->totalpay, money("2000"));

    // A tour with no sale pulls no lines and zero sums, and this is not an error.
    auto nothing = cost::pullRevenue(fx.db(), u"JP01"_s);
    QVERIFY(nothing.ok());
    QVERIFY(nothing->lines.isEmpty());
    QCOMPARE(nothing->sumreduce, Money());
    QCOMPARE(nothing->totalpay, Money());
}

void CostServiceTest::totalsCountOnlyStoredLines_data() {
    QTest::addColumn<QList<QVariantMap>>("costs");
    QTest::addColumn<QList<QVariantMap>>("revenue");
    QTest::addColumn<QStringList>("expected"); // SumT, SumC, Sumcost, Sumprice, Totalsale, Totalall
    QTest::newRow("tour and other costs")
        << QList<QVariantMap>{costLine(u"AIR"_s, "1000", u"T"_s), costLine(u"GUIDE"_s, "250", u"C"_s)}
        << QList<QVariantMap>{revenueLine(u"A"_s, 5, "5600")}
        << QStringList{u"1000"_s, u"250"_s, u"1250"_s, u"5600"_s, u"5500"_s, u"750"_s};
    // The empty code and the code of two spaces both count as blank, as does the revenue line
    // without a code, so only AIR and A remain.
    QTest::newRow("a line without a code counts nowhere")
        << QList<QVariantMap>{costLine(u"AIR"_s, "1000", u"T"_s), costLine(QString(), "500", u"C"_s),
                              costLine(u"  "_s, "70", u"T"_s)}
        << QList<QVariantMap>{revenueLine(u"A"_s, 5, "5600"), revenueLine(QString(), 1, "300")}
        << QStringList{u"1000"_s, u"0"_s, u"1000"_s, u"5600"_s, u"5500"_s, u"1000"_s};
    // A type shown as a letter, a colon and a label counts under its letter, and "c" counts as C.
    // The AIR line with no type joins no sum, not even Sumcost, so 1000.5 + 0.25 = 1000.75 and
    // Totalall is 2000 − 1000.75 = 999.25.
    QTest::newRow("a type as the drop-down shows it, or none")
        << QList<QVariantMap>{costLine(u"AIR"_s, "1000.5", u"T:ทัวร์"_s), costLine(u"GUIDE"_s, "0.25", u"c"_s),
                              costLine(u"AIR"_s, "40", QString())}
        << QList<QVariantMap>{}
        << QStringList{u"1000.5"_s, u"0.25"_s, u"1000.75"_s, u"0"_s, u"-100"_s, u"999.25"_s};
    // Costs above payments give a negative Totalall, 2000 − 2500 = −500; no revenue makes
    // Totalsale 0 − 100.
    QTest::newRow("a loss") << QList<QVariantMap>{costLine(u"AIR"_s, "2500", u"T"_s)} << QList<QVariantMap>{}
                            << QStringList{u"2500"_s, u"0"_s, u"2500"_s, u"0"_s, u"-100"_s, u"-500"_s};
}

void CostServiceTest::totalsCountOnlyStoredLines() {
    QFETCH(QList<QVariantMap>, costs);
    QFETCH(QList<QVariantMap>, revenue);
    QFETCH(QStringList, expected);
    cost::CostSheet s = test::sheet(u"C1"_s, costs, revenue); // Sumreduce 100, Totalpay 2000
    // recomputeTotals works on the sheet alone, with no database, and overwrites the head's
    // totals, including the 999999 Sumcost that sheet puts in.
    cost::recomputeTotals(s);
    const QStringList columns{u"SumT"_s,     u"SumC"_s,      u"Sumcost"_s,
                              u"Sumprice"_s, u"Totalsale"_s, u"Totalall"_s};
    for (int i = 0; i < columns.size(); ++i)
        QVERIFY2(s.head.money(columns.at(i)) == *Money::fromString(expected.at(i)),
                 qPrintable(columns.at(i) + u" is "_s + s.head.money(columns.at(i)).toDisplay()));
}

void CostServiceTest::refusals_data() {
    // The back end column is added here by hand because each case below is repeated under both
    // back ends.
    test::addBackendColumn();
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("docno");
    QTest::addColumn<int>("costRows");
    QTest::addColumn<bool>("revenue");
    QTest::addColumn<QString>("warning");
    // Only the first of the costRows lines carries AIR; the rest are blank. revenue false means
    // one blank revenue line rather than none. A number of two spaces counts as none, and c1
    // clashes with the stored C1 regardless of case. Zero cost lines are refused as incomplete,
    // while storeChangeAndDelete has nine blank ones accepted.
    const QList<std::tuple<const char*, QString, QString, int, bool, QString>> cases{
        {"new without a number", u"new"_s, u"  "_s, 9, true, cost::text::noDocno},
        {"new without cost lines", u"new"_s, u"C9"_s, 0, true, cost::text::incomplete},
        {"new without revenue", u"new"_s, u"C9"_s, 9, false, cost::text::incomplete},
        {"new with a stored number", u"new"_s, u"c1"_s, 9, true, cost::text::duplicate},
        {"change without revenue", u"change"_s, u"C1"_s, 9, false, cost::text::incomplete},
        {"change of a number not stored", u"change"_s, u"C9"_s, 9, true, cost::text::noDocumentToChange},
        {"delete without a number", u"delete"_s, QString(), 9, true, cost::text::noDocno},
        {"delete of a number not stored", u"delete"_s, u"C9"_s, 9, true, cost::text::noDocumentToDelete},
    };
    for (const char* backend : {"sqlite", "postgresql"})
        for (const auto& [name, command, docno, costRows, revenue, warning] : cases)
            QTest::addRow("%s: %s", backend, name)
                << QString::fromLatin1(backend) << command << docno << costRows << revenue << warning;
}

void CostServiceTest::refusals() {
    MER_FRESH_DB(fx);
    QFETCH(QString, command);
    QFETCH(QString, docno);
    QFETCH(int, costRows);
    QFETCH(bool, revenue);
    QFETCH(QString, warning);
    test::seedCostTour(fx.db());
    // C1 is stored first with one AIR line of 10, so duplicates, changes and deletes have a sheet
    // to hit, and the checks after can see it untouched.
    QVERIFY(cost::saveNew(fx.db(), test::sheet(u"C1"_s, {costLine(u"AIR"_s, "10", u"T"_s)},
                                               {revenueLine(u"A"_s, 1, "10")}))
                .ok());
    QList<QVariantMap> costs;
    for (int i = 0; i < costRows; ++i)
        costs << costLine(i == 0 ? u"AIR"_s : QString(), "20", u"T"_s);
    const cost::CostSheet s = test::sheet(
        docno, costs, revenue ? QList{revenueLine(u"A"_s, 2, "20")} : QList{revenueLine({}, 0, "0")});
    // remove takes only the number; the sheet built above is used by the two saves alone.
    const Outcome<cost::SaveResult> r = command == u"new"      ? cost::saveNew(fx.db(), s)
                                        : command == u"change" ? cost::saveChanges(fx.db(), s)
                                                               : cost::remove(fx.db(), docno);
    // A refusal carries one of the cost texts as its warning, unlike the isFailed outcome in
    // failedSaveLeavesEverythingAsItWas.
    QVERIFY(r.isRefused());
    QCOMPARE(r.warning(), warning);
    // Nothing moved: the stored sheet is as it was.
    QCOMPARE(count(fx.db(), u"SELECT COUNT(*) FROM Costhead"_s), 1);
    QCOMPARE(db::money(*db::scalar(fx.db(), u"SELECT Amountcost FROM Costdetail"_s)), money("10"));
}

void CostServiceTest::storeChangeAndDelete() {
    MER_FRESH_DB(fx);
    test::seedCostTour(fx.db());
    // All cost lines blank and a pulled revenue: accepted, as the sheet of a
    // tour whose costs are not known yet.
    QList<QVariantMap> blank(9, costLine(QString(), "0", u"T"_s));
    auto pulled = cost::pullRevenue(fx.db(), u"EU01"_s);
    QVERIFY(pulled.ok());
    // The number is typed in lower case with a trailing space and saved as C1. The nine cost lines
    // are blank, and the revenue is the pulled line plus one blank line.
    cost::CostSheet s = test::sheet(u"c1 "_s, blank, {});
    for (const db::Row& r : pulled->lines)
        s.revenue << r;
    s.revenue << db::Row::fromMap(revenueLine({}, 0, "0"));
    auto saved = cost::saveNew(fx.db(), s);
    QVERIFY2(saved.ok(), qPrintable(saved.message()));
    QCOMPARE(saved->docno, u"C1"_s);
    // Blank lines are not written: no cost line at all, and only the pulled revenue line.
    QCOMPARE(count(fx.db(), u"SELECT COUNT(*) FROM Costdetail"_s), 0);
    QCOMPARE(count(fx.db(), u"SELECT COUNT(*) FROM Pricedetail"_s), 1);

    // A sheet without cost lines is found by its head: loaded, printed, changed.
    auto loaded = cost::load(fx.db(), u"c1"_s);
    QVERIFY(loaded.ok() && loaded->has_value());
    const db::Row& h = (*loaded)->head;
    QCOMPARE(h.money(u"Sumcost"_s), Money()); // recomputed, not what the screen showed
    // Sumprice 5,600, Totalsale 5600 − 100 and Totalall 2000 − 0 come from the recompute done at
    // save.
    QCOMPARE(h.money(u"Sumprice"_s), money("5600"));
    QCOMPARE(h.money(u"Totalsale"_s), money("5500"));
    QCOMPARE(h.money(u"Totalall"_s), money("2000"));
    QCOMPARE(h.number(u"Realquan"_s), 12.0);
    QCOMPARE(h.text(u"Tourtype"_s), u"2"_s);
    QCOMPARE(h.date(u"Days"_s), QDate(2026, 12, 13));
    // A head with no cost lines still yields a print job.
    auto printed = cost::costPrint({fx.db(), u"C1"_s, 0, u"บริษัท"_s, {}, fx.dataDir()});
    QVERIFY(printed.ok() && printed->job);

    // Changing it: the cost lines with a code are stored with their type's letter.
    cost::CostSheet changed = **loaded;
    // The codeless 999 line is dropped and the AIR type with its label is stored as its letter, so
    // two lines remain.
    changed.costs = {db::Row::fromMap(costLine(u"AIR"_s, "1000", u"T:ทัวร์"_s)),
                     db::Row::fromMap(costLine(u"GUIDE"_s, "250", u"C"_s)),
                     db::Row::fromMap(costLine(QString(), "999", u"C"_s))};
    QVERIFY(cost::saveChanges(fx.db(), changed).ok());
    QCOMPARE(count(fx.db(), u"SELECT COUNT(*) FROM Costdetail WHERE Docno = 'C1'"_s), 2);
    QCOMPARE(db::text(*db::scalar(fx.db(), u"SELECT Costtype FROM Costdetail WHERE Costcode = 'AIR'"_s)),
             u"T"_s);
    // findForTour finds the sheet by tour code, again regardless of case, with the totals 1000 +
    // 250 = 1250 and 2000 − 1250 = 750.
    auto again = cost::findForTour(fx.db(), u"eu01"_s);
    QVERIFY(again.ok() && again->has_value());
    QCOMPARE((*again)->head.text(u"Docno"_s), u"C1"_s);
    QCOMPARE((*again)->head.money(u"Sumcost"_s), money("1250"));
    QCOMPARE((*again)->head.money(u"Totalall"_s), money("750"));
    QCOMPARE((*again)->costs.size(), 2);
    QCOMPARE((*again)->revenue.size(), 1);

    // The number is trimmed here too, and removing the head takes its cost and revenue lines with
    // it.
    QVERIFY(cost::remove(fx.db(), u" c1"_s).ok());
    for (const char* table : {"Costhead", "Costdetail", "Pricedetail"})
        QCOMPARE(count(fx.db(), u"SELECT COUNT(*) FROM "_s + QLatin1StringView(table)), 0);
    auto gone = cost::findForTour(fx.db(), u"EU01"_s);
    // With the sheet gone the tour has none: ok, with no value.
    QVERIFY(gone.ok() && !gone->has_value());
}

void CostServiceTest::numberIsDrawnAtSave() {
    MER_FRESH_DB(fx);
    test::seedCostTour(fx.db());
    // With numbering set to Y and the CT counter at 6, the next save draws CT007 and ignores the
    // typed TYPED.
    test::setNumbering(fx.db(), u"Y"_s);
    test::setCounter(fx.db(), numbering::Kind::Cost, u"CT"_s, 6);
    const auto save = [&fx](const QString& typed) {
        return cost::saveNew(
            fx.db(), test::sheet(typed, {costLine(u"AIR"_s, "10", u"T"_s)}, {revenueLine(u"A"_s, 1, "10")}));
    };
    auto r = save(u"TYPED"_s);
    QVERIFY2(r.ok(), qPrintable(r.message()));
    QCOMPARE(r->docno, u"CT007"_s);
    // The detail lines carry the drawn number, not the typed one.
    QCOMPARE(db::text(*db::scalar(fx.db(), u"SELECT Docno FROM Costdetail"_s)), u"CT007"_s);
    r = save(u"TYPED"_s);
    QCOMPARE(r->docno, u"CT008"_s);
    // After two draws from 6 the stored counter reads 8.
    QCOMPARE(count(fx.db(), u"SELECT Costrun FROM Docno"_s), 8);
}

void CostServiceTest::failedSaveLeavesEverythingAsItWas() {
    MER_FRESH_DB(fx);
    test::seedCostTour(fx.db());
    // Numbering is drawn here, so the failed save also draws a number, which has to be undone with
    // the rest.
    test::setNumbering(fx.db(), u"Y"_s);
    // The revenue lines go in last: refusing them fails the save after head,
    // cost lines and number.
    QVERIFY(test::refuseWrites(fx.db(), u"Pricedetail"_s, u"INSERT"_s).ok());
    auto r = cost::saveNew(
        fx.db(), test::sheet(u"X"_s, {costLine(u"AIR"_s, "10", u"T"_s)}, {revenueLine(u"A"_s, 1, "10")}));
    // The failure comes from the database rather than a refusal. The head, its cost lines and the
    // counter all read as before, so the whole save is undone together.
    QVERIFY(r.isFailed());
    QCOMPARE(count(fx.db(), u"SELECT COUNT(*) FROM Costhead"_s), 0);
    QCOMPARE(count(fx.db(), u"SELECT COUNT(*) FROM Costdetail"_s), 0);
    QCOMPARE(count(fx.db(), u"SELECT Costrun FROM Docno"_s), 0);
}

void CostServiceTest::lookupSearches() {
    MER_FRESH_DB(fx);
    test::seedCostTour(fx.db());
    // C1 for EU01 dated 1 December and C2 for JP01 dated 20 December, each with its own tour name.
    for (const auto& [docno, tour, day] :
         {std::tuple{u"C1"_s, u"EU01"_s, QDate(2026, 12, 1)}, {u"C2"_s, u"JP01"_s, QDate(2026, 12, 20)}}) {
        cost::CostSheet s =
            test::sheet(docno, {costLine(u"AIR"_s, "10", u"T"_s)}, {revenueLine(u"A"_s, 1, "10")});
        s.head.set(u"Tourcode"_s, tour);
        s.head.set(u"Tourname"_s, tour == u"EU01" ? u"ยุโรปตะวันตก"_s : u"ญี่ปุ่น"_s);
        s.head.set(u"Days"_s, day);
        QVERIFY(cost::saveNew(fx.db(), s).ok());
    }
    // The cost lookup's searches.
    using CostSearch = tours::TourDocumentSearch;
    // Runs the cost lookup's search on Costhead in the given mode and lists the document numbers
    // it returns.
    const auto found = [&fx](CostSearch mode, const QString& text, QDate from = {}, QDate to = {}) {
        QStringList numbers;
        auto rows = services::searchDocuments(fx.db(), db::tableDef(u"Costhead"),
                                              tours::tourDocumentSearch(mode), text, from, to);
        for (const QVariantMap r : *rows)
            numbers << r.value(u"Docno"_s).toString();
        return numbers;
    };
    // The range includes its first day: 1 to 19 December finds C1, dated the 1st, and not C2,
    // dated the 20th.
    QCOMPARE(found(CostSearch::ByDate, {}, QDate(2026, 12, 1), QDate(2026, 12, 19)), QStringList{u"C1"_s});
    QCOMPARE(found(CostSearch::ByDate, {}, QDate(2026, 11, 1), QDate(2026, 12, 31)),
             (QStringList{u"C1"_s, u"C2"_s}));
    // The name is matched from its start: the first letters of C2's name find it, while a later
    // part of the name finds nothing.
    QCOMPARE(found(CostSearch::ByTourName, u"ญี่"_s), QStringList{u"C2"_s});
    QCOMPARE(found(CostSearch::ByTourName, u"ปุ่น"_s), QStringList());
    // The code has to match whole: EU alone finds nothing.
    QCOMPARE(found(CostSearch::ByTourCode, u"EU01"_s), QStringList{u"C1"_s});
    QCOMPARE(found(CostSearch::ByTourCode, u"EU"_s), QStringList());
    // A typed % is a character like any other, not a wildcard.
    QCOMPARE(found(CostSearch::ByTourCode, u"%01"_s), QStringList());
    // Numbers are matched regardless of case.
    QCOMPARE(found(CostSearch::ByNumber, u"c2"_s), QStringList{u"C2"_s});
}

void CostServiceTest::printedSheet() {
    MER_FRESH_DB(fx);
    test::seedCostTour(fx.db());
    cost::CostSheet s =
        test::sheet(u"C1"_s, {costLine(u"AIR"_s, "1000", u"T"_s), costLine(u"GUIDE"_s, "250", u"C"_s)},
                    {revenueLine(u"A"_s, 5, "5600")});
    QVERIFY(cost::saveNew(fx.db(), s).ok());
    // A second copy, C0, with no travellers, for the figures per head.
    s.head.set(u"Docno"_s, u"C0"_s);
    s.head.set(u"Realquan"_s, 0.0);
    QVERIFY(cost::saveNew(fx.db(), s).ok());

    // Lays out the print job for a number and dumps its pages as text. It returns an empty string
    // when there is no job and the layout error when layout fails.
    const auto pages = [&fx](const QString& docno) {
        auto out = cost::costPrint({fx.db(), docno, 0, u"บริษัท ทดสอบ จำกัด"_s, {}, fx.dataDir()});
        if (!out.ok() || !out->job)
            return QString();
        auto doc = printing::layoutReport(*out->job);
        return doc.ok() ? printing::dumpPages(*doc) : doc.error();
    };
    // The number is found regardless of case. 13/12/2569 is the head's 13 December 2026 in the
    // Buddhist era, 2026 + 543.
    const QString dump = pages(u"c1"_s);
    const QStringList expectedTexts{u"รายงานการคิดต้นทุนรายการทัวร์"_s, u"สรุปยอดต้นทุน"_s, u"สรุปยอดรายรับ"_s,
                                    u"ชนิดต้นทุน"_s, u"Intensive"_s, u"13/12/2569"_s, u"ค่าใช้จ่าย AIR"_s,
                                    u"1,250.00"_s, u"5,600.00"_s, u"1,120.00"_s, u"750.00"_s, u"กำไร/หัว"_s,
                                    // Per traveller over 12: cost 104.17, profit 62.50.
                                    u"104.17"_s, u"62.50"_s};
    for (const QString& expected : expectedTexts)
        QVERIFY2(dump.contains(expected), qPrintable(expected + u" not in\n"_s + dump));
    // The revenue lines start a page of their own.
    QVERIFY2(dump.indexOf(u"สรุปยอดรายรับ"_s) > dump.indexOf(u"Page:2"_s) && dump.contains(u"Page:2"_s),
             qPrintable(dump));
    // No traveller: no division, the figures per head are 0.00.
    QCOMPARE(cost::perTraveller(money("1250"), 0), Money());
    const QString none = pages(u"C0"_s);
    // The dump for C0 shows 0.00 and neither inf nor nan, which a division by zero would print.
    QVERIFY2(none.contains(u"0.00"_s) && !none.contains(u"inf"_s) && !none.contains(u"nan"_s),
             qPrintable(none));

    // A number never stored is no error: the result is ok, with no job and the nothingToPrint
    // message.
    auto missing = cost::costPrint({fx.db(), u"C404"_s, 0, QString(), {}, fx.dataDir()});
    QVERIFY(missing.ok());
    QVERIFY(!missing->job);
    QCOMPARE(missing->nothingToPrint, cost::text::nothingToPrint);
}

QTEST_MAIN(CostServiceTest)
#include "test_costservice.moc"
