#include "db/sql.h"

#include "db/restores.h"
#include "db/statementwatch.h"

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

QString errorMessage(const QSqlError& error, Backend backend) {
    if (isLockTimeout(error, backend))
        return kLockTimeoutMessage;
    // statement_timeout ran out on the server (57014, query_canceled).
    if (backend == Backend::PostgreSQL && error.nativeErrorCode() == u"57014")
        return u"คำสั่งกับฐานข้อมูลใช้เวลานานเกินกำหนดจึงถูกยกเลิก งานนี้ไม่สำเร็จและข้อมูลยังไม่ถูกบันทึก กรุณาลองใหม่อีกครั้ง"_s;
    return error.text();
}

QVariant param(const Money& value) {
    return value.toDecimalString();
}

QVariant param(const QDate& value) {
    if (!value.isValid())
        return QVariant(QMetaType::fromType<QDate>());
    return value;
}

Result<QSqlQuery> run(const Database& db, const QString& sql, const QVariantList& params) {
    QSqlQuery q(db.sql());
    // PostgreSQL: the whole result is fetched by exec, inside the watch, so
    // reading its rows never waits on the server (long reads use Cursor).
    q.setForwardOnly(db.backend() != Backend::PostgreSQL);
    const StatementWatch watch(db);
    const auto failed = [&] {
        return Result<QSqlQuery>::failure(watch.expired() ? watch.message()
                                                          : errorMessage(q.lastError(), db.backend()));
    };
    if (params.isEmpty()) {
        // Some statements (DDL on PostgreSQL) cannot be prepared; without
        // parameters there is nothing to bind anyway.
        if (!q.exec(sql))
            return failed();
        return q;
    }
    if (!q.prepare(sql))
        return failed();
    for (qsizetype i = 0; i < params.size(); ++i)
        q.bindValue(static_cast<int>(i), params.at(i));
    if (!q.exec())
        return failed();
    return q;
}

Status execute(const Database& db, const QString& sql, const QVariantList& params) {
    return Status::from(run(db, sql, params));
}

Result<QVariant> scalar(const Database& db, const QString& sql, const QVariantList& params) {
    auto q = run(db, sql, params);
    if (!q)
        return Result<QVariant>::failure(q.error());
    if (!q->next())
        return QVariant();
    return q->value(0);
}

Transaction::Transaction(const Database& db)
    : m_db(db) {
    QSqlQuery q(db.sql());
    const int saveSeconds = setSaving(db, true);
    const StatementWatch watch(db);
    if (!q.exec(QString::fromLatin1(db.dialect().beginWrite)) ||
        (saveSeconds > 0 && !q.exec(u"SET LOCAL statement_timeout = %1"_s.arg(qint64(saveSeconds) * 1000)))) {
        m_started =
            Status::failure(watch.expired() ? watch.message() : errorMessage(q.lastError(), db.backend()));
        setSaving(db, false);
        q.exec(u"ROLLBACK"_s);
        return;
    }
    m_open = true;
    // Rows read before a restore must not be written into the restored data.
    if (Status s = checkNotRestored(db); !s) {
        q.exec(u"ROLLBACK"_s);
        m_open = false;
        m_started = s;
    }
}

Transaction::~Transaction() {
    if (m_open) {
        const StatementWatch watch(m_db);
        QSqlQuery q(m_db.sql());
        q.exec(u"ROLLBACK"_s);
        setSaving(m_db, false);
    }
}

Status Transaction::commit() {
    if (!m_open)
        return Status::failure(u"No transaction is open."_s);
    QSqlQuery q(m_db.sql());
    const StatementWatch watch(m_db);
    const bool committed = q.exec(u"COMMIT"_s);
    const QString message = committed         ? QString()
                            : watch.expired() ? watch.message()
                                              : errorMessage(q.lastError(), m_db.backend());
    if (!committed)
        q.exec(u"ROLLBACK"_s);
    m_open = false;
    setSaving(m_db, false);
    return committed ? Status() : Status::failure(message);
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
