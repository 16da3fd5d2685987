#pragma once
// What a rooming list refers to: a tour of 30 seats with 12 remaining (18
// travellers sold), a partner agency among the suppliers and three customers
// with their passports; and a list of three travellers in rooms 101 and 102.

#include "db/record.h"
#include "support/seed.h"
#include "tours/roomlist/services/roomlistservice.h"

#include <QTest>

namespace mer::test {

inline void seedRoomCodes(const db::Database& db) {
    using namespace Qt::StringLiterals;
    seedTables(db, {tourRows({{u"EU01"_s, u"ยุโรปตะวันตก 8 วัน"_s, 30.0, 12.0, u"2"_s, QDate(2024, 3, 1),
                               QDate(2024, 3, 8), 8.0},
                              {u"JP01"_s, u"ญี่ปุ่น ซากุระ"_s, 20.0, 20.0, u"1"_s}}),
                    {"Apcode",
                     {u"Apcode"_s, u"Apname"_s, u"Apaddr1"_s, u"Apaddr2"_s, u"Aptel"_s, u"Apfax"_s},
                     {{u"AG01"_s, u"Alpine Partner Travel"_s, u"Bahnhofstrasse 12"_s, u"8001 Zurich"_s,
                       u"+41 44 123 45 67"_s, u"+41 44 123 45 68"_s}}}});
    struct Customer {
        const char* code;
        QString title, name, tel, titleEng, first, family, birthday, passport;
        QDate expires;
    };
    const QList<Customer> customers{
        {"C001", u"นาย"_s, u"สมชาย ใจดี"_s, u"081-111-1111"_s, u"MR."_s, u"SOMCHAI"_s, u"JAIDEE"_s,
         u"05/01/1980"_s, u"AA1234567"_s, QDate(2029, 6, 30)},
        {"C002", u"นาง"_s, u"สมศรี ใจดี"_s, u"081-222-2222"_s, u"MRS."_s, u"SOMSRI"_s, u"JAIDEE"_s,
         u"17/09/1982"_s, u"AA7654321"_s, QDate(2028, 1, 15)},
        {"C003", u"นางสาว"_s, u"ฝ้ายคำ ปิ่นศักดิ์"_s, u"089-333-3333"_s, u"MISS"_s, u"FAIKHAM"_s, u"PINSAK"_s,
         u"29/02/2000"_s, u"AB0000001"_s, QDate()},
    };
    QList<SeedRow> rows;
    for (const Customer& c : customers)
        rows.append({"Arcode",
                     {{u"Arcode"_s, QString::fromLatin1(c.code)},
                      {u"Artitle"_s, c.title},
                      {u"Arname"_s, c.name},
                      {u"Artel"_s, c.tel},
                      {u"Artitleeng"_s, c.titleEng},
                      {u"Arfirstname"_s, c.first},
                      {u"Arfamilyname"_s, c.family},
                      {u"Nationality"_s, u"THAI"_s},
                      {u"Arbirthday"_s, c.birthday},
                      {u"Placeofbirth"_s, u"BANGKOK"_s},
                      {u"Passportno"_s, c.passport},
                      {u"Passportexpire"_s, c.expires}}});
    seedRows(db, rows);
}

// A traveller line as the screen hands it over: the customer's columns, the
// line number, the room.
inline db::Row travellerLine(const db::Database& db, qint64 item, const QString& arcode,
                             const QString& room) {
    using namespace Qt::StringLiterals;
    auto pick = tours::roomlist::travellerPick(db, arcode);
    db::Row line = pick ? *pick : db::Row();
    line.set(u"Itemcode"_s, item);
    line.set(u"Roomno"_s, room);
    line.set(u"Visano"_s, QString());
    line.set(u"Visaexpire"_s, QString());
    line.set(u"Souvenir"_s, QString());
    return line;
}

// The list of EU01 under `docno`: C001 and C003 in room 101, C002 in 102,
// typed in the order C003 (line 3, room 101), C002, C001 (line 1, room 101).
inline tours::roomlist::RoomList sampleList(const db::Database& db, const QString& docno) {
    using namespace Qt::StringLiterals;
    tours::roomlist::RoomList list;
    auto tour = tours::roomlist::tourPick(db, u"EU01"_s);
    list.head = tour ? *tour : db::Row();
    auto agency = tours::roomlist::agencyPick(db, u"AG01"_s);
    if (agency)
        for (auto [column, value] : agency->toMap().asKeyValueRange())
            list.head.set(column, value);
    list.head.set(u"Docno"_s, docno);
    list.head.set(u"Days"_s, QDate(2024, 2, 20));
    list.head.set(u"Child"_s, 0.0);
    list.head.set(u"Adult"_s, 3.0);
    list.head.set(u"Tourreadertitle"_s, u"คุณ"_s);
    list.head.set(u"Tourreadername"_s, u"วิไล นำเที่ยว"_s);
    list.head.set(u"Comments"_s, u"ห้องติดกัน"_s);
    list.lines = {travellerLine(db, 3, u"C003"_s, u"101"_s), travellerLine(db, 2, u"C002"_s, u"102"_s),
                  travellerLine(db, 1, u"C001"_s, u"101"_s)};
    return list;
}

} // namespace mer::test
