/*
 * seedPackageBook writes its rows one table at a time through seedRows. Each call names a table
 * and its columns, and its rows give values in that column order. The function ends with one
 * UPDATE per tour on Saletourhead. That closing UPDATE only changes sales written by
 * seedReportBook, so this function has to run after that one on the same database, as
 * openReportScreen calls them. Codes such as T1, T2, A1, A2, P1 and K1 are the first book's own
 * codes, so rows of the two books refer to the same tours, customers, sellers and commission
 * codes.
 */
#pragma once
// A second small book of March 2026, added to the first (reportfixture.h),
// for the package, goods and customer-history reports: packages whose codes
// test a text range, two suppliers' price lists, five package sales (one
// whose pay type disagrees with its balance either way, one in April),
// payments of two documents alternating in date, two goods sales, souvenir
// receipts and issues (two receipts on one day), the cities the tours visit
// and the customers' additional details.

#include "reportfixture.h"

#include <utility>

namespace mer::test {

// A QVERIFY2 failure in the closing loop returns from this function early, and QTest records the
// failure against the calling test.
inline void seedPackageBook(const db::Database& db) {
    using namespace Qt::StringLiterals;
    // Every date in this book falls in 2026, and only month and day vary. So d(3, 31) is the last
    // day of the March range and d(4, 1) the first day past it.
    auto d = [](int month, int day) {
        return QDate(2026, month, day);
    };
    // Names used on several rows are held once, so that head, detail and master rows carry
    // identical text.
    const QString phuket = QStringLiteral("แพ็คเกจภูเก็ต");
    const QString malee = QStringLiteral("มาลี ขายเก่ง");
    const QString tokyo = QStringLiteral("โตเกียว"), osaka = QStringLiteral("โอซาก้า");
    const QString japan = QStringLiteral("ญี่ปุ่น"), asia = QStringLiteral("เอเชีย");
    // In text order the codes run P001 < P0099 < P010 < P011. P0099 passes P001 at its fourth
    // character ('9' > '1') and falls below P010 at its third ('0' < '1'). Read as numbers, 99
    // would instead lie past both 10 and 11.
    seedRows(db,
             {"Packagemain",
              {u"Packagecode"_s, u"Packagename"_s, u"Packagetime1"_s, u"Packagetime2"_s, u"Packagestatus"_s},
              {
                  // P0099 and P010 lie between P001 and P010 as text; P011 does not.
                  {u"P001"_s, phuket, QStringLiteral("3 วัน"), QStringLiteral("2 คืน"), u"N"_s},
                  {u"P0099"_s, QStringLiteral("แพ็คเกจเชียงใหม่"), u"4"_s, u"3"_s, u"Y"_s},
                  {u"P010"_s, QStringLiteral("แพ็คเกจกระบี่"), u"2"_s, u"1"_s, u"N"_s},
                  {u"P011"_s, QStringLiteral("แพ็คเกจพังงา"), u"2"_s, u"1"_s, u"Y"_s},
              }});
    // These are the two supplier codes that the price lists below refer to by Apcode, repeating
    // the name as Apname.
    seedRows(db, {"Apcode",
                  {u"Apcode"_s, u"Apname"_s},
                  {
                      {u"V1"_s, QStringLiteral("โรงแรมทะเลงาม")},
                      {u"V2"_s, QStringLiteral("รถเช่าสบาย")},
                  }});
    // P001 has lists from both suppliers, entered V2 before V1, so supplier order and entry order
    // differ. P0099 and P010 have no price list at all.
    seedRows(db, {"Packagepricehead",
                  {u"Packagecode"_s, u"Apcode"_s, u"Apname"_s},
                  {
                      {u"P001"_s, u"V2"_s, QStringLiteral("รถเช่าสบาย")},
                      {u"P001"_s, u"V1"_s, QStringLiteral("โรงแรมทะเลงาม")},
                      {u"P011"_s, u"V1"_s, QStringLiteral("โรงแรมทะเลงาม")},
                  }});
    // Rows are keyed by package and supplier like the heads above. P001's V1 list holds two parts,
    // 4,000 + 1,000 = 5,000, and its V2 list holds one part of 1,500.
    seedRows(db, {"Packagepricedetail",
                  {u"Packagecode"_s, u"Apcode"_s, u"Pricecode"_s, u"Part"_s, u"Price"_s},
                  {
                      {u"P001"_s, u"V2"_s, u"CAR"_s, QStringLiteral("รถรับส่ง"), u"1500"_s},
                      {u"P001"_s, u"V1"_s, u"HTL"_s, QStringLiteral("ห้องพัก"), u"4000"_s},
                      {u"P001"_s, u"V1"_s, u"CAR"_s, QStringLiteral("รถรับส่ง"), u"1000"_s},
                      {u"P011"_s, u"V1"_s, u"HTL"_s, QStringLiteral("ห้องพัก"), u"3000"_s},
                  }});
    // Each head's Totalall and Totalamountcost equal the sums of its detail rows' Amount and
    // Amountcost; for PS1, 8,000 + 2,000 = 10,000 and 6,000 + 1,000 = 7,000. Remain is Totalall
    // less Totalpay, e.g. PS2: 20,000 − 5,000 = 15,000. PS3 costs 9,000 against 8,000 sold. PS4
    // falls on 1 April, outside March. PS5, dated 10 March, is entered after PS4, so entry order
    // and date order differ.
    seedRows(db, {"Salepackagehead",
                  {u"Docno"_s, u"Days"_s, u"Packagecode"_s, u"Packagename"_s, u"Arcode"_s, u"Artitle"_s,
                   u"Arname"_s, u"Personcode"_s, u"Personname"_s, u"Commitcode"_s, u"Totalamountcost"_s,
                   u"Totalall"_s, u"Totalpay"_s, u"Remain"_s, u"Paytype"_s},
                  {
                      {u"PS1"_s, d(3, 2), u"P001"_s, phuket, u"A1"_s, QStringLiteral("นาย"),
                       QStringLiteral("สมชาย ใจดี"), u"P1"_s, malee, u"K1"_s, u"7000"_s, u"10000"_s,
                       u"10000"_s, u"0"_s, u"2"_s},
                      {u"PS2"_s, d(3, 5), u"P001"_s, phuket, u"A2"_s, QStringLiteral("นาง"),
                       QStringLiteral("สมหญิง รักไทย"), u"P1"_s, malee, u"K1"_s, u"15000"_s, u"20000"_s,
                       u"5000"_s, u"15000"_s, u"1"_s},
                      // The pay type says paid, yet 8,000.00 remains; PS5 the other way round.
                      {u"PS3"_s, d(3, 31), u"P010"_s, QStringLiteral("แพ็คเกจกระบี่"), u"A3"_s,
                       QStringLiteral("นางสาว"), QStringLiteral("วิไล แสงทอง"), u"P2"_s,
                       QStringLiteral("สมศรี มีสุข"), u"K2"_s, u"9000"_s, u"8000"_s, u"0"_s, u"8000"_s, u"2"_s},
                      {u"PS4"_s, d(4, 1), u"P001"_s, phuket, u"A1"_s, QStringLiteral("นาย"),
                       QStringLiteral("สมชาย ใจดี"), u"P1"_s, malee, u"K1"_s, u"1000"_s, u"5000"_s, u"0"_s,
                       u"5000"_s, u"1"_s},
                      {u"PS5"_s, d(3, 10), u"P010"_s, QStringLiteral("แพ็คเกจกระบี่"), u"A2"_s,
                       QStringLiteral("นาง"), QStringLiteral("สมหญิง รักไทย"), u"P1"_s, malee, u"K1"_s,
                       u"1000"_s, u"3000"_s, u"3000"_s, u"0"_s, u"1"_s},
                  }});
    // Lines join their heads by Docno, and Item numbers them within a document; PS1 alone has two
    // lines.
    seedRows(db, {"Salepackagedetail",
                  {u"Docno"_s, u"Item"_s, u"Apcode"_s, u"Pricecode"_s, u"Part"_s, u"Quan"_s, u"Amount"_s,
                   u"Amountcost"_s},
                  {
                      {u"PS1"_s, 1, u"V1"_s, u"HTL"_s, QStringLiteral("ห้องพัก"), 2.0, u"8000"_s, u"6000"_s},
                      {u"PS1"_s, 2, u"V1"_s, u"CAR"_s, QStringLiteral("รถรับส่ง"), 1.0, u"2000"_s, u"1000"_s},
                      {u"PS2"_s, 1, u"V1"_s, u"HTL"_s, QStringLiteral("ห้องพัก"), 4.0, u"20000"_s, u"15000"_s},
                      {u"PS3"_s, 1, u"V2"_s, u"CAR"_s, QStringLiteral("รถรับส่ง"), 1.0, u"8000"_s, u"9000"_s},
                      {u"PS4"_s, 1, u"V1"_s, u"HTL"_s, QStringLiteral("ห้องพัก"), 1.0, u"5000"_s, u"1000"_s},
                      {u"PS5"_s, 1, u"V1"_s, u"CAR"_s, QStringLiteral("รถรับส่ง"), 1.0, u"3000"_s, u"1000"_s},
                  }});
    // PS1's two payments of 5,000 sum to its Totalpay of 10,000. PS3 and PS4 have no payment rows,
    // matching their Totalpay of 0.
    seedRows(db, {"Salepackagepay",
                  {u"Docno"_s, u"Daypay"_s, u"Refdoc"_s, u"Part"_s, u"Paymoney"_s},
                  {
                      // The payments of PS1 and PS2 alternate in date.
                      {u"PS1"_s, d(3, 2), u"PR1"_s, QStringLiteral("มัดจำ"), u"5000"_s},
                      {u"PS2"_s, d(3, 5), u"PR2"_s, QStringLiteral("มัดจำ"), u"5000"_s},
                      {u"PS1"_s, d(3, 8), u"PR3"_s, QStringLiteral("ชำระส่วนที่เหลือ"), u"5000"_s},
                      {u"PS5"_s, d(3, 10), u"PR4"_s, QStringLiteral("ชำระเต็ม"), u"3000"_s},
                  }});
    // G2 is entered before G1 yet dated a day later, 4 against 3 March. In each head Totalprofit
    // is Totalall less Totalcost: 150 − 100 = 50 for G1 and 90 − 60 = 30 for G2.
    seedRows(db, {"Salehead",
                  {u"Docno"_s, u"Days"_s, u"Arcode"_s, u"Artitle"_s, u"Arname"_s, u"Personname"_s,
                   u"Totalcost"_s, u"Totalall"_s, u"Totalprofit"_s},
                  {
                      {u"G2"_s, d(3, 4), u"A2"_s, QStringLiteral("นาง"), QStringLiteral("สมหญิง รักไทย"), malee,
                       u"60"_s, u"90"_s, u"30"_s},
                      {u"G1"_s, d(3, 3), u"A1"_s, QStringLiteral("นาย"), QStringLiteral("สมชาย ใจดี"), malee,
                       u"100"_s, u"150"_s, u"50"_s},
                  }});
    // Amount is Quan times Price; for G1, 2 × 50 + 1 × 50 = 150, which is its Totalall.
    seedRows(db, {"Saledetail",
                  {u"Docno"_s, u"Item"_s, u"Stcode"_s, u"Stdes"_s, u"Quan"_s, u"Price"_s, u"Amount"_s},
                  {
                      {u"G1"_s, 1, u"ST1"_s, QStringLiteral("หมวก"), 2.0, u"50"_s, u"100"_s},
                      {u"G1"_s, 2, u"ST2"_s, QStringLiteral("เสื้อ"), 1.0, u"50"_s, u"50"_s},
                      {u"G2"_s, 1, u"ST1"_s, QStringLiteral("หมวก"), 3.0, u"30"_s, u"90"_s},
                  }});
    // Totalamount is the sum of the receipt's detail Suramount, e.g. IN1's 200 + 100 = 300.
    seedRows(db, {"Surinhead",
                  {u"Docno"_s, u"Days"_s, u"Personcode"_s, u"Personname"_s, u"Totalamount"_s},
                  {
                      // Two receipts of one day, numbered against their order of entry.
                      {u"IN2"_s, d(3, 6), u"P2"_s, QStringLiteral("สมศรี มีสุข"), u"50"_s},
                      {u"IN1"_s, d(3, 6), u"P1"_s, malee, u"300"_s},
                      {u"IN3"_s, d(3, 7), u"P1"_s, malee, u"10"_s},
                  }});
    // An IN2 line sits between IN1's two lines, so detail order does not group documents. Across
    // all receipts SV1 comes in 2 + 1 = 3 and SV2 1 + 1 = 2. SV1's unit cost differs between
    // documents, 100 on IN1 and 50 on IN2.
    seedRows(db, {"Surindetail",
                  {u"Docno"_s, u"Surcode"_s, u"Surdes"_s, u"Surcost"_s, u"Surquan"_s, u"Suramount"_s},
                  {
                      {u"IN1"_s, u"SV1"_s, QStringLiteral("พวงกุญแจ"), u"100"_s, 2.0, u"200"_s},
                      {u"IN2"_s, u"SV1"_s, QStringLiteral("พวงกุญแจ"), u"50"_s, 1.0, u"50"_s},
                      {u"IN1"_s, u"SV2"_s, QStringLiteral("กระเป๋า"), u"100"_s, 1.0, u"100"_s},
                      {u"IN3"_s, u"SV2"_s, QStringLiteral("กระเป๋า"), u"10"_s, 1.0, u"10"_s},
                  }});
    // OUT1 is tied to tour T1. OUT2 has a different Opentype and no tour code (QString()).
    seedRows(db, {"Surouthead",
                  {u"Docno"_s, u"Days"_s, u"Personcode"_s, u"Personname"_s, u"Opentype"_s, u"Tourcode"_s,
                   u"Totalamount"_s},
                  {
                      {u"OUT1"_s, d(3, 6), u"P1"_s, malee, u"1"_s, u"T1"_s, u"100"_s},
                      {u"OUT2"_s, d(3, 8), u"P2"_s, QStringLiteral("สมศรี มีสุข"), u"4"_s, QString(), u"50"_s},
                  }});
    // One of each item goes out, so SV1 has 3 in and 1 out and SV2 has 2 in and 1 out.
    seedRows(db, {"Suroutdetail",
                  {u"Docno"_s, u"Surcode"_s, u"Surdes"_s, u"Surcost"_s, u"Surquan"_s, u"Suramount"_s},
                  {
                      {u"OUT1"_s, u"SV1"_s, QStringLiteral("พวงกุญแจ"), u"100"_s, 1.0, u"100"_s},
                      {u"OUT2"_s, u"SV2"_s, QStringLiteral("กระเป๋า"), u"50"_s, 1.0, u"50"_s},
                  }});
    // Only P1 gets a master row; P2, named on receipts, issues and PS3, has none.
    seedRows(db, {"Personcode",
                  {u"Personcode"_s, u"Personname"_s},
                  {
                      {u"P1"_s, malee},
                  }});
    // Only ST1 has a master row; ST2, sold on G1, has none.
    seedRows(db, {"stcode",
                  {u"stcode"_s, u"stdes"_s},
                  {
                      {u"ST1"_s, QStringLiteral("หมวก")},
                  }});
    // Each row carries its city, country and continent codes together with their descriptions, and
    // JP appears twice, once per city of T1.
    seedRows(db,
             {"Tourlistcity",
              {u"Tourcode"_s, u"Citycode"_s, u"Citydes"_s, u"Countrycode"_s, u"Countrydes"_s, u"Countcode"_s,
               u"Countdes"_s},
              {
                  // T1 visits two cities of Japan, T2 one of Korea; both lie in Asia.
                  {u"T1"_s, u"TYO"_s, tokyo, u"JP"_s, japan, u"AS"_s, asia},
                  {u"T1"_s, u"OSA"_s, osaka, u"JP"_s, japan, u"AS"_s, asia},
                  {u"T2"_s, u"SEL"_s, QStringLiteral("โซล"), u"KR"_s, QStringLiteral("เกาหลี"), u"AS"_s, asia},
              }});
    // Only JP has a master row; KR, the country of T2's city, has none.
    seedRows(db, {"countrycode",
                  {u"countrycode"_s, u"countrydes"_s},
                  {
                      {u"JP"_s, japan},
                  }});
    // AS is the one continent code used by the city rows, and it has its master row here.
    seedRows(db, {"countcode",
                  {u"countcode"_s, u"countdes"_s},
                  {
                      {u"AS"_s, asia},
                  }});
    // VIP has a master row; GOLD, given to A1 below, has none.
    seedRows(db, {"optioncode",
                  {u"optioncode"_s, u"optiondes"_s},
                  {
                      {u"VIP"_s, QStringLiteral("ลูกค้าพิเศษ")},
                  }});
    // This row adds A3 beside the first book's A1 and A2, and it is the only customer row here
    // with Artel filled.
    seedRows(db, {"Arcode",
                  {u"Arcode"_s, u"Artitle"_s, u"Arname"_s, u"Artel"_s},
                  {
                      {u"A3"_s, QStringLiteral("นางสาว"), QStringLiteral("วิไล แสงทอง"), u"081-111-2222"_s},
                  }});
    // A2 is entered before A1, and A1 holds two options, so one customer yields two option rows.
    seedRows(db, {"Aroption",
                  {u"Arcode"_s, u"Optioncode"_s, u"Optiondes"_s},
                  {
                      {u"A2"_s, u"VIP"_s, QStringLiteral("ลูกค้าพิเศษ")},
                      {u"A1"_s, u"VIP"_s, QStringLiteral("ลูกค้าพิเศษ")},
                      {u"A1"_s, u"GOLD"_s, QStringLiteral("ลูกค้าทอง")},
                  }});
    // The first book's sales, of tours that begin on these days.
    for (const auto& [tour, begins] : {std::pair{u"T1"_s, d(3, 10)}, std::pair{u"T2"_s, d(3, 31)}}) {
        // This sets the first book's T1 sales (S1, S2, S4, S6) to begin on 10 March and its T2
        // sales (S3, S5) on 31 March, the same days Tourlistmain gives those tours. The date goes
        // through db::param, while the tour code is passed directly.
        const Status s = db::execute(db, u"UPDATE Saletourhead SET Beginday = ? WHERE Tourcode = ?"_s,
                                     {db::param(begins), tour});
        // On failure the error text becomes the test message, and QVERIFY2 returns at once, so
        // T2's update is skipped if T1's fails.
        QVERIFY2(s.ok(), qPrintable(s.error()));
    }
}

} // namespace mer::test
