// meridane-cli end to end on fresh data folders: set-up, sample data,
// printing, and the exit statuses scripts rely on.

#include "db/catalogue.h"
#include "db/database.h"
#include "db/sql.h"
#include "support/clirun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace mer;

namespace {

using Run = test::CliRun;

Run cli(const QStringList& args) {
    return test::runCli(QStringLiteral(MERIDANE_CLI), args);
}

} // namespace

class CliTest : public QObject {
    Q_OBJECT
private slots:
    void initCreatesEverythingOnce();
    void exitStatuses_data();
    void exitStatuses();
    void demoDataAgreesWithItself();
};

void CliTest::initCreatesEverythingOnce() {
    QTemporaryDir dir;
    const QString folder = dir.filePath(u"new/agency"_s); // not there yet
    Run first = cli({u"init"_s, u"--data-dir"_s, folder});
    QCOMPARE(first.exitCode, 0);
    QVERIFY(first.out.contains(u"created table Saletourhead"_s));
    QVERIFY(QFile::exists(QDir(folder).filePath(u"meridane.db"_s)));
    QVERIFY(QFile::exists(QDir(folder).filePath(u"meridane.ini"_s)));
    // The settings file holds the maintainer's hash, never the password.
    QFile ini(QDir(folder).filePath(u"meridane.ini"_s));
    QVERIFY(ini.open(QIODevice::ReadOnly));
    const QByteArray settings = ini.readAll();
    QVERIFY(settings.contains("$argon2id$"));
    QVERIFY(!settings.contains("463529"));

    auto db = db::Database::openSqliteFile(QDir(folder).filePath(u"meridane.db"_s), u"check"_s);
    QVERIFY(db.ok());
    const QStringList tables = db->sql().tables(QSql::Tables);
    const QStringList views = db->sql().tables(QSql::Views);
    for (const db::TableDef& t : db::tables())
        QVERIFY2(tables.contains(QString::fromLatin1(t.name), Qt::CaseInsensitive), t.name);
    for (const db::ViewDef& v : db::views())
        QVERIFY2(views.contains(QString::fromLatin1(v.name), Qt::CaseInsensitive), v.name);
    db->close();

    Run second = cli({u"init"_s, u"--data-dir"_s, folder});
    QCOMPARE(second.exitCode, 0);
    QVERIFY2(second.out.contains(u"up to date"_s), qPrintable(second.out));
}

void CliTest::exitStatuses_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("says");
    QTest::newRow("version") << QStringList{u"--version"_s} << 0 << u"meridane-cli"_s;
    QTest::newRow("no command") << QStringList{} << 2 << u"usage"_s;
    QTest::newRow("unknown command") << QStringList{u"frobnicate"_s} << 2 << u"unknown command"_s;
    QTest::newRow("unknown screen") << QStringList{u"print"_s, u"nosuch"_s, u"--pdf"_s, u"x.pdf"_s} << 2
                                    << u"no printed list"_s;
    QTest::newRow("both targets") << QStringList{u"print"_s, u"departcode"_s, u"--pdf"_s,
                                                 u"a"_s,     u"--xlsx"_s,     u"b"_s}
                                  << 2 << u"exactly one"_s;
    QTest::newRow("sale not stored") << QStringList{u"print"_s, u"saletour"_s, u"NOPE"_s, u"--pdf"_s,
                                                    u"x.pdf"_s}
                                     << 3 << u"ไม่พบข้อมูลโปรดตรวจสอบ"_s;
    QTest::newRow("bad scale") << QStringList{u"demo"_s, u"--scale"_s, u"huge"_s} << 2 << u"small or large"_s;
}

void CliTest::exitStatuses() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, says);
    QTemporaryDir dir;
    Run r = cli(QStringList{u"--data-dir"_s, dir.path()} + args);
    QCOMPARE(r.exitCode, status);
    const QString said = r.out + r.err;
    QVERIFY2(said.contains(says), qPrintable(said));
}

void CliTest::demoDataAgreesWithItself() {
    QTemporaryDir dir;
    Run r = cli({u"demo"_s, u"--data-dir"_s, dir.path(), u"--seed"_s, u"7"_s});
    QCOMPARE(r.exitCode, 0);
    QVERIFY(r.out.contains(u"รหัสผ่าน"_s)); // the demo logins are printed
    // A second run into the same database is refused: nothing gets mixed in.
    QCOMPARE(cli({u"demo"_s, u"--data-dir"_s, dir.path()}).exitCode, 1);

    auto db = db::Database::openSqliteFile(QDir(dir.path()).filePath(u"meridane.db"_s), u"demo"_s);
    QVERIFY(db.ok());
    // Every tour's remaining seats are its seats less what its confirmed sales hold.
    auto off =
        db::scalar(*db, u"SELECT COUNT(*) FROM Tourlistmain t WHERE t.Tourremain <> t.Tourquan - "
                        u"COALESCE((SELECT SUM(Salequan) FROM Saletourhead s WHERE s.Tourcode = t.Tourcode "
                        u"AND s.Salestatus = 'CNF'), 0)"_s);
    QCOMPARE(off->toInt(), 0);
    // Every head agrees with its stored lines and payments.
    auto q = db::run(
        *db, u"SELECT h.Docno, h.Totalamount, h.Totalpay, h.Totalall, h.Remain, h.Paytype, "
             u"(SELECT SUM(Amount) FROM Saletourdetail d WHERE d.Docno = h.Docno), "
             u"(SELECT SUM(Paymoney) FROM Saletourpay p WHERE p.Docno = h.Docno) FROM Saletourhead h"_s);
    QVERIFY(q.ok());
    int sales = 0;
    while (q->next()) {
        ++sales;
        const Money lines = db::money(q->value(6)).roundedTo2();
        const Money paid = db::money(q->value(7));
        QCOMPARE(db::money(q->value(1)), lines);
        QCOMPARE(db::money(q->value(2)), paid);
        QCOMPARE(db::money(q->value(4)), db::money(q->value(3)) - paid);
        QCOMPARE(db::text(q->value(5)), db::money(q->value(4)) > Money() ? u"1"_s : u"2"_s);
    }
    QVERIFY(sales > 0);
    db->close();

    // The same seed gives the same data.
    QTemporaryDir again;
    QCOMPARE(cli({u"demo"_s, u"--data-dir"_s, again.path(), u"--seed"_s, u"7"_s}).exitCode, 0);
    auto a = db::Database::openSqliteFile(QDir(dir.path()).filePath(u"meridane.db"_s), u"a"_s);
    auto b = db::Database::openSqliteFile(QDir(again.path()).filePath(u"meridane.db"_s), u"b"_s);
    const QString digest = u"SELECT COUNT(*), SUM(Totalall), MIN(Arname), MAX(Tourcode) FROM Saletourhead"_s;
    auto qa = db::run(*a, digest);
    auto qb = db::run(*b, digest);
    QVERIFY(qa->next() && qb->next());
    for (int i = 0; i < 4; ++i)
        QCOMPARE(qa->value(i).toString(), qb->value(i).toString());
    a->close();
    b->close();

    // A sale of the demo prints to PDF and to a spreadsheet.
    for (const QString& target : {u"--pdf"_s, u"--xlsx"_s}) {
        const QString file = dir.filePath(target == u"--pdf" ? u"form.pdf"_s : u"form.xlsx"_s);
        Run p = cli({u"print"_s, u"saletour"_s, u"TS00001"_s, target, file, u"--data-dir"_s, dir.path()});
        QCOMPARE(p.exitCode, 0);
        QVERIFY(QFileInfo(file).size() > 1000);
    }
}

QTEST_GUILESS_MAIN(CliTest)
#include "test_cli.moc"
