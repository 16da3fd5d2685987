#include "db/database.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace mer::db {

namespace {

Result<Database> finishOpen(QSqlDatabase db, Backend backend) {
    const QString name = db.connectionName();
    if (!db.open()) {
        const QString message = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        return Result<Database>::failure(message);
    }
    // PostgreSQL hands NUMERIC over as exact decimal text. SQLite keeps
    // NUMERIC as a double, which holds every amount we store to the 4th
    // decimal; asking for text would round it to 15 digits first.
    db.setNumericalPrecisionPolicy(backend == Backend::PostgreSQL ? QSql::HighPrecision
                                                                  : QSql::LowPrecisionDouble);
    QSqlQuery q(db);
    if (backend == Backend::SQLite) {
        // WAL lets readers on other workstations go on while one writes;
        // writers wait for each other instead of failing at once.
        q.exec(u"PRAGMA journal_mode=WAL"_s);
        q.exec(u"PRAGMA busy_timeout=30000"_s);
        q.exec(u"PRAGMA synchronous=NORMAL"_s);
        q.exec(u"PRAGMA foreign_keys=OFF"_s);
        // Lookups read thousands of rows: keep more pages cached (32 MiB).
        q.exec(u"PRAGMA cache_size=-32768"_s);
    } else {
        q.exec(u"SET client_min_messages TO WARNING"_s);
    }
    return Database(db, backend);
}

} // namespace

Result<Database> Database::openSqliteFile(const QString& path, const QString& connectionName) {
    if (!QSqlDatabase::isDriverAvailable(u"QSQLITE"_s))
        return Result<Database>::failure(u"The SQLite driver of Qt is not installed (libqt6sql6-sqlite)."_s);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, connectionName);
    db.setDatabaseName(path);
    return finishOpen(db, Backend::SQLite);
}

Result<Database> Database::openPostgres(const QString& conninfo, const QString& connectionName) {
    if (!QSqlDatabase::isDriverAvailable(u"QPSQL"_s))
        return Result<Database>::failure(
            u"The PostgreSQL driver of Qt is not installed (libqt6sql6-psql)."_s);
    QSqlDatabase db = QSqlDatabase::addDatabase(u"QPSQL"_s, connectionName);
    QStringList options;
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
        else if (key != u"password") // passwords only through libpq's own means
            options << part;
    }
    if (!options.isEmpty())
        db.setConnectOptions(options.join(u';'));
    return finishOpen(db, Backend::PostgreSQL);
}

Result<Database> Database::open(const Settings& settings, const QString& dataDir,
                                const QString& connectionName) {
    if (settings.backend == Backend::SQLite) {
        const QString file = QDir::isAbsolutePath(settings.sqliteFile)
                                 ? settings.sqliteFile
                                 : QDir(dataDir).filePath(settings.sqliteFile);
        return openSqliteFile(file, connectionName);
    }
    QString conninfo =
        u"host=%1 port=%2 dbname=%3"_s.arg(settings.pgHost).arg(settings.pgPort).arg(settings.pgDatabase);
    if (!settings.pgUser.isEmpty())
        conninfo += u" user="_s + settings.pgUser;
    if (!settings.pgOptions.isEmpty())
        conninfo += u' ' + settings.pgOptions;
    return openPostgres(conninfo, connectionName);
}

void Database::close() {
    if (!m_connection.isValid())
        return;
    const QString name = m_connection.connectionName();
    m_connection.close();
    m_connection = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

} // namespace mer::db
