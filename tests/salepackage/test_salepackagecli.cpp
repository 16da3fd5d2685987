// `meridane-cli print salepackage` end to end on a fresh data folder.

#include "salepackagefixture.h"
#include "support/clidata.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace mer;

class SalePackageCliTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void printSale_data();
    void printSale();

private:
    // The data folder the program runs against; initTestCase fills it once, before any row runs.
    test::CliFolder m_data{QStringLiteral(MERIDANE_CLI)};
};

void SalePackageCliTest::initTestCase() {
    // Numbering by hand keeps SP001 as typed, so the first print row finds it while SP999 stays
    // absent.
    m_data.init([&](db::Database& db) {
        test::numberByHand(db);
        test::seedPackageSaleCodes(db);
        auto saved = packages::saveSale(db, test::packageSale(u"SP001"_s));
        QVERIFY2(saved.ok(), qPrintable(saved.message()));
    });
}

void SalePackageCliTest::printSale_data() {
    test::addPrintRows(u"SP001"_s, u"SP999"_s);
}

void SalePackageCliTest::printSale() {
    // Runs `print salepackage` for each row's number; the not-found text is what the number SP999
    // should bring, since only SP001 was saved.
    test::checkPrintRow(m_data, u"salepackage"_s, u"ไม่พบข้อมูลโปรดตรวจสอบ "_s, 1);
}

QTEST_GUILESS_MAIN(SalePackageCliTest)
#include "test_salepackagecli.moc"
