// Company settings, numbering settings and user rights as their services
// store them.

#include "support/dbfixture.h"
#include "support/seed.h"

#include "core/password.h"
#include "db/sql.h"
#include "services/company.h"
#include "shell/services/docnoservice.h"
#include "shell/services/rightsservice.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace mer;
using shell::MenuEntry;

// Each slot pair follows QTest's data-driven form: the _data slot fills the table and the slot
// runs once per row. The four backend tables give every round trip one run on SQLite and one on
// PostgreSQL, and MER_FRESH_DB skips a run whose back end is not set up.
class ShellServicesTest : public QObject {
    Q_OBJECT
private slots:
    // The comma operator runs both calls in order: first the "backend" column, then its rows.
    void companyRoundTrip_data() { test::addBackendColumn(), test::addBackendRows(); }
    void companyRoundTrip();
    void companyChecks_data();
    void companyChecks();
    void docnoRoundTrip_data() { test::addBackendColumn(), test::addBackendRows(); }
    void docnoRoundTrip();
    void rightsNeedTheUsersPassword_data() { test::addBackendColumn(), test::addBackendRows(); }
    void rightsNeedTheUsersPassword();
    void failedRightsSaveKeepsTheOldList_data() { test::addBackendColumn(), test::addBackendRows(); }
    void failedRightsSaveKeepsTheOldList();
};

namespace {

// A company row with every field filled and values that checkCompany accepts (rate 7.5, width 5,
// switch "N", tax type "2"). The check rows then change one field at a time from this base.
services::CompanyRecord sampleCompany() {
    services::CompanyRecord r;
    r.name = u"บริษัท ทัวร์ดี จำกัด"_s;
    r.addr1 = u"1 ถนนสีลม"_s;
    r.addr2 = u"บางรัก กรุงเทพฯ"_s;
    r.tel = u"02-111-2222"_s;
    r.fax = u"02-111-2223"_s;
    r.web = u"www.example.co.th"_s;
    r.mail = u"info@example.co.th"_s;
    r.tax = u"0105500000001"_s;
    r.reg = u"0105500000002"_s;
    r.taxRate = 7.5;
    r.runningDigit = 5;
    r.rundoc = u"N"_s;
    r.shortName = u"ทัวร์ดี"_s;
    r.taxType = u"2"_s;
    return r;
}

// Returns a failed read as a single entry whose second field is the error text, so the QCOMPARE
// fails and prints the message instead of dereferencing an empty Outcome.
QList<MenuEntry> stored(db::Database& db, const QString& user) {
    auto entries = shell::deniedEntries(db, user);
    return entries ? *entries : QList<MenuEntry>{{u"error"_s, entries.error()}};
}

} // namespace

void ShellServicesTest::companyRoundTrip() {
    MER_FRESH_DB(fx);
    const services::CompanyRecord r = sampleCompany();
    QVERIFY(services::saveCompany(fx.db(), r).ok());
    auto loaded = services::loadCompany(fx.db());
    // Two layers are checked: ok() says the query ran, and has_value() says a Company row exists.
    QVERIFY(loaded.ok() && loaded->has_value());
    const services::CompanyRecord& l = **loaded;
    QCOMPARE(l.name, r.name);
    QCOMPARE(l.addr2, r.addr2);
    QCOMPARE(l.reg, r.reg);
    QCOMPARE(l.taxRate, 7.5);
    QCOMPARE(l.runningDigit, 5);
    QCOMPARE(l.rundoc, u"N"_s);
    QCOMPARE(l.shortName, r.shortName);
    QCOMPARE(l.taxType, u"2"_s);

    // Without the row, loading says so and saving creates exactly one.
    QVERIFY(db::execute(fx.db(), u"DELETE FROM Company"_s).ok());
    // Without a row the load still succeeds but holds no record; only the inner optional is empty.
    loaded = services::loadCompany(fx.db());
    QVERIFY(loaded.ok() && !loaded->has_value());
    QVERIFY(services::saveCompany(fx.db(), r).ok());
    // The second save must update the row made by the first one. A second insert would make the
    // count below 2.
    QVERIFY(services::saveCompany(fx.db(), r).ok());
    QCOMPARE(db::scalar(fx.db(), u"SELECT COUNT(*) FROM Company"_s)->toInt(), 1);
    QCOMPARE(services::loadCompany(fx.db())->value().name, r.name);
}

// The rows fix the bounds checkCompany holds: a rate of 0 or 7 passes but -1 and 107 fail, the
// width must not be 0 or 6, the switch must be exactly upper-case "Y" or "N", and an empty tax
// type passes while "4" fails.
void ShellServicesTest::companyChecks_data() {
    QTest::addColumn<double>("taxRate");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("rundoc");
    QTest::addColumn<QString>("taxType");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("ordinary") << 7.0 << 3 << u"Y"_s << u"1"_s << true;
    QTest::newRow("width 7, no tax type yet") << 0.0 << 7 << u"N"_s << QString() << true;
    QTest::newRow("negative rate") << -1.0 << 3 << u"Y"_s << u"1"_s << false;
    QTest::newRow("rate over 100") << 107.0 << 3 << u"Y"_s << u"1"_s << false;
    QTest::newRow("width 6") << 7.0 << 6 << u"Y"_s << u"1"_s << false;
    QTest::newRow("width 0") << 7.0 << 0 << u"Y"_s << u"1"_s << false;
    QTest::newRow("switch neither Y nor N") << 7.0 << 3 << u"y"_s << u"1"_s << false;
    QTest::newRow("tax type 4") << 7.0 << 3 << u"Y"_s << u"4"_s << false;
}

void ShellServicesTest::companyChecks() {
    QFETCH(double, taxRate);
    QFETCH(int, width);
    QFETCH(QString, rundoc);
    QFETCH(QString, taxType);
    QFETCH(bool, accepted);
    services::CompanyRecord r = sampleCompany();
    r.taxRate = taxRate;
    r.runningDigit = width;
    r.rundoc = rundoc;
    r.taxType = taxType;
    // checkCompany returns the problems it finds, so an empty list means the record is accepted.
    QCOMPARE(services::checkCompany(r).isEmpty(), accepted);
}

void ShellServicesTest::docnoRoundTrip() {
    MER_FRESH_DB(fx);
    auto settings = shell::loadDocno(fx.db());
    QVERIFY(settings.ok());
    // A fresh schema already holds the default prefix "AR" for Customer, so the settings come from
    // an existing Docno row.
    QCOMPARE(settings->at(static_cast<int>(numbering::Kind::Customer)).prefix, u"AR"_s);
    (*settings)[static_cast<int>(numbering::Kind::Customer)] = {u" ar-"_s, 41};
    (*settings)[static_cast<int>(numbering::Kind::PackageSale)] = {u"pk"_s, 7};
    // The columns read back show that the save trims and upper-cases prefixes: " ar-" becomes
    // "AR-" and "pk" becomes "PK". Saletourref keeps its untouched default "TS".
    QVERIFY(shell::saveDocno(fx.db(), *settings).ok());
    auto row =
        db::run(fx.db(), u"SELECT Arcoderef, Arcoderun, SalepackRef, SalepackRun, Saletourref FROM Docno"_s);
    QVERIFY(row.ok() && row->next());
    QCOMPARE(db::text(row->value(0)), u"AR-"_s);
    QCOMPARE(row->value(1).toLongLong(), 41);
    QCOMPARE(db::text(row->value(2)), u"PK"_s);
    QCOMPARE(row->value(3).toLongLong(), 7);
    QCOMPARE(db::text(row->value(4)), u"TS"_s);
    // Ends the open query before the next statements run on the same connection.
    row->finish();

    // A prefix too long for a 15-character number is refused, nothing changes.
    (*settings)[0].prefix = QString(16, u'P');
    // Sixteen characters do not fit a 15-character number, so checkDocno reports a problem and
    // saveDocno fails.
    QVERIFY(!shell::checkDocno(*settings).isEmpty());
    QVERIFY(!shell::saveDocno(fx.db(), *settings).ok());
    // Entry 0 still shows the fresh database's "PS", so the refused save wrote none of the changed
    // entries.
    QCOMPARE(shell::loadDocno(fx.db())->at(0).prefix, u"PS"_s);

    // Without the row, loading shows empty settings and saving creates it.
    QVERIFY(db::execute(fx.db(), u"DELETE FROM Docno"_s).ok());
    settings = shell::loadDocno(fx.db());
    QVERIFY(settings.ok());
    // With no row, every prefix loads as an empty string instead of an error.
    QCOMPARE(settings->at(0).prefix, QString());
    (*settings)[0] = {u"ps"_s, 3};
    QVERIFY(shell::saveDocno(fx.db(), *settings).ok());
    // Saving with no row inserts exactly one row, and it holds the normalised "PS" with last
    // number 3.
    QCOMPARE(db::scalar(fx.db(), u"SELECT COUNT(*) FROM Docno"_s)->toInt(), 1);
    QCOMPARE(shell::loadDocno(fx.db())->at(0).prefix, u"PS"_s);
    QCOMPARE(shell::loadDocno(fx.db())->at(0).last, 3);
}

void ShellServicesTest::rightsNeedTheUsersPassword() {
    MER_FRESH_DB(fx);
    test::addStaff(fx.db(), u"P1"_s, u"สมชาย"_s, hashPassword(u"pw1"_s));
    test::addStaff(fx.db(), u"P2"_s, u"สมหญิง"_s, u"plain"_s); // from before passwords were hashed
    const QList<MenuEntry> two = {{u"M101"_s, u"บันทึกการขายรายการทัวร์"_s}, {u"M300"_s, u"ตั้งค่า"_s}};

    // Each refusal pairs a login attempt with the exact warning expected back. The cases cover no
    // user, an unknown user "ZZ", no password, a password in the wrong case, and another user's
    // password.
    const struct {
        QString user, password, warning;
    } refusals[] = {
        {QString(), u"pw1"_s, u"ไม่มีการป้อนรหัสผู้ใช้โปรดตรวจสอบ "_s},
        {u"ZZ"_s, u"pw1"_s, u"ไม่มีการป้อนรหัสผู้ใช้โปรดตรวจสอบ "_s},
        {u"P1"_s, QString(), u"ไม่มีการป้อนรหัสผ่านโปรดตรวจสอบ "_s},
        {u"P1"_s, u"PW1"_s, u"รหัสผ่านไม่ถูกต้องโปรดตรวจสอบ "_s},
        {u"P1"_s, u"plain"_s, u"รหัสผ่านไม่ถูกต้องโปรดตรวจสอบ "_s}, // another user's password
    };
    for (const auto& r : refusals) {
        auto saved = shell::saveRights(fx.db(), r.user, r.password, two);
        QVERIFY(saved.isRefused());
        QCOMPARE(saved.warning(), r.warning);
    }
    // None of the refused attempts may leave a Usercode row behind.
    QCOMPARE(db::scalar(fx.db(), u"SELECT COUNT(*) FROM Usercode"_s)->toInt(), 0);

    // With the right password and two denied entries, the user becomes restricted.
    auto saved = shell::saveRights(fx.db(), u"P1"_s, u"pw1"_s, two);
    QVERIFY(saved.ok() && !saved->unrestricted);
    QCOMPARE(stored(fx.db(), u"P1"_s), two);
    // Each stored row carries the staff member's name in Username, here the one given to P1.
    QCOMPARE(db::scalar(fx.db(), u"SELECT Username FROM Usercode WHERE Menucode = 'M300'"_s)->toString(),
             u"สมชาย"_s);

    // Saving replaces the list; an empty list leaves the user unrestricted.
    saved = shell::saveRights(fx.db(), u"P1"_s, u"pw1"_s, {two.at(1)});
    QVERIFY(saved.ok());
    QCOMPARE(stored(fx.db(), u"P1"_s), QList<MenuEntry>{two.at(1)});
    // Saving an empty list removes every row and reports the user as unrestricted.
    saved = shell::saveRights(fx.db(), u"P1"_s, u"pw1"_s, {});
    QVERIFY(saved.ok() && saved->unrestricted);
    QVERIFY(stored(fx.db(), u"P1"_s).isEmpty());

    // A password still kept in the clear is accepted once and then hashed.
    saved = shell::saveRights(fx.db(), u"P2"_s, u"plain"_s, two);
    // P2's stored password was the clear text "plain", and it still matches once.
    QVERIFY(saved.ok());
    const QString hash =
        db::scalar(fx.db(), u"SELECT Password FROM Personcode WHERE Personcode = 'P2'"_s)->toString();
    // After that save the column holds a hash, and checkPassword still matches the same clear text
    // against it.
    QVERIFY(isPasswordHash(hash));
    QCOMPARE(checkPassword(u"plain"_s, hash), PasswordCheck::Match);
}

// The trigger refuses only menu code M999, the second row of the new list, so the save fails after
// the old rows were deleted and the first new row was inserted.
void ShellServicesTest::failedRightsSaveKeepsTheOldList() {
    MER_FRESH_DB(fx);
    test::addStaff(fx.db(), u"P1"_s, u"สมชาย"_s, hashPassword(u"pw1"_s));
    const QList<MenuEntry> old = {{u"M101"_s, u"ขายทัวร์"_s}};
    // The first save must succeed so that there is an old list to lose.
    QVERIFY(shell::saveRights(fx.db(), u"P1"_s, u"pw1"_s, old).ok());
    // The database refuses the second row of the new list, after the old rows were deleted.
    const QStringList refuse =
        fx.db().backend() == db::Backend::SQLite
            ? QStringList{u"CREATE TRIGGER refuse BEFORE INSERT ON Usercode WHEN NEW.Menucode = 'M999' "
                          u"BEGIN SELECT RAISE(ABORT, 'refused'); END"_s}
            : QStringList{
                  u"CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN "
                  u"IF NEW.Menucode = 'M999' THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END "
                  u"$$ LANGUAGE plpgsql"_s,
                  u"CREATE TRIGGER refuse BEFORE INSERT ON Usercode FOR EACH ROW EXECUTE FUNCTION refuse()"_s};
    // PostgreSQL needs the trigger function before the trigger that calls it, so the statements
    // run in list order.
    for (const QString& statement : refuse)
        QVERIFY(db::execute(fx.db(), statement).ok());
    auto saved = shell::saveRights(fx.db(), u"P1"_s, u"pw1"_s, {{u"M100"_s, u"ทัวร์"_s}, {u"M999"_s, u"-"_s}});
    // isFailed marks a database failure, unlike the refusals for a wrong user or password.
    QVERIFY(saved.isFailed());
    // The old entry is still stored, so the deletion and the first insert were undone together
    // with the refused insert.
    QCOMPARE(stored(fx.db(), u"P1"_s), old);
}

QTEST_MAIN(ShellServicesTest)
#include "test_shellservices.moc"
