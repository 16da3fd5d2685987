#pragma once
// A test's rows, stored through the record layer as the services store them
// (codes trimmed and upper case, money exact, stamped heads as version 1;
// columns a row leaves out are stored empty), and the settings of the one-row
// tables that decide how documents are numbered.

#include "core/money.h"
#include "db/database.h"
#include "services/numbering.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <utility>

namespace mer::test {

struct SeedRow {
    const char* table;
    QVariantMap values;
};

// Inserts the rows in order; the first one the database refuses fails the test.
void seedRows(const db::Database& db, const QList<SeedRow>& rows);

// Many rows of one table: the columns named once, then each row's values in
// that order.
struct SeedTable {
    const char* table;
    QStringList columns;
    QList<QVariantList> rows;
};
void seedRows(const db::Database& db, const SeedTable& rows);
void seedTables(const db::Database& db, const QList<SeedTable>& tables);

// Rows several fixtures share: the customer C001 with his address, the
// sales person P001 and the commission code C01 (5 per head).
SeedTable sampleCustomer();
SeedTable sampleSalesPerson();
SeedTable sampleCommission();
// Tours: code, name, seats, seats left, type; then begin, end and days
// when given.
SeedTable tourRows(const QList<QVariantList>& rows);
// Cities: code, name, country code and name, continent code and name.
SeedTable cityRows(const QList<QVariantList>& rows);

// Rows of a code table: each a code and its description (the table's first
// two columns).
void seedCodeTable(const db::Database& db, const char* table, const QList<std::pair<QString, QString>>& rows);

// A staff member with the password as stored (its hash, or the plain text an
// older program stored); `user` "Y" may log in to the program.
void addStaff(const db::Database& db, const QString& code, const QString& name, const QString& storedPassword,
              const QString& user = QStringLiteral("Y"));

// Sets the named columns of the one row of Company or Docno and leaves the
// others as stored; a null value stores NULL, as an older program or a
// database filled by hand may hold.
void setOneRow(const db::Database& db, const char* table, const QVariantMap& values);

// How documents and codes are numbered: Company.Rundoc ("Y": drawn by the
// program, "N": typed by the clerk) and, when not negative, how many digits.
void setNumbering(const db::Database& db, const QString& rundoc, int digits = -1);
// Numbers typed by the clerk, so that the number typed is the number stored.
void numberByHand(const db::Database& db);
// The prefix and the last number handed out of `kind`.
void setCounter(const db::Database& db, numbering::Kind kind, const QString& prefix, qint64 last);
// The last number handed out of `kind`, its prefix kept.
void setCounter(const db::Database& db, numbering::Kind kind, qint64 last);

// Amounts of a fixture, written as text; a typo fails instead of passing as 0.
inline Money money(const char* text) {
    return Money::fromString(QString::fromLatin1(text)).value();
}
inline QVariant amount(const char* text) {
    return QVariant::fromValue(money(text));
}

} // namespace mer::test
