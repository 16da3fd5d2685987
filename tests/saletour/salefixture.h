#pragma once
// A tour with ten free seats and its price list, a customer, a sales person
// and a commission code: what a tour sale refers to.

#include "db/sql.h"
#include "support/seed.h"

#include <QDate>

namespace mer::test {

inline void seedSaleCodes(const db::Database& db) {
    using namespace Qt::StringLiterals;
    seedRows(db, {
                     {"Tourlistmain",
                      {{u"Tourcode"_s, u"EU01"_s},
                       {u"Tourname"_s, u"ยุโรปตะวันตก 8 วัน"_s},
                       {u"Tourquan"_s, 10.0},
                       {u"Tourremain"_s, 10.0},
                       {u"Tourtype"_s, u"2"_s},
                       {u"Beginday"_s, QDate(2027, 3, 1)},
                       {u"Endday"_s, QDate(2027, 3, 8)}}},
                     {"Tourlistprice",
                      {{u"Tourcode"_s, u"EU01"_s},
                       {u"Recvcode"_s, u"ADT"_s},
                       {u"Recvdes"_s, u"ผู้ใหญ่"_s},
                       {u"Tourprice"_s, 10700.0}}},
                     {"Tourlistprice",
                      {{u"Tourcode"_s, u"EU01"_s},
                       {u"Recvcode"_s, u"CHD"_s},
                       {u"Recvdes"_s, u"เด็ก"_s},
                       {u"Tourprice"_s, 8500.5}}},
                     // Another tour's price for the same code must not leak into EU01's lines.
                     {"Tourlistprice",
                      {{u"Tourcode"_s, u"JP01"_s},
                       {u"Recvcode"_s, u"INF"_s},
                       {u"Recvdes"_s, u"ทารก"_s},
                       {u"Tourprice"_s, 100.0}}},
                     {"Arcode",
                      {{u"Arcode"_s, u"C001"_s},
                       {u"Artitle"_s, u"นาย"_s},
                       {u"Arname"_s, u"สมชาย ใจดี"_s},
                       {u"Araddr1"_s, u"12 ถนนสีลม"_s},
                       {u"Araddr2"_s, u"บางรัก กรุงเทพฯ"_s},
                       {u"Artel"_s, u"02-222-2222"_s},
                       {u"Arfax"_s, u"02-222-2223"_s},
                       {u"Aremail"_s, u"somchai@example.com"_s}}},
                     {"Personcode",
                      {{u"Personcode"_s, u"P001"_s},
                       {u"Persontitle"_s, u"นางสาว"_s},
                       {u"Personname"_s, u"มาลี ขายเก่ง"_s}}},
                     {"commitcode",
                      {{u"commitcode"_s, u"C01"_s}, {u"committype"_s, u"1"_s}, {u"commitrate"_s, 5.0}}},
                 });
}

} // namespace mer::test
