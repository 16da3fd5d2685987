// The page model written out: PDF with its Thai font embedded, a printer's page
// range, spreadsheet files, progress and cancelling.

#include "printingtestsupport.h"
#include "support/pdfcheck.h"

#include "core/outputfile.h"
#include "printing/cellmodel.h"
#include "printing/paintoutput.h"
#include "printing/render.h"
#include "printing/xlsxexport.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

using namespace Qt::StringLiterals;
using namespace mer::printing;
using namespace mer::printing::test;

namespace {

// Thai text at 5 mm a row on a 60 mm page: forty rows take six pages.
PrintJob thaiJob(int rows = 40) {
    // Each row is a three-digit zero-padded code, a Thai name ending in the row number, and an
    // amount of i × 10.5. Row 3, for example, gives "003", a name ending in 3, and 31.5.
    std::vector<QVariantList> data;
    for (int i = 1; i <= rows; ++i)
        data.push_back({u"%1"_s.arg(i, 3, 10, QChar(u'0')), u"ลูกค้าคนที่ %1"_s.arg(i), i * 10.5});
    // The bands name their dataset "frxDBDataset", so the job must offer a source under that name;
    // templateErrorsReachTheCaller clears the sources to make this lookup fail. The summary sums
    // Amount, so three rows give 10.5 + 21 + 31.5 = 63, the value
    // spreadsheetHoldsNumbersAndThaiText looks for.
    const QString bands = uR"(<pageHeader height="6"><text x="0" y="0" width="60" height="6" bold="true"
          text="หน้า [PAGE#] จาก [TOTALPAGES#]"/></pageHeader>
        <master source="frxDBDataset" height="5">
          <text x="0" y="0" width="15" height="5" text='[frxDBDataset."Code"]'/>
          <text x="15" y="0" width="50" height="5" text='[frxDBDataset."Name"]'/>
          <text x="65" y="0" width="25" height="5" align="right" format="%2.2n" text='[frxDBDataset."Amount"]'/>
        </master>
        <summary height="6"><text x="15" y="0" width="50" height="6" text="รวมทั้งสิ้น"/>
          <text x="65" y="0" width="25" height="6" align="right" format="%2.2n"
            text='[SUM(frxDBDataset."Amount")]'/></summary>)"_s;
    // The columns are declared in the same order as the three values in each row, Code, Name, then
    // Amount.
    return jobFor(
        reportXml(bands),
        table({{u"Code"_s, FieldType::Text}, {u"Name"_s, FieldType::Text}, {u"Amount"_s, FieldType::Number}},
              data));
}

// Counts page objects in the raw file bytes rather than asking a PDF library.
int pdfPageCount(const QByteArray& pdf) {
    // The pattern needs one more character after "/Type /Page" and refuses an "s" there, so each
    // page object counts while the "/Pages" tree node does not.
    static const QRegularExpression page(u"/Type\\s*/Page[^s]"_s);
    // Latin-1 maps each byte to exactly one character, so binary streams in the PDF never break
    // the conversion.
    return static_cast<int>(QString::fromLatin1(pdf).count(page));
}

// A missing or unreadable file gives an empty array, which the callers' startsWith checks and
// comparisons then reject.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Hidden and system entries are listed too, so a leftover temporary file starting with a dot or a
// dangling link still shows. "." and ".." are left out, so an empty folder gives an empty list.
QStringList everythingIn(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// A picture that compresses badly, written as the chart export writes one.
mer::Status writeNoise(const QString& path) {
    // 600 × 600 pixels of pseudo-random colour make a PNG far past the 2048-byte limit in
    // fullDiskLeavesNoFile, so that write is sure to hit it.
    QImage image(600, 600, QImage::Format_RGB32);
    // A fixed seed makes every run draw the same picture.
    quint32 seed = 1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Each pixel advances a linear congruential step. The upper 24 bits of the 32-bit
            // state become the pixel's colour.
            seed = seed * 1664525u + 1013904223u;
            image.setPixel(x, y, seed >> 8);
        }
    // The picture goes through OutputFile, so this case takes the same open, write, commit path as
    // the other kinds. open comes first and commit last.
    mer::OutputFile file(path, mer::OutputFormat::Png);
    // A failed open is returned as it is, before anything is written.
    if (mer::Status s = file.open(); !s)
        return s;
    // save returns false when a write to the device fails, for example at the file-size limit. The
    // reason names the path, because the parent test looks for it in the child's error output.
    if (!image.save(&file.device(), "PNG"))
        return mer::Status::failure(u"the picture \"%1\" was not written"_s.arg(path));
    // commit gives the final status. After any failure the tests expect neither the target nor a
    // temporary file in the folder.
    return file.commit();
}

// One output of `kind` (pdf, xlsx or png) written to `path`.
mer::Status writeKind(const QString& kind, const QString& path, int rows) {
    // Any kind other than "png" or "xlsx" falls through to PDF.
    if (kind == u"png")
        return writeNoise(path);
    // Status::from gives all three kinds the same return type.
    return mer::Status::from(kind == u"xlsx" ? renderToXlsx(thaiJob(rows), path)
                                             : renderToPdf(thaiJob(rows), path));
}

// The child side of the full-disk test: this same program, started with a
// file-size limit, writes one output and exits 1 with the reason when the
// writer reports the failure (SIGXFSZ ignored, as the programs do).
constexpr auto kChildKind = "MERIDANE_TEST_WRITE_KIND";
constexpr auto kChildPath = "MERIDANE_TEST_WRITE_PATH";
constexpr auto kChildLimit = "MERIDANE_TEST_WRITE_LIMIT";

// main calls this instead of the tests when kChildKind is set. The exit code tells the parent what
// happened: 0 when written, 1 when the writer failed (its reason on stderr), 3 when the limit
// could not be set.
int writeUnderLimit() {
    // If SIGXFSZ is not ignored, a write beyond RLIMIT_FSIZE kills the process with that signal
    // instead of failing with EFBIG. The parent would then see a crash, not the writer's own
    // report.
    std::signal(SIGXFSZ, SIG_IGN);
    // An absent or unparsable value reads as 0, a limit that refuses any write. The parent passes
    // 2048, or RLIM_INFINITY written as a number.
    const rlim_t limit = qEnvironmentVariable(kChildLimit).toULongLong();
    // The soft and hard limits are set to the same value.
    const struct rlimit r { limit, limit };
    if (setrlimit(RLIMIT_FSIZE, &r) != 0)
        return 3;
    const QString path = qEnvironmentVariable(kChildPath);
    // 400 rows make the pdf and xlsx outputs outgrow the 2048-byte limit, so the write fails
    // partway through.
    const mer::Status written = writeKind(qEnvironmentVariable(kChildKind), path, 400);
    if (written.ok())
        return 0;
    // The parent checks this text for the target's file name.
    QTextStream(stderr) << written.error() << '\n';
    return 1;
}

} // namespace

// Each private slot is one Qt Test case. A slot ending in _data supplies the rows for the slot of
// the same name without the suffix, and that slot runs once per row.
class TestOutputs : public QObject {
    Q_OBJECT

private slots:
    // thaiJob's forty rows at 5 mm make six pages. The count is checked from the renderer's result
    // and again from the page objects in the written file.
    void pdfHasEveryPageAndEmbedsTheThaiFont() {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"report.pdf"_s);
        const auto written = renderToPdf(thaiJob(), path);
        QVERIFY2(written.ok(), qPrintable(written.error()));
        QCOMPARE(written->pages, 6);
        const QByteArray pdf = readAll(path);
        QVERIFY(pdf.startsWith("%PDF-"));
        QCOMPARE(pdfPageCount(pdf), 6);
        // /FontFile2 is the PDF key for an embedded TrueType font program.
        QVERIFY2(pdf.contains("/FontFile2"), "the font is not embedded");
        QVERIFY2(pdf.contains("Waree"), "the Thai font is not the one asked for");
    }

    // What a PDF viewer searches and copies is the text layer: each case is printed
    // alone and read back with poppler's pdftotext, in its reading order and in the
    // order of the page's content, as typed (a tone mark and a lower vowel may come
    // back in canonical order) and without a private-use character.
    void pdfTextLayerHoldsTheThaiPrinted_data() {
        // The text goes unescaped into an XML attribute, so a row must hold no double quote, "<"
        // or "&".
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("wrap");
        QTest::newRow("tone mark lowered") << u"ต้นไม้ ฝ่ายขาย"_s << false << false;
        QTest::newRow("tone mark beside a tall consonant") << u"ฝ้าย ป่าไม้ ฟ้า"_s << false << false;
        QTest::newRow("upper vowel and tone mark stacked") << u"หนึ่งพันบาทถ้วน สมศักดิ์ ปิ่น"_s << false << false;
        QTest::newRow("marks above and below") << u"ปู่ กุ้ง ญี่ปุ่น"_s << false << false;
        QTest::newRow("sara am") << u"น้ำคำ กำไร"_s << false << false;
        QTest::newRow("sara am after a tone mark") << u"น้ำ ค่ำ ซ้ำ"_s << false << false;
        QTest::newRow("yo ying without its tail") << u"กตัญญู"_s << false << false;
        QTest::newRow("tho than without its tail") << u"ฐุติมา"_s << false << false;
        QTest::newRow("do chada and to patak") << u"กฎุมพี ปฏิบัติ"_s << false << false;
        QTest::newRow("bold") << u"นางสาวฝ้ายคำ ปิ่นศักดิ์"_s << true << false;
        // The two wrap rows use a 45 mm box, too narrow for their text, so the line must break.
        QTest::newRow("wrapped over two lines") << u"สองหมื่นสองพันเก้าร้อยเก้าสิบแปดบาทถ้วน"_s << false << true;
        QTest::newRow("a name in a long line that wraps")
            << u"นางสาวฝ้ายคำ ปิ่นศักดิ์ ณ อยุธยา ผู้จัดการฝ่ายบริการลูกค้าสัมพันธ์"_s << false << true;
    }

    void pdfTextLayerHoldsTheThaiPrinted() {
        QFETCH(QString, text);
        QFETCH(bool, bold);
        QFETCH(bool, wrap);
        // A missing pdftotext fails the case rather than skipping it.
        const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
        QVERIFY2(!pdftotext.isEmpty(), "pdftotext (Debian package poppler-utils) is needed");
        // The 45 × 21 mm wrapping box forces long text onto several lines; the 90 × 8 mm box keeps
        // the short cases on one. The 22 mm title leaves room for either box.
        const QString box = wrap ? uR"(width="45" height="21" wrap="true")"_s : uR"(width="90" height="8")"_s;
        const PrintJob job = jobFor(
            reportXml(uR"(<title height="22"><text x="0" y="0" %1 bold="%2" text="%3"/></title>)"_s.arg(
                box, bold ? u"true"_s : u"false"_s, text)));
        QTemporaryDir dir;
        const QString path = dir.filePath(u"thai.pdf"_s);
        const auto written = renderToPdf(job, path);
        QVERIFY2(written.ok(), qPrintable(written.error()));
        // The shared check from pdfcheck.h runs on the file before its text is read.
        mer::test::verifySoundPdf(path);
        // Both sides are put in canonical decomposition, so combining marks compare the same
        // whatever order they were typed or extracted in. Spaces are kept only when blanks is
        // true. For wrapped rows, blanks is false, so the blank inserted at a line break and the
        // typed spaces are both dropped before comparing.
        const auto canonical = [](QString t, bool blanks) {
            if (!blanks)
                t.remove(u' ');
            return t.normalized(QString::NormalizationForm_D);
        };
        // The first pass uses pdftotext's default reading order; the second uses -raw, which
        // follows the order of the page's content stream.
        for (const QStringList& mode : {QStringList{}, QStringList{u"-raw"_s}}) {
            QProcess p;
            // "-" as the output file sends the text to standard output.
            p.start(pdftotext, mode + QStringList{u"-enc"_s, u"UTF-8"_s, path, u"-"_s});
            QVERIFY(p.waitForFinished());
            // simplified() collapses the line break and any run of whitespace into one space,
            // which is why a wrapped text comes back with a single blank where it broke.
            const QString got = QString::fromUtf8(p.readAllStandardOutput()).simplified();
            // A glyph mapped to a private-use character would be searched and copied as unreadable
            // text, so one such character fails the row.
            for (QChar c : got)
                QVERIFY2(c.category() != QChar::Other_PrivateUse,
                         qPrintable(u"a private-use character in " + got));
            // A wrapped text is read back line by line, with a blank where it broke.
            QVERIFY2(canonical(got, !wrap) == canonical(text, !wrap),
                     qPrintable(u"pdftotext %1 reads \"%2\""_s.arg(mode.join(u' '), got)));
        }
    }

    // "&#10;" in a template breaks the line in the PDF as on the screen, wrapped or not.
    void pdfBreaksLinesWhereTheTemplateSays_data() {
        QTest::addColumn<QString>("box");
        QTest::newRow("one-line box") << uR"(width="90" height="14")"_s;
        QTest::newRow("wrapped box") << uR"(width="90" height="14" wrap="true")"_s;
    }

    void pdfBreaksLinesWhereTheTemplateSays() {
        QFETCH(QString, box);
        const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
        QVERIFY2(!pdftotext.isEmpty(), "pdftotext (Debian package poppler-utils) is needed");
        // The XML parser turns &#10; into a newline, so the box holds an English line and a Thai
        // line.
        const QString title =
            u"<title height=\"16\"><text x=\"0\" y=\"0\" %1 text=\"MR SOMCHAI JAIDEE&#10;นายสมชาย ใจดี\"/></title>"_s;
        const PrintJob job = jobFor(reportXml(title.arg(box)));
        QTemporaryDir dir;
        const QString path = dir.filePath(u"lines.pdf"_s);
        const auto written = renderToPdf(job, path);
        QVERIFY2(written.ok(), qPrintable(written.error()));
        QProcess p;
        p.start(pdftotext, {u"-enc"_s, u"UTF-8"_s, path, u"-"_s});
        QVERIFY(p.waitForFinished());
        // Only output lines containing "S" are kept. The Thai line has none, so only the English
        // line should remain. If both parts came out on one line, the trimmed comparison below
        // would fail.
        const QStringList lines =
            QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts).filter(u"S"_s);
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.first().trimmed(), u"MR SOMCHAI JAIDEE"_s);
    }

    void pdfToAnUnwritablePlaceFails() {
        // The folder does not exist, so the file cannot be created, and the error must name it.
        const auto written = renderToPdf(thaiJob(), u"/nonexistent-folder/x/report.pdf"_s);
        QVERIFY(!written.ok());
        QVERIFY2(written.error().contains(u"report.pdf"_s), qPrintable(written.error()));
    }

    void templateErrorsReachTheCaller() {
        PrintJob job = thaiJob();
        // With no sources the template's reference to frxDBDataset cannot be resolved. The error
        // must reach the caller, and no file may be created.
        job.sources.clear();
        QTemporaryDir dir;
        const auto written = renderToXlsx(job, dir.filePath(u"x.xlsx"_s));
        QVERIFY(!written.ok());
        QVERIFY2(written.error().contains(u"unknown data source \"frxDBDataset\""_s),
                 qPrintable(written.error()));
        QVERIFY(!QFileInfo::exists(dir.filePath(u"x.xlsx"_s)));
    }

    // A full disk (here a file-size limit) fails the write: the caller hears
    // why, and neither a truncated target nor the temporary file is left.
    void fullDiskLeavesNoFile_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("pdf") << u"pdf"_s;
        QTest::newRow("xlsx") << u"xlsx"_s;
        QTest::newRow("png") << u"png"_s;
    }
    void fullDiskLeavesNoFile() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"report."_s + kind);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1StringView(kChildKind), kind);
        env.insert(QLatin1StringView(kChildPath), path);
        env.insert(QLatin1StringView(kChildLimit), u"2048"_s);
        child.setProcessEnvironment(env);
        // The test runs its own binary again. main sees kChildKind in the environment and calls
        // writeUnderLimit instead of the tests.
        child.start(QCoreApplication::applicationFilePath(), {});
        // waitForFinished returns false if the child runs past 120 seconds.
        QVERIFY(child.waitForFinished(120000));
        // A normal exit rules out death by a signal such as SIGXFSZ.
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        const QString said = QString::fromLocal8Bit(child.readAllStandardError());
        // Exit code 1 means the writer itself reported the failure; 3 would mean setrlimit failed.
        QVERIFY2(child.exitCode() == 1, qPrintable(said));
        QVERIFY2(said.contains(u"report."_s + kind), qPrintable(said));
        // Nothing may remain: neither a truncated report nor a temporary file beside it.
        QVERIFY2(everythingIn(dir.path()).isEmpty(), qPrintable(everythingIn(dir.path()).join(u", "_s)));

        // The same output without the limit is whole, and replaces an old file.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        // RLIM_INFINITY is passed as a decimal string, and the child parses it back with
        // toULongLong, which lifts the limit.
        env.insert(QLatin1StringView(kChildLimit), QString::number(RLIM_INFINITY));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(120000));
        QCOMPARE(child.exitCode(), 0);
        // The leading bytes are "%PDF" for a PDF, the PNG signature, and "PK" for the ZIP
        // container an xlsx file is.
        QVERIFY(readAll(path).startsWith(kind == u"pdf" ? "%PDF" : kind == u"png" ? "\x89PNG" : "PK"));
        // Only the target remains, so the old three-byte file was replaced and no temporary was
        // left.
        QCOMPARE(everythingIn(dir.path()), QStringList{QFileInfo(path).fileName()});
    }

    // The program's own files are never overwritten by an output, under any
    // name that leads to them; nor is anything that is not a regular file.
    void outputsNeverReplaceTheDataFiles_data() {
        QTest::addColumn<QString>("target"); // relative to the data folder, or absolute
        QTest::addColumn<bool>("spreadsheet");
        QTest::newRow("database as pdf") << u"meridane.db"_s << false;
        QTest::newRow("database as xlsx") << u"meridane.db"_s << true;
        QTest::newRow("through a dot folder") << u"./sub/../meridane.db"_s << false;
        QTest::newRow("through a link") << u"link.db"_s << false;
        QTest::newRow("journal not there yet") << u"meridane.db-wal"_s << false;
        QTest::newRow("settings") << u"meridane.ini"_s << true;
        QTest::newRow("a device") << u"/dev/full"_s << false;
        QTest::newRow("a folder") << u"sub"_s << true;
    }
    void outputsNeverReplaceTheDataFiles() {
        QFETCH(QString, target);
        QFETCH(bool, spreadsheet);
        QTemporaryDir dir;
        // The sub folder lets "./sub/../meridane.db" lead back to the database and also serves as
        // a target that is a folder.
        QDir(dir.path()).mkdir(u"sub"_s);
        const QString db = dir.filePath(u"meridane.db"_s);
        // Both protected files hold "precious", so any overwrite shows.
        for (const QString& own : {db, dir.filePath(u"meridane.ini"_s)}) {
            QFile f(own);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("precious");
        }
        // link.db is a symbolic link to the database, reaching it under another name.
        QFile::link(db, dir.filePath(u"link.db"_s));
        // The -wal and -shm names are protected even though they do not exist, so refusal must go
        // by name and not only by existing files.
        mer::setProtectedFiles({db, db + u"-wal"_s, db + u"-shm"_s, dir.filePath(u"meridane.ini"_s)});
        const QString path = QDir::isAbsolutePath(target) ? target : dir.filePath(target);
        const QStringList before = everythingIn(dir.path());
        const auto written = spreadsheet ? renderToXlsx(thaiJob(3), path) : renderToPdf(thaiJob(3), path);
        // Protection is cleared before any QVERIFY can return early, so it never carries into
        // later cases.
        mer::setProtectedFiles({});
        QVERIFY(!written.ok());
        // The error must name the path in the platform's native separators.
        QVERIFY2(written.error().contains(QDir::toNativeSeparators(path)), qPrintable(written.error()));
        QCOMPARE(readAll(db), QByteArray("precious"));
        QCOMPARE(readAll(dir.filePath(u"meridane.ini"_s)), QByteArray("precious"));
        // The listing taken before the write must match, so nothing was added, removed or left
        // behind.
        QCOMPARE(everythingIn(dir.path()), before);
        // /dev/full is still not a regular file, so the device was not replaced.
        QVERIFY(!QFileInfo(u"/dev/full"_s).isFile());
    }

    // An output named through a link is written where the link points (the
    // link stays); devices and the process's own descriptors are refused.
    void outputThroughALink_data() {
        QTest::addColumn<QStringList>("links"); // "name>where it points", made in order
        QTest::addColumn<QString>("target");    // the name given, relative to the folder or absolute
        QTest::addColumn<QString>("lands");     // where the PDF lands; "" when refused
        QTest::newRow("link to a file") << QStringList{u"lnk.pdf>old.pdf"_s} << u"lnk.pdf"_s << u"old.pdf"_s;
        QTest::newRow("link to a link")
            << QStringList{u"lnk.pdf>old.pdf"_s, u"lnk2.pdf>lnk.pdf"_s} << u"lnk2.pdf"_s << u"old.pdf"_s;
        // sub/new.pdf does not exist yet. The PDF must be created there, and the link must stay a
        // link.
        QTest::newRow("link to nothing yet")
            << QStringList{u"lnk.pdf>sub/new.pdf"_s} << u"lnk.pdf"_s << u"sub/new.pdf"_s;
        QTest::newRow("link to a device") << QStringList{u"lnk.pdf>/dev/null"_s} << u"lnk.pdf"_s << QString();
        // /dev/stdout and /proc/self/fd/1 both reach the process's own output descriptor, and both
        // must be refused.
        QTest::newRow("standard output") << QStringList() << u"/dev/stdout"_s << QString();
        QTest::newRow("a descriptor") << QStringList() << u"/proc/self/fd/1"_s << QString();
    }
    void outputThroughALink() {
        QFETCH(QStringList, links);
        QFETCH(QString, target);
        QFETCH(QString, lands);
        QTemporaryDir dir;
        QDir(dir.path()).mkdir(u"sub"_s);
        QFile old(dir.filePath(u"old.pdf"_s));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        for (const QString& link : links) {
            // Everything after the first ">" is where the link points; the part before it, taken
            // below, is the link's name.
            const QString to = link.section(u'>', 1);
            // Relative destinations are taken inside the temporary folder, and absolute ones such
            // as /dev/null as they stand. Links are made in list order, so lnk2.pdf can point at
            // lnk.pdf.
            QVERIFY(QFile::link(QDir::isAbsolutePath(to) ? to : dir.filePath(to),
                                dir.filePath(link.section(u'>', 0, 0))));
        }
        const QString path = QDir::isAbsolutePath(target) ? target : dir.filePath(target);
        // This listing is taken after the links exist, so it already holds them.
        const QStringList before = everythingIn(dir.path());
        const auto written = renderToPdf(thaiJob(3), path);
        // An empty lands means the row expects a refusal.
        if (lands.isEmpty()) {
            QVERIFY(!written.ok());
            QVERIFY2(written.error().contains(QDir::toNativeSeparators(path)), qPrintable(written.error()));
            // A refused write leaves old.pdf holding "old".
            QCOMPARE(readAll(dir.filePath(u"old.pdf"_s)), QByteArray("old"));
        } else {
            QVERIFY2(written.ok(), qPrintable(written.error()));
            QVERIFY(readAll(dir.filePath(lands)).startsWith("%PDF"));
        }
        // The links stay links, and nothing else is left beside them.
        QCOMPARE(everythingIn(dir.path()), before);
        for (const QString& link : links)
            QVERIFY(QFileInfo(dir.filePath(link.section(u'>', 0, 0))).isSymLink());
        // sub holds exactly one entry, the new PDF, when the row lands there, and nothing
        // otherwise.
        QCOMPARE(everythingIn(dir.filePath(u"sub"_s)).size(), lands.startsWith(u"sub/") ? 1 : 0);
    }

    // A file cut short is never taken as whole: each format's end is found.
    void incompleteFilesAreRecognised_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("pdf") << u"pdf"_s;
        QTest::newRow("xlsx") << u"xlsx"_s;
        QTest::newRow("png") << u"png"_s;
    }
    void incompleteFilesAreRecognised() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"whole."_s + kind);
        const mer::Status written = writeKind(kind, path, 40);
        QVERIFY2(written.ok(), qPrintable(written.error()));
        // The format is found from the path and reused for the cut copies, which share the
        // extension.
        const mer::OutputFormat format = mer::outputFormatOf(path);
        // An empty string means whole; otherwise the string describes the problem.
        QCOMPARE(mer::incompleteOutput(path, format), QString());
        const QByteArray whole = readAll(path);
        // Three cuts: the last three bytes lost, half the file, and only the first 100 bytes. Each
        // must be reported as incomplete.
        for (const qsizetype cut : {whole.size() - 3, whole.size() / 2, qsizetype(100)}) {
            QFile f(dir.filePath(u"cut."_s + kind));
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(whole.left(cut));
            f.close();
            QVERIFY2(!mer::incompleteOutput(f.fileName(), format).isEmpty(),
                     qPrintable(QString::number(cut)));
        }
    }

    // A ZIP64 archive (a database past 4 GiB backed up) ends in its own end
    // record and a locator before the usual one: it is whole, and cut short
    // or with a locator that points elsewhere it is not.
    void zip64ArchivesAreRecognised_data() {
        QTest::addColumn<bool>("offsetInZip64");  // the usual record says 0xFFFFFFFF
        QTest::addColumn<qint64>("locatorShift"); // where the locator points, off the record
        QTest::addColumn<bool>("whole");
        QTest::newRow("directory offset in both records") << false << qint64(0) << true;
        QTest::newRow("directory offset in the ZIP64 record") << true << qint64(0) << true;
        QTest::newRow("locator pointing elsewhere") << false << qint64(-8) << false;
    }
    void zip64ArchivesAreRecognised() {
        QFETCH(bool, offsetInZip64);
        QFETCH(qint64, locatorShift);
        QFETCH(bool, whole);
        // Writes value as width bytes, least significant first, as ZIP stores its fields. For
        // example, le(45, 2) gives 0x2D then 0x00.
        const auto le = [](quint64 value, int width) {
            QByteArray bytes;
            for (int i = 0; i < width; ++i)
                bytes.append(char((value >> (8 * i)) & 0xFF));
            return bytes;
        };
        // The signature plus 96 filler bytes make 100 bytes, so the central directory starts at
        // offset 100.
        const QByteArray entries = QByteArray("PK\x03\x04", 4) + QByteArray(96, 'x');
        // 4 + 42 = 46 bytes, so the ZIP64 end record starts at 146.
        const QByteArray directory = QByteArray("PK\x01\x02", 4) + QByteArray(42, '\0');
        const qint64 directoryAt = entries.size();
        const qint64 zip64At = directoryAt + directory.size();
        // The record takes 56 bytes; its size field says 44, the bytes after that field's first
        // twelve. It gives one entry, a directory size of 46 and a directory offset of 100.
        const QByteArray zip64 = QByteArray("PK\x06\x06", 4) + le(44, 8) + le(45, 2) + le(45, 2) + le(0, 4) +
                                 le(0, 4) + le(1, 8) + le(1, 8) + le(directory.size(), 8) +
                                 le(directoryAt, 8);
        // The locator points at 146 plus locatorShift. With a shift of -8 it points at 138, inside
        // the central directory, where no ZIP64 record starts.
        const QByteArray locator =
            QByteArray("PK\x06\x07", 4) + le(0, 4) + le(zip64At + locatorShift, 8) + le(1, 4);
        // The usual end record sets its entry counts to 0xFFFF. Its directory offset is 100, or
        // 0xFFFFFFFF when the row keeps the offset only in the ZIP64 record.
        const QByteArray end = QByteArray("PK\x05\x06", 4) + le(0, 2) + le(0, 2) + le(0xFFFF, 2) +
                               le(0xFFFF, 2) + le(directory.size(), 4) +
                               le(offsetInZip64 ? 0xFFFFFFFFu : directoryAt, 4) + le(0, 2);
        // 100 + 46 + 56 + 20 + 22 = 244 bytes in all.
        const QByteArray archive = entries + directory + zip64 + locator + end;
        QTemporaryDir dir;
        const QString path = dir.filePath(u"backup.zip"_s);
        // Only the full 244 bytes of a row marked whole may pass. Cutting 3 bytes trims the end
        // record; cutting 30 also reaches into the locator.
        for (const qsizetype cut : {archive.size(), archive.size() - 3, archive.size() - 30}) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(archive.left(cut));
            f.close();
            const QString problem = mer::incompleteOutput(path, mer::OutputFormat::Zip);
            QVERIFY2(problem.isEmpty() == (whole && cut == archive.size()),
                     qPrintable(u"%1: %2"_s.arg(cut).arg(problem)));
        }
    }

    // Sizes the font engine cannot draw (a template made outside the
    // designer) print without the text layer instead of crashing.
    void hugeTextPrintsWithoutCrashing_data() {
        QTest::addColumn<double>("points");
        QTest::newRow("200") << 200.0;
        QTest::newRow("4000") << 4000.0;
        QTest::newRow("20000") << 20000.0;
    }
    void hugeTextPrintsWithoutCrashing() {
        QFETCH(double, points);
        PrintJob job = thaiJob(2);
        // objects[1] of the master band is the second text, the Name field in its 50 × 5 mm box.
        // The write must still succeed at each size.
        job.report.master->objects[1].fontSize = points;
        QTemporaryDir dir;
        const auto written = renderToPdf(job, dir.filePath(u"big.pdf"_s));
        QVERIFY2(written.ok(), qPrintable(written.error()));
        QVERIFY(readAll(dir.filePath(u"big.pdf"_s)).startsWith("%PDF"));
    }

    void cancellingRemovesTheFile_data() {
        QTest::addColumn<bool>("spreadsheet");
        QTest::newRow("pdf") << false;
        QTest::newRow("xlsx") << true;
    }
    void cancellingRemovesTheFile() {
        QFETCH(bool, spreadsheet);
        QTemporaryDir dir;
        const QString path = dir.filePath(spreadsheet ? u"r.xlsx"_s : u"r.pdf"_s);
        int calls = 0;
        // The callback asks the writer to stop on its first call and counts how often it is
        // called.
        const ProgressCallback stopAtOnce = [&](int, int) {
            ++calls;
            return false;
        };
        // 2000 rows give the writer plenty to do, and layout is finished before the cancellable
        // write begins.
        const auto doc = layoutReport(thaiJob(2000));
        QVERIFY(doc.ok());
        const mer::Status status = spreadsheet ? writeXlsx(buildCells(doc.value()), path, stopAtOnce)
                                               : writePdf(doc.value(), path, stopAtOnce);
        QVERIFY(!status.ok());
        // Exactly one call shows the writer stopped at the first false.
        QCOMPARE(calls, 1);
        // A cancelled write leaves no file at the target.
        QVERIFY(!QFileInfo::exists(path));
    }

    void spreadsheetProgressReachesTheEnd() {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"r.xlsx"_s);
        int last = 0;
        int total = 0;
        bool ordered = true;
        // Each report must have a larger done than the one before, and the last total seen is
        // kept.
        const auto written = renderToXlsx(thaiJob(1000), path, [&](int done, int of) {
            ordered = ordered && done > last;
            last = done;
            total = of;
            return true;
        });
        QVERIFY2(written.ok(), qPrintable(written.error()));
        QVERIFY(ordered);
        // For 1000 rows the total must pass 3000, and the last done must equal it.
        QVERIFY(total > 3000);
        QCOMPARE(last, total);
        QVERIFY(readAll(path).startsWith("PK"));
    }

    // The workbook itself, read back where the unzip tool is at hand; the cell model
    // it is written from is covered by the golden files.
    void spreadsheetHoldsNumbersAndThaiText() {
        const QString unzip = QStandardPaths::findExecutable(u"unzip"_s);
        if (unzip.isEmpty())
            QSKIP("unzip is not installed");
        QTemporaryDir dir;
        const QString path = dir.filePath(u"r.xlsx"_s);
        // Three rows give amounts 10.5, 21 and 31.5, summing to 63.
        QVERIFY(renderToXlsx(thaiJob(3), path).ok());
        QProcess p;
        // unzip -p prints the named member to standard output without extracting anything.
        p.start(unzip, {u"-p"_s, path, u"xl/worksheets/sheet1.xml"_s});
        QVERIFY(p.waitForFinished());
        const QString sheet = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(sheet.contains(u"ลูกค้าคนที่ 2"_s), qPrintable(sheet));
        QVERIFY2(sheet.contains(u"<v>31.5</v>"_s), qPrintable(sheet)); // amounts are numbers
        QVERIFY2(sheet.contains(u"<v>63</v>"_s), qPrintable(sheet));   // and so is their sum
    }

    void printerPrintsItsPageRange() {
        QTemporaryDir dir;
        const auto doc = layoutReport(thaiJob());
        QVERIFY(doc.ok());
        // PDF output lets the printed pages be counted from a file.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(u"printed.pdf"_s));
        printer.setPrintRange(QPrinter::PageRange);
        // Pages 2 and 3 of the six should give two pages in the file.
        printer.setFromTo(2, 3);
        QVERIFY(printDocument(doc.value(), printer).ok());
        QCOMPARE(pdfPageCount(readAll(dir.filePath(u"printed.pdf"_s))), 2);

        // Pages 7 to 9 lie past the sixth page, so printDocument must fail.
        printer.setFromTo(7, 9);
        QVERIFY(!printDocument(doc.value(), printer).ok());
    }
};

int main(int argc, char** argv) {
    // The child path also writes PDFs and pictures, so the QGuiApplication is created before the
    // branch.
    QGuiApplication app(argc, argv);
    // In the child, writeUnderLimit's result becomes the exit code, and no test runs.
    if (qEnvironmentVariableIsSet(kChildKind))
        return writeUnderLimit();
    TestOutputs test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_outputs.moc"
