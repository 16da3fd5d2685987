#pragma once
// The data folder of an end-to-end test of meridane-cli: made by the program
// itself, then given the test's rows through a connection of the test's own.

#include "db/database.h"
#include "db/settings.h"
#include "support/clirun.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QTest>

#include <functional>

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

// Runs the current row of addPrintRows through `print <screen>` into
// `folder`: its exit status, then the file with its first bytes and page
// count, or no file and the warning `nothing`.
inline void checkPrintRow(const QString& program, const QString& folder, const QString& screen,
                          const QString& nothing, int pages) {
    QFETCH(QString, docno);
    QFETCH(QString, format);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, magic);
    const QString file = QDir(folder).filePath(QString::fromLatin1(QTest::currentDataTag()) + u'.' + format);
    const CliRun r = runCli(program, {QStringLiteral("--data-dir"), folder, QStringLiteral("print"), screen,
                                      docno, QStringLiteral("--") + format, file});
    QVERIFY2(r.exitCode == exitCode, qPrintable(r.err));
    QFile out(file);
    if (magic.isEmpty()) {
        QVERIFY(!out.exists());
        QVERIFY(r.err.contains(nothing));
        return;
    }
    QVERIFY2(r.out.contains(QStringLiteral("%1 page(s)").arg(pages)), qPrintable(r.out));
    QVERIFY(out.open(QIODevice::ReadOnly));
    QVERIFY(out.read(magic.size()) == magic);
}

} // namespace mer::test
