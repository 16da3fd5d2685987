// `meridane-cli print sale|surin|surout` end to end on a fresh data folder.

#include "goodsfixture.h"
#include "support/clidata.h"
#include "support/clirun.h"

#include "db/database.h"
#include "db/settings.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace mer;

// Runs the command-line binary against one data folder that is seeded once for every row of both
// tests.
class GoodsCliTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void printDocument_data();
    void printDocument();
    void printedFormsReadBackAsText_data();
    void printedFormsReadBackAsText();

private:
    // The folder is bound to the binary named by MERIDANE_CLI; init fills its database and run
    // invokes the binary on it.
    test::CliFolder m_data{QStringLiteral(MERIDANE_CLI)};
};

void GoodsCliTest::initTestCase() {
    // The callback stores three documents: sale SA001, receipt RI001 of 10 S1 and issue RO001 of 4
    // S1. The print tests then look them up by these numbers.
    m_data.init([&](db::Database& db) {
        test::seedGoods(db);
        // One line of 2 × G1 at 535 with the tax included makes 1,070.00, the total the printed
        // sale must show in figures and words.
        goods::Document sale = test::document({{u"Docno"_s, u"SA001"_s},
                                               {u"Days"_s, QDate(2026, 12, 12)},
                                               {u"Arcode"_s, u"C1"_s},
                                               {u"Arname"_s, u"สมศรี มีสุข"_s},
                                               {u"Saletaxtype"_s, u"1"_s},
                                               {u"Taxrate"_s, 7.0},
                                               {u"Paytype"_s, u"3"_s}},
                                              {test::goodsLine(1, u"G1"_s, 2, "535", "300")});
        // Each save must succeed here, since every later row depends on these three numbers being
        // stored.
        QVERIFY(goods::saveNew(db, goods::documentDef(goods::DocumentKind::Sale), sale).ok());
        goods::Document receipt = test::souvenirDocument(u"RI001"_s, {test::souvenirLine(u"S1"_s, 10, "25")});
        QVERIFY(goods::saveNew(db, goods::documentDef(goods::DocumentKind::Receipt), receipt).ok());
        goods::Document issue = test::souvenirDocument(u"RO001"_s, {test::souvenirLine(u"S1"_s, 4, "25")});
        // Opentype 5 is what the printed issue must later show as "อื่น ๆ".
        issue.head.set(u"Opentype"_s, u"5"_s);
        QVERIFY(goods::saveNew(db, goods::documentDef(goods::DocumentKind::Issue), issue).ok());
    });
}

void GoodsCliTest::printDocument_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("docno");
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("magic");
    QTest::newRow("sale PDF") << u"sale"_s << u"SA001"_s << u"pdf"_s << 0 << QByteArray("%PDF");
    // Lower-case numbers are also expected to print with exit code 0, so the number given on the
    // command line is matched without regard to case.
    QTest::newRow("sale spreadsheet") << u"sale"_s << u"sa001"_s << u"xlsx"_s << 0 << QByteArray("PK");
    QTest::newRow("receipt PDF") << u"surin"_s << u"RI001"_s << u"pdf"_s << 0 << QByteArray("%PDF");
    QTest::newRow("receipt spreadsheet") << u"surin"_s << u"RI001"_s << u"xlsx"_s << 0 << QByteArray("PK");
    QTest::newRow("issue PDF") << u"surout"_s << u"RO001"_s << u"pdf"_s << 0 << QByteArray("%PDF");
    QTest::newRow("issue spreadsheet") << u"surout"_s << u"ro001"_s << u"xlsx"_s << 0 << QByteArray("PK");
    // A receipt's number is not an issue's.
    QTest::newRow("issue not stored") << u"surout"_s << u"RI001"_s << u"pdf"_s << 3 << QByteArray();
}

void GoodsCliTest::printDocument() {
    QFETCH(QString, target);
    QFETCH(QString, docno);
    QFETCH(QString, format);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, magic);
    // Each data row writes to a file of its own, so a file left by one row cannot pass another.
    const QString file = m_data.rowFile(u'.' + format, u'_');
    const test::CliRun r = m_data.run({u"print"_s, target, docno, u"--"_s + format, file});
    test::checkPrinted(r, exitCode, file, magic);
    // For the refused case, exit code 3 alone is not enough: standard error must carry
    // goods::text::nothingToPrint.
    if (magic.isEmpty())
        QVERIFY(r.err.contains(goods::text::nothingToPrint));
}

void GoodsCliTest::printedFormsReadBackAsText_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("docno");
    QTest::addColumn<QStringList>("expected");
    // Expected figures: sale 2 × 535 = 1,070.00, receipt 10 × 25 = 250.00 and issue 4 × 25 =
    // 100.00, each also written out in Thai words.
    QTest::newRow("sale") << u"sale"_s << u"SA001"_s
                          << QStringList{u"ใบขายสินค้า"_s,        u"ฟรี"_s,
                                         u"สินค้า G1"_s,          u"1,070.00"_s,
                                         u"หนึ่งพันเจ็ดสิบบาทถ้วน"_s, u"รายละเอียดการขาย"_s};
    QTest::newRow("receipt") << u"surin"_s << u"RI001"_s
                             << QStringList{u"ใบรับของชำร่วย"_s, u"ของชำร่วย S1"_s, u"250.00"_s,
                                            u"สองร้อยห้าสิบบาทถ้วน"_s};
    QTest::newRow("issue") << u"surout"_s << u"RO001"_s
                           << QStringList{u"ใบเบิกของชำร่วย"_s, u"อื่น ๆ"_s, u"100.00"_s, u"หนึ่งร้อยบาทถ้วน"_s};
}

void GoodsCliTest::printedFormsReadBackAsText() {
    QFETCH(QString, target);
    QFETCH(QString, docno);
    QFETCH(QStringList, expected);
    // Named by target, so the three rows write separate PDFs in the same folder.
    const QString file = m_data.filePath(target + u"-text.pdf"_s);
    const test::CliRun r = m_data.run({u"print"_s, target, docno, u"--pdf"_s, file});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // The whole extracted text goes into the failure message, so a missing phrase can be compared
    // against what the PDF actually holds.
    const QString text = test::pdfText(file);
    for (const QString& e : expected)
        QVERIFY2(text.contains(e), qPrintable(e + u" not in\n"_s + text));
}

// The CLI runs as its own process, so this test needs no GUI application.
QTEST_GUILESS_MAIN(GoodsCliTest)
#include "test_goodscli.moc"
