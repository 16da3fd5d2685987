#pragma once
// The dues report's book: two tour sales and a package sale with schedules,
// one of them paid in full.

#include "salepackage/salepackagefixture.h"
#include "saletour/salefixture.h"
#include "support/seed.h"

#include "tours/saletour/services/saletourservice.h"

#include <QTest>

namespace mer::test {

// Tour sale T1 (21,400; 5,000 paid): deposit 6,420 by 19/12/2026, balance
// 14,980 by 30/1/2027. Package sale P1 (29,000; nothing paid): 10,000 by
// 5/1/2027, 19,000 by 15/2/2027. Tour sale T2 is paid in full.
inline void seedDueBook(const db::Database& db) {
    using namespace Qt::StringLiterals;
    numberByHand(db);
    seedPackageSaleCodes(db);
    seedSaleTour(db);
    const auto tourSale = [&](const QString& docno, const Money& paid) {
        tours::TourSale s;
        s.head = {{u"Docno"_s, docno},           {u"Days"_s, QDate(2026, 12, 12)},
                  {u"Tourcode"_s, u"EU01"_s},    {u"Salequan"_s, 1.0},
                  {u"Salestatus"_s, u"CNF"_s},   {u"Saletaxtype"_s, u"1"_s},
                  {u"Taxrate"_s, 7.0},           {u"Arcode"_s, u"C001"_s},
                  {u"Arname"_s, u"สมชาย ใจดี"_s}, {u"Artel"_s, u"081-111-2222"_s}};
        s.lines.append({{u"Recvcode"_s, u"ADT"_s},
                        {u"Tourprice"_s, QVariant::fromValue(money("21400"))},
                        {u"Quan"_s, 1.0},
                        {u"Amount"_s, QVariant::fromValue(money("21400"))}});
        s.payments = {{QDate(2026, 12, 12), {}, {}, paid}};
        s.dues = {{QDate(2026, 12, 19), money("6420"), {}}, {QDate(2027, 1, 30), money("14980"), {}}};
        auto saved = tours::saveNew(db, s);
        QVERIFY2(saved.ok(), qPrintable(saved.message()));
    };
    tourSale(u"T1"_s, money("5000"));
    tourSale(u"T2"_s, money("21400"));
    packages::PackageSale p = packageSale(u"P1"_s);
    p.head.set(u"Arname"_s, u"วิภา รักเที่ยว"_s);
    p.dues = {{QDate(2027, 1, 5), money("10000"), {}}, {QDate(2027, 2, 15), money("19000"), {}}};
    auto saved = packages::saveSale(db, p);
    QVERIFY2(saved.ok(), qPrintable(saved.message()));
}

} // namespace mer::test
