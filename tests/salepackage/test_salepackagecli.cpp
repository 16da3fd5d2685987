// `meridane-cli print salepackage` end to end on a fresh data folder.

#include "salepackagefixture.h"
#include "support/clidata.h"
#include "support/clirun.h"

#include "db/database.h"
#include "db/settings.h"

#include <QFile>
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
    test::CliRun cli(const QStringList& args) { return test::runCli(QStringLiteral(MERIDANE_CLI), args); }
    QTemporaryDir m_dir;
};

void SalePackageCliTest::initTestCase() {
    QVERIFY(m_dir.isValid());
    test::initDataFolder(QStringLiteral(MERIDANE_CLI), m_dir.path(), [&](db::Database& db) {
        QVERIFY(db::execute(db, u"UPDATE Company SET Rundoc = 'N'"_s).ok());
        test::seedPackageSaleCodes(db);
        auto saved = packages::saveSale(db, test::packageSale(u"SP001"_s));
        QVERIFY2(saved.ok(), qPrintable(saved.message()));
    });
}

void SalePackageCliTest::printSale_data() {
    test::addPrintRows(u"SP001"_s, u"SP999"_s);
}

void SalePackageCliTest::printSale() {
    QFETCH(QString, docno);
    QFETCH(QString, format);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, magic);
    const QString file = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + u'.' + format);
    const test::CliRun r =
        cli({u"--data-dir"_s, m_dir.path(), u"print"_s, u"salepackage"_s, docno, u"--"_s + format, file});
    QVERIFY2(r.exitCode == exitCode, qPrintable(r.err));
    QFile out(file);
    if (magic.isEmpty()) {
        QVERIFY(!out.exists());
        QVERIFY(r.err.contains(u"ไม่พบข้อมูลโปรดตรวจสอบ "_s));
        return;
    }
    QVERIFY(r.out.contains(u"1 page(s)"_s));
    QVERIFY(out.open(QIODevice::ReadOnly));
    QVERIFY(out.read(magic.size()) == magic);
}

QTEST_GUILESS_MAIN(SalePackageCliTest)
#include "test_salepackagecli.moc"
