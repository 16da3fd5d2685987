// The yearly purge on both back ends: exactly one year's documents go, all or
// nothing, and only for a program user with his password.

#include "maintenancefixture.h"

#include "core/thaitext.h"
#include "db/history.h"
#include "maintenance/services/purge.h"

#include <tuple>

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
            // Tour sales' dues go with them; a package sale's under the same
            // number stays with it.
            if (k.prefix == u"TS")
                for (const QString& type : {u"T"_s, u"P"_s})
                    insert(db, u"Paydue"_s, {{u"Docno"_s, key}, {u"Doctype"_s, type}, {u"Itemno"_s, 1}});
        }
    }
    // Documents that name a tour go with their tour, whatever their date: a
    // sale of 2004 and a souvenir issue for a tour of 2005 go; a sale of 2005
    // for a tour of 2006 stays; one naming no tour of ours goes by its date.
    for (const auto& [docno, head, day, tour] :
         {std::tuple{u"EARLY"_s, u"Saletourhead"_s, QDate(2004, 11, 1), u"TLY05A"_s},
          std::tuple{u"ISSUE"_s, u"Surouthead"_s, QDate(2004, 12, 30), u"TLY05B"_s},
          std::tuple{u"LATE"_s, u"Saletourhead"_s, QDate(2005, 12, 20), u"TLY06"_s},
          std::tuple{u"GHOST"_s, u"Saletourhead"_s, QDate(2005, 3, 1), u"NOSUCH"_s}}) {
        insert(db, head, {{u"Docno"_s, docno}, {u"Days"_s, day}, {u"Tourcode"_s, tour}});
        insert(db, head == u"Surouthead" ? u"Suroutdetail"_s : u"Saletourdetail"_s, {{u"Docno"_s, docno}});
        if (head == u"Saletourhead")
            insert(db, u"Paydue"_s, {{u"Docno"_s, docno}, {u"Doctype"_s, u"T"_s}, {u"Itemno"_s, 1}});
    }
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

// The documents seeded above that go with 2005 by their tour or date.
const QStringList kGoByTour = {u"EARLY"_s, u"ISSUE"_s, u"GHOST"_s};

// What remains of 2005's purge: every table as before, less the 2005 rows
// of the purged kinds and the documents of 2005's tours.
test::Tables expectedAfterPurge(const test::Tables& before) {
    test::Tables expected = before;
    for (const QString& table :
         {u"saletourhead"_s, u"saletourdetail"_s, u"surouthead"_s, u"suroutdetail"_s, u"paydue"_s})
        expected[table].removeIf([](const QString& row) {
            return std::any_of(kGoByTour.begin(), kGoByTour.end(),
                               [&](const QString& docno) { return row.startsWith(docno + u" |"_s); });
        });
    expected[u"paydue"_s].removeIf([](const QString& row) {
        return row.startsWith(u"TSY05A | T |"_s) || row.startsWith(u"TSY05B | T |"_s);
    });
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
    void historyOfWhatGoesGoes_data() { test::addBackendColumn(), test::addBackendRows(); }
    void historyOfWhatGoesGoes();
};

void PurgeTest::purgesExactlyOneYear() {
    MER_FRESH_DB(fx);
    seed(fx.db());
    const test::Tables before = test::readTables(fx.db());
    // The question's counts are what goes, and counting deletes nothing.
    auto counted = maintenance::countPurge(fx.db(), {2548, u"U1"_s, u"secret"_s});
    QVERIFY2(counted.ok(), qPrintable(counted.message()));
    test::compareTables(test::readTables(fx.db()), before);
    // A code typed by hand, as at login.
    auto purged = maintenance::purgeYear(fx.db(), {2548, u"U1"_s, u"secret"_s});
    QVERIFY2(purged.ok(), qPrintable(purged.message()));
    // The purge's own entry is the history's one row (its tests are below).
    test::Tables after = test::readTables(fx.db());
    QCOMPARE(after.take(u"historyhead"_s).size(), 1);
    test::Tables expected = expectedAfterPurge(before);
    expected.remove(u"historyhead"_s);
    test::compareTables(after, expected);
    // No document is left naming a tour that is gone.
    QCOMPARE(db::scalar(fx.db(),
                        u"SELECT COUNT(*) FROM Saletourhead WHERE Tourcode <> '' AND Tourcode NOT IN "
                        u"(SELECT Tourcode FROM Tourlistmain) AND Docno <> 'GHOST'"_s)
                 ->toInt(),
             0);

    QCOMPARE(purged->documents.size(), 7);
    for (const maintenance::PurgedKind& k : purged->documents) {
        const qint64 expected = k.label == maintenance::documentLabel(u"Saletourhead"_s) ? 4
                                : k.label == maintenance::documentLabel(u"Surouthead"_s) ? 3
                                                                                         : 2;
        QVERIFY2(k.count == expected, qPrintable(k.label));
    }
    QCOMPARE(counted->documents.size(), purged->documents.size());
    for (qsizetype i = 0; i < purged->documents.size(); ++i)
        QCOMPARE(counted->documents.at(i).count, purged->documents.at(i).count);
    const QString question = maintenance::purgeQuestion(*counted);
    QVERIFY2(question.startsWith(u"ลบข้อมูลปี 2548 ทั้งหมด"_s), qPrintable(question));
    QVERIFY2(question.contains(u"การขายรายการทัวร์ 4"_s), qPrintable(question));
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
    // The years the analyses take, and which era: a Christian-era slip names
    // the Buddhist-era year meant.
    QTest::newRow("Christian era") << 2005 << u"U1"_s << u"secret"_s
                                   << maintenance::kPurgeBadYear.arg(buddhistYearHint(2005));
    QTest::newRow("far year") << 99999 << u"U1"_s << u"secret"_s
                              << maintenance::kPurgeBadYear.arg(buddhistYearHint(99999));
    QTest::newRow("before the range")
        << 2399 << u"U1"_s << u"secret"_s << maintenance::kPurgeBadYear.arg(buddhistYearHint(2399));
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
    auto counted = maintenance::countPurge(fx.db(), {year, user, password});
    QVERIFY(counted.isRefused());
    QCOMPARE(counted.warning(), warning);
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

// The history of the documents purged goes with them; the purge writes its
// own entry, naming the year and what went, and that entry stays.
void PurgeTest::historyOfWhatGoesGoes() {
    MER_FRESH_DB(fx);
    const db::Database& db = fx.db();
    seed(db);
    const db::TableDef& sales = db::tableDef("Salehead");
    for (const QString& docno : {u"SAY05A"_s, u"SAY06"_s}) {
        const Status changed = db::inTransaction(db, [&]() -> Status {
            db::Row row = **db::findByKey(db, sales, {docno});
            row.set(u"Comments"_s, u"แก้ไข"_s);
            return db::updateRow(db, sales, row);
        });
        QVERIFY2(changed.ok(), qPrintable(changed.error()));
    }
    db::history::Filter ofSales;
    ofSales.table = u"Salehead"_s;
    QCOMPARE(db::history::read(db, ofSales)->size(), 2);
    auto purged = maintenance::purgeYear(db, {2548, u"U1"_s, u"secret"_s});
    QVERIFY2(purged.ok(), qPrintable(purged.message()));
    const QList<db::history::Entry> left = *db::history::read(db, {});
    QCOMPARE(left.size(), 2);
    QCOMPARE(left.at(0).kind, db::history::Kind::Purge);
    QCOMPARE(left.at(0).key, u"2548"_s);
    QVERIFY2(left.at(0).note.contains(u"การขายสินค้าอื่นๆ 2"_s), qPrintable(left.at(0).note));
    QVERIFY(left.at(0).lines.isEmpty());
    QCOMPARE(left.at(1).key, u"SAY06"_s);
    QCOMPARE(left.at(1).lines.size(), 1);
    QCOMPARE(db::scalar(db, u"SELECT COUNT(*) FROM Historydetail"_s)->toInt(), 1);
    // A purge that fails writes no entry and keeps the history.
    QVERIFY(test::refuseWrites(db, u"Costhead"_s, u"DELETE"_s).ok());
    QVERIFY(maintenance::purgeYear(db, {2549, u"U1"_s, u"secret"_s}).isFailed());
    QCOMPARE(db::history::read(db, {})->size(), 2);
}

QTEST_GUILESS_MAIN(PurgeTest)
#include "test_purge.moc"
