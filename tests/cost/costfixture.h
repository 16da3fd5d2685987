/*
 * Seeds the tables a cost sheet draws on and builds sheets the way the screen hands them to the
 * save. seedCostTour writes tours, cost codes, a supplier and two sales through the sale service.
 * sheet, costLine and revenueLine then build unsaved sheets whose head figures agree with those
 * sales. The sales work out to 12 travellers (10 + 2), revenue of 5,600 over 5 units of code A (2
 * × 1000 + 3 × 1200), discounts of 100 and payments of 2,000 (1500 + 500).
 */
#pragma once
// A tour sold twice (a confirmed sale of 10 seats and a cancelled one of 2,
// both selling income code A) with its cost and supplier codes: what a cost
// sheet is drawn from.

#include "db/record.h"
#include "db/sql.h"
#include "support/seed.h"
#include "tours/cost/services/costservice.h"
#include "tours/saletour/services/saletourservice.h"

#include <QTest>

namespace mer::test {

inline void seedCostTour(const db::Database& db) {
    using namespace Qt::StringLiterals;
    // EU01 is the tour the tests cost: 30 as its seat count, type "2", 1 to 8 March 2027 and 8
    // days, all of which the tests read back. JP01 has no sale, so it is the tour expected to be
    // refused or to find nothing.
    seedTables(db, {tourRows({{u"EU01"_s, u"ยุโรปตะวันตก 8 วัน"_s, 30.0, 30.0, u"2"_s, QDate(2027, 3, 1),
                               QDate(2027, 3, 8), 8.0},
                              {u"JP01"_s, u"ญี่ปุ่น 5 วัน"_s, 20.0, 20.0, u"1"_s}}),
                    {"costcode",
                     {u"costcode"_s, u"costdes"_s},
                     {{u"AIR"_s, u"ค่าตั๋วเครื่องบิน"_s}, {u"GUIDE"_s, u"ค่ามัคคุเทศก์"_s}}},
                    {"Apcode", {u"Apcode"_s, u"Apname"_s}, {{u"S01"_s, u"สายการบินไทย"_s}}}});
    // Keeps numbering by hand, so a sheet keeps the number typed for it; numberIsDrawnAtSave
    // switches to drawn numbers itself.
    numberByHand(db);
    // Each sale goes through the tour sale service with one line of income code A, whose amount
    // lineAmount makes from price and quantity, and one deposit payment.
    const auto sell = [&db](const QString& docno, const QString& status, double seats, double quan,
                            const char* price, const char* reduce, const char* paid) {
        tours::TourSale s;
        s.head = {{u"Docno"_s, docno},
                  {u"Days"_s, QDate(2026, 12, 1)},
                  {u"Tourcode"_s, u"EU01"_s},
                  {u"Salequan"_s, seats},
                  {u"Salestatus"_s, status},
                  {u"Saletaxtype"_s, u"3"_s},
                  {u"Totalreduce"_s, QVariant::fromValue(money(reduce))}};
        const Money unit = money(price);
        s.lines.append({{u"Recvcode"_s, u"A"_s},
                        {u"Recvdes"_s, u"ผู้ใหญ่"_s},
                        {u"Tourprice"_s, QVariant::fromValue(unit)},
                        {u"Quan"_s, quan},
                        {u"Amount"_s, QVariant::fromValue(tours::lineAmount(unit, quan))}});
        s.payments.append({QDate(2026, 12, 2), QString(), u"มัดจำ"_s, money(paid)});
        auto r = tours::saveNew(db, s);
        QVERIFY2(r.ok(), qPrintable(r.message()));
    };
    // Salequan (10 and 2) gives the travellers, while the line quantities (2 and 3) give the
    // revenue units; the cancelled S2 counts in both.
    sell(u"S1"_s, u"CNF"_s, 10, 2, "1000", "100", "1500");
    sell(u"S2"_s, u"CNL"_s, 2, 3, "1200", "0", "500");
}

// A sheet as the screen hands it over: head fields, cost lines and revenue
// lines as held, blank lines included.
inline tours::cost::CostSheet sheet(const QString& docno, QList<QVariantMap> costs,
                                    QList<QVariantMap> revenue) {
    using namespace Qt::StringLiterals;
    tours::cost::CostSheet s;
    // These head figures match seedCostTour's sales (12 travellers, 100 reduce, 2,000 paid), so
    // recomputed totals come out as the tests expect, e.g. Totalall 2000 − 1250 = 750.
    s.head = db::Row::fromMap({{u"Docno"_s, docno},
                               {u"Days"_s, QDate(2026, 12, 13)},
                               {u"Tourcode"_s, u"EU01"_s},
                               {u"Tourname"_s, u"ยุโรปตะวันตก 8 วัน"_s},
                               {u"Tourtype"_s, u"2"_s},
                               {u"Tourquan"_s, 30.0},
                               {u"Realquan"_s, 12.0},
                               {u"Sumreduce"_s, QVariant::fromValue(money("100"))},
                               {u"Totalpay"_s, QVariant::fromValue(money("2000"))},
                               // What a screen may show unsaved: the save recomputes it.
                               {u"Sumcost"_s, QVariant::fromValue(money("999999"))}});
    for (const QVariantMap& c : costs)
        s.costs << db::Row::fromMap(c);
    for (const QVariantMap& r : revenue)
        s.revenue << db::Row::fromMap(r);
    return s;
}

inline QVariantMap costLine(const QString& code, const char* amount, const QString& type) {
    using namespace Qt::StringLiterals;
    // Quantity is 1, so Cost and Amountcost hold the same amount; an empty code also empties the
    // description, giving a fully blank line.
    return {{u"Costcode"_s, code},
            {u"Costdes"_s, code.isEmpty() ? QString() : u"ค่าใช้จ่าย "_s + code},
            {u"Costquan"_s, 1.0},
            {u"Cost"_s, QVariant::fromValue(money(amount))},
            {u"Amountcost"_s, QVariant::fromValue(money(amount))},
            {u"Costtype"_s, type}};
}

inline QVariantMap revenueLine(const QString& code, double quan, const char* amount) {
    using namespace Qt::StringLiterals;
    // Price is the amount per unit, as a pulled line carries it: 5600 over 5 gives 1,120.
    return {{u"Recvcode"_s, code},
            {u"Recvdes"_s, u"ผู้ใหญ่"_s},
            {u"Pricequan"_s, quan},
            {u"Price"_s, QVariant::fromValue(money(amount).scaled(1.0, quan))},
            {u"Amountprice"_s, QVariant::fromValue(money(amount))}};
}

} // namespace mer::test
