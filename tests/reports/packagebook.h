#pragma once
// A second small book of March 2026, added to the first (reportfixture.h),
// for the package, goods and customer-history reports: packages whose codes
// test a text range, two suppliers' price lists, five package sales (one
// whose pay type disagrees with its balance either way, one in April),
// payments of two documents alternating in date, two goods sales, souvenir
// receipts and issues (two receipts on one day), the cities the tours visit
// and the customers' additional details.

#include "reportfixture.h"

namespace mer::test {

inline void seedPackageBook(const db::Database& db) {
    using namespace Qt::StringLiterals;
    auto d = [](int month, int day) {
        return db::param(QDate(2026, month, day));
    };
    const QString package = QStringLiteral(
        "INSERT INTO Packagemain (Packagecode, Packagename, Packagetime1, Packagetime2, Packagestatus) "
        "VALUES (?, ?, ?, ?, ?)");
    const QString priceHead =
        QStringLiteral("INSERT INTO Packagepricehead (Packagecode, Apcode, Apname) VALUES (?, ?, ?)");
    const QString priceLine = QStringLiteral("INSERT INTO Packagepricedetail (Packagecode, Apcode, "
                                             "Pricecode, Part, Price) VALUES (?, ?, ?, ?, ?)");
    const QString sale = QStringLiteral(
        "INSERT INTO Salepackagehead (Docno, Days, Packagecode, Packagename, Arcode, Artitle, Arname, "
        "Personcode, Personname, Commitcode, Totalamountcost, Totalall, Totalpay, Remain, Paytype) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const QString line = QStringLiteral(
        "INSERT INTO Salepackagedetail (Docno, Item, Apcode, Pricecode, Part, Quan, Amount, Amountcost) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    const QString pay = QStringLiteral(
        "INSERT INTO Salepackagepay (Docno, Daypay, Refdoc, Part, Paymoney) VALUES (?, ?, ?, ?, ?)");
    const QString goodsSale = QStringLiteral(
        "INSERT INTO Salehead (Docno, Days, Arcode, Artitle, Arname, Personname, Totalcost, Totalall, "
        "Totalprofit) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const QString goodsLine = QStringLiteral("INSERT INTO Saledetail (Docno, Item, Stcode, Stdes, Quan, "
                                             "Price, Amount) VALUES (?, ?, ?, ?, ?, ?, ?)");
    const QString receipt = QStringLiteral(
        "INSERT INTO Surinhead (Docno, Days, Personcode, Personname, Totalamount) VALUES (?, ?, ?, ?, ?)");
    const QString receiptLine = QStringLiteral("INSERT INTO Surindetail (Docno, Surcode, Surdes, Surcost, "
                                               "Surquan, Suramount) VALUES (?, ?, ?, ?, ?, ?)");
    const QString issue = QStringLiteral(
        "INSERT INTO Surouthead (Docno, Days, Personcode, Personname, Opentype, Tourcode, Totalamount) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)");
    const QString issueLine = QStringLiteral("INSERT INTO Suroutdetail (Docno, Surcode, Surdes, Surcost, "
                                             "Surquan, Suramount) VALUES (?, ?, ?, ?, ?, ?)");
    const QString city = QStringLiteral("INSERT INTO Tourlistcity (Tourcode, Citycode, Citydes, Countrycode, "
                                        "Countrydes, Countcode, Countdes) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?)");
    const QString phuket = QStringLiteral("แพ็คเกจภูเก็ต");
    const QString malee = QStringLiteral("มาลี ขายเก่ง");
    const QString tokyo = QStringLiteral("โตเกียว"), osaka = QStringLiteral("โอซาก้า");
    const QString japan = QStringLiteral("ญี่ปุ่น"), asia = QStringLiteral("เอเชีย");
    const QList<QPair<QString, QVariantList>> rows{
        // P0099 and P010 lie between P001 and P010 as text; P011 does not.
        {package, {u"P001"_s, phuket, QStringLiteral("3 วัน"), QStringLiteral("2 คืน"), u"N"_s}},
        {package, {u"P0099"_s, QStringLiteral("แพ็คเกจเชียงใหม่"), u"4"_s, u"3"_s, u"Y"_s}},
        {package, {u"P010"_s, QStringLiteral("แพ็คเกจกระบี่"), u"2"_s, u"1"_s, u"N"_s}},
        {package, {u"P011"_s, QStringLiteral("แพ็คเกจพังงา"), u"2"_s, u"1"_s, u"Y"_s}},
        {QStringLiteral("INSERT INTO Apcode (Apcode, Apname) VALUES (?, ?)"),
         {u"V1"_s, QStringLiteral("โรงแรมทะเลงาม")}},
        {QStringLiteral("INSERT INTO Apcode (Apcode, Apname) VALUES (?, ?)"),
         {u"V2"_s, QStringLiteral("รถเช่าสบาย")}},
        {priceHead, {u"P001"_s, u"V2"_s, QStringLiteral("รถเช่าสบาย")}},
        {priceHead, {u"P001"_s, u"V1"_s, QStringLiteral("โรงแรมทะเลงาม")}},
        {priceHead, {u"P011"_s, u"V1"_s, QStringLiteral("โรงแรมทะเลงาม")}},
        {priceLine, {u"P001"_s, u"V2"_s, u"CAR"_s, QStringLiteral("รถรับส่ง"), u"1500"_s}},
        {priceLine, {u"P001"_s, u"V1"_s, u"HTL"_s, QStringLiteral("ห้องพัก"), u"4000"_s}},
        {priceLine, {u"P001"_s, u"V1"_s, u"CAR"_s, QStringLiteral("รถรับส่ง"), u"1000"_s}},
        {priceLine, {u"P011"_s, u"V1"_s, u"HTL"_s, QStringLiteral("ห้องพัก"), u"3000"_s}},
        {sale,
         {u"PS1"_s, d(3, 2), u"P001"_s, phuket, u"A1"_s, QStringLiteral("นาย"), QStringLiteral("สมชาย ใจดี"),
          u"P1"_s, malee, u"K1"_s, u"7000"_s, u"10000"_s, u"10000"_s, u"0"_s, u"2"_s}},
        {sale,
         {u"PS2"_s, d(3, 5), u"P001"_s, phuket, u"A2"_s, QStringLiteral("นาง"), QStringLiteral("สมหญิง รักไทย"),
          u"P1"_s, malee, u"K1"_s, u"15000"_s, u"20000"_s, u"5000"_s, u"15000"_s, u"1"_s}},
        // The pay type says paid, yet 8,000.00 remains; PS5 the other way round.
        {sale,
         {u"PS3"_s, d(3, 31), u"P010"_s, QStringLiteral("แพ็คเกจกระบี่"), u"A3"_s, QStringLiteral("นางสาว"),
          QStringLiteral("วิไล แสงทอง"), u"P2"_s, QStringLiteral("สมศรี มีสุข"), u"K2"_s, u"9000"_s, u"8000"_s,
          u"0"_s, u"8000"_s, u"2"_s}},
        {sale,
         {u"PS4"_s, d(4, 1), u"P001"_s, phuket, u"A1"_s, QStringLiteral("นาย"), QStringLiteral("สมชาย ใจดี"),
          u"P1"_s, malee, u"K1"_s, u"1000"_s, u"5000"_s, u"0"_s, u"5000"_s, u"1"_s}},
        {sale,
         {u"PS5"_s, d(3, 10), u"P010"_s, QStringLiteral("แพ็คเกจกระบี่"), u"A2"_s, QStringLiteral("นาง"),
          QStringLiteral("สมหญิง รักไทย"), u"P1"_s, malee, u"K1"_s, u"1000"_s, u"3000"_s, u"3000"_s, u"0"_s,
          u"1"_s}},
        {line, {u"PS1"_s, 1, u"V1"_s, u"HTL"_s, QStringLiteral("ห้องพัก"), 2.0, u"8000"_s, u"6000"_s}},
        {line, {u"PS1"_s, 2, u"V1"_s, u"CAR"_s, QStringLiteral("รถรับส่ง"), 1.0, u"2000"_s, u"1000"_s}},
        {line, {u"PS2"_s, 1, u"V1"_s, u"HTL"_s, QStringLiteral("ห้องพัก"), 4.0, u"20000"_s, u"15000"_s}},
        {line, {u"PS3"_s, 1, u"V2"_s, u"CAR"_s, QStringLiteral("รถรับส่ง"), 1.0, u"8000"_s, u"9000"_s}},
        {line, {u"PS4"_s, 1, u"V1"_s, u"HTL"_s, QStringLiteral("ห้องพัก"), 1.0, u"5000"_s, u"1000"_s}},
        {line, {u"PS5"_s, 1, u"V1"_s, u"CAR"_s, QStringLiteral("รถรับส่ง"), 1.0, u"3000"_s, u"1000"_s}},
        // The payments of PS1 and PS2 alternate in date.
        {pay, {u"PS1"_s, d(3, 2), u"PR1"_s, QStringLiteral("มัดจำ"), u"5000"_s}},
        {pay, {u"PS2"_s, d(3, 5), u"PR2"_s, QStringLiteral("มัดจำ"), u"5000"_s}},
        {pay, {u"PS1"_s, d(3, 8), u"PR3"_s, QStringLiteral("ชำระส่วนที่เหลือ"), u"5000"_s}},
        {pay, {u"PS5"_s, d(3, 10), u"PR4"_s, QStringLiteral("ชำระเต็ม"), u"3000"_s}},
        {goodsSale,
         {u"G2"_s, d(3, 4), u"A2"_s, QStringLiteral("นาง"), QStringLiteral("สมหญิง รักไทย"), malee, u"60"_s,
          u"90"_s, u"30"_s}},
        {goodsSale,
         {u"G1"_s, d(3, 3), u"A1"_s, QStringLiteral("นาย"), QStringLiteral("สมชาย ใจดี"), malee, u"100"_s,
          u"150"_s, u"50"_s}},
        {goodsLine, {u"G1"_s, 1, u"ST1"_s, QStringLiteral("หมวก"), 2.0, u"50"_s, u"100"_s}},
        {goodsLine, {u"G1"_s, 2, u"ST2"_s, QStringLiteral("เสื้อ"), 1.0, u"50"_s, u"50"_s}},
        {goodsLine, {u"G2"_s, 1, u"ST1"_s, QStringLiteral("หมวก"), 3.0, u"30"_s, u"90"_s}},
        // Two receipts of one day, numbered against their order of entry.
        {receipt, {u"IN2"_s, d(3, 6), u"P2"_s, QStringLiteral("สมศรี มีสุข"), u"50"_s}},
        {receipt, {u"IN1"_s, d(3, 6), u"P1"_s, malee, u"300"_s}},
        {receipt, {u"IN3"_s, d(3, 7), u"P1"_s, malee, u"10"_s}},
        {receiptLine, {u"IN1"_s, u"SV1"_s, QStringLiteral("พวงกุญแจ"), u"100"_s, 2.0, u"200"_s}},
        {receiptLine, {u"IN2"_s, u"SV1"_s, QStringLiteral("พวงกุญแจ"), u"50"_s, 1.0, u"50"_s}},
        {receiptLine, {u"IN1"_s, u"SV2"_s, QStringLiteral("กระเป๋า"), u"100"_s, 1.0, u"100"_s}},
        {receiptLine, {u"IN3"_s, u"SV2"_s, QStringLiteral("กระเป๋า"), u"10"_s, 1.0, u"10"_s}},
        {issue, {u"OUT1"_s, d(3, 6), u"P1"_s, malee, u"1"_s, u"T1"_s, u"100"_s}},
        {issue, {u"OUT2"_s, d(3, 8), u"P2"_s, QStringLiteral("สมศรี มีสุข"), u"4"_s, QString(), u"50"_s}},
        {issueLine, {u"OUT1"_s, u"SV1"_s, QStringLiteral("พวงกุญแจ"), u"100"_s, 1.0, u"100"_s}},
        {issueLine, {u"OUT2"_s, u"SV2"_s, QStringLiteral("กระเป๋า"), u"50"_s, 1.0, u"50"_s}},
        {QStringLiteral("INSERT INTO Personcode (Personcode, Personname) VALUES (?, ?)"), {u"P1"_s, malee}},
        {QStringLiteral("INSERT INTO stcode (stcode, stdes) VALUES (?, ?)"),
         {u"ST1"_s, QStringLiteral("หมวก")}},
        // T1 visits two cities of Japan, T2 one of Korea; both lie in Asia.
        {city, {u"T1"_s, u"TYO"_s, tokyo, u"JP"_s, japan, u"AS"_s, asia}},
        {city, {u"T1"_s, u"OSA"_s, osaka, u"JP"_s, japan, u"AS"_s, asia}},
        {city, {u"T2"_s, u"SEL"_s, QStringLiteral("โซล"), u"KR"_s, QStringLiteral("เกาหลี"), u"AS"_s, asia}},
        {QStringLiteral("INSERT INTO countrycode (countrycode, countrydes) VALUES (?, ?)"), {u"JP"_s, japan}},
        {QStringLiteral("INSERT INTO countcode (countcode, countdes) VALUES (?, ?)"), {u"AS"_s, asia}},
        {QStringLiteral("INSERT INTO optioncode (optioncode, optiondes) VALUES (?, ?)"),
         {u"VIP"_s, QStringLiteral("ลูกค้าพิเศษ")}},
        {QStringLiteral("INSERT INTO Arcode (Arcode, Artitle, Arname, Artel) VALUES (?, ?, ?, ?)"),
         {u"A3"_s, QStringLiteral("นางสาว"), QStringLiteral("วิไล แสงทอง"), u"081-111-2222"_s}},
        {QStringLiteral("INSERT INTO Aroption (Arcode, Optioncode, Optiondes) VALUES (?, ?, ?)"),
         {u"A2"_s, u"VIP"_s, QStringLiteral("ลูกค้าพิเศษ")}},
        {QStringLiteral("INSERT INTO Aroption (Arcode, Optioncode, Optiondes) VALUES (?, ?, ?)"),
         {u"A1"_s, u"VIP"_s, QStringLiteral("ลูกค้าพิเศษ")}},
        {QStringLiteral("INSERT INTO Aroption (Arcode, Optioncode, Optiondes) VALUES (?, ?, ?)"),
         {u"A1"_s, u"GOLD"_s, QStringLiteral("ลูกค้าทอง")}},
        {QStringLiteral("UPDATE Saletourhead SET Beginday = ? WHERE Tourcode = ?"), {d(3, 10), u"T1"_s}},
        {QStringLiteral("UPDATE Saletourhead SET Beginday = ? WHERE Tourcode = ?"), {d(3, 31), u"T2"_s}},
    };
    for (const auto& [sql, params] : rows) {
        const Status s = db::execute(db, sql, params);
        QVERIFY2(s.ok(), qPrintable(s.error()));
    }
}

} // namespace mer::test
