// The goods sale, souvenir receipt and souvenir issue commands: the stock
// they move, the sale's figures, refusals, numbering, what a failure leaves
// behind, the lookups' searches, two workstations at once and the printed
// forms, on both back ends.

#include "goodsfixture.h"
#include "support/dbfixture.h"

#include "goods/services/goodsprint.h"
#include "printing/layout.h"
#include "printing/pagedump.h"
#include "services/documentsearch.h"

#include <QProcess>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace mer;
using goods::Document;
using goods::DocumentKind;
using goods::Save;
using test::goodsLine;
using test::money;
using test::onHand;
using test::souvenirDocument;
using test::souvenirLine;

namespace {

const goods::DocumentDef& receipts() {
    return goods::documentDef(DocumentKind::Receipt);
}
const goods::DocumentDef& issues() {
    return goods::documentDef(DocumentKind::Issue);
}
const goods::DocumentDef& sales() {
    return goods::documentDef(DocumentKind::Sale);
}

// Runs a query that yields one value and reads it as an int; the tests use it both for row counts
// and for reading the numbering counters kept in Docno.
int count(const db::Database& db, const QString& sql, const QVariantList& params = {}) {
    return db::scalar(db, sql, params)->toInt();
}

// Builds a sale for customer C1 dated 12 December 2026 with a 7 % rate; `taxtype` defaults to "1",
// the tax-included case in saleFigures_data, and `discount` becomes Totalreduce.
Document sale(const QString& docno, const QList<QVariantMap>& lines, const QString& taxtype = u"1"_s,
              const char* discount = "0") {
    return test::document({{u"Docno"_s, docno},
                           {u"Days"_s, QDate(2026, 12, 12)},
                           {u"Arcode"_s, u"C1"_s},
                           {u"Artitle"_s, u"คุณ"_s},
                           {u"Arname"_s, u"สมศรี มีสุข"_s},
                           {u"Saletaxtype"_s, taxtype},
                           {u"Taxrate"_s, 7.0},
                           {u"Paytype"_s, u"2"_s},
                           {u"Paydes"_s, u"เครดิต 30 วัน"_s},
                           {u"Personcode"_s, u"P1"_s},
                           {u"Personname"_s, u"นายประเสริฐ ขยันดี"_s},
                           {u"Totalreduce"_s, test::amount(discount)},
                           // What a screen may show unsaved: the save recomputes it.
                           {u"Totalall"_s, test::amount("999999")},
                           {u"Totalcost"_s, test::amount("999999")}},
                          lines);
}

// Goes from a stored document to page text through documentPrint, layoutReport and dumpPages, with
// the 0 and the two empty fields passed as they stand. Each stage that can stop returns its own
// prefix ("failed: ", "nothing: ", "layout: "). That way a QVERIFY2 message shows where printing
// stopped, and a nothing-to-print result can be compared exactly.
QString printed(const db::Database& db, DocumentKind kind, const QString& docno) {
    const printing::PrintRequest request{db, docno, 0, u"บริษัท ทดสอบ จำกัด"_s, {}, {}};
    auto outcome = goods::documentPrint(kind, request);
    if (!outcome)
        return u"failed: "_s + outcome.error();
    if (!outcome->job)
        return u"nothing: "_s + outcome->nothingToPrint;
    auto doc = printing::layoutReport(*outcome->job);
    return doc ? printing::dumpPages(*doc) : u"layout: "_s + doc.error();
}

} // namespace

// Slots whose _data calls addBackendColumn and addBackendRows run once per back-end row those
// helpers add. saleFigures needs no database, refusals opens SQLite itself, and
// failedCommandsLeaveEverythingAsItWas builds its own back-end rows.
class GoodsServiceTest : public QObject {
    Q_OBJECT
private slots:
    // The comma operator calls the two helpers in order: first the column, then its rows.
    void receiptsRaiseTheStock_data() { test::addBackendColumn(), test::addBackendRows(); }
    void receiptsRaiseTheStock();
    void issuesLowerTheStock_data() { test::addBackendColumn(), test::addBackendRows(); }
    void issuesLowerTheStock();
    void saleFigures_data();
    void saleFigures();
    void refusals_data();
    void refusals();
    void aSaleIsStoredAsItsLinesAddUp_data() { test::addBackendColumn(), test::addBackendRows(); }
    void aSaleIsStoredAsItsLinesAddUp();
    void numbersAreDrawnAtSavePerKind_data() { test::addBackendColumn(), test::addBackendRows(); }
    void numbersAreDrawnAtSavePerKind();
    void failedCommandsLeaveEverythingAsItWas_data();
    void failedCommandsLeaveEverythingAsItWas();
    void lookupSearches_data() { test::addBackendColumn(), test::addBackendRows(); }
    void lookupSearches();
    void aTourGivesItsTravellers_data() { test::addBackendColumn(), test::addBackendRows(); }
    void aTourGivesItsTravellers();
    void twoWorkstationsMovingOneSouvenir_data() { test::addBackendColumn(), test::addBackendRows(); }
    void twoWorkstationsMovingOneSouvenir();
    void printedForms_data() { test::addBackendColumn(), test::addBackendRows(); }
    void printedForms();
};

void GoodsServiceTest::receiptsRaiseTheStock() {
    MER_FRESH_DB(fx);
    test::seedGoods(fx.db());
    const db::Database& db = fx.db();
    // 5 on hand, 10 and 3 received on two lines of one receipt; a blank line
    // and a souvenir the table does not know are not stock.
    Document d = souvenirDocument(u"r1"_s, {souvenirLine(u"S1"_s, 10), souvenirLine(u"S1"_s, 3),
                                            souvenirLine(QString(), 50), souvenirLine(u"ZZ"_s, 7)});
    auto saved = goods::saveNew(db, receipts(), d);
    QVERIFY2(saved.ok(), qPrintable(saved.message()));
    // No numbering is set up here, so the typed "r1" is kept and stored in upper case.
    QCOMPARE(saved->docno, u"R1"_s);
    // 5 seeded plus 10 and 3 gives 18. Three detail rows out of four lines and a total of 200 show
    // the blank line is dropped while ZZ's line is stored and priced. That is 10 + 3 + 7 = 20
    // units at the default price of 10, the same price the history test's 2→5, 20.00→50.00 line
    // shows. surcode still has 2 rows, so ZZ is not added to it.
    QCOMPARE(onHand(db, u"S1"_s), 18.0);
    QCOMPARE(onHand(db, u"S2"_s), 0.0);
    QCOMPARE(count(db, u"SELECT COUNT(*) FROM Surindetail WHERE Docno = 'R1'"_s), 3);
    QCOMPARE(count(db, u"SELECT COUNT(*) FROM surcode"_s), 2);
    QCOMPARE(db::money(*db::scalar(db, u"SELECT Totalamount FROM Surinhead"_s)), money("200"));

    // The first line changed to 4: the stored lines go back, the new ones in.
    d.head.set(u"Docno"_s, u"R1"_s);
    d.lines.first() = db::Row::fromMap(souvenirLine(u"S1"_s, 4));
    QVERIFY(goods::saveChanges(db, receipts(), d).ok());
    // The stored 10 and 3 are taken back and 4 and 3 go in: 5 + 4 + 3 = 12.
    QCOMPARE(onHand(db, u"S1"_s), 12.0);
    // Moving a line to another souvenir moves its stock with it.
    d.lines[1] = db::Row::fromMap(souvenirLine(u"s2"_s, 3));
    QVERIFY(goods::saveChanges(db, receipts(), d).ok());
    QCOMPARE(onHand(db, u"S1"_s), 9.0);
    QCOMPARE(onHand(db, u"S2"_s), 3.0);
    // Loading moves nothing.
    auto loaded = goods::load(db, receipts(), u"r1"_s);
    QVERIFY(loaded.ok() && loaded->has_value());
    // Three lines come back because the blank line was never stored; the lower-case "r1" still
    // finds R1.
    QCOMPARE((*loaded)->lines.size(), 3);
    QCOMPARE((*loaded)->lines.first().text(u"Surcode"_s), u"S1"_s); // by code
    QCOMPARE(onHand(db, u"S1"_s), 9.0);

    // The leading space and the lower case do not stop the lookup. Removing the receipt takes back
    // all it added, so both souvenirs return to their seeded 5 and 0.
    auto gone = goods::remove(db, receipts(), u" r1"_s);
    QVERIFY2(gone.ok(), qPrintable(gone.message()));
    QCOMPARE(onHand(db, u"S1"_s), 5.0);
    QCOMPARE(onHand(db, u"S2"_s), 0.0);
    QCOMPARE(count(db, u"SELECT COUNT(*) FROM Surindetail"_s), 0);
    QCOMPARE(count(db, u"SELECT COUNT(*) FROM Surinhead"_s), 0);
}

void GoodsServiceTest::issuesLowerTheStock() {
    MER_FRESH_DB(fx);
    test::seedGoods(fx.db());
    const db::Database& db = fx.db();
    Document first = souvenirDocument(u"I1"_s, {souvenirLine(u"S1"_s, 3)});
    first.head.set(u"Opentype"_s, u"3"_s);
    QVERIFY(goods::saveNew(db, issues(), first).ok());
    // 5 seeded less 3 issued leaves 2.
    QCOMPARE(onHand(db, u"S1"_s), 2.0);
    // More than is on hand is issued all the same, once the clerk has been
    // told which souvenir goes below zero and by how much.
    const auto shortfalls = [&db](const Document& d, Save save) {
        auto found = goods::stockShortfalls(db, issues(), d, save);
        QList<QPair<QString, QPair<double, double>>> out;
        for (const goods::StockShortfall& s : found.value())
            out.append({s.code, {s.onHand, s.after}});
        return out;
    };
    using Shortfalls = QList<QPair<QString, QPair<double, double>>>;
    const Document second = souvenirDocument(u"I2"_s, {souvenirLine(u"S1"_s, 7)});
    // Issuing 7 against 2 on hand gives an after figure of 2 − 7 = −5.
    QCOMPARE(shortfalls(second, Save::New), (Shortfalls{{u"S1"_s, {2.0, -5.0}}}));
    QVERIFY(goods::shortfallQuestion(goods::stockShortfalls(db, issues(), second, Save::New).value())
                .contains(u"S1"_s));
    QVERIFY(goods::saveNew(db, issues(), second).ok());
    QCOMPARE(onHand(db, u"S1"_s), -5.0);
    // Changing the issue of 3 to 4 takes one more: only that one is counted
    // against what is on hand; changing it back to 3 would give one back.
    first.lines.first() = db::Row::fromMap(souvenirLine(u"S1"_s, 4));
    QCOMPARE(shortfalls(first, Save::Changes), (Shortfalls{{u"S1"_s, {-5.0, -6.0}}}));
    Document smaller = first;
    smaller.lines.first() = db::Row::fromMap(souvenirLine(u"S1"_s, 2));
    // Going from 3 to 2 returns one unit (−5 to −4). Nothing is reported, although the stock stays
    // below zero, because this save does not lower it.
    QCOMPARE(shortfalls(smaller, Save::Changes), Shortfalls{});
    // Receipts never lower the stock.
    QCOMPARE(goods::stockShortfalls(db, goods::documentDef(DocumentKind::Receipt), second, Save::New)->size(),
             0);
    QVERIFY(goods::saveChanges(db, issues(), first).ok());
    QCOMPARE(onHand(db, u"S1"_s), -6.0);
    auto loaded = goods::load(db, issues(), u"I1"_s);
    QVERIFY(loaded.ok() && loaded->has_value());
    QCOMPARE((*loaded)->head.text(u"Opentype"_s), u"3"_s);
    // 4 units at the default price of 10.
    QCOMPARE((*loaded)->head.money(u"Totalamount"_s), money("40"));
    QVERIFY(goods::remove(db, issues(), u"I2"_s).ok());
    QVERIFY(goods::remove(db, issues(), u"I1"_s).ok());
    // Removing both issues gives back 7 and 4: −6 + 11 = 5.
    QCOMPARE(onHand(db, u"S1"_s), 5.0);
}

void GoodsServiceTest::saleFigures_data() {
    QTest::addColumn<QString>("taxtype");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QStringList>("expected"); // amount, cost, amountcost, tax, trade, all, profit
    // Lines of 1,070.00 at 7 %, costs of 600.00, and a line without a code
    // that counts nowhere.
    QTest::newRow("tax included") << u"1"_s << u"0"_s << QStringList{u"1070"_s, u"600"_s,  u"600"_s, u"70"_s,
                                                                     u"1000"_s, u"1070"_s, u"470"_s};
    // A 100 discount brings Totalall to 970 and Totalamountcost from 600 to 500. Tax becomes 970 ×
    // 7 / 107 = 63.457…, rounded to 63.46, leaving trade at 906.54, and profit is 970 − 600 = 370.
    QTest::newRow("tax included, discount")
        << u"1"_s << u"100"_s
        << QStringList{u"1070"_s, u"600"_s, u"500"_s, u"63.46"_s, u"906.54"_s, u"970"_s, u"370"_s};
    // Tax added: 1070 × 0.07 = 74.90 on top, so Totalall is 1144.90 and profit is 1144.90 − 600 =
    // 544.90.
    QTest::newRow("tax added") << u"2"_s << u"0"_s
                               << QStringList{u"1070"_s, u"600"_s,    u"600"_s,  u"74.9"_s,
                                              u"1070"_s, u"1144.9"_s, u"544.9"_s};
    QTest::newRow("no tax") << u"3"_s << u"0"_s << QStringList{u"1070"_s, u"600"_s,  u"600"_s, u"0"_s,
                                                               u"0"_s,    u"1070"_s, u"470"_s};
    // No tax type chosen: the tax figures and the profit keep what they were.
    QTest::newRow("no tax type") << QString() << u"0"_s << QStringList{u"1070"_s, u"600"_s, u"600"_s, u"1"_s,
                                                                       u"2"_s,    u"3"_s,   u"4"_s};
}

void GoodsServiceTest::saleFigures() {
    QFETCH(QString, taxtype);
    QFETCH(QString, discount);
    QFETCH(QStringList, expected);
    Document d =
        sale(u"G1"_s, {goodsLine(1, u"G1"_s, 2, "535", "300"), goodsLine(2, QString(), 5, "100", "100")},
             taxtype, discount.toLatin1().constData());
    // Presets 1, 2, 3 and 4 in the tax, trade, all and profit columns. The rows with a tax type
    // overwrite them. The "no tax type" row expects them back unchanged.
    for (const auto& [column, value] : {std::pair{u"Totaltax"_s, "1"},
                                        {u"Totaltrade"_s, "2"},
                                        {u"Totalall"_s, "3"},
                                        {u"Totalprofit"_s, "4"}})
        d.head.set(column, test::amount(value));
    // totalsOf works on the head and lines alone, with no database. The failure message shows the
    // computed value of the column that differs.
    const db::Row t = goods::totalsOf(sales(), d.head, d.lines);
    const QStringList columns{u"Totalamount"_s, u"Totalcost"_s, u"Totalamountcost"_s, u"Totaltax"_s,
                              u"Totaltrade"_s,  u"Totalall"_s,  u"Totalprofit"_s};
    for (int i = 0; i < columns.size(); ++i)
        QVERIFY2(t.money(columns.at(i)) == *Money::fromString(expected.at(i)),
                 qPrintable(columns.at(i) + u" is "_s + t.money(columns.at(i)).toDisplay()));
}

void GoodsServiceTest::refusals_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("changes");
    QTest::addColumn<QString>("docno");
    QTest::addColumn<QStringList>("codes"); // the lines' codes, "-" for none at all
    QTest::addColumn<QString>("warning");
    // Kinds go into the table as ints and are cast back in refusals(). An empty expected warning
    // marks a row that must save.
    const int sale = static_cast<int>(DocumentKind::Sale);
    const int receipt = static_cast<int>(DocumentKind::Receipt);
    const int issue = static_cast<int>(DocumentKind::Issue);
    const QString incomplete = goods::text::incomplete;
    QTest::newRow("no number") << receipt << false << u"  "_s << QStringList{u"S1"_s} << goods::text::noDocno;
    QTest::newRow("sale, no line") << sale << false << u"N1"_s << QStringList{u"-"_s} << incomplete;
    // A new sale of blank lines only is accepted, while one with no lines at all is refused as
    // incomplete.
    QTest::newRow("sale of blank lines")
        << sale << false << u"N1"_s << QStringList{QString(), QString()} << QString();
    QTest::newRow("sale changed, first line blank")
        << sale << true << u"OLD"_s << QStringList{QString(), u"G1"_s} << incomplete;
    QTest::newRow("receipt, first line blank")
        << receipt << false << u"N1"_s << QStringList{QString(), u"S1"_s} << incomplete;
    // A changed receipt whose first line is blank but a later one is filled is accepted. A new
    // receipt with that shape is refused, and so is a changed one whose lines are all blank or a
    // single space.
    QTest::newRow("receipt changed, a later line")
        << receipt << true << u"OLD"_s << QStringList{QString(), u"S1"_s} << QString();
    QTest::newRow("receipt changed, all blank")
        << receipt << true << u"OLD"_s << QStringList{QString(), u" "_s} << incomplete;
    QTest::newRow("issue changed, no line") << issue << true << u"OLD"_s << QStringList{u"-"_s} << incomplete;
    // "old" clashes with the stored OLD, so numbers are compared without regard to case.
    QTest::newRow("issue, number stored")
        << issue << false << u"old"_s << QStringList{u"S1"_s} << goods::text::duplicate;
    QTest::newRow("issue changed, number not stored")
        << issue << true << u"NONE"_s << QStringList{u"S1"_s} << goods::text::noDocumentToChange;
}

void GoodsServiceTest::refusals() {
    QFETCH(int, kind);
    QFETCH(bool, changes);
    QFETCH(QString, docno);
    QFETCH(QStringList, codes);
    QFETCH(QString, warning);
    // Runs on SQLite only, unlike the back-end-driven tests.
    test::FreshDatabase fx(u"sqlite"_s);
    QVERIFY(fx.ok());
    test::seedGoods(fx.db());
    const goods::DocumentDef& def = goods::documentDef(static_cast<DocumentKind>(kind));
    // Sales get goods lines and the other kinds souvenir lines; "-" adds no line, leaving the
    // document with none.
    const auto lines = [&](const QStringList& c) {
        QList<QVariantMap> l;
        for (const QString& code : c)
            if (code != u"-")
                l << (def.kind == DocumentKind::Sale ? goodsLine(1, code, 1, "10", "5")
                                                     : souvenirLine(code, 1));
        return l;
    };
    const auto documentOf = [&](const QString& number, const QStringList& c) {
        Document d =
            def.kind == DocumentKind::Sale ? sale(number, lines(c)) : souvenirDocument(number, lines(c));
        return d;
    };
    // Stores OLD first, so the duplicate and change rows have a target. Its stock and head count
    // are taken as the baseline that a refused command must not move.
    QVERIFY(goods::saveNew(fx.db(), def, documentOf(u"OLD"_s, {u"S1"_s})).ok());
    const double stock = onHand(fx.db(), u"S1"_s);
    const int heads = count(fx.db(), u"SELECT COUNT(*) FROM "_s + QString::fromLatin1(def.headTable));
    const Document d = documentOf(docno, codes);
    const auto r = changes ? goods::saveChanges(fx.db(), def, d) : goods::saveNew(fx.db(), def, d);
    if (warning.isEmpty()) {
        QVERIFY2(r.ok(), qPrintable(r.message()));
        // Rows that are meant to save stop here; only refusals are checked for side effects.
        return;
    }
    QVERIFY(r.isRefused());
    QCOMPARE(r.warning(), warning);
    QCOMPARE(onHand(fx.db(), u"S1"_s), stock);
    QCOMPARE(count(fx.db(), u"SELECT COUNT(*) FROM "_s + QString::fromLatin1(def.headTable)), heads);
}

void GoodsServiceTest::aSaleIsStoredAsItsLinesAddUp() {
    MER_FRESH_DB(fx);
    test::seedGoods(fx.db());
    const db::Database& db = fx.db();
    Document d = sale(u"g1"_s,
                      {goodsLine(1, u"G1"_s, 2, "535", "300"), goodsLine(2, QString(), 1, "99", "9"),
                       goodsLine(3, u"g2"_s, 0, "150", "80")},
                      u"2"_s);
    d.head.set(u"Paytype"_s, u"3"_s);
    QVERIFY(goods::saveNew(db, sales(), d).ok());
    // A sale keeps no stock.
    QCOMPARE(onHand(db, u"S1"_s), 5.0);
    auto loaded = goods::load(db, sales(), u"G1"_s);
    QVERIFY(loaded.ok() && loaded->has_value());
    const db::Row& h = (*loaded)->head;
    QCOMPARE(h.text(u"Saletaxtype"_s), u"2"_s);
    QCOMPARE(h.text(u"Paytype"_s), u"3"_s);
    QCOMPARE(h.money(u"Totalamount"_s), money("1070"));
    QCOMPARE(h.money(u"Totalall"_s), money("1144.90"));
    QCOMPARE(h.money(u"Totalcost"_s), money("600"));
    QCOMPARE(h.number(u"Taxrate"_s), 7.0);
    const QList<db::Row>& lines = (*loaded)->lines;
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(1).text(u"Stcode"_s), u"G2"_s);
    // Item numbers are kept as given (3), not renumbered after the blank line is dropped, and "g2"
    // is stored as G2.
    QCOMPARE(lines.at(1).whole(u"Item"_s), 3);
    QCOMPARE(lines.at(0).money(u"Amountcost"_s), money("600"));

    // A sale of blank lines only is a head; it is found, changed and deleted by its head.
    QVERIFY(goods::saveNew(db, sales(), sale(u"G2"_s, {goodsLine(1, QString(), 0, "0", "0")})).ok());
    QCOMPARE(count(db, u"SELECT COUNT(*) FROM Saledetail WHERE Docno = 'G2'"_s), 0);
    QVERIFY(goods::saveChanges(db, sales(), sale(u"G2"_s, {goodsLine(1, u"G2"_s, 1, "150", "80")})).ok());
    QCOMPARE(count(db, u"SELECT COUNT(*) FROM Saledetail WHERE Docno = 'G2'"_s), 1);
    QVERIFY(goods::remove(db, sales(), u"G2"_s).ok());
    QCOMPARE(goods::remove(db, sales(), u"G2"_s).warning(), goods::text::noDocumentToDelete);
    QCOMPARE(count(db, u"SELECT COUNT(*) FROM Saledetail WHERE Docno = 'G2'"_s), 0);
}

void GoodsServiceTest::numbersAreDrawnAtSavePerKind() {
    MER_FRESH_DB(fx);
    test::seedGoods(fx.db());
    const db::Database& db = fx.db();
    // With numbering on, the typed "TYPED" is ignored. Each kind draws its own counter plus one,
    // padded to four digits. Sale goes 41 → SA0042, receipt 0 → RI0001 and issue 9 → RO0010. The
    // second receipt then takes RI0002, and Docno ends with the counters at 2, 10 and 42.
    test::setNumbering(db, u"Y"_s, 4);
    test::setCounter(db, numbering::Kind::Sale, u"SA"_s, 41);
    test::setCounter(db, numbering::Kind::SouvenirIn, u"RI"_s, 0);
    test::setCounter(db, numbering::Kind::SouvenirOut, u"RO"_s, 9);
    // Returns the error message instead of a number, so a failed save shows up in the QCOMPARE
    // output.
    const auto number = [&](const goods::DocumentDef& def, const Document& d) {
        auto r = goods::saveNew(db, def, d);
        return r ? r->docno : r.message();
    };
    QCOMPARE(number(sales(), sale(u"TYPED"_s, {goodsLine(1, u"G1"_s, 1, "535", "300")})), u"SA0042"_s);
    QCOMPARE(number(receipts(), souvenirDocument(u"TYPED"_s, {souvenirLine(u"S1"_s, 1)})), u"RI0001"_s);
    QCOMPARE(number(issues(), souvenirDocument(u"TYPED"_s, {souvenirLine(u"S1"_s, 1)})), u"RO0010"_s);
    QCOMPARE(number(receipts(), souvenirDocument(u"TYPED"_s, {souvenirLine(u"S1"_s, 1)})), u"RI0002"_s);
    QCOMPARE(count(db, u"SELECT Surinrun FROM Docno"_s), 2);
    QCOMPARE(count(db, u"SELECT Suroutrun FROM Docno"_s), 10);
    QCOMPARE(count(db, u"SELECT Salerun FROM Docno"_s), 42);
}

void GoodsServiceTest::failedCommandsLeaveEverythingAsItWas_data() {
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("command"); // new, change, delete
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("event");
    // Each row names a table and an SQL event that refuseWrites makes fail, covering a new save, a
    // change and a delete at different steps.
    for (const QString& backend : {u"sqlite"_s, u"postgresql"_s}) {
        const auto row = [&](const char* name) -> QTestData& {
            return QTest::newRow(qPrintable(backend + u' ' + QLatin1StringView(name)));
        };
        row("new, line refused") << backend << u"new"_s << u"Surindetail"_s << u"INSERT"_s;
        row("new, stock refused") << backend << u"new"_s << u"surcode"_s << u"UPDATE"_s;
        row("change, stock refused") << backend << u"change"_s << u"surcode"_s << u"UPDATE"_s;
        row("delete, lines refused") << backend << u"delete"_s << u"Surindetail"_s << u"DELETE"_s;
    }
}

void GoodsServiceTest::failedCommandsLeaveEverythingAsItWas() {
    MER_FRESH_DB(fx);
    QFETCH(QString, command);
    QFETCH(QString, table);
    QFETCH(QString, event);
    test::seedGoods(fx.db());
    const db::Database& db = fx.db();
    // With numbering on, the stored receipt gets a drawn number, read back as `stored` for the
    // change and delete commands.
    test::setNumbering(db, u"Y"_s);
    QVERIFY(goods::saveNew(db, receipts(), souvenirDocument(u"X"_s, {souvenirLine(u"S1"_s, 10)})).ok());
    const QString stored = db::text(*db::scalar(db, u"SELECT Docno FROM Surinhead"_s));
    // Takes stock on hand, the receipt counter, the head count, the total quantity and the stored
    // total. A failed command must leave all five exactly as they were.
    const auto snapshot = [&] {
        return QStringList{
            QString::number(onHand(db, u"S1"_s)), db::text(*db::scalar(db, u"SELECT Surinrun FROM Docno"_s)),
            db::text(*db::scalar(db, u"SELECT COUNT(*) FROM Surinhead"_s)),
            db::text(*db::scalar(db, u"SELECT SUM(Surquan) FROM Surindetail"_s)),
            db::money(*db::scalar(db, u"SELECT Totalamount FROM Surinhead"_s)).toDecimalString()};
    };
    const QStringList before = snapshot();
    QVERIFY2(test::refuseWrites(db, table, event).ok(), "trigger");
    // The new command types "Y", but the number is drawn at save, so the counter is in the
    // snapshot to show a failed save does not use one up.
    Document d = souvenirDocument(command == u"new" ? u"Y"_s : stored, {souvenirLine(u"S1"_s, 2)});
    const auto r = command == u"new"      ? goods::saveNew(db, receipts(), d)
                   : command == u"change" ? goods::saveChanges(db, receipts(), d)
                                          : goods::remove(db, receipts(), stored);
    QVERIFY(r.isFailed());
    QCOMPARE(snapshot(), before);
}

void GoodsServiceTest::lookupSearches() {
    MER_FRESH_DB(fx);
    test::seedGoods(fx.db());
    const db::Database& db = fx.db();
    Document a = souvenirDocument(u"A1"_s, {souvenirLine(u"S1"_s, 1)});
    Document b = souvenirDocument(u"A2"_s, {souvenirLine(u"S1"_s, 1)});
    b.head.set(u"Days"_s, QDate(2027, 1, 5));
    b.head.set(u"Personcode"_s, u"P2"_s);
    b.head.set(u"Personname"_s, u"Somchai Dee"_s);
    b.head.set(u"Tourname"_s, u"ภูเก็ต 4 วัน"_s);
    // A1 and A2 are saved as both a receipt and an issue, so the same numbers exist in two tables
    // and each search must stay within its own.
    for (const Document& d : {a, b}) {
        QVERIFY(goods::saveNew(db, receipts(), d).ok());
        QVERIFY(goods::saveNew(db, issues(), d).ok());
    }
    QVERIFY(goods::saveNew(db, sales(), sale(u"A3"_s, {goodsLine(1, u"G1"_s, 1, "535", "300")})).ok());
    using Match = services::SearchBy::Match;
    const auto numbers = [&](const goods::DocumentDef& def, services::SearchBy by, const QString& text,
                             QDate from = {}, QDate to = {}) {
        auto found = services::searchDocuments(db, db::tableDef(def.headTable), by, text, from, to);
        QStringList n;
        for (const QVariantMap r : found.value())
            n << r.value(u"Docno"_s).toString();
        return n;
    };
    // Date ranges include both ends: the range ending 12 December finds A1, and the one running to
    // 5 January also finds A2.
    QCOMPARE(numbers(receipts(), {Match::Dates, "Days"}, {}, QDate(2026, 12, 1), QDate(2026, 12, 12)),
             QStringList{u"A1"_s});
    QCOMPARE(numbers(receipts(), {Match::Dates, "Days"}, {}, QDate(2026, 12, 12), QDate(2027, 1, 5)),
             (QStringList{u"A1"_s, u"A2"_s}));
    // StartsWith ignores case ("somchai" finds "Somchai Dee"), and Equals trims and folds case ("
    // p2" finds P2, "a1" finds A1).
    QCOMPARE(numbers(receipts(), {Match::StartsWith, "Personname"}, u"somchai"_s), QStringList{u"A2"_s});
    QCOMPARE(numbers(receipts(), {Match::Equals, "Personcode"}, u" p2"_s), QStringList{u"A2"_s});
    QCOMPARE(numbers(issues(), {Match::StartsWith, "Tourname"}, u"ภูเก็ต"_s), QStringList{u"A2"_s});
    QCOMPARE(numbers(issues(), {Match::Equals, "Docno"}, u"a1"_s), QStringList{u"A1"_s});
    QCOMPARE(numbers(sales(), {Match::StartsWith, "Arname"}, u"สมศรี"_s), QStringList{u"A3"_s});
    // "%" is matched as an ordinary character, so "A%" finds no A3.
    QCOMPARE(numbers(sales(), {Match::Equals, "Docno"}, u"A%"_s), QStringList());
    auto row =
        services::searchDocuments(db, db::tableDef(sales().headTable), {Match::Equals, "Docno"}, u"A3"_s);
    QCOMPARE(row->first().value(u"Days"_s).toDate(), QDate(2026, 12, 12));
}

void GoodsServiceTest::aTourGivesItsTravellers() {
    MER_FRESH_DB(fx);
    test::seedGoods(fx.db());
    // " t1" is trimmed and matched to the seeded T1. An unknown or empty code is not an error but
    // a successful empty result.
    auto tour = goods::tourTravellers(fx.db(), u" t1"_s);
    QVERIFY(tour.ok() && tour->has_value());
    QCOMPARE((*tour)->text(u"Tourname"_s), u"เชียงใหม่ 3 วัน"_s);
    QCOMPARE((*tour)->number(u"Totalperson"_s), 28.0);
    for (const QString& code : {u"NONE"_s, QString()}) {
        auto none = goods::tourTravellers(fx.db(), code);
        QVERIFY(none.ok() && !none->has_value());
    }
}

// Two workstations each receive one unit and issue one unit of the same
// souvenir, a hundred times each, at once: every move counts, once.
void GoodsServiceTest::twoWorkstationsMovingOneSouvenir() {
    MER_FRESH_DB(fx);
    test::seedGoods(fx.db());
    const db::Database& db = fx.db();
    test::setNumbering(db, u"Y"_s);
    // Gives receipts and issues their RI and RO prefixes so both workers draw numbers from the
    // shared Docno counters.
    test::setOneRow(db, "Docno", {{u"Surinref"_s, u"RI"_s}, {u"Suroutref"_s, u"RO"_s}});
    const int each = 100;
    QProcess a, b;
    // Each worker gets the database address, the repeat count and the souvenir code. Its stderr is
    // forwarded into the test's output.
    for (QProcess* p : {&a, &b}) {
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QStringLiteral(GOODS_WORKER), {fx.address(), QString::number(each), u"S1"_s});
    }
    for (QProcess* p : {&a, &b}) {
        // Waits up to 300000 ms, five minutes, per worker.
        QVERIFY(p->waitForFinished(300000));
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), 0);
    }
    // Every receipt is matched by an issue, so S1 ends at its seeded 5 only if no move was lost or
    // applied twice.
    QCOMPARE(onHand(db, u"S1"_s), 5.0);
    QSet<QString> numbers;
    for (const QString& table : {u"Surinhead"_s, u"Surouthead"_s}) {
        auto q = db::run(db, u"SELECT Docno FROM "_s + table);
        while (q->next())
            numbers.insert(db::text(q->value(0)));
    }
    // 2 workers × 100 × (receipt + issue) = 400. The set drops repeats, so 400 means no number was
    // drawn twice.
    QCOMPARE(numbers.size(), 4 * each);
    QCOMPARE(count(db, u"SELECT COUNT(*) FROM Surindetail"_s) +
                 count(db, u"SELECT COUNT(*) FROM Suroutdetail"_s),
             4 * each);
}

void GoodsServiceTest::printedForms() {
    MER_FRESH_DB(fx);
    test::seedGoods(fx.db());
    const db::Database& db = fx.db();
    QVERIFY(goods::saveNew(db, sales(), sale(u"G1"_s, {goodsLine(1, u"G1"_s, 2, "535", "300")})).ok());
    Document issue = souvenirDocument(u"I1"_s, {souvenirLine(u"S1"_s, 3, "25")});
    issue.head.set(u"Opentype"_s, u"3"_s);
    issue.head.set(u"Tourcode"_s, u"T1"_s);
    issue.head.set(u"Tourname"_s, u"เชียงใหม่ 3 วัน"_s);
    issue.head.set(u"Totalperson"_s, 28.0);
    QVERIFY(goods::saveNew(db, issues(), issue).ok());
    QVERIFY(
        goods::saveNew(db, receipts(), souvenirDocument(u"R1"_s, {souvenirLine(u"S2"_s, 4, "120")})).ok());

    // The words are those of the stored total, not of what a screen showed.
    const QString salePages = printed(db, DocumentKind::Sale, u"g1"_s);
    for (const QString& expected : {u"ใบขายสินค้า"_s, u"G1-สินค้า G1"_s, u"เชื่อ"_s, u"เครดิต 30 วัน"_s,
                                    u"1,070.00"_s, u"70.00"_s, u"7.00"_s, u"( หนึ่งพันเจ็ดสิบบาทถ้วน )"_s})
        QVERIFY2(salePages.contains(expected), qPrintable(expected + u" not in\n"_s + salePages));
    // 3 units at 25 make the 75 in words, and 28.00 is the travellers' count from the head.
    const QString issuePages = printed(db, DocumentKind::Issue, u"I1"_s);
    for (const QString& expected :
         {u"ใบเบิกของชำร่วย"_s, u"ของหาย"_s, u"เชียงใหม่ 3 วัน"_s, u"28.00"_s, u"( เจ็ดสิบห้าบาทถ้วน )"_s})
        QVERIFY2(issuePages.contains(expected), qPrintable(expected + u" not in\n"_s + issuePages));
    // 4 units at 120 give 480.00.
    const QString receiptPages = printed(db, DocumentKind::Receipt, u"R1"_s);
    for (const QString& expected : {u"ใบรับของชำร่วย"_s, u"ของชำร่วย S2"_s, u"480.00"_s, u"ผู้รับสินค้า"_s})
        QVERIFY2(receiptPages.contains(expected), qPrintable(expected + u" not in\n"_s + receiptPages));
    // I1 exists only as an issue, so asking for a receipt by that number gives nothing to print
    // rather than a failure.
    QCOMPARE(printed(db, DocumentKind::Receipt, u"I1"_s), u"nothing: "_s + goods::text::nothingToPrint);
}

QTEST_GUILESS_MAIN(GoodsServiceTest)
#include "test_goodsservice.moc"
