#pragma once
// What a package sale refers to: the package PK01 with the price lists of
// two suppliers (S01: hotel and rail pass, S02: a day tour), a customer, a
// sales person and a commission code.

#include "packages/packagefixture.h"
#include "packages/sale/services/salepackageservice.h"

namespace mer::test {

inline void seedPackageSaleCodes(const db::Database& db) {
    using namespace Qt::StringLiterals;
    seedPackageCodes(db);
    SeedTable customers = sampleCustomer();
    customers.rows.append(
        {u"C002"_s, u"นางสาว"_s, u"วิภา รักเที่ยว"_s, QString(), QString(), QString(), QString(), QString()});
    seedTables(db, {customers, sampleSalesPerson()});
    QVERIFY(packages::saveNew(db, package(u"PK01"_s, u"ญี่ปุ่น โตเกียว 5 วัน"_s, {}, {})).ok());
    QVERIFY(
        packages::savePriceList(
            db, priceList(u"PK01"_s, u"S01"_s, {{u"HTL"_s, "9000", "12000"}, {u"JR"_s, "7000", "8500.50"}}))
            .ok());
    QVERIFY(packages::savePriceList(db, priceList(u"PK01"_s, u"S02"_s, {{u"DAY"_s, "1500", "2500"}})).ok());
}

// A priced line as the screen hands it over.
inline db::Row saleLine(int item, const QString& apcode, const QString& pricecode, const char* cost,
                        const char* price, double quan) {
    using namespace Qt::StringLiterals;
    const Money c = *Money::fromString(QString::fromLatin1(cost));
    const Money p = *Money::fromString(QString::fromLatin1(price));
    return db::Row::fromMap({{u"Item"_s, item},
                             {u"Apcode"_s, apcode},
                             {u"Pricecode"_s, pricecode},
                             {u"Part"_s, QString(u"รายการ "_s + pricecode)},
                             {u"Quan"_s, quan},
                             {u"Cost"_s, QVariant::fromValue(c)},
                             {u"Price"_s, QVariant::fromValue(p)},
                             {u"Amount"_s, QVariant::fromValue(p * quan)},
                             {u"Amountcost"_s, QVariant::fromValue(c * quan)}});
}

// A sale of PK01 to C001: HTL × 2 from S01, DAY × 2 from S02.
inline packages::PackageSale packageSale(const QString& docno) {
    using namespace Qt::StringLiterals;
    packages::PackageSale s;
    s.head = db::Row::fromMap({{u"Docno"_s, docno},
                               {u"Days"_s, QDate(2026, 12, 12)},
                               {u"Packagecode"_s, u"PK01"_s},
                               {u"Packagename"_s, u"ญี่ปุ่น โตเกียว 5 วัน"_s},
                               {u"Arcode"_s, u"C001"_s},
                               {u"Artitle"_s, u"นาย"_s},
                               {u"Arname"_s, u"สมชาย ใจดี"_s},
                               {u"Saletaxtype"_s, u"1"_s},
                               {u"Taxrate"_s, 7.0},
                               {u"Personcode"_s, u"P001"_s},
                               {u"Personname"_s, u"มาลี ขายเก่ง"_s}});
    s.lines = {saleLine(1, u"S01"_s, u"HTL"_s, "9000", "12000", 2),
               saleLine(2, u"S02"_s, u"DAY"_s, "1500", "2500", 2)};
    return s;
}

} // namespace mer::test
