// The tour sale document's commands: seats, totals, numbering, refusals and
// what a failure leaves behind, on both back ends.

#include "support/dbfixture.h"
#include "support/seed.h"

#include "db/record.h"
#include "db/sql.h"
#include "tours/saletour/services/saletourservice.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace mer;
using tours::TourSale;

namespace {

Money m(const char* text) {
    return *Money::fromString(QString::fromLatin1(text));
}

// Seeds one Tourlistmain row whose capacity (Tourquan) and free seats (Tourremain) both start at
// seats, so remaining() returns seats until a confirmed sale is stored against the tour.
void addTour(db::Database& db, const QString& code, double seats) {
    test::seedRows(db, {{"Tourlistmain",
                         {{u"Tourcode"_s, code},
                          {u"Tourname"_s, QString(u"ทัวร์ "_s + code)},
                          {u"Tourquan"_s, seats},
                          {u"Tourremain"_s, seats},
                          {u"Tourtype"_s, u"1"_s}}}});
}

// Reads the free seats of one tour; the tests compare this figure with the capacity less the seats
// held by stored confirmed sales.
double remaining(db::Database& db, const QString& code) {
    return db::number(*db::scalar(db, u"SELECT Tourremain FROM Tourlistmain WHERE Tourcode = ?"_s, {code}));
}

// The amount is passed in rather than computed from price times quantity, so every call keeps the
// two consistent itself, e.g. price 5000 with quantity 2 and amount 10000.
db::Row line(const QString& code, const QString& description, const char* price, double quan,
             const char* amount) {
    return {{u"Recvcode"_s, code},
            {u"Recvdes"_s, description},
            {u"Tourprice"_s, QVariant::fromValue(m(price))},
            {u"Quan"_s, quan},
            {u"Amount"_s, QVariant::fromValue(m(amount))}};
}

// Builds a sale whose seat count is Salequan, with tax type "1", a rate of 7 and a single line of
// 10700; status defaults to "CNF", the status whose seats are taken from the tour.
TourSale sale(const QString& docno, const QString& tour, double seats, const QString& status = u"CNF"_s) {
    TourSale s;
    s.head = {{u"Docno"_s, docno},    {u"Days"_s, QDate(2026, 12, 12)}, {u"Tourcode"_s, tour},
              {u"Salequan"_s, seats}, {u"Salestatus"_s, status},        {u"Saletaxtype"_s, u"1"_s},
              {u"Taxrate"_s, 7.0}};
    s.lines.append(line(u"R1"_s, u"ค่าทัวร์"_s, "10700", 1.0, "10700"));
    return s;
}

} // namespace

// Each slot runs once per row of its matching _data slot, and every _data slot gives one row per
// back end, so every check runs on sqlite and on postgresql.
class SaleTourServiceTest : public QObject {
    Q_OBJECT
private slots:
    // These _data slots need no columns beyond the back end, so they only add that column and its
    // rows.
    void seatsFollowTheStoredConfirmedSales_data() { test::addBackendColumn(), test::addBackendRows(); }
    void seatsFollowTheStoredConfirmedSales();
    void storedHeadAgreesWithItsRows_data();
    void storedHeadAgreesWithItsRows();
    void refusals_data();
    void refusals();
    void numberIsDrawnAtSave_data() { test::addBackendColumn(), test::addBackendRows(); }
    void numberIsDrawnAtSave();
    void failedSaveLeavesEverythingAsItWas_data() { test::addBackendColumn(), test::addBackendRows(); }
    void failedSaveLeavesEverythingAsItWas();
    void loadGivesBackWhatWasStored_data() { test::addBackendColumn(), test::addBackendRows(); }
    void loadGivesBackWhatWasStored();
    void twoWorkstationsSellingAtOnceLoseNothing_data() { test::addBackendColumn(), test::addBackendRows(); }
    void twoWorkstationsSellingAtOnceLoseNothing();
    void twoWorkstationsChangingAndDeletingOneSale_data() {
        test::addBackendColumn(), test::addBackendRows();
    }
    void twoWorkstationsChangingAndDeletingOneSale();
    void killedWorkstationsLeaveWholeSales_data() { test::addBackendColumn(), test::addBackendRows(); }
    void killedWorkstationsLeaveWholeSales();
    void staleChangesAndDeletesAreRefused_data();
    void staleChangesAndDeletesAreRefused();
    void theLastSeatsAreConfirmedOnceUnlessOverbooked_data() {
        test::addBackendColumn(), test::addBackendRows();
    }
    void theLastSeatsAreConfirmedOnceUnlessOverbooked();
};

void SaleTourServiceTest::seatsFollowTheStoredConfirmedSales() {
    MER_FRESH_DB(fx);
    // Numbering is off here, so the typed numbers D1 and D2 are kept as the stored document
    // numbers.
    test::numberByHand(fx.db());
    addTour(fx.db(), u"T1"_s, 10);
    addTour(fx.db(), u"T2"_s, 20);
    TourSale s = sale(u"D1"_s, u"T1"_s, 3);
    auto r = tours::saveNew(fx.db(), s);
    QVERIFY2(r.ok(), qPrintable(r.message()));
    // 10 seats less the 3 confirmed seats of D1 leaves 7.
    QCOMPARE(remaining(fx.db(), u"T1"_s), 7.0);
    // Saving the same 3 seats again must still leave 7, so a change gives back the stored seats
    // before it takes the new count.
    QVERIFY(tours::saveChanges(fx.db(), s).ok()); // unchanged
    QCOMPARE(remaining(fx.db(), u"T1"_s), 7.0);
    // Raising D1 to 5 seats leaves 10 - 5 = 5.
    s.head.set(u"Salequan"_s, 5.0);
    QVERIFY(tours::saveChanges(fx.db(), s).ok());
    QCOMPARE(remaining(fx.db(), u"T1"_s), 5.0);
    s.head.set(u"Tourcode"_s, u"T2"_s); // moving a confirmed sale moves its seats
    QVERIFY(tours::saveChanges(fx.db(), s).ok());
    // T1 gets its 5 seats back (10) while T2 gives 5 (20 - 5 = 15).
    QCOMPARE(remaining(fx.db(), u"T1"_s), 10.0);
    QCOMPARE(remaining(fx.db(), u"T2"_s), 15.0);
    // A waiting-list sale holds no seats, so switching D1 to W/L returns T2 to its full 20.
    s.head.set(u"Salestatus"_s, u"W/L"_s);
    QVERIFY(tours::saveChanges(fx.db(), s).ok());
    QCOMPARE(remaining(fx.db(), u"T2"_s), 20.0);
    // D1 holds no seats while on the waiting list, so deleting it leaves T2 at 20.
    QVERIFY(tours::remove(fx.db(), u"D1"_s).ok());
    QCOMPARE(remaining(fx.db(), u"T2"_s), 20.0);
    // Deleting a confirmed sale gives its seats back; overselling is allowed.
    TourSale big = sale(u"D2"_s, u"T1"_s, 12);
    QVERIFY(tours::saveNew(fx.db(), big).ok());
    // 10 - 12 = -2: the free count is not held at zero.
    QCOMPARE(remaining(fx.db(), u"T1"_s), -2.0);
    // The lower-case number must still find D2, whose 12 seats then return T1 to 10.
    auto gone = tours::remove(fx.db(), u"d2"_s);
    QVERIFY(gone.ok());
    QCOMPARE(remaining(fx.db(), u"T1"_s), 10.0);
    // Both sales are gone, so no detail row may remain for either of them.
    QCOMPARE(db::scalar(fx.db(), u"SELECT COUNT(*) FROM Saletourdetail"_s)->toInt(), 0);
}

// Each case gives a tax type, the payments and the expected head figures; the stored lines always
// sum to 10700 (10000 + 700, the line with no code not counting).
void SaleTourServiceTest::storedHeadAgreesWithItsRows_data() {
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("taxType");
    QTest::addColumn<QList<Money>>("payments");
    QTest::addColumn<Money>("trade");
    QTest::addColumn<Money>("tax");
    QTest::addColumn<Money>("all");
    QTest::addColumn<Money>("paid");
    QTest::addColumn<Money>("remain");
    QTest::addColumn<QString>("payType");
    const struct {
        const char* name;
        QString type;
        QList<Money> pays;
        Money trade, tax, all, paid, remain;
        QString payType;
    } cases[] = {
        {"included, no payments", u"1"_s, {}, m("10000"), m("700"), m("10700"), m("0"), m("10700"), u"1"_s},
        {"added, paid exactly",
         u"2"_s,
         {m("11000"), m("449")},
         m("10700"),
         m("749"),
         m("11449"),
         m("11449"),
         m("0"),
         u"2"_s},
        {"none, one baht short",
         u"3"_s,
         {m("10699")},
         m("0"),
         m("0"),
         m("10700"),
         m("10699"),
         m("1"),
         u"1"_s},
        {"none, one baht over",
         u"3"_s,
         {m("10701")},
         m("0"),
         m("0"),
         m("10700"),
         m("10701"),
         m("-1"),
         u"2"_s},
        // Rows that are not stored do not count either.
        {"zero and negative payments",
         u"3"_s,
         {m("0"), m("-500"), m("700")},
         m("0"),
         m("0"),
         m("10700"),
         m("700"),
         m("10000"),
         u"1"_s},
    };
    // Every case is added once per back end, with rows named after the back end and the case.
    for (const char* backend : {"sqlite", "postgresql"})
        for (const auto& c : cases)
            QTest::addRow("%s %s", backend, c.name)
                << QString::fromLatin1(backend) << c.type << c.pays << c.trade << c.tax << c.all << c.paid
                << c.remain << c.payType;
}

// The head totals must be worked out from the stored lines and payments, whatever figures the
// caller's head carries.
void SaleTourServiceTest::storedHeadAgreesWithItsRows() {
    QFETCH(QString, taxType);
    QFETCH(QList<Money>, payments);
    MER_FRESH_DB(fx);
    test::numberByHand(fx.db());
    addTour(fx.db(), u"T1"_s, 10);
    TourSale s = sale(u"D1"_s, u"T1"_s, 1);
    s.head.set(u"Saletaxtype"_s, taxType);
    // Stale figures from the screen must not reach the database.
    s.head.set(u"Totalall"_s, QVariant::fromValue(m("1")));
    s.head.set(u"Totalpay"_s, QVariant::fromValue(m("99")));
    // The middle line has an empty code and is not stored, so its 999 is not in the totals and
    // only 2 lines load back.
    s.lines = {line(u"R1"_s, u"ค่าทัวร์"_s, "5000", 2.0, "10000"),
               line(QString(), u"ไม่มีรหัส"_s, "999", 1.0, "999"), line(u"R2"_s, u"ค่าวีซ่า"_s, "350", 2.0, "700")};
    for (const Money& p : payments)
        s.payments.append({QDate(2026, 12, 1), QString(), QString(), p});
    QVERIFY(tours::saveNew(fx.db(), s).ok());
    auto stored = tours::load(fx.db(), u"D1"_s);
    QVERIFY(stored.ok() && stored->has_value());
    const TourSale& t = **stored;
    // Totalamount is the plain line sum, 10000 + 700, for every tax type.
    QCOMPARE(t.head.money(u"Totalamount"_s), m("10700"));
    QTEST(t.head.money(u"Totaltrade"_s), "trade");
    QTEST(t.head.money(u"Totaltax"_s), "tax");
    QTEST(t.head.money(u"Totalall"_s), "all");
    QTEST(t.head.money(u"Totalpay"_s), "paid");
    QTEST(t.head.money(u"Remain"_s), "remain");
    QTEST(t.head.text(u"Paytype"_s), "payType");
    QCOMPARE(t.lines.size(), 2);
    // Summing the loaded payment rows must give the stored Totalpay, which shows that the zero and
    // negative rows were not stored.
    Money stored_paid;
    for (const tours::SalePayment& p : t.payments)
        stored_paid += p.paymoney;
    QCOMPARE(stored_paid, t.head.money(u"Totalpay"_s));
}

// Each case names the warning that saveNew must return instead of storing the sale.
void SaleTourServiceTest::refusals_data() {
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("docno");
    QTest::addColumn<double>("seats");
    QTest::addColumn<bool>("firstLineBlank");
    QTest::addColumn<QString>("warning");
    const struct {
        const char* name;
        QString docno;
        double seats;
        bool blank;
        QString warning;
    } cases[] = {
        {"no number", u"  "_s, 1, false, u"ไม่มีการป้อนเลขที่เอกสารโปรดตรวจสอบ "_s},
        {"no seats", u"D9"_s, 0, false, u"ไม่มีการป้อนจำนวนที่ขายโปรดตรวจสอบ "_s},
        {"negative seats", u"D9"_s, -2, false, u"ไม่มีการป้อนจำนวนที่ขายโปรดตรวจสอบ "_s},
        {"first line blank", u"D9"_s, 1, true, u"ไม่มีการป้อนข้อมูลรายละเอียดราคาขายโปรดตรวจสอบ "_s},
        {"number taken", u"D1"_s, 1, false, u"ข้อมูลซ้ำโปรดตรวจสอบ"_s},
    };
    // Every refusal case is added once per back end.
    for (const char* backend : {"sqlite", "postgresql"})
        for (const auto& c : cases)
            QTest::addRow("%s %s", backend, c.name)
                << QString::fromLatin1(backend) << c.docno << c.seats << c.blank << c.warning;
}

void SaleTourServiceTest::refusals() {
    QFETCH(QString, docno);
    QFETCH(double, seats);
    QFETCH(bool, firstLineBlank);
    QFETCH(QString, warning);
    MER_FRESH_DB(fx);
    test::numberByHand(fx.db());
    addTour(fx.db(), u"T1"_s, 10);
    // Storing D1 first both makes the duplicate case possible and fixes the expected free seats at
    // 10 - 1 = 9.
    QVERIFY(tours::saveNew(fx.db(), sale(u"D1"_s, u"T1"_s, 1)).ok());
    TourSale s = sale(docno, u"T1"_s, seats);
    // An empty row goes before the valid line, so the first line is blank while a good line still
    // follows it.
    if (firstLineBlank)
        s.lines.prepend(db::Row());
    auto r = tours::saveNew(fx.db(), s);
    // A refusal is not a failure: isFailed is false and the reason is carried in warning().
    QVERIFY(!r.isFailed());
    QCOMPARE(r.warning(), warning);
    // A refused save takes no seats and writes no head row, leaving only D1's single seat and its
    // one head row.
    QCOMPARE(remaining(fx.db(), u"T1"_s), 9.0);
    QCOMPARE(db::scalar(fx.db(), u"SELECT COUNT(*) FROM Saletourhead"_s)->toInt(), 1);
    // Changing and deleting a document that is not there are refused too.
    QCOMPARE(tours::saveChanges(fx.db(), sale(u"NOPE"_s, u"T1"_s, 1)).warning(), u"ไม่มีข้อมูลโปรดตรวจสอบ"_s);
    QCOMPARE(tours::remove(fx.db(), u"NOPE"_s).warning(), u"ไม่พบข้อมูลโปรดตรวจสอบ"_s);
}

void SaleTourServiceTest::numberIsDrawnAtSave() {
    MER_FRESH_DB(fx);
    addTour(fx.db(), u"T1"_s, 10);
    // The counter is set to 41 under the prefix TS, so the next drawn number is the prefix plus 42
    // in three digits: TS042, replacing the typed TYPED.
    test::setCounter(fx.db(), numbering::Kind::TourSale, u"TS"_s, 41);
    auto r = tours::saveNew(fx.db(), sale(u"TYPED"_s, u"T1"_s, 1));
    QVERIFY(r.ok());
    QCOMPARE(r->docno, u"TS042"_s);
    // A counter set back never overwrites a stored document.
    test::setCounter(fx.db(), numbering::Kind::TourSale, 41);
    r = tours::saveNew(fx.db(), sale(u"TYPED"_s, u"T1"_s, 1));
    // TS042 is already stored, so the counter set back to 41 goes on to TS043.
    QCOMPARE(r->docno, u"TS043"_s);
    test::numberByHand(fx.db());
    r = tours::saveNew(fx.db(), sale(u"by-hand"_s, u"T1"_s, 1));
    // With numbering off, the typed number is kept but stored in upper case.
    QCOMPARE(r->docno, u"BY-HAND"_s);
    // With numbering off the typed number stays and the counter does not move.
    QCOMPARE(db::scalar(fx.db(), u"SELECT Saletourrun FROM Docno"_s)->toInt(), 43);
}

void SaleTourServiceTest::failedSaveLeavesEverythingAsItWas() {
    MER_FRESH_DB(fx);
    addTour(fx.db(), u"T1"_s, 10);
    // Without its payment table the save fails after head, lines and number.
    QVERIFY(db::execute(fx.db(), u"DROP VIEW View_saletourpay"_s).ok());
    QVERIFY(db::execute(fx.db(), u"DROP TABLE Saletourpay"_s).ok());
    // A sale of 3 seats with one payment gets through head, lines and numbering before it reaches
    // the dropped payment table.
    TourSale s = sale(u"X"_s, u"T1"_s, 3);
    s.payments.append({QDate(2026, 12, 1), QString(), QString(), m("100")});
    auto r = tours::saveNew(fx.db(), s);
    QVERIFY(!r.ok());
    // The failure undoes every earlier step: the seats, the head and detail rows, and the drawn
    // number (the counter is back at 0).
    QCOMPARE(remaining(fx.db(), u"T1"_s), 10.0);
    QCOMPARE(db::scalar(fx.db(), u"SELECT COUNT(*) FROM Saletourhead"_s)->toInt(), 0);
    QCOMPARE(db::scalar(fx.db(), u"SELECT COUNT(*) FROM Saletourdetail"_s)->toInt(), 0);
    QCOMPARE(db::scalar(fx.db(), u"SELECT Saletourrun FROM Docno"_s)->toInt(), 0);
}

void SaleTourServiceTest::loadGivesBackWhatWasStored() {
    MER_FRESH_DB(fx);
    test::numberByHand(fx.db());
    addTour(fx.db(), u"T1"_s, 10);
    TourSale s = sale(u"D1"_s, u"T1"_s, 2);
    s.head.set(u"Arname"_s, u"คุณสมชาย ใจดี"_s);
    s.head.set(u"Beginday"_s, QDate(2027, 2, 28));
    s.head.set(u"Endday"_s, QDate(2027, 3, 4));
    s.head.set(u"Docday"_s, QDate(2027, 2, 20));
    // The payments are given out of date order; load returns them ordered by date, so RC1 comes
    // first.
    s.payments = {{QDate(2026, 12, 20), u"RC2"_s, u"งวด 2"_s, m("500.25")},
                  {QDate(2026, 12, 5), u"RC1"_s, u"มัดจำ"_s, m("1000")}};
    QVERIFY(tours::saveNew(fx.db(), s).ok());
    auto loaded = tours::load(fx.db(), u"D1"_s);
    QVERIFY(loaded.ok() && loaded->has_value());
    const TourSale& t = **loaded;
    QCOMPARE(t.head.text(u"Arname"_s), s.head.text(u"Arname"_s));
    QCOMPARE(t.head.date(u"Beginday"_s), s.head.date(u"Beginday"_s));
    QCOMPARE(t.head.date(u"Docday"_s), s.head.date(u"Docday"_s));
    QCOMPARE(t.payments.size(), 2);
    QCOMPARE(t.payments.first().refdoc, u"RC1"_s); // ordered by payment date
    // Totalpay is 1000 + 500.25 = 1500.25.
    QCOMPARE(t.head.money(u"Totalpay"_s), m("1500.25"));
    // An unknown number loads as a successful result holding no sale, not as an error.
    QVERIFY(!tours::load(fx.db(), u"NONE"_s)->has_value());
}

void SaleTourServiceTest::twoWorkstationsSellingAtOnceLoseNothing() {
    MER_FRESH_DB(fx);
    // 500 seats is more than the 2 * 100 sales need, so no save runs short of seats.
    addTour(fx.db(), u"T1"_s, 500);
    const int each = 100;
    QProcess a, b;
    for (QProcess* p : {&a, &b}) {
        // The workers' error output goes straight to the test's own output.
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Each worker gets the database address, the number of sales to store and the tour.
        p->start(QStringLiteral(SALETOUR_WORKER), {fx.address(), QString::number(each), u"T1"_s});
    }
    for (QProcess* p : {&a, &b}) {
        // Each worker may take up to 300000 ms, five minutes.
        QVERIFY(p->waitForFinished(300000));
        QCOMPARE(p->exitCode(), 0);
    }
    // 500 - 2 * 100 = 300: every sale from either worker took exactly its one seat.
    QCOMPARE(remaining(fx.db(), u"T1"_s), 500.0 - 2 * each);
    auto q = db::run(fx.db(), u"SELECT Docno FROM Saletourhead"_s);
    QSet<QString> numbers;
    while (q->next())
        numbers.insert(db::text(q->value(0)));
    // 200 distinct numbers and a counter of 200 mean no number was drawn twice and none was
    // skipped.
    QCOMPARE(numbers.size(), 2 * each);
    QCOMPARE(db::scalar(fx.db(), u"SELECT Saletourrun FROM Docno"_s)->toInt(), 2 * each);
}

// Two workstations change, delete and store again the same sale at once. The
// stored row stays locked from the reading of its seats to the commit, so no
// seats are given back twice or lost: the tour's free seats are always its
// seats less what the one stored sale holds.
void SaleTourServiceTest::twoWorkstationsChangingAndDeletingOneSale() {
    MER_FRESH_DB(fx);
    test::numberByHand(fx.db());
    addTour(fx.db(), u"T1"_s, 1000);
    QVERIFY(
        tours::saveNew(fx.db(), sale(u"D1"_s, u"T1"_s, 1)).ok()); // one line per seat, as the workers store
    // The seed is logged so that a failing run can be repeated; B gets seed + 1 so the two workers
    // follow different steps.
    QRandomGenerator rng(QRandomGenerator::global()->generate());
    const quint32 seed = rng.generate();
    qInfo("seed %u", seed);
    QProcess a, b;
    for (QProcess* p : {&a, &b}) {
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QStringLiteral(SALETOUR_WORKER), {fx.address(), u"same"_s, u"T1"_s, u"D1"_s, u"150"_s,
                                                   QString::number(p == &a ? seed : seed + 1)});
    }
    for (QProcess* p : {&a, &b}) {
        QVERIFY(p->waitForFinished(300000));
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), 0);
    }
    const int sales = db::scalar(fx.db(), u"SELECT COUNT(*) FROM Saletourhead"_s)->toInt();
    // D1 ends either stored or deleted, so at most one head row remains.
    QVERIFY(sales <= 1);
    const double held = db::number(*db::scalar(
        fx.db(), u"SELECT COALESCE(SUM(Salequan), 0) FROM Saletourhead WHERE Salestatus = 'CNF'"_s));
    // Whatever D1's last state, the free seats equal 1000 less the seats it holds while confirmed.
    QCOMPARE(remaining(fx.db(), u"T1"_s), 1000.0 - held);
    // The stored sale has exactly the lines of its last save.
    const double seats =
        db::number(*db::scalar(fx.db(), u"SELECT COALESCE(SUM(Salequan), 0) FROM Saletourhead"_s));
    // The workers store one line per seat, so the detail rows must equal the stored seat count.
    QCOMPARE(db::scalar(fx.db(), u"SELECT COUNT(*) FROM Saletourdetail"_s)->toInt(), qRound(seats));
}

// Workstations killed (kill -9) at random moments while they add, change and
// delete sales: whatever was committed is whole, whatever was not left no trace.
void SaleTourServiceTest::killedWorkstationsLeaveWholeSales() {
    MER_FRESH_DB(fx);
    // A capacity of 100000 is never used up, so no save in the churn is refused for seats.
    addTour(fx.db(), u"T1"_s, 100000);
    // Numbering is on, so every new sale draws its number from the shared counter.
    test::setNumbering(fx.db(), u"Y"_s);
    QRandomGenerator rng(QRandomGenerator::global()->generate());
    const quint32 seed = rng.generate();
    qInfo("seed %u", seed);
    // The kill timings and the workers' seeds all come from this one logged seed, so a failing run
    // can be repeated.
    QRandomGenerator moments(seed);
    for (int round = 0; round < 6; ++round) {
        QProcess a, b;
        for (QProcess* p : {&a, &b}) {
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p->start(QStringLiteral(SALETOUR_WORKER),
                     {fx.address(), u"churn"_s, u"T1"_s, QString::number(moments.generate())});
            QVERIFY(p->waitForStarted());
        }
        // Let them work, then kill each at its own random moment.
        QTest::qWait(300 + static_cast<int>(moments.bounded(700)));
        a.kill();
        // B is killed 0 to 99 ms after A, so the two stop at different points.
        QTest::qWait(static_cast<int>(moments.bounded(100)));
        b.kill();
        for (QProcess* p : {&a, &b}) {
            // A worker that has already stopped is not waited for, but it must still have crashed
            // rather than exited.
            if (p->state() != QProcess::NotRunning)
                QVERIFY(p->waitForFinished(60000));
            // A worker that stopped on its own met a failed statement.
            QCOMPARE(p->exitStatus(), QProcess::CrashExit);
        }
    }

    // Every sale keeps one line per seat; no line without its sale.
    QCOMPARE(db::scalar(fx.db(), u"SELECT COUNT(*) FROM Saletourhead h WHERE h.Salequan <> "
                                 u"(SELECT COUNT(*) FROM Saletourdetail d WHERE d.Docno = h.Docno)"_s)
                 ->toInt(),
             0);
    // No detail row may be left behind without its head, whichever step a kill interrupted.
    QCOMPARE(db::scalar(fx.db(), u"SELECT COUNT(*) FROM Saletourdetail d WHERE NOT EXISTS "
                                 u"(SELECT 1 FROM Saletourhead h WHERE h.Docno = d.Docno)"_s)
                 ->toInt(),
             0);
    // The seats are what the stored confirmed sales hold.
    const double held = db::number(*db::scalar(
        fx.db(), u"SELECT COALESCE(SUM(Salequan), 0) FROM Saletourhead WHERE Salestatus = 'CNF'"_s));
    // Free seats must equal 100000 less the seats held by the confirmed sales that survived.
    QCOMPARE(remaining(fx.db(), u"T1"_s), 100000.0 - held);
    // No document number may be stored twice.
    QCOMPARE(db::scalar(fx.db(), u"SELECT COUNT(*) - COUNT(DISTINCT Docno) FROM Saletourhead"_s)->toInt(), 0);
    // At least one sale must have been committed over the six rounds, so the checks above are not
    // passing on an empty table.
    QVERIFY(db::scalar(fx.db(), u"SELECT COUNT(*) FROM Saletourhead"_s)->toInt() > 0);
}

// Workstations A and B read sale D1; A stores first (a change, or the
// delete), then B acts on what it read. B's command is refused, names who
// stored and when (or that the sale is gone), and writes nothing; once B has
// read the sale again its change goes through.
void SaleTourServiceTest::staleChangesAndDeletesAreRefused_data() {
    // aDeletes and bDeletes choose whether each workstation deletes or changes D1; warning is the
    // expected start of B's refusal.
    QTest::addColumn<QString>("backend");
    QTest::addColumn<bool>("aDeletes");
    QTest::addColumn<bool>("bDeletes");
    QTest::addColumn<QString>("warning");
    const QString changed = u"เอกสารนี้ถูกแก้ไขโดยเครื่องอื่น (ผู้ใช้ PSA เวลา "_s;
    const QString deleted = u"เอกสารนี้ถูกลบโดยเครื่องอื่นแล้ว กรุณาเปิดใหม่"_s;
    const struct {
        const char* name;
        bool aDeletes, bDeletes;
        QString warning;
    } cases[] = {
        {"change after a change", false, false, changed},
        {"delete after a change", false, true, changed},
        {"change after a delete", true, false, deleted},
        {"delete after a delete", true, true, deleted},
    };
    // Every case is added once per back end.
    for (const char* backend : {"sqlite", "postgresql"})
        for (const auto& c : cases)
            QTest::addRow("%s %s", backend, c.name)
                << QString::fromLatin1(backend) << c.aDeletes << c.bDeletes << c.warning;
}

void SaleTourServiceTest::staleChangesAndDeletesAreRefused() {
    QFETCH(bool, aDeletes);
    QFETCH(bool, bDeletes);
    QFETCH(QString, warning);
    MER_FRESH_DB(fx);
    test::numberByHand(fx.db());
    addTour(fx.db(), u"T1"_s, 10);
    QVERIFY(tours::saveNew(fx.db(), sale(u"D1"_s, u"T1"_s, 1)).ok());
    // A second connection stands for workstation B, so its reads and saves are separate from A's.
    db::Database other = fx.openAnother(u"workstationB"_s);
    TourSale a = **tours::load(fx.db(), u"D1"_s);
    TourSale b = **tours::load(other, u"D1"_s);
    // A newly stored sale carries version 1.
    QCOMPARE(db::versionOf(a.head), QVariant(qint64(1)));

    // The saved-by stamp is set globally before each save, so the refusal can name the workstation
    // that stored last.
    db::setSavedBy(u"PSA"_s);
    a.head.set(u"Artel"_s, u"081-111-1111"_s);
    // The delete passes the version A read, so it is checked against the stored row just like a
    // change.
    QVERIFY(aDeletes ? tours::remove(fx.db(), u"D1"_s, db::versionOf(a.head)).ok()
                     : tours::saveChanges(fx.db(), a).ok());

    db::setSavedBy(u"PSB"_s);
    b.head.set(u"Comments"_s, u"ขอที่นั่งริมหน้าต่าง"_s);
    // withoutValue lets both results be compared the same way, whichever command B runs.
    const auto refused = bDeletes ? withoutValue(tours::remove(other, u"D1"_s, db::versionOf(b.head)))
                                  : withoutValue(tours::saveChanges(other, b));
    QVERIFY2(refused.isRefused(), qPrintable(refused.message()));
    QVERIFY2(refused.warning().startsWith(warning), qPrintable(refused.warning()));
    // A's delete gives the one seat back (10); a change keeps it held (9). B's refused command
    // moves none.
    QCOMPARE(remaining(fx.db(), u"T1"_s), aDeletes ? 10.0 : 9.0);
    if (aDeletes) {
        QCOMPARE(db::scalar(fx.db(), u"SELECT COUNT(*) FROM Saletourhead"_s)->toInt(), 0);
        return;
    }
    // After a change by A, the stored sale holds A's phone number, none of B's comment, and
    // version 2.
    TourSale stored = **tours::load(fx.db(), u"D1"_s);
    QCOMPARE(stored.head.text(u"Artel"_s), a.head.text(u"Artel"_s));
    QCOMPARE(stored.head.text(u"Comments"_s), QString());
    QCOMPARE(db::versionOf(stored.head), QVariant(qint64(2)));

    // Read again, B's change keeps A's and is stamped with B.
    b = **tours::load(other, u"D1"_s);
    b.head.set(u"Comments"_s, u"ขอที่นั่งริมหน้าต่าง"_s);
    QVERIFY(tours::saveChanges(other, b).ok());
    stored = **tours::load(fx.db(), u"D1"_s);
    QCOMPARE(stored.head.text(u"Artel"_s), a.head.text(u"Artel"_s));
    QCOMPARE(stored.head.text(u"Comments"_s), b.head.text(u"Comments"_s));
    QCOMPARE(db::scalar(fx.db(), u"SELECT Rowsavedby FROM Saletourhead"_s)->toString(), u"PSB"_s);
    // The global stamp is cleared so later tests are not saved under B's name.
    db::setSavedBy({});
}

// Two workstations each confirm 2 of a tour's last 3 seats. The first goes
// through; the second, which asked nothing (its count was read before the
// first save), is refused naming the 1 seat left, and goes through once its
// clerk chose to overbook, unless the company forbids it. A change counts the
// sale's own seats as free for it.
void SaleTourServiceTest::theLastSeatsAreConfirmedOnceUnlessOverbooked() {
    using tours::Overbook;
    MER_FRESH_DB(fx);
    test::numberByHand(fx.db());
    addTour(fx.db(), u"T1"_s, 3);
    db::Database other = fx.openAnother(u"workstationB"_s);
    // Before any save, 3 free seats cover 2 seats on both connections, so neither workstation is
    // asked anything.
    QVERIFY(!tours::seatShortage(fx.db(), sale(u"A1"_s, u"T1"_s, 2))->has_value());
    QVERIFY(!tours::seatShortage(other, sale(u"B1"_s, u"T1"_s, 2))->has_value());
    // A confirms 2 seats, leaving 3 - 2 = 1.
    QVERIFY(tours::saveNew(fx.db(), sale(u"A1"_s, u"T1"_s, 2), Overbook::Refused).ok());

    // B asked nothing and may not overbook, so the save is refused naming the 1 seat left.
    auto refused = tours::saveNew(other, sale(u"B1"_s, u"T1"_s, 2), Overbook::Refused);
    QCOMPARE(refused.warning(), tours::overbookRefused(1));
    QVERIFY(refused.warning().startsWith(u"ที่นั่งคงเหลือ 1 ที่ "_s));
    QCOMPARE(remaining(fx.db(), u"T1"_s), 1.0);
    // Asked again now, B is short, with 1 seat left, and not limited, since the company has no
    // seat limit set yet.
    auto shortage = tours::seatShortage(other, sale(u"B1"_s, u"T1"_s, 2));
    QVERIFY(shortage && shortage->has_value());
    QCOMPARE((*shortage)->left, 1.0);
    QVERIFY(!(*shortage)->limited);
    QVERIFY(tours::overbookQuestion(1) == u"ที่นั่งคงเหลือ 1 ที่ ต้องการยืนยันเกินจำนวนหรือไม่?"_s);
    // Waiting list holds no seats: never asked.
    QVERIFY(!tours::seatShortage(other, sale(u"B1"_s, u"T1"_s, 2, u"W/L"_s))->has_value());

    // A's own two seats are free for a change of A1.
    QVERIFY(!tours::seatShortage(fx.db(), sale(u"A1"_s, u"T1"_s, 3))->has_value());
    QVERIFY(tours::seatShortage(fx.db(), sale(u"A1"_s, u"T1"_s, 4))->has_value());

    // With Seatlimit "Y" a shortage is marked limited, and even a clerk's Allowed choice is
    // refused.
    test::setOneRow(fx.db(), "Company", {{u"Seatlimit"_s, u"Y"_s}});
    QVERIFY((*tours::seatShortage(other, sale(u"B1"_s, u"T1"_s, 2)))->limited);
    QCOMPARE(tours::saveNew(other, sale(u"B1"_s, u"T1"_s, 2), Overbook::Allowed).warning(),
             tours::overbookRefused(1));
    // With Seatlimit "N" the overbooked sale is stored: 1 - 2 = -1.
    test::setOneRow(fx.db(), "Company", {{u"Seatlimit"_s, u"N"_s}});
    QVERIFY(tours::saveNew(other, sale(u"B1"_s, u"T1"_s, 2), Overbook::Allowed).ok());
    QCOMPARE(remaining(fx.db(), u"T1"_s), -1.0);
}

// Runs the tests without a GUI application; the moc output is included because the Q_OBJECT class
// is declared in this source file.
QTEST_GUILESS_MAIN(SaleTourServiceTest)
#include "test_saletourservice.moc"
