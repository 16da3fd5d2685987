// `meridane-cli report` end to end on a fresh data folder: the same reports
// as the screens, to PDF and spreadsheet, the screen's warning when nothing
// is found, usage errors and each screen's --help.

#include "packagebook.h"
#include "support/clidata.h"
#include "support/clirun.h"
#include "support/pdfcheck.h"

#include "db/database.h"
#include "db/settings.h"

#include <QFile>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace mer;

// Runs the command-line program as a child process against one data folder and checks what each
// command leaves behind. report() is data-driven: each row gives the arguments, the expected exit
// code and a text that must appear either in standard error or in the written PDF. help() checks
// fragments of each screen's --help output. chart() works in its own folder filled by the
// program's demo command, so its figures do not depend on the seeded books. The rows expect exit
// code 0 when a file is written, 2 for a usage error and 3 when nothing is found.
class ReportCliTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void report_data();
    void report();
    void help_data();
    void help();
    void chart();

private:
    // Built from the program path given by MERIDANE_CLI and seeded once in initTestCase, so every
    // row of report() and help() reads the same books.
    test::CliFolder m_data{QStringLiteral(MERIDANE_CLI)};
};

void ReportCliTest::initTestCase() {
    // The callback receives the folder's database, and both books go into it before any test runs;
    // the package rows below read from the second one.
    m_data.init([&](db::Database& db) {
        test::seedReportBook(db);
        test::seedPackageBook(db);
    });
}

void ReportCliTest::report_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("said"); // in standard error; PDF text for a written PDF
    // The March range in ISO form, appended to every row that reports over dates.
    const QStringList march{u"--daybegin"_s, u"2026-03-01"_s, u"--dayend"_s, u"2026-03-31"_s};
    // The screen is named with its Frm_ prefix here and without it in the next row, so both forms
    // must be accepted; the commission code is given as lower-case k2 and the PDF must still show
    // 1,800.00.
    QTest::newRow("commission per salesperson to PDF")
        << QStringList{u"report"_s, u"Frm_repsaletour"_s, u"--choice"_s, u"7"_s, u"--commitcode"_s, u"k2"_s} +
               march
        << 0 << u"1,800.00"_s;
    QTest::newRow("travellers per tour to PDF")
        << QStringList{u"report"_s, u"repsaletour"_s, u"--choice"_s, u"8"_s} + march << 0
        << u"รายงานสรุปจำนวนลูกทัวร์ตามรหัสทัวร์"_s;
    QTest::newRow("rooming list to a spreadsheet")
        << QStringList{u"report"_s,  u"reptourlist"_s, u"--choice"_s, u"4"_s,
                       u"--docno"_s, u"RL1"_s,         u"--xlsx"_s}
        << 0 << QString();
    // The tour type is passed as its number 1, not as the combo text the help lists for it.
    QTest::newRow("costs of a tour type by its number")
        << QStringList{u"report"_s, u"repcost"_s, u"--choice"_s, u"2"_s, u"--tourtype"_s, u"1"_s} + march << 0
        << u"ต้นทุนลูกค้า"_s;
    QTest::newRow("package commission per salesperson to PDF")
        << QStringList{u"report"_s, u"Frm_repsalepackage"_s, u"--choice"_s,
                       u"6"_s,      u"--commitcode"_s,       u"K1"_s} +
               march
        << 0 << u"30.00"_s;
    // This row passes no dates at all and still has to succeed.
    QTest::newRow("packages of a status by its code")
        << QStringList{u"report"_s, u"reppackage"_s, u"--choice"_s, u"2"_s, u"--packagestatus"_s, u"Y"_s} << 0
        << u"แพ็คเกจพังงา"_s;
    // --xlsx must stay the last argument: report() treats a row as a spreadsheet only when its
    // final argument is --xlsx, and then checks no text.
    QTest::newRow("goods sales of one code to a spreadsheet")
        << QStringList{u"report"_s, u"repsale"_s, u"--choice"_s, u"2"_s, u"--stcode"_s, u"ST1"_s} + march +
               QStringList{u"--xlsx"_s}
        << 0 << QString();
    QTest::newRow("receipt lines counted once")
        << QStringList{u"report"_s, u"repsurin"_s, u"--choice"_s, u"3"_s} + march << 0 << u"360.00"_s;
    QTest::newRow("issues of a type by its number")
        << QStringList{u"report"_s, u"repsurout"_s, u"--choice"_s, u"3"_s, u"--opentype"_s, u"4"_s} + march
        << 0 << u"ทิ้ง"_s;
    // The country code is given in lower case as jp; the PDF must list customer A3.
    QTest::newRow("customers of a country")
        << QStringList{u"report"_s, u"reparhistory"_s, u"--choice"_s, u"2"_s, u"--code"_s, u"jp"_s} + march
        << 0 << u"A3"_s;
    // This choice takes no dates, so passing --daybegin is a usage error whose message names that
    // option.
    QTest::newRow("customers of an additional detail without dates")
        << QStringList{u"report"_s, u"reparhistory"_s, u"--choice"_s,
                       u"4"_s,      u"--daybegin"_s,   u"2026-03-01"_s}
        << 2 << u"--daybegin"_s;
    // The same screen over 2025, where the seeded books have nothing: exit code 3, no file, and
    // the screen's own warning in standard error.
    QTest::newRow("nothing found") << QStringList{u"report"_s,   u"repsaletour"_s, u"--choice"_s,
                                                  u"3"_s,        u"--daybegin"_s,  u"2025-01-01"_s,
                                                  u"--dayend"_s, u"2025-12-31"_s}
                                   << 3 << u"ไม่พบข้อมูลที่ต้องการรายงาน"_s;
    // February 30 does not exist; the message carries the screen's date warning followed by the
    // name of the criterion.
    QTest::newRow("an impossible date")
        << QStringList{u"report"_s, u"repsaletour"_s, u"--choice"_s, u"3"_s, u"--daybegin"_s, u"2026-02-30"_s}
        << 2 << u"วันที่ไม่ถูกต้องโปรดตรวจสอบ: ตั้งแต่วันที่"_s;
    // repcost has no fifth choice; both this row and the next one fail on --choice, so the message
    // must name it.
    QTest::newRow("no such report") << QStringList{u"report"_s, u"repcost"_s, u"--choice"_s, u"5"_s} << 2
                                    << u"--choice"_s;
    QTest::newRow("no report chosen") << QStringList{u"report"_s, u"repcost"_s} << 2 << u"--choice"_s;
    QTest::newRow("a criterion the report does not show")
        << QStringList{u"report"_s, u"repsaletour"_s, u"--choice"_s, u"1"_s, u"--salestatus"_s, u"CNF"_s} << 2
        << u"--salestatus"_s;
    // An unknown screen is a usage error whose message lists known screen names, Frm_repsaletour
    // among them.
    QTest::newRow("no such screen") << QStringList{u"report"_s, u"repnothing"_s, u"--choice"_s, u"1"_s} << 2
                                    << u"Frm_repsaletour"_s;
    QTest::newRow("yearly income to PDF")
        << QStringList{u"report"_s, u"repanalysis"_s, u"--choice"_s, u"2"_s, u"--year"_s, u"2569"_s} << 0
        << u"ประจำปี 2569"_s;
    QTest::newRow("travellers per continent to a spreadsheet")
        << QStringList{u"report"_s, u"Frm_repanalysis"_s, u"--choice"_s, u"7"_s, u"--xlsx"_s} << 0
        << QString();
    // The year is taken as 2569 in the rows above; 2026, which this row calls a Christian year, is
    // refused with exit code 2.
    QTest::newRow("a Christian year")
        << QStringList{u"report"_s, u"repanalysis"_s, u"--choice"_s, u"1"_s, u"--year"_s, u"2026"_s} << 2
        << u"ปีไม่ถูกต้องโปรดตรวจสอบ: ประจำปี"_s;
    // sendmail takes no --choice; --artype 0 selects customers of every type.
    QTest::newRow("labels of every customer")
        << QStringList{u"report"_s, u"sendmail"_s, u"--artype"_s, u"0"_s} << 0 << u"สมหญิง รักไทย"_s;
    // None of the seeded customers has an address, so the run ends with exit code 3 and the
    // selection warning.
    QTest::newRow("labels of those with an address")
        << QStringList{u"report"_s, u"sendmail"_s, u"--with-address-only"_s} << 3 << u"ไม่พบข้อมูลที่ต้องการเลือก"_s;
    QTest::newRow("labels of no such type")
        << QStringList{u"report"_s, u"sendmail"_s, u"--artype"_s, u"9"_s} << 2 << u"--artype"_s;
}

// The income chart of the demo's year as a picture: twelve bars in their
// colours; and as a PDF.
void ReportCliTest::chart() {
    // A separate folder for the same program, filled by the demo command rather than by the seeded
    // books, so the chart's figures come from the demo data.
    const test::CliFolder demoFolder(m_data.program());
    const test::CliRun demo = demoFolder.run({u"demo"_s});
    QVERIFY2(demo.exitCode == 0, qPrintable(demo.err));
    const QString png = demoFolder.filePath(u"income.png"_s);
    const test::CliRun r = demoFolder.run(
        {u"chart"_s, u"repanalysis"_s, u"--choice"_s, u"2"_s, u"--year"_s, u"2569"_s, u"--png"_s, png});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // The program reports on standard output how many points it drew; twelve are expected for one
    // year.
    QVERIFY2(r.out.contains(u"12 point(s)"_s), qPrintable(r.out));
    QImage image(png);
    QVERIFY(!image.isNull());
    // The bars' colours, each over a patch of pixels, not a stray one.
    QMap<QRgb, int> pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++pixels[image.pixel(x, y) | 0xff000000u];
    // More than 200 pixels of a colour marks a bar, not antialiasing or a stray pixel at an edge.
    for (const QColor& colour : {QColor(Qt::red), QColor(Qt::blue), QColor(0, 128, 0), QColor(Qt::yellow),
                                 QColor(255, 0, 255), QColor(128, 0, 128), QColor(128, 128, 0),
                                 QColor(128, 0, 0), QColor(128, 128, 128), QColor(0, 128, 128)})
        QVERIFY2(pixels.value(colour.rgb()) > 200, qPrintable(colour.name()));

    const QString pdf = demoFolder.filePath(u"profit.pdf"_s);
    // Choice 4 drawn as a line chart to PDF; only the file's header and soundness are checked, not
    // what it shows.
    const test::CliRun line = demoFolder.run({u"chart"_s, u"repanalysis"_s, u"--choice"_s, u"4"_s,
                                              u"--year"_s, u"2569"_s, u"--line"_s, u"--pdf"_s, pdf});
    QVERIFY2(line.exitCode == 0, qPrintable(line.err));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.read(5), QByteArray("%PDF-"));
    test::verifySoundPdf(pdf);

    // Choice 8 has no chart, so this is a usage error with exit code 2; the PNG from the first run
    // is not checked again.
    const test::CliRun bad =
        demoFolder.run({u"chart"_s, u"repanalysis"_s, u"--choice"_s, u"8"_s, u"--png"_s, png});
    QCOMPARE(bad.exitCode, 2);
}

void ReportCliTest::report() {
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, said);
    // A row writes a spreadsheet only when its last argument is --xlsx; every other row writes a
    // PDF.
    const bool spreadsheet = args.last() == u"--xlsx";
    const QString file = m_data.rowFile(spreadsheet ? u".xlsx"_s : u".pdf"_s, u'-');
    // --pdf is appended here so that the path added next becomes its value; for spreadsheet rows
    // the path follows the row's own --xlsx.
    if (!spreadsheet)
        args << u"--pdf"_s;
    const test::CliRun r = m_data.run(args + QStringList{file});
    // On a mismatch the message shows the actual exit code and standard error.
    QVERIFY2(r.exitCode == exitCode, qPrintable(u"%1: %2"_s.arg(r.exitCode).arg(r.err)));
    QFile out(file);
    // A failing run must leave no file behind, and said is then looked for in standard error.
    if (exitCode != 0) {
        QVERIFY(!out.exists());
        QVERIFY2(r.err.contains(said), qPrintable(r.err));
        return;
    }
    // A written report announces its page count on standard output.
    QVERIFY(r.out.contains(u"page(s)"_s));
    QVERIFY(out.open(QIODevice::ReadOnly));
    // Spreadsheet files are zip archives, which start with PK; PDFs start with %P.
    QCOMPARE(out.read(2), spreadsheet ? QByteArray("PK") : QByteArray("%P"));
    // Rows with an empty said, the spreadsheet rows among them, stop after the header check.
    if (said.isEmpty())
        return;
    const QString text = test::pdfText(file);
    QVERIFY2(text.contains(said), qPrintable(text));
}

void ReportCliTest::help_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QStringList>("lists");
    // Each list holds fragments that must appear in the help: a numbered report title, the options
    // a choice takes, and numbered combo items such as "W/L".
    QTest::newRow("tour sales") << u"Frm_repsaletour"_s
                                << QStringList{u"11  รายงานสรุปรายละเอียดการรับเงินตามวันที่ขายรายการทัวร์"_s,
                                               u"--daybegin --dayend --commitcode"_s, u"2 \"W/L\""_s};
    QTest::newRow("tour list") << u"reptourlist"_s
                               << QStringList{u"4  รายชื่อลูกทัวร์ตามเลขที่ Roomlist"_s, u"--docno"_s,
                                              u"--tourcode2"_s};
    QTest::newRow("customer history")
        << u"Frm_reparhistory"_s
        << QStringList{u"--daybegin --dayend --code (รหัสประเทศ)"_s,
                       u"4  รายงานรายชื่อลูกค้าตามรหัสรายละเอียดเพิ่มเติม"_s, u"--code (รหัสรายละเอียดเพิ่มเติม)"_s};
    QTest::newRow("issues") << u"repsurout"_s << QStringList{u"4 \"4 : ทิ้ง\""_s, u"--personcode"_s};
    QTest::newRow("costs") << u"repcost"_s << QStringList{u"1  รายงานสรุปต้นทุนประจำวัน"_s, u"1 \"1 : Group\""_s};
}

void ReportCliTest::help() {
    QFETCH(QString, screen);
    QFETCH(QStringList, lists);
    // --help must succeed with exit code 0 and print its text to standard output, where every
    // fragment is looked for.
    const test::CliRun r = test::runCli(m_data.program(), {u"report"_s, screen, u"--help"_s});
    QCOMPARE(r.exitCode, 0);
    for (const QString& l : lists)
        QVERIFY2(r.out.contains(l), qPrintable(r.out));
}

QTEST_GUILESS_MAIN(ReportCliTest)
#include "test_reportcli.moc"
