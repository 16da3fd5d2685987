// `meridane-cli print package` and `print packageprice` end to end on a fresh data folder.

#include "packagefixture.h"
#include "support/clidata.h"
#include "support/clirun.h"

#include "db/database.h"
#include "db/settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace mer;

// Runs the command-line program against a single data folder that initTestCase seeds once for
// every row.
class PackageCliTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void print_data();
    void print();

private:
    test::CliFolder m_data{QStringLiteral(MERIDANE_CLI)};
};

void PackageCliTest::initTestCase() {
    // The seed stores package PK01 with one description line, city TYO and a price list from
    // supplier S01; the print rows below refer to these.
    m_data.init([&](db::Database& db) {
        test::seedPackageCodes(db);
        QVERIFY(packages::saveNew(db, test::package(u"PK01"_s, u"ญี่ปุ่น"_s, {u"วันแรก"_s}, {u"TYO"_s})).ok());
        QVERIFY(
            packages::savePriceList(db, test::priceList(u"PK01"_s, u"S01"_s, {{u"HTL"_s, "1000", "1500"}}))
                .ok());
    });
}

void PackageCliTest::print_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    // Lower-case codes such as pk01 and s01 are expected to work; tab 4 and a price list without a
    // supplier exit with 2, and a supplier with no stored list exits with 3.
    QTest::newRow("package, description") << QStringList{u"package"_s, u"pk01"_s, u"--tab"_s, u"1"_s} << 0;
    QTest::newRow("package, price lists") << QStringList{u"package"_s, u"PK01"_s, u"--tab"_s, u"2"_s} << 0;
    QTest::newRow("package, cities") << QStringList{u"package"_s, u"PK01"_s, u"--tab"_s, u"3"_s} << 0;
    QTest::newRow("package, no fourth tab") << QStringList{u"package"_s, u"PK01"_s, u"--tab"_s, u"4"_s} << 2;
    QTest::newRow("price list") << QStringList{u"packageprice"_s, u"PK01"_s, u"s01"_s} << 0;
    QTest::newRow("price list without supplier") << QStringList{u"packageprice"_s, u"PK01"_s} << 2;
    QTest::newRow("price list not stored") << QStringList{u"packageprice"_s, u"PK01"_s, u"S02"_s} << 3;
}

void PackageCliTest::print() {
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    const QString file = m_data.rowFile(u".pdf"_s);
    const test::CliRun r = m_data.run(QStringList{u"print"_s} + args + QStringList{u"--pdf"_s, file});
    QVERIFY2(r.exitCode == exitCode, qPrintable(r.err));
    // The PDF must exist exactly when the run exits with 0, so a refused command writes no file.
    QCOMPARE(QFile::exists(file), exitCode == 0);
}

QTEST_GUILESS_MAIN(PackageCliTest)
#include "test_packagecli.moc"
