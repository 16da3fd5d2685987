/*
 * Fills a test database through the record layer. A SeedTable's rows are turned into
 * column-to-value maps and inserted one at a time with db::insertRow against the table's
 * definition, so the first refused row fails the test with the table name and the database's
 * error. The sample builders and tourRows only shape rows into SeedTables for that path. setOneRow
 * instead writes a single UPDATE to a keyless table, and the numbering helpers go through it to
 * set columns of Company and Docno.
 */
#include "seed.h"

#include "db/record.h"
#include "db/sql.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace mer::test {

void seedRows(const db::Database& db, const QList<SeedRow>& rows) {
    // A failed QVERIFY2 returns from this helper only: rows after the refused one are not
    // inserted, but the calling test function carries on.
    for (const SeedRow& r : rows) {
        const Status s = db::insertRow(db, db::tableDef(r.table), db::Row::fromMap(r.values));
        QVERIFY2(s.ok(), qPrintable(QString::fromLatin1(r.table) + u": "_s + s.error()));
    }
}

void seedRows(const db::Database& db, const SeedTable& rows) {
    QList<SeedRow> out;
    // Every row is checked and converted before anything is inserted, so a row with the wrong
    // number of values returns at the check below with none of the table stored.
    for (const QVariantList& values : rows.rows) {
        QVERIFY2(values.size() == rows.columns.size(), rows.table);
        QVariantMap row;
        for (qsizetype i = 0; i < values.size(); ++i)
            row.insert(rows.columns.at(i), values.at(i));
        out.append({rows.table, row});
    }
    seedRows(db, out);
}

void seedTables(const db::Database& db, const QList<SeedTable>& tables) {
    for (const SeedTable& t : tables)
        seedRows(db, t);
}

SeedTable sampleCustomer() {
    return {"Arcode",
            {u"Arcode"_s, u"Artitle"_s, u"Arname"_s, u"Araddr1"_s, u"Araddr2"_s, u"Artel"_s, u"Arfax"_s,
             u"Aremail"_s},
            {{u"C001"_s, u"นาย"_s, u"สมชาย ใจดี"_s, u"12 ถนนสีลม"_s, u"บางรัก กรุงเทพฯ"_s, u"02-222-2222"_s,
              u"02-222-2223"_s, u"somchai@example.com"_s}}};
}

SeedTable sampleSalesPerson() {
    return {"Personcode",
            {u"Personcode"_s, u"Persontitle"_s, u"Personname"_s},
            {{u"P001"_s, u"นางสาว"_s, u"มาลี ขายเก่ง"_s}}};
}

SeedTable sampleCommission() {
    return {"commitcode", {u"commitcode"_s, u"committype"_s, u"commitrate"_s}, {{u"C01"_s, u"1"_s, 5.0}}};
}

SeedTable tourRows(const QList<QVariantList>& rows) {
    SeedTable t{"Tourlistmain",
                {u"Tourcode"_s, u"Tourname"_s, u"Tourquan"_s, u"Tourremain"_s, u"Tourtype"_s, u"Beginday"_s,
                 u"Endday"_s, u"Totalday"_s},
                {}};
    // Each row is a copy, padded with null values. A five-value tour such as {code, name, seats,
    // left, type} gets three nulls for Beginday, Endday and Totalday.
    for (QVariantList r : rows) {
        while (r.size() < t.columns.size())
            r << QVariant(); // stored empty
        t.rows << r;
    }
    return t;
}

SeedTable cityRows(const QList<QVariantList>& rows) {
    return {"citycode",
            {u"citycode"_s, u"citydes"_s, u"countrycode"_s, u"countrydes"_s, u"countcode"_s, u"countdes"_s},
            rows};
}

void seedCodeTable(const db::Database& db, const char* table,
                   const QList<std::pair<QString, QString>>& rows) {
    const db::TableDef& t = db::tableDef(table);
    // Column names come from the table definition's first two columns, whatever they are called.
    SeedTable out{
        table, {QString::fromLatin1(t.columns.at(0).name), QString::fromLatin1(t.columns.at(1).name)}, {}};
    for (const auto& [code, description] : rows)
        out.rows.append({code, description});
    seedRows(db, out);
}

void addStaff(const db::Database& db, const QString& code, const QString& name, const QString& storedPassword,
              const QString& user) {
    seedRows(db, {{"Personcode",
                   {{u"Personcode"_s, code},
                    {u"Personname"_s, name},
                    {u"Prguser"_s, user},
                    {u"Password"_s, storedPassword}}}});
}

void setOneRow(const db::Database& db, const char* table, const QVariantMap& values) {
    const db::TableDef& t = db::tableDef(table);
    // Only tables without a key are allowed, because the UPDATE below has no WHERE and sets every
    // row.
    QVERIFY2(t.key.empty(), table);
    QStringList sets;
    QVariantList params;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const db::ColumnDef* c = db::findColumn(t, it.key());
        QVERIFY2(c, qPrintable(it.key()));
        // A null value is written as a literal NULL, not as a bound parameter.
        if (it.value().isNull()) {
            sets << QString::fromLatin1(c->name) + u" = NULL"_s;
            continue;
        }
        sets << QString::fromLatin1(c->name) + u" = ?"_s;
        // bindValue converts the value to the form the column's declared type takes.
        params << db::bindValue(c->type, it.value());
    }
    const Status s =
        db::execute(db, u"UPDATE "_s + QString::fromLatin1(t.name) + u" SET "_s + sets.join(u", "_s), params);
    QVERIFY2(s.ok(), qPrintable(s.error()));
}

void setNumbering(const db::Database& db, const QString& rundoc, int digits) {
    QVariantMap values{{u"Rundoc"_s, rundoc}};
    // With the default of -1, Runningdigit is left as stored.
    if (digits >= 0)
        values.insert(u"Runningdigit"_s, digits);
    setOneRow(db, "Company", values);
}

void numberByHand(const db::Database& db) {
    setNumbering(db, u"N"_s);
}

void setCounter(const db::Database& db, numbering::Kind kind, const QString& prefix, qint64 last) {
    // The kind's info names which Docno columns hold its prefix and its counter.
    const numbering::KindInfo& k = numbering::info(kind);
    setOneRow(db, "Docno",
              {{QString::fromLatin1(k.prefixColumn), prefix}, {QString::fromLatin1(k.counterColumn), last}});
}

void setCounter(const db::Database& db, numbering::Kind kind, qint64 last) {
    // Only the counter column is set, so the stored prefix stays.
    setOneRow(db, "Docno", {{QString::fromLatin1(numbering::info(kind).counterColumn), last}});
}

} // namespace mer::test
