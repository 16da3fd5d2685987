/*
 * Records a change history for each write transaction. begin attaches a Recorder to the
 * connection's name, and the record layer's note calls turn each touched row into one text per
 * column, keeping the first and last state of every keyed row and the deleted and inserted lines
 * of every document in an unkeyed table. flush turns what was noted into entries with column lines
 * and writes them, and end drops the recorder. A mode set during the transaction chooses one
 * entry, one entry per keyed row, a single described entry or nothing. Reading selects entries by
 * a filter and attaches their lines in chunks, and further functions format stored values for
 * display.
 */
#include "db/history.h"

#include "core/money.h"
#include "core/thaitext.h"
#include "db/columnlabels.h"
#include "db/cursor.h"
#include "db/record.h"
#include "db/sql.h"

#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QRandomGenerator>
#include <QSysInfo>
#include <atomic>
#include <map>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace mer::db::history {

// The note of a history line for a secret column that was written; the value itself is never kept.
const QString kPasswordChanged = u"เปลี่ยนรหัสผ่าน"_s;

namespace {

QString latin(const char* s) {
    return QString::fromLatin1(s);
}

// ---- Values as the history keeps them: the text of the value as bound, so
// that a value read back and the same value typed again compare equal.

QString compactMoney(const QString& decimals) {
    // "1500.0000" → "1500.00", "12.3450" → "12.345".
    const qsizetype dot = decimals.indexOf(u'.');
    // A text without a dot is returned as it stands.
    if (dot < 0)
        return decimals;
    qsizetype end = decimals.size();
    // Zeros are dropped only past the second decimal, so at least two decimals remain.
    while (end > dot + 3 && decimals.at(end - 1) == u'0')
        --end;
    return decimals.left(end);
}

QString storedText(ColumnType type, const QVariant& value) {
    // The value goes through bindValue first, the same conversion used when binding, so a typed
    // value and the same value read back give the same text.
    const QVariant bound = bindValue(type, value);
    switch (type) {
    case ColumnType::Money:
        return compactMoney(bound.toString());
    case ColumnType::Quantity:
        // Fifteen significant digits give short texts for simple values, so 2.5 becomes "2.5".
        return QString::number(bound.toDouble(), 'g', 15);
    case ColumnType::Integer:
        return QString::number(bound.toLongLong());
    case ColumnType::Date: {
        const QDate d = bound.toDate();
        // An invalid date becomes a null text, the same as an absent value.
        return d.isValid() ? d.toString(Qt::ISODate) : QString();
    }
    case ColumnType::Code:
    case ColumnType::Text:
        break;
    }
    // A null bound value gives a null QString; arrayOf later writes such a text as NULL.
    return bound.isNull() ? QString() : bound.toString();
}

// A secret column's text: whether a value was given, never the value.
const QString kSecretSet = u"*"_s;

// Gives one text per catalogue column, in catalogue order, read from `row` by column name. A
// secret column gives "*" when a non-empty value was given and a null text otherwise.
QStringList textsOfRow(const TableDef& table, const Row& row) {
    const QStringList& names = columnNamesOf(table);
    QStringList out;
    out.reserve(static_cast<qsizetype>(table.columns.size()));
    for (size_t i = 0; i < table.columns.size(); ++i) {
        const ColumnDef& c = table.columns[i];
        const QVariant v = row.value(names.at(static_cast<qsizetype>(i)));
        if (c.secret)
            out << (v.isValid() && !text(v).isEmpty() ? kSecretSet : QString());
        else
            out << storedText(c.type, v);
    }
    return out;
}

// The same texts as textsOfRow, but taken from values bound by position; a position past the end
// of `bound` reads as an invalid QVariant.
QStringList textsOfBound(const TableDef& table, const QVariantList& bound) {
    QStringList out;
    out.reserve(static_cast<qsizetype>(table.columns.size()));
    for (size_t i = 0; i < table.columns.size(); ++i) {
        const ColumnDef& c = table.columns[i];
        const QVariant v = bound.value(static_cast<qsizetype>(i));
        if (c.secret)
            out << (!text(v).isEmpty() ? kSecretSet : QString());
        else
            out << storedText(c.type, v);
    }
    return out;
}

// Case-insensitive lookup of any column, not only key columns; returns -1 when the name is not in
// the table.
int keyIndex(const TableDef& table, const char* column) {
    for (size_t i = 0; i < table.columns.size(); ++i)
        if (qstricmp(table.columns[i].name, column) == 0)
            return static_cast<int>(i);
    return -1;
}

// A keyed row's key as text ("A1", or "P1/S1" for a key of two columns);
// a line's document key, its first column.
QString keyText(const TableDef& table, const QStringList& texts) {
    if (table.key.empty())
        return texts.value(0);
    QStringList parts;
    for (const char* k : table.key)
        parts << texts.value(keyIndex(table, k));
    return parts.join(u'/');
}

// The column that numbers a table's lines (Item, Itemcode), or -1.
int lineNumberColumn(const TableDef& table) {
    // The search starts at 1 because column 0 holds the document key. Only Integer columns whose
    // names begin with "Item", ignoring case, qualify, and the first one found is used.
    for (size_t i = 1; i < table.columns.size(); ++i)
        if (table.columns[i].type == ColumnType::Integer &&
            QLatin1StringView(table.columns[i].name).startsWith(u"Item"_s, Qt::CaseInsensitive))
            return static_cast<int>(i);
    return -1;
}

// ---- What one transaction noted.

// One keyed row: as stored first and as left last (nullopt: not there).
struct KeyedChange {
    const TableDef* table;
    QString key;
    std::optional<QStringList> before;
    std::optional<QStringList> after;
    bool relative = false; // only a count moved (seats, stock)
    // Taken from Recorder::order when the row is first noted; oneEntry picks the lowest.
    int order = 0;
};

// The lines of one document in one table without a key: the rows deleted and
// the rows written, matched at the flush.
struct LooseChange {
    const TableDef* table;
    // The document key: the first column's text of the rows.
    QString parent;
    QList<QStringList> deleted;
    QList<QStringList> inserted;
    int order = 0;
};

// OneEntry writes one entry per flush, PerRecord one per keyed row, Described only the entry given
// to describe, Skip nothing; in the last two modes noting returns no recorder, so nothing is
// collected.
enum class Mode { OneEntry, PerRecord, Described, Skip };

struct Recorder {
    Mode mode = Mode::OneEntry;
    Described described;
    std::vector<KeyedChange> keyed;
    // Holds indexes rather than pointers, so they stay valid while `keyed` grows.
    QHash<QString, size_t> keyedAt; // table + key → index
    std::vector<LooseChange> loose;
    QHash<QString, size_t> looseAt; // table + parent → index
    // Filled by noteLocked and emptied entry by entry by takeLocked.
    QHash<QString, Row> locked;     // table + key → row
    // Every change in the order it was first noted: keyed or not, and where.
    std::vector<std::pair<bool, size_t>> sequence;
    // The next order number, shared by keyed and loose changes.
    int order = 0;
};

QString slot(const TableDef& table, const QString& key) {
    // A control character between name and key keeps table A with key BC apart from table AB with
    // key C.
    return latin(table.name) + QChar(0x1f) + key;
}

// Guards the map of recorders, which is keyed by connection name.
QMutex g_mutex;
std::map<QString, std::unique_ptr<Recorder>>& recorders() {
    static std::map<QString, std::unique_ptr<Recorder>> all;
    return all;
}

// The recorder of the connection's open transaction, when it notes.
Recorder* noting(const Database& db) {
    QMutexLocker lock(&g_mutex);
    auto it = recorders().find(db.connectionName());
    if (it == recorders().end())
        return nullptr;
    Recorder* r = it->second.get();
    // Described and Skip recorders still exist, and recorderOf finds them, but they collect no
    // rows.
    return r->mode == Mode::Skip || r->mode == Mode::Described ? nullptr : r;
}

Recorder* recorderOf(const Database& db) {
    QMutexLocker lock(&g_mutex);
    auto it = recorders().find(db.connectionName());
    return it == recorders().end() ? nullptr : it->second.get();
}

// Finds the change of this table and key or appends a new one, and records its place in `sequence`
// and its order number. The returned reference points into r.keyed, so it is used before the next
// row is noted.
KeyedChange& keyedChange(Recorder& r, const TableDef& table, const QString& key) {
    const QString at = slot(table, key);
    auto it = r.keyedAt.constFind(at);
    if (it != r.keyedAt.constEnd())
        return r.keyed[*it];
    r.keyedAt.insert(at, r.keyed.size());
    r.sequence.push_back({true, r.keyed.size()});
    r.keyed.push_back({&table, key, std::nullopt, std::nullopt, false, r.order++});
    return r.keyed.back();
}

LooseChange& looseChange(Recorder& r, const TableDef& table, const QString& parent) {
    const QString at = slot(table, parent);
    auto it = r.looseAt.constFind(at);
    if (it != r.looseAt.constEnd())
        return r.loose[*it];
    r.looseAt.insert(at, r.loose.size());
    r.sequence.push_back({false, r.loose.size()});
    r.loose.push_back({&table, parent, {}, {}, r.order++});
    return r.loose.back();
}

// The tables of one row (the company's settings, the numbering): their row
// is kept under no key, whether it is written or overwritten.
bool isOneRowTable(const TableDef& table) {
    // The names are compared ignoring case.
    return qstricmp(table.name, "Company") == 0 || qstricmp(table.name, "Docno") == 0;
}

// A row of a table without a key is a document's line, unless it is the
// one row of its table (`whole`: Company, Docno), kept under no key.
void noteBefore(Recorder& r, const TableDef& table, const QStringList& before, bool whole = false) {
    // An unkeyed row counts as a line of the document named by its first column.
    if (table.key.empty() && !whole) {
        looseChange(r, table, keyText(table, before)).deleted << before;
        return;
    }
    // A one-row table keeps all of its writes under an empty key, so they merge into one change.
    KeyedChange& c = keyedChange(r, table, whole ? QString() : keyText(table, before));
    // The first state seen is the stored one; a row deleted and written again
    // in one command is a change of it.
    if (!c.before && !c.after)
        c.before = before;
    // When A1 is deleted, `before` is set and `after` cleared; a later insert of A1 sets `after`,
    // so the pair reads as a change. A row inserted and then deleted ends with neither state and
    // yields no lines.
    c.after.reset();
}

void noteAfter(Recorder& r, const TableDef& table, const QStringList& after, bool relative = false,
               bool whole = false) {
    if (table.key.empty() && !whole) {
        looseChange(r, table, keyText(table, after)).inserted << after;
        return;
    }
    KeyedChange& c = keyedChange(r, table, whole ? QString() : keyText(table, after));
    c.after = after;
    // Once any note of the row was a count, the change stays marked relative.
    c.relative = c.relative || relative;
}

// ---- The lines of what was noted.

struct PendingLine {
    QString table;
    QString rowKey;
    QString column;
    QString oldValue;
    QString newValue;
    QString note;
};

// Adds one PendingLine per column whose text differs, skipping stamp columns. A secret column
// never shows its values: it yields a line only when its new text is "*".
void compare(const TableDef& table, const QString& rowKey, const QStringList* before,
             const QStringList* after, QList<PendingLine>& out) {
    const QStringList& names = columnNamesOf(table);
    QString tableName;
    for (size_t i = 0; i < table.columns.size(); ++i) {
        const ColumnDef& c = table.columns[i];
        const qsizetype at = static_cast<qsizetype>(i);
        const QString& column = names.at(at);
        const QString was = before ? before->value(at) : QString();
        const QString now = after ? after->value(at) : QString();
        // Secret columns skip this equality test, so a password written over an older one ("*"
        // before and after) is still reported.
        if (was == now && !c.secret)
            continue;
        if (isStampColumn(column))
            continue;
        // The table name is converted only once a line is actually produced.
        if (tableName.isNull())
            tableName = latin(table.name);
        if (c.secret) {
            // Stored hashes are never read: a hash written is a password set.
            if (now == kSecretSet)
                out << PendingLine{tableName, rowKey, column, {}, {}, kPasswordChanged};
            continue;
        }
        out << PendingLine{tableName, rowKey, column, was, now, {}};
    }
}

QString lineKey(const QString& parent, const QStringList& row, int numberAt, qsizetype position) {
    // Parent "S001" with Item 3 gives "S001 #3"; without a number column the key uses the row's
    // position plus one in the list it came from.
    const QString number = numberAt >= 0 ? row.value(numberAt) : QString::number(position + 1);
    return parent + u" #"_s + number;
}

// The lines of one document in one table: unchanged rows paired first, then
// rows of the same line number (or, without one, in order); what is left
// was added or deleted.
void compareLoose(const LooseChange& c, QList<PendingLine>& out) {
    const int numberAt = lineNumberColumn(*c.table);
    QList<qsizetype> oldLeft, newLeft;
    QList<bool> oldTaken(c.deleted.size(), false);
    // Identical rows are matched one to one, so two equal deleted rows pair with two equal
    // inserted rows and yield no lines.
    for (qsizetype n = 0; n < c.inserted.size(); ++n) {
        bool same = false;
        for (qsizetype o = 0; o < c.deleted.size() && !same; ++o)
            if (!oldTaken[o] && c.deleted[o] == c.inserted[n])
                oldTaken[o] = same = true;
        if (!same)
            newLeft << n;
    }
    for (qsizetype o = 0; o < c.deleted.size(); ++o)
        if (!oldTaken[o])
            oldLeft << o;
    QList<std::pair<qsizetype, qsizetype>> pairs; // old, new
    if (numberAt >= 0) {
        // Walking newLeft from its end lets removeAt(i) leave the indexes still to visit
        // unchanged, and prepending keeps the pairs in ascending order of new rows.
        for (qsizetype i = newLeft.size() - 1; i >= 0; --i)
            for (qsizetype j = 0; j < oldLeft.size(); ++j)
                if (c.deleted[oldLeft[j]].value(numberAt) == c.inserted[newLeft[i]].value(numberAt)) {
                    pairs.prepend({oldLeft[j], newLeft[i]});
                    oldLeft.removeAt(j);
                    newLeft.removeAt(i);
                    break;
                }
    } else {
        // Without a number column the leftovers are paired in order: the first deleted row with
        // the first inserted one, and so on.
        while (!oldLeft.isEmpty() && !newLeft.isEmpty())
            pairs << std::pair{oldLeft.takeFirst(), newLeft.takeFirst()};
    }
    // Deleted rows [A Item1, B Item2] and inserted rows [A, B' Item2, C Item3]: A pairs unchanged
    // and yields nothing, B and B' pair by Item 2 and yield their differing columns, and C yields
    // lines as added.
    for (const auto& [o, n] : pairs)
        compare(*c.table, lineKey(c.parent, c.inserted[n], numberAt, n), &c.deleted[o], &c.inserted[n], out);
    for (qsizetype n : newLeft)
        compare(*c.table, lineKey(c.parent, c.inserted[n], numberAt, n), nullptr, &c.inserted[n], out);
    for (qsizetype o : oldLeft)
        compare(*c.table, lineKey(c.parent, c.deleted[o], numberAt, o), &c.deleted[o], nullptr, out);
}

void compareKeyed(const KeyedChange& c, QList<PendingLine>& out) {
    // A row that was both added and removed within the transaction yields nothing.
    if (!c.before && !c.after)
        return;
    compare(*c.table, c.key, c.before ? &*c.before : nullptr, c.after ? &*c.after : nullptr, out);
}

// ---- One entry and its lines, as written.

struct PendingEntry {
    Kind kind = Kind::Change;
    QString table;
    QString key;
    QString note;
    QList<PendingLine> lines;
};

Kind kindOfChange(const KeyedChange& c) {
    // No stored state means the row was added; no final state means it was deleted.
    if (!c.before)
        return Kind::Add;
    if (!c.after)
        return Kind::Delete;
    return Kind::Change;
}

// The one entry of a command: about its first head row, else its first
// keyed row that was not only counted, else the first lines it wrote.
PendingEntry oneEntry(const Recorder& r) {
    PendingEntry e;
    const KeyedChange* subject = nullptr;
    // Pass 0 accepts stamped tables that were not only counted, pass 1 any row not only counted,
    // and pass 2 anything; within a pass the lowest order wins. A command that counts seats on a
    // row and then writes a stamped head is entered under the head.
    for (int pass = 0; pass < 3 && !subject; ++pass)
        for (const KeyedChange& c : r.keyed) {
            const bool fits = pass == 0 ? isStamped(*c.table) && !c.relative : pass == 1 ? !c.relative : true;
            if (fits && (c.before || c.after) && (!subject || c.order < subject->order))
                subject = &c;
        }
    if (subject) {
        e.table = latin(subject->table->name);
        e.key = subject->key;
        e.kind = kindOfChange(*subject);
    } else if (!r.loose.empty()) {
        const LooseChange& first = r.loose.front();
        e.table = latin(first.table->name);
        e.key = first.parent;
        // A loose change is an Add when it only inserted, a Delete when it only deleted, and a
        // Change when it did both.
        e.kind = first.deleted.isEmpty() ? Kind::Add : first.inserted.isEmpty() ? Kind::Delete : Kind::Change;
    }
    // Lines in the order their rows were first written.
    for (const auto& [isKeyed, index] : r.sequence) {
        if (isKeyed)
            compareKeyed(r.keyed[index], e.lines);
        else
            compareLoose(r.loose[index], e.lines);
    }
    return e;
}

// An entry per keyed row, each with the lines that carry its key.
QList<PendingEntry> entriesPerRecord(const Recorder& r) {
    QList<PendingEntry> out;
    QHash<QString, qsizetype> byKey; // key → entry
    for (const KeyedChange& c : r.keyed) {
        PendingEntry e{kindOfChange(c), latin(c.table->name), c.key, {}, {}};
        compareKeyed(c, e.lines);
        byKey.insert(c.key, out.size());
        out << e;
    }
    for (const LooseChange& c : r.loose) {
        auto it = byKey.constFind(c.parent);
        if (it == byKey.constEnd()) {
            PendingEntry e{Kind::Add, latin(c.table->name), c.parent, {}, {}};
            compareLoose(c, e.lines);
            byKey.insert(c.parent, out.size());
            out << e;
            continue;
        }
        compareLoose(c, out[*it].lines);
    }
    return out;
}

// Numbers that grow with time and that two workstations do not draw alike:
// the millisecond times a million, plus a random part.
qint64 nextNumber() {
    // The mutex and the last number are shared by every thread of the process.
    static QMutex lock;
    static qint64 last = 0;
    QMutexLocker guard(&lock);
    const qint64 drawn = QDateTime::currentMSecsSinceEpoch() * 1000000 +
                         static_cast<qint64>(QRandomGenerator::global()->bounded(1000000));
    // Taking the larger of last + 1 and the drawn value keeps the numbers strictly rising within
    // the process, even when the clock repeats or steps back.
    last = qMax(last + 1, drawn);
    return last;
}

// The values of an entry's row, in the catalogue's order.
QVariantList entryValues(qint64 number, const PendingEntry& e) {
    // Histat is UTC with milliseconds; Histlocal is this machine's local time with its offset, and
    // begins with the day that read's date filter compares.
    const QDateTime now = QDateTime::currentDateTime();
    const QString at = now.toUTC().toString(Qt::ISODateWithMs);
    const QString local = now.toOffsetFromUtc(now.offsetFromUtc()).toString(Qt::ISODate);
    // The order must match the catalogue's column order, because the insert statement binds these
    // values by position.
    return {number,          at,      local, savedBy(),        hostName(),
            currentSource(), e.table, e.key, kindCode(e.kind), e.note};
}

// PostgreSQL's text of an array: each text quoted, a null one NULL.
QString arrayOf(const QStringList& texts) {
    // The texts a, a null and x"y give {"a",NULL,"x\"y"}; an empty but non-null text becomes ""
    // rather than NULL.
    QString out = u"{"_s;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (i > 0)
            out += u',';
        const QString& t = texts.at(i);
        if (t.isNull()) {
            out += u"NULL"_s;
            continue;
        }
        out += u'"';
        for (const QChar c : t) {
            if (c == u'"' || c == u'\\')
                out += u'\\';
            out += c;
        }
        out += u'"';
    }
    return out + u'}';
}

// The lines of every entry. PostgreSQL takes them all as one array a column
// through one statement, prepared once whatever their number; SQLite runs
// its prepared INSERT once a line.
Status writeLines(const Database& db, const QList<QVariantList>& lines) {
    static const QStringList columns = columnNames(tableDef(kLineTable));
    if (db.backend() != Backend::PostgreSQL)
        return insertMany(db, latin(kLineTable), columns, lines);
    if (lines.isEmpty())
        return {};
    // Transposes the rows into one list per column, which becomes one array parameter each.
    QList<QStringList> cells(columns.size());
    for (const QVariantList& line : lines)
        for (qsizetype c = 0; c < columns.size(); ++c) {
            const QVariant& v = line.at(c);
            cells[c] << (v.isNull() ? QString() : v.toString());
        }
    QVariantList arrays;
    QStringList unnest;
    for (qsizetype c = 0; c < columns.size(); ++c) {
        arrays << arrayOf(cells.at(c));
        // The first two columns, Histno and Histline, become bigint arrays and the rest text
        // arrays; unnest then zips the arrays back into rows.
        unnest << (c < 2 ? u"?::bigint[]"_s : u"?::text[]"_s);
    }
    return execute(db,
                   u"INSERT INTO "_s + latin(kLineTable) + u" ("_s + columns.join(u", "_s) +
                       u") SELECT * FROM unnest("_s + unnest.join(u", "_s) + u')',
                   arrays);
}

Status write(const Database& db, const QList<PendingEntry>& entries) {
    const TableDef& head = tableDef(kEntryTable);
    QList<QVariantList> lines;
    for (const PendingEntry& e : entries) {
        // Each entry draws its own number, and its lines are numbered from 1 under it.
        const qint64 number = nextNumber();
        // Stops at the first entry whose insert fails, before any line is written.
        if (Status s = execute(db, statements(head).insert, entryValues(number, e)); !s)
            return s;
        qint64 line = 0;
        for (const PendingLine& l : e.lines)
            lines << QVariantList{number,   ++line,     l.table,    l.rowKey,
                                  l.column, l.oldValue, l.newValue, l.note};
    }
    // The lines of all entries are written together, after every entry row.
    return writeLines(db, lines);
}

// The source name of the current thread, set and restored by Source.
thread_local QString t_source;

} // namespace

namespace {

// Each kind of entry: its stored code and its Thai label.
struct KindRow {
    Kind kind;
    const char16_t* code;
    const char16_t* label;
};
constexpr KindRow kKinds[] = {
    {Kind::Add, u"A", u"เพิ่ม"},
    {Kind::Change, u"C", u"แก้ไข"},
    {Kind::Delete, u"D", u"ลบ"},
    {Kind::Restore, u"R", u"เรียกคืนข้อมูล"},
    {Kind::Purge, u"P", u"ลบข้อมูลประจำปี"},
};

const KindRow& rowOf(Kind kind) {
    for (const KindRow& r : kKinds)
        if (r.kind == kind)
            return r;
    // A kind missing from the table falls back to the change row.
    return kKinds[1]; // a change
}

} // namespace

QString kindCode(Kind kind) {
    return QString::fromUtf16(rowOf(kind).code);
}

std::optional<Kind> kindOf(QStringView code) {
    // The code is trimmed and compared ignoring case, so " c" gives Change; an unknown code gives
    // nullopt.
    for (const KindRow& r : kKinds)
        if (code.trimmed().compare(QString::fromUtf16(r.code), Qt::CaseInsensitive) == 0)
            return r.kind;
    return std::nullopt;
}

QString kindLabel(Kind kind) {
    return QString::fromUtf16(rowOf(kind).label);
}

// Each Source restores the name it replaced, so Sources nest by scope on one thread.
Source::Source(const QString& name)
    : m_before(t_source) {
    t_source = name;
}

Source::~Source() {
    t_source = m_before;
}

QString currentSource() {
    return t_source;
}

QString hostName() {
    // The host name is read once and then reused.
    static const QString name = QSysInfo::machineHostName();
    return name;
}

void describe(const Database& db, const Described& entry) {
    // This sets Described even on a Skip recorder, so a transaction begun while recording was off
    // still writes the described entry at flush.
    if (Recorder* r = recorderOf(db)) {
        r->mode = Mode::Described;
        r->described = entry;
    }
}

Statement entryStatement(const Described& entry) {
    // Builds the insert of a lineless entry without running it; the entry number is drawn now.
    return {statements(tableDef(kEntryTable)).insert,
            entryValues(nextNumber(), {entry.kind, entry.table, entry.key, entry.note, {}})};
}

void entryPerRecord(const Database& db) {
    // The last mode set before flush wins.
    if (Recorder* r = recorderOf(db))
        r->mode = Mode::PerRecord;
}

void skip(const Database& db) {
    if (Recorder* r = recorderOf(db))
        r->mode = Mode::Skip;
}

namespace {
// Read only by begin, so a change affects transactions begun afterwards.
std::atomic<bool> g_recording{true};
} // namespace

void setRecording(bool on) {
    g_recording = on;
}

void begin(const Database& db) {
    QMutexLocker lock(&g_mutex);
    auto recorder = std::make_unique<Recorder>();
    if (!g_recording)
        recorder->mode = Mode::Skip;
    // Replaces any recorder the connection already had, discarding what it had noted.
    recorders()[db.connectionName()] = std::move(recorder);
}

void end(const Database& db) {
    QMutexLocker lock(&g_mutex);
    recorders().erase(db.connectionName());
}

Status flush(const Database& db) {
    Recorder* r = recorderOf(db);
    if (!r)
        return {};
    QList<PendingEntry> entries;
    switch (r->mode) {
    case Mode::Skip:
        return {};
    case Mode::Described:
        entries << PendingEntry{
            r->described.kind, r->described.table, r->described.key, r->described.note, {}};
        break;
    case Mode::PerRecord:
        for (const PendingEntry& e : entriesPerRecord(*r))
            if (!e.lines.isEmpty())
                entries << e;
        break;
    case Mode::OneEntry:
        if (PendingEntry e = oneEntry(*r); !e.lines.isEmpty())
            entries << e;
        break;
    }
    // What was written is noted once: a second flush writes nothing.
    r->keyed.clear();
    r->keyedAt.clear();
    r->loose.clear();
    r->looseAt.clear();
    r->sequence.clear();
    // Switching to Skip also makes noting return no recorder, so later notes in this transaction
    // are ignored. The locked rows are left in place.
    r->mode = Mode::Skip;
    if (entries.isEmpty())
        return {};
    return write(db, entries);
}

bool recording(const Database& db) {
    return noting(db) != nullptr;
}

void noteLocked(const Database& db, const TableDef& table, const Row& row) {
    Recorder* r = noting(db);
    if (!r)
        return;
    // The key's texts alone: the row is turned into text when it is written.
    QStringList parts;
    for (const char* k : table.key) {
        const ColumnDef* c = findColumn(table, latin(k));
        // The key columns are turned into text with their column types, so takeLocked, given the
        // same key values, builds the same slot; a column that is not found is treated as Text.
        parts << storedText(c ? c->type : ColumnType::Text, row.value(latin(k)));
    }
    r->locked.insert(slot(table, parts.join(u'/')), row);
}

std::optional<Row> takeLocked(const Database& db, const TableDef& table, const QVariantList& key) {
    Recorder* r = noting(db);
    // A table without a key never keeps locked rows.
    if (!r || table.key.empty())
        return std::nullopt;
    QStringList parts;
    for (size_t i = 0; i < table.key.size(); ++i) {
        const ColumnDef* c = findColumn(table, latin(table.key[i]));
        parts << storedText(c ? c->type : ColumnType::Text, key.value(static_cast<qsizetype>(i)));
    }
    auto it = r->locked.find(slot(table, parts.join(u'/')));
    if (it == r->locked.end())
        return std::nullopt;
    Row row = it.value();
    // Each locked row is handed back at most once.
    r->locked.erase(it);
    return row;
}

void noteInsert(const Database& db, const TableDef& table, const QVariantList& bound) {
    if (Recorder* r = noting(db))
        noteAfter(*r, table, textsOfBound(table, bound), false, isOneRowTable(table));
}

void noteUpdate(const Database& db, const TableDef& table, const Row& before, const Row& after,
                const QStringList& keep) {
    Recorder* r = noting(db);
    if (!r)
        return;
    // The slot of the change comes from the stored row's key texts.
    const QStringList was = textsOfRow(table, before);
    QStringList now = textsOfRow(table, after);
    for (size_t i = 0; i < table.columns.size(); ++i) {
        const QString column = latin(table.columns[i].name);
        // The key stays as stored; kept columns too.
        const bool isKey = std::any_of(table.key.begin(), table.key.end(), [&](const char* k) {
            return qstricmp(k, table.columns[i].name) == 0;
        });
        if (isKey || keep.contains(column, Qt::CaseInsensitive))
            now[static_cast<qsizetype>(i)] = table.columns[i].secret ? QString() : was.value(i);
    }
    // An update of a table without a key overwrites its one row.
    const bool whole = table.key.empty() || isOneRowTable(table);
    // noteBefore runs first, so a first update records the stored row as `before`.
    noteBefore(*r, table, was, whole);
    noteAfter(*r, table, now, false, whole);
}

void noteCount(const Database& db, const TableDef& table, const Row& before, const char* column,
               double delta) {
    Recorder* r = noting(db);
    if (!r)
        return;
    const QStringList was = textsOfRow(table, before);
    QStringList now = was;
    const int at = keyIndex(table, column);
    if (at >= 0)
        now[at] = storedText(table.columns[size_t(at)].type, before.number(latin(column)) + delta);
    noteBefore(*r, table, was);
    noteAfter(*r, table, now, true);
}

void noteDelete(const Database& db, const TableDef& table, const Row& before) {
    if (Recorder* r = noting(db))
        noteBefore(*r, table, textsOfRow(table, before));
}

// ---- Reading.

namespace {

// The local time's text begins with the day, so text comparison selects days.
QString dayStart(const QDate& day) {
    return day.toString(Qt::ISODate);
}

} // namespace

Outcome<QList<Entry>> read(const Database& db, const Filter& filter, bool withLines) {
    using R = Outcome<QList<Entry>>;
    QStringList where;
    QVariantList params;
    const auto equal = [&](const char* column, const QString& value) {
        // A blank filter value adds no condition.
        if (value.trimmed().isEmpty())
            return;
        where << latin(column) + u" = ?"_s;
        params << value.trimmed();
    };
    QString table = filter.table.trimmed();
    // A known table is matched under the catalogue's spelling of its name.
    if (const TableDef* t = findTable(table))
        table = latin(t->name);
    equal("Histtable", table);
    if (const QString key = filter.key.trimmed(); !key.isEmpty()) {
        // Codes are stored upper case; a key typed in lower case finds them too.
        where << u"Histkey IN (?, ?)"_s;
        // "a1" finds entries stored under "a1" or "A1".
        params << key << key.toUpper();
    }
    equal("Histuser", filter.user);
    equal("Histhost", filter.host);
    if (filter.from.isValid()) {
        where << u"Histlocal >= ?"_s;
        params << dayStart(filter.from);
    }
    if (filter.to.isValid()) {
        where << u"Histlocal < ?"_s;
        // The end day is inclusive: the condition is less than the start of the following day.
        params << dayStart(filter.to.addDays(1));
    }
    QString sql = u"SELECT Histno, Histat, Histlocal, Histuser, Histhost, Histsource, Histtable, Histkey, "
                  u"Histkind, Histnote FROM "_s +
                  latin(kEntryTable);
    if (!where.isEmpty())
        sql += u" WHERE "_s + where.join(u" AND "_s);
    sql += u" ORDER BY Histno DESC"_s;
    // A limit of zero or less reads every entry.
    if (filter.limit > 0)
        sql += u" LIMIT "_s + QString::number(filter.limit);
    auto q = run(db, sql, params);
    if (!q)
        return R::failed(q.error());
    QList<Entry> entries;
    QHash<qint64, qsizetype> at;
    while (q->next()) {
        Entry e;
        e.number = q->value(0).toLongLong();
        e.at = text(q->value(1));
        e.local = text(q->value(2));
        e.user = text(q->value(3));
        e.host = text(q->value(4));
        e.source = text(q->value(5));
        e.table = text(q->value(6));
        e.key = text(q->value(7));
        // An unknown kind code is read as a change.
        e.kind = kindOf(text(q->value(8))).value_or(Kind::Change);
        e.note = text(q->value(9));
        // Maps each entry number to its index, so the lines can be attached.
        at.insert(e.number, entries.size());
        entries << e;
    }
    if (!withLines || entries.isEmpty())
        return entries;
    // The lines of a few hundred entries at a time.
    constexpr qsizetype kChunk = 500;
    for (qsizetype from = 0; from < entries.size(); from += kChunk) {
        QStringList marks;
        QVariantList numbers;
        for (qsizetype i = from; i < qMin(entries.size(), from + kChunk); ++i) {
            marks << u"?"_s;
            numbers << entries.at(i).number;
        }
        auto lines =
            run(db,
                u"SELECT Histno, Tablename, Rowkey, Columnname, Oldvalue, Newvalue, Linenote FROM "_s +
                    latin(kLineTable) + u" WHERE Histno IN ("_s + marks.join(u", "_s) +
                    u") ORDER BY Histno, Histline"_s,
                numbers);
        if (!lines)
            return R::failed(lines.error());
        while (lines->next()) {
            const auto it = at.constFind(lines->value(0).toLongLong());
            if (it == at.constEnd())
                continue;
            entries[*it].lines << Line{text(lines->value(1)), text(lines->value(2)), text(lines->value(3)),
                                       text(lines->value(4)), text(lines->value(5)), text(lines->value(6))};
        }
    }
    return entries;
}

QString shownValue(const QString& table, const QString& column, const QString& stored) {
    // An empty value, or a table or column not in the catalogue, is shown as stored.
    if (stored.isEmpty())
        return stored;
    const TableDef* t = findTable(table);
    const ColumnDef* c = t ? findColumn(*t, column) : nullptr;
    if (!c)
        return stored;
    switch (c->type) {
    case ColumnType::Date: {
        const QDate d = QDate::fromString(stored, Qt::ISODate);
        // A date shows in the Buddhist-era style, and a money text in Money's display form; a text
        // that does not parse is shown as stored.
        return d.isValid() ? formatDate(d, DateStyle::BuddhistEra) : stored;
    }
    case ColumnType::Money:
        if (auto m = Money::fromString(stored))
            return m->toDisplay();
        return stored;
    default:
        return stored;
    }
}

QString columnCaption(const QString& table, const QString& column) {
    const QString label = columnLabel(table, column);
    // A column without a label is shown under its own name.
    return label.isEmpty() ? column : label;
}

QString shownTime(const Entry& entry) {
    const QDateTime at = QDateTime::fromString(entry.at, Qt::ISODateWithMs);
    if (!at.isValid())
        return entry.at;
    // Histat is parsed as UTC and shown in this machine's local time, which can differ from the
    // writer's Histlocal; an unparsable time is shown raw.
    const QDateTime local = at.toLocalTime();
    return formatDate(local.date(), DateStyle::BuddhistEra) + u' ' + local.toString(u"HH:mm:ss"_s);
}

QString tableCaption(const QString& table) {
    static const QHash<QString, QString> captions = {
        {u"departcode"_s, u"รหัสแผนก"_s},
        {u"positioncode"_s, u"รหัสตำแหน่ง"_s},
        {u"personcode"_s, u"รหัสพนักงาน"_s},
        {u"commitcode"_s, u"รหัสคอมมิชชั่น"_s},
        {u"levelcode"_s, u"รหัสระดับ"_s},
        {u"occcode"_s, u"รหัสอาชีพ"_s},
        {u"argroupcode"_s, u"รหัสกลุ่มลูกค้า"_s},
        {u"arcode"_s, u"รหัสลูกค้า"_s},
        {u"optioncode"_s, u"รหัสรายละเอียดเพิ่มเติม"_s},
        {u"apgroupcode"_s, u"รหัสกลุ่มผู้จำหน่าย"_s},
        {u"apcode"_s, u"รหัสผู้จำหน่าย"_s},
        {u"countcode"_s, u"รหัสทวีป"_s},
        {u"countrycode"_s, u"รหัสประเทศ"_s},
        {u"citycode"_s, u"รหัสเมือง"_s},
        {u"costcode"_s, u"รหัสค่าใช้จ่าย"_s},
        {u"recvcode"_s, u"รหัสรายรับ"_s},
        {u"packagepricecode"_s, u"รหัสรายรับ Package"_s},
        {u"exchangecode"_s, u"อัตราแลกเปลี่ยน"_s},
        {u"stcode"_s, u"รหัสสินค้า"_s},
        {u"surcode"_s, u"รหัสของชำร่วย"_s},
        {u"tourlistmain"_s, u"รายการทัวร์"_s},
        {u"saletourhead"_s, u"การขายรายการทัวร์"_s},
        {u"costhead"_s, u"ต้นทุนรายการทัวร์"_s},
        {u"roomlisthead"_s, u"รายชื่อลูกทัวร์"_s},
        {u"packagemain"_s, u"รายการ Package"_s},
        {u"packagepricehead"_s, u"ราคา Package ของผู้จำหน่าย"_s},
        {u"salepackagehead"_s, u"การขาย Package"_s},
        {u"salehead"_s, u"การขายสินค้าอื่นๆ"_s},
        {u"surinhead"_s, u"การนำของชำร่วยเข้าสต็อก"_s},
        {u"surouthead"_s, u"การเบิกของชำร่วย"_s},
        {u"company"_s, u"ชื่อกิจการและค่าเริ่มต้นระบบ"_s},
        {u"docno"_s, u"เลขที่เอกสาร"_s},
        {u"usercode"_s, u"สิทธิ์การใช้งานโปรแกรม"_s},
        {u"meridane_restore"_s, u"เรียกคืนข้อมูล"_s},
    };
    // Looked up in lower case; a table without a caption is shown under its name as given.
    return captions.value(table.toLower(), table);
}

} // namespace mer::db::history
