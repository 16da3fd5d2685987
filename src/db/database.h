#pragma once
// One open connection and the facts of its back end. Services receive a
// Database and never open connections themselves.

#include "core/result.h"
#include "db/dialect.h"
#include "db/settings.h"

#include <QSqlDatabase>
#include <QString>

namespace mer::db {

class Database {
public:
    Database() = default;
    Database(QSqlDatabase connection, Backend backend)
        : m_connection(std::move(connection))
        , m_dialect(&Dialect::of(backend)) {}

    // Opens (creating the folder and file for SQLite) the connection named
    // `connectionName` with the given settings.
    static Result<Database> open(const Settings& settings, const QString& dataDir,
                                 const QString& connectionName = QStringLiteral("DBMaindata"));
    // Opens a PostgreSQL connection from a libpq-style "key=value ..." string
    // (used by tests and tools).
    static Result<Database> openPostgres(const QString& conninfo, const QString& connectionName);
    static Result<Database> openSqliteFile(const QString& path, const QString& connectionName);

    void close();

    bool isOpen() const { return m_connection.isOpen(); }
    QSqlDatabase& sql() { return m_connection; }
    const QSqlDatabase& sql() const { return m_connection; }
    const Dialect& dialect() const { return *m_dialect; }
    Backend backend() const { return m_dialect->backend; }
    QString connectionName() const { return m_connection.connectionName(); }

private:
    QSqlDatabase m_connection;
    const Dialect* m_dialect = &Dialect::of(Backend::SQLite);
};

} // namespace mer::db
