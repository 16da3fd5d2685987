/*
 * Seeds six customers into the Arcode table and supplies a one-card-per-customer XML template plus
 * a file writer for the immigration card tests. Call seedCardCustomers on the test database before
 * searching or printing; it stops at the first failed insert. Codes C000 and C011 fall just
 * outside the C001 to C010 range the print test searches. Birthdays vary in form: one empty and
 * one with single-digit day and month.
 */
#pragma once
// Customers for the immigration card tests and a small card template.

#include "db/catalogue.h"
#include "db/record.h"

#include <QDate>
#include <QFile>
#include <QTest>

namespace mer::test {

struct CardCustomer {
    const char* code;
    const char* name;
    const char* first;
    const char* family;
    const char* birthday;
    // Defaults to an invalid date, so only customers given an expiry get a Passportexpire value.
    QDate expiry = {};
};

inline bool seedCardCustomers(const db::Database& db) {
    const CardCustomer customers[] = {
        {"C000", "นายก่อนช่วง", "Before", "Range", "01/01/1970"},
        {"C001", "นายสมชาย ใจดี", "Somchai", "Jaidee", "05/11/1980", QDate(2030, 4, 2)},
        {"C005", "นางสาวมาลี", "Mali", "Dee", ""},
        {"C010", "Mr. Johnson", "Peter", "Johnson", "31/12/1975"},
        {"C011", "นายหลังช่วง", "After", "Range", "2/3/1990"},
        {"C020", "นายจอห์น", "John", "Smith", "15/06/1988"},
    };
    // The table definition is looked up once and reused for every insert.
    const db::TableDef& table = *db::findTable(u"Arcode");
    for (const CardCustomer& c : customers) {
        db::Row row;
        row.set(QStringLiteral("Arcode"), QString::fromUtf8(c.code));
        row.set(QStringLiteral("Arname"), QString::fromUtf8(c.name));
        // Every row gets an empty Arcallname.
        row.set(QStringLiteral("Arcallname"), QString());
        row.set(QStringLiteral("Arfirstname"), QString::fromUtf8(c.first));
        row.set(QStringLiteral("Arfamilyname"), QString::fromUtf8(c.family));
        row.set(QStringLiteral("Arbirthday"), QString::fromUtf8(c.birthday));
        // The passport number is "P" plus the code, so C001 gives PC001, which the print test
        // expects on the card.
        row.set(QStringLiteral("Passportno"), QString(QStringLiteral("P") + QString::fromUtf8(c.code)));
        if (c.expiry.isValid())
            row.set(QStringLiteral("Passportexpire"), c.expiry);
        // On the first failed insert the error is logged and false returned; rows inserted before
        // it stay in the database.
        if (Status s = db::insertRow(db, table, row); !s) {
            qWarning() << s.error();
            return false;
        }
    }
    return true;
}

// One card per customer: his code, names, the birthday variables written in
// other cases than the program's, the passport and its expiry.
inline const char* const kCardTemplate = R"(<?xml version="1.0" encoding="UTF-8"?>
<report font="Waree" size="10">
  <page paper="A5" orientation="landscape" margins="10"/>
  <master source="frxDBDataset" height="40" newPage="true">
    <text name="Code" x="0" y="0" width="30" height="6" text='[frxDBDataset."Arcode"]'/>
    <text name="Names" x="30" y="0" width="100" height="6" text='[frxDBDataset."Arfirstname"] [frxDBDataset."Arfamilyname"]'/>
    <text name="Birth" x="0" y="8" width="80" height="6" text="[DD]-[mm]-[YYYY]-[Yy]"/>
    <text name="Passport" x="0" y="16" width="40" height="6" text='[frxDBDataset."Passportno"]'/>
    <text name="Expiry" x="40" y="16" width="40" height="6" text='[frxDBDataset."Passportexpire"]'/>
  </master>
</report>
)";

inline bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // True only when the file opens, is truncated and every byte is written; a short write returns
    // false.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace mer::test
