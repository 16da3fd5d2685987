#include "db/cursor.h"

#include "db/sql.h"
#include "db/statementwatch.h"

#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace mer::db {

namespace {

// Whether Qt's SQLite driver runs on the SQLite library this program is
// linked with. Some Qt builds carry a copy of their own; a connection of that
// copy must never reach this one, so such builds read through the driver.
bool driverSharesOurLibrary(const Database& db) {
    static const bool same = [&db] {
        QSqlQuery q(db.sql());
        return q.exec(u"SELECT sqlite_source_id()"_s) && q.next() &&
               q.value(0).toString() == QLatin1StringView(sqlite3_sourceid());
    }();
    return same;
}

// The connection's handle, when Qt's SQLite driver runs it on our library.
sqlite3* sqliteHandle(const Database& db) {
    if (db.backend() != Backend::SQLite || !db.sql().driver())
        return nullptr;
    const QVariant handle = db.sql().driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0 || !driverSharesOurLibrary(db))
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

QString lastError(sqlite3* handle) {
    return QString::fromUtf8(sqlite3_errmsg(handle));
}

// A value counts as NULL as it does for Qt's drivers: no value, a null text
// or an invalid date.
bool isNullParam(const QVariant& v) {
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

int bind(sqlite3_stmt* stmt, int at, const QVariant& v) {
    if (isNullParam(v))
        return sqlite3_bind_null(stmt, at);
    auto bindText = [&](const QString& s) {
        const QByteArray utf8 = s.toUtf8();
        return sqlite3_bind_text(stmt, at, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
    };
    // The same choices as Qt's SQLite driver makes, so that a statement finds
    // what was written through the driver.
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
        return sqlite3_bind_int(stmt, at, v.toInt());
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(stmt, at, v.toLongLong());
    case QMetaType::Double:
        return sqlite3_bind_double(stmt, at, v.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = v.toByteArray();
        return sqlite3_bind_blob(stmt, at, bytes.constData(), static_cast<int>(bytes.size()),
                                 SQLITE_TRANSIENT);
    }
    case QMetaType::QDateTime:
        return bindText(v.toDateTime().toString(Qt::ISODateWithMs));
    case QMetaType::QTime:
        return bindText(v.toTime().toString(u"hh:mm:ss.zzz"_s));
    default:
        // Text, dates ("yyyy-mm-dd") and every other kind as its text.
        return bindText(v.toString());
    }
}

} // namespace

Outcome<Cursor> Cursor::open(const Database& db, const QString& sql, const QVariantList& params) {
    Cursor c;
    if (sqlite3* handle = sqliteHandle(db)) {
        const QByteArray text = sql.toUtf8();
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(handle, text.constData(), static_cast<int>(text.size()) + 1, &c.m_stmt,
                               &tail) != SQLITE_OK)
            return Outcome<Cursor>::failed(lastError(handle));
        if (!c.m_stmt)
            return Outcome<Cursor>::failed(u"No statement to run"_s);
        // As Qt's driver does: one statement at a time.
        if (tail && !QByteArray(tail).trimmed().isEmpty())
            return Outcome<Cursor>::failed(u"Unable to execute multiple statements at a time"_s);
        if (sqlite3_bind_parameter_count(c.m_stmt) != params.size())
            return Outcome<Cursor>::failed(u"Parameter count mismatch"_s);
        for (qsizetype i = 0; i < params.size(); ++i) {
            if (bind(c.m_stmt, static_cast<int>(i) + 1, params.at(i)) != SQLITE_OK)
                return Outcome<Cursor>::failed(lastError(handle));
        }
        const int n = sqlite3_column_count(c.m_stmt);
        for (int i = 0; i < n; ++i)
            c.m_names << QString::fromUtf8(sqlite3_column_name(c.m_stmt, i));
        return c;
    }
    // A server that went away is reconnected first, and a failure is told as
    // every other statement's.
    if (Status s = reconnectIfLost(db); !s)
        return Outcome<Cursor>::failed(s.error());
    c.m_query = std::make_unique<QSqlQuery>(db.sql());
    c.m_watch = std::make_unique<StatementWatch>(db);
    QSqlQuery& q = *c.m_query;
    q.setForwardOnly(true);
    const auto failed = [&] {
        if (c.m_watch->expired()) {
            noteConnectionLost(db);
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

Cursor::Cursor(Cursor&& other) noexcept
    : m_stmt(std::exchange(other.m_stmt, nullptr))
    , m_done(other.m_done)
    , m_query(std::move(other.m_query))
    , m_watch(std::move(other.m_watch))
    , m_names(std::move(other.m_names))
    , m_error(std::move(other.m_error)) {}

Cursor& Cursor::operator=(Cursor&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(m_stmt);
        m_stmt = std::exchange(other.m_stmt, nullptr);
        m_done = other.m_done;
        m_query = std::move(other.m_query);
        m_watch = std::move(other.m_watch);
        m_names = std::move(other.m_names);
        m_error = std::move(other.m_error);
    }
    return *this;
}

Cursor::~Cursor() {
    sqlite3_finalize(m_stmt);
}

bool Cursor::next() {
    if (m_query)
        return m_query->next();
    // Stepping a finished statement would run it again from the start.
    if (!m_stmt || m_done)
        return false;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    m_done = true;
    if (rc != SQLITE_DONE)
        m_error = lastError(sqlite3_db_handle(m_stmt));
    return false;
}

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
    if (m_query)
        return m_query->value(column);
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(m_stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, column));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(m_stmt, column)),
                                   sqlite3_column_bytes(m_stmt, column)));
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    default: {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
        return QVariant(QString::fromUtf8(bytes, sqlite3_column_bytes(m_stmt, column)));
    }
    }
}

bool Cursor::isNull(int column) const {
    if (column < 0)
        return true;
    if (m_query)
        return m_query->isNull(column);
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

QString Cursor::text(int column) const {
    if (column < 0)
        return {};
    if (m_query) {
        const QVariant v = m_query->value(column);
        return v.isNull() ? QString() : v.toString();
    }
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_TEXT: {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
        return QString::fromUtf8(bytes, sqlite3_column_bytes(m_stmt, column));
    }
    case SQLITE_NULL:
        return QString();
    default:
        // Numbers read as Qt writes them ("5", not SQLite's "5.0").
        return value(column).toString();
    }
}

Status insertMany(const Database& db, const QString& table, const QStringList& columns,
                  const QList<QVariantList>& rows, int rowsPerStatement) {
    if (rows.isEmpty())
        return {};
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << u"?"_s;
    const QString head = u"INSERT INTO "_s + table + u" ("_s + columns.join(u", "_s) + u") VALUES "_s;
    const QString one = u'(' + marks.join(u", "_s) + u')';
    if (sqlite3* handle = sqliteHandle(db)) {
        const QByteArray text = QString(head + one).toUtf8();
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(handle, text.constData(), static_cast<int>(text.size()) + 1, &stmt, nullptr) !=
            SQLITE_OK)
            return Status::failure(lastError(handle));
        Status result;
        for (const QVariantList& row : rows) {
            for (qsizetype i = 0; i < row.size() && result; ++i)
                if (bind(stmt, static_cast<int>(i) + 1, row.at(i)) != SQLITE_OK)
                    result = Status::failure(lastError(handle));
            if (result && sqlite3_step(stmt) != SQLITE_DONE)
                result = Status::failure(lastError(handle));
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
            if (!result)
                break;
        }
        sqlite3_finalize(stmt);
        return result;
    }
    const int batch = qMax(1, rowsPerStatement);
    for (qsizetype from = 0; from < rows.size(); from += batch) {
        const qsizetype count = qMin<qsizetype>(batch, rows.size() - from);
        QStringList groups;
        QVariantList params;
        for (qsizetype r = from; r < from + count; ++r) {
            groups << one;
            params << rows.at(r);
        }
        if (Status s = execute(db, head + groups.join(u", "_s), params); !s)
            return s;
    }
    return {};
}

} // namespace mer::db
