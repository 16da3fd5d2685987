#pragma once
// The record layer: one row of a catalogue table as values keyed by column
// name, and the statements that read and write such rows, derived once per
// table from the catalogue. Services read and write plain rows only through
// here, so a column's type decides once how it is bound and read back (codes
// trimmed and upper case, money exact as mer::Money, dates as dates).
//
// Statements always name their columns and bind every value as a parameter in
// the catalogue's column order; names come from the catalogue, never from
// what the user typed.

#include "core/money.h"
#include "core/outcome.h"
#include "db/catalogue.h"
#include "db/cursor.h"
#include "db/database.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

namespace mer::db {

// Lets a QVariant holding Money give its exact decimal text (toString) and
// its number (toDouble), for the controls that still read those. Idempotent.
void registerMoneyConversions();

// A column's name as a key that compares and hashes without regard to case,
// so that looking a column up makes no lower-case copy of its name.
struct ColumnKey {
    QString name;
    ColumnKey(const QString& n) // NOLINT(google-explicit-constructor)
        : name(n) {}
    friend bool operator==(const ColumnKey& a, const ColumnKey& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) == 0;
    }
};
size_t qHash(const ColumnKey& key, size_t seed = 0) noexcept;

class Row {
public:
    // The rows read from one statement share one index of column names, so a
    // list of thousands of rows holds each name once and reads need no map
    // insertions.
    struct Columns {
        QHash<ColumnKey, int> index; // name, in any case → slot
        QStringList names;           // spelling of each slot (the catalogue's when read)
    };
    using SharedColumns = std::shared_ptr<const Columns>;

    Row() = default;
    explicit Row(SharedColumns columns);
    // A row made of these columns and values, in this order.
    Row(std::initializer_list<std::pair<QString, QVariant>> values);
    // The row of a column → value map (a screen's or a test's record).
    static Row fromMap(const QVariantMap& values);

    // Sets the value of the slot at `index` of the shared index.
    void setAt(int index, const QVariant& value) { m_values[index] = value; }

    // Column names compare without regard to case. A column is present once
    // set (or read by the statement the row came from), until removed; a
    // lookup's rows hold only the columns the lookup lists.
    void set(const QString& column, const QVariant& value);
    void remove(const QString& column);
    bool has(const QString& column) const { return value(column).isValid(); }
    QVariant value(const QString& column) const {
        const int i = m_columns ? m_columns->index.value(column, -1) : -1;
        return i >= 0 ? m_values.at(i) : QVariant();
    }

    QString text(const QString& column) const; // money as exact decimals, dates as dd/MM/yyyy
    Money money(const QString& column) const;  // 0 for an empty or unreadable value
    QDate date(const QString& column) const;   // null when absent
    qint64 whole(const QString& column) const;
    double number(const QString& column) const;

    // The present columns, spelled as read or set. Screens that take a
    // record as a map receive a row as one.
    QVariantMap toMap() const;
    operator QVariantMap() const { return toMap(); } // NOLINT(google-explicit-constructor)
    // The same columns (as spelled) holding the same values.
    friend bool operator==(const Row& a, const Row& b) { return a.toMap() == b.toMap(); }

private:
    SharedColumns m_columns;
    QList<QVariant> m_values;
};

// The catalogue's table of this name; a programming error when unknown.
const TableDef& tableDef(QStringView name);
inline const TableDef& tableDef(const char* name) {
    return tableDef(QString::fromLatin1(name));
}

// The statements of one table, derived once from the catalogue.
struct Statements {
    QString columns; // every column but the secret ones, in catalogue order
    QString insert;  // INSERT INTO t (every column) VALUES (?, …)
    QString select;  // SELECT columns FROM t WHERE key = ? [AND …]
    QString update;  // UPDATE t SET (every non-key column) = ? … WHERE key = ? …
    QString remove;  // DELETE FROM t WHERE key = ? …
    // Stamped tables: the same, refusing a row whose version moved on (the
    // version read is the last parameter).
    QString updateChecked;
    QString removeChecked;
};
// Tables without a key (detail lists) have only `columns` and `insert`.
const Statements& statements(const TableDef& table);

// A value ready to bind for a column of this type; see the file comment.
QVariant bindValue(ColumnType type, const QVariant& value);
// The values of `row` for every column of `table`, in catalogue order.
QVariantList bindValues(const TableDef& table, const Row& row);
// The names of `table`'s columns in catalogue order, made once per table.
const QStringList& columnNamesOf(const TableDef& table);
// The key values of `row` (or `key`, one value per key column), ready to bind.
QVariantList keyValues(const TableDef& table, const QVariantList& key);

// Reads every row of a SELECT on `table`: the columns of `table` the
// statement returns, each read as its declared type; positions are resolved
// once per statement. Secret columns are never read.
Outcome<QList<Row>> readRows(const TableDef& table, Cursor& cursor);
// Runs a SELECT on `table` and reads its rows.
Outcome<QList<Row>> selectRows(const Database& db, const TableDef& table, const QString& sql,
                               const QVariantList& params = {});
// One condition of selectWhere and deleteWhere: `column` holds `value`,
// compared as stored (codes trimmed and upper case).
struct Equals {
    const char* column;
    QVariant value;
};
// The rows that meet every condition, ordered by `orderBy` (a catalogue
// column list; empty: as the back end returns them).
Outcome<QList<Row>> selectWhere(const Database& db, const TableDef& table, const QList<Equals>& where,
                                const QString& orderBy = {});
inline Outcome<QList<Row>> selectWhere(const Database& db, const TableDef& table, const char* column,
                                       const QVariant& value, const QString& orderBy = {}) {
    return selectWhere(db, table, {{column, value}}, orderBy);
}

// The stored row of `key` (one value per key column, compared as stored:
// codes trimmed and upper case), or nullopt.
Outcome<std::optional<Row>> findByKey(const Database& db, const TableDef& table, const QVariantList& key);
Outcome<bool> existsByKey(const Database& db, const TableDef& table, const QVariantList& key);
// Inside a write transaction: the stored row of `key` (nullopt when there is
// none), held until the transaction ends (PostgreSQL locks the row; SQLite's
// write transaction holds the file), so that a change and a delete of one
// document on two workstations take turns.
Outcome<std::optional<Row>> lockByKey(const Database& db, const TableDef& table, const QVariantList& key);

// The stamp of a save (stamped tables only, catalogue.h). The program user
// saving on this workstation, set once at login (the command line names
// itself); empty until then.
void setSavedBy(const QString& user);
QString savedBy();
// The refusal of a change or delete of a record that another workstation
// stored or deleted since this one read it (`stored`: the stored row, with
// its stamp; nullopt: deleted). Nothing was written.
Status staleRefusal(const std::optional<Row>& stored);
// The refusal of a change or delete of a record that is not stored: deleted
// on another workstation when it was read with `version`, else `notStored`.
Status goneRefusal(const QVariant& version, const QString& notStored);
// The version a row read from a stamped table carries, or an invalid
// QVariant when it carries none (a row a screen made, not read).
QVariant versionOf(const Row& row);

// Columns `row` lacks are stored empty ("" or 0, NULL dates). A stamped row
// is stored as version 1, saved now by savedBy().
Status insertRow(const Database& db, const TableDef& table, const Row& row);
// Overwrites the stored row of the row's key. Columns named in `keep` are
// left as stored (with their own statement, derived on each call). A
// stamped row moves to the next version; when the row carries the version it
// was read with (versionOf) and the stored one has moved on or is gone, the
// update is refused with staleRefusal and writes nothing.
Status updateRow(const Database& db, const TableDef& table, const Row& row, const QStringList& keep = {});
// Overwrites every column of every row: for the one-row tables (Company, Docno).
Status updateEveryRow(const Database& db, const TableDef& table, const Row& row);
// With `version` (the version the record was read with), a stamped record
// saved or deleted elsewhere since is refused as updateRow does.
Status deleteByKey(const Database& db, const TableDef& table, const QVariantList& key,
                   const QVariant& version = {});
// Deletes the rows that meet every condition (a document's lines).
Status deleteWhere(const Database& db, const TableDef& table, const QList<Equals>& where);
inline Status deleteWhere(const Database& db, const TableDef& table, const char* column,
                          const QVariant& value) {
    return deleteWhere(db, table, {{column, value}});
}
// Moves a counted column of the row of `key` by `delta` in one relative
// update, never by reading it and writing it back (seats).
Status addTo(const Database& db, const TableDef& table, const char* column, double delta,
             const QVariantList& key);

} // namespace mer::db
