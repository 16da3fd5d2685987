#pragma once
// A tour with ten free seats and its price list, a customer, a sales person
// and a commission code: what a tour sale refers to.

#include "db/sql.h"
#include "support/seed.h"

#include <QDate>

namespace mer::test {

// The tour EU01 and its prices alone (beside another fixture's parties).
inline void seedSaleTour(const db::Database& db) {
    using namespace Qt::StringLiterals;
    seedTables(db, {tourRows({{u"EU01"_s, u"ยุโรปตะวันตก 8 วัน"_s, 10.0, 10.0, u"2"_s, QDate(2027, 3, 1),
                               QDate(2027, 3, 8)}}),
                    {"Tourlistprice",
                     {u"Tourcode"_s, u"Recvcode"_s, u"Recvdes"_s, u"Tourprice"_s},
                     {{u"EU01"_s, u"ADT"_s, u"ผู้ใหญ่"_s, 10700.0},
                      {u"EU01"_s, u"CHD"_s, u"เด็ก"_s, 8500.5},
                      // Another tour's price for the same code must not leak into EU01's lines.
                      {u"JP01"_s, u"INF"_s, u"ทารก"_s, 100.0}}}});
}

inline void seedSaleCodes(const db::Database& db) {
    seedSaleTour(db);
    seedTables(db, {sampleCustomer(), sampleSalesPerson(), sampleCommission()});
}

} // namespace mer::test
