// `meridane-cli print saletour` end to end on a fresh data folder.

#include "salefixture.h"
#include "support/clidata.h"
#include "support/clirun.h"

#include "core/thaitext.h"
#include "db/database.h"
#include "db/settings.h"
#include "tours/saletour/services/saletourservice.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace mer;

namespace {

// A name in a long line, which the report wraps in its customer column.
const QString kLongName = u"นางสาวฝ้ายคำ ปิ่นศักดิ์ ณ อยุธยา ผู้จัดการฝ่ายบริการลูกค้าสัมพันธ์"_s;

// Words whose shaping lowers or shifts a tone mark, stacks marks above and below,
// splits SARA AM after a tone mark, or takes the tail off YO YING and THO THAN.
const QStringList kThaiWords{u"ต้นไม้"_s, u"ฝ้าย"_s,  u"ป่าไม้"_s, u"ปิ่นศักดิ์"_s, u"ปู่"_s,    u"กุ้ง"_s,  u"น้ำ"_s,
                             u"ค่ำ"_s,   u"กตัญญู"_s, u"ฐุติมา"_s, u"กฎุมพี"_s,  u"ปฏิบัติ"_s, kLongName};

// As a reader compares text: without blanks, marks in canonical order.
QString canonical(QString text) {
    text.remove(u' ').remove(u'\n');
    return text.normalized(QString::NormalizationForm_D);
}

} // namespace

class SaleTourCliTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void printSale_data();
    void printSale();
    void printedFormReadsBackAsText();
    void thaiWordsReadBackFromEveryKindOfPrint_data();
    void thaiWordsReadBackFromEveryKindOfPrint();

private:
    // What pdftotext -raw reads from a print of the command line, once per print.
    QString printedText(const QString& name, const QStringList& args);
    QHash<QString, QString> m_printed;
    test::CliFolder m_data{QStringLiteral(MERIDANE_CLI)};
    // A name whose tone marks shaping lowers or moves, with stacked marks and SARA AM.
    const QString m_name = u"ฝ้ายคำ ปิ่นศักดิ์"_s;
    QString m_amountInWords;
};

void SaleTourCliTest::initTestCase() {
    m_data.init([&](db::Database& db) {
        test::seedSaleCodes(db);
        const Money price = Money::fromUnits(107000000);
        tours::TourSale s;
        s.head = {{u"Docno"_s, u"TS001"_s},      {u"Days"_s, QDate(2026, 12, 12)},
                  {u"Tourcode"_s, u"EU01"_s},    {u"Tourname"_s, u"ยุโรปตะวันตก 8 วัน"_s},
                  {u"Salequan"_s, 2.0},          {u"Arcode"_s, u"C001"_s},
                  {u"Arname"_s, u"สมชาย ใจดี"_s}, {u"Salestatus"_s, u"CNF"_s},
                  {u"Saletaxtype"_s, u"1"_s},    {u"Taxrate"_s, 7.0}};
        s.lines.append({{u"Recvcode"_s, u"ADT"_s},
                        {u"Recvdes"_s, u"ผู้ใหญ่"_s},
                        {u"Tourprice"_s, QVariant::fromValue(price)},
                        {u"Quan"_s, 2.0},
                        {u"Amount"_s, QVariant::fromValue(tours::lineAmount(price, 2.0))}});
        auto saved = tours::saveNew(db, s);
        QVERIFY2(saved.ok(), qPrintable(saved.message()));
        QCOMPARE(saved->docno, u"TS001"_s);

        s.head.set(u"Docno"_s, u"TS002"_s);
        s.head.set(u"Artitle"_s, u"นางสาว"_s);
        s.head.set(u"Arname"_s, m_name);
        saved = tours::saveNew(db, s);
        QVERIFY2(saved.ok(), qPrintable(saved.message()));
        const auto stored = tours::load(db, u"TS002"_s);
        QVERIFY2(stored.ok() && stored->has_value(), "TS002 was not stored");
        m_amountInWords = bahtText((*stored)->head.money(u"Totalall"_s));

        // Every Thai word below in a code list, on the lines of one booking form
        // (but the long name, wider than its column) and as the customers of a
        // report's sales.
        QList<std::pair<QString, QString>> departments;
        tours::TourSale words = s;
        words.head.set(u"Docno"_s, u"TS003"_s);
        words.lines.clear();
        for (qsizetype i = 0; i < kThaiWords.size(); ++i) {
            const QString& word = kThaiWords[i];
            departments.append({u"W%1"_s.arg(i, 2, 10, QChar(u'0')), word});
            if (word != kLongName) {
                db::Row line = s.lines.first();
                line.set(u"Recvdes"_s, word);
                words.lines.append(line);
            }
        }
        test::seedCodeTable(db, "Departcode", departments);
        saved = tours::saveNew(db, words);
        QVERIFY2(saved.ok(), qPrintable(saved.message()));
        for (qsizetype i = 0; i < kThaiWords.size(); ++i) {
            tours::TourSale one = s;
            one.head.set(u"Docno"_s, u"TS1%1"_s.arg(i, 2, 10, QChar(u'0')));
            one.head.set(u"Artitle"_s, QString());
            one.head.set(u"Arname"_s, kThaiWords[i]);
            saved = tours::saveNew(db, one);
            QVERIFY2(saved.ok(), qPrintable(saved.message()));
        }
    });
}

void SaleTourCliTest::printSale_data() {
    test::addPrintRows(u"TS001"_s, u"TS999"_s);
}

void SaleTourCliTest::printSale() {
    test::checkPrintRow(m_data, u"saletour"_s, u"ไม่พบข้อมูลโปรดตรวจสอบ "_s, 1);
}

// Searching or copying a PDF reads its text layer, not its picture.
void SaleTourCliTest::printedFormReadsBackAsText() {
    const QString file = m_data.filePath(u"TS002.pdf"_s);
    const test::CliRun r = m_data.run({u"print"_s, u"saletour"_s, u"TS002"_s, u"--pdf"_s, file});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    const QString text = test::pdfText(file);
    QVERIFY(!m_amountInWords.isEmpty());
    QVERIFY2(text.contains(m_name), qPrintable(text));
    QVERIFY2(text.contains(m_amountInWords), qPrintable(text));
}

QString SaleTourCliTest::printedText(const QString& name, const QStringList& args) {
    if (!m_printed.contains(name)) {
        const QString file = m_data.filePath(name + u".pdf"_s);
        const test::CliRun r = m_data.run(args + QStringList{u"--pdf"_s, file});
        if (r.exitCode != 0)
            return u"exit %1: %2"_s.arg(r.exitCode).arg(r.err);
        m_printed.insert(name, test::pdfText(file, {u"-raw"_s}));
    }
    return m_printed.value(name);
}

void SaleTourCliTest::thaiWordsReadBackFromEveryKindOfPrint_data() {
    QTest::addColumn<QString>("word");
    for (const QString& word : kThaiWords)
        QTest::newRow(qPrintable(word)) << word;
}

// A viewer's search finds every word of a code list, a booking form and a
// report as it was typed, and copying it gives no private-use character.
void SaleTourCliTest::thaiWordsReadBackFromEveryKindOfPrint() {
    QFETCH(QString, word);
    const QList<std::pair<QString, QStringList>> prints{
        {u"code list"_s, {u"print"_s, u"departcode"_s}},
        {u"booking form"_s, {u"print"_s, u"saletour"_s, u"TS003"_s}},
        {u"report"_s,
         {u"report"_s, u"repsaletour"_s, u"--choice"_s, u"3"_s, u"--daybegin"_s, u"2026-12-01"_s,
          u"--dayend"_s, u"2026-12-31"_s}}};
    for (const auto& [name, args] : prints) {
        if (name == u"booking form"_s && word == kLongName)
            continue;
        const QString text = printedText(name, args);
        for (QChar c : text)
            QVERIFY2(c.category() != QChar::Other_PrivateUse, qPrintable(name + u": " + text));
        QVERIFY2(canonical(text).contains(canonical(word)), qPrintable(name + u": " + text));
    }
}

QTEST_GUILESS_MAIN(SaleTourCliTest)
#include "test_saletourcli.moc"
