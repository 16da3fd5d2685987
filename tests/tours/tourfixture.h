/*
 * Builds the tour that the service tests store, reload and compare, and seeds the code tables that
 * typed codes are looked up in. The tour has rows in every list, including rows the save is
 * expected to drop or renumber, so each list shows that behaviour. The tour is built afresh on
 * each call and differs between calls only by the code passed in, so several stored tours share
 * their content. seedCodes writes one row into each code table that the lookup test reads.
 */
#pragma once
// A tour with something in every list, and the code rows its typed codes
// are checked against.

#include "db/sql.h"
#include "support/seed.h"
#include "tours/services/tourprogramme.h"

#include <QTest>

namespace mer::test {

// The code defaults to EU01. Every other field is fixed, so sampleTour(u"EU02") gives the same
// name, dates and lists, and the print test can expect one tour name for both.
inline tours::Tour sampleTour(const QString& code = QStringLiteral("EU01")) {
    using tours::TourList;
    tours::Tour t;
    t.head.code = code;
    t.head.name = QStringLiteral("EUROPE CLASSIC 8 วัน");
    t.head.seats = 40;
    t.head.leaders = 2;
    t.head.remaining = 12; // what the screen shows; a new tour stores its seats
    t.head.type = QStringLiteral("1");
    t.head.begin = QDate(2024, 3, 1);
    t.head.end = QDate(2024, 3, 8);
    t.head.days = 8;
    t.head.rooms = 20;
    t.head.commitCode = QStringLiteral("C01");
    t.head.status = QStringLiteral("N");
    // d is 1 March, the tour's begin date, which the ticket and hotel rows reuse as their days.
    const QDate d(2024, 3, 1);
    // The items 1, 2 and 5, with a blank second row, are what the tests use to show that blank
    // rows are skipped and stored rows renumbered: two rows come back as items 1 and 2.
    t.rows(TourList::Memo) = {
        {{QStringLiteral("Item"), 1}, {QStringLiteral("Tourmemo"), QStringLiteral("วันแรก กรุงเทพฯ")}},
        {{QStringLiteral("Item"), 2}, {QStringLiteral("Tourmemo"), QString()}},
        {{QStringLiteral("Item"), 5}, {QStringLiteral("Tourmemo"), QStringLiteral("วันที่สอง ปารีส")}}};
    // The middle row has a blank Recvcode and a zero price, so it is dropped on save. The refusal
    // test swaps it to the front to show that a blank first price refuses the tour.
    t.rows(TourList::Price) = {{{QStringLiteral("Recvcode"), QStringLiteral("ADT")},
                                {QStringLiteral("Recvdes"), QStringLiteral("ผู้ใหญ่")},
                                {QStringLiteral("Tourprice"), 45900.0}},
                               {{QStringLiteral("Recvcode"), QString()}, {QStringLiteral("Tourprice"), 0.0}},
                               {{QStringLiteral("Recvcode"), QStringLiteral("CHD")},
                                {QStringLiteral("Recvdes"), QStringLiteral("เด็ก")},
                                {QStringLiteral("Tourprice"), 39900.5}}};
    t.rows(TourList::City) = {{{QStringLiteral("Citycode"), QStringLiteral("PAR")},
                               {QStringLiteral("Citydes"), QStringLiteral("ปารีส")},
                               {QStringLiteral("Countrycode"), QStringLiteral("FR")},
                               {QStringLiteral("Countrydes"), QStringLiteral("ฝรั่งเศส")},
                               {QStringLiteral("Countcode"), QStringLiteral("EU")},
                               {QStringLiteral("Countdes"), QStringLiteral("ยุโรป")}}};
    t.rows(TourList::Visa) = {{{QStringLiteral("Countrycode"), QStringLiteral("FR")},
                               {QStringLiteral("Countrydes"), QStringLiteral("ฝรั่งเศส")},
                               {QStringLiteral("Appointday"), QDate(2024, 1, 10)},
                               {QStringLiteral("Visaday"), QDate(2024, 1, 15)}}};
    t.rows(TourList::Reader) = {{{QStringLiteral("Personcode"), QStringLiteral("P001")},
                                 {QStringLiteral("Persontitle"), QStringLiteral("นาย")},
                                 {QStringLiteral("Personname"), QStringLiteral("สมชาย ใจดี")}}};
    // The single agency row carries item 3, so that coming back as item 1 shows the renumbering.
    t.rows(TourList::Agency) = {{{QStringLiteral("Item"), 3},
                                 {QStringLiteral("AgencyApcode"), QStringLiteral("AP01")},
                                 {QStringLiteral("AgencyApname"), QStringLiteral("Euro Partner")},
                                 {QStringLiteral("AgencyAptel"), QStringLiteral("02-111-1111")}}};
    t.rows(TourList::Ticket) = {// A supplier without a flight is no ticket.
                                {{QStringLiteral("Item"), 1},
                                 {QStringLiteral("Transday"), d},
                                 {QStringLiteral("TransApcode"), QStringLiteral("AP02")}},
                                {{QStringLiteral("Item"), 2},
                                 {QStringLiteral("Transday"), d},
                                 {QStringLiteral("Transfight"), QStringLiteral("TG930")},
                                 {QStringLiteral("Transpart"), QStringLiteral("BKK-CDG")},
                                 {QStringLiteral("TransApcode"), QStringLiteral("AP02")},
                                 {QStringLiteral("TransApname"), QStringLiteral("Thai Airways")},
                                 {QStringLiteral("Transstatus"), QStringLiteral("CNF")}}};
    // Only the second hotel row has a hotel code, so it is the one stored, and its checkout of d
    // plus 2 days, 3 March, is the date the first test reads back.
    t.rows(TourList::Hotel) = {{{QStringLiteral("Item"), 1},
                                {QStringLiteral("Chkinday"), d},
                                {QStringLiteral("Chkoutday"), d},
                                {QStringLiteral("Twin"), 3.0}},
                               {{QStringLiteral("Item"), 2},
                                {QStringLiteral("Chkinday"), d},
                                {QStringLiteral("Chkoutday"), d.addDays(2)},
                                {QStringLiteral("Twin"), 20.0},
                                {QStringLiteral("HotelApcode"), QStringLiteral("AP03")},
                                {QStringLiteral("HotelApname"), QStringLiteral("Hotel Lutetia")},
                                {QStringLiteral("Hotelstatus"), QStringLiteral("W/L")}}};
    return t;
}

// The code rows a tour refers to.
inline void seedCodes(const db::Database& db) {
    using namespace Qt::StringLiterals;
    // Seeded as ADT, while the lookup test asks for lower-case adt and expects this row.
    seedCodeTable(db, "recvcode", {{u"ADT"_s, u"ผู้ใหญ่"_s}});
    // Personcode is seeded without a Password column value; the lookup test sets one afterwards.
    // sampleCommission supplies the commission row that the C01 lookup finds.
    seedTables(db, {cityRows({{u"PAR"_s, u"ปารีส"_s, u"FR"_s, u"ฝรั่งเศส"_s, u"EU"_s, u"ยุโรป"_s}}),
                    {"Personcode",
                     {u"Personcode"_s, u"Persontitle"_s, u"Personname"_s},
                     {{u"P001"_s, u"นาย"_s, u"สมชาย ใจดี"_s}}},
                    {"Apcode",
                     {u"Apcode"_s, u"Apname"_s, u"Aptel"_s},
                     {{u"AP01"_s, u"Euro Partner"_s, u"02-111-1111"_s}}},
                    sampleCommission()});
    seedCodeTable(db, "countrycode", {{u"FR"_s, u"ฝรั่งเศส"_s}});
}

} // namespace mer::test
