// The dues on the command line, end to end on a fresh data folder: the dues
// report's three reports (`report repdue`) and the reminder letter of a due
// (`print saletourreminder` / `print salepackagereminder`), whose PromptPay
// code, rasterised as a printer would, reads back (zbarimg) as the payload of
// what is owed.

#include "salepackage/salepackagefixture.h"
#include "saletour/salefixture.h"
#include "support/clidata.h"
#include "support/clirun.h"
#include "support/seed.h"

#include "core/promptpay.h"
#include "tours/saletour/services/saletourservice.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace mer;

namespace {

// Reads a money literal, assuming the text parses.
Money m(const char* text) {
    return *Money::fromString(QString::fromLatin1(text));
}

// This PromptPay id is stored on the company row, and the payload the scanned code must equal is
// built from it again.
const QString kPromptpayId = u"0812345678"_s;

// Tour sale T1 (21,400; 5,000 paid): deposit 6,420 by 19/12/2026, balance
// 14,980 by 30/1/2027. T2 the same, paid in full. Package sale P1 (29,000;
// nothing paid): 10,000 by 5/1/2027, 19,000 by 15/2/2027.
void seed(db::Database& db) {
    // Numbering by hand stores T1, T2 and P1 as given, the numbers the command lines then name.
    test::numberByHand(db);
    test::seedPackageSaleCodes(db);
    test::seedSaleTour(db);
    // The company's phone and PromptPay id feed the reminder letter: its phone line and its code.
    test::setOneRow(db, "Company",
                    {{u"Companyname"_s, u"บริษัท ทดสอบทัวร์ จำกัด"_s},
                     {u"Companytel"_s, u"0-2234-5678"_s},
                     {u"Promptpayid"_s, kPromptpayId}});
    // The two tour sales share every field but the number and the one payment made on the sale
    // day.
    const auto tourSale = [&](const QString& docno, const char* paid) {
        tours::TourSale s;
        s.head = {{u"Docno"_s, docno},           {u"Days"_s, QDate(2026, 12, 12)},
                  {u"Tourcode"_s, u"EU01"_s},    {u"Tourname"_s, u"ยุโรปตะวันตก 8 วัน"_s},
                  {u"Salequan"_s, 1.0},          {u"Salestatus"_s, u"CNF"_s},
                  {u"Saletaxtype"_s, u"1"_s},    {u"Taxrate"_s, 7.0},
                  {u"Arcode"_s, u"C001"_s},      {u"Artitle"_s, u"นาย"_s},
                  {u"Arname"_s, u"สมชาย ใจดี"_s}, {u"Artel"_s, u"081-111-2222"_s}};
        s.lines.append({{u"Recvcode"_s, u"ADT"_s},
                        {u"Tourprice"_s, QVariant::fromValue(m("21400"))},
                        {u"Quan"_s, 1.0},
                        {u"Amount"_s, QVariant::fromValue(m("21400"))}});
        s.payments = {{QDate(2026, 12, 12), {}, {}, m(paid)}};
        // The dues are 6,420 by 19/12/2026 and 14,980 by 30/1/2027, together the 21,400 of the
        // sale.
        s.dues = {{QDate(2026, 12, 19), m("6420"), u"มัดจำ"_s}, {QDate(2027, 1, 30), m("14980"), {}}};
        auto saved = tours::saveNew(db, s);
        QVERIFY2(saved.ok(), qPrintable(saved.message()));
    };
    tourSale(u"T1"_s, "5000");
    tourSale(u"T2"_s, "21400");
    packages::PackageSale p = test::packageSale(u"P1"_s);
    // A customer name of its own makes the report by customer list two names.
    p.head.set(u"Arname"_s, u"วิภา รักเที่ยว"_s);
    p.dues = {{QDate(2027, 1, 5), m("10000"), {}}, {QDate(2027, 2, 15), m("19000"), {}}};
    auto saved = packages::saveSale(db, p);
    QVERIFY2(saved.ok(), qPrintable(saved.message()));
}

// What the code printed on the first page of `pdf` says, read at 300 dpi.
QString scannedCode(const QString& pdf, const QString& folder) {
    // Both tools are looked up on the path; if either is missing, the text returned says so, and
    // the comparison with the payload fails showing it.
    const QString pdftoppm = QStandardPaths::findExecutable(u"pdftoppm"_s);
    const QString zbarimg = QStandardPaths::findExecutable(u"zbarimg"_s);
    if (pdftoppm.isEmpty() || zbarimg.isEmpty())
        return u"pdftoppm (poppler-utils) and zbarimg (zbar-tools) are needed"_s;
    const QString stem = QDir(folder).filePath(u"page"_s);
    QProcess raster;
    // Renders the first page only, in grey at 300 dpi; -singlefile writes stem.png with no page
    // suffix, the name zbarimg is given below.
    raster.start(pdftoppm, {u"-r"_s, u"300"_s, u"-gray"_s, u"-png"_s, u"-f"_s, u"1"_s, u"-l"_s, u"1"_s,
                            u"-singlefile"_s, pdf, stem});
    // Each tool gets two minutes; a timeout or a non-zero exit gives back pdftoppm's error output
    // instead of a code.
    if (!raster.waitForFinished(120000) || raster.exitCode() != 0)
        return u"pdftoppm failed: "_s + QString::fromUtf8(raster.readAllStandardError());
    QProcess read;
    // --raw prints only the decoded data and -q drops the summary, so the output is the payload
    // alone.
    read.start(zbarimg, {u"--raw"_s, u"-q"_s, stem + u".png"_s});
    if (!read.waitForFinished(120000))
        return u"zbarimg did not finish"_s;
    return QString::fromUtf8(read.readAllStandardOutput()).trimmed();
}

} // namespace

// Each row runs the built program against one data folder, seeded once in initTestCase.
class DuesCliTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { m_data.init(seed); }
    void dueReports_data();
    void dueReports();
    void reminderLetters_data();
    void reminderLetters();
    void reminderCodeReadsBack();

private:
    test::CliFolder m_data{QStringLiteral(MERIDANE_CLI)};
};

// On 1/2/2027, T1 owes 6,420 − 5,000 = 1,420 plus the 14,980 balance, 16,400 in all; P1 owes its
// first due of 10,000, since its second falls on 15/2. Days print in the Buddhist era: 2027 + 543
// = 2570.
void DuesCliTest::dueReports_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("printed"); // each found in the PDF's text
    QTest::addColumn<QString>("said");        // found in what the program says on its error output
    QTest::addColumn<QStringList>("absent");  // none in the PDF's text
    // The criteria line names the days a report was asked for, and no other.
    QTest::newRow("1 overdue as of a day")
        << QStringList{u"--choice"_s, u"1"_s, u"--asof"_s, u"2027-02-01"_s} << 0
        << QStringList{u"รายงานรายการค้างชำระเกินกำหนด"_s,
                       u"ณ วันที่ 01/02/2570"_s,
                       u"T1"_s,
                       u"16,400.00"_s,
                       u"P1"_s,
                       u"10,000.00"_s,
                       u"081-111-2222"_s}
        << QString() << QStringList{u"ถึงวันที่"_s, u"ช่วงวันที่"_s};
    // On 18/12/2026 no due has passed, because T1's deposit falls a day later, so nothing is
    // reported and the program exits with 3.
    QTest::newRow("1 nothing overdue yet")
        << QStringList{u"--choice"_s, u"1"_s, u"--asof"_s, u"2026-12-18"_s} << 3 << QStringList()
        << u"ไม่พบข้อมูลที่ต้องการรายงาน"_s << QStringList();
    // January 2027 holds T1's balance of 14,980 (30/1) and P1's first due of 10,000 (5/1).
    QTest::newRow("2 due between two days")
        << QStringList{u"--choice"_s,   u"2"_s,        u"--daybegin"_s,
                       u"2027-01-01"_s, u"--dayend"_s, u"2027-01-31"_s}
        << 0
        << QStringList{u"รายงานกำหนดชำระระหว่างวันที่"_s, u"ตั้งแต่วันที่ 01/01/2570 ถึงวันที่ 31/01/2570"_s,
                       u"14,980.00"_s, u"10,000.00"_s}
        << QString() << QStringList{u"ณ วันที่"_s};
    // On 10/1/2027 T1's deposit is overdue by 1,420, and both customers' names appear.
    QTest::newRow("3 by customer") << QStringList{u"--choice"_s, u"3"_s, u"--asof"_s, u"2027-01-10"_s} << 0
                                   << QStringList{u"รายงานยอดค้างชำระตามลูกค้า"_s,
                                                  u"ณ วันที่ 10/01/2570"_s,
                                                  u"วิภา รักเที่ยว"_s,
                                                  u"สมชาย ใจดี"_s,
                                                  u"19,000.00"_s,
                                                  u"1,420.00"_s}
                                   << QString() << QStringList{u"ถึงวันที่"_s, u"ช่วงวันที่"_s};
    // 30 February is no day, so the option is refused with exit 2 and the error names --asof.
    QTest::newRow("a day that is none") << QStringList{u"--choice"_s, u"1"_s, u"--asof"_s, u"2027-02-30"_s}
                                        << 2 << QStringList() << u"--asof"_s << QStringList();
    QTest::newRow("no fourth report") << QStringList{u"--choice"_s, u"4"_s} << 2 << QStringList()
                                      << u"--choice is a number from 1 to 3"_s << QStringList();
}

// Runs `report repdue` into the row's PDF; where nothing is expected to print, only the exit code
// and the error text are checked.
void DuesCliTest::dueReports() {
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    QFETCH(QStringList, printed);
    QFETCH(QString, said);
    QFETCH(QStringList, absent);
    const QString file = m_data.rowFile(u".pdf"_s, u'_');
    const test::CliRun r = m_data.run(QStringList{u"report"_s, u"repdue"_s, u"--pdf"_s, file} + options);
    test::checkPrinted(r, exitCode, file, printed.isEmpty() ? QByteArray() : QByteArray("%PDF"));
    if (!said.isEmpty())
        QVERIFY2(r.err.contains(said), qPrintable(r.err));
    if (printed.isEmpty())
        return;
    const QString text = test::pdfText(file);
    for (const QString& t : printed)
        QVERIFY2(text.contains(t), qPrintable(t + u" not in:\n"_s + text));
    for (const QString& t : absent)
        QVERIFY2(!text.contains(t), qPrintable(t + u" in:\n"_s + text));
}

// For T1, due 1 owes 6,420 − 5,000 = 1,420, and due 2 adds 14,980 to that unpaid 1,420 for 16,400.
// P1's first due owes the whole 10,000, since nothing is paid.
void DuesCliTest::reminderLetters_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("printed");
    QTest::addColumn<QString>("said");
    // What is owed by a due's day: what is left of it and of every due before it.
    QTest::newRow("tour deposit, partly paid")
        << QStringList{u"saletourreminder"_s, u"t1"_s, u"1"_s} << 0
        << QStringList{u"หนังสือแจ้งกำหนดชำระเงิน"_s, u"นายสมชาย ใจดี"_s, u"1,420.00"_s,
                       u"19/12/2569"_s,           u"EU01"_s,         u"โทรศัพท์ 0-2234-5678"_s,
                       u"สแกนจ่ายด้วยแอปธนาคาร"_s}
        << QString();
    QTest::newRow("tour balance, the deposit still owed")
        << QStringList{u"saletourreminder"_s, u"T1"_s, u"2"_s} << 0
        << QStringList{u"16,400.00"_s, u"30/01/2570"_s, u"หนึ่งหมื่นหกพันสี่ร้อยบาทถ้วน"_s} << QString();
    QTest::newRow("package first due")
        << QStringList{u"salepackagereminder"_s, u"P1"_s, u"1"_s} << 0
        << QStringList{u"วิภา รักเที่ยว"_s, u"10,000.00"_s, u"PK01"_s} << QString();
    // T1 has two dues, so a third is refused with exit 3.
    QTest::newRow("a due not stored") << QStringList{u"saletourreminder"_s, u"T1"_s, u"3"_s} << 3
                                      << QStringList() << u"ไม่พบกำหนดชำระงวดที่ 3 ของเลขที่ T1"_s;
    // T2 paid its full 21,400, so its balance owes nothing and no letter is printed.
    QTest::newRow("a due paid in full")
        << QStringList{u"saletourreminder"_s, u"T2"_s, u"2"_s} << 3 << QStringList() << u"ชำระครบแล้ว"_s;
    // A package sale's number is no tour sale's.
    QTest::newRow("the other kind's number")
        << QStringList{u"saletourreminder"_s, u"P1"_s, u"1"_s} << 3 << QStringList() << u"ไม่พบข้อมูล"_s;
    // The key is the number and the due's place; with one part the command line is refused with
    // exit 2.
    QTest::newRow("no item") << QStringList{u"saletourreminder"_s, u"T1"_s} << 2 << QStringList()
                             << u"the key has two parts"_s;
}

// Runs `print` with the row's key; t1 and T1 both find the sale.
void DuesCliTest::reminderLetters() {
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QStringList, printed);
    QFETCH(QString, said);
    const QString file = m_data.rowFile(u".pdf"_s, u'_');
    const test::CliRun r = m_data.run(QStringList{u"print"_s} + args + QStringList{u"--pdf"_s, file});
    test::checkPrinted(r, exitCode, file, printed.isEmpty() ? QByteArray() : QByteArray("%PDF"));
    if (!said.isEmpty())
        QVERIFY2(r.err.contains(said), qPrintable(r.err));
    if (printed.isEmpty())
        return;
    // A letter with a schedule of two dues and its code keeps to one sheet.
    QVERIFY2(r.out.contains(u"1 page(s)"_s), qPrintable(r.out));
    const QString text = test::pdfText(file);
    for (const QString& t : printed)
        QVERIFY2(text.contains(t), qPrintable(t + u" not in:\n"_s + text));
}

// Prints T1's second reminder and scans its code back from the page.
void DuesCliTest::reminderCodeReadsBack() {
    const QString file = m_data.filePath(u"reminder-code.pdf"_s);
    const test::CliRun r = m_data.run({u"print"_s, u"saletourreminder"_s, u"T1"_s, u"2"_s, u"--pdf"_s, file});
    test::checkPrinted(r, 0, file, "%PDF");
    // The code asks for the whole 16,400 owed by the balance's day.
    QCOMPARE(scannedCode(file, m_data.path()), promptpay::payload({kPromptpayId, {}, {}}, m("16400")));
    // The amount in the letter's text must match the one in the code.
    QVERIFY(test::pdfText(file).contains(u"16,400.00 บาท"_s));
}

QTEST_GUILESS_MAIN(DuesCliTest)
#include "test_duescli.moc"
