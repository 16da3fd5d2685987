// Statement running, transactions and row reading on both back ends.

#include "support/dbfixture.h"

#include "db/sql.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace mer;

class SqlTest : public QObject {
    Q_OBJECT
private slots:
    void nullsReadAsEmptyAndZero_data() { test::addBackendColumn(), test::addBackendRows(); }
    void nullsReadAsEmptyAndZero();
    void moneyIsExact_data() { test::addBackendColumn(), test::addBackendRows(); }
    void moneyIsExact();
    void failedTransactionLeavesNothing_data() { test::addBackendColumn(), test::addBackendRows(); }
    void failedTransactionLeavesNothing();
    void likeIgnoresCase_data() { test::addBackendColumn(), test::addBackendRows(); }
    void likeIgnoresCase();
    void dateRangeIsInclusive_data() { test::addBackendColumn(), test::addBackendRows(); }
    void dateRangeIsInclusive();
    void driverMessageReachesTheCaller_data() { test::addBackendColumn(), test::addBackendRows(); }
    void driverMessageReachesTheCaller();
};

void SqlTest::nullsReadAsEmptyAndZero() {
    MER_FRESH_DB(fx);
    QVERIFY(db::execute(fx.db(), u"INSERT INTO Saletourpay (Docno) VALUES (?)"_s, {u"D1"_s}).ok());
    auto q = db::run(fx.db(), u"SELECT * FROM Saletourpay"_s);
    QVERIFY(q && q->next());
    QCOMPARE(db::text(*q, u"Part"_s), QString());
    QVERIFY(!db::text(*q, u"Part"_s).isNull() || db::text(*q, u"Part"_s).isEmpty());
    QCOMPARE(db::money(*q, u"Paymoney"_s).units(), 0);
    QVERIFY(!db::date(*q, u"Daypay"_s).isValid());
}

void SqlTest::moneyIsExact() {
    MER_FRESH_DB(fx);
    // Amounts that a double cannot hold exactly must come back to the satang.
    const Money amounts[] = {*Money::fromString(u"0.10"), *Money::fromString(u"12345678901.2345"),
                             *Money::fromString(u"-0.0001"), *Money::fromString(u"9999999.99")};
    int i = 0;
    for (const Money& m : amounts)
        QVERIFY(db::execute(fx.db(), u"INSERT INTO Saletourpay (Docno, Paymoney) VALUES (?, ?)"_s,
                            {u"D%1"_s.arg(i++), db::param(m)})
                    .ok());
    auto q = db::run(fx.db(), u"SELECT Paymoney FROM Saletourpay ORDER BY Docno"_s);
    QVERIFY(q.ok());
    for (const Money& m : amounts) {
        QVERIFY(q->next());
        QCOMPARE(db::money(q->value(0)).units(), m.units());
    }
    auto sum = db::scalar(fx.db(), u"SELECT SUM(Paymoney) FROM Saletourpay"_s);
    Money expected;
    for (const Money& m : amounts)
        expected += m;
    QCOMPARE(db::money(*sum).units(), expected.units());
}

void SqlTest::failedTransactionLeavesNothing() {
    MER_FRESH_DB(fx);
    auto r = db::inTransaction(fx.db(), [&]() -> Status {
        if (Status s = db::execute(fx.db(), u"INSERT INTO Departcode VALUES (?, ?)"_s, {u"D1"_s, u"ก"_s}); !s)
            return s;
        // The second insert breaks the key: the first must go too.
        return db::execute(fx.db(), u"INSERT INTO Departcode VALUES (?, ?)"_s, {u"D1"_s, u"ข"_s});
    });
    QVERIFY(!r.ok());
    QVERIFY(!r.error().isEmpty());
    QCOMPARE(db::scalar(fx.db(), u"SELECT COUNT(*) FROM Departcode"_s)->toInt(), 0);

    // The connection is usable afterwards and a good transaction commits.
    auto good = db::inTransaction(fx.db(), [&]() -> Status {
        return db::execute(fx.db(), u"INSERT INTO Departcode VALUES (?, ?)"_s, {u"D2"_s, u"ค"_s});
    });
    QVERIFY2(good.ok(), qPrintable(good.error()));
    QCOMPARE(db::scalar(fx.db(), u"SELECT COUNT(*) FROM Departcode"_s)->toInt(), 1);
}

void SqlTest::likeIgnoresCase() {
    MER_FRESH_DB(fx);
    QVERIFY(db::execute(fx.db(), u"INSERT INTO Departcode VALUES (?, ?)"_s, {u"SALES"_s, u"Sales ฝ่ายขาย"_s})
                .ok());
    const QString sql = u"SELECT COUNT(*) FROM Departcode WHERE "_s + fx.db().dialect().like(u"Departdes"_s);
    QCOMPARE(db::scalar(fx.db(), sql, {u"sales%"_s})->toInt(), 1);
    QCOMPARE(db::scalar(fx.db(), sql, {u"%ฝ่าย%"_s})->toInt(), 1);
    const QString byCode =
        u"SELECT COUNT(*) FROM Departcode WHERE "_s + fx.db().dialect().like(u"Departcode"_s);
    QCOMPARE(db::scalar(fx.db(), byCode, {u"sal%"_s})->toInt(), 1);
}

void SqlTest::dateRangeIsInclusive() {
    MER_FRESH_DB(fx);
    for (int day : {1, 15, 31})
        QVERIFY(db::execute(fx.db(), u"INSERT INTO Saletourpay (Docno, Daypay) VALUES (?, ?)"_s,
                            {u"D%1"_s.arg(day), QDate(2026, 1, day)})
                    .ok());
    auto n = db::scalar(fx.db(), u"SELECT COUNT(*) FROM Saletourpay WHERE Daypay BETWEEN ? AND ?"_s,
                        {QDate(2026, 1, 1), QDate(2026, 1, 31)});
    QCOMPARE(n->toInt(), 3);
    n = db::scalar(fx.db(), u"SELECT COUNT(*) FROM Saletourpay WHERE Daypay BETWEEN ? AND ?"_s,
                   {QDate(2026, 1, 2), QDate(2026, 1, 30)});
    QCOMPARE(n->toInt(), 1);
}

void SqlTest::driverMessageReachesTheCaller() {
    MER_FRESH_DB(fx);
    auto r = db::run(fx.db(), u"SELECT Nosuchcolumn FROM Departcode"_s);
    QVERIFY(!r.ok());
    QVERIFY(r.error().contains(u"nosuchcolumn"_s, Qt::CaseInsensitive));
}

QTEST_GUILESS_MAIN(SqlTest)
#include "test_sql.moc"
