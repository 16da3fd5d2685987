// `meridane-cli print roomlist` end to end on a fresh data folder: both lists
// as PDF and spreadsheet, read back as text.

#include "roomfixture.h"
#include "support/clidata.h"
#include "support/clirun.h"

#include "db/database.h"
#include "db/settings.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace mer;

// Each test runs the built command-line program against one data folder, which initTestCase seeds
// once and every row then reads: the seeded codes and a single stored rooming list.
class RoomListCliTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void printList_data();
    void printList();
    void printedListReadsBackAsText_data();
    void printedListReadsBackAsText();

private:
    // The data folder the program runs in, bound to the program path given by MERIDANE_CLI; run()
    // and filePath() both work inside it.
    test::CliFolder m_data{QStringLiteral(MERIDANE_CLI)};
};

void RoomListCliTest::initTestCase() {
    m_data.init([&](db::Database& db) {
        test::seedRoomCodes(db);
        // Numbering is on in a fresh folder, so the typed number "x" is replaced by the first
        // drawn number, RL001; every print below asks for that number.
        auto saved = tours::roomlist::saveNew(db, test::sampleList(db, u"x"_s));
        QVERIFY2(saved.ok(), qPrintable(saved.message()));
        QCOMPARE(*saved, u"RL001"_s);
    });
}

void RoomListCliTest::printList_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("magic");
    QTest::addColumn<QString>("says");
    // Each row pairs the arguments after "print roomlist" with the exit code, the first bytes the
    // written file must start with (none when nothing is written), and a text that stdout or
    // stderr must contain.
    QTest::newRow("English PDF") << QStringList{u"RL001"_s, u"--pdf"_s} << 0 << QByteArray("%PDF")
                                 << u"1 page(s)"_s;
    // The number is typed in lower case and still finds RL001. "PK" is the zip signature that a
    // spreadsheet file starts with.
    QTest::newRow("Thai spreadsheet")
        << QStringList{u"rl001"_s, u"--thai"_s, u"--xlsx"_s} << 0 << QByteArray("PK") << u"1 page(s)"_s;
    // A number that is not stored exits with 3 and the Thai warning; a missing number is a usage
    // error and exits with 2.
    QTest::newRow("number not stored")
        << QStringList{u"RL999"_s, u"--thai"_s, u"--pdf"_s} << 3 << QByteArray() << u"ไม่พบข้อมูลโปรดตรวจสอบ "_s;
    QTest::newRow("no number") << QStringList{u"--pdf"_s} << 2 << QByteArray() << u"which code"_s;
}

void RoomListCliTest::printList() {
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, magic);
    QFETCH(QString, says);
    const QString file = m_data.rowFile(QString(), u'-');
    const test::CliRun r = m_data.run(QStringList{u"print"_s, u"roomlist"_s} + args + QStringList{file});
    test::checkPrinted(r, exitCode, file, magic);
    // The message may arrive on either stream, so both are searched together.
    const QString said = r.out + r.err;
    QVERIFY2(said.contains(says), qPrintable(said));
}

void RoomListCliTest::printedListReadsBackAsText_data() {
    QTest::addColumn<bool>("thai");
    QTest::addColumn<QStringList>("texts");
    // The Thai list: Buddhist-era dates, the names of the customer records.
    QTest::newRow("Thai") << true << QStringList{u"รายชื่อลูกทัวร์"_s, u"นางสาวฝ้ายคำ ปิ่นศักดิ์"_s, u"ห้องพัก 101"_s,
                                                 u"01/03/2567"_s, u"Intensive"_s,         u"18.00"_s};
    // The English list: Christian-era dates, the particulars on the list.
    QTest::newRow("English") << false << QStringList{u"Rooming list"_s, u"FAIKHAM"_s,    u"AA7654321"_s,
                                                     u"Room 102"_s,     u"01/03/2024"_s, u"Tour Leader"_s,
                                                     u"Intensive"_s};
}

// Searching or copying a PDF reads its text layer, not its picture.
void RoomListCliTest::printedListReadsBackAsText() {
    QFETCH(bool, thai);
    QFETCH(QStringList, texts);
    const QString file = m_data.filePath(thai ? u"thai.pdf"_s : u"english.pdf"_s);
    // The output file path is the last argument, after the number and the format, and the Thai
    // flag is appended only for the Thai row.
    QStringList args{u"print"_s, u"roomlist"_s, u"RL001"_s, u"--pdf"_s, file};
    if (thai)
        args << u"--thai"_s;
    const test::CliRun r = m_data.run(args);
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // The checks read the PDF's extracted text, so each expected string must be in the text layer,
    // not only drawn.
    const QString text = test::pdfText(file, {u"-layout"_s});
    for (const QString& t : texts)
        QVERIFY2(text.contains(t), qPrintable(t + u"\n"_s + text));
    // Room 101's two travellers come before room 102's one.
    const QString first = thai ? u"สมชาย"_s : u"SOMCHAI"_s;
    const QString last = thai ? u"สมศรี"_s : u"SOMSRI"_s;
    // The check that the first name is found is needed because indexOf returns -1 for a missing
    // name, and -1 would also count as coming first.
    QVERIFY2(text.indexOf(first) < text.indexOf(last) && text.indexOf(first) >= 0, qPrintable(text));
}

QTEST_GUILESS_MAIN(RoomListCliTest)
#include "test_roomlistcli.moc"
