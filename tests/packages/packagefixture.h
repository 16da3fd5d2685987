/*
 * Seeds the code tables that a package and its price lists point to, and builds Package and
 * PriceList values shaped like the ones the screens hand over, for the package tests to save,
 * change, delete and print. The tests call seedPackageCodes on a fresh database before saving any
 * value these builders return. The seeded codes are city TYO, suppliers S01 and S02, price codes
 * HTL and JR, and the commission rows from sampleCommission; the builders use those codes.
 */
#pragma once
// A city, a supplier, two package price codes and a commission code: what a
// package and its price lists refer to.

#include "db/record.h"
#include "db/sql.h"
#include "packages/services/packageservice.h"
#include "support/seed.h"

#include <QTest>

namespace mer::test {

inline void seedPackageCodes(const db::Database& db) {
    using namespace Qt::StringLiterals;
    seedTables(db,
               {cityRows({{u"TYO"_s, u"โตเกียว"_s, u"JP"_s, u"ญี่ปุ่น"_s, u"AS"_s, u"เอเชีย"_s}}),
                {"Apcode",
                 {u"Apcode"_s, u"Aptitle"_s, u"Apname"_s},
                 {{u"S01"_s, u"บริษัท"_s, u"ซากุระ ทราเวล จำกัด"_s}, {u"S02"_s, u"บริษัท"_s, u"ฟูจิ ฮอลิเดย์ จำกัด"_s}}},
                {"Packagepricecode",
                 {u"Pricecode"_s, u"Part"_s},
                 {{u"HTL"_s, u"ค่าที่พัก 3 คืน"_s}, {u"JR"_s, u"JR Pass 7 วัน"_s}}},
                sampleCommission()});
}

// A package as the screen hands it over: 12 description lines and 16 city
// lines, of which `memo` and `cities` are filled.
inline packages::Package package(const QString& code, const QString& name, const QStringList& memo,
                                 const QStringList& cities) {
    using namespace Qt::StringLiterals;
    packages::Package p;
    p.head = db::Row::fromMap({{u"Packagecode"_s, code},
                               {u"Packagename"_s, name},
                               {u"Packagetime1"_s, u"5 วัน"_s},
                               {u"Packagetime2"_s, u"4 คืน"_s},
                               {u"Commitcode"_s, u"C01"_s},
                               {u"Packagestatus"_s, u"N"_s},
                               {u"Packagecomments"_s, QString()}});
    // Entries past the end of a list come out as empty strings from QStringList::value, so memo
    // {a} gives one filled line and eleven empty ones, with Item numbered 1 to 12.
    for (int i = 0; i < 12; ++i)
        p.memo << db::Row::fromMap({{u"Item"_s, i + 1}, {u"Packagememo"_s, memo.value(i)}});
    for (int i = 0; i < 16; ++i)
        p.cities << db::Row::fromMap({{u"Citycode"_s, cities.value(i)}, {u"Citydes"_s, cities.value(i)}});
    return p;
}

// Each line is (price code, cost, price), with the amounts given as text; Aptitle is fixed and
// Apname is built from the supplier code, so the head need not match the seeded supplier names.
inline packages::PriceList priceList(const QString& code, const QString& apcode,
                                     const QList<std::tuple<QString, const char*, const char*>>& lines) {
    using namespace Qt::StringLiterals;
    packages::PriceList l;
    l.head = db::Row::fromMap(QVariantMap{{u"Packagecode"_s, code},
                                          {u"Apcode"_s, apcode},
                                          {u"Aptitle"_s, u"บริษัท"_s},
                                          {u"Apname"_s, QString(u"ผู้จำหน่าย "_s + apcode)}});
    for (const auto& [pricecode, cost, price] : lines)
        l.lines << db::Row::fromMap(
            QVariantMap{{u"Pricecode"_s, pricecode},
                        {u"Part"_s, QString(u"รายการ "_s + pricecode)},
                        {u"Cost"_s, QVariant::fromValue(*Money::fromString(QString::fromLatin1(cost)))},
                        {u"Price"_s, QVariant::fromValue(*Money::fromString(QString::fromLatin1(price)))}});
    return l;
}

} // namespace mer::test
