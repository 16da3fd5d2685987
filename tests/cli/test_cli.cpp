// meridane-cli end to end on fresh data folders: set-up, sample data,
// printing, and the exit statuses scripts rely on.

#include "db/catalogue.h"
#include "db/database.h"
#include "db/schema.h"
#include "db/settings.h"
#include "db/sql.h"
#include "demo/demodata.h"
#include "support/clirun.h"
#include "support/dbfixture.h"
#include "support/privatecups.h"
#include "support/seed.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace mer;

namespace {

using Run = test::CliRun;

// Runs the built program, whose path the MERIDANE_CLI macro gives, and returns its exit code with
// what it wrote to standard output and standard error.
Run cli(const QStringList& args) {
    return test::runCli(QStringLiteral(MERIDANE_CLI), args);
}

// Overwrites path with bytes; a failed open is recorded as a failure of the calling test.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Returns the SHA-256 of the file, or an empty array when the file cannot be opened, so a missing
// file gives the same digest before and after a run.
QByteArray digestOf(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(&f);
    return h.result();
}

// A data folder whose settings point at the PostgreSQL database of `fx`.
void pointAtPostgres(const QString& folder, const test::FreshDatabase& fx) {
    db::Settings s = db::Settings::loadOrCreate(folder);
    s.backend = db::Backend::PostgreSQL;
    // The address is read, after its first 11 characters, as space-separated key=value pairs; only
    // host, port, dbname and user are copied. For example, "host=h port=5433" gives pgHost h and
    // pgPort 5433. section(u'=', 1) keeps everything after the first '=', so a value containing
    // '=' stays whole.
    for (const QString& part : fx.address().mid(11).split(u' ', Qt::SkipEmptyParts)) {
        const QString key = part.section(u'=', 0, 0);
        const QString value = part.section(u'=', 1);
        if (key == u"host")
            s.pgHost = value;
        else if (key == u"port")
            s.pgPort = value.toInt();
        else if (key == u"dbname")
            s.pgDatabase = value;
        else if (key == u"user")
            s.pgUser = value;
    }
    QVERIFY(s.save(folder));
}

// For a "postgresql" row: an empty database on the test server, the data
// folder's settings pointed at it; nullptr for SQLite.
std::unique_ptr<test::FreshDatabase> postgresFor(const QString& backend, const QString& folder) {
    // The fixture is returned even when it is not ok, so the caller can skip with its reason. The
    // settings are changed only when it is ok.
    if (backend != u"postgresql")
        return nullptr;
    auto fx = std::make_unique<test::FreshDatabase>(backend, false);
    if (fx->ok())
        pointAtPostgres(folder, *fx);
    return fx;
}

} // namespace

// Each test runs the program against its own temporary data folder. The _data slots supply the
// rows a test is run once for.
class CliTest : public QObject {
    Q_OBJECT
private slots:
    void initCreatesEverythingOnce();
    void exitStatuses_data();
    void exitStatuses();
    // Runs the test once for each backend row that test::addBackendRows adds.
    void demoDataAgreesWithItself_data() { test::addBackendColumn(), test::addBackendRows(); }
    void demoDataAgreesWithItself();
    void demoStoppedPartWayStartsOver();
    void configuredDatabaseMustBeThere_data();
    void configuredDatabaseMustBeThere();
    void initFindsDamage();
    void simultaneousFirstStartsAllSucceed_data() { test::addBackendColumn(), test::addBackendRows(); }
    void simultaneousFirstStartsAllSucceed();
    void readOnlyFolderStillPrints();
    void printsToAQueue();
};

void CliTest::initCreatesEverythingOnce() {
    QTemporaryDir dir;
    const QString folder = dir.filePath(u"new/agency"_s); // not there yet
    // As from cron or ssh: no session's runtime folder, and nothing on
    // standard error but the program's own messages (none here).
    qunsetenv("XDG_RUNTIME_DIR");
    // The folder is two levels that do not exist yet; init must create them, the database and the
    // settings file, and write nothing to standard error.
    Run first = cli({u"init"_s, u"--data-dir"_s, folder});
    QCOMPARE(first.exitCode, 0);
    QCOMPARE(first.err, QString());
    // "created table Saletourhead" shows the schema was made on this run rather than found.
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
    // Every table and view the catalogue defines must exist; names are compared without regard to
    // case, and a failure names the missing one.
    for (const db::TableDef& t : db::tables())
        QVERIFY2(tables.contains(QString::fromLatin1(t.name), Qt::CaseInsensitive), t.name);
    for (const db::ViewDef& v : db::views())
        QVERIFY2(views.contains(QString::fromLatin1(v.name), Qt::CaseInsensitive), v.name);
    // Closed before the second run, so the test no longer holds the file open.
    db->close();

    // A second init on the same folder exits 0 and reports the schema up to date, without creating
    // anything again.
    Run second = cli({u"init"_s, u"--data-dir"_s, folder});
    QCOMPARE(second.exitCode, 0);
    QCOMPARE(second.err, QString());
    QVERIFY2(second.out.contains(u"up to date"_s), qPrintable(second.out));
}

// Each row gives arguments, the exit status expected, and text that must appear in either stream.
// In these rows 0 is success, 2 is a usage error, 3 is a document that is not stored, and 1 is a
// failure while running, such as a missing queue or a refused overwrite.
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
    QTest::newRow("rights not stored")
        << QStringList{u"print"_s, u"usercode"_s, u"NOPE"_s, u"--pdf"_s, u"x.pdf"_s} << 3
        << u"ไม่พบข้อมูลโปรดตรวจสอบ"_s;
    QTest::newRow("Thai form of a print without one")
        << QStringList{u"print"_s, u"saletour"_s, u"TS001"_s, u"--thai"_s, u"--pdf"_s, u"x.pdf"_s} << 2
        << u"no separate Thai form"_s;
    QTest::newRow("rooming list not stored")
        << QStringList{u"print"_s, u"roomlist"_s, u"NOPE"_s, u"--thai"_s, u"--pdf"_s, u"x.pdf"_s} << 3
        << u"ไม่พบข้อมูลโปรดตรวจสอบ"_s;
    QTest::newRow("bad scale") << QStringList{u"demo"_s, u"--scale"_s, u"huge"_s} << 2 << u"small or large"_s;
    QTest::newRow("usage names demo")
        << QStringList{u"--help"_s} << 0 << u"meridane-cli [--data-dir D] demo"_s;
    // Tab numbers 0, -1, 2 and 99 are all refused for departcode; each row's name carries its
    // number, for example "tab 99".
    for (const char* tab : {"0", "-1", "2", "99"})
        QTest::newRow(qPrintable(u"tab "_s + QLatin1StringView(tab)))
            << QStringList{u"print"_s, u"departcode"_s, u"--tab"_s, QString::fromLatin1(tab),
                           u"--pdf"_s, u"x.pdf"_s}
            << 2 << u"no tab"_s;
    QTest::newRow("a print queue and a file")
        << QStringList{u"print"_s, u"departcode"_s, u"--printer"_s, u"Q"_s, u"--pdf"_s, u"x.pdf"_s} << 2
        << u"exactly one"_s;
    QTest::newRow("copies without a print queue")
        << QStringList{u"print"_s, u"departcode"_s, u"--pdf"_s, u"x.pdf"_s, u"--copies"_s, u"2"_s} << 2
        << u"--copies goes with --printer"_s;
    QTest::newRow("no copies") << QStringList{u"report"_s,    u"repcost"_s, u"--choice"_s, u"1"_s,
                                              u"--printer"_s, u"Q"_s,       u"--copies"_s, u"0"_s}
                               << 2 << u"from 1 to 999"_s;
    QTest::newRow("print queue not there")
        << QStringList{u"print"_s, u"departcode"_s, u"--printer"_s, u"NoSuchQueue"_s} << 1
        << u"no print queue \"NoSuchQueue\""_s;
    // exitStatuses replaces "@/" with the data folder's path. These two rows therefore aim the
    // output at the folder's own database and settings file, which must be refused with status 1.
    QTest::newRow("output onto the database")
        << QStringList{u"print"_s, u"departcode"_s, u"--pdf"_s, u"@/meridane.db"_s} << 1 << u"จึงไม่บันทึกทับ"_s;
    QTest::newRow("output onto the settings")
        << QStringList{u"print"_s, u"departcode"_s, u"--xlsx"_s, u"@/meridane.ini"_s} << 1 << u"จึงไม่บันทึกทับ"_s;
}

void CliTest::exitStatuses() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, says);
    QTemporaryDir dir;
    QStringList inFolder = args;
    for (QString& a : inFolder)
        a.replace(u"@/"_s, dir.path() + u'/');
    // Only rows aimed at the folder's own files get an init first, so there are files to protect.
    // For the other rows both digests are of missing files and stay empty.
    const bool ontoOwnFile = args.join(u' ').contains(u"@/"_s);
    if (ontoOwnFile) // a database and settings that exist and are worth keeping
        QCOMPARE(cli({u"init"_s, u"--data-dir"_s, dir.path()}).exitCode, 0);
    const QByteArray dbBefore = digestOf(dir.filePath(u"meridane.db"_s));
    const QByteArray iniBefore = digestOf(dir.filePath(u"meridane.ini"_s));
    Run r = cli(QStringList{u"--data-dir"_s, dir.path()} + inFolder);
    QCOMPARE(r.exitCode, status);
    // A message may go to either stream, so both are searched together.
    const QString said = r.out + r.err;
    QVERIFY2(said.contains(says), qPrintable(said));
    // The refused write must leave the database and the settings byte for byte as they were.
    if (ontoOwnFile) {
        QCOMPARE(digestOf(dir.filePath(u"meridane.db"_s)), dbBefore);
        QCOMPARE(digestOf(dir.filePath(u"meridane.ini"_s)), iniBefore);
    }
}

void CliTest::demoDataAgreesWithItself() {
    QFETCH(QString, backend);
    QTemporaryDir dir;
    // On the postgresql row the data folder is pointed at a fresh server database; if the server
    // cannot be used, the row is skipped with the fixture's reason.
    const auto fx = postgresFor(backend, dir.path());
    if (fx && !fx->ok())
        QSKIP(qPrintable(fx->skipReason()));
    // A fixed seed, which lets the SQLite row check further down that a second demo with the same
    // seed gives the same data.
    Run r = cli({u"demo"_s, u"--data-dir"_s, dir.path(), u"--seed"_s, u"7"_s});
    QCOMPARE(r.exitCode, 0);
    QVERIFY(r.out.contains(u"รหัสผ่าน"_s)); // the demo logins are printed
    // Without a terminal every progress report is a line of its own, and the
    // last one is ended before the summary.
    QVERIFY2(!r.err.contains(u'\r'), qPrintable(r.err));
    // A line with an n/m count is a progress report and must be one word, a space and the count,
    // such as "tours 12/40". Lines without a count are passed over.
    static const QRegularExpression count(u"\\d+/\\d+"_s);
    static const QRegularExpression progressLine(u"^\\S+ \\d+/\\d+$"_s);
    int reports = 0;
    for (const QString& line : r.err.split(u'\n', Qt::SkipEmptyParts)) {
        if (!count.match(line).hasMatch())
            continue; // the platform's own notes
        ++reports;
        QVERIFY2(progressLine.match(line).hasMatch(), qPrintable(line));
    }
    // At least one progress report must have appeared, so the check above cannot pass on empty
    // output.
    QVERIFY(reports > 0);
    // The agency's card template comes with the demo and prints its customers.
    const QString card = QDir(dir.path()).filePath(u"cards/immigration-card.xml"_s);
    const QString cards = QDir(dir.path()).filePath(u"cards.pdf"_s);
    // Prints the immigration cards of customers AR00001 to AR00002 from the template the demo put
    // in the data folder; the PDF must not be empty.
    QCOMPARE(cli({u"print"_s, u"repimm"_s, u"--data-dir"_s, dir.path(), u"--template"_s, card,
                  u"--codebegin"_s, u"AR00001"_s, u"--codeend"_s, u"AR00002"_s, u"--pdf"_s, cards})
                 .exitCode,
             0);
    QVERIFY(QFileInfo(cards).size() > 0);
    // A second run into the same database is refused: nothing gets mixed in.
    QCOMPARE(cli({u"demo"_s, u"--data-dir"_s, dir.path()}).exitCode, 1);

    // PostgreSQL uses the fixture's own connection, and SQLite opens the folder's file.
    auto db = fx ? Outcome<db::Database>(fx->db())
                 : db::Database::openSqliteFile(QDir(dir.path()).filePath(u"meridane.db"_s), u"demo"_s);
    QVERIFY(db.ok());
    // Every tour's remaining seats are its seats less what its confirmed sales hold.
    auto off =
        db::scalar(*db, u"SELECT COUNT(*) FROM Tourlistmain t WHERE t.Tourremain <> t.Tourquan - "
                        u"COALESCE((SELECT SUM(Salequan) FROM Saletourhead s WHERE s.Tourcode = t.Tourcode "
                        u"AND s.Salestatus = 'CNF'), 0)"_s);
    // Counts the tours whose remaining seats disagree. For example, 30 seats with confirmed sales
    // of 4 and 6 must show 20; sales with another status hold no seats.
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
        // The sum of the lines is rounded to two places before being compared with Totalamount.
        // Remain must be Totalall less the payments, and Paytype is "1" while anything remains and
        // "2" once paid. Totalall 1000 with 400 paid gives Remain 600 and Paytype "1".
        const Money lines = db::money(q->value(6)).roundedTo2();
        const Money paid = db::money(q->value(7));
        QCOMPARE(db::money(q->value(1)), lines);
        QCOMPARE(db::money(q->value(2)), paid);
        QCOMPARE(db::money(q->value(4)), db::money(q->value(3)) - paid);
        QCOMPARE(db::text(q->value(5)), db::money(q->value(4)) > Money() ? u"1"_s : u"2"_s);
    }
    // A table without sales would pass the loop untouched, so at least one sale is required.
    QVERIFY(sales > 0);
    // The other documents agree with their own rules, each statement
    // counting the documents that do not (amounts compared to the satang).
    const std::vector<std::pair<const char*, QString>> disagreeing = {
        {"a cost sheet's revenue is its tour's sales by income code",
         u"SELECT COUNT(*) FROM Pricedetail p JOIN Costhead c ON c.Docno = p.Docno WHERE ABS(p.Amountprice - "
         u"(SELECT COALESCE(SUM(d.Amount), 0) FROM Saletourdetail d JOIN Saletourhead h ON h.Docno = d.Docno "
         u"WHERE h.Tourcode = c.Tourcode AND d.Recvcode = p.Recvcode)) > 0.005"_s},
        {"a cost sheet's totals are its lines'",
         u"SELECT COUNT(*) FROM Costhead c WHERE ABS(c.Sumcost - (SELECT SUM(Amountcost) FROM Costdetail d "
         u"WHERE d.Docno = c.Docno)) > 0.005 OR ABS(c.Totalall - (c.Totalpay - c.Sumcost)) > 0.005"_s},
        {"a souvenir's stock is its receipts less its issues",
         u"SELECT COUNT(*) FROM surcode s WHERE ABS(s.Surquan - (COALESCE((SELECT SUM(Surquan) FROM "
         u"Surindetail "
         u"i WHERE i.Surcode = s.Surcode), 0) - COALESCE((SELECT SUM(Surquan) FROM Suroutdetail o "
         u"WHERE o.Surcode = s.Surcode), 0))) > 0.0001"_s},
        {"a package sale's totals are its lines' and payments'",
         u"SELECT COUNT(*) FROM Salepackagehead h WHERE ABS(h.Totalamount - (SELECT SUM(Amount) FROM "
         u"Salepackagedetail d WHERE d.Docno = h.Docno)) > 0.005 OR ABS(h.Totalamountcost - (SELECT "
         u"SUM(Amountcost) FROM Salepackagedetail d WHERE d.Docno = h.Docno)) > 0.005 OR ABS(h.Totalpay - "
         u"(SELECT COALESCE(SUM(Paymoney), 0) FROM Salepackagepay p WHERE p.Docno = h.Docno)) > 0.005 OR "
         u"ABS(h.Remain - (h.Totalall - h.Totalpay)) > 0.005 OR h.Paytype <> CASE WHEN h.Remain > 0.005 "
         u"THEN '1' ELSE '2' END"_s},
        {"a goods sale's totals are its lines'",
         u"SELECT COUNT(*) FROM Salehead h WHERE ABS(h.Totalamount - (SELECT SUM(Amount) FROM Saledetail d "
         u"WHERE d.Docno = h.Docno)) > 0.005 OR ABS(h.Totalprofit - (h.Totalall - h.Totalcost)) > 0.005"_s},
        {"a rooming list holds each confirmed buyer of its tour once",
         u"SELECT COUNT(*) FROM Roomlisthead r WHERE r.Totalperson <> (SELECT COUNT(*) FROM Roomlistdetail d "
         u"WHERE d.Docno = r.Docno) OR r.Totalperson <> (SELECT COUNT(DISTINCT s.Arcode) FROM Saletourhead s "
         u"WHERE s.Tourcode = r.Tourcode AND s.Salestatus = 'CNF')"_s},
        {"a rooming list's travellers bought its tour",
         u"SELECT COUNT(*) FROM Roomlistdetail d JOIN Roomlisthead r ON r.Docno = d.Docno WHERE NOT EXISTS "
         u"(SELECT 1 FROM Saletourhead s WHERE s.Tourcode = r.Tourcode AND s.Arcode = d.Arcode)"_s},
    };
    // Each statement counts the rows that break its rule, and the rule's text is the failure
    // message. Amounts are allowed 0.005 and stock quantities 0.0001 of difference.
    for (const auto& [rule, statement] : disagreeing) {
        auto n = db::scalar(*db, statement);
        QVERIFY2(n.ok(), qPrintable(n.error()));
        QVERIFY2(n->toInt() == 0, rule);
    }
    // Every kind of document is there, and some of each is dated today.
    for (const char* table : {"Costhead", "Roomlisthead", "Packagemain", "Salepackagehead", "Salehead",
                              "Surinhead", "Surouthead"}) {
        const QString t = QString::fromLatin1(table);
        QVERIFY2(db::scalar(*db, u"SELECT COUNT(*) FROM "_s + t)->toInt() > 0, table);
        // Package programmes and rooming lists are only required to exist; the other documents
        // must also have some dated today.
        if (t != u"Packagemain" && t != u"Roomlisthead")
            QVERIFY2(db::scalar(*db, u"SELECT COUNT(*) FROM "_s + t + u" WHERE Days = ?"_s,
                                {db::param(QDate::currentDate())})
                             ->toInt() > 0,
                     table);
    }

    // Tours still to travel are open ("N"), those that have left closed ("Y").
    const QDate today = QDate::currentDate();
    // A tour leaving before today must be closed (Y), and one leaving today or later must be open
    // (N). The query counts tours that fit neither, so a tour leaving today must be N.
    QCOMPARE(db::scalar(*db,
                        u"SELECT COUNT(*) FROM Tourlistmain WHERE NOT ((Beginday < ? AND Tourstatus = 'Y') "
                        u"OR (Beginday >= ? AND Tourstatus = 'N'))"_s,
                        {db::param(today), db::param(today)})
                 ->toInt(),
             0);
    // A given name has one gender: its titles never mix a man's and a woman's.
    auto titles = db::run(*db, u"SELECT Artitle, Arname FROM Arcode"_s);
    // Maps the first word of each customer name to the set of answers to "is the title the man's
    // title in the comparison". A set with both answers means that name carries both kinds of
    // title.
    QHash<QString, QSet<bool>> manByName;
    while (titles->next())
        manByName[db::text(titles->value(1)).section(u' ', 0, 0)].insert(db::text(titles->value(0)) ==
                                                                         u"นาย");
    // More than one name is required, so the check covers more than a single name.
    QVERIFY(manByName.size() > 1);
    for (auto it = manByName.cbegin(); it != manByName.cend(); ++it)
        QVERIFY2(it.value().size() == 1, qPrintable(it.key()));
    // A sale carries its customer's own title and name.
    QCOMPARE(db::scalar(*db, u"SELECT COUNT(*) FROM Saletourhead s JOIN Arcode a ON a.Arcode = s.Arcode "
                             u"WHERE s.Arname <> a.Arname OR s.Artitle <> a.Artitle"_s)
                 ->toInt(),
             0);
    if (fx)
        return; // the rest reads the SQLite files
    db->close();

    // The same seed gives the same data.
    QTemporaryDir again;
    QCOMPARE(cli({u"demo"_s, u"--data-dir"_s, again.path(), u"--seed"_s, u"7"_s}).exitCode, 0);
    auto a = db::Database::openSqliteFile(QDir(dir.path()).filePath(u"meridane.db"_s), u"a"_s);
    auto b = db::Database::openSqliteFile(QDir(again.path()).filePath(u"meridane.db"_s), u"b"_s);
    // The two runs with seed 7 must agree on the count of sales, their total, the smallest
    // customer name and the largest tour code.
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
        // The file must exceed 1000 bytes, which rules out an empty or near-empty output.
        QVERIFY(QFileInfo(file).size() > 1000);
    }

    // The rights list prints without its screen.
    {
        auto db = db::Database::openSqliteFile(QDir(dir.path()).filePath(u"meridane.db"_s), u"rights"_s);
        // Seeds one user-rights row for U1, so that print usercode has something to print without
        // the rights screen ever being opened.
        test::seedRows(*db, {{"Usercode",
                              {{u"Usercode"_s, u"U1"_s},
                               {u"Username"_s, u"ผู้ใช้"_s},
                               {u"Menucode"_s, u"M101"_s},
                               {u"Menudes"_s, u"ขายทัวร์"_s}}}});
        db->close();
    }
    const QString rights = dir.filePath(u"rights.pdf"_s);
    Run p = cli({u"print"_s, u"usercode"_s, u"U1"_s, u"--pdf"_s, rights, u"--data-dir"_s, dir.path()});
    QCOMPARE(p.exitCode, 0);
    QVERIFY(QFileInfo(rights).size() > 1000);
}

// A demo stopped part-way (here: its last stages never committed) is emptied
// and filled again whole by the next run.
void CliTest::demoStoppedPartWayStartsOver() {
    QTemporaryDir dir;
    QCOMPARE(cli({u"demo"_s, u"--data-dir"_s, dir.path(), u"--seed"_s, u"3"_s}).exitCode, 0);
    const QString file = QDir(dir.path()).filePath(u"meridane.db"_s);
    {
        auto db = db::Database::openSqliteFile(file, u"cut"_s);
        QVERIFY(db.ok());
        // Removes the tours, the sales and their stage markers, leaving the earlier stages
        // recorded as done, as if the run had stopped after them.
        for (const char* statement : {"DELETE FROM Saletourhead", "DELETE FROM Saletourdetail",
                                      "DELETE FROM Saletourpay", "DELETE FROM Tourlistmain",
                                      "DELETE FROM Meridane_demo WHERE Stage IN ('tours', 'sales', 'done')"})
            QVERIFY(db::execute(*db, QString::fromLatin1(statement)).ok());
        db->close();
    }
    Run again = cli({u"demo"_s, u"--data-dir"_s, dir.path(), u"--seed"_s, u"3"_s});
    QVERIFY2(again.exitCode == 0, qPrintable(again.err));
    // The rerun must report that it emptied the data, rather than adding to what was left.
    QVERIFY(again.out.contains(u"emptied"_s));
    auto db = db::Database::openSqliteFile(file, u"whole"_s);
    QVERIFY(db.ok());
    // The counts must equal the small scale's, and the Arcoderun counter in Docno must equal the
    // customer count. This shows numbering restarted rather than carrying on from the first run.
    const auto counts = demo::countsFor(demo::Scale::Small);
    QCOMPARE(db::scalar(*db, u"SELECT COUNT(*) FROM Arcode"_s)->toInt(), counts.customers);
    QCOMPARE(db::scalar(*db, u"SELECT COUNT(*) FROM Tourlistmain"_s)->toInt(), counts.tours);
    QCOMPARE(db::scalar(*db, u"SELECT COUNT(*) FROM Saletourhead"_s)->toInt(), counts.sales);
    QCOMPARE(db::scalar(*db, u"SELECT Arcoderun FROM Docno"_s)->toInt(), counts.customers);
    db->close();
}

void CliTest::configuredDatabaseMustBeThere_data() {
    QTest::addColumn<QString>("file");     // database/file in the settings
    QTest::addColumn<QByteArray>("bytes"); // written there first; null: no file
    QTest::addColumn<QString>("says");
    QTest::addColumn<bool>("initMakesIt");
    // This row leaves the setting empty, so there is no path to name or create, and init fails as
    // well.
    QTest::newRow("missing") << u"meridane.db"_s << QByteArray() << u"does not exist"_s << true;
    QTest::newRow("empty") << u"meridane.db"_s << QByteArray("") << u"is empty"_s << true;
    QTest::newRow("folder missing") << u"unmounted/share/meridane.db"_s << QByteArray()
                                    << u"folder of the database"_s << true;
    QTest::newRow("no file named") << QString() << QByteArray() << u"database/file is empty"_s << false;
}

// A configured database that is not there is an error naming it; print and
// demo never make a new one in its place, `init` does when asked.
void CliTest::configuredDatabaseMustBeThere() {
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, says);
    QFETCH(bool, initMakesIt);
    QTemporaryDir dir;
    // init first makes a working folder. The setting is then changed, and the file it now names is
    // removed or replaced with the row's bytes.
    QCOMPARE(cli({u"init"_s, u"--data-dir"_s, dir.path()}).exitCode, 0);
    db::Settings s = db::Settings::loadOrCreate(dir.path());
    s.sqliteFile = file;
    QVERIFY(s.save(dir.path()));
    const QString path = s.sqlitePath(dir.path());
    QFile::remove(path); // the database init made is gone
    if (!bytes.isNull())
        writeFile(path, bytes);
    // Both print and demo must exit 1 with the row's message, name the path when a file is named,
    // and never report the file as still in use.
    for (const QStringList& args :
         {QStringList{u"print"_s, u"departcode"_s, u"--pdf"_s, dir.filePath(u"x.pdf"_s)},
          QStringList{u"demo"_s}}) {
        Run r = cli(QStringList{u"--data-dir"_s, dir.path()} + args);
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(says), qPrintable(r.err));
        if (!file.isEmpty())
            QVERIFY2(r.err.contains(QDir::toNativeSeparators(path)), qPrintable(r.err));
        QVERIFY2(!r.err.contains(u"still in use"_s), qPrintable(r.err));
        // The size must be unchanged: QFileInfo reports 0 for a file that does not exist, which
        // matches a null array's size, and an empty file must stay empty.
        if (!file.isEmpty())
            QCOMPARE(QFileInfo(path).size(), qint64(bytes.size()));
    }
    Run init = cli({u"init"_s, u"--data-dir"_s, dir.path()});
    // init creates the missing, empty or unmounted database (size above 0) but exits 1 when no
    // file is named.
    QCOMPARE(init.exitCode, initMakesIt ? 0 : 1);
    if (initMakesIt)
        QVERIFY(QFileInfo(path).size() > 0);
}

// A page damaged in the middle of the file is found by `init`, not only by
// the prints that happen to read it.
void CliTest::initFindsDamage() {
    QTemporaryDir dir;
    QCOMPARE(cli({u"demo"_s, u"--data-dir"_s, dir.path()}).exitCode, 0);
    const QString file = dir.filePath(u"meridane.db"_s);
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadWrite));
    const qint64 pageSize = 4096;
    // Rounded down to a page boundary. For example, a 1,000,000-byte file has 244 whole pages,
    // half is 122, so middle is 499,712.
    const qint64 middle = (f.size() / pageSize / 2) * pageSize;
    // The heads of a few pages in the middle: their page type and cell
    // pointers become nonsense.
    for (int page = 0; page < 8; ++page) {
        QVERIFY(f.seek(middle + page * pageSize));
        // 64 copies of one byte value are written over the start of each of eight pages in a row.
        f.write(QByteArray(64, '\xA5'));
    }
    f.close();
    Run r = cli({u"init"_s, u"--data-dir"_s, dir.path()});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(u"damaged"_s), qPrintable(r.err));

    // A sound new folder must pass the same check and report it as ok.
    QTemporaryDir sound;
    Run ok = cli({u"init"_s, u"--data-dir"_s, sound.path()});
    QCOMPARE(ok.exitCode, 0);
    QVERIFY(ok.out.contains(u"integrity check: ok"_s));
}

// Several workstations starting for the first time on one empty database
// all succeed, and the schema is made once.
void CliTest::simultaneousFirstStartsAllSucceed() {
    QFETCH(QString, backend);
    QTemporaryDir dir;
    const auto fx = postgresFor(backend, dir.path());
    if (fx && !fx->ok())
        QSKIP(qPrintable(fx->skipReason()));
    // For SQLite the folder must still be at its first configuration, so all four starters race to
    // create it.
    if (!fx)
        QVERIFY(db::Settings::loadOrCreate(dir.path()).firstConfiguration);
    std::vector<std::unique_ptr<QProcess>> starters;
    // All four processes are started before any is waited on, so their inits overlap.
    for (int i = 0; i < 4; ++i) {
        starters.push_back(std::make_unique<QProcess>());
        starters.back()->start(QStringLiteral(MERIDANE_CLI), {u"init"_s, u"--data-dir"_s, dir.path()});
    }
    for (auto& p : starters) {
        // Each process gets up to 300,000 ms; a failure shows that starter's standard error.
        QVERIFY(p->waitForFinished(300000));
        QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
    }
    auto check = backend == u"postgresql"
                     ? test::openAddress(fx->address(), u"check"_s)
                     : db::Database::openSqliteFile(dir.filePath(u"meridane.db"_s), u"check"_s);
    QVERIFY(check.ok());
    // The number of schema rows must equal the latest schema version, and there must be one
    // Company and one Docno row; a starter that repeated the set-up would leave more.
    QCOMPARE(db::scalar(*check, u"SELECT COUNT(*) FROM Meridane_schema"_s)->toInt(),
             db::latestSchemaVersion());
    QCOMPARE(db::scalar(*check, u"SELECT COUNT(*) FROM Company"_s)->toInt(), 1);
    QCOMPARE(db::scalar(*check, u"SELECT COUNT(*) FROM Docno"_s)->toInt(), 1);
    check->close();
}

// A workstation given read-only access to the data folder still prints: an
// up-to-date database is opened without a write.
void CliTest::readOnlyFolderStillPrints() {
    QTemporaryDir dir;
    QCOMPARE(cli({u"demo"_s, u"--data-dir"_s, dir.path()}).exitCode, 0);
    QTemporaryDir out;
    const QString pdf = out.filePath(u"codes.pdf"_s);
    QProcess p;
    if (::geteuid() == 0) {
        // The owner of every file ignores their modes: print as nobody.
        for (const QString& path : {dir.path(), out.path()})
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                            QFileDevice::ExeOther);
        // The output folder alone is made writable by others, so the other user can still write
        // the PDF.
        QFile::setPermissions(out.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                              QFileDevice::WriteOther | QFileDevice::ExeOther);
        // The database and settings files become owner read-write and read-only for others.
        for (const QString& f : QDir(dir.path()).entryList(QDir::Files))
            QFile::setPermissions(dir.filePath(f),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
        p.setChildProcessModifier([] {
            // Exit 97 marks a child that could not change user; it is turned into a skip below.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(97);
        });
    } else {
        // Not running as root: the folder is left readable and searchable by its owner only, with
        // no write.
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    p.start(QStringLiteral(MERIDANE_CLI),
            {u"print"_s, u"departcode"_s, u"--pdf"_s, pdf, u"--data-dir"_s, dir.path()});
    QVERIFY(p.waitForFinished(120000));
    // Write permission is restored for the owner, so the temporary folder can be removed when the
    // test ends.
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (p.exitCode() == 97 || p.error() == QProcess::FailedToStart)
        QSKIP("the program cannot be run as another user here");
    const QByteArray said = p.readAllStandardError();
    // Running as root, a permission failure that leaves no PDF and does not mention the database
    // is treated as the build folder being unreadable to the other user, and the test is skipped.
    if (said.contains("Permission denied") && !QFileInfo::exists(pdf) && ::geteuid() == 0 &&
        !said.contains("database"))
        QSKIP("the build folder cannot be read by another user");
    QVERIFY2(p.exitCode() == 0, said.constData());
    QVERIFY(QFileInfo(pdf).size() > 0);
}

// A sale and a report sent to a print queue of a print server of the test's own:
// the job is named after the document, on the template's paper and orientation,
// with the copies asked for.
void CliTest::printsToAQueue() {
    test::PrivateCups cups;
    if (const QString why = cups.start(); !why.isEmpty())
        QSKIP(qPrintable(why));
    // Points the program at the test's own print server. The scope guard unsets the variable on
    // every way out of the test, including a failed check.
    qputenv("CUPS_SERVER", cups.socket().toLocal8Bit());
    const auto unset = qScopeGuard([] { qunsetenv("CUPS_SERVER"); });
    QTemporaryDir dir;
    QCOMPARE(cli({u"demo"_s, u"--data-dir"_s, dir.path(), u"--seed"_s, u"7"_s}).exitCode, 0);
    const QString queue = QString::fromLatin1(test::PrivateCups::kQueue);

    Run sale = cli({u"print"_s, u"saletour"_s, u"TS00001"_s, u"--printer"_s, queue, u"--copies"_s, u"2"_s,
                    u"--data-dir"_s, dir.path()});
    QVERIFY2(sale.exitCode == 0, qPrintable(sale.err));
    auto job = cups.nextJob(0);
    QVERIFY2(job, qPrintable(u"the queue finished no job:\n"_s + cups.log()));
    // The job title is the form's heading followed by the sale number, and the two copies asked
    // for must reach the queue as 2.
    QCOMPARE(job->title, u"ใบจอง / ขาย รายการทัวร์ TS00001"_s);
    QCOMPARE(job->copies, 2);
    // The sale form's paper size and orientation come from its template and must arrive as these
    // job options.
    QCOMPARE(job->options.value(u"media"_s), u"Custom.145x215.9mm"_s);
    QCOMPARE(job->options.value(u"orientation-requested"_s), u"4"_s);
    QVERIFY(job->document.startsWith("%PDF"));

    Run report = cli({u"report"_s, u"reptourlist"_s, u"--choice"_s, u"1"_s, u"--printer"_s, queue,
                      u"--data-dir"_s, dir.path()});
    QVERIFY2(report.exitCode == 0, qPrintable(report.err));
    job = cups.nextJob(1);
    QVERIFY2(job, qPrintable(u"the queue finished no job:\n"_s + cups.log()));
    // Without --copies, one copy is sent.
    QCOMPARE(job->copies, 1);
    QCOMPARE(job->options.value(u"media"_s), u"AnsiA"_s);             // the PDF printer's name for Letter
    QCOMPARE(job->options.value(u"orientation-requested"_s), u"4"_s); // a landscape report
    // The report's job title must be set and must not be a template file's name.
    QVERIFY2(!job->title.isEmpty() && !job->title.endsWith(u".xml"_s), qPrintable(job->title));
}

QTEST_GUILESS_MAIN(CliTest)
#include "test_cli.moc"
