#include "db/database.h"

#include "db/prepared.h"
#include "db/restores.h"
#include "db/statementwatch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <atomic>

using namespace Qt::StringLiterals;

namespace mer::db {

namespace {
std::atomic<int> g_cacheMb{SqliteMemory{}.cacheMb};
std::atomic<int> g_mapMb{SqliteMemory{}.mapMb};
} // namespace

void setSqliteMemory(const SqliteMemory& memory) {
    g_cacheMb = memory.cacheMb;
    g_mapMb = memory.mapMb;
}

SqliteMemory sqliteMemory() {
    return {g_cacheMb, g_mapMb};
}

// What every connection sets for itself when it opens, and again when it
// is opened anew after the server went away.
void applySessionSettings(QSqlDatabase db, Backend backend) {
    QSqlQuery q(db);
    if (backend == Backend::SQLite) {
        // WAL lets readers on other workstations go on while one writes;
        // writers wait for each other instead of failing at once.
        q.exec(u"PRAGMA busy_timeout=30000"_s);
        q.exec(u"PRAGMA journal_mode=WAL"_s);
        q.exec(u"PRAGMA synchronous=NORMAL"_s);
        q.exec(u"PRAGMA foreign_keys=OFF"_s);
        // Lookups and reports read thousands of rows of a large file:
        // reading its pages through a memory map saves a system call and a
        // copy for each, and they take none of the page cache, which keeps
        // the pages beyond the map. Measured on the large sample database
        // (4.5 GB): a customer search of 20,000 rows took 155 ms without a
        // map and 86 ms with 1 GiB, and left the program's own memory at
        // 31 MiB instead of 65 (docs/performance.md).
        const SqliteMemory memory = sqliteMemory();
        q.exec(u"PRAGMA cache_size=%1"_s.arg(-qint64(memory.cacheMb) * 1024));
        q.exec(u"PRAGMA mmap_size=%1"_s.arg(qint64(memory.mapMb) * 1048576));
    } else {
        q.exec(u"SET client_min_messages TO WARNING"_s);
        // A row or table held by another workstation is waited for as long
        // as SQLite waits for a busy file, then the statement fails and the
        // transaction rolls back.
        q.exec(u"SET lock_timeout = '30s'"_s);
    }
    q.finish();
}

namespace {

// Reaching a server that never answers must not hold the program for minutes.
constexpr int kDefaultConnectTimeout = 10;

// The connection has been added under `name`; no other handle to it may be
// alive here, or removing it after a failure warns that it is still in use.
Outcome<Database> finishOpen(const QString& name, Backend backend) {
    QSqlDatabase db = QSqlDatabase::database(name, false);
    if (!db.open()) {
        const QSqlError error = db.lastError();
        QString message = error.text();
        if (message.trimmed().isEmpty())
            message = error.driverText();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        return Outcome<Database>::failed(message);
    }
    // PostgreSQL hands NUMERIC over as exact decimal text. SQLite keeps
    // NUMERIC as a double, which holds every amount we store to the 4th
    // decimal; asking for text would round it to 15 digits first.
    db.setNumericalPrecisionPolicy(backend == Backend::PostgreSQL ? QSql::HighPrecision
                                                                  : QSql::LowPrecisionDouble);
    applySessionSettings(db, backend);
    return Database(db, backend);
}

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

} // namespace

Outcome<Database> Database::openSqliteFile(const QString& path, const QString& connectionName,
                                           bool mayCreate) {
    if (!QSqlDatabase::isDriverAvailable(u"QSQLITE"_s))
        return Outcome<Database>::failed(u"The SQLite driver of Qt is not installed (libqt6sql6-sqlite)."_s);
    if (path.trimmed().isEmpty())
        return Outcome<Database>::failed(u"No database file is set (database/file is empty)."_s);
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    if (!QFileInfo(folder).isDir()) {
        if (!mayCreate)
            return Outcome<Database>::failed(
                u"The folder of the database \"%1\" does not exist."_s.arg(native(info.absoluteFilePath())));
        if (!QDir().mkpath(folder))
            return Outcome<Database>::failed(u"Cannot create the folder \"%1\"."_s.arg(native(folder)));
    }
    if (info.exists() && !info.isFile())
        return Outcome<Database>::failed(
            u"The database \"%1\" is not a file."_s.arg(native(info.absoluteFilePath())));
    if (!info.exists()) {
        if (!mayCreate)
            return Outcome<Database>::failed(
                u"The database \"%1\" does not exist."_s.arg(native(info.absoluteFilePath())));
        // SQLite gives its journals the mode of the database file: staff
        // password hashes and passports are for the owner alone.
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            file.close();
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    } else if (info.size() == 0 && !mayCreate) {
        return Outcome<Database>::failed(
            u"The database \"%1\" is empty (0 bytes)."_s.arg(native(info.absoluteFilePath())));
    }
    // A workstation given read-only access to the folder cannot make the
    // shared-memory file through which WAL readers meet. When no writer has
    // the database open (no -wal file) it reads the file as it stands.
    const bool readOnlyFolder = !QFileInfo(folder).isWritable() && !QFileInfo::exists(path + u"-wal"_s) &&
                                !QFileInfo::exists(path + u"-shm"_s);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, connectionName);
        if (readOnlyFolder) {
            db.setConnectOptions(u"QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"_s);
            db.setDatabaseName(QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded) +
                               u"?immutable=1"_s);
        } else {
            db.setDatabaseName(path);
        }
    }
    return finishOpen(connectionName, Backend::SQLite);
}

Outcome<Database> Database::openPostgres(const QString& conninfo, const QString& connectionName) {
    if (!QSqlDatabase::isDriverAvailable(u"QPSQL"_s))
        return Outcome<Database>::failed(
            u"The PostgreSQL driver of Qt is not installed (libqt6sql6-psql)."_s);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QPSQL"_s, connectionName);
        QStringList options;
        bool timeout = false;
        for (const QString& part : conninfo.split(u' ', Qt::SkipEmptyParts)) {
            const qsizetype eq = part.indexOf(u'=');
            if (eq < 0)
                continue;
            const QString key = part.left(eq);
            const QString value = part.mid(eq + 1);
            if (key == u"host")
                db.setHostName(value);
            else if (key == u"port")
                db.setPort(value.toInt());
            else if (key == u"dbname")
                db.setDatabaseName(value);
            else if (key == u"user")
                db.setUserName(value);
            else if (key != u"password") { // passwords only through libpq's own means
                options << part;
                timeout = timeout || key == u"connect_timeout";
            }
        }
        if (!timeout)
            options << u"connect_timeout=%1"_s.arg(kDefaultConnectTimeout);
        // A server whose host went away is noticed within about two minutes.
        if (!conninfo.contains(u"keepalives"_s))
            options << u"keepalives=1"_s << u"keepalives_idle=60"_s << u"keepalives_interval=10"_s
                    << u"keepalives_count=6"_s;
        db.setConnectOptions(options.join(u';'));
    }
    return finishOpen(connectionName, Backend::PostgreSQL);
}

Outcome<Database> Database::open(const Settings& settings, const QString& dataDir,
                                 const QString& connectionName, Create create) {
    if (!settings.backendError.isEmpty())
        return Outcome<Database>::failed(settings.backendError);
    if (settings.backend == Backend::SQLite) {
        setSqliteMemory({settings.sqliteCacheMb, settings.sqliteMapMb});
        const bool mayCreate = create == Create::Yes || settings.firstConfiguration;
        if (settings.sqliteFile.trimmed().isEmpty())
            return Outcome<Database>::failed(u"No database file is set (database/file is empty)."_s);
        return openSqliteFile(settings.sqlitePath(dataDir), connectionName, mayCreate);
    }
    QString conninfo =
        u"host=%1 port=%2 dbname=%3"_s.arg(settings.pgHost).arg(settings.pgPort).arg(settings.pgDatabase);
    if (!settings.pgUser.isEmpty())
        conninfo += u" user="_s + settings.pgUser;
    if (!settings.pgOptions.contains(u"connect_timeout"_s))
        conninfo += u" connect_timeout=%1"_s.arg(settings.pgConnectTimeout);
    if (!settings.pgOptions.isEmpty())
        conninfo += u' ' + settings.pgOptions;
    auto db = openPostgres(conninfo, connectionName);
    if (db) {
        if (Status s = setTimeouts(*db, {settings.pgSaveTimeout, settings.pgReportTimeout}); !s) {
            db->close();
            return Outcome<Database>::failed(s.error());
        }
    }
    return db;
}

Status Database::reopen() const {
    QSqlDatabase handle = m_connection;
    // The statements prepared in the session that ends go with it.
    dropPrepared(m_connection.connectionName());
    handle.close();
    if (!handle.open()) {
        const QSqlError error = handle.lastError();
        const QString message = error.text().trimmed().isEmpty() ? error.driverText() : error.text();
        return Status::failure(message.trimmed().isEmpty() ? u"the server does not answer"_s : message);
    }
    applySessionSettings(handle, backend());
    return reapplyTimeouts(*this);
}

void Database::close() {
    if (!m_connection.isValid())
        return;
    const QString name = m_connection.connectionName();
    forgetRestores(name);
    forgetTimeouts(name);
    // SQLite closes no connection that still holds a compiled statement.
    dropPrepared(name);
    m_connection.close();
    m_connection = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

} // namespace mer::db
