/*
 * seedReportBook fills one database with fixed rows through seedRows, one call per table, each
 * giving column names and rows whose values follow them by position. Head and detail tables join
 * on Docno, and other tables join through shared codes such as Tourcode, Arcode and Commitcode.
 * ReportBooks::run sets kMarchFirst and kMarchLast as each report's daybegin and dayend, so rows
 * dated 31 March and 1 April test both edges of that range. seedPackageBook runs after this
 * function, adds its own tables and rewrites Beginday on the Saletourhead rows written here.
 */
#pragma once
// A small book of March 2026 for the report screens: four tours, three
// commission codes (per head, per cent, a third type), six sales (one on the
// last day of the month, one on the day after, one whose commission code has
// no row, one of three lines), payments of two documents alternating in date,
// two cost documents and a rooming list of four travellers.

#include "db/sql.h"
#include "support/seed.h"

#include <QDate>
#include <QTest>

namespace mer::test {

// S1 falls on 1 March and S3 on 31 March, exactly on these two days, while S4 on 1 April lies one
// day past.
inline const QDate kMarchFirst(2026, 3, 1);
inline const QDate kMarchLast(2026, 3, 31);

inline void seedReportBook(const db::Database& db) {
    using namespace Qt::StringLiterals;
    // The year is fixed at 2026, so d(4, 1) is the day after kMarchLast.
    auto d = [](int month, int day) {
        return QDate(2026, month, day);
    };
    // The two tour names are held once so that tour, sale, cost and rooming rows carry identical
    // text.
    const QString japan = QStringLiteral("ทัวร์ญี่ปุ่น โตเกียว");
    const QString korea = QStringLiteral("ทัวร์เกาหลี โซล");
    // Totalday counts both ends: T1 runs 10 to 15 March, 6 days, and T2 runs 31 March to 4 April,
    // 5 days. T1 has 10 of 20 places remaining and T2 4 of 8. T3 alone has Tourstatus Y.
    seedRows(db, {"Tourlistmain",
                  {u"Tourcode"_s, u"Tourname"_s, u"Tourquan"_s, u"Tourreader"_s, u"Tourremain"_s,
                   u"Tourtype"_s, u"Beginday"_s, u"Endday"_s, u"Totalday"_s, u"Totalroom"_s, u"Tourstatus"_s},
                  {
                      {u"T1"_s, japan, 20.0, 1.0, 10.0, u"1"_s, d(3, 10), d(3, 15), 6.0, 10.0, u"N"_s},
                      {u"T2"_s, korea, 8.0, 1.0, 4.0, u"2"_s, d(3, 31), d(4, 4), 5.0, 4.0, u"N"_s},
                      {u"T3"_s, QStringLiteral("ทัวร์จีน ปักกิ่ง"), 30.0, 2.0, 30.0, u"1"_s, d(3, 20), d(3, 24),
                       5.0, 15.0, u"Y"_s},
                      {u"T4"_s, QStringLiteral("ทัวร์ลาว"), 10.0, 1.0, 10.0, u"1"_s, d(4, 1), d(4, 3), 3.0, 5.0,
                       u"N"_s},
                  }});
    // T2 has no list prices. The sales below carry their own prices; S1, for instance, charges
    // 10,000 for ADT against T1's listed 30,000.
    seedRows(db, {"Tourlistprice",
                  {u"Tourcode"_s, u"Recvcode"_s, u"Recvdes"_s, u"Tourprice"_s},
                  {
                      {u"T1"_s, u"ADT"_s, QStringLiteral("ผู้ใหญ่"), 30000.0},
                      {u"T1"_s, u"CHD"_s, QStringLiteral("เด็ก"), 25000.0},
                      {u"T3"_s, u"ADT"_s, QStringLiteral("ผู้ใหญ่"), 18000.0},
                      {u"T4"_s, u"ADT"_s, QStringLiteral("ผู้ใหญ่"), 9000.0},
                  }});
    // The three codes differ only in committype. In each, commitsale plus commitcenter equals
    // commitrate: 6 + 4 = 10.
    seedRows(db, {"commitcode",
                  {u"commitcode"_s, u"committype"_s, u"commitrate"_s, u"commitsale"_s, u"commitcenter"_s},
                  {
                      {u"K1"_s, u"1"_s, 10.0, 6.0, 4.0},
                      {u"K2"_s, u"2"_s, 10.0, 6.0, 4.0},
                      {u"K3"_s, u"3"_s, 10.0, 6.0, 4.0},
                  }});
    // Remain is Totalall less Totalpay, e.g. S2: 20,000 − 5,000 = 15,000. S5 carries the
    // commission code ZZ. S4 of 1 April is entered before S5 of 10 March, so entry order and date
    // order differ. S3 is W/L and S6 is CNL beside four CNF sales.
    seedRows(db, {"Saletourhead",
                  {u"Docno"_s, u"Days"_s, u"Tourcode"_s, u"Tourname"_s, u"Tourtype"_s, u"Tourquan"_s,
                   u"Salequan"_s, u"Arcode"_s, u"Artitle"_s, u"Arname"_s, u"Salestatus"_s, u"Personcode"_s,
                   u"Personname"_s, u"Commitcode"_s, u"Totalall"_s, u"Totalpay"_s, u"Remain"_s, u"Paytype"_s},
                  {
                      {u"S1"_s, d(3, 1), u"T1"_s, japan, u"1"_s, 20.0, 1.0, u"A1"_s, QStringLiteral("นาย"),
                       QStringLiteral("สมชาย ใจดี"), u"CNF"_s, u"P1"_s, QStringLiteral("มาลี ขายเก่ง"), u"K1"_s,
                       u"10000"_s, u"10000"_s, u"0"_s, u"2"_s},
                      {u"S2"_s, d(3, 5), u"T1"_s, japan, u"1"_s, 20.0, 2.0, u"A2"_s, QStringLiteral("นาง"),
                       QStringLiteral("สมหญิง รักไทย"), u"CNF"_s, u"P1"_s, QStringLiteral("มาลี ขายเก่ง"),
                       u"K1"_s, u"20000"_s, u"5000"_s, u"15000"_s, u"1"_s},
                      {u"S3"_s, d(3, 31), u"T2"_s, korea, u"2"_s, 8.0, 3.0, u"A3"_s, QStringLiteral("นางสาว"),
                       QStringLiteral("วิไล แสงทอง"), u"W/L"_s, u"P2"_s, QStringLiteral("สมศรี มีสุข"), u"K2"_s,
                       u"30000"_s, u"0"_s, u"30000"_s, u"1"_s},
                      {u"S4"_s, d(4, 1), u"T1"_s, japan, u"1"_s, 20.0, 1.0, u"A1"_s, QStringLiteral("นาย"),
                       QStringLiteral("สมชาย ใจดี"), u"CNF"_s, u"P1"_s, QStringLiteral("มาลี ขายเก่ง"), u"K1"_s,
                       u"10000"_s, u"0"_s, u"10000"_s, u"1"_s},
                      {u"S5"_s, d(3, 10), u"T2"_s, korea, u"2"_s, 8.0, 1.0, u"A2"_s, QStringLiteral("นาง"),
                       QStringLiteral("สมหญิง รักไทย"), u"CNF"_s, u"P2"_s, QStringLiteral("สมศรี มีสุข"), u"ZZ"_s,
                       u"5000"_s, u"5000"_s, u"0"_s, u"2"_s},
                      {u"S6"_s, d(3, 12), u"T1"_s, japan, u"1"_s, 20.0, 1.0, u"A3"_s,
                       QStringLiteral("นางสาว"), QStringLiteral("วิไล แสงทอง"), u"CNL"_s, u"P3"_s,
                       QStringLiteral("ปรีชา ชาญขาย"), u"K3"_s, u"10000"_s, u"10000"_s, u"0"_s, u"2"_s},
                  }});
    // Each Amount is Tourprice × Quan, e.g. S2: 10,000 × 2 = 20,000. Each sale's lines sum to its
    // Totalall; S3's give 24,000 + 5,000 + 1,000 = 30,000.
    seedRows(db, {"Saletourdetail",
                  {u"Docno"_s, u"Recvcode"_s, u"Recvdes"_s, u"Tourprice"_s, u"Quan"_s, u"Amount"_s},
                  {
                      {u"S1"_s, u"ADT"_s, QStringLiteral("ผู้ใหญ่"), 10000.0, 1.0, u"10000"_s},
                      {u"S2"_s, u"ADT"_s, QStringLiteral("ผู้ใหญ่"), 10000.0, 2.0, u"20000"_s},
                      // Three lines of one sale of three places.
                      {u"S3"_s, u"ADT"_s, QStringLiteral("ผู้ใหญ่"), 12000.0, 2.0, u"24000"_s},
                      {u"S3"_s, u"CHD"_s, QStringLiteral("เด็ก"), 5000.0, 1.0, u"5000"_s},
                      {u"S3"_s, u"VISA"_s, QStringLiteral("ค่าวีซ่า"), 1000.0, 1.0, u"1000"_s},
                      {u"S4"_s, u"ADT"_s, QStringLiteral("ผู้ใหญ่"), 10000.0, 1.0, u"10000"_s},
                      {u"S5"_s, u"ADT"_s, QStringLiteral("ผู้ใหญ่"), 5000.0, 1.0, u"5000"_s},
                      {u"S6"_s, u"ADT"_s, QStringLiteral("ผู้ใหญ่"), 10000.0, 1.0, u"10000"_s},
                  }});
    // S1's payments of 5,000 on 1 and 8 March add up to its Totalpay of 10,000. S2 and S5 each pay
    // once.
    seedRows(db, {"Saletourpay",
                  {u"Docno"_s, u"Daypay"_s, u"Refdoc"_s, u"Part"_s, u"Paymoney"_s},
                  {
                      // The payments of S1 and S2 alternate in date.
                      {u"S1"_s, d(3, 1), u"RC1"_s, QStringLiteral("มัดจำ"), u"5000"_s},
                      {u"S2"_s, d(3, 5), u"RC2"_s, QStringLiteral("มัดจำ"), u"5000"_s},
                      {u"S1"_s, d(3, 8), u"RC3"_s, QStringLiteral("ชำระส่วนที่เหลือ"), u"5000"_s},
                      {u"S5"_s, d(3, 10), u"RC4"_s, QStringLiteral("ชำระเต็ม"), u"5000"_s},
                  }});
    // Totalall is Totalsale less Sumcost: 11,200 − 10,000 = 1,200 for CT1, 500 − 1,000 = −500 for
    // CT2, and 100 − 100 = 0 for CT3. CT3 is dated 1 April, for T4, which begins that day.
    seedRows(db, {"Costhead",
                  {u"Docno"_s, u"Days"_s, u"Tourcode"_s, u"Tourname"_s, u"Tourtype"_s, u"Tourquan"_s,
                   u"Realquan"_s, u"Sumcost"_s, u"Totalsale"_s, u"Totalpay"_s, u"Totalall"_s},
                  {
                      {u"CT1"_s, d(3, 2), u"T1"_s, japan, u"1"_s, 20.0, 4.0, u"10000"_s, u"11200"_s,
                       u"11200"_s, u"1200"_s},
                      {u"CT2"_s, d(3, 3), u"T2"_s, korea, u"2"_s, 8.0, 0.0, u"1000"_s, u"500"_s, u"500"_s,
                       u"-500"_s},
                      {u"CT3"_s, d(4, 1), u"T4"_s, QStringLiteral("ทัวร์ลาว"), u"1"_s, 10.0, 2.0, u"100"_s,
                       u"100"_s, u"100"_s, u"0"_s},
                  }});
    // Amountcost is Costquan × Cost, e.g. CT1: 2 × 1,000 = 2,000. CT1 holds both a T row and a C
    // row for the same Costcode HOTEL.
    seedRows(db, {"Costdetail",
                  {u"Docno"_s, u"Costcode"_s, u"Costdes"_s, u"Costquan"_s, u"Cost"_s, u"Amountcost"_s,
                   u"Costtype"_s},
                  {
                      {u"CT1"_s, u"HOTEL"_s, QStringLiteral("ค่าโรงแรม"), 2.0, u"1000"_s, u"2000"_s, u"T"_s},
                      {u"CT1"_s, u"HOTEL"_s, QStringLiteral("ค่าโรงแรม"), 1.0, u"500"_s, u"500"_s, u"C"_s},
                      {u"CT2"_s, u"HOTEL"_s, QStringLiteral("ค่าโรงแรม"), 1.0, u"700"_s, u"700"_s, u"T"_s},
                      {u"CT2"_s, u"BUS"_s, QStringLiteral("ค่ารถ"), 1.0, u"300"_s, u"300"_s, u"T"_s},
                      {u"CT3"_s, u"BUS"_s, QStringLiteral("ค่ารถ"), 1.0, u"100"_s, u"100"_s, u"T"_s},
                  }});
    // Amountprice is Pricequan × Price and equals each head's Totalsale, e.g. 4 × 2,800 = 11,200
    // for CT1.
    seedRows(db, {"Pricedetail",
                  {u"Docno"_s, u"Recvcode"_s, u"Recvdes"_s, u"Pricequan"_s, u"Price"_s, u"Amountprice"_s},
                  {
                      {u"CT1"_s, u"ADT"_s, QStringLiteral("ผู้ใหญ่"), 4.0, u"2800"_s, u"11200"_s},
                      {u"CT2"_s, u"ADT"_s, QStringLiteral("ผู้ใหญ่"), 1.0, u"500"_s, u"500"_s},
                      {u"CT3"_s, u"ADT"_s, QStringLiteral("ผู้ใหญ่"), 1.0, u"100"_s, u"100"_s},
                  }});
    // Only A1 and A2 get customer rows here. A3, named on S3 and S6, gets its row from
    // seedPackageBook.
    seedRows(db, {"Arcode",
                  {u"Arcode"_s, u"Artitle"_s, u"Arname"_s},
                  {
                      {u"A1"_s, QStringLiteral("นาย"), QStringLiteral("สมชาย ใจดี")},
                      {u"A2"_s, QStringLiteral("นาง"), QStringLiteral("สมหญิง รักไทย")},
                  }});
    // This is one rooming list, for tour T1.
    seedRows(db, {"Roomlisthead",
                  {u"Docno"_s, u"Days"_s, u"Tourcode"_s, u"Tourname"_s},
                  {
                      {u"RL1"_s, d(3, 1), u"T1"_s, japan},
                  }});
    // Itemcode runs 4, 2, 1, 3 in entry order. Room 101 holds two travellers, and A1 is listed
    // twice, in rooms 101 and 102. Only A9's row has ArnameT filled.
    seedRows(
        db, {"Roomlistdetail",
             {u"Docno"_s, u"Itemcode"_s, u"Arcode"_s, u"Artitleeng"_s, u"Arfirstname"_s, u"Arfamilyname"_s,
              u"Roomno"_s, u"ArnameT"_s},
             {
                 // Listed out of room order; A9 has no customer record.
                 {u"RL1"_s, 4, u"A9"_s, u"MR"_s, u"JOHN"_s, u"SMITH"_s, u"103"_s, QStringLiteral("จอห์น สมิธ")},
                 {u"RL1"_s, 2, u"A2"_s, u"MRS"_s, u"SOMYING"_s, u"RAKTHAI"_s, u"101"_s, QString()},
                 {u"RL1"_s, 1, u"A1"_s, u"MR"_s, u"SOMCHAI"_s, u"JAIDEE"_s, u"101"_s, QString()},
                 {u"RL1"_s, 3, u"A1"_s, u"MR"_s, u"SOMCHAI"_s, u"JAIDEE"_s, u"102"_s, QString()},
             }});
}

} // namespace mer::test
