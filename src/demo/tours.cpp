// The demo's tour programmes with their lists, the tour sales and the running
// numbers of the codes and sales written so far.

#include "core/saletotals.h"
#include "db/rowwriter.h"
#include "db/sql.h"
#include "demo/generator.h"
#include "tours/saletour/services/saletourservice.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace mer::demo::detail {

// Each tour writes one row to each of its main, city, visa, reader, agency and hotel tables, plus
// several price, ticket and day-memo rows, all keyed by the tour code. The first failing write
// ends the call with its status. A tour joins m_tours only after all its writes succeed, and
// sales() draws its tours from m_tours, so this must run first.
Status Generator::tours() {
    db::RowWriter main(m_db, u"Tourlistmain"_s), price(m_db, u"Tourlistprice"_s),
        city(m_db, u"Tourlistcity"_s), visa(m_db, u"Tourlistvisa"_s), reader(m_db, u"Tourlistreader"_s),
        agency(m_db, u"Tourlistagency"_s), ticket(m_db, u"Tourlistticket"_s), hotel(m_db, u"Tourlisthotel"_s),
        memo(m_db, u"TourlistMemo"_s);
    const QStringList themes = {u"ชมซากุระ"_s, u"ช้อปปิ้ง"_s,   u"ใบไม้เปลี่ยนสี"_s, u"ไหว้พระ"_s,
                                u"ชมหิมะ"_s,   u"เมืองเก่า"_s, u"ล่องเรือ"_s};
    return repeat(u"รายการทัวร์"_s, m_counts.tours, 500, [&](int i) -> Status {
        const Place& p = places()[pick(static_cast<int>(places().size()))];
        // 4 to 9 days, taking pick(n) to lie in 0..n-1 as its use as an index implies.
        const int days = 4 + pick(6);
        // The first leaves today: the tour reports find a departure by default.
        // Departures spread over three years, so every month has its sales.
        const int span = static_cast<int>(QDate(2025, 1, 1).daysTo(QDate(2027, 12, 31)));
        // The average gap between departures. The max calls guard against zero tours and against
        // more tours than days.
        const int step = std::max(1, span / std::max(1, m_counts.tours));
        // Each tour gets an evenly spaced base day plus up to one gap of jitter, capped at the
        // last day. With 100 tours, step is 10, and tour 50 lands on day 50*span/100 plus
        // pick(10).
        const QDate drawn = QDate(2025, 1, 1).addDays(std::min(span, i * span / m_counts.tours + pick(step)));
        const QDate begin = i == 0 ? m_today : drawn;
        TourInfo t;
        t.days = days;
        t.place = static_cast<int>(&p - places().data());
        // The country code followed by the 1-based index padded to five digits: country "AB" with
        // i = 41 gives "AB00042".
        t.code = u"%1%2"_s.arg(QString::fromLatin1(p.country)).arg(i + 1, 5, 10, QChar(u'0'));
        t.name = u"ทัวร์%1 %2 %3 %4 วัน %5 คืน"_s
                     .arg(p.countryName, p.cityName, themes.at(pick(static_cast<int>(themes.size()))))
                     .arg(days)
                     .arg(days - 1);
        // Type "1" is drawn 85% of the time and gets group-sized seating: 20, 25, 30, 35 or 40
        // seats. Type "2" gets 4 to 9 seats.
        t.type = chance(85) ? u"1"_s : u"2"_s;
        t.seats = t.type == u"1" ? 20 + 5 * pick(5) : 4 + pick(6);
        // The large set sells a hundred bookings per departure: charter-sized groups.
        if (m_counts.sales > 100 * m_counts.tours / 2)
            t.seats *= 8;
        t.begin = begin;
        t.end = begin.addDays(days - 1);
        // Adult prices run from 15900 to 74900 in steps of 1000, and the child price is 2000 less.
        // The order of t.prices matters because sales() reads prices[0] as adult, [1] as child and
        // [3] as visa.
        const double adult = 15900 + 1000 * pick(60);
        t.prices = {{u"ADT"_s, u"ค่าทัวร์ผู้ใหญ่"_s, Money::fromDouble(adult)},
                    {u"CHD"_s, u"ค่าทัวร์เด็ก"_s, Money::fromDouble(adult - 2000)},
                    {u"SGL"_s, u"พักเดี่ยวเพิ่ม"_s, Money::fromDouble(4500.0 + 500.0 * pick(8))},
                    {u"VISA"_s, u"ค่าวีซ่า"_s, Money::fromDouble(1800)}};
        // tourremain starts equal to the seats; sales() subtracts the seats held once all the
        // sales are written.
        if (Status s = write(main, {{u"tourcode"_s, t.code},
                                    {u"tourname"_s, t.name},
                                    {u"tourquan"_s, t.seats},
                                    {u"tourreader"_s, 1},
                                    {u"tourremain"_s, t.seats},
                                    {u"tourtype"_s, t.type},
                                    {u"beginday"_s, t.begin},
                                    {u"endday"_s, t.end},
                                    {u"totalday"_s, days},
                                    {u"totalroom"_s, std::ceil(t.seats / 2)},
                                    {u"commitcode"_s, u"C500"_s},
                                    // Closed once it has left, open while still to travel.
                                    {u"tourstatus"_s, t.begin < m_today ? u"Y"_s : u"N"_s}});
            !s)
            return s;
        for (const TourInfo::Price& pr : t.prices)
            if (Status s = write(price, {{u"tourcode"_s, t.code},
                                         {u"recvcode"_s, pr.recvcode},
                                         {u"recvdes"_s, pr.recvdes},
                                         {u"tourprice"_s, db::param(pr.tourprice)}});
                !s)
                return s;
        if (Status s = write(city, p.withColumns({{u"tourcode"_s, t.code}})); !s)
            return s;
        // The visa appointment falls 30 days and the visa itself 14 days before departure.
        if (Status s = write(visa, {{u"tourcode"_s, t.code},
                                    {u"countrycode"_s, QString::fromLatin1(p.country)},
                                    {u"countrydes"_s, p.countryName},
                                    {u"appointday"_s, begin.addDays(-30)},
                                    {u"visaday"_s, begin.addDays(-14)}});
            !s)
            return s;
        // The leader's person code alternates between number 5 and number 6 with the tour index.
        if (Status s = write(reader, {{u"tourcode"_s, t.code},
                                      {u"personcode"_s, number("PS", 5 + (i % 2))},
                                      {u"persontitle"_s, u"นาย"_s},
                                      {u"personname"_s, u"หัวหน้าทัวร์"_s}});
            !s)
            return s;
        const int airline = 1 + 3 * pick(std::max(1, m_counts.suppliers / 3)) + 1;
        const int hotelAp = 1 + 3 * pick(std::max(1, m_counts.suppliers / 3));
        const int agent = 1 + 3 * pick(std::max(1, m_counts.suppliers / 3)) + 2;
        if (Status s = write(agency, {{u"tourcode"_s, t.code},
                                      {u"item"_s, 1},
                                      {u"agencyapcode"_s, number("AP", std::min(agent, m_counts.suppliers))},
                                      {u"agencyapname"_s, QString(p.cityName + u" Travel Service"_s)},
                                      {u"agencyaptel"_s, phone()}});
            !s)
            return s;
        // Two legs, out from BKK on the first day and back on the last. The time is drawn between
        // 06:00 and 21:55 in five-minute steps.
        for (int leg = 0; leg < 2; ++leg)
            if (Status s = write(
                    ticket,
                    {{u"tourcode"_s, t.code},
                     {u"item"_s, leg + 1},
                     {u"transday"_s, leg == 0 ? t.begin : t.end},
                     {u"transfight"_s, u"TG%1"_s.arg(600 + pick(300))},
                     {u"transpart"_s, leg == 0 ? QString(u"BKK-"_s + QString::fromLatin1(p.city))
                                               : QString(QString::fromLatin1(p.city) + u"-BKK"_s)},
                     {u"transtime"_s,
                      u"%1:%2"_s.arg(6 + pick(16), 2, 10, QChar(u'0')).arg(5 * pick(12), 2, 10, QChar(u'0'))},
                     {u"transapcode"_s, number("AP", std::min(airline, m_counts.suppliers))},
                     {u"transstatus"_s, u"OK"_s}});
                !s)
                return s;
        if (Status s = write(hotel, {{u"tourcode"_s, t.code},
                                     {u"item"_s, 1},
                                     {u"chkinday"_s, t.begin},
                                     {u"chkoutday"_s, t.end},
                                     {u"twin"_s, std::ceil(t.seats / 2)},
                                     {u"hotelapcode"_s, number("AP", std::min(hotelAp, m_counts.suppliers))},
                                     {u"hotelapname"_s, QString(u"โรงแรม Grand "_s + p.cityName)},
                                     {u"hotelstatus"_s, u"OK"_s}});
            !s)
            return s;
        // One memo row per day, with distinct wording for the first and last days.
        for (int d = 1; d <= days; ++d)
            if (Status s =
                    write(memo, {{u"tourcode"_s, t.code},
                                 {u"item"_s, d},
                                 {u"tourmemo"_s, d == 1 ? u"วันแรก กรุงเทพฯ - %1"_s.arg(p.cityName)
                                                 : d == days ? u"วันสุดท้าย %1 - กรุงเทพฯ"_s.arg(p.cityName)
                                                             : u"วันที่ %1 เที่ยวชม%2"_s.arg(d).arg(p.cityName)}});
                !s)
                return s;
        m_tours.append(t);
        return {};
    });
}

Status Generator::sales() {
    db::RowWriter head(m_db, u"Saletourhead"_s), line(m_db, u"Saletourdetail"_s), pay(m_db, u"Saletourpay"_s),
        due(m_db, u"Paydue"_s);
    // "1" is listed three times out of five, so it is drawn about 60% of the time.
    const QStringList taxTypes = {u"1"_s, u"1"_s, u"1"_s, u"2"_s, u"3"_s};
    if (Status s = repeat(
            u"การขายทัวร์"_s, m_counts.sales, 5000,
            [&](int i) -> Status {
                TourInfo* tour = &m_tours[pick(static_cast<int>(m_tours.size()))];
                // The last few are sold today, of tours still to leave.
                const bool today = i >= m_counts.sales - 3;
                // Tries up to 100 more draws to find a tour leaving more than 7 days after today.
                // The last draw is kept even if it still does not qualify.
                if (today)
                    for (int tries = 0; tries < 100 && tour->begin <= m_today.addDays(7); ++tries)
                        tour = &m_tours[pick(static_cast<int>(m_tours.size()))];
                TourInfo& t = *tour;
                const int customer = 1 + pick(m_counts.customers);
                const QString docno = number("TS", i + 1);
                // A today-sale of a tour yet to leave is dated today. Every other sale is dated 7
                // to 96 days before departure.
                const QDate days = today && t.begin > m_today ? m_today : t.begin.addDays(-(7 + pick(90)));
                const double salequan = 1 + pick(4);
                const int status = pick(100);
                // 0–81 confirms (82%), 82–92 waitlists (11%), and the rest cancels (7%).
                QString salestatus = status < 82 ? u"CNF"_s : status < 93 ? u"W/L"_s : u"CNL"_s;
                // A full tour takes further bookings on its waiting list.
                if (salestatus == u"CNF" && t.held + salequan > t.seats)
                    salestatus = u"W/L"_s;
                // The sale is the customer's own: his title and name.
                const QString& who = m_customerNames.at(customer - 1);
                // Drawn in this order, so that a seed gives the data it always gave.
                const QString addr1 = u"%1 ถนนพหลโยธิน"_s.arg(1 + pick(500));
                const QString addr2 = provinces().at(pick(static_cast<int>(provinces().size())));
                const QString tel = phone();
                const QString passport = chance(80) ? u"Y"_s : u"N"_s;
                const QString visa = chance(50) ? u"Y"_s : u"N"_s;
                const QString taxType = taxTypes.at(pick(static_cast<int>(taxTypes.size())));
                // One index serves both staff lists, which are read in parallel.
                const int seller = pick(static_cast<int>(m_salesStaff.size()));
                tours::TourSale s;
                // Tourname is cut to 80 characters, and Docday falls 3 days before departure.
                s.head = db::Row{{u"Docno"_s, docno},
                                 {u"Days"_s, days},
                                 {u"Tourcode"_s, t.code},
                                 {u"Tourname"_s, t.name.left(80)},
                                 {u"Tourtype"_s, t.type},
                                 {u"Tourquan"_s, t.seats},
                                 {u"Beginday"_s, t.begin},
                                 {u"Endday"_s, t.end},
                                 {u"Salequan"_s, salequan},
                                 {u"Arcode"_s, number("AR", customer)},
                                 {u"Artitle"_s, who.section(u'\t', 0, 0)},
                                 {u"Arname"_s, who.section(u'\t', 1)},
                                 {u"Araddr1"_s, addr1},
                                 {u"Araddr2"_s, addr2},
                                 {u"Artel"_s, tel},
                                 {u"Passport"_s, passport},
                                 {u"Visa"_s, visa},
                                 {u"Salestatus"_s, salestatus},
                                 {u"Saletaxtype"_s, taxType},
                                 {u"Taxrate"_s, 7.0},
                                 {u"Personcode"_s, m_salesStaff.at(seller)},
                                 {u"Personname"_s, m_salesStaffNames.at(seller)},
                                 {u"Commitcode"_s, u"C500"_s},
                                 {u"Docday"_s, t.begin.addDays(-3)}};
                const auto addLine = [&](const TourInfo::Price& price, double quan) {
                    s.lines << db::Row{
                        {u"Docno"_s, docno},
                        {u"Recvcode"_s, price.recvcode},
                        {u"Recvdes"_s, price.recvdes},
                        {u"Tourprice"_s, QVariant::fromValue(price.tourprice)},
                        {u"Quan"_s, quan},
                        {u"Amount"_s, QVariant::fromValue(tours::lineAmount(price.tourprice, quan))}};
                };
                // One adult at least: with salequan 3 and pick(2) giving 1, there are 2 adult
                // seats and 1 child seat.
                const double adults = std::max(1.0, salequan - pick(2));
                addLine(t.prices[0], adults);
                if (salequan > adults)
                    addLine(t.prices[1], salequan - adults);
                // A visa line for every traveller, using prices[3], about 30% of the time.
                if (chance(30))
                    addLine(t.prices[3], salequan);
                // A discount of 500, 1000, 1500 or 2000 on about 15% of the sales.
                if (chance(15))
                    s.head.set(u"Totalreduce"_s,
                               QVariant::fromValue(Money::fromDouble(500.0 * (1 + pick(4)))));
                // A deposit, and often the balance: computed against the total the
                // screen would show.
                tours::recomputeTotals(s);
                // 5000 per traveller, capped at the total. With 2 travellers and a total of 35800,
                // the deposit is 10000 and the balance is 25800.
                const Money deposit = Money::fromDouble(5000.0 * salequan);
                // A cancelled sale gets neither payments nor dues.
                if (salestatus != u"CNL") {
                    const Money totalall = s.head.money(u"Totalall"_s);
                    const Money first = deposit < totalall ? deposit : totalall;
                    s.payments.append({days, u"RC%1"_s.arg(i + 1), u"มัดจำ"_s, first});
                    if (chance(60) && totalall > first)
                        s.payments.append({days.addDays(14 + pick(30)), u"RC%1B"_s.arg(i + 1),
                                           u"ชำระส่วนที่เหลือ"_s, totalall - first});
                }
                // The totals are computed again now that the payments are attached, and the head
                // written next is taken from this second pass.
                tours::recomputeTotals(s);
                // The head as the sale screen stores it.
                if (Status st = write(head, s.head); !st)
                    return st;
                if (Status st = writeAll(line, s.lines); !st)
                    return st;
                for (const tours::SalePayment& sp : s.payments)
                    if (Status st = write(pay, {{u"docno"_s, docno},
                                                {u"daypay"_s, sp.daypay},
                                                {u"refdoc"_s, sp.refdoc},
                                                {u"part"_s, sp.part},
                                                {u"paymoney"_s, db::param(sp.paymoney)}});
                        !st)
                        return st;
                // The schedule the screen proposes: the unpaid balances of tours
                // that have left are overdue.
                if (salestatus != u"CNL")
                    if (Status st = writeDues(
                            due, docno, u"T"_s,
                            sales::proposeDues(s.head.money(u"Totalall"_s), days, t.begin, kDemoTerms));
                        !st)
                        return st;
                t.held += seatsHeld(salestatus, salequan);
                if ((i + 1) % 5000 == 0)
                    report(u"การขายทัวร์"_s, i + 1, m_counts.sales);
                return {};
            });
        !s)
        return s;
    // The seats the confirmed sales hold, as the sale screen would have taken them.
    for (const TourInfo& t : m_tours) {
        // Tours with nothing held are skipped, so their Tourremain stays at the full seat count.
        if (t.held == 0.0)
            continue;
        if (Status s =
                db::execute(m_db, u"UPDATE Tourlistmain SET Tourremain = Tourremain - ? WHERE Tourcode = ?"_s,
                            {t.held, t.code});
            !s)
            return s;
    }
    return {};
}

Status Generator::writeDues(db::RowWriter& writer, const QString& docno, const QString& type,
                            const QList<sales::SaleDue>& dues) {
    // Starts at 0 and is pre-incremented, so item numbers run from 1.
    qint64 item = 0;
    for (const sales::SaleDue& d : dues)
        if (Status s = write(writer, {{u"docno"_s, docno},
                                      {u"doctype"_s, type},
                                      {u"itemno"_s, ++item},
                                      {u"dueday"_s, d.dueday},
                                      {u"duemoney"_s, db::param(d.duemoney)},
                                      {u"comments"_s, d.comments}});
            !s)
            return s;
    return {};
}

// Stores the company settings, including the demo payment terms, then the running counters.
// Customers, suppliers, staff and tour sales take the counts just generated, while Stcoderun is
// fixed at 5.
Status Generator::numbering() {
    if (Status s = setOnlyRow(u"Company"_s, {{u"Companyname"_s, u"บริษัท เมอริเดน ทราเวล จำกัด"_s},
                                             {u"Companyaddr1"_s, u"99/9 ถนนสีลม แขวงสุริยวงศ์"_s},
                                             {u"Companyaddr2"_s, u"เขตบางรัก กรุงเทพมหานคร 10500"_s},
                                             {u"Companytel"_s, u"0-2234-5678"_s},
                                             {u"Runningdigit"_s, m_width},
                                             {u"Promptpayid"_s, u"0812345678"_s},
                                             {u"Depositrate"_s, kDemoTerms.depositRate},
                                             {u"Depositdays"_s, kDemoTerms.depositDays},
                                             {u"Balancedays"_s, kDemoTerms.balanceDays}});
        !s)
        return s;
    return setOnlyRow(u"Docno"_s, {{u"Personcoderun"_s, m_counts.staff},
                                   {u"Stcoderun"_s, 5},
                                   {u"Arcoderun"_s, m_counts.customers},
                                   {u"Apcoderun"_s, m_counts.suppliers},
                                   {u"Saletourrun"_s, m_counts.sales}});
}

} // namespace mer::demo::detail
