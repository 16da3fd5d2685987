/*
 * Gives each database test its own empty database on SQLite or PostgreSQL and tears it down
 * afterwards. FreshDatabase makes a SQLite file in its temporary folder, or creates a uniquely
 * named PostgreSQL database through an admin connection and opens that. Any failure is recorded as
 * the reason to skip. address() encodes where the database lives so that settingsIn, openAnother
 * and openAddress can reach it again from another connection or process. refuseWrites installs
 * failing triggers for tests of rollback.
 */
#include "dbfixture.h"

#include "db/schema.h"
#include "db/sql.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDateTime>
#include <QRandomGenerator>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace mer::test {

namespace {
QAtomicInt g_counter;
// Stem, process id, a per-process counter and a random number keep names apart between test
// processes and within one, e.g. "test_4211_0_385102".
QString uniqueName(const char* stem) {
    return u"%1_%2_%3_%4"_s.arg(QLatin1StringView(stem))
        .arg(QCoreApplication::applicationPid())
        .arg(g_counter.fetchAndAddRelaxed(1))
        .arg(QRandomGenerator::global()->bounded(1000000));
}
} // namespace

QString pgConninfo() {
    return qEnvironmentVariable("MERIDANE_TEST_PG");
}

void addBackendColumn() {
    QTest::addColumn<QString>("backend");
}

void addBackendRows(const char* prefix) {
    // With a prefix the row tags read, for example, "x sqlite" and "x postgresql"; without one
    // they are just the back end's name.
    const QString p = prefix ? QString::fromLatin1(prefix) + u' ' : QString();
    QTest::newRow(qPrintable(p + u"sqlite"_s)) << u"sqlite"_s;
    QTest::newRow(qPrintable(p + u"postgresql"_s)) << u"postgresql"_s;
}

// Each failed step stores its error in m_skip and returns early, leaving m_db unopened so that
// ok() is false.
FreshDatabase::FreshDatabase(const QString& backend, bool withSchema) {
    const QString connection = uniqueName("test");
    if (backend == u"sqlite") {
        auto db = db::Database::openSqliteFile(m_dir.filePath(u"meridane.db"_s), connection);
        if (!db) {
            m_skip = db.error();
            return;
        }
        m_db = *db;
    } else {
        const QString base = pgConninfo();
        if (base.isEmpty()) {
            m_skip = u"no PostgreSQL test server (MERIDANE_TEST_PG)"_s;
            return;
        }
        // CREATE DATABASE is issued through a separate admin connection on the server's configured
        // database; that connection is closed before the new database is opened.
        auto admin = db::Database::openPostgres(base, connection + u"_admin"_s);
        if (!admin) {
            m_skip = admin.error();
            return;
        }
        // Lowered because PostgreSQL folds unquoted identifiers to lower case, and the name is
        // used unquoted in CREATE and DROP.
        m_pgName = uniqueName("mt").toLower();
        const Status created = db::execute(*admin, u"CREATE DATABASE "_s + m_pgName);
        admin->close();
        if (!created) {
            m_skip = created.error();
            return;
        }
        QString conninfo = base;
        // Points the configured conninfo at the new database by swapping its dbname value.
        conninfo.replace(QRegularExpression(u"dbname=\\S+"_s), u"dbname="_s + m_pgName);
        auto db = db::Database::openPostgres(conninfo, connection);
        if (!db) {
            m_skip = db.error();
            return;
        }
        m_db = *db;
    }
    if (withSchema) {
        auto schema = db::ensureSchema(m_db);
        // A schema failure closes the connection, so ok() turns false and the test is skipped with
        // this reason.
        if (!schema) {
            m_skip = u"schema: "_s + schema.error();
            m_db.close();
        }
    }
}

// The fixture's own connection closes first. FORCE drops the database even while other
// connections, such as openAnother's or a window's, are still open. A failed drop is ignored.
FreshDatabase::~FreshDatabase() {
    m_db.close();
    if (!m_pgName.isEmpty()) {
        auto admin = db::Database::openPostgres(pgConninfo(), uniqueName("drop"));
        if (admin) {
            (void)db::execute(*admin, u"DROP DATABASE IF EXISTS "_s + m_pgName + u" WITH (FORCE)"_s);
            admin->close();
        }
    }
}

QString FreshDatabase::address() const {
    if (m_pgName.isEmpty())
        return u"sqlite:"_s + m_dir.filePath(u"meridane.db"_s);
    QString conninfo = pgConninfo();
    conninfo.replace(QRegularExpression(u"dbname=\\S+"_s), u"dbname="_s + m_pgName);
    return u"postgresql:"_s + conninfo;
}

db::Settings FreshDatabase::settingsIn(const QString& dataDir) const {
    db::Settings settings = db::Settings::loadOrCreate(dataDir);
    const QString at = address();
    if (at.startsWith(u"sqlite:")) {
        settings.backend = db::Backend::SQLite;
        // 7 is the length of "sqlite:", so the rest of the address is the file path.
        settings.sqliteFile = at.mid(7);
        return settings;
    }
    settings.backend = db::Backend::PostgreSQL;
    // 11 is the length of "postgresql:". Each space-separated key=value is split at the first '=',
    // so "port=5433" sets pgPort to 5433. Only host, port, dbname and user are read; other keys
    // are ignored.
    for (const QString& part : at.mid(11).split(u' ', Qt::SkipEmptyParts)) {
        const QString key = part.section(u'=', 0, 0);
        const QString value = part.section(u'=', 1);
        if (key == u"host")
            settings.pgHost = value;
        else if (key == u"port")
            settings.pgPort = value.toInt();
        else if (key == u"dbname")
            settings.pgDatabase = value;
        else if (key == u"user")
            settings.pgUser = value;
    }
    return settings;
}

db::Database FreshDatabase::openAnother(const QString& connectionName) const {
    auto db = openAddress(address(), connectionName);
    // On failure this returns a default-constructed db::Database and drops the error text.
    return db ? *db : db::Database();
}

Outcome<db::Database> openAddress(const QString& address, const QString& connectionName) {
    if (address.startsWith(u"sqlite:"))
        return db::Database::openSqliteFile(address.mid(7), connectionName);
    return db::Database::openPostgres(address.mid(11), connectionName);
}

Status refuseWrites(const db::Database& db, const QString& table, const QString& event) {
    // E.g. table "Usercode" and event "INSERT" give "refuse_usercode_insert", so each table and
    // event pair gets its own trigger and function name.
    const QString name = u"refuse_"_s + table.toLower() + u'_' + event.toLower();
    const QStringList statements =
        db.backend() == db::Backend::SQLite
            ? QStringList{u"CREATE TRIGGER %1 BEFORE %2 ON %3 BEGIN SELECT RAISE(ABORT, 'refused'); END"_s
                              .arg(name, event, table)}
            : QStringList{u"CREATE FUNCTION %1() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END "
                          u"$$ LANGUAGE plpgsql"_s.arg(name),
                          u"CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW EXECUTE FUNCTION %1()"_s.arg(
                              name, event, table)};
    // Stops at the first failing statement and returns its Status; an empty Status means every
    // statement succeeded.
    for (const QString& statement : statements)
        if (Status s = db::execute(db, statement); !s)
            return s;
    return {};
}

} // namespace mer::test
