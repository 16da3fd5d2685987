// The yearly purge on both back ends: exactly one year's documents go, all or
// nothing, and only for a program user with his password.

#include "maintenancefixture.h"

#include "maintenance/services/purge.h"

using namespace Qt::StringLiterals;
using namespace mer;

namespace {

// Documents dated on both sides of each end of 2005, in every purged kind
// and in the package sales that stay; the sample values fill the rest.
struct Kind {
    QString prefix; // of the document numbers or tour codes
    const char* head;
    const char* dateColumn;
    const char* key;
    QStringList lines;
};

const QList<Kind>& kinds() {
    static const QList<Kind> all = {
        {u"SA"_s, "Salehead", "Days", "Docno", {u"Saledetail"_s}},
        {u"TS"_s, "Saletourhead", "Days", "Docno", {u"Saletourdetail"_s, u"Saletourpay"_s}},
        {u"SI"_s, "Surinhead", "Days", "Docno", {u"Surindetail"_s}},
        {u"SO"_s, "Surouthead", "Days", "Docno", {u"Suroutdetail"_s}},
        {u"TL"_s,
         "Tourlistmain",
         "Beginday",
         "Tourcode",
         {u"Tourlistagency"_s, u"Tourlistcity"_s, u"Tourlisthotel"_s, u"Tourlistprice"_s, u"TourlistMemo"_s,
          u"Tourlistreader"_s, u"Tourlistticket"_s, u"Tourlistvisa"_s}},
        {u"RL"_s, "Roomlisthead", "Days", "Docno", {u"Roomlistdetail"_s}},
        {u"CO"_s, "Costhead", "Days", "Docno", {u"Costdetail"_s, u"Pricedetail"_s}},
        {u"PK"_s, "Salepackagehead", "Days", "Docno", {u"Salepackagedetail"_s, u"Salepackagepay"_s}},
    };
    return all;
}

const QList<QPair<QString, QDate>> kDays = {
    {u"Y04"_s, QDate(2004, 12, 31)},
    {u"Y05A"_s, QDate(2005, 1, 1)},
    {u"Y05B"_s, QDate(2005, 12, 31)},
    {u"Y06"_s, QDate(2006, 1, 1)},
};

void insert(const db::Database& db, const QString& table, const QVariantMap& values) {
    const Status s = db::insertRow(db, db::tableDef(table), db::Row::fromMap(values));
    QVERIFY2(s.ok(), qPrintable(table + u": "_s + s.error()));
}

void seed(const db::Database& db) {
    for (const Kind& k : kinds()) {
        const QString head = QString::fromLatin1(k.head);
        for (const auto& [suffix, day] : kDays) {
            const QString key = k.prefix + suffix;
            insert(db, head, {{QString::fromLatin1(k.key), key}, {QString::fromLatin1(k.dateColumn), day}});
            for (const QString& line : k.lines)
                insert(db, line, {{QString::fromLatin1(k.key), key}});
        }
    }
    // A tour that begins on the first day of 2005, sold in 2004: the tour
    // goes with 2005, the sale stays for 2004.
    insert(db, u"Saletourhead"_s,
           {{u"Docno"_s, u"EARLY"_s}, {u"Days"_s, QDate(2004, 11, 1)}, {u"Tourcode"_s, u"TLY05A"_s}});
    const auto user = [&](const QString& code, const QString& prguser, const QString& password) {
        insert(db, u"Personcode"_s,
               {{u"Personcode"_s, code},
                {u"Personname"_s, QString(u"พนักงาน "_s + code)},
                {u"Prguser"_s, prguser}});
        QVERIFY(db::execute(db, u"UPDATE Personcode SET Password = ? WHERE Personcode = ?"_s,
                            {hashPassword(password), code})
                    .ok());
    };
    user(u"U1"_s, u"Y"_s, u"secret"_s);
    user(u"U2"_s, u"N"_s, u"secret"_s);
    insert(db, u"Departcode"_s, {{u"Departcode"_s, u"D1"_s}, {u"Departdes"_s, u"ขาย"_s}});
}

// What remains of 2005's purge: every table as before, less the 2005 rows
// of the purged kinds.
test::Tables expectedAfterPurge(const test::Tables& before) {
    test::Tables expected = before;
    for (const Kind& k : kinds()) {
        if (k.prefix == u"PK")
            continue;
        const QString& prefix = k.prefix;
        for (const QString& table : QStringList{QString::fromLatin1(k.head)} + k.lines) {
            QStringList& rows = expected[table.toLower()];
            rows.removeIf([&](const QString& row) {
                return row.startsWith(prefix + u"Y05A |"_s) || row.startsWith(prefix + u"Y05B |"_s);
            });
        }
    }
    return expected;
}

} // namespace

class PurgeTest : public QObject {
    Q_OBJECT
private slots:
    void purgesExactlyOneYear_data() { test::addBackendColumn(), test::addBackendRows(); }
    void purgesExactlyOneYear();
    void failureInTheMiddleLeavesEverything_data() { test::addBackendColumn(), test::addBackendRows(); }
    void failureInTheMiddleLeavesEverything();
    void refusalsDeleteNothing_data();
    void refusalsDeleteNothing();
    void userList();
};

void PurgeTest::purgesExactlyOneYear() {
    MER_FRESH_DB(fx);
    seed(fx.db());
    const test::Tables before = test::readTables(fx.db());
    // A code typed by hand, as at login.
    auto purged = maintenance::purgeYear(fx.db(), {2548, u"U1"_s, u"secret"_s});
    QVERIFY2(purged.ok(), qPrintable(purged.message()));
    test::compareTables(test::readTables(fx.db()), expectedAfterPurge(before));
    // The early sale of the tour that begins in 2005 stays.
    QCOMPARE(db::scalar(fx.db(), u"SELECT COUNT(*) FROM Saletourhead WHERE Docno = 'EARLY'"_s)->toInt(), 1);

    QCOMPARE(purged->documents.size(), 7);
    for (const maintenance::PurgedKind& k : purged->documents)
        QVERIFY2(k.count == 2, qPrintable(k.label));
    const QString summary = maintenance::purgeSummary(*purged);
    QVERIFY(summary.startsWith(maintenance::kPurgeDone));
    QVERIFY(summary.contains(u"รายการทัวร์ 2"_s));

    // The same purge again finds nothing.
    auto again = maintenance::purgeYear(fx.db(), {2548, u"U1:พนักงาน U1"_s, u"secret"_s});
    QVERIFY(again.ok());
    for (const maintenance::PurgedKind& k : again->documents)
        QCOMPARE(k.count, qint64(0));
}

void PurgeTest::failureInTheMiddleLeavesEverything() {
    MER_FRESH_DB(fx);
    seed(fx.db());
    // The cost sheets go last: every other kind has been deleted by then.
    QVERIFY(test::refuseWrites(fx.db(), u"Costhead"_s, u"DELETE"_s).ok());
    const test::Tables before = test::readTables(fx.db());
    auto purged = maintenance::purgeYear(fx.db(), {2548, u"U1"_s, u"secret"_s});
    QVERIFY(purged.isFailed());
    QVERIFY2(purged.message().contains(u"refused"_s), qPrintable(purged.message()));
    test::compareTables(test::readTables(fx.db()), before);
}

void PurgeTest::refusalsDeleteNothing_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("warning");
    QTest::newRow("wrong password") << 2548 << u"U1:พนักงาน U1"_s << u"guess"_s
                                    << maintenance::kPurgeWrongPassword;
    QTest::newRow("not a program user") << 2548 << u"U2"_s << u"secret"_s << maintenance::kPurgeWrongPassword;
    QTest::newRow("unknown code") << 2548 << u"ZZ"_s << u"secret"_s << maintenance::kPurgeWrongPassword;
    QTest::newRow("no program users") << 2548 << u"-"_s << QString() << maintenance::kPurgeWrongPassword;
    QTest::newRow("empty user") << 2548 << QString() << QString() << maintenance::kPurgeWrongPassword;
    QTest::newRow("no year") << 0 << u"U1"_s << u"secret"_s << maintenance::kPurgeNoYear;
}

void PurgeTest::refusalsDeleteNothing() {
    QFETCH(int, year);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, warning);
    test::FreshDatabase fx(u"sqlite"_s);
    QVERIFY(fx.ok());
    seed(fx.db());
    const test::Tables before = test::readTables(fx.db());
    auto purged = maintenance::purgeYear(fx.db(), {year, user, password});
    QVERIFY(purged.isRefused());
    QCOMPARE(purged.warning(), warning);
    test::compareTables(test::readTables(fx.db()), before);
}

void PurgeTest::userList() {
    test::FreshDatabase fx(u"sqlite"_s);
    QVERIFY(fx.ok());
    QCOMPARE(*maintenance::purgeUsers(fx.db()), QStringList{u"-"_s});
    seed(fx.db());
    QCOMPARE(*maintenance::purgeUsers(fx.db()), QStringList{u"U1:พนักงาน U1"_s});
}

QTEST_GUILESS_MAIN(PurgeTest)
#include "test_purge.moc"
