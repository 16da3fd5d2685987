/*
 * Reads and runs statements for a Database along one of three routes, chosen per call. On SQLite,
 * when Qt's driver shares the linked library, statements leased from detail::SqliteStatement run
 * through the sqlite3 C API. On an idle PostgreSQL connection, libpq runs the statement and the
 * whole result is held. Otherwise a forward-only QSqlQuery streams the rows. Cursor::open picks
 * the route, and next, value, isNull and text dispatch on which of m_pg, m_query or m_sqlite it
 * filled. Binding and reading copy Qt's drivers' conversions, so values agree whichever route
 * wrote or reads them.
 */
#include "db/cursor.h"

#include "db/sql.h"
#include "db/statementwatch.h"

#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <libpq-fe.h>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace mer::db {

namespace {

// Whether Qt's SQLite driver runs on the SQLite library this program is
// linked with. Some Qt builds carry a copy of their own; a connection of that
// copy must never reach this one, so such builds read through the driver.
bool driverSharesOurLibrary(const Database& db) {
    // Computed once for the whole process from the first Database that asks, then reused for every
    // later connection. A failed query or a missing row counts as a different library, which sends
    // reads through the driver.
    static const bool same = [&db] {
        QSqlQuery q(db.sql());
        return q.exec(u"SELECT sqlite_source_id()"_s) && q.next() &&
               q.value(0).toString() == QLatin1StringView(sqlite3_sourceid());
    }();
    return same;
}

// The connection's handle, when Qt's SQLite driver runs it on our library.
sqlite3* sqliteHandle(const Database& db) {
    // PostgreSQL connections, and connections without a driver, get null, so callers take the
    // libpq or QSqlQuery route instead.
    if (db.backend() != Backend::SQLite || !db.sql().driver())
        return nullptr;
    const QVariant handle = db.sql().driver()->handle();
    // The type name is checked before the stored pointer is cast, so a handle of any other kind is
    // never reinterpreted as a sqlite3 pointer.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0 || !driverSharesOurLibrary(db))
        return nullptr;
    // The QVariant stores the sqlite3* value itself. constData() points at that pointer, so one
    // more dereference yields the connection.
    return *static_cast<sqlite3* const*>(handle.constData());
}

// sqlite3_errmsg describes the latest failed call on the connection, so it has to be read before
// any other call on the same handle.
QString lastError(sqlite3* handle) {
    return QString::fromUtf8(sqlite3_errmsg(handle));
}

// A value counts as NULL as it does for Qt's drivers: no value, a null text
// or an invalid date.
bool isNullParam(const QVariant& v) {
    // Only a null QString counts as NULL, not an empty one: QString() binds NULL while QString("")
    // binds ''. Byte arrays behave the same way, and dates and date-times count as NULL when they
    // are invalid.
    if (!v.isValid() || v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString*>(v.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray*>(v.constData())->isNull();
    case QMetaType::QDate:
        return !v.toDate().isValid();
    case QMetaType::QDateTime:
        return !v.toDateTime().isValid();
    default:
        return false;
    }
}

// Returns SQLite's result code. Parameter positions are 1-based, which is why callers pass i + 1.
int bind(sqlite3_stmt* stmt, int at, const QVariant& v) {
    if (isNullParam(v))
        return sqlite3_bind_null(stmt, at);
    auto bindText = [&](const QString& s) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes now. The copy is needed because utf8 is
        // destroyed when the lambda returns.
        const QByteArray utf8 = s.toUtf8();
        return sqlite3_bind_text(stmt, at, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
    };
    // The same choices as Qt's SQLite driver makes, so that a statement finds
    // what was written through the driver.
    switch (v.typeId()) {
    // A bool binds as the integer 0 or 1.
    case QMetaType::Bool:
    case QMetaType::Int:
        return sqlite3_bind_int(stmt, at, v.toInt());
    // UInt goes to the 64-bit binding because values such as 4000000000 do not fit a signed int.
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(stmt, at, v.toLongLong());
    case QMetaType::Double:
        return sqlite3_bind_double(stmt, at, v.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = v.toByteArray();
        // The blob is copied too, since bytes is a local that goes away when this case ends.
        return sqlite3_bind_blob(stmt, at, bytes.constData(), static_cast<int>(bytes.size()),
                                 SQLITE_TRANSIENT);
    }
    case QMetaType::QDateTime:
        return bindText(v.toDateTime().toString(Qt::ISODateWithMs));
    case QMetaType::QTime:
        // A time of day becomes text with milliseconds, for example 9:05 → "09:05:00.000".
        return bindText(v.toTime().toString(u"hh:mm:ss.zzz"_s));
    default:
        // Text, dates ("yyyy-mm-dd") and every other kind as its text.
        return bindText(v.toString());
    }
}

} // namespace

namespace {

// ---- PostgreSQL, read whole through libpq.

// The connection can take a statement of ours: open, and not streaming a
// result of Qt's driver (a forward-only query read a row at a time).
PGconn* pgReady(const Database& db) {
    // A null from detail::pgConnection, a connection that is not OK, or one with a command still
    // in progress all give null. Callers then fall back to Qt's driver.
    PGconn* conn = detail::pgConnection(db);
    if (!conn || PQstatus(conn) != CONNECTION_OK || PQtransactionStatus(conn) == PQTRANS_ACTIVE)
        return nullptr;
    return conn;
}

// A bound value as text, as Qt's driver writes it into its EXECUTE; the
// server reads it as the type the statement gives the parameter.
QByteArray pgText(const QVariant& v) {
    // No NULL reaches this function, because runPg skips null parameters before calling it.
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? "true" : "false";
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Long:
        // Signed and unsigned integers are printed separately, so the largest unsigned 64-bit
        // values keep their digits and do not wrap to a negative number.
        return QByteArray::number(v.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::ULong:
        return QByteArray::number(v.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        // Non-finite values are spelled out in the words the server reads for floating-point
        // input.
        if (qIsNaN(d))
            return "NaN";
        if (qIsInf(d))
            return d < 0 ? "-Infinity" : "Infinity";
        // FloatingPointShortest gives the shortest text that reads back as the same double, for
        // example 0.1 → "0.1".
        return QString::number(d, 'g', QLocale::FloatingPointShortest).toLatin1();
    }
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate).toLatin1();
    case QMetaType::QTime:
        return v.toTime().toString(u"hh:mm:ss.zzz"_s).toLatin1();
    case QMetaType::QDateTime:
        return v.toDateTime().toString(Qt::ISODateWithMs).toLatin1();
    case QMetaType::QByteArray:
        // bytea in hex form: "\x" followed by two hex digits per byte, for example bytes 01 FF →
        // "\x01ff".
        return "\\x" + v.toByteArray().toHex();
    default:
        return v.toString().toUtf8();
    }
}

// The statement with PostgreSQL's numbered parameters ($1, $2, …) for our
// "?" marks, as Qt's driver writes it; a "?" inside quotes stays.
QByteArray pgStatementText(const QString& sql) {
    // Tracks the open quote character so that a "?" inside it is copied unchanged. Example: "a = ?
    // AND b = '?'" → "a = $1 AND b = '?'". A doubled quote such as 'it''s ?' closes and reopens
    // the text, so its "?" still counts as quoted.
    QString out;
    out.reserve(sql.size() + 16);
    QChar quote;
    int n = 0;
    for (const QChar c : sql) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'?') {
            // Markers are numbered in order of appearance, starting at 1. The continue keeps the
            // "?" itself out of the output.
            out += u'$' + QString::number(++n);
            continue;
        }
        out += c;
    }
    return out.toUtf8();
}

// result may be null, in which case the connection's own message is used. The error type becomes
// ConnectionError when the connection is no longer OK, so callers can tell a lost server from a
// bad statement. The SQLSTATE becomes the native error code.
QSqlError pgError(PGconn* conn, const PGresult* result) {
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    QString said = QString::fromUtf8(result ? PQresultErrorMessage(result) : "");
    if (said.isEmpty())
        said = QString::fromUtf8(PQerrorMessage(conn));
    const bool lost = PQstatus(conn) != CONNECTION_OK;
    return QSqlError(u"QPSQL: Unable to create query"_s, said,
                     lost ? QSqlError::ConnectionError : QSqlError::StatementError,
                     state ? QString::fromLatin1(state) : QString());
}

// PQresultStatus of a null result reports a fatal error, so a missing result counts as failed.
bool succeeded(const PGresult* result) {
    const ExecStatusType status = PQresultStatus(result);
    return status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK;
}

// The server no longer knows the statement as it was prepared: its table
// changed shape under it (0A000, "cached plan must not change result type"),
// or the name is gone (26000).
bool staleStatement(const PGresult* result) {
    // A result without a SQLSTATE field never counts as stale.
    const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    return state && (qstrcmp(state, "0A000") == 0 || qstrcmp(state, "26000") == 0);
}

// Runs `sql` through the connection's kept statement (prepared now when its
// time has come, unnamed the first time). The result, or null with the error.
PGresult* runPg(const Database& db, PGconn* conn, const QString& sql, const QVariantList& params,
                QSqlError* error) {
    // texts owns the bytes that values points into. It is never resized afterwards, so those
    // pointers stay valid through both attempts. A null parameter keeps a nullptr entry, which
    // libpq sends as SQL NULL.
    std::vector<QByteArray> texts(static_cast<size_t>(params.size()));
    std::vector<const char*> values(static_cast<size_t>(params.size()), nullptr);
    for (qsizetype i = 0; i < params.size(); ++i) {
        if (isNullParam(params.at(i)))
            continue;
        texts[size_t(i)] = pgText(params.at(i));
        values[size_t(i)] = texts[size_t(i)].constData();
    }
    const int n = static_cast<int>(params.size());
    const QByteArray text = pgStatementText(sql);
    // At most two passes: the first, and one retry after a stale prepared statement.
    for (int attempt = 0;; ++attempt) {
        // The plan decides the route. An empty name runs the statement unnamed through
        // PQexecParams. A name with prepare set is prepared first and then executed. A name
        // without it executes a statement already prepared on the server.
        const detail::PgPlan plan = detail::planPgStatement(db, conn, sql);
        PGresult* result = nullptr;
        if (plan.name.isEmpty()) {
            result = PQexecParams(conn, text.constData(), n, nullptr, values.data(), nullptr, nullptr, 0);
        } else {
            if (plan.prepare) {
                // No parameter types are given, so the server infers them from the statement, just
                // as PQexecParams does with null types.
                PGresult* prepared = PQprepare(conn, plan.name.constData(), text.constData(), 0, nullptr);
                if (!succeeded(prepared)) {
                    *error = pgError(conn, prepared);
                    PQclear(prepared);
                    return nullptr;
                }
                PQclear(prepared);
                // The statement is recorded as kept only after PQprepare succeeded, so a failed
                // prepare is never reused.
                detail::keepPgStatement(db, conn, sql, plan.name);
            }
            result = PQexecPrepared(conn, plan.name.constData(), n, values.data(), nullptr, nullptr, 0);
        }
        if (result && succeeded(result))
            return result;
        *error = pgError(conn, result);
        // Only named statements can be stale. The unnamed route sends the full text every time.
        const bool stale = result && !plan.name.isEmpty() && staleStatement(result);
        PQclear(result);
        if (!stale)
            return nullptr;
        // Prepared against a table that changed since: forgotten, and asked
        // again at once where no transaction failed with it.
        forgetPrepared(db);
        // The retry happens once, and only on an idle connection. Inside a transaction the failed
        // statement has already aborted it, so asking again there could not succeed.
        if (attempt > 0 || PQtransactionStatus(conn) != PQTRANS_IDLE)
            return nullptr;
    }
}

// The Qt type each listed server type is read as. Any type not listed, including text, is read as
// a QString.
QMetaType pgType(Oid type) {
    switch (type) {
    case 16: // bool
        return QMetaType::fromType<bool>();
    case 20: // int8
        return QMetaType::fromType<qlonglong>();
    case 21: // int2
    case 23: // int4
    case 24: // regproc
    case 26: // oid
    case 28: // xid
    case 29: // cid
        return QMetaType::fromType<int>();
    case 700:  // float4
    case 701:  // float8
    case 1700: // numeric
        return QMetaType::fromType<double>();
    case 702:  // abstime
    case 703:  // reltime
    case 1082: // date
        return QMetaType::fromType<QDate>();
    case 1083: // time
    case 1266: // timetz
        return QMetaType::fromType<QTime>();
    case 1114: // timestamp
    case 1184: // timestamptz
        return QMetaType::fromType<QDateTime>();
    case 17: // bytea
        return QMetaType::fromType<QByteArray>();
    default:
        return QMetaType::fromType<QString>();
    }
}

// A cell as Qt's driver hands it over (its types, numeric as text when the
// connection asks for exact numbers, a NULL as a null value of the type).
QVariant pgValue(const PGresult* result, int row, int column, bool highPrecision) {
    const Oid oid = PQftype(result, column);
    const QMetaType type = pgType(oid);
    // A NULL cell gives a null value of the column's type, so an int4 NULL still reports an int
    // type.
    if (PQgetisnull(result, row, column))
        return QVariant(type);
    const char* val = PQgetvalue(result, row, column);
    const int length = PQgetlength(result, row, column);
    switch (type.id()) {
    case QMetaType::Bool:
        // The server's text form of a boolean is "t" or "f".
        return QVariant(val[0] == 't');
    case QMetaType::QString:
        return QVariant(QString::fromUtf8(val, length));
    case QMetaType::LongLong:
        // Negative int8 values are parsed as signed. All others are parsed as unsigned 64-bit.
        if (val[0] == '-')
            return QByteArray::fromRawData(val, length).toLongLong();
        return QByteArray::fromRawData(val, length).toULongLong();
    case QMetaType::Int:
        return QByteArray::fromRawData(val, length).toInt();
    case QMetaType::Double: {
        // With exact numbers requested, a numeric stays the server's text, such as
        // "12345678901234567890.12", instead of being rounded to a double.
        if (oid == 1700 && highPrecision)
            return QVariant(QString::fromLatin1(val, length));
        bool ok = false;
        double d = QByteArray::fromRawData(val, length).toDouble(&ok);
        // The plain parse fails on the server's spellings of the non-finite values, so these are
        // matched here without regard to case. Any other text that fails to parse gives an invalid
        // value.
        if (!ok) {
            if (qstricmp(val, "NaN") == 0)
                d = qQNaN();
            else if (qstricmp(val, "Infinity") == 0)
                d = qInf();
            else if (qstricmp(val, "-Infinity") == 0)
                d = -qInf();
            else
                return QVariant();
        }
        return QVariant(d);
    }
    case QMetaType::QDate:
        return QVariant(QDate::fromString(QString::fromLatin1(val, length), Qt::ISODate));
    case QMetaType::QTime:
        return QVariant(QTime::fromString(QString::fromLatin1(val, length), Qt::ISODate));
    case QMetaType::QDateTime:
        // The ISO text is parsed with any offset it carries, and the result is handed over in
        // local time.
        return QVariant(QDateTime::fromString(QString::fromLatin1(val, length), Qt::ISODate).toLocalTime());
    case QMetaType::QByteArray: {
        size_t size = 0;
        // PQunescapeBytea decodes the server's bytea text into a buffer that libpq allocates. The
        // bytes are copied into the QByteArray before the buffer is freed with PQfreemem.
        unsigned char* data = PQunescapeBytea(reinterpret_cast<const unsigned char*>(val), &size);
        QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
        PQfreemem(data);
        return QVariant(bytes);
    }
    default:
        return QVariant(QString::fromUtf8(val, length));
    }
}

// The extended SQLite code becomes the native error code, as text.
QSqlError sqliteError(sqlite3* handle, int code) {
    return QSqlError(u"Unable to fetch row"_s, lastError(handle), QSqlError::StatementError,
                     QString::number(code));
}

bool bindAll(sqlite3_stmt* stmt, const QVariantList& params, QString* error) {
    // The parameter count must match exactly. A mismatch is refused before anything is bound.
    if (sqlite3_bind_parameter_count(stmt) != params.size()) {
        *error = u"Parameter count mismatch"_s;
        return false;
    }
    for (qsizetype i = 0; i < params.size(); ++i)
        if (bind(stmt, static_cast<int>(i) + 1, params.at(i)) != SQLITE_OK) {
            *error = lastError(sqlite3_db_handle(stmt));
            return false;
        }
    return true;
}

} // namespace

// Nothing is stepped or fetched on the SQLite route until next() is called. On the libpq route the
// whole result is already in memory when open returns. timedOut is set only when the
// StatementWatch expired, and may be null.
Outcome<Cursor> Cursor::open(const Database& db, const QString& sql, const QVariantList& params, Fetch fetch,
                             bool* timedOut) {
    Cursor c;
    // The SQLite route does not reconnect and starts no StatementWatch.
    if (sqlite3* handle = sqliteHandle(db)) {
        QString error;
        c.m_sqlite = detail::SqliteStatement::lease(db, handle, sql, &error);
        if (!c.m_sqlite || !bindAll(c.m_sqlite.get(), params, &error))
            return Outcome<Cursor>::failed(error);
        const int n = sqlite3_column_count(c.m_sqlite.get());
        for (int i = 0; i < n; ++i)
            c.m_names << QString::fromUtf8(sqlite3_column_name(c.m_sqlite.get(), i));
        return c;
    }
    // A server that went away is reconnected first, and a failure is told as
    // every other statement's.
    if (Status s = reconnectIfLost(db); !s)
        return Outcome<Cursor>::failed(s.error());
    // Any fetch other than Fetch::Whole skips libpq, so its rows stream through Qt's driver.
    if (PGconn* conn = fetch == Fetch::Whole ? pgReady(db) : nullptr) {
        QSqlError error;
        PGresult* result = nullptr;
        {
            // The watch covers only the run. A failure after it expired is taken as a lost
            // connection, not a statement error.
            const StatementWatch watch(db);
            result = runPg(db, conn, sql, params, &error);
            if (!result && watch.expired()) {
                noteConnectionLost(db);
                if (timedOut)
                    *timedOut = true;
                return Outcome<Cursor>::failed(watch.message());
            }
        }
        if (!result) {
            noteFailure(db, error);
            return Outcome<Cursor>::failed(errorMessage(error, db.backend()));
        }
        c.m_pg = result;
        c.m_rows = PQntuples(result);
        // The precision policy is read once here, and every later pgValue call uses it.
        c.m_highPrecision = db.sql().numericalPrecisionPolicy() == QSql::HighPrecision;
        const int n = PQnfields(result);
        for (int i = 0; i < n; ++i)
            c.m_names << QString::fromUtf8(PQfname(result, i));
        return c;
    }
    c.m_query = std::make_unique<QSqlQuery>(db.sql());
    // Held by the cursor, so the watch lives as long as the query it watches.
    c.m_watch = std::make_unique<StatementWatch>(db);
    QSqlQuery& q = *c.m_query;
    // Forward-only: rows are read once, in order, and none are cached.
    q.setForwardOnly(true);
    const auto failed = [&] {
        if (c.m_watch->expired()) {
            noteConnectionLost(db);
            if (timedOut)
                *timedOut = true;
            return Outcome<Cursor>::failed(c.m_watch->message());
        }
        noteFailure(db, q.lastError());
        return Outcome<Cursor>::failed(errorMessage(q.lastError(), db.backend()));
    };
    if (!detail::prepareAndRun(q, sql, params))
        return failed();
    const QSqlRecord record = q.record();
    for (int i = 0; i < record.count(); ++i)
        c.m_names << record.fieldName(i);
    return c;
}

// m_pg is exchanged for null so that the moved-from object's destructor clears nothing, since
// PQclear(nullptr) does nothing.
Cursor::Cursor(Cursor&& other) noexcept
    : m_sqlite(std::move(other.m_sqlite))
    , m_done(other.m_done)
    , m_pg(std::exchange(other.m_pg, nullptr))
    , m_row(other.m_row)
    , m_rows(other.m_rows)
    , m_highPrecision(other.m_highPrecision)
    , m_query(std::move(other.m_query))
    , m_watch(std::move(other.m_watch))
    , m_names(std::move(other.m_names))
    , m_error(std::move(other.m_error)) {}

Cursor& Cursor::operator=(Cursor&& other) noexcept {
    if (this != &other) {
        m_sqlite = std::move(other.m_sqlite);
        m_done = other.m_done;
        // The result this cursor held is freed before it takes the other's. The this != &other
        // test keeps a self-move from freeing its own result.
        PQclear(m_pg);
        m_pg = std::exchange(other.m_pg, nullptr);
        m_row = other.m_row;
        m_rows = other.m_rows;
        m_highPrecision = other.m_highPrecision;
        m_query = std::move(other.m_query);
        m_watch = std::move(other.m_watch);
        m_names = std::move(other.m_names);
        m_error = std::move(other.m_error);
    }
    return *this;
}

// Only the libpq result needs freeing by hand. m_sqlite, m_query and m_watch clean up in their own
// destructors.
Cursor::~Cursor() {
    PQclear(m_pg);
}

bool Cursor::next() {
    if (m_pg) {
        // Past the end, m_row is pinned at m_rows, so value and isNull then see no row. With 2
        // rows and m_row at 1, for example, the call sets m_row to 2 and returns false.
        if (m_row + 1 >= m_rows) {
            m_row = m_rows;
            return false;
        }
        ++m_row;
        return true;
    }
    if (m_query)
        return m_query->next();
    sqlite3_stmt* stmt = m_sqlite.get();
    // Stepping a finished statement would run it again from the start.
    if (!stmt || m_done)
        return false;
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW)
        return true;
    // Set on SQLITE_DONE and on any error alike, so later calls return false without stepping.
    m_done = true;
    if (rc != SQLITE_DONE) {
        // Told as every statement's: waiting too long for another
        // workstation's write is the one message of both back ends.
        sqlite3* handle = sqlite3_db_handle(stmt);
        const QSqlError error = sqliteError(handle, sqlite3_extended_errcode(handle));
        // m_error keeps the message for the caller after the statement is released.
        m_error = isLockTimeout(error, Backend::SQLite) ? kLockTimeoutMessage : lastError(handle);
    }
    // Finished: the statement goes back to the connection at once, holding
    // no read of the database while the caller goes on.
    m_sqlite.release();
    return false;
}

// A linear search without regard to case, where the first of two equal names wins. An unknown name
// gives -1, which value, isNull and text treat as no column.
int Cursor::indexOf(QStringView name) const {
    for (qsizetype i = 0; i < m_names.size(); ++i) {
        if (QStringView(m_names.at(i)).compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

QVariant Cursor::value(int column) const {
    if (column < 0)
        return {};
    // A row outside the result, before the first next() or after the last, gives an invalid value.
    if (m_pg)
        return m_row >= 0 && m_row < m_rows ? pgValue(m_pg, m_row, column, m_highPrecision) : QVariant();
    if (m_query)
        return m_query->value(column);
    sqlite3_stmt* stmt = m_sqlite.get();
    if (!stmt)
        return {};
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        // Every SQLite integer is handed over as qlonglong, whatever type the column was declared
        // with.
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, column));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, column)),
                                   sqlite3_column_bytes(stmt, column)));
    case SQLITE_NULL:
        // SQLite values carry no declared type, so a NULL becomes a null QString-typed value.
        return QVariant(QMetaType::fromType<QString>());
    default: {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        return QVariant(QString::fromUtf8(bytes, sqlite3_column_bytes(stmt, column)));
    }
    }
}

bool Cursor::isNull(int column) const {
    if (column < 0)
        return true;
    if (m_pg)
        return m_row < 0 || m_row >= m_rows || PQgetisnull(m_pg, m_row, column);
    if (m_query)
        return m_query->isNull(column);
    sqlite3_stmt* stmt = m_sqlite.get();
    return !stmt || sqlite3_column_type(stmt, column) == SQLITE_NULL;
}

QString Cursor::text(int column) const {
    if (column < 0)
        return {};
    if (m_pg) {
        if (isNull(column))
            return QString();
        // Text columns are copied from the raw bytes. Every other type goes through pgValue, so
        // numbers and dates read as Qt prints them.
        if (pgType(PQftype(m_pg, column)) == QMetaType::fromType<QString>())
            return QString::fromUtf8(PQgetvalue(m_pg, m_row, column), PQgetlength(m_pg, m_row, column));
        return value(column).toString();
    }
    if (m_query) {
        const QVariant v = m_query->value(column);
        // A NULL stays a null QString rather than "", so callers can tell the two apart.
        return v.isNull() ? QString() : v.toString();
    }
    sqlite3_stmt* stmt = m_sqlite.get();
    if (!stmt)
        return {};
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_TEXT: {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        return QString::fromUtf8(bytes, sqlite3_column_bytes(stmt, column));
    }
    case SQLITE_NULL:
        return QString();
    default:
        // Numbers read as Qt writes them ("5", not SQLite's "5.0").
        return value(column).toString();
    }
}

bool detail::keepsPrepared(const QString& sql) {
    QStringView s = QStringView(sql).trimmed();
    while (s.endsWith(u';'))
        s = s.chopped(1).trimmed();
    // One statement only (a ';' inside a text is taken for a second one:
    // such a statement runs as before).
    if (s.contains(u';'))
        return false;
    for (const char16_t* head : {u"SELECT", u"INSERT", u"UPDATE", u"DELETE", u"WITH"}) {
        const QStringView word(head);
        // The size test guarantees that at(word.size()) exists, so a bare "SELECT" is refused
        // instead of read past its end.
        if (s.size() > word.size() && s.startsWith(word, Qt::CaseInsensitive) && s.at(word.size()).isSpace())
            return true;
    }
    return false;
}

// Runs a statement whose rows are not read and returns the count of changed rows. It takes the
// same three routes as Cursor::open, but uses libpq whenever the connection is ready.
Outcome<qint64> detail::runKept(const Database& db, const QString& sql, const QVariantList& params,
                                bool* timedOut) {
    using R = Outcome<qint64>;
    if (sqlite3* handle = sqliteHandle(db)) {
        QString error;
        SqliteStatement stmt = SqliteStatement::lease(db, handle, sql, &error);
        if (!stmt || !bindAll(stmt.get(), params, &error))
            return R::failed(error);
        // The statement is stepped once. SQLITE_ROW is accepted, so a statement returning rows
        // still succeeds.
        const int rc = sqlite3_step(stmt.get());
        if (rc != SQLITE_DONE && rc != SQLITE_ROW)
            return R::failed(
                errorMessage(sqliteError(handle, sqlite3_extended_errcode(handle)), db.backend()));
        // sqlite3_changes64 reports the rows changed by the connection's most recently completed
        // INSERT, UPDATE or DELETE.
        return static_cast<qint64>(sqlite3_changes64(handle));
    }
    if (Status s = reconnectIfLost(db); !s)
        return R::failed(s.error());
    if (PGconn* conn = pgReady(db)) {
        QSqlError error;
        PGresult* result = nullptr;
        {
            const StatementWatch watch(db);
            result = runPg(db, conn, sql, params, &error);
            if (!result && watch.expired()) {
                noteConnectionLost(db);
                if (timedOut)
                    *timedOut = true;
                return R::failed(watch.message());
            }
        }
        if (!result) {
            noteFailure(db, error);
            return R::failed(errorMessage(error, db.backend()));
        }
        // PQcmdTuples gives the count as text for INSERT, UPDATE and DELETE, and an empty string
        // for other commands, which converts to 0.
        const qint64 changed = QByteArray(PQcmdTuples(result)).toLongLong();
        PQclear(result);
        return changed;
    }
    // Qt's driver: its own SQLite, or a PostgreSQL connection busy with a
    // streamed result.
    QSqlQuery q(db.sql());
    q.setForwardOnly(true);
    const StatementWatch watch(db);
    // Without parameters the text is executed directly. With them it is prepared and bound.
    if (!(params.isEmpty() ? q.exec(sql) : prepareAndRun(q, sql, params))) {
        if (watch.expired()) {
            noteConnectionLost(db);
            if (timedOut)
                *timedOut = true;
            return R::failed(watch.message());
        }
        noteFailure(db, q.lastError());
        return R::failed(errorMessage(q.lastError(), db.backend()));
    }
    // Qt reports -1 when the driver cannot tell how many rows changed.
    return static_cast<qint64>(q.numRowsAffected());
}

Status insertMany(const Database& db, const QString& table, const QStringList& columns,
                  const QList<QVariantList>& rows, int rowsPerStatement) {
    // No rows: success, without touching the database.
    if (rows.isEmpty())
        return {};
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << u"?"_s;
    const QString head = u"INSERT INTO "_s + table + u" ("_s + columns.join(u", "_s) + u") VALUES "_s;
    const QString one = u'(' + marks.join(u", "_s) + u')';
    // On SQLite one single-row statement is leased and stepped once per row. A failure stops at
    // that row, leaving the rows before it written.
    if (sqlite3* handle = sqliteHandle(db)) {
        QString error;
        detail::SqliteStatement stmt = detail::SqliteStatement::lease(db, handle, head + one, &error);
        if (!stmt)
            return Status::failure(error);
        for (const QVariantList& row : rows) {
            for (qsizetype i = 0; i < row.size(); ++i)
                if (bind(stmt.get(), static_cast<int>(i) + 1, row.at(i)) != SQLITE_OK)
                    return Status::failure(lastError(handle));
            if (sqlite3_step(stmt.get()) != SQLITE_DONE)
                return Status::failure(
                    errorMessage(sqliteError(handle, sqlite3_extended_errcode(handle)), db.backend()));
            // Reset rewinds the statement so the next row's step runs it again.
            sqlite3_reset(stmt.get());
        }
        return {};
    }
    // On other back ends rows go in batches, with one VALUES group per row, and a rowsPerStatement
    // below 1 counts as 1. Example: 5 rows with batch 2 give statements of 2, 2 and 1 rows;
    // columns a and b give "INSERT INTO t (a, b) VALUES (?, ?), (?, ?)" with 4 values.
    const int batch = qMax(1, rowsPerStatement);
    for (qsizetype from = 0; from < rows.size(); from += batch) {
        const qsizetype count = qMin<qsizetype>(batch, rows.size() - from);
        QStringList groups;
        QVariantList params;
        for (qsizetype r = from; r < from + count; ++r) {
            groups << one;
            // Appending a list appends its elements, so params stays flat in row order and matches
            // the "?" marks one to one.
            params << rows.at(r);
        }
        // The first failing batch's status is returned, and the batches already run stay written.
        if (Status s = execute(db, head + groups.join(u", "_s), params); !s)
            return s;
    }
    return {};
}

} // namespace mer::db
