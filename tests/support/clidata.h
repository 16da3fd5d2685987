#pragma once
// The data folder of an end-to-end test of meridane-cli: made by the program
// itself, then given the test's rows through a connection of the test's own.

#include "db/database.h"
#include "db/settings.h"
#include "support/clirun.h"
#include "support/pdfcheck.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <utility>

namespace mer::test {

// `meridane-cli init` into `folder`, then `seed` on the database, whose
// connection is closed again before the program runs.
inline void initDataFolder(const QString& program, const QString& folder,
                           const std::function<void(db::Database& db)>& seed) {
    const CliRun init = runCli(program, {QStringLiteral("--data-dir"), folder, QStringLiteral("init")});
    QVERIFY2(init.exitCode == 0, qPrintable(init.err));
    {
        auto db = db::Database::open(db::Settings::loadOrCreate(folder), folder, QStringLiteral("seed"));
        QVERIFY2(db.ok(), qPrintable(db.error()));
        seed(*db);
        db->close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("seed"));
}

// A data folder of the test class's own: made by `meridane-cli init`, given
// the test's rows, then used by the program as a script of the agency would.
class CliFolder {
public:
    explicit CliFolder(QString program)
        : m_program(std::move(program)) {}

    void init(const std::function<void(db::Database& db)>& seed) {
        QVERIFY(m_dir.isValid());
        initDataFolder(m_program, m_dir.path(), seed);
    }
    const QString& program() const { return m_program; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }
    // A file named after the current data row, spaces replaced by `space`.
    QString rowFile(const QString& suffix, QChar space = u' ') const {
        return m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', space) + suffix);
    }
    // The program on this folder: `meridane-cli --data-dir <folder> args...`.
    CliRun run(const QStringList& args, const QByteArray& input = {}) const {
        return runCli(m_program, QStringList{QStringLiteral("--data-dir"), m_dir.path()} + args, input);
    }

private:
    QString m_program;
    QTemporaryDir m_dir;
};

// What `print` left: its exit status, then a file that begins with `magic`,
// or no file when `magic` is empty.
inline void checkPrinted(const CliRun& r, int exitCode, const QString& file, const QByteArray& magic) {
    QVERIFY2(r.exitCode == exitCode, qPrintable(r.err));
    QFile out(file);
    if (magic.isEmpty()) {
        QVERIFY(!out.exists());
        return;
    }
    QVERIFY(out.open(QIODevice::ReadOnly));
    QVERIFY(out.read(magic.size()) == magic);
    if (magic.startsWith("%PDF"))
        verifySoundPdf(file);
}

// The text layer of a PDF, as searching or copying it reads it; `options`
// are pdftotext's (e.g. -layout). Empty, and the test failed, when it
// cannot be read.
inline QString pdfText(const QString& file, const QStringList& options = {}) {
    QString text;
    [&] {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        QVERIFY2(!pdftotext.isEmpty(), "pdftotext (Debian package poppler-utils) is needed");
        verifySoundPdf(file);
        QProcess p;
        p.start(pdftotext, options + QStringList{QStringLiteral("-enc"), QStringLiteral("UTF-8"), file,
                                                 QStringLiteral("-")});
        QVERIFY(p.waitForFinished());
        text = QString::fromUtf8(p.readAllStandardOutput());
    }();
    return text;
}

// The rows of a test that prints one document by its number: to PDF, to a
// spreadsheet with the number typed in lower case, and a number not stored
// (exit status 3, nothing written). Columns docno, format, exitCode and the
// file's first bytes, magic (empty: no file).
inline void addPrintRows(const QString& stored, const QString& missing) {
    QTest::addColumn<QString>("docno");
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("magic");
    QTest::newRow("PDF") << stored << QStringLiteral("pdf") << 0 << QByteArray("%PDF");
    QTest::newRow("spreadsheet") << stored.toLower() << QStringLiteral("xlsx") << 0 << QByteArray("PK");
    QTest::newRow("number not stored") << missing << QStringLiteral("pdf") << 3 << QByteArray();
}

// Runs the current row of addPrintRows through `print <screen>` in
// `folder`: its exit status, then the file with its first bytes and page
// count, or no file and the warning `nothing`.
inline void checkPrintRow(const CliFolder& folder, const QString& screen, const QString& nothing, int pages) {
    QFETCH(QString, docno);
    QFETCH(QString, format);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, magic);
    const QString file = folder.rowFile(u'.' + format);
    const CliRun r =
        folder.run({QStringLiteral("print"), screen, docno, QStringLiteral("--") + format, file});
    checkPrinted(r, exitCode, file, magic);
    if (magic.isEmpty())
        QVERIFY(r.err.contains(nothing));
    else
        QVERIFY2(r.out.contains(QStringLiteral("%1 page(s)").arg(pages)), qPrintable(r.out));
}

} // namespace mer::test
