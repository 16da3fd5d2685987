#pragma once
// A connection of the program's own SQLite library to one file, for what
// Qt's driver does not offer: copying a database page by page with SQLite's
// online backup, and looking at a file that came from outside before any
// statement of ours trusts it.

#include "core/outcome.h"
#include "maintenance/services/archive.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

struct sqlite3;

namespace mer::maintenance {

class SqliteFile {
public:
    SqliteFile() = default;
    ~SqliteFile();
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    // Opens an existing file (a "file:" URI as Qt's driver was given one is
    // taken as such). Waits up to 30 s for another connection's lock, as
    // the program's connections do. Schemas of the file are not trusted:
    // no function of ours runs from a view or trigger stored in it.
    Status open(const QString& path, bool readOnly);
    void close();

    // Runs one or more statements without parameters.
    Status exec(const QString& sql);
    // Runs one statement with `params` bound in order (texts and whole numbers).
    Status exec(const QString& sql, const QVariantList& params);
    // The first column of every row, as text.
    Outcome<QStringList> texts(const QString& sql);
    Outcome<qint64> integer(const QString& sql);

    QString error() const;
    sqlite3* handle() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
};

// Copies every page of `from` into `to` with SQLite's online backup. `to`
// is written in one write transaction: whoever looks at it afterwards, even
// after the process was killed part-way, finds either its old content or all
// of `from`. Hold a read transaction on `from` around the call for a snapshot
// that other writers do not move. `progress` is told the pages copied.
Status copyPages(SqliteFile& from, SqliteFile& to, const QString& stage, const Progress& progress);

} // namespace mer::maintenance
