/*
 * The record layer: rows whose values are found by column name through an index that rows read
 * together share, SQL statements derived once per declared table, values bound in the form each
 * column type is stored in, and the writes of single rows with their stamps and version checks.
 * Each write builds its bound values, reads the row as stored before when the history is recording
 * (the row lockByKey took, else a read by key), runs the statement and only after it succeeds
 * notes the change to the history. A checked statement that changes no row is turned into a
 * refusal that says whether the record was deleted or saved elsewhere.
 */
#include "db/record.h"

#include "core/thaitext.h"
#include "db/history.h"
#include "db/sql.h"

#include <QDateTime>
#include <QMetaType>
#include <map>
#include <mutex>

using namespace Qt::StringLiterals;

namespace mer::db {

namespace {

QString latin(const char* s) {
    return QString::fromLatin1(s);
}

bool isMoney(const QVariant& v) {
    return v.metaType() == QMetaType::fromType<Money>();
}

// Joins each column as "column = ?" with AND; for the columns {"a", "b"} this gives " WHERE a = ?
// AND b = ?", and the values must be bound in that same order.
QString where(const std::vector<const char*>& columns) {
    QStringList parts;
    for (const char* c : columns)
        parts << latin(c) + u" = ?"_s;
    return u" WHERE "_s + parts.join(u" AND "_s);
}

// " WHERE a = ? AND b = ?" for the conditions, their values bound as their
// columns are stored appended to `params`.
QString conditions(const TableDef& table, const QList<Equals>& conditions, QVariantList& params) {
    Q_ASSERT_X(!conditions.isEmpty(), "db::conditions", table.name);
    std::vector<const char*> columns;
    for (const Equals& e : conditions) {
        const ColumnDef* c = findColumn(table, latin(e.column));
        Q_ASSERT_X(c, "db::conditions", e.column);
        columns.push_back(e.column);
        // A column missing from the catalogue (possible only when the assert is compiled out)
        // binds as text.
        params << bindValue(c ? c->type : ColumnType::Text, e.value);
    }
    return where(columns);
}

// Case-insensitive, so a key written "code" in a call matches the catalogue's "Code".
bool isKey(const TableDef& table, const char* column) {
    for (const char* k : table.key)
        if (qstricmp(k, column) == 0)
            return true;
    return false;
}

// Whether updateRow binds a value of its own for `column` (stamped tables
// get their stamp from the statement and savedBy()).
bool boundByUpdate(const TableDef& table, const ColumnDef& column, const QStringList& keep) {
    // For a stamped table keyed by Code with columns Code, Name and the stamps, only Name passes:
    // the key goes to the WHERE clause, the columns of `keep` stay as stored, and the stamps are
    // set by the statement itself.
    return !isKey(table, column.name) && !keep.contains(latin(column.name), Qt::CaseInsensitive) &&
           !(isStamped(table) && isStampColumn(latin(column.name)));
}

// A stamped record's version as stored: rows from before the stamps read 0.
QString storedVersion() {
    // Rows written before the stamps existed hold NULL here; reading them as 0 lets a check
    // against version 0 still match them.
    return u"COALESCE("_s + latin(kStampVersion) + u", 0)"_s;
}

// The SET list and the bound values must agree: updateRow binds the columns boundByUpdate passes,
// in catalogue order, then the user and the time for a stamped table, then the key, then (when
// `checked`) the version read. The version is raised by the statement, so two saves of the same
// version cannot both match.
QString updateStatement(const TableDef& table, const QStringList& keep, bool checked = false) {
    QStringList sets;
    for (const ColumnDef& c : table.columns)
        if (boundByUpdate(table, c, keep))
            sets << latin(c.name) + u" = ?"_s;
    if (isStamped(table))
        sets << latin(kStampVersion) + u" = "_s + storedVersion() + u" + 1"_s << latin(kStampUser) + u" = ?"_s
             << latin(kStampTime) + u" = ?"_s;
    QString sql = u"UPDATE "_s + latin(table.name) + u" SET "_s + sets.join(u", "_s) + where(table.key);
    if (checked)
        sql += u" AND "_s + storedVersion() + u" = ?"_s;
    return sql;
}

// UTC in ISO form, the form staleRefusal parses back and shows in local time.
QString stampTime() {
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
}

// One name for the whole process, set by setSavedBy and written into every stamp and history
// entry.
QString& savedByName() {
    static QString name;
    return name;
}

// The insert lists every column, secret ones included, in catalogue order, matching bindValues;
// the column list that reads use leaves secret columns out, so no read ever carries a password
// hash. A table without a key gets only the column list and the insert; only stamped tables get
// the checked forms.
Statements derive(const TableDef& table) {
    Statements s;
    QStringList all, readable, marks;
    for (const ColumnDef& c : table.columns) {
        all << latin(c.name);
        marks << u"?"_s;
        if (!c.secret)
            readable << latin(c.name);
    }
    const QString name = latin(table.name);
    s.columns = readable.join(u", "_s);
    s.insert =
        u"INSERT INTO "_s + name + u" ("_s + all.join(u", "_s) + u") VALUES ("_s + marks.join(u", "_s) + u')';
    if (table.key.empty())
        return s;
    s.select = u"SELECT "_s + s.columns + u" FROM "_s + name + where(table.key);
    s.update = updateStatement(table, {});
    s.remove = u"DELETE FROM "_s + name + where(table.key);
    if (isStamped(table)) {
        s.updateChecked = updateStatement(table, {}, true);
        s.removeChecked = s.remove + u" AND "_s + storedVersion() + u" = ?"_s;
    }
    return s;
}

// Each stored value comes back typed as its column declares: Integer rounded to a whole number,
// Quantity as a double, Code and Text as text.
QVariant readValue(ColumnType type, const Cursor& cursor, int at) {
    switch (type) {
    case ColumnType::Money:
        return QVariant::fromValue(money(cursor.value(at)));
    case ColumnType::Date:
        return date(cursor.value(at));
    case ColumnType::Integer:
        return qRound64(number(cursor.value(at)));
    case ColumnType::Quantity:
        return number(cursor.value(at));
    case ColumnType::Code:
    case ColumnType::Text:
        break;
    }
    // A NULL text reads as "" and still counts as present.
    return QVariant(cursor.text(at));
}

// Strings are parsed after trimming; text that does not parse as money gives a default Money.
Money moneyOf(const QVariant& v) {
    if (isMoney(v))
        return v.value<Money>();
    if (v.typeId() == QMetaType::QString)
        return Money::fromString(v.toString().trimmed()).value_or(Money());
    return money(v);
}

// A text that parseDate cannot read falls through to date(), like any other value.
QDate dateOf(const QVariant& v) {
    if (v.metaType() == QMetaType::fromType<QDate>())
        return v.toDate();
    // Screens hand dates over as they show them.
    if (v.typeId() == QMetaType::QString)
        if (auto typed = parseDate(v.toString()))
            return *typed;
    return date(v);
}

} // namespace

// Registered once per process; it lets a QVariant holding Money convert to text or a double, which
// Row::set relies on for money values and readRows before it fills rows.
void registerMoneyConversions() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Money's own file registers them when it is linked in; twice would be warned about.
        if (!QMetaType::hasRegisteredConverterFunction<Money, QString>())
            QMetaType::registerConverter<Money, QString>(&Money::toDecimalString);
        if (!QMetaType::hasRegisteredConverterFunction<Money, double>())
            QMetaType::registerConverter<Money, double>(&Money::toDouble);
    });
}

// Every slot starts invalid, which reads as not set, until readRows fills it with setAt.
Row::Row(SharedColumns columns)
    : m_columns(std::move(columns)) {
    m_values.resize(m_columns->names.size());
}

Row::Row(std::initializer_list<std::pair<QString, QVariant>> values) {
    for (const auto& [column, value] : values)
        set(column, value);
}

Row Row::fromMap(const QVariantMap& values) {
    Row r;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        r.set(it.key(), it.value());
    return r;
}

// ASCII capitals are lowered directly and other characters case-folded, so names that differ only
// in case hash alike; each character is mixed in by xor and multiply.
size_t qHash(const ColumnKey& key, size_t seed) noexcept {
    // Column names are ASCII: folded a character at a time, nothing allocated.
    size_t h = seed ^ 0x9e3779b97f4a7c15ULL;
    for (const QChar c : key.name) {
        char16_t u = c.unicode();
        if (u >= u'A' && u <= u'Z')
            u = static_cast<char16_t>(u + (u'a' - u'A'));
        else if (u >= 0x80)
            u = c.toCaseFolded().unicode();
        h = (h ^ u) * 0x100000001b3ULL;
    }
    return h;
}

// The index may be shared by every row one read returned, so a new column copies it first: a row
// read with columns A and B that sets C gets an index of its own holding A, B and C, three slots,
// and the other rows still see only A and B.
void Row::set(const QString& column, const QVariant& value) {
    int i = m_columns ? m_columns->index.value(column, -1) : -1;
    if (i < 0) {
        // A column the shared index lacks: this row gets an index of its own.
        auto own = m_columns ? std::make_shared<Columns>(*m_columns) : std::make_shared<Columns>();
        i = static_cast<int>(own->names.size());
        own->index.insert(column, i);
        own->names << column;
        m_columns = std::move(own);
        m_values.resize(i + 1);
    }
    if (isMoney(value))
        registerMoneyConversions();
    // A typed null (a NULL date) still counts as set; only remove() unsets.
    m_values[i] = value.isValid() ? value : QVariant(QString());
}

// The column keeps its slot in the index; only its value turns invalid, so toMap and text leave it
// out from then on.
void Row::remove(const QString& column) {
    const int i = m_columns ? m_columns->index.value(column, -1) : -1;
    if (i >= 0)
        m_values[i] = QVariant();
}

// Dates as dd/MM/yyyy of the Gregorian calendar, money as its decimal string, anything else
// through QVariant's own conversion.
QString Row::text(const QString& column) const {
    const QVariant v = value(column);
    if (v.metaType() == QMetaType::fromType<QDate>())
        return v.toDate().toString(u"dd/MM/yyyy"_s);
    if (isMoney(v))
        return v.value<Money>().toDecimalString();
    return v.toString();
}

Money Row::money(const QString& column) const {
    return moneyOf(value(column));
}

QDate Row::date(const QString& column) const {
    return dateOf(value(column));
}

// The number rounded to the nearest whole, so 2.5 gives 3.
qint64 Row::whole(const QString& column) const {
    return qRound64(number(column));
}

double Row::number(const QString& column) const {
    const QVariant v = value(column);
    if (isMoney(v))
        return v.value<Money>().toDouble();
    return db::number(v);
}

// Only columns holding a value: removed ones and those never set are left out.
QVariantMap Row::toMap() const {
    QVariantMap out;
    if (!m_columns)
        return out;
    for (qsizetype i = 0; i < m_values.size(); ++i)
        if (m_values.at(i).isValid())
            out.insert(m_columns->names.at(i), m_values.at(i));
    return out;
}

const TableDef& tableDef(QStringView name) {
    const TableDef* t = findTable(name);
    Q_ASSERT_X(t, "db::tableDef", qPrintable(name.toString()));
    return *t;
}

// std::map never moves its nodes, so the reference returned stays valid while other tables are
// added; the mutex only guards the first derivation of each table.
const Statements& statements(const TableDef& table) {
    // Tables are declared once for the whole run, so their addresses key the cache.
    static std::mutex lock;
    static std::map<const TableDef*, Statements> derived;
    std::lock_guard guard(lock);
    auto it = derived.find(&table);
    if (it == derived.end())
        it = derived.emplace(&table, derive(table)).first;
    return it->second;
}

// A code is trimmed and upper-cased, so " ab1 " is stored and compared as "AB1"; a null code stays
// a null string. Money written to a text column keeps its decimal form.
QVariant bindValue(ColumnType type, const QVariant& v) {
    switch (type) {
    case ColumnType::Code:
        return v.isNull() ? QString() : v.toString().trimmed().toUpper();
    case ColumnType::Text:
        return isMoney(v) ? v.value<Money>().toDecimalString() : text(v);
    case ColumnType::Money:
        return param(moneyOf(v));
    case ColumnType::Quantity:
        return isMoney(v) ? v.value<Money>().toDouble() : number(v);
    case ColumnType::Integer:
        return qRound64(number(v));
    case ColumnType::Date:
        return param(dateOf(v));
    }
    return v;
}

// The same per-table cache as statements(), so bindValues does not build the column names again
// for every row.
const QStringList& columnNamesOf(const TableDef& table) {
    static std::mutex lock;
    static std::map<const TableDef*, QStringList> made;
    std::lock_guard guard(lock);
    auto it = made.find(&table);
    if (it == made.end()) {
        QStringList names;
        for (const ColumnDef& c : table.columns)
            names << latin(c.name);
        it = made.emplace(&table, names).first;
    }
    return it->second;
}

// One value per catalogue column, in the insert's order; a column the row lacks is bound from an
// invalid value, as bindValue converts it for that type.
QVariantList bindValues(const TableDef& table, const Row& row) {
    const QStringList& names = columnNamesOf(table);
    QVariantList out;
    out.reserve(static_cast<qsizetype>(table.columns.size()));
    for (size_t i = 0; i < table.columns.size(); ++i)
        out << bindValue(table.columns[i].type, row.value(names.at(static_cast<qsizetype>(i))));
    return out;
}

// Values are taken in the key's declared order and stop at whichever is shorter, the key columns
// or the values given.
QVariantList keyValues(const TableDef& table, const QVariantList& key) {
    QVariantList out;
    for (size_t i = 0; i < table.key.size() && i < static_cast<size_t>(key.size()); ++i) {
        const ColumnDef* c = findColumn(table, latin(table.key[i]));
        out << bindValue(c ? c->type : ColumnType::Text, key.at(static_cast<qsizetype>(i)));
    }
    return out;
}

// A catalogue column the statement did not select is skipped, as is every secret column; all rows
// share one index built from what was found.
Outcome<QList<Row>> readRows(const TableDef& table, Cursor& cursor) {
    // Resolve each column's position and type once: looking a column up by
    // name costs a scan of the record, which for forty columns and thousands
    // of rows was most of a lookup's time. A row holds only the columns the
    // statement read, so a lookup's rows stay small.
    registerMoneyConversions();
    struct Column {
        int at;
        ColumnType type;
    };
    std::vector<Column> columns;
    auto index = std::make_shared<Row::Columns>();
    for (const ColumnDef& c : table.columns) {
        if (c.secret)
            continue;
        const QString name = latin(c.name);
        const int at = cursor.indexOf(name);
        if (at < 0)
            continue;
        index->index.insert(name, static_cast<int>(columns.size()));
        index->names << name;
        columns.push_back({at, c.type});
    }
    const Row::SharedColumns shared = index;
    QList<Row> rows;
    while (cursor.next()) {
        Row row(shared);
        int slot = 0;
        for (const Column& c : columns)
            row.setAt(slot++, readValue(c.type, cursor, c.at));
        rows << row;
    }
    // next() also stops on a failed fetch, so the cursor's error decides whether the rows are
    // whole.
    if (!cursor.error().isEmpty())
        return Outcome<QList<Row>>::failed(cursor.error());
    return rows;
}

Outcome<QList<Row>> selectRows(const Database& db, const TableDef& table, const QString& sql,
                               const QVariantList& params) {
    auto cursor = Cursor::open(db, sql, params, Cursor::Fetch::Whole);
    if (!cursor)
        return Outcome<QList<Row>>::failed(cursor.error());
    return readRows(table, *cursor);
}

Outcome<QList<Row>> selectWhere(const Database& db, const TableDef& table, const QList<Equals>& where,
                                const QString& orderBy) {
    QVariantList params;
    QString sql = u"SELECT "_s + statements(table).columns + u" FROM "_s + latin(table.name) +
                  conditions(table, where, params);
    if (!orderBy.isEmpty())
        sql += u" ORDER BY "_s + orderBy;
    return selectRows(db, table, sql, params);
}

// Nullopt when no row has the key; when several match, the first one read is used.
Outcome<std::optional<Row>> findByKey(const Database& db, const TableDef& table, const QVariantList& key) {
    using R = Outcome<std::optional<Row>>;
    Q_ASSERT_X(!table.key.empty(), "db::findByKey", table.name);
    auto rows = selectRows(db, table, statements(table).select, keyValues(table, key));
    if (!rows)
        return R::failed(rows.error());
    if (rows->isEmpty())
        return std::optional<Row>();
    return std::optional<Row>(rows->first());
}

Outcome<bool> existsByKey(const Database& db, const TableDef& table, const QVariantList& key) {
    auto v =
        scalar(db, u"SELECT COUNT(*) FROM "_s + latin(table.name) + where(table.key), keyValues(table, key));
    if (!v)
        return Outcome<bool>::failed(v.error());
    return v->toLongLong() > 0;
}

// The read carries the dialect's lock clause, so the row stays as read until the transaction ends.
Outcome<std::optional<Row>> lockByKey(const Database& db, const TableDef& table, const QVariantList& key) {
    using R = Outcome<std::optional<Row>>;
    Q_ASSERT_X(!table.key.empty(), "db::lockByKey", table.name);
    auto rows = selectRows(db, table, statements(table).select + QString::fromLatin1(db.dialect().forUpdate),
                           keyValues(table, key));
    if (!rows)
        return R::failed(rows.error());
    if (rows->isEmpty())
        return std::optional<Row>();
    // The change or delete that follows records this row as it was.
    history::noteLocked(db, table, rows->first());
    return std::optional<Row>(rows->first());
}

void setSavedBy(const QString& user) {
    savedByName() = user;
}

QString savedBy() {
    return savedByName();
}

// Only a number counts as a version: "3" gives 3, while a blank, missing or non-numeric value
// gives an invalid QVariant, and the save that follows runs without a check.
QVariant versionOf(const Row& row) {
    const QVariant v = row.value(latin(kStampVersion));
    if (!v.isValid() || v.toString().trimmed().isEmpty())
        return {};
    bool ok = false;
    const qlonglong version = v.toLongLong(&ok);
    return ok ? QVariant(version) : QVariant();
}

// No stored row means the record was deleted; otherwise the refusal names the user and the local
// time from the stored row's stamps, or "-" for either when it is blank or unreadable.
Status staleRefusal(const std::optional<Row>& stored) {
    if (!stored)
        return Status::refusal(u"เอกสารนี้ถูกลบโดยเครื่องอื่นแล้ว กรุณาเปิดใหม่"_s);
    const QString who = stored->text(latin(kStampUser)).trimmed();
    const QDateTime at = QDateTime::fromString(stored->text(latin(kStampTime)), Qt::ISODate);
    const QString when = at.isValid() ? formatDate(at.toLocalTime().date(), DateStyle::BuddhistEra) + u' ' +
                                            at.toLocalTime().toString(u"HH:mm:ss"_s)
                                      : u"-"_s;
    return Status::refusal(u"เอกสารนี้ถูกแก้ไขโดยเครื่องอื่น (ผู้ใช้ %1 เวลา %2) กรุณาเปิดใหม่ก่อนบันทึก"_s.arg(
        who.isEmpty() ? u"-"_s : who, when));
}

// A valid version means the record was read as stored, so not finding it now means it was deleted
// elsewhere; otherwise the caller's message says the record is not stored.
Status goneRefusal(const QVariant& version, const QString& notStored) {
    return version.isValid() ? staleRefusal(std::nullopt) : Status::refusal(notStored);
}

namespace {

// Inside a recording transaction: the row of `key` as stored before a change
// or delete (the one the transaction locked, or read now); nullopt when none
// is stored or nothing is recorded.
Outcome<std::optional<Row>> storedBefore(const Database& db, const TableDef& table, const QVariantList& key) {
    // The locked row is taken first, so a command that locked the record does not read it twice;
    // it must be read before the write, since afterwards only the new row is stored.
    if (!history::recording(db))
        return std::optional<Row>();
    if (auto locked = history::takeLocked(db, table, key))
        return locked;
    return findByKey(db, table, key);
}

// A checked statement that changed no row: the record was saved or deleted
// elsewhere since it was read (or, without a check, it is simply gone).
Status refuseStale(const Database& db, const TableDef& table, const QVariantList& key) {
    // The record is read again to tell which refusal applies: a deleted record and one saved under
    // a newer version give different messages.
    auto stored = findByKey(db, table, key);
    if (!stored)
        return Status::failure(stored.error());
    return staleRefusal(*stored);
}

} // namespace

// A stamped row starts at version 1 with the saving user and the time. The history gets the values
// exactly as bound (codes already upper-cased) and only after the insert succeeded.
Status insertRow(const Database& db, const TableDef& table, const Row& row) {
    QVariantList values;
    if (!isStamped(table)) {
        values = bindValues(table, row);
    } else {
        Row stamped = row;
        stamped.set(latin(kStampVersion), qint64(1));
        stamped.set(latin(kStampUser), savedBy());
        stamped.set(latin(kStampTime), stampTime());
        values = bindValues(table, stamped);
    }
    if (Status s = execute(db, statements(table).insert, values); !s)
        return s;
    history::noteInsert(db, table, values);
    return {};
}

// Values are bound in updateStatement's order. A row carrying a version runs the checked
// statement: a row read at version 3 and saved while the stored row is at 4 changes no row, and
// the save is refused, naming who saved version 4.
Status updateRow(const Database& db, const TableDef& table, const Row& row, const QStringList& keep) {
    Q_ASSERT_X(!table.key.empty(), "db::updateRow", table.name);
    QVariantList params;
    for (const ColumnDef& c : table.columns)
        if (boundByUpdate(table, c, keep))
            params << bindValue(c.type, row.value(latin(c.name)));
    if (isStamped(table))
        params << savedBy() << stampTime();
    // Key values follow the WHERE clause's order, which is the key's.
    QVariantList ordered;
    for (const char* k : table.key)
        ordered << bindValue(findColumn(table, latin(k))->type, row.value(latin(k)));
    params << ordered;
    // The row as stored is read before the update, while it still holds the old values the history
    // compares against.
    auto before = storedBefore(db, table, ordered);
    if (!before)
        return Status::failure(before.error());
    // Called only once the statement succeeded, so a refused or failed save notes nothing; a
    // record not stored before has no change to note.
    const auto noted = [&] {
        if (*before)
            history::noteUpdate(db, table, **before, row, keep);
        return Status();
    };
    const QVariant version = isStamped(table) ? versionOf(row) : QVariant();
    if (!version.isValid()) {
        if (Status s =
                execute(db, keep.isEmpty() ? statements(table).update : updateStatement(table, keep), params);
            !s)
            return s;
        return noted();
    }
    params << version;
    auto changed = executeCounted(
        db, keep.isEmpty() ? statements(table).updateChecked : updateStatement(table, keep, true), params);
    if (!changed)
        return Status::failure(changed.error());
    if (*changed > 0)
        return noted();
    return refuseStale(db, table, ordered);
}

// For a table without a key: every row is set to the same values. When recording, the rows as
// stored are read first, and the change is noted against the first of them only.
Status updateEveryRow(const Database& db, const TableDef& table, const Row& row) {
    Q_ASSERT_X(table.key.empty(), "db::updateEveryRow", table.name);
    QStringList sets;
    for (const ColumnDef& c : table.columns)
        sets << latin(c.name) + u" = ?"_s;
    QList<Row> before;
    if (history::recording(db)) {
        auto stored =
            selectRows(db, table, u"SELECT "_s + statements(table).columns + u" FROM "_s + latin(table.name));
        if (!stored)
            return Status::failure(stored.error());
        before = *stored;
    }
    if (Status s = execute(db, u"UPDATE "_s + latin(table.name) + u" SET "_s + sets.join(u", "_s),
                           bindValues(table, row));
        !s)
        return s;
    if (!before.isEmpty())
        history::noteUpdate(db, table, before.first(), row);
    return {};
}

// A non-stamped table, or a call without a version, deletes by key without a check; otherwise a
// delete that removes no row becomes the refusal refuseStale builds.
Status deleteByKey(const Database& db, const TableDef& table, const QVariantList& key,
                   const QVariant& version) {
    Q_ASSERT_X(!table.key.empty(), "db::deleteByKey", table.name);
    auto before = storedBefore(db, table, keyValues(table, key));
    if (!before)
        return Status::failure(before.error());
    const auto noted = [&] {
        if (*before)
            history::noteDelete(db, table, **before);
        return Status();
    };
    if (!isStamped(table) || !version.isValid()) {
        if (Status s = execute(db, statements(table).remove, keyValues(table, key)); !s)
            return s;
        return noted();
    }
    QVariantList params = keyValues(table, key);
    params << version;
    auto changed = executeCounted(db, statements(table).removeChecked, params);
    if (!changed)
        return Status::failure(changed.error());
    if (*changed > 0)
        return noted();
    return refuseStale(db, table, keyValues(table, key));
}

// Without recording, the delete runs alone; with it, each deleted row is noted as it was, with no
// read beforehand.
Status deleteWhere(const Database& db, const TableDef& table, const QList<Equals>& where) {
    QVariantList params;
    const QString sql = u"DELETE FROM "_s + latin(table.name) + conditions(table, where, params);
    if (!history::recording(db))
        return execute(db, sql, params);
    // The rows as they were come back from the delete itself (both back
    // ends know RETURNING): no read of them before.
    auto deleted = selectRows(db, table, sql + u" RETURNING "_s + statements(table).columns, params);
    if (!deleted)
        return Status::failure(deleted.error());
    for (const Row& row : std::as_const(*deleted))
        history::noteDelete(db, table, row);
    return {};
}

// The count is moved inside the statement, not read and written back. The delta is bound before
// the key because its mark comes before the WHERE clause: stock 10 with a delta of -2 is noted as
// moving from 10 by -2.
Status addTo(const Database& db, const TableDef& table, const char* column, double delta,
             const QVariantList& key) {
    Q_ASSERT_X(findColumn(table, latin(column)), "db::addTo", column);
    std::optional<Row> before;
    // This read takes no lock, so the noted starting count is the one this read saw.
    if (history::recording(db)) {
        auto stored = findByKey(db, table, key);
        if (!stored)
            return Status::failure(stored.error());
        before = *stored;
    }
    if (Status s = execute(db,
                           u"UPDATE "_s + latin(table.name) + u" SET "_s + latin(column) + u" = "_s +
                               latin(column) + u" + ?"_s + where(table.key),
                           [&] {
                               QVariantList params{delta};
                               params << keyValues(table, key);
                               return params;
                           }());
        !s)
        return s;
    if (before)
        history::noteCount(db, table, *before, column, delta);
    return {};
}

} // namespace mer::db
