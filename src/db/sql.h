#pragma once
// Running fixed statements with positional parameters, transactions, and
// reading rows back (a NULL text reads as "", a NULL number as 0).

#include "core/money.h"
#include "core/outcome.h"
#include "db/database.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace mer::db {

// Values to bind: money goes in as exact decimal text, dates as dates.
QVariant param(const Money& value);
QVariant param(const QDate& value);
inline QVariant param(const QString& value) {
    return value;
}
inline QVariant param(double value) {
    return value;
}
inline QVariant param(qint64 value) {
    return value;
}
inline QVariant param(int value) {
    return value;
}

// What the user is told about a failed statement: the driver's message, or,
// when another workstation held the row or file longer than we wait, that
// one message on both back ends.
QString errorMessage(const QSqlError& error, Backend backend);
// True when the failure was waiting for another workstation's lock.
bool isLockTimeout(const QSqlError& error, Backend backend);
extern const QString kLockTimeoutMessage;
// A PostgreSQL server that went away (restarted, shut down, the network
// gone): the connection is opened anew by the next command, which runs
// whole. The message says so in Thai; the server's own words follow
// mer::kDetailsMarker, for the message box's "รายละเอียด".
bool isConnectionLost(const QSqlError& error, Backend backend);
bool isConnectionLostMessage(const QString& message);
// A failed statement of `db`: a lost server marks the connection, so that
// the next command opens it anew (reconnectIfLost, which every statement
// runner calls first; the message to show when the server still does not
// answer).
void noteFailure(const Database& db, const QSqlError& error);
void noteConnectionLost(const Database& db);
Status reconnectIfLost(const Database& db);
extern const QString kConnectionLostMessage;

// Prepares and runs `sql` with `params` bound in order. On failure the
// result holds the driver's message. The query is the caller's own, prepared
// for this run.
Outcome<QSqlQuery> run(const Database& db, const QString& sql, const QVariantList& params = {});
// execute, scalar and texts run a single SELECT, INSERT, UPDATE or DELETE
// through the statements the connection keeps prepared (db/prepared.h), and
// anything else as run() does.
Status execute(const Database& db, const QString& sql, const QVariantList& params = {});
// The number of rows the statement changed (a checked update or delete).
Outcome<qint64> executeCounted(const Database& db, const QString& sql, const QVariantList& params = {});
// The first column of the first row, or an invalid QVariant when no row.
Outcome<QVariant> scalar(const Database& db, const QString& sql, const QVariantList& params = {});
// The first column of every row, as text.
Outcome<QStringList> texts(const Database& db, const QString& sql, const QVariantList& params = {});

// Rolls back in its destructor unless commit() succeeded. On a connection
// that watches restores (db/restores.h) it does not start when the data was
// restored under it since it last looked.
class Transaction {
public:
    explicit Transaction(const Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    const Status& started() const { return m_started; }
    Status commit();

private:
    void close();

    const Database& m_db;
    Status m_started;
    bool m_open = false;
};

namespace detail {
// Prepares `sql` on `q`, binds `params` in order and runs it; false when the
// driver refused (its error is in q.lastError()).
bool prepareAndRun(QSqlQuery& q, const QString& sql, const QVariantList& params);

template <typename R> R failedAs(QString message) {
    if constexpr (requires { R::failed(message); })
        return R::failed(std::move(message));
    else
        return R::failure(std::move(message));
}
} // namespace detail

// Runs `body` inside one transaction and commits only when it returns a done
// command (an mer::Outcome that is ok, or a successful Status). A
// refusal or a failure rolls back (so does a throw) and is handed back as it
// came: a refusal stays the warning to show, not an error.
template <typename Body> auto inTransaction(const Database& db, Body&& body) -> decltype(body()) {
    using R = decltype(body());
    Transaction tx(db);
    if (!tx.started())
        return detail::failedAs<R>(tx.started().error());
    auto result = body();
    if (!result)
        return result;
    if (Status c = tx.commit(); !c)
        return detail::failedAs<R>(c.error());
    return result;
}

QString text(const QSqlQuery& q, const QString& column);
double number(const QSqlQuery& q, const QString& column);
qint64 integer(const QSqlQuery& q, const QString& column);
Money money(const QSqlQuery& q, const QString& column);
QDate date(const QSqlQuery& q, const QString& column);

QString text(const QVariant& v);
double number(const QVariant& v);
Money money(const QVariant& v);
QDate date(const QVariant& v);

} // namespace mer::db
