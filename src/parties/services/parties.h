#pragma once
// Customers, suppliers and employees: load, add, change and delete a party
// with its contact persons and extra details, each command in one
// transaction. The three differ only in their tables and texts, told once in
// a descriptor.

#include "core/code.h"
#include "core/outcome.h"
#include "db/database.h"
#include "parties/services/partyrow.h"
#include "services/numbering.h"

#include <QList>
#include <QString>
#include <optional>

namespace mer::parties {

enum class Party { Customer, Supplier, Employee };

struct PartyDef {
    Party party;
    const char* table;        // Arcode
    const char* key;          // Arcode
    const char* nameColumn;   // Arname
    const char* contactTable; // Arcontact; nullptr when the party has no contacts
    const char* contactTitle; // a contact row is kept when its title or name is filled
    const char* contactName;
    const char* optionTable; // Aroption; nullptr when the party has no extra details
    const char* optionCode;  // an extra-detail row is kept when its code is filled
    numbering::Kind numbering;
    QString emptyCode;     // warning when the code is empty
    QString duplicate;     // warning of an add whose code exists
    QString missingOnEdit; // warning of an edit whose code does not exist
    QString missing;       // the same for delete and print
};

const PartyDef& partyDef(Party party);

struct PartyRecord {
    Row head;
    QList<Row> contacts; // in grid order; blank rows are skipped on saving
    QList<Row> options;
};

// The stored party with its contacts and extra details in stored order;
// nullopt when the code is unknown. An employee's password never leaves the
// database: the record carries no Password value.
Outcome<std::optional<PartyRecord>> loadParty(const db::Database& db, Party party, const QString& code);

// Adds the party and its rows, and records the drawn running number `drawn`
// (0 when the code was typed) in the same transaction. An employee's Password
// value is the typed password, stored only as its hash.
Outcome<> addParty(const db::Database& db, Party party, const PartyRecord& record, qint64 drawn = 0);

// Replaces the stored party and all its rows. An employee's empty Password
// keeps the stored hash; a typed one replaces it.
Outcome<> changeParty(const db::Database& db, Party party, const PartyRecord& record);

// Deletes the party with its contacts and extra details.
Outcome<> deleteParty(const db::Database& db, Party party, const QString& code, const QVariant& version = {});

// True when a party with `code` is stored (the print command's check).
Outcome<bool> partyExists(const db::Database& db, Party party, const QString& code);

} // namespace mer::parties
