#pragma once
// A tour with ten free seats and its price list, a customer, a sales person
// and a commission code: what a tour sale refers to.

#include "db/sql.h"

#include <QTest>

namespace mer::test {

inline void seedSaleCodes(const db::Database& db) {
    const QList<QPair<QString, QVariantList>> rows{
        {QStringLiteral("INSERT INTO Tourlistmain (Tourcode, Tourname, Tourquan, Tourremain, Tourtype, "
                        "Beginday, Endday) VALUES (?, ?, ?, ?, ?, ?, ?)"),
         {QStringLiteral("EU01"), QStringLiteral("ยุโรปตะวันตก 8 วัน"), 10.0, 10.0, QStringLiteral("2"),
          db::param(QDate(2027, 3, 1)), db::param(QDate(2027, 3, 8))}},
        {QStringLiteral(
             "INSERT INTO Tourlistprice (Tourcode, Recvcode, Recvdes, Tourprice) VALUES (?, ?, ?, ?)"),
         {QStringLiteral("EU01"), QStringLiteral("ADT"), QStringLiteral("ผู้ใหญ่"), 10700.0}},
        {QStringLiteral(
             "INSERT INTO Tourlistprice (Tourcode, Recvcode, Recvdes, Tourprice) VALUES (?, ?, ?, ?)"),
         {QStringLiteral("EU01"), QStringLiteral("CHD"), QStringLiteral("เด็ก"), 8500.5}},
        // Another tour's price for the same code must not leak into EU01's lines.
        {QStringLiteral(
             "INSERT INTO Tourlistprice (Tourcode, Recvcode, Recvdes, Tourprice) VALUES (?, ?, ?, ?)"),
         {QStringLiteral("JP01"), QStringLiteral("INF"), QStringLiteral("ทารก"), 100.0}},
        {QStringLiteral(
             "INSERT INTO Arcode (Arcode, Artitle, Arname, Araddr1, Araddr2, Artel, Arfax, Aremail) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
         {QStringLiteral("C001"), QStringLiteral("นาย"), QStringLiteral("สมชาย ใจดี"),
          QStringLiteral("12 ถนนสีลม"), QStringLiteral("บางรัก กรุงเทพฯ"), QStringLiteral("02-222-2222"),
          QStringLiteral("02-222-2223"), QStringLiteral("somchai@example.com")}},
        {QStringLiteral("INSERT INTO Personcode (Personcode, Persontitle, Personname) VALUES (?, ?, ?)"),
         {QStringLiteral("P001"), QStringLiteral("นางสาว"), QStringLiteral("มาลี ขายเก่ง")}},
        {QStringLiteral("INSERT INTO commitcode (commitcode, committype, commitrate) VALUES (?, ?, ?)"),
         {QStringLiteral("C01"), QStringLiteral("1"), 5.0}},
    };
    for (const auto& [sql, params] : rows) {
        Status s = db::execute(db, sql, params);
        QVERIFY2(s.ok(), qPrintable(s.error()));
    }
}

} // namespace mer::test
