#pragma once
// A small book of March 2026 for the report screens: four tours, three
// commission codes (per head, per cent, a third type), six sales (one on the
// last day of the month, one on the day after, one whose commission code has
// no row, one of three lines), payments of two documents alternating in date,
// two cost documents and a rooming list of four travellers.

#include "db/sql.h"

#include <QDate>
#include <QTest>

namespace mer::test {

inline const QDate kMarchFirst(2026, 3, 1);
inline const QDate kMarchLast(2026, 3, 31);

inline void seedReportBook(const db::Database& db) {
    using namespace Qt::StringLiterals;
    auto d = [](int month, int day) {
        return db::param(QDate(2026, month, day));
    };
    const QString tour = QStringLiteral(
        "INSERT INTO Tourlistmain (Tourcode, Tourname, Tourquan, Tourreader, Tourremain, Tourtype, "
        "Beginday, Endday, Totalday, Totalroom, Tourstatus) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const QString price = QStringLiteral(
        "INSERT INTO Tourlistprice (Tourcode, Recvcode, Recvdes, Tourprice) VALUES (?, ?, ?, ?)");
    const QString commission = QStringLiteral("INSERT INTO commitcode (commitcode, committype, commitrate, "
                                              "commitsale, commitcenter) VALUES (?, ?, ?, ?, ?)");
    const QString sale = QStringLiteral(
        "INSERT INTO Saletourhead (Docno, Days, Tourcode, Tourname, Tourtype, Tourquan, Salequan, Arcode, "
        "Artitle, "
        "Arname, Salestatus, Personcode, Personname, Commitcode, Totalall, Totalpay, Remain, Paytype) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const QString line = QStringLiteral("INSERT INTO Saletourdetail (Docno, Recvcode, Recvdes, Tourprice, "
                                        "Quan, Amount) VALUES (?, ?, ?, ?, ?, ?)");
    const QString pay = QStringLiteral(
        "INSERT INTO Saletourpay (Docno, Daypay, Refdoc, Part, Paymoney) VALUES (?, ?, ?, ?, ?)");
    const QString costHead = QStringLiteral("INSERT INTO Costhead (Docno, Days, Tourcode, Tourname, "
                                            "Tourtype, Tourquan, Realquan, Sumcost, Totalsale, "
                                            "Totalpay, Totalall) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const QString costLine = QStringLiteral(
        "INSERT INTO Costdetail (Docno, Costcode, Costdes, Costquan, Cost, Amountcost, Costtype) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)");
    const QString priceLine = QStringLiteral("INSERT INTO Pricedetail (Docno, Recvcode, Recvdes, Pricequan, "
                                             "Price, Amountprice) VALUES (?, ?, ?, ?, ?, ?)");
    const QString traveller = QStringLiteral(
        "INSERT INTO Roomlistdetail (Docno, Itemcode, Arcode, Artitleeng, Arfirstname, Arfamilyname, Roomno, "
        "ArnameT) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    const QString japan = QStringLiteral("ทัวร์ญี่ปุ่น โตเกียว");
    const QString korea = QStringLiteral("ทัวร์เกาหลี โซล");
    const QList<QPair<QString, QVariantList>> rows{
        {tour, {u"T1"_s, japan, 20.0, 1.0, 10.0, u"1"_s, d(3, 10), d(3, 15), 6.0, 10.0, u"N"_s}},
        {tour, {u"T2"_s, korea, 8.0, 1.0, 4.0, u"2"_s, d(3, 31), d(4, 4), 5.0, 4.0, u"N"_s}},
        {tour,
         {u"T3"_s, QStringLiteral("ทัวร์จีน ปักกิ่ง"), 30.0, 2.0, 30.0, u"1"_s, d(3, 20), d(3, 24), 5.0, 15.0,
          u"Y"_s}},
        {tour,
         {u"T4"_s, QStringLiteral("ทัวร์ลาว"), 10.0, 1.0, 10.0, u"1"_s, d(4, 1), d(4, 3), 3.0, 5.0, u"N"_s}},
        {price, {u"T1"_s, u"ADT"_s, QStringLiteral("ผู้ใหญ่"), 30000.0}},
        {price, {u"T1"_s, u"CHD"_s, QStringLiteral("เด็ก"), 25000.0}},
        {price, {u"T3"_s, u"ADT"_s, QStringLiteral("ผู้ใหญ่"), 18000.0}},
        {price, {u"T4"_s, u"ADT"_s, QStringLiteral("ผู้ใหญ่"), 9000.0}},
        {commission, {u"K1"_s, u"1"_s, 10.0, 6.0, 4.0}},
        {commission, {u"K2"_s, u"2"_s, 10.0, 6.0, 4.0}},
        {commission, {u"K3"_s, u"3"_s, 10.0, 6.0, 4.0}},
        {sale,
         {u"S1"_s, d(3, 1), u"T1"_s, japan, u"1"_s, 20.0, 1.0, u"A1"_s, QStringLiteral("นาย"),
          QStringLiteral("สมชาย ใจดี"), u"CNF"_s, u"P1"_s, QStringLiteral("มาลี ขายเก่ง"), u"K1"_s, u"10000"_s,
          u"10000"_s, u"0"_s, u"2"_s}},
        {sale,
         {u"S2"_s, d(3, 5), u"T1"_s, japan, u"1"_s, 20.0, 2.0, u"A2"_s, QStringLiteral("นาง"),
          QStringLiteral("สมหญิง รักไทย"), u"CNF"_s, u"P1"_s, QStringLiteral("มาลี ขายเก่ง"), u"K1"_s, u"20000"_s,
          u"5000"_s, u"15000"_s, u"1"_s}},
        {sale,
         {u"S3"_s, d(3, 31), u"T2"_s, korea, u"2"_s, 8.0, 3.0, u"A3"_s, QStringLiteral("นางสาว"),
          QStringLiteral("วิไล แสงทอง"), u"W/L"_s, u"P2"_s, QStringLiteral("สมศรี มีสุข"), u"K2"_s, u"30000"_s,
          u"0"_s, u"30000"_s, u"1"_s}},
        {sale,
         {u"S4"_s, d(4, 1), u"T1"_s, japan, u"1"_s, 20.0, 1.0, u"A1"_s, QStringLiteral("นาย"),
          QStringLiteral("สมชาย ใจดี"), u"CNF"_s, u"P1"_s, QStringLiteral("มาลี ขายเก่ง"), u"K1"_s, u"10000"_s,
          u"0"_s, u"10000"_s, u"1"_s}},
        {sale,
         {u"S5"_s, d(3, 10), u"T2"_s, korea, u"2"_s, 8.0, 1.0, u"A2"_s, QStringLiteral("นาง"),
          QStringLiteral("สมหญิง รักไทย"), u"CNF"_s, u"P2"_s, QStringLiteral("สมศรี มีสุข"), u"ZZ"_s, u"5000"_s,
          u"5000"_s, u"0"_s, u"2"_s}},
        {sale,
         {u"S6"_s, d(3, 12), u"T1"_s, japan, u"1"_s, 20.0, 1.0, u"A3"_s, QStringLiteral("นางสาว"),
          QStringLiteral("วิไล แสงทอง"), u"CNL"_s, u"P3"_s, QStringLiteral("ปรีชา ชาญขาย"), u"K3"_s, u"10000"_s,
          u"10000"_s, u"0"_s, u"2"_s}},
        {line, {u"S1"_s, u"ADT"_s, QStringLiteral("ผู้ใหญ่"), 10000.0, 1.0, u"10000"_s}},
        {line, {u"S2"_s, u"ADT"_s, QStringLiteral("ผู้ใหญ่"), 10000.0, 2.0, u"20000"_s}},
        // Three lines of one sale of three places.
        {line, {u"S3"_s, u"ADT"_s, QStringLiteral("ผู้ใหญ่"), 12000.0, 2.0, u"24000"_s}},
        {line, {u"S3"_s, u"CHD"_s, QStringLiteral("เด็ก"), 5000.0, 1.0, u"5000"_s}},
        {line, {u"S3"_s, u"VISA"_s, QStringLiteral("ค่าวีซ่า"), 1000.0, 1.0, u"1000"_s}},
        {line, {u"S4"_s, u"ADT"_s, QStringLiteral("ผู้ใหญ่"), 10000.0, 1.0, u"10000"_s}},
        {line, {u"S5"_s, u"ADT"_s, QStringLiteral("ผู้ใหญ่"), 5000.0, 1.0, u"5000"_s}},
        {line, {u"S6"_s, u"ADT"_s, QStringLiteral("ผู้ใหญ่"), 10000.0, 1.0, u"10000"_s}},
        // The payments of S1 and S2 alternate in date.
        {pay, {u"S1"_s, d(3, 1), u"RC1"_s, QStringLiteral("มัดจำ"), u"5000"_s}},
        {pay, {u"S2"_s, d(3, 5), u"RC2"_s, QStringLiteral("มัดจำ"), u"5000"_s}},
        {pay, {u"S1"_s, d(3, 8), u"RC3"_s, QStringLiteral("ชำระส่วนที่เหลือ"), u"5000"_s}},
        {pay, {u"S5"_s, d(3, 10), u"RC4"_s, QStringLiteral("ชำระเต็ม"), u"5000"_s}},
        {costHead,
         {u"CT1"_s, d(3, 2), u"T1"_s, japan, u"1"_s, 20.0, 4.0, u"10000"_s, u"11200"_s, u"11200"_s,
          u"1200"_s}},
        {costHead,
         {u"CT2"_s, d(3, 3), u"T2"_s, korea, u"2"_s, 8.0, 0.0, u"1000"_s, u"500"_s, u"500"_s, u"-500"_s}},
        {costHead,
         {u"CT3"_s, d(4, 1), u"T4"_s, QStringLiteral("ทัวร์ลาว"), u"1"_s, 10.0, 2.0, u"100"_s, u"100"_s,
          u"100"_s, u"0"_s}},
        {costLine, {u"CT1"_s, u"HOTEL"_s, QStringLiteral("ค่าโรงแรม"), 2.0, u"1000"_s, u"2000"_s, u"T"_s}},
        {costLine, {u"CT1"_s, u"HOTEL"_s, QStringLiteral("ค่าโรงแรม"), 1.0, u"500"_s, u"500"_s, u"C"_s}},
        {costLine, {u"CT2"_s, u"HOTEL"_s, QStringLiteral("ค่าโรงแรม"), 1.0, u"700"_s, u"700"_s, u"T"_s}},
        {costLine, {u"CT2"_s, u"BUS"_s, QStringLiteral("ค่ารถ"), 1.0, u"300"_s, u"300"_s, u"T"_s}},
        {costLine, {u"CT3"_s, u"BUS"_s, QStringLiteral("ค่ารถ"), 1.0, u"100"_s, u"100"_s, u"T"_s}},
        {priceLine, {u"CT1"_s, u"ADT"_s, QStringLiteral("ผู้ใหญ่"), 4.0, u"2800"_s, u"11200"_s}},
        {priceLine, {u"CT2"_s, u"ADT"_s, QStringLiteral("ผู้ใหญ่"), 1.0, u"500"_s, u"500"_s}},
        {priceLine, {u"CT3"_s, u"ADT"_s, QStringLiteral("ผู้ใหญ่"), 1.0, u"100"_s, u"100"_s}},
        {QStringLiteral("INSERT INTO Arcode (Arcode, Artitle, Arname) VALUES (?, ?, ?)"),
         {u"A1"_s, QStringLiteral("นาย"), QStringLiteral("สมชาย ใจดี")}},
        {QStringLiteral("INSERT INTO Arcode (Arcode, Artitle, Arname) VALUES (?, ?, ?)"),
         {u"A2"_s, QStringLiteral("นาง"), QStringLiteral("สมหญิง รักไทย")}},
        {QStringLiteral("INSERT INTO Roomlisthead (Docno, Days, Tourcode, Tourname) VALUES (?, ?, ?, ?)"),
         {u"RL1"_s, d(3, 1), u"T1"_s, japan}},
        // Listed out of room order; A9 has no customer record.
        {traveller,
         {u"RL1"_s, 4, u"A9"_s, u"MR"_s, u"JOHN"_s, u"SMITH"_s, u"103"_s, QStringLiteral("จอห์น สมิธ")}},
        {traveller, {u"RL1"_s, 2, u"A2"_s, u"MRS"_s, u"SOMYING"_s, u"RAKTHAI"_s, u"101"_s, QString()}},
        {traveller, {u"RL1"_s, 1, u"A1"_s, u"MR"_s, u"SOMCHAI"_s, u"JAIDEE"_s, u"101"_s, QString()}},
        {traveller, {u"RL1"_s, 3, u"A1"_s, u"MR"_s, u"SOMCHAI"_s, u"JAIDEE"_s, u"102"_s, QString()}},
    };
    for (const auto& [sql, params] : rows) {
        const Status s = db::execute(db, sql, params);
        QVERIFY2(s.ok(), qPrintable(s.error()));
    }
}

} // namespace mer::test
