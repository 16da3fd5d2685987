// Who may log in and what a user's rights rows hide.

#include "support/dbfixture.h"
#include "support/seed.h"

#include "core/password.h"
#include "db/sql.h"
#include "shell/services/loginservice.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace mer;

class LoginTest : public QObject {
    Q_OBJECT
private slots:
    void programUsersAreTheMarkedEmployees_data() { test::addBackendColumn(), test::addBackendRows(); }
    void programUsersAreTheMarkedEmployees();
    void logins_data();
    void logins();
    void plainPasswordIsReplacedByItsHash_data() { test::addBackendColumn(), test::addBackendRows(); }
    void plainPasswordIsReplacedByItsHash();
    void rightsCodes_data();
    void rightsCodes();
};

// Only staff marked Y are listed, ordered by code: P1 comes first although it was added second.
// Each entry reads code:name.
void LoginTest::programUsersAreTheMarkedEmployees() {
    MER_FRESH_DB(fx);
    test::addStaff(fx.db(), u"P2"_s, u"สมหญิง"_s, QString(), u"Y"_s);
    test::addStaff(fx.db(), u"P1"_s, u"สมชาย"_s, QString(), u"Y"_s);
    test::addStaff(fx.db(), u"P3"_s, u"สมศรี"_s, QString(), u"N"_s);
    auto users = shell::programUsers(fx.db());
    QVERIFY(users.ok());
    QCOMPARE(users->size(), 2);
    QCOMPARE(users->at(0).entry(), u"P1:สมชาย"_s);
    QCOMPARE(users->at(1).entry(), u"P2:สมหญิง"_s);
}

void LoginTest::logins_data() {
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("maintainerEnabled");
    QTest::addColumn<QString>("expectedCode"); // empty: refused
    // The selector is either the maintainer name, a code:name entry from the list, or a bare code.
    // Passwords compare case by case, so Secret does not match secret. P3 is refused because it is
    // marked N, and P4, which has no stored password, refuses an empty one.
    const struct {
        const char* name;
        QString selector, password;
        bool maintainer;
        QString expected;
    } cases[] = {
        {"maintainer", u"kestrune"_s, u"463529"_s, true, u"Admin"_s},
        {"maintainer wrong password", u"kestrune"_s, u"463528"_s, true, QString()},
        {"maintainer switched off", u"kestrune"_s, u"463529"_s, false, QString()},
        {"user from the list", u"P1:สมชาย"_s, u"secret"_s, true, u"P1"_s},
        {"user typed code only", u"P1"_s, u"secret"_s, true, u"P1"_s},
        {"user wrong password", u"P1:สมชาย"_s, u"Secret"_s, true, QString()},
        {"employee not a program user", u"P3"_s, u"secret"_s, true, QString()},
        {"unknown code", u"ZZ:ใคร"_s, u"secret"_s, true, QString()},
        {"empty password never matches", u"P4"_s, QString(), true, QString()},
    };
    for (const char* backend : {"sqlite", "postgresql"})
        for (const auto& c : cases)
            QTest::addRow("%s %s", backend, c.name)
                << QString::fromLatin1(backend) << c.selector << c.password << c.maintainer << c.expected;
}

void LoginTest::logins() {
    QFETCH(QString, selector);
    QFETCH(QString, password);
    QFETCH(bool, maintainerEnabled);
    QFETCH(QString, expectedCode);
    MER_FRESH_DB(fx);
    // P1 and P3 share the hash of "secret", and P4 is stored without a password. The maintainer
    // hash is fixed, and only its switch varies by case.
    const QString hash = hashPassword(u"secret"_s);
    test::addStaff(fx.db(), u"P1"_s, u"สมชาย"_s, hash, u"Y"_s);
    test::addStaff(fx.db(), u"P3"_s, u"สมศรี"_s, hash, u"N"_s);
    test::addStaff(fx.db(), u"P4"_s, u"ไม่มีรหัส"_s, QString(), u"Y"_s);
    db::Settings settings;
    settings.maintainerEnabled = maintainerEnabled;
    settings.maintainerHash = hashPassword(u"463529"_s);
    auto r = shell::tryLogin(fx.db(), settings, selector, password);
    // A refused login is still a successful call that returns accepted false. Only a failure of
    // the call itself is an error.
    QVERIFY2(r.ok(), qPrintable(r.error()));
    QCOMPARE(r->accepted, !expectedCode.isEmpty());
    QCOMPARE(r->code, expectedCode);
}

void LoginTest::plainPasswordIsReplacedByItsHash() {
    MER_FRESH_DB(fx);
    // The password is stored in plain text to start with. A successful login must swap it for its
    // hash.
    test::addStaff(fx.db(), u"P1"_s, u"สมชาย"_s, u"old-plain"_s, u"Y"_s);
    db::Settings settings;
    auto r = shell::tryLogin(fx.db(), settings, u"P1:สมชาย"_s, u"old-plain"_s);
    QVERIFY(r.ok() && r->accepted);
    // The fresh database holds a single Personcode row, so the scalar reads P1's password.
    const QString stored = db::text(*db::scalar(fx.db(), u"SELECT Password FROM Personcode"_s));
    QVERIFY(isPasswordHash(stored));
    QCOMPARE(checkPassword(u"old-plain"_s, stored), PasswordCheck::Match);
    // The hash keeps working, and a wrong one still fails.
    QVERIFY(shell::tryLogin(fx.db(), settings, u"P1"_s, u"old-plain"_s)->accepted);
    QVERIFY(!shell::tryLogin(fx.db(), settings, u"P1"_s, u"other"_s)->accepted);
}

void LoginTest::rightsCodes_data() {
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QStringList>("deniedScreens");
    QTest::addColumn<int>("hiddenItems");
    // A code is M, a group digit and a two-digit position within that group. M101 is position 1 of
    // group 1, the tour sale screen, and it hides one menu item.
    QTest::newRow("tour sale") << QStringList{u"M101"_s} << QStringList{u"frm_saletour"_s} << 1;
    // Positions count separators: M020 is the item at 20, the package income code.
    QTest::newRow("position not name")
        << QStringList{u"M020"_s} << QStringList{u"frm_packagepricecode"_s} << 1;
    QTest::newRow("separator ignored") << QStringList{u"M004"_s} << QStringList{} << 0;
    QTest::newRow("past the group") << QStringList{u"M099"_s, u"M400"_s} << QStringList{} << 0;
    // A help item is hidden from the menu but adds no screen to deniedScreens.
    QTest::newRow("help hides, no screen") << QStringList{u"M308"_s} << QStringList{} << 1;
    // M105 is position 5 of its group (the package record); the goods sale sits at 8.
    QTest::newRow("several") << QStringList{u"M008"_s, u"M105"_s, u"M108"_s}
                             << QStringList{u"frm_arcode"_s, u"frm_package"_s, u"frm_sale"_s} << 3;
}

void LoginTest::rightsCodes() {
    QFETCH(QStringList, codes);
    QFETCH(QStringList, deniedScreens);
    QFETCH(int, hiddenItems);
    // Rights are worked out from the codes alone, without a database.
    const shell::Rights rights = shell::rightsFromCodes(codes);
    QCOMPARE(rights.hidden.size(), hiddenItems);
    // The expected list is turned into a set, so the order of the denied screens does not matter.
    QCOMPARE(rights.deniedScreens, QSet<QString>(deniedScreens.begin(), deniedScreens.end()));
}

QTEST_GUILESS_MAIN(LoginTest)
#include "test_login.moc"
