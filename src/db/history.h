#pragma once
// The change history: who changed which stored record, when, from which
// workstation and which screen or command, and what each changed column held
// before and after.
//
// The record layer (record.h, rowwriter.h) notes every row it writes while a
// write transaction (db::Transaction) is open on the connection, with the row
// as stored before (read by key, or the row the transaction locked). The
// commit first writes what was noted: one entry (Historyhead) and under it a
// line per changed column of each row (Historydetail). So the history is
// committed with the change, a refused or failed command leaves none, and a
// command that changed nothing writes nothing. Stamps (catalogue.h) are left
// out; a secret column (a password hash) is never written: its change is a
// line "เปลี่ยนรหัสผ่าน" without values. Writes outside a write transaction
// (a test's seed rows, statements written by hand) are not recorded.
//
// Who and where are set once: the user is db::savedBy(), the workstation its
// host name, and the screen or command the thread's current source (Source).
// What the entry is about follows from the rows: the first head row (a
// stamped table) the command wrote, else its first keyed row; its kind is
// add, change or delete as that row was. A restore and a purge describe their
// entry themselves.

#include "core/outcome.h"
#include "db/catalogue.h"
#include "db/database.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace mer::db {
class Row;
}

namespace mer::db::history {

inline constexpr const char* kEntryTable = "Historyhead";
inline constexpr const char* kLineTable = "Historydetail";

enum class Kind { Add, Change, Delete, Restore, Purge };
// As stored: "A", "C", "D", "R", "P".
QString kindCode(Kind kind);
std::optional<Kind> kindOf(QStringView code);
// As shown: "เพิ่ม", "แก้ไข", "ลบ", "เรียกคืนข้อมูล", "ลบข้อมูลประจำปี".
QString kindLabel(Kind kind);

// The line of a changed password, and of a password set on a new record.
extern const QString kPasswordChanged;

// The screen or command the commands of this thread run from, for as long as
// the object lives (the one before comes back after): the screen frame runs
// every save under the screen's name, meridane-cli under its command.
class Source {
public:
    explicit Source(const QString& name);
    ~Source();
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;

private:
    QString m_before;
};
QString currentSource();
// The workstation's name as entries record it.
QString hostName();

// ---- What a command says about its own entry (inside its write transaction).

// The entry of a command that is not a change of records: its kind, what it
// was about and what it did, written with no lines; what the record layer
// writes in the same transaction is not noted (a purge deletes whole years).
struct Described {
    Kind kind;
    QString table;
    QString key;
    QString note;
};
void describe(const Database& db, const Described& entry);
// The statement that writes such an entry into a database file being made
// apart from the live one (a restore's, before it replaces the live data),
// and the values it binds.
struct Statement {
    QString sql;
    QVariantList values;
};
Statement entryStatement(const Described& entry);
// Every record written from now on in this transaction gets an entry of its
// own, with the lines that carry its key (sample data written a stage of many
// documents at a time).
void entryPerRecord(const Database& db);
// Nothing written in this transaction is noted (a bulk load that writes the
// history it needs itself).
void skip(const Database& db);

// Off: no transaction notes anything (a benchmark measuring what the history
// costs). The program never turns it off.
void setRecording(bool on);

// ---- Called by the transaction guard (sql.h) and the record layer.

void begin(const Database& db);
// Writes what was noted; a failure fails the commit.
Status flush(const Database& db);
void end(const Database& db);
// Whether a write transaction on `db` notes what the record layer writes.
bool recording(const Database& db);
// The row `lockByKey` read: the row as stored before a change that follows.
void noteLocked(const Database& db, const TableDef& table, const Row& row);
// The stored row of `key` as the transaction last locked it, or nullopt.
std::optional<Row> takeLocked(const Database& db, const TableDef& table, const QVariantList& key);
// `bound`: every column's value as bound (bindValues), in catalogue order.
void noteInsert(const Database& db, const TableDef& table, const QVariantList& bound);
// `after`: the row as written, the columns of `keep` left as stored.
void noteUpdate(const Database& db, const TableDef& table, const Row& before, const Row& after,
                const QStringList& keep = {});
void noteDelete(const Database& db, const TableDef& table, const Row& before);
// A count of the row moved by `delta` in one relative update (seats, stock).
void noteCount(const Database& db, const TableDef& table, const Row& before, const char* column,
               double delta);

// ---- Reading the history.

struct Line {
    QString table;
    QString rowKey;
    QString column;
    QString oldValue;
    QString newValue;
    QString note;
};

struct Entry {
    qint64 number = 0;
    QString at;    // UTC, ISO text
    QString local; // the workstation's time, ISO text with its offset
    QString user;
    QString host;
    QString source;
    QString table;
    QString key;
    Kind kind = Kind::Change;
    QString note;
    QList<Line> lines;
};

// Which entries: every condition given holds (empty: any). Days are those
// of the workstation that saved, both included.
struct Filter {
    QString table;
    QString key;
    QString user;
    QString host;
    QDate from;
    QDate to;
    int limit = 0; // 0: every entry
};

// The entries, newest first, each with its lines in order when `withLines`.
Outcome<QList<Entry>> read(const Database& db, const Filter& filter, bool withLines = true);

// How the history shows a stored value of `column` of `table`: dates as
// dd/mm/yyyy of the Buddhist era, amounts with thousands separators.
QString shownValue(const QString& table, const QString& column, const QString& stored);
// The Thai caption of the column (db::columnLabel), else its name.
QString columnCaption(const QString& table, const QString& column);
// The entry's time as the workstation that reads it shows it:
// dd/mm/yyyy (Buddhist era) HH:mm:ss.
QString shownTime(const Entry& entry);
// The kind of record a table holds, as the menu names its screen (the
// table's name when no screen shows it).
QString tableCaption(const QString& table);

} // namespace mer::db::history
