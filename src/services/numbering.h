#pragma once
// Running numbers for codes and documents: a prefix and a counter per kind in
// the one row of Docno, padded to the company's width.
//
// Code screens (staff, goods, customers, suppliers) only propose a number; the
// counter is written back after the add succeeded. Document screens draw the
// number inside the save's transaction with one relative update, skipping any
// number a stored document already carries.

#include "core/outcome.h"
#include "db/database.h"
#include "db/record.h"

#include <QString>

#include <array>
#include <cstddef>
#include <functional>

namespace mer::numbering {

enum class Kind {
    Person,
    Goods,
    Customer,
    Supplier,
    Sale,
    TourSale,
    Cost,
    Roomlist,
    SouvenirIn,
    SouvenirOut,
    PackageSale
};

struct KindInfo {
    Kind kind;
    const char* prefixColumn;  // in Docno
    const char* counterColumn; // in Docno
    const char* table;         // where the numbers are stored
    const char* keyColumn;     // the numbered column of that table
    bool document;             // drawn at save time
};

const KindInfo& info(Kind kind);

inline constexpr std::size_t kindCount = 11;
// Every kind, in the order of the Docno row.
const std::array<Kind, kindCount>& allKinds();

// Inserts a Docno row with empty prefixes and zero counters when there is
// none, so that a write has a row to change.
Status ensureDocnoRow(const db::Database& db);

// Document saves, first inside the save's transaction: holds the Docno row
// until the transaction ends (SQLite: the write transaction holds the file
// already). A save under a typed number then waits for another workstation's
// save of the same number and sees it stored, so it is refused as a duplicate
// instead of failing on the key.
Status holdNumbers(const db::Database& db);

struct Proposal {
    QString number; // prefix + padded counter + 1
    qint64 n = 0;   // the counter value it stands for; 0 when nothing was drawn
};

// The "R" button: the next number of `kind`, without writing anything. A
// proposal with n == 0 means numbering is off for this kind of screen.
Outcome<Proposal> propose(const db::Database& db, Kind kind);

// Code screens, after a successful add (call inside the add's transaction):
// records `n` as the last number handed out. Never moves the counter back.
Status writeBack(const db::Database& db, Kind kind, qint64 n);

// Document screens, inside the save's transaction: when numbering is on,
// takes the next free number (one relative update of the counter per try,
// repeated while a stored document already has the number) and returns it;
// when numbering is off returns `typed` unchanged.
Outcome<QString> drawAtSave(const db::Database& db, Kind kind, const QString& typed);

// The number a new document of `kind` is stored under, first inside the
// save's transaction: holds the numbers, refuses a number on screen that a
// stored document carries with `duplicateWarning` (a second save of one
// document), then draws (drawAtSave).
Outcome<QString> numberForNew(const db::Database& db, Kind kind, const QString& typed,
                              const QString& duplicateWarning);

// Inside a save's transaction, a new document of `kind` whose head `table`
// keys by Docno: draws its number for the one typed in `head`
// (numberForNew), sets it there, inserts the head and calls `insertLines`
// with the number. The number stored.
Outcome<QString> storeNew(const db::Database& db, Kind kind, const db::TableDef& table, db::Row& head,
                          const QString& duplicateWarning,
                          const std::function<Status(const QString&)>& insertLines);

} // namespace mer::numbering
