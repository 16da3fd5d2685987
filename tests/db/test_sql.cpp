// Statement running, transactions and row reading on both back ends.

#include "support/dbfixture.h"

#include "db/catalogue.h"
#include "db/cursor.h"
#include "db/prepared.h"
#include "db/record.h"
#include "db/schema.h"
#include "db/sql.h"
#include "db/statementwatch.h"

#include <QTest>

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <future>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace mer;

Q_DECLARE_METATYPE(mer::db::Cursor::Fetch)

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
    void twoColumnKeyUpdatesAndDeletesItsRowOnly_data() { test::addBackendColumn(), test::addBackendRows(); }
    void twoColumnKeyUpdatesAndDeletesItsRowOnly();
    void severalConditionsSelectAndDeleteTheRowsMeetingAll_data() {
        test::addBackendColumn(), test::addBackendRows();
    }
    void severalConditionsSelectAndDeleteTheRowsMeetingAll();
    void likeMatchesTheTextAsTyped_data();
    void likeMatchesTheTextAsTyped();
    void dateRangeIsInclusive_data() { test::addBackendColumn(), test::addBackendRows(); }
    void dateRangeIsInclusive();
    void driverMessageReachesTheCaller_data() { test::addBackendColumn(), test::addBackendRows(); }
    void driverMessageReachesTheCaller();
    void cursorReadsAsTheDriverDoes_data();
    void cursorReadsAsTheDriverDoes();
    void cursorBindsAsTheDriverDoes_data();
    void cursorBindsAsTheDriverDoes();
    void cursorReportsBadStatements_data() { test::addBackendColumn(), test::addBackendRows(); }
    void cursorReportsBadStatements();
    void keptStatementsFollowTheTableMadeAgain_data() { test::addBackendColumn(), test::addBackendRows(); }
    void keptStatementsFollowTheTableMadeAgain();
    void lockHeldElsewhereSaysSoAndWritesNothing_data() { test::addBackendColumn(), test::addBackendRows(); }
    void lockHeldElsewhereSaysSoAndWritesNothing();
    void serverThatNeverAnswersTimesOut();
    void slowStatementsEndAtTheirTimeOut();
    void frozenServerEndsTheStatement();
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

void SqlTest::twoColumnKeyUpdatesAndDeletesItsRowOnly() {
    // Price-list heads are keyed by package and supplier: rows that share
    // either column with the one changed stay as they were.
    MER_FRESH_DB(fx);
    const db::TableDef& head = db::tableDef(u"Packagepricehead");
    for (const auto& [package, supplier] :
         {std::pair{u"P1"_s, u"A1"_s}, {u"P1"_s, u"A2"_s}, {u"P2"_s, u"A1"_s}})
        QVERIFY(db::insertRow(
                    fx.db(), head,
                    db::Row::fromMap(
                        {{u"Packagecode"_s, package}, {u"Apcode"_s, supplier}, {u"Apname"_s, u"เดิม"_s}}))
                    .ok());
    const auto names = [&] {
        QStringList out;
        auto q =
            db::run(fx.db(), u"SELECT Packagecode, Apcode, Apname FROM Packagepricehead ORDER BY 1, 2"_s);
        while (q && q->next())
            out << q->value(0).toString() + u' ' + q->value(1).toString() + u' ' + q->value(2).toString();
        return out;
    };
    QVERIFY(db::updateRow(fx.db(), head,
                          db::Row::fromMap(
                              {{u"Packagecode"_s, u"p1"_s}, {u"Apcode"_s, u"A2"_s}, {u"Apname"_s, u"ใหม่"_s}}))
                .ok());
    QCOMPARE(names(), (QStringList{u"P1 A1 เดิม"_s, u"P1 A2 ใหม่"_s, u"P2 A1 เดิม"_s}));
    auto found = db::findByKey(fx.db(), head, {u"P1"_s, u"A2"_s});
    QVERIFY(found.ok() && found->has_value());
    QCOMPARE((*found)->text(u"Apname"_s), u"ใหม่"_s);

    QVERIFY(db::deleteByKey(fx.db(), head, {u"P2"_s, u"A1"_s}).ok());
    QCOMPARE(names(), (QStringList{u"P1 A1 เดิม"_s, u"P1 A2 ใหม่"_s}));
    // The key is package then supplier: the other way round names no row.
    QVERIFY(db::deleteByKey(fx.db(), head, {u"A1"_s, u"P1"_s}).ok());
    QCOMPARE(names().size(), 2);
    QVERIFY(db::deleteByKey(fx.db(), head, {u"P1"_s, u"A1"_s}).ok());
    QCOMPARE(names(), QStringList{u"P1 A2 ใหม่"_s});
}

void SqlTest::severalConditionsSelectAndDeleteTheRowsMeetingAll() {
    // A price list's lines belong to a package and a supplier: the lines of
    // either alone are not the list's. Codes compare as stored.
    MER_FRESH_DB(fx);
    const db::TableDef& lines = db::tableDef(u"Packagepricedetail");
    for (const auto& [package, supplier, price] : {std::tuple{u"P1"_s, u"A1"_s, u"B"_s},
                                                   {u"P1"_s, u"A1"_s, u"A"_s},
                                                   {u"P1"_s, u"A2"_s, u"C"_s},
                                                   {u"P2"_s, u"A1"_s, u"D"_s}})
        QVERIFY(db::insertRow(
                    fx.db(), lines,
                    db::Row::fromMap(
                        {{u"Packagecode"_s, package}, {u"Apcode"_s, supplier}, {u"Pricecode"_s, price}}))
                    .ok());
    const auto priceCodes = [&](const QString& package, const QString& supplier) {
        QStringList out;
        auto rows =
            db::selectWhere(fx.db(), lines, {{"Packagecode", package}, {"Apcode", supplier}}, u"Pricecode"_s);
        if (!rows)
            return QStringList{rows.error()};
        for (const db::Row& r : *rows)
            out << r.text(u"Pricecode"_s);
        return out;
    };
    QCOMPARE(priceCodes(u" p1"_s, u"a1 "_s), (QStringList{u"A"_s, u"B"_s}));
    QCOMPARE(priceCodes(u"P2"_s, u"A2"_s), QStringList());

    QVERIFY(db::deleteWhere(fx.db(), lines, {{"Packagecode", u"p1"_s}, {"Apcode", u"A1"_s}}).ok());
    QCOMPARE(priceCodes(u"P1"_s, u"A1"_s), QStringList());
    QCOMPARE(priceCodes(u"P1"_s, u"A2"_s), QStringList{u"C"_s});
    QCOMPARE(priceCodes(u"P2"_s, u"A1"_s), QStringList{u"D"_s});
}

void SqlTest::likeMatchesTheTextAsTyped_data() {
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("match");     // db::LikeMatch
    QTest::addColumn<QString>("found"); // the codes, in order
    const struct {
        const char* name;
        QString text;
        db::LikeMatch match;
        QString found;
    } cases[] = {
        {"percent alone", u"%"_s, db::LikeMatch::Anywhere, u"P1"_s},
        {"percent in a prefix", u"100%"_s, db::LikeMatch::Prefix, u"P1"_s},
        {"underscore", u"A_B"_s, db::LikeMatch::Whole, u"U1"_s},
        {"underscore anywhere", u"_"_s, db::LikeMatch::Anywhere, u"U1"_s},
        {"backslash", u"C:\\t"_s, db::LikeMatch::Prefix, u"B1"_s},
        {"suffix", u"ทัวร์"_s, db::LikeMatch::Suffix, u"P1,P2"_s},
        {"whole ignores case", u"axb"_s, db::LikeMatch::Whole, u"U2"_s},
        {"whole is not a prefix", u"A"_s, db::LikeMatch::Whole, QString()},
    };
    for (const char* backend : {"sqlite", "postgresql"})
        for (const auto& c : cases)
            QTest::addRow("%s: %s", backend, c.name)
                << QString::fromLatin1(backend) << c.text << int(c.match) << c.found;
}

// What the user types is found as typed: %, _ and \ are plain characters.
void SqlTest::likeMatchesTheTextAsTyped() {
    MER_FRESH_DB(fx);
    QFETCH(QString, text);
    QFETCH(int, match);
    QFETCH(QString, found);
    const std::pair<QString, QString> rows[] = {{u"P1"_s, u"100% ทัวร์"_s}, {u"P2"_s, u"1000 ทัวร์"_s},
                                                {u"U1"_s, u"A_B"_s},      {u"U2"_s, u"AxB"_s},
                                                {u"B1"_s, u"C:\\temp"_s}, {u"B2"_s, u"C:xtemp"_s}};
    for (const auto& [code, description] : rows)
        QVERIFY(db::execute(fx.db(), u"INSERT INTO Departcode VALUES (?, ?)"_s, {code, description}).ok());
    auto q = db::run(fx.db(),
                     u"SELECT Departcode FROM Departcode WHERE "_s + fx.db().dialect().like(u"Departdes"_s) +
                         u" ORDER BY Departcode"_s,
                     {db::likePattern(text, db::LikeMatch(match))});
    QVERIFY2(q, qPrintable(q.error()));
    QStringList codes;
    while (q->next())
        codes << q->value(0).toString();
    QCOMPARE(codes.join(u','), found);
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

void SqlTest::cursorReadsAsTheDriverDoes_data() {
    QTest::addColumn<QString>("backend");
    QTest::addColumn<db::Cursor::Fetch>("fetch");
    for (const char* backend : {"sqlite", "postgresql"})
        for (const auto& [name, fetch] : {std::pair{"streamed", db::Cursor::Fetch::Streamed},
                                          std::pair{"whole", db::Cursor::Fetch::Whole}})
            QTest::addRow("%s, %s", backend, name) << QString::fromLatin1(backend) << fetch;
}

// The cursor reads lookups' rows on SQLite past Qt's driver, and whole
// results on PostgreSQL straight from libpq: every reader of a value must see
// what it sees through the driver.
void SqlTest::cursorReadsAsTheDriverDoes() {
    MER_FRESH_DB(fx);
    QFETCH(db::Cursor::Fetch, fetch);
    const QString insert = u"INSERT INTO Saletourhead (Docno, Days, Tourname, Salequan, Taxrate, Totalall, "
                           u"Arname) VALUES (?, ?, ?, ?, ?, ?, ?)"_s;
    QVERIFY(db::execute(fx.db(), insert,
                        {u"S1"_s, QDate(2026, 2, 28), u"เชียงใหม่ 3 วัน"_s, 12.5, 7.0,
                         db::param(*Money::fromString(u"12345678901.2345")), u""_s})
                .ok());
    // A row of NULLs but its key.
    QVERIFY(db::execute(fx.db(), u"INSERT INTO Saletourhead (Docno) VALUES (?)"_s, {u"S2"_s}).ok());

    const QString select = u"SELECT Docno, Days, Tourname, Salequan, Taxrate, Totalall, Arname, 42 AS Whole "
                           u"FROM Saletourhead ORDER BY Docno"_s;
    // One result at a time: PostgreSQL's driver streams a forward-only
    // result and loses it when another statement runs on the connection.
    QList<QVariantList> expectedRows;
    {
        auto q = db::run(fx.db(), select);
        QVERIFY(q.ok());
        while (q->next()) {
            QVariantList row;
            for (int i = 0; i < 8; ++i)
                row << q->value(i);
            expectedRows << row;
        }
    }
    auto c = db::Cursor::open(fx.db(), select, {}, fetch);
    QVERIFY2(c.ok(), qPrintable(c.error()));
    // Debian's Qt runs its SQLite driver on the system library: the fast path
    // must be the one these tests exercise.
    QCOMPARE(c->readsDirectly(), fx.db().backend() == db::Backend::SQLite);
    QCOMPARE(c->columnCount(), 8);
    QCOMPARE(c->indexOf(u"TOURNAME"), 2);
    QCOMPARE(c->indexOf(u"Nosuch"), -1);
    int rows = 0;
    for (const QVariantList& expectedRow : expectedRows) {
        QVERIFY(c->next());
        ++rows;
        for (int i = 0; i < 8; ++i) {
            const QVariant expected = expectedRow.at(i), got = c->value(i);
            QCOMPARE(got.metaType(), expected.metaType());
            QCOMPARE(c->isNull(i), expected.isNull());
            QCOMPARE(c->text(i), db::text(expected));
            QCOMPARE(db::text(got), db::text(expected));
            QCOMPARE(db::number(got), db::number(expected));
            QCOMPARE(db::money(got).units(), db::money(expected).units());
            QCOMPARE(db::date(got), db::date(expected));
        }
    }
    QCOMPARE(rows, 2);
    QVERIFY(!c->next());
    QVERIFY(c->error().isEmpty());
}

void SqlTest::cursorBindsAsTheDriverDoes_data() {
    QTest::addColumn<QVariant>("value");
    QTest::newRow("thai text") << QVariant(u"ทัวร์ญี่ปุ่น"_s);
    QTest::newRow("empty text") << QVariant(u""_s);
    QTest::newRow("null text") << QVariant(QString());
    QTest::newRow("no value") << QVariant();
    QTest::newRow("date") << db::param(QDate(2026, 12, 31));
    QTest::newRow("no date") << db::param(QDate());
    QTest::newRow("date and time") << QVariant(QDateTime(QDate(2026, 2, 28), QTime(13, 45, 30, 250)));
    QTest::newRow("time") << QVariant(QTime(8, 5));
    QTest::newRow("int") << QVariant(3);
    QTest::newRow("bool") << QVariant(true);
    QTest::newRow("unsigned") << QVariant(4000000000u);
    QTest::newRow("64-bit") << QVariant(qint64(9007199254740993));
    QTest::newRow("unsigned 64-bit") << QVariant(quint64(18446744073709551615ull));
    QTest::newRow("double") << QVariant(7.5);
    QTest::newRow("float") << QVariant(2.25f);
    QTest::newRow("money") << db::param(*Money::fromString(u"1500.25"));
    QTest::newRow("bytes") << QVariant(QByteArray("\x00\xff", 2));
}

// Every kind of value reaches SQLite as the same type and value through the
// cursor as through Qt's driver, so a statement finds what the driver wrote.
void SqlTest::cursorBindsAsTheDriverDoes() {
    QFETCH(QVariant, value);
    test::FreshDatabase fx(u"sqlite"_s);
    QVERIFY(fx.ok());
    const QString sql = u"SELECT typeof(?), quote(?)"_s;
    auto q = db::run(fx.db(), sql, {value, value});
    QVERIFY2(q.ok(), qPrintable(q.error()));
    QVERIFY(q->next());
    const QString driverType = q->value(0).toString(), driverValue = q->value(1).toString();
    q->finish();
    auto c = db::Cursor::open(fx.db(), sql, {value, value});
    QVERIFY2(c.ok(), qPrintable(c.error()));
    QVERIFY(c->next());
    QCOMPARE(c->text(0), driverType);
    QCOMPARE(c->text(1), driverValue);
    QVERIFY(!c->next());
    QVERIFY(!c->next()); // a finished statement does not run again
}

void SqlTest::cursorReportsBadStatements() {
    MER_FRESH_DB(fx);
    auto bad = db::Cursor::open(fx.db(), u"SELECT Nosuchcolumn FROM Departcode"_s);
    QVERIFY(!bad.ok());
    QVERIFY(bad.error().contains(u"nosuchcolumn"_s, Qt::CaseInsensitive));
    auto missing = db::Cursor::open(fx.db(), u"SELECT Departcode FROM Departcode WHERE Departcode = ?"_s);
    QVERIFY(!missing.ok());
    if (fx.db().backend() == db::Backend::SQLite) {
        // Only the first of two statements would run: refused, as the driver does.
        auto two = db::Cursor::open(fx.db(), u"SELECT 1; DELETE FROM Departcode"_s);
        QVERIFY(!two.ok());
    }
}

// The statements a connection keeps prepared still serve when their table
// is made again (as a restore makes an SQLite file's tables), and one that no
// longer fits its table (prepared on PostgreSQL against another type of a
// column it reads) is prepared again instead of failing every read after.
void SqlTest::keptStatementsFollowTheTableMadeAgain() {
    MER_FRESH_DB(fx);
    const db::Database& db = fx.db();
    const db::TableDef& t = db::tableDef("Departcode");
    const auto save = [&](const QString& code, const QString& name) {
        return db::inTransaction(db, [&]() -> Status {
            if (Status s = db::insertRow(db, t, {{u"Departcode"_s, code}, {u"Departdes"_s, u"-"_s}}); !s)
                return s;
            return db::updateRow(db, t, {{u"Departcode"_s, code}, {u"Departdes"_s, name}});
        });
    };
    const auto stored = [&](const QString& code) {
        auto row = db::findByKey(db, t, {code});
        return row.ok() && *row ? (*row)->text(u"Departdes"_s) : u"<none>"_s;
    };
    const auto check = [&](const QString& code, const QString& name) {
        const Status saved = save(code, name);
        QVERIFY2(saved.ok(), qPrintable(saved.error()));
        QCOMPARE(stored(code), name);
    };
    // PostgreSQL prepares a statement the second time it runs.
    check(u"D1"_s, u"บัญชี"_s);
    check(u"D2"_s, u"การเงิน"_s);
    QVERIFY(db::preparedCount(db) > 0);

    QVERIFY(db::execute(db, u"DROP TABLE Departcode"_s).ok());
    for (const QString& sql : db::createTableStatements(db, t))
        QVERIFY(db::execute(db, sql).ok());
    QCOMPARE(stored(u"D1"_s), u"<none>"_s);
    check(u"D3"_s, u"ขาย"_s);
    check(u"D4"_s, u"ผลิต"_s);

    QVERIFY(db::execute(db, u"DROP TABLE Departcode"_s).ok());
    QVERIFY(
        db::execute(db, u"CREATE TABLE Departcode (Departcode VARCHAR(20), Departdes VARCHAR(80))"_s).ok());
    QCOMPARE(stored(u"D3"_s), u"<none>"_s);
    check(u"D5"_s, u"คลังสินค้า"_s);
}

// A save that waits too long for another workstation's lock fails with the
// one message both back ends give, and leaves nothing of itself.
void SqlTest::lockHeldElsewhereSaysSoAndWritesNothing() {
    MER_FRESH_DB(fx);
    QVERIFY(db::execute(fx.db(), u"CREATE TABLE Held (Id INTEGER, Name TEXT)"_s).ok());
    QVERIFY(db::execute(fx.db(), u"INSERT INTO Held VALUES (1, 'first')"_s).ok());
    auto other = test::openAddress(fx.address(), u"other_workstation"_s);
    QVERIFY(other.ok());
    // The waits are shortened here; the programs wait 30 s on both back ends.
    QVERIFY(db::execute(*other, fx.db().backend() == db::Backend::SQLite ? u"PRAGMA busy_timeout=200"_s
                                                                         : u"SET lock_timeout = '200ms'"_s)
                .ok());
    {
        db::Transaction holder(fx.db());
        QVERIFY(holder.started().ok());
        QVERIFY(db::execute(fx.db(), u"UPDATE Held SET Name = 'holder' WHERE Id = 1"_s).ok());
        const Status saved = db::inTransaction(*other, [&]() -> Status {
            if (Status s = db::execute(*other, u"INSERT INTO Held VALUES (2, 'second')"_s); !s)
                return s;
            return db::execute(*other, u"UPDATE Held SET Name = 'other' WHERE Id = 1"_s);
        });
        QVERIFY(!saved.ok());
        QCOMPARE(saved.error(), db::kLockTimeoutMessage);
    } // the holder rolls back
    QCOMPARE(db::scalar(*other, u"SELECT COUNT(*) FROM Held"_s)->toInt(), 1);
    QCOMPARE(db::text(*db::scalar(*other, u"SELECT Name FROM Held"_s)), u"first"_s);
    other->close();
}

// A server that takes the connection and never answers is given up after the
// settings' time-out, with the driver's message.
void SqlTest::serverThatNeverAnswersTimesOut() {
    if (!QSqlDatabase::isDriverAvailable(u"QPSQL"_s))
        QSKIP("no PostgreSQL driver");
    // A listening socket whose backlog completes the handshake; nothing is
    // ever read from it or sent.
    const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
    QVERIFY(silent >= 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    QVERIFY(::bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0);
    QVERIFY(::listen(silent, 4) == 0);
    QVERIFY(::getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length) == 0);
    db::Settings settings;
    settings.backend = db::Backend::PostgreSQL;
    settings.pgHost = u"127.0.0.1"_s;
    settings.pgPort = ntohs(address.sin_port);
    settings.pgUser = u"nobody"_s;
    settings.pgConnectTimeout = 2;
    auto db = db::Database::open(settings, QString(), u"silent"_s);
    ::close(silent);
    QVERIFY(!db.ok());
    QVERIFY2(db.error().contains(u"timeout"_s, Qt::CaseInsensitive), qPrintable(db.error()));
}

// A statement the server works on past its time-out is ended by the server:
// the save's time-out inside a write transaction, the report's elsewhere.
void SqlTest::slowStatementsEndAtTheirTimeOut() {
    test::FreshDatabase fx(u"postgresql"_s);
    if (!fx.ok())
        QSKIP(qPrintable(fx.skipReason()));
    QVERIFY(db::setTimeouts(fx.db(), {1, 4}).ok());
    const QString sleep = u"SELECT pg_sleep(2)"_s;
    QVERIFY(db::scalar(fx.db(), sleep).ok()); // a report may take 4 s
    db::Transaction tx(fx.db());
    QVERIFY(tx.started().ok());
    auto saved = db::scalar(fx.db(), sleep);
    QVERIFY(!saved.ok());
    QVERIFY2(saved.error().contains(u"เกินกำหนด"_s), qPrintable(saved.error()));
}

// A server frozen in the middle of the work (its process stopped) cannot end
// the statement itself: the watch gives up on it after the time-out, with a
// message, instead of waiting for as long as it stays frozen.
void SqlTest::frozenServerEndsTheStatement() {
    test::FreshDatabase fx(u"postgresql"_s);
    if (!fx.ok())
        QSKIP(qPrintable(fx.skipReason()));
    QVERIFY(db::setTimeouts(fx.db(), {1, 1}).ok());
    const auto pid = db::scalar(fx.db(), u"SELECT pg_backend_pid()"_s);
    QVERIFY(pid);
    const pid_t backend = static_cast<pid_t>(pid->toLongLong());
    QVERIFY(::kill(backend, SIGSTOP) == 0);
    // Should the watch fail, the server wakes after a while and the test
    // fails instead of hanging with a stopped server.
    std::promise<void> answered;
    std::thread thaw([backend, done = answered.get_future()] {
        if (done.wait_for(std::chrono::seconds(30)) == std::future_status::timeout)
            ::kill(backend, SIGCONT);
    });
    auto answer = db::scalar(fx.db(), u"SELECT COUNT(*) FROM Departcode"_s);
    ::kill(backend, SIGCONT);
    answered.set_value();
    thaw.join();
    QVERIFY(!answer.ok());
    QCOMPARE(answer.error(), db::serverSilentMessage(1));
}

QTEST_GUILESS_MAIN(SqlTest)
#include "test_sql.moc"
