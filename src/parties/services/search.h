#pragma once
// The searches of the customer, supplier and staff lookups. A customer or
// supplier search fills two lists at once, the parties and the contact
// persons, each in party-code order.

#include "core/outcome.h"
#include "db/database.h"
#include "parties/services/parties.h"

#include <QDate>

namespace mer::parties {

enum class SearchMode { Name = 1, CallName = 2, Birthday = 3, Code = 4 };

// The parties of a search carry the columns the lookup lists; read the whole
// row of the chosen one with partyRows.
struct SearchHits {
    QList<Row> parties;
    QList<Row> contacts;
};

struct CustomerSearch {
    SearchMode mode = SearchMode::Name;
    QString text{};
    // Birthday mode: 0 means any day or any month.
    int day = 0;
    int month = 0;
};

struct SupplierSearch {
    SearchMode mode = SearchMode::Name;
    QString text{};
    QDate from{}; // birthday mode, both ends included
    QDate to{};
};

Outcome<SearchHits> searchCustomers(const db::Database& db, const CustomerSearch& search);
Outcome<SearchHits> searchSuppliers(const db::Database& db, const SupplierSearch& search);

// The contact persons of one party (a click on a party row).
Outcome<QList<Row>> contactsOf(const db::Database& db, Party party, const QString& code);
// The party row of one code (a click on a contact row): zero or one row.
Outcome<QList<Row>> partyRows(const db::Database& db, Party party, const QString& code);

// The staff lookup, as every code lookup: modes 1 to 3 match the name from the
// front, from the back or anywhere; mode 4 the code exactly.
Outcome<QList<Row>> searchEmployees(const db::Database& db, int mode, const QString& text);

} // namespace mer::parties
