/*
 * Wraps a raw sqlite3 handle that gets a busy timeout and schema distrust when it is opened.
 * Statements run through a Statement guard that finalizes them on every return path. copyPages
 * drives SQLite's backup API in growing batches and reports the pages copied. Each failure takes
 * its text from the handle's last message, read straight after the failing call.
 */
#include "maintenance/services/sqlitefile.h"

#include "db/sql.h"

#include <QFile>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace mer::maintenance {

namespace {

constexpr int kBusyMilliseconds = 30000;

// Finalizing on destruction releases the statement on each early return; sqlite3_finalize accepts
// the null left when prepare failed.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

} // namespace

SqliteFile::~SqliteFile() {
    close();
}

void SqliteFile::close() {
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
}

Status SqliteFile::open(const QString& path, bool readOnly) {
    // Reopening drops any earlier handle first, so one object holds at most one connection.
    close();
    int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (path.startsWith(u"file:"_s))
        flags |= SQLITE_OPEN_URI;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a handle even on failure, carrying the message; it is still
        // closed before returning.
        const QString message = m_db ? error() : QString::fromUtf8(sqlite3_errstr(rc));
        close();
        return Status::failure(message);
    }
    sqlite3_busy_timeout(m_db, kBusyMilliseconds);
    sqlite3_extended_result_codes(m_db, 1);
    // Views and triggers of a file from elsewhere may not call functions
    // with side effects, and the file's own structure is not written to.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    return {};
}

QString SqliteFile::error() const {
    return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : u"no database is open"_s;
}

Status SqliteFile::exec(const QString& sql) {
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message) == SQLITE_OK)
        return {};
    const QString text = message ? QString::fromUtf8(message) : error();
    sqlite3_free(message);
    return Status::failure(text);
}

Status SqliteFile::exec(const QString& sql, const QVariantList& params) {
    Statement s;
    if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &s.stmt, nullptr) != SQLITE_OK)
        return Status::failure(error());
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params.at(i);
        int rc = SQLITE_OK;
        // Only Int and LongLong bind as integers; any other variant, a double or a date included,
        // is bound as its string form.
        if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
            rc = sqlite3_bind_int64(s.stmt, i + 1, v.toLongLong());
        else {
            const QByteArray utf8 = v.toString().toUtf8();
            rc = sqlite3_bind_text(s.stmt, i + 1, utf8.constData(), static_cast<int>(utf8.size()),
                                   SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK)
            return Status::failure(error());
    }
    // A single step: a statement that yields rows stops at the first one, and that still counts as
    // success.
    const int rc = sqlite3_step(s.stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        return Status::failure(error());
    return {};
}

Outcome<QStringList> SqliteFile::texts(const QString& sql) {
    Statement s;
    if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &s.stmt, nullptr) != SQLITE_OK)
        return Outcome<QStringList>::failed(error());
    QStringList out;
    int rc = SQLITE_ROW;
    // A NULL first column yields a null pointer and so an empty string in the list.
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 0)));
    if (rc != SQLITE_DONE)
        return Outcome<QStringList>::failed(error());
    return out;
}

Outcome<qint64> SqliteFile::integer(const QString& sql) {
    Statement s;
    if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &s.stmt, nullptr) != SQLITE_OK)
        return Outcome<qint64>::failed(error());
    const int rc = sqlite3_step(s.stmt);
    if (rc == SQLITE_ROW)
        return static_cast<qint64>(sqlite3_column_int64(s.stmt, 0));
    // No row reads as zero, not as a failure.
    if (rc == SQLITE_DONE)
        return qint64(0);
    return Outcome<qint64>::failed(error());
}

Status copyPages(SqliteFile& from, SqliteFile& to, const QString& stage, const Progress& progress) {
    sqlite3_backup* backup = sqlite3_backup_init(to.handle(), "main", from.handle(), "main");
    if (!backup)
        return Status::failure(to.error());
    // The first step tells how many pages there are; the rest go in about a
    // hundred steps, so that progress is seen on a large database.
    int perStep = 16;
    int rc = SQLITE_OK;
    for (;;) {
        rc = sqlite3_backup_step(backup, perStep);
        // Busy, locked or any other error ends the loop, with rc kept for the message below.
        if (rc != SQLITE_OK && rc != SQLITE_DONE)
            break;
        const int total = sqlite3_backup_pagecount(backup);
        // For example, 50 000 pages give steps of 500, while 800 pages give 8, which is raised to
        // the floor of 16.
        perStep = qMax(16, total / 100);
        if (progress)
            progress(stage, total - sqlite3_backup_remaining(backup), total);
        if (rc == SQLITE_DONE)
            break;
    }
    // Finish runs on success and failure alike, releasing the backup before the result is judged.
    sqlite3_backup_finish(backup);
    if (rc == SQLITE_DONE)
        return {};
    // The low byte drops the extended part, so SQLITE_BUSY_SNAPSHOT (517) masks to SQLITE_BUSY (5)
    // and is reported as a lock timeout.
    const int primary = rc & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        return Status::failure(db::kLockTimeoutMessage);
    return Status::failure(QString::fromUtf8(sqlite3_errstr(rc)) + u": "_s + to.error());
}

} // namespace mer::maintenance
