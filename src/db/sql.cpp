#include "db/sql.h"

#include "db/cursor.h"
#include "db/history.h"
#include "db/prepared.h"
#include "db/restores.h"
#include "db/statementwatch.h"

#include <QHash>
#include <QSqlError>

using namespace Qt::StringLiterals;

namespace mer::db {

const QString kLockTimeoutMessage = u"เครื่องอื่นกำลังบันทึกข้อมูลรายการเดียวกันอยู่ ข้อมูลยังไม่ถูกบันทึก กรุณาลองใหม่อีกครั้ง"_s;

bool isLockTimeout(const QSqlError& error, Backend backend) {
    const QString code = error.nativeErrorCode();
    // PostgreSQL: lock_timeout ran out (55P03), or two savers waited on each
    // other (40P01). SQLite: the busy timeout ran out (SQLITE_BUSY,
    // SQLITE_LOCKED and their extended codes).
    if (backend == Backend::PostgreSQL)
        return code == u"55P03" || code == u"40P01";
    bool numeric = false;
    const int primary = code.toInt(&numeric) & 0xff;
    return numeric && (primary == 5 || primary == 6);
}

const QString kConnectionLostMessage =
    u"ติดต่อเครื่องแม่ข่ายไม่ได้ ข้อมูลยังไม่ถูกบันทึก เมื่อเครื่องแม่ข่ายพร้อมแล้วกรุณาลองใหม่อีกครั้ง"_s;

bool isConnectionLost(const QSqlError& error, Backend backend) {
    if (backend != Backend::PostgreSQL || !error.isValid())
        return false;
    const QString code = error.nativeErrorCode();
    // Class 08 (connection exceptions) and 57P01-57P03 (the server shut down
    // or is starting); a broken connection also fails with no text at all.
    return error.type() == QSqlError::ConnectionError || code.startsWith(u"08"_s) ||
           code.startsWith(u"57P"_s) || error.text().trimmed().isEmpty();
}

QString errorMessage(const QSqlError& error, Backend backend) {
    if (isLockTimeout(error, backend))
        return kLockTimeoutMessage;
    // statement_timeout ran out on the server (57014, query_canceled).
    if (backend == Backend::PostgreSQL && error.nativeErrorCode() == u"57014")
        return u"คำสั่งกับฐานข้อมูลใช้เวลานานเกินกำหนดจึงถูกยกเลิก งานนี้ไม่สำเร็จและข้อมูลยังไม่ถูกบันทึก กรุณาลองใหม่อีกครั้ง"_s;
    if (isConnectionLost(error, backend)) {
        const QString said = error.text().trimmed();
        return kConnectionLostMessage + kDetailsMarker +
               (said.isEmpty() ? u"การเชื่อมต่อกับเครื่องแม่ข่ายขาดไป"_s : said);
    }
    const QString said = error.text().trimmed();
    return said.isEmpty() ? u"ฐานข้อมูลไม่ได้บอกสาเหตุ (รหัส %1)"_s.arg(error.nativeErrorCode()) : error.text();
}

namespace {

// Connections (by name) that lost their server: the next command opens them
// anew before it runs. Writes inside a transaction are never repeated; a
// transaction's start and a read are, once, after a fresh connection.
QHash<QString, bool>& lostConnections() {
    static QHash<QString, bool> lost;
    return lost;
}
QHash<QString, int>& openTransactions() {
    static QHash<QString, int> open;
    return open;
}

} // namespace

void noteFailure(const Database& db, const QSqlError& error) {
    if (isConnectionLost(error, db.backend()))
        noteConnectionLost(db);
}

void noteConnectionLost(const Database& db) {
    lostConnections().insert(db.connectionName(), true);
}

Status reconnectIfLost(const Database& db) {
    if (!lostConnections().value(db.connectionName()))
        return {};
    if (openTransactions().value(db.connectionName()) > 0)
        return Status::failure(kConnectionLostMessage);
    if (Status s = db.reopen(); !s)
        return Status::failure(kConnectionLostMessage + kDetailsMarker + s.error());
    lostConnections().remove(db.connectionName());
    return {};
}

namespace {

bool isRead(const QString& sql) {
    const QString head = sql.trimmed().left(6).toUpper();
    return head.startsWith(u"SELECT"_s) || head.startsWith(u"WITH"_s);
}

Outcome<QSqlQuery> runOnce(const Database& db, const QString& sql, const QVariantList& params,
                           bool* silent = nullptr) {
    QSqlQuery q(db.sql());
    // PostgreSQL: the whole result is fetched by exec, inside the watch, so
    // reading its rows never waits on the server (long reads use Cursor).
    q.setForwardOnly(db.backend() != Backend::PostgreSQL);
    const StatementWatch watch(db);
    const auto failed = [&] {
        if (watch.expired()) {
            // The watch cut the connection: the next command opens it anew.
            lostConnections().insert(db.connectionName(), true);
            if (silent)
                *silent = true;
            return Outcome<QSqlQuery>::failed(watch.message());
        }
        noteFailure(db, q.lastError());
        return Outcome<QSqlQuery>::failed(errorMessage(q.lastError(), db.backend()));
    };
    if (params.isEmpty()) {
        // Some statements (DDL on PostgreSQL) cannot be prepared; without
        // parameters there is nothing to bind anyway.
        if (!q.exec(sql))
            return failed();
        return q;
    }
    if (!detail::prepareAndRun(q, sql, params))
        return failed();
    return q;
}

} // namespace

bool detail::prepareAndRun(QSqlQuery& q, const QString& sql, const QVariantList& params) {
    if (!q.prepare(sql))
        return false;
    for (qsizetype i = 0; i < params.size(); ++i)
        q.bindValue(static_cast<int>(i), params.at(i));
    return q.exec();
}

bool isConnectionLostMessage(const QString& message) {
    return message.startsWith(kConnectionLostMessage);
}

QVariant param(const Money& value) {
    return value.toDecimalString();
}

QVariant param(const QDate& value) {
    if (!value.isValid())
        return QVariant(QMetaType::fromType<QDate>());
    return value;
}

Outcome<QSqlQuery> run(const Database& db, const QString& sql, const QVariantList& params) {
    if (Status s = reconnectIfLost(db); !s)
        return Outcome<QSqlQuery>::failed(s.error());
    bool silent = false;
    auto q = runOnce(db, sql, params, &silent);
    // A read outside a transaction that found the server gone is asked again
    // on a fresh connection: the restarted server answers at once. One the
    // server left unanswered past its time-out is not asked again.
    if (!q && !silent && lostConnections().value(db.connectionName()) &&
        openTransactions().value(db.connectionName()) == 0 && isRead(sql) && reconnectIfLost(db))
        q = runOnce(db, sql, params);
    return q;
}

namespace {

// A read outside a transaction that found the server gone is asked again
// once on a fresh connection, as run() does; one the server left unanswered
// past its time-out is not.
template <typename Attempt>
auto askedAgainIfLost(const Database& db, const QString& sql, Attempt attempt) -> decltype(attempt(nullptr)) {
    bool timedOut = false;
    auto result = attempt(&timedOut);
    if (!result && !timedOut && lostConnections().value(db.connectionName()) &&
        openTransactions().value(db.connectionName()) == 0 && isRead(sql) && reconnectIfLost(db))
        result = attempt(nullptr);
    return result;
}

Outcome<Cursor> openKept(const Database& db, const QString& sql, const QVariantList& params) {
    return askedAgainIfLost(db, sql, [&](bool* timedOut) {
        return Cursor::open(db, sql, params, Cursor::Fetch::Whole, timedOut);
    });
}

} // namespace

Status execute(const Database& db, const QString& sql, const QVariantList& params) {
    return Status::from(executeCounted(db, sql, params));
}

Outcome<qint64> executeCounted(const Database& db, const QString& sql, const QVariantList& params) {
    if (!detail::keepsPrepared(sql)) {
        auto q = run(db, sql, params);
        if (!q)
            return Outcome<qint64>::failed(q.error());
        return static_cast<qint64>(q->numRowsAffected());
    }
    return askedAgainIfLost(db, sql,
                            [&](bool* timedOut) { return detail::runKept(db, sql, params, timedOut); });
}

Outcome<QVariant> scalar(const Database& db, const QString& sql, const QVariantList& params) {
    if (!detail::keepsPrepared(sql)) {
        auto q = run(db, sql, params);
        if (!q)
            return Outcome<QVariant>::failed(q.error());
        if (!q->next())
            return QVariant();
        return q->value(0);
    }
    auto c = openKept(db, sql, params);
    if (!c)
        return Outcome<QVariant>::failed(c.error());
    if (!c->next())
        return c->error().isEmpty() ? Outcome<QVariant>(QVariant()) : Outcome<QVariant>::failed(c->error());
    return c->value(0);
}

Outcome<QStringList> texts(const Database& db, const QString& sql, const QVariantList& params) {
    QStringList out;
    if (!detail::keepsPrepared(sql)) {
        auto q = run(db, sql, params);
        if (!q)
            return Outcome<QStringList>::failed(q.error());
        while (q->next())
            out << text(q->value(0));
        return out;
    }
    auto c = openKept(db, sql, params);
    if (!c)
        return Outcome<QStringList>::failed(c.error());
    while (c->next())
        out << c->text(0);
    if (!c->error().isEmpty())
        return Outcome<QStringList>::failed(c->error());
    return out;
}

Transaction::Transaction(const Database& db)
    : m_db(db) {
    const auto begin = [&db]() -> Status {
        if (Status s = reconnectIfLost(db); !s)
            return s;
        QSqlQuery q(db.sql());
        const int saveSeconds = setSaving(db, true);
        const StatementWatch watch(db);
        if (!q.exec(QString::fromLatin1(db.dialect().beginWrite)) ||
            (saveSeconds > 0 &&
             !q.exec(u"SET LOCAL statement_timeout = %1"_s.arg(qint64(saveSeconds) * 1000)))) {
            const QSqlError error = q.lastError();
            setSaving(db, false);
            if (watch.expired()) {
                lostConnections().insert(db.connectionName(), true);
                return Status::failure(watch.message());
            }
            noteFailure(db, error);
            q.exec(u"ROLLBACK"_s);
            return Status::failure(errorMessage(error, db.backend()));
        }
        return {};
    };
    m_started = begin();
    // The server went away since the last command: nothing was begun, so the
    // command starts again on a fresh connection.
    if (!m_started && lostConnections().value(db.connectionName()))
        m_started = begin();
    if (!m_started)
        return;
    m_open = true;
    ++openTransactions()[db.connectionName()];
    // Rows read before a restore must not be written into the restored data.
    if (Status s = checkNotRestored(db); !s) {
        QSqlQuery q(db.sql());
        q.exec(u"ROLLBACK"_s);
        close();
        m_started = s;
        return;
    }
    history::begin(db);
}

void Transaction::close() {
    if (!m_open)
        return;
    m_open = false;
    history::end(m_db);
    setSaving(m_db, false);
    if (--openTransactions()[m_db.connectionName()] <= 0)
        openTransactions().remove(m_db.connectionName());
}

Transaction::~Transaction() {
    if (m_open) {
        const StatementWatch watch(m_db);
        QSqlQuery q(m_db.sql());
        if (!q.exec(u"ROLLBACK"_s))
            noteFailure(m_db, q.lastError());
        close();
    }
}

Status Transaction::commit() {
    if (!m_open)
        return Status::failure(u"No transaction is open."_s);
    // The history of what the transaction wrote goes in with it.
    if (Status s = history::flush(m_db); !s) {
        QSqlQuery rollback(m_db.sql());
        rollback.exec(u"ROLLBACK"_s);
        close();
        return s;
    }
    QSqlQuery q(m_db.sql());
    const StatementWatch watch(m_db);
    if (!q.exec(u"COMMIT"_s)) {
        const QSqlError error = q.lastError();
        QString message;
        if (watch.expired()) {
            lostConnections().insert(m_db.connectionName(), true);
            message = watch.message();
        } else {
            noteFailure(m_db, error);
            message = errorMessage(error, m_db.backend());
        }
        q.exec(u"ROLLBACK"_s);
        close();
        return Status::failure(message);
    }
    close();
    return {};
}

QString text(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

double number(const QVariant& v) {
    if (v.isNull())
        return 0.0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : 0.0;
}

Money money(const QVariant& v) {
    if (v.isNull())
        return Money();
    if (v.typeId() == QMetaType::QString) {
        if (auto m = Money::fromString(v.toString()))
            return *m;
        return Money();
    }
    return Money::fromDouble(v.toDouble());
}

QDate date(const QVariant& v) {
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QString s = v.toString();
    // SQLite hands dates back as "yyyy-mm-dd": read the digits directly, a
    // lookup converts tens of thousands of them.
    if (s.size() >= 10 && s.at(4) == u'-' && s.at(7) == u'-') {
        auto digits = [&s](int from, int count) {
            int n = 0;
            for (int i = from; i < from + count; ++i) {
                const char16_t c = s.at(i).unicode();
                if (c < u'0' || c > u'9')
                    return -1;
                n = n * 10 + (c - u'0');
            }
            return n;
        };
        const int y = digits(0, 4), m = digits(5, 2), d = digits(8, 2);
        if (y >= 0 && m >= 0 && d >= 0)
            return QDate(y, m, d);
    }
    return QDate::fromString(s.left(10), Qt::ISODate);
}

QString text(const QSqlQuery& q, const QString& column) {
    return text(q.value(column));
}
double number(const QSqlQuery& q, const QString& column) {
    return number(q.value(column));
}
qint64 integer(const QSqlQuery& q, const QString& column) {
    return qRound64(number(q.value(column)));
}
Money money(const QSqlQuery& q, const QString& column) {
    return money(q.value(column));
}
QDate date(const QSqlQuery& q, const QString& column) {
    return date(q.value(column));
}

} // namespace mer::db
