// `meridane-cli print arcode|apcode|personcode` end to end on a fresh data folder.

#include "db/database.h"
#include "db/settings.h"
#include "parties/services/parties.h"
#include "support/clidata.h"
#include "support/clirun.h"

#include <QFile>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace mer;
using namespace mer::parties;

// Each row runs the command-line program once against the same data folder, so the parties seeded
// in initTestCase serve every row.
class PartyCliTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void printSheets_data();
    void printSheets();

private:
    // m_data is built from the program path in MERIDANE_CLI and shared by all rows.
    test::CliFolder m_data{QStringLiteral(MERIDANE_CLI)};
};

void PartyCliTest::initTestCase() {
    // Seeds one customer C1 and one supplier S1; key is the head field that holds the code for
    // that kind of party. No employee is added.
    m_data.init([&](db::Database& db) {
        const QList<std::tuple<Party, const char*, QString>> parties = {{Party::Customer, "Arcode", u"C1"_s},
                                                                        {Party::Supplier, "Apcode", u"S1"_s}};
        for (const auto& [party, key, code] : parties) {
            PartyRecord rec;
            rec.head.set(QString::fromLatin1(key), code);
            QVERIFY(addParty(db, party, rec).ok());
        }
    });
}

void PartyCliTest::printSheets_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    // Expects exit 0 for the lower-case c1 even though the stored code is C1.
    QTest::newRow("customer") << QStringList{u"arcode"_s, u"c1"_s} << 0;
    QTest::newRow("supplier") << QStringList{u"apcode"_s, u"S1"_s} << 0;
    QTest::newRow("unknown customer") << QStringList{u"arcode"_s, u"C9"_s} << 3;
    QTest::newRow("supplier without a code") << QStringList{u"apcode"_s} << 2;
    // No employee was seeded, so personcode finds nobody.
    QTest::newRow("staff, nobody yet") << QStringList{u"personcode"_s} << 3;
}

void PartyCliTest::printSheets() {
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    const QString file = m_data.rowFile(u".pdf"_s);
    const test::CliRun r = m_data.run(QStringList{u"print"_s} + args + QStringList{u"--pdf"_s, file});
    // On success the written file must begin with "%PDF"; failing rows pass an empty prefix.
    test::checkPrinted(r, exitCode, file, exitCode == 0 ? QByteArray("%PDF") : QByteArray());
    // Only rows that expect exit code 3 also check the standard error text.
    if (exitCode == 3)
        QVERIFY(r.err.contains(u"ไม่พบข้อมูลโปรดตรวจสอบ"_s));
}

// Guiless main: the test only starts another process and needs no widgets.
QTEST_GUILESS_MAIN(PartyCliTest)
#include "test_partycli.moc"
