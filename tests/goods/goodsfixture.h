/*
 * Seeds the goods test data and builds goods documents shaped the way the screens hand them over.
 * seedGoods writes souvenir, goods, customer, staff, commission and tour rows through seedRows,
 * then calls numberByHand. onHand reads back a souvenir's stored quantity, so tests can check
 * stock after a save or delete. souvenirLine and goodsLine build grid-shaped maps whose amounts
 * come from goods::lineAmount. document turns a head map and line maps into a goods::Document, and
 * souvenirDocument gives it a fixed head, so tests can pass the result to goods::saveNew.
 */
#pragma once
// What the goods and souvenir documents are drawn from: two souvenirs (S1
// with 5 on hand, S2 with none), two goods, a customer, a staff member, a
// commission code and a tour of 40 seats with 12 left; numbering off.

#include "db/record.h"
#include "db/sql.h"
#include "goods/services/goodsdocuments.h"
#include "support/seed.h"

#include <QTest>

namespace mer::test {

inline void seedGoods(const db::Database& db) {
    using namespace Qt::StringLiterals;
    // Each SeedRow names its table first; surquan is the column that onHand later reads back as
    // the quantity on hand.
    const auto souvenir = [](const QString& code, const QString& name, const QString& unit, double cost,
                             double onHand) -> SeedRow {
        return {"surcode",
                {{u"surcode"_s, code},
                 {u"surdes"_s, name},
                 {u"surcount"_s, unit},
                 {u"surcost"_s, cost},
                 {u"surquan"_s, onHand}}};
    };
    // stprice is what a sale line takes as its price and stcost as its cost: G1 gives 535 and 300
    // on the screen.
    const auto goods = [](const QString& code, const QString& name, const QString& unit, double cost,
                          double price) -> SeedRow {
        return {"stcode",
                {{u"stcode"_s, code},
                 {u"stdes"_s, name},
                 {u"stcount"_s, unit},
                 {u"stcost"_s, cost},
                 {u"stprice"_s, price}}};
    };
    // All rows are written in one seedRows call before numberByHand, so any document saved
    // afterwards finds its codes already present.
    seedRows(db, {
                     souvenir(u"S1"_s, u"พวงกุญแจช้าง"_s, u"ชิ้น"_s, 25.0, 5.0),
                     souvenir(u"S2"_s, u"กระเป๋าผ้าไหม"_s, u"ใบ"_s, 120.0, 0.0),
                     goods(u"G1"_s, u"หมอนอิงลายไทย"_s, u"ใบ"_s, 300.0, 535.0),
                     goods(u"G2"_s, u"ผ้าพันคอ"_s, u"ผืน"_s, 80.0, 150.0),
                     {"Arcode",
                      {{u"Arcode"_s, u"C1"_s},
                       {u"Artitle"_s, u"คุณ"_s},
                       {u"Arname"_s, u"สมศรี มีสุข"_s},
                       {u"Araddr1"_s, u"99 ถนนพระราม 4"_s},
                       {u"Araddr2"_s, u"กรุงเทพฯ 10500"_s},
                       {u"Artel"_s, u"02-111-2222"_s},
                       {u"Arfax"_s, u"02-111-2223"_s}}},
                     {"Personcode", {{u"Personcode"_s, u"P1"_s}, {u"Personname"_s, u"นายประเสริฐ ขยันดี"_s}}},
                     {"commitcode", {{u"commitcode"_s, u"CM"_s}}},
                     {"Tourlistmain",
                      {{u"Tourcode"_s, u"T1"_s},
                       {u"Tourname"_s, u"เชียงใหม่ 3 วัน"_s},
                       {u"Tourquan"_s, 40.0},
                       {u"Tourremain"_s, 12.0},
                       {u"Tourtype"_s, u"1"_s}}},
                 });
    numberByHand(db);
}

inline double onHand(const db::Database& db, const QString& souvenir) {
    using namespace Qt::StringLiterals;
    // The scalar result is dereferenced without a check, so callers pass a seeded code such as S1
    // or S2.
    return db::number(*db::scalar(db, u"SELECT surquan FROM surcode WHERE surcode = ?"_s, {souvenir}));
}

// A souvenir line as the grid holds it.
inline QVariantMap souvenirLine(const QString& code, double quantity, const char* cost = "10") {
    using namespace Qt::StringLiterals;
    // A blank code gives a blank description, so an empty line stays empty. Suramount is
    // lineAmount(cost, quantity): S1 with 10 at "25" makes 250.00, the figure the printed receipt
    // is expected to show.
    return {{u"Surcode"_s, code},
            {u"Surdes"_s, code.isEmpty() ? QString() : u"ของชำร่วย "_s + code},
            {u"Surcount"_s, u"ชิ้น"_s},
            {u"Surcost"_s, amount(cost)},
            {u"Surquan"_s, quantity},
            {u"Suramount"_s, QVariant::fromValue(goods::lineAmount(money(cost), quantity))}};
}

// A goods line as the grid holds it.
inline QVariantMap goodsLine(int item, const QString& code, double quantity, const char* price,
                             const char* cost) {
    using namespace Qt::StringLiterals;
    // Amountcost comes from the cost and Amount from the price. For G1, 2 at 535 and 300 gives an
    // Amount of 1,070.00 and an Amountcost of 600.00.
    return {{u"Item"_s, item},
            {u"Stcode"_s, code},
            {u"Stdes"_s, code.isEmpty() ? QString() : u"สินค้า "_s + code},
            {u"Stcount"_s, u"ชิ้น"_s},
            {u"Quan"_s, quantity},
            {u"Cost"_s, amount(cost)},
            {u"Price"_s, amount(price)},
            {u"Amountcost"_s, QVariant::fromValue(goods::lineAmount(money(cost), quantity))},
            {u"Amount"_s, QVariant::fromValue(goods::lineAmount(money(price), quantity))}};
}

inline goods::Document document(const QVariantMap& head, const QList<QVariantMap>& lines) {
    goods::Document d;
    // Head keys go straight into the row, so a field the screen would compute, such as
    // Totalamount, can be handed over with any value.
    d.head = db::Row::fromMap(head);
    // Lines keep their given order; no blank rows are added, unlike a screen's grid.
    for (const QVariantMap& l : lines)
        d.lines << db::Row::fromMap(l);
    return d;
}

// A receipt or issue of `lines`, as the screen hands it over.
inline goods::Document souvenirDocument(const QString& docno, const QList<QVariantMap>& lines) {
    using namespace Qt::StringLiterals;
    // Opentype "1" is only the default; the CLI test changes the issue to "5" after building it.
    return document({{u"Docno"_s, docno},
                     {u"Days"_s, QDate(2026, 12, 12)},
                     {u"Personcode"_s, u"P1"_s},
                     {u"Personname"_s, u"นายประเสริฐ ขยันดี"_s},
                     {u"Opentype"_s, u"1"_s},
                     {u"Comments"_s, u"ของฝากลูกทัวร์"_s},
                     // What a screen may show unsaved: the save recomputes it.
                     {u"Totalamount"_s, amount("999999")}},
                    lines);
}

} // namespace mer::test
