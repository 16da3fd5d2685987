// The demo's documents beyond the tour sales: cost sheets and rooming lists
// of departed tours, packages with their price lists and sales (the goods
// sales and souvenirs are in goods.cpp). Totals come from the same functions
// the screens' services use, so a stored head agrees with its lines.

#include "core/saletotals.h"
#include "db/record.h"
#include "db/rowwriter.h"
#include "db/sql.h"
#include "demo/generator.h"
#include "tours/cost/services/costservice.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace mer::demo::detail {

namespace {

// A departure's costs, as shares of what a traveller paid.
struct CostKind {
    // Stored as the line's Costcode and used to look up its description in costName.
    const char* code;
    const char* type;  // "T" a tour cost, "C" another cost
    // Added to a multiple of three to choose the supplier, so that supplierName's cycle of three
    // gives a supplier of the matching kind.
    int supplierKind;  // 0 hotel, 1 airline, 2 agent
    // A fraction of the seat price. A lump cost multiplies it by the travellers; a per-traveller
    // cost keeps the quantity at the traveller count.
    double share;      // of the average seat price
    bool perTraveller; // else one lump: the share times the travellers
};
const std::vector<CostKind>& costKinds() {
    static const std::vector<CostKind> all = {
        {"AIR", "T", 1, 0.38, true},  {"HTL", "T", 0, 0.22, true},    {"FOOD", "T", 2, 0.08, true},
        {"BUS", "T", 2, 1.10, false}, {"GUIDE", "C", 2, 0.60, false}, {"VISA", "C", 2, 0.05, true},
    };
    return all;
}

QString costName(const QString& code) {
    static const QHash<QString, QString> names = {
        {u"AIR"_s, u"ค่าตั๋วเครื่องบิน"_s}, {u"HTL"_s, u"ค่าโรงแรม"_s},     {u"FOOD"_s, u"ค่าอาหาร"_s},
        {u"BUS"_s, u"ค่ารถนำเที่ยว"_s},  {u"GUIDE"_s, u"ค่าไกด์ท้องถิ่น"_s}, {u"VISA"_s, u"ค่าวีซ่า"_s},
    };
    // A code missing from the table gives an empty description.
    return names.value(code);
}

} // namespace

// supplier counts from 1. Its place cycles through places(), and its kind cycles every three
// suppliers. For example, supplier 5 has (5 - 1) % 3 = 1 and so is named as an airline after the
// country of place 4, taken modulo the number of places.
QString Generator::supplierName(int supplier) const {
    const Place& p = places()[static_cast<size_t>(supplier - 1) % places().size()];
    switch ((supplier - 1) % 3) {
    case 0:
        return u"โรงแรม Grand %1"_s.arg(p.cityName);
    case 1:
        return u"สายการบิน %1 Air"_s.arg(p.countryName);
    default:
        return u"%1 Travel Service"_s.arg(p.cityName);
    }
}

void Generator::customerInto(db::Row& head, int customer) {
    // customer counts from 1. Each name entry holds the title and the name separated by a tab;
    // section 0 is the title and the rest is the name.
    const QString& who = m_customerNames.at(customer - 1);
    head.set(u"Arcode"_s, number("AR", customer));
    head.set(u"Artitle"_s, who.section(u'\t', 0, 0));
    head.set(u"Arname"_s, who.section(u'\t', 1));
    // The address and phone are drawn anew on each call, so two documents of one customer can
    // carry different ones.
    head.set(u"Araddr1"_s, u"%1 ถนนพหลโยธิน"_s.arg(1 + pick(500)));
    head.set(u"Araddr2"_s, provinces().at(pick(static_cast<int>(provinces().size()))));
    head.set(u"Artel"_s, phone());
}

// One sheet per departed tour that sold seats: its revenue pulled from its
// sales as the screen's F8 does, its costs by cost code and supplier.
Status Generator::costs() {
    db::RowWriter head(m_db, u"Costhead"_s), costLine(m_db, u"Costdetail"_s),
        revenueLine(m_db, u"Pricedetail"_s);
    QVector<const TourInfo*> departed;
    // Only tours that have returned before today and have held seats get a sheet.
    for (const TourInfo& t : m_tours)
        if (t.end < m_today && t.held > 0)
            departed << &t;
    // Ordered by return day and then by code, so the sheets are numbered in the order the tours
    // came back and the random draws follow a fixed order.
    std::sort(departed.begin(), departed.end(), [](const TourInfo* a, const TourInfo* b) {
        return a->end < b->end || (a->end == b->end && a->code < b->code);
    });
    // Suppliers are grouped in threes, one of each kind. The small demo's 30 suppliers give 10 per
    // kind; the floor of 1 keeps pick from being given 0.
    const int suppliersPerKind = std::max(1, m_counts.suppliers / 3);
    return repeat(u"ต้นทุนทัวร์"_s, departed.size(), 500, [&](int i) -> Status {
        const TourInfo& t = *departed[i];
        auto start = tours::cost::tourFromSales(m_db, t.code);
        if (!start)
            return Status::failure(start.error());
        auto revenue = tours::cost::pullRevenue(m_db, t.code);
        if (!revenue)
            return Status::failure(revenue.error());
        // A tour without a starting head or revenue lines is skipped before a number is taken, so
        // the CO numbers have no gaps.
        if (!*start || revenue->lines.isEmpty())
            return {};
        tours::cost::CostSheet sheet;
        sheet.head = **start;
        const QString docno = number("CO", ++m_costDocs);
        // Costed a few days after the return; the latest ones today.
        const QDate costed =
            i >= departed.size() - 3 ? m_today : std::min(m_today, t.end.addDays(1 + pick(10)));
        sheet.head.set(u"Docno"_s, docno);
        sheet.head.set(u"Days"_s, costed);
        sheet.head.set(u"Sumreduce"_s, money(revenue->sumreduce));
        sheet.head.set(u"Totalpay"_s, money(revenue->totalpay));
        // The floor of one traveller keeps the division below from dividing by zero.
        const double travellers = std::max(1.0, sheet.head.number(u"Realquan"_s));
        // Costs follow what the travellers paid, so the sheet's profit (the
        // payments less the costs) is mostly a modest one.
        const double seatPrice = std::max(1000.0, revenue->totalpay.toDouble() / travellers);
        // Most departures make money; one in eight loses some.
        const double margin = chance(12) ? 1.25 : 0.80 + 0.02 * pick(10);
        for (const CostKind& k : costKinds()) {
            // 1 + 3 × j + kind leaves (supplier - 1) % 3 equal to kind. For example, j = 4 and
            // kind 1 give 14, an airline. The min clamps to the last supplier when that runs past
            // the count.
            const int supplier =
                std::min(m_counts.suppliers, 1 + 3 * pick(suppliersPerKind) + k.supplierKind);
            // Per traveller, or one lump for the group.
            const double quantity = k.perTraveller ? travellers : 1;
            const Money cost = k.perTraveller
                                   ? baht(std::round(seatPrice * k.share * margin / 10) * 10)
                                   : baht(std::round(seatPrice * k.share * margin * travellers / 100) * 100);
            db::Row line;
            line.set(u"Docno"_s, docno);
            line.set(u"Costcode"_s, QString::fromLatin1(k.code));
            line.set(u"Costdes"_s, costName(QString::fromLatin1(k.code)));
            line.set(u"Part"_s, t.name.left(60));
            line.set(u"Apcode"_s, number("AP", supplier));
            line.set(u"Apname"_s, supplierName(supplier));
            line.set(u"Costquan"_s, quantity);
            line.set(u"Cost"_s, money(cost));
            // The line amount comes from the cost service, so it matches what the cost screen
            // would compute for the same quantity and cost.
            line.set(u"Amountcost"_s, money(tours::cost::lineAmount(quantity, cost)));
            line.set(u"Costtype"_s, QString::fromLatin1(k.type));
            sheet.costs << line;
        }
        // Each line is taken by value, so setting Docno changes the sheet's copy and leaves
        // revenue->lines as they were.
        for (db::Row line : revenue->lines) {
            line.set(u"Docno"_s, docno);
            sheet.revenue << line;
        }
        // The head's totals are recomputed from the lines just built, before anything is written,
        // so the stored head agrees with its lines.
        tours::cost::recomputeTotals(sheet);
        if (Status s = write(head, sheet.head); !s)
            return s;
        if (Status s = writeAll(costLine, sheet.costs); !s)
            return s;
        return writeAll(revenueLine, sheet.revenue);
    });
}

// A rooming list for each departure that has left (and the one leaving
// today): its confirmed buyers, two to a room, with their passports.
Status Generator::roomLists() {
    db::RowWriter head(m_db, u"Roomlisthead"_s), line(m_db, u"Roomlistdetail"_s);
    QVector<const TourInfo*> listed;
    for (const TourInfo& t : m_tours)
        if (t.begin <= m_today && t.held > 0)
            listed << &t;
    std::sort(listed.begin(), listed.end(), [](const TourInfo* a, const TourInfo* b) {
        return a->begin < b->begin || (a->begin == b->begin && a->code < b->code);
    });
    // Staff member number 5 is looked up once and named tour leader on every list.
    auto leader =
        db::scalar(m_db, u"SELECT Personname FROM Personcode WHERE Personcode = ?"_s, {number("PS", 5)});
    if (!leader)
        return Status::failure(leader.error());
    return repeat(u"รายชื่อลูกทัวร์"_s, listed.size(), 500, [&](int i) -> Status {
        const TourInfo& t = *listed[i];
        // DISTINCT lists a customer with several confirmed sales of the tour only once. Sales
        // without status CNF are left out.
        auto buyers = db::run(m_db,
                              u"SELECT DISTINCT a.Arcode, a.Artitle, a.Arname, a.Artitleeng, a.Arfirstname, "
                              u"a.Arfamilyname, a.Nationality, a.Arbirthday, a.Passportno, a.Passportexpire "
                              u"FROM Saletourhead s JOIN Arcode a ON a.Arcode = s.Arcode "
                              u"WHERE s.Tourcode = ? AND s.Salestatus = 'CNF' ORDER BY a.Arcode"_s,
                              {t.code});
        if (!buyers)
            return Status::failure(buyers.error());
        // Read to the end before writing: on PostgreSQL a statement run while
        // a query still has rows to give discards those rows.
        QVector<QVariantList> travellers;
        while (buyers->next()) {
            QVariantList values;
            // Ten values, in the order the query selects them, and read back below by these
            // positions.
            for (int c = 0; c < 10; ++c)
                values << buyers->value(c);
            travellers << values;
        }
        buyers->finish();
        auto agency = db::run(m_db,
                              u"SELECT Agencyapcode, Agencyapname, Agencyaptel FROM Tourlistagency "
                              u"WHERE Tourcode = ? ORDER BY Item"_s,
                              {t.code});
        if (!agency)
            return Status::failure(agency.error());
        // Only the first agency by Item goes on the list; a tour without one gets empty agency
        // fields.
        const bool hasAgency = agency->next();
        const QVariantList firstAgency =
            hasAgency ? QVariantList{agency->value(0), agency->value(1), agency->value(2)} : QVariantList();
        agency->finish();
        // A number is taken even when no buyer is confirmed. Such a list is written with zero
        // persons.
        const QString docno = number("RL", ++m_roomLists);
        int item = 0;
        for (const QVariantList& b : travellers) {
            ++item;
            Row r{{u"docno"_s, docno},
                  {u"itemcode"_s, item},
                  {u"arcode"_s, db::text(b.at(0))},
                  {u"artitleeng"_s, db::text(b.at(3))},
                  {u"arfirstname"_s, db::text(b.at(4))},
                  {u"arfamilyname"_s, db::text(b.at(5))},
                  {u"nationality"_s, db::text(b.at(6))},
                  {u"dateofbirth"_s, db::text(b.at(7))},
                  {u"placeofbirth"_s, u"BANGKOK"_s},
                  {u"passportno"_s, db::text(b.at(8))},
                  {u"passportexpire"_s, db::date(b.at(9)).toString(u"dd/MM/yyyy"_s)},
                  {u"visano"_s, chance(40) ? u"V%1"_s.arg(100000 + pick(899999)) : QString()},
                  {u"roomno"_s, QString::number(100 + (item + 1) / 2)},
                  {u"souvenir"_s, u"BAG"_s},
                  {u"arnamet"_s, QString(db::text(b.at(1)) + db::text(b.at(2)))}};
            if (Status s = write(line, r); !s)
                return s;
        }
        const Place& p = places()[static_cast<size_t>(t.place)];
        Row h{{u"docno"_s, docno},
              {u"days"_s, std::min(m_today, t.begin.addDays(-2))},
              {u"tourcode"_s, t.code},
              {u"tourname"_s, t.name.left(80)},
              {u"tourtype"_s, t.type},
              {u"beginday"_s, t.begin},
              {u"endday"_s, t.end},
              {u"totalday"_s, t.days},
              {u"totalperson"_s, item},
              {u"adult"_s, item},
              {u"child"_s, 0},
              {u"tourreadertitle"_s, u"นาย"_s},
              {u"tourreadername"_s, db::text(*leader)},
              {u"agencycode"_s, hasAgency ? db::text(firstAgency.at(0)) : QString()},
              {u"agencyname"_s, hasAgency ? db::text(firstAgency.at(1)) : QString()},
              {u"agencyaddr1"_s, QString(p.cityName + u", "_s + p.countryName)},
              {u"agencytel"_s, hasAgency ? db::text(firstAgency.at(2)) : QString()}};
        if (Status s = write(head, h); !s)
            return s;
        return {};
    });
}

// Packages to one or two cities, each with its description and the price
// lists of two or three suppliers.
Status Generator::packages() {
    db::RowWriter main(m_db, u"Packagemain"_s), memo(m_db, u"Packagememo"_s), city(m_db, u"Packagecity"_s),
        priceHead(m_db, u"Packagepricehead"_s), priceLine(m_db, u"Packagepricedetail"_s);
    const std::vector<std::pair<QString, QString>> parts = {
        {u"ROOM"_s, u"ค่าห้องพัก"_s}, {u"TKT"_s, u"ค่าตั๋วเครื่องบิน"_s}, {u"TRF"_s, u"ค่ารถรับส่ง"_s}};
    for (int i = 0; i < m_counts.packages; ++i) {
        const Place& p = places()[pick(static_cast<int>(places().size()))];
        const int nights = 2 + pick(4);
        PackageInfo pk;
        // The index is padded to four digits, so i = 0 gives PG0001.
        pk.code = u"PG%1"_s.arg(i + 1, 4, 10, QChar(u'0'));
        // A package of n nights lasts n + 1 days.
        pk.name = u"แพ็กเกจ%1 %2 %3 วัน %4 คืน"_s.arg(p.countryName, p.cityName).arg(nights + 1).arg(nights);
        pk.commitcode = chance(50) ? u"P3"_s : u"C500"_s;
        if (Status s = write(main, {{u"packagecode"_s, pk.code},
                                    {u"packagename"_s, pk.name},
                                    {u"packagetime1"_s, u"เดินทางได้ทุกวัน"_s},
                                    {u"packagetime2"_s, u"ตั๋วเครื่องบินไป-กลับ ที่พัก %1 คืน"_s.arg(nights)},
                                    {u"commitcode"_s, pk.commitcode},
                                    {u"packagestatus"_s, chance(85) ? u"N"_s : u"Y"_s},
                                    {u"packagecomments"_s, u"ราคาสำหรับผู้ใหญ่ พักห้องละ 2 ท่าน"_s}});
            !s)
            return s;
        // Four description lines, stored as items 1 to 4.
        const QStringList lines = {u"ตั๋วเครื่องบินไป-กลับ กรุงเทพฯ - %1"_s.arg(p.cityName),
                                   u"ที่พักโรงแรมระดับ 4 ดาว %1 คืน พร้อมอาหารเช้า"_s.arg(nights),
                                   u"รถรับส่งสนามบิน - โรงแรม"_s, u"ประกันการเดินทาง"_s};
        for (int m = 0; m < lines.size(); ++m)
            if (Status s = write(
                    memo, {{u"packagecode"_s, pk.code}, {u"item"_s, m + 1}, {u"packagememo"_s, lines.at(m)}});
                !s)
                return s;
        const int cities = 1 + pick(2);
        for (int c = 0; c < cities; ++c) {
            // A second city of the same country when there is one.
            const Place* q = &p;
            // The last other city of the same country in places() order is taken. When the country
            // has only one city, the loop stops after the first.
            if (c > 0)
                for (const Place& other : places())
                    if (QByteArray(other.country) == p.country && QByteArray(other.city) != p.city)
                        q = &other;
            if (c > 0 && q == &p)
                break;
            if (Status s = write(city, {{u"packagecode"_s, pk.code},
                                        {u"citycode"_s, QString::fromLatin1(q->city)},
                                        {u"citydes"_s, q->cityName},
                                        {u"countrycode"_s, QString::fromLatin1(q->country)},
                                        {u"countrydes"_s, q->countryName},
                                        {u"countcode"_s, QString::fromLatin1(q->continent)},
                                        {u"countdes"_s, q->continentName}});
                !s)
                return s;
        }
        const int suppliers = 2 + pick(2);
        QSet<int> taken;
        const double base = 1500 + 250 * pick(20);
        for (int a = 0; a < suppliers; ++a) {
            // Probing forward with wrap-around keeps a package's suppliers distinct. For example,
            // with 30 suppliers, a taken 30 moves to 1. It needs at least as many suppliers as are
            // wanted.
            int supplier = 1 + pick(m_counts.suppliers);
            while (taken.contains(supplier))
                supplier = 1 + supplier % m_counts.suppliers;
            taken.insert(supplier);
            const QString apcode = number("AP", supplier);
            if (Status s = write(priceHead, {{u"packagecode"_s, pk.code},
                                             {u"apcode"_s, apcode},
                                             {u"aptitle"_s, u"บริษัท"_s},
                                             {u"apname"_s, supplierName(supplier)}});
                !s)
                return s;
            for (const auto& [code, part] : parts) {
                // Cost is base × (0.8 + 0.05 × draw), rounded to tens; price is that cost × (1.15
                // + 0.01 × draw), rounded to tens. For example, base 4000 with factor 0.9 gives
                // 3600, and a markup of 1.20 then gives 4320.
                const Money cost = baht(std::round(base * (0.8 + 0.05 * pick(8)) / 10) * 10);
                const Money price = baht(std::round(cost.toDouble() * (1.15 + 0.01 * pick(15)) / 10) * 10);
                // Prices are appended in blocks of three per supplier, in the parts' order.
                // packageSales relies on that layout.
                pk.prices.append({apcode, code, part, cost, price});
                if (Status s = write(priceLine, {{u"packagecode"_s, pk.code},
                                                 {u"apcode"_s, apcode},
                                                 {u"pricecode"_s, code},
                                                 {u"part"_s, part},
                                                 {u"cost"_s, db::param(cost)},
                                                 {u"price"_s, db::param(price)}});
                    !s)
                    return s;
            }
        }
        // packageSales draws from this list, so the packages stage must run before it.
        m_packages.append(pk);
    }
    // The stage is short, so progress is reported once, at its end.
    report(u"แพ็กเกจ"_s, m_counts.packages, m_counts.packages);
    return {};
}

// Package sales over ten years: lines picked from the packages' price lists,
// totals under the tax type, a deposit and often the balance.
Status Generator::packageSales() {
    db::RowWriter head(m_db, u"Salepackagehead"_s), line(m_db, u"Salepackagedetail"_s),
        pay(m_db, u"Salepackagepay"_s), due(m_db, u"Paydue"_s);
    // Tax type 1 fills three of the five entries, so it is drawn three times as often as 2 or 3.
    const QStringList taxTypes = {u"1"_s, u"1"_s, u"1"_s, u"2"_s, u"3"_s};
    const QVector<QDate> days = documentDays(m_counts.packageSales);
    return repeat(u"การขายแพ็กเกจ"_s, m_counts.packageSales, 5000, [&](int i) -> Status {
        const PackageInfo& pk = m_packages[pick(static_cast<int>(m_packages.size()))];
        // Numbers follow the sorted days, so PK numbers rise with their dates.
        const QString docno = number("PK", i + 1);
        db::Row h;
        h.set(u"Docno"_s, docno);
        h.set(u"Days"_s, days.at(i));
        h.set(u"Packagecode"_s, pk.code);
        h.set(u"Packagename"_s, pk.name.left(80));
        customerInto(h, 1 + pick(m_counts.customers));
        const QString taxType = taxTypes.at(pick(static_cast<int>(taxTypes.size())));
        h.set(u"Saletaxtype"_s, taxType);
        h.set(u"Taxrate"_s, 7);
        const int seller = pick(static_cast<int>(m_salesStaff.size()));
        h.set(u"Personcode"_s, m_salesStaff.at(seller));
        h.set(u"Personname"_s, m_salesStaffNames.at(seller));
        h.set(u"Commitcode"_s, pk.commitcode);
        // Three lines of one supplier's price list, now and then one more of another's.
        const int first = pick(static_cast<int>(pk.prices.size()) / 3) * 3;
        QVector<int> picked = {first, first + 1, first + 2};
        if (chance(30))
            picked << (first + 3 + pick(3)) % static_cast<int>(pk.prices.size());
        const double travellers = 1 + pick(4);
        Money amount, amountCost;
        int item = 0;
        for (int k : picked) {
            const PackageInfo::Price& p = pk.prices.at(k);
            // Transfers are charged once per sale; every other part is charged per traveller.
            const double quan = p.pricecode == u"TRF" ? 1 : travellers;
            const Money lineAmount = p.price * quan, lineCost = p.cost * quan;
            amount += lineAmount;
            amountCost += lineCost;
            if (Status s = write(line, {{u"docno"_s, docno},
                                        {u"item"_s, ++item},
                                        {u"apcode"_s, p.apcode},
                                        {u"pricecode"_s, p.pricecode},
                                        {u"part"_s, p.part},
                                        {u"quan"_s, quan},
                                        {u"cost"_s, db::param(p.cost)},
                                        {u"price"_s, db::param(p.price)},
                                        {u"amount"_s, db::param(lineAmount)},
                                        {u"amountcost"_s, db::param(lineCost)}});
                !s)
                return s;
        }
        const Money discount = chance(15) ? baht(200.0 * (1 + pick(5))) : Money();
        // The same totals function the sale screen's service uses turns the amount, discount and
        // 7% tax into the head's totals.
        const SaleTotals t = computeSaleTotals(amount.roundedTo2(), discount, 7, taxTypeFromCode(taxType));
        QList<Money> payments;
        // The deposit is 3000 per traveller, capped at the total. For example, 2 travellers on a
        // 5000 sale pay 5000 at once and get no balance line.
        const Money deposit = std::min(t.totalAll, baht(3000.0 * travellers));
        payments << deposit;
        if (chance(70) && t.totalAll > deposit)
            payments << t.totalAll - deposit;
        for (int k = 0; k < payments.size(); ++k)
            if (Status s = write(
                    pay,
                    {{u"docno"_s, docno},
                     {u"daypay"_s, k == 0 ? days.at(i) : std::min(m_today, days.at(i).addDays(7 + pick(21)))},
                     {u"refdoc"_s, u"RP%1%2"_s.arg(i + 1).arg(k == 0 ? QString() : u"B"_s)},
                     {u"part"_s, k == 0 ? u"มัดจำ"_s : u"ชำระส่วนที่เหลือ"_s},
                     {u"paymoney"_s, db::param(payments.at(k))}});
                !s)
                return s;
        // Pay type, remaining balance and amount paid are derived from the same payment list
        // written above.
        const PaySummary paid = computePayments(t.totalAll, payments);
        h.set(u"Totalamount"_s, money(t.totalAmount));
        h.set(u"Totalamountcost"_s, money(amountCost.roundedTo2()));
        h.set(u"Totalreduce"_s, money(t.totalReduce));
        h.set(u"Totalall"_s, money(t.totalAll));
        h.set(u"Totaltrade"_s, money(t.totalTrade));
        h.set(u"Totaltax"_s, money(t.totalTax));
        h.set(u"Paytype"_s, payTypeCode(paid.payType));
        h.set(u"Remain"_s, money(paid.remain));
        h.set(u"Totalpay"_s, money(paid.totalPay));
        // Travel six weeks after the sale, with the schedule the screen proposes.
        const QDate travel = days.at(i).addDays(45);
        h.set(u"Travelday"_s, travel);
        if (Status s = write(head, h); !s)
            return s;
        if (Status s =
                writeDues(due, docno, u"P"_s, sales::proposeDues(t.totalAll, days.at(i), travel, kDemoTerms));
            !s)
            return s;
        return {};
    });
}

Status Generator::documentNumbering() {
    // Each running counter is set to the last number the demo used, so the screens' next documents
    // carry on after them. Goods sales and package sales were numbered 1 to their count; the cost
    // and rooming counters come from the generator, which skipped some tours.
    return setOnlyRow(u"Docno"_s, {{u"Costrun"_s, m_costDocs},
                                   {u"Roomlistrun"_s, m_roomLists},
                                   {u"Salerun"_s, m_counts.goodsSales},
                                   {u"Surinrun"_s, m_surins},
                                   {u"Suroutrun"_s, m_surouts},
                                   {u"SalepackRun"_s, m_counts.packageSales}});
}

} // namespace mer::demo::detail
