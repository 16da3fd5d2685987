// The demo's code tables and parties: staff (some of them program users),
// customers with their contacts and details, suppliers.

#include "core/password.h"
#include "db/rowwriter.h"
#include "db/sql.h"
#include "demo/generator.h"

#include <QHash>
#include <QSet>
#include <tuple>

using namespace Qt::StringLiterals;

namespace mer::demo::detail {

namespace {

// The code tables of a code and a description, and their demo codes.
struct DemoCodeTable {
    // The table name as RowWriter opens it. A code in kCodes must give the same name, exactly.
    const char* table;
    const char* codeColumn;
    const char* descriptionColumn;
};

// The order of this list is the order the tables are written in. Each table gets the kCodes rows
// whose table name matches exactly, case included, such as the lowercase "occcode".
constexpr DemoCodeTable kCodeTables[] = {
    {"Departcode", "departcode", "departdes"},
    {"Positioncode", "positioncode", "positiondes"},
    {"Levelcode", "levelcode", "leveldes"},
    {"occcode", "occcode", "occdes"},
    {"Argroupcode", "argroupcode", "argroupdes"},
    {"optioncode", "optioncode", "optiondes"},
    {"Apgroupcode", "apgroupcode", "apgroupdes"},
    {"costcode", "costcode", "costdes"},
    {"recvcode", "recvcode", "recvdes"},
    {"Packagepricecode", "pricecode", "part"},
    {"exchangecode", "exchangecode", "exchangedes"},
};

// One code row. Its table must be spelled as in kCodeTables, or the row is never written.
struct DemoCode {
    const char* table;
    const char* code;
    const char16_t* description;
};

// Codes that the parties stages write as literals (the levels, argroups, options, occupations,
// departments and positions) must exist here for their rows to match a code.
constexpr DemoCode kCodes[] = {
    {"Departcode", "SAL", u"ฝ่ายขาย"},
    {"Departcode", "ACC", u"ฝ่ายบัญชี"},
    {"Departcode", "OPS", u"ฝ่ายปฏิบัติการทัวร์"},
    {"Departcode", "VIS", u"ฝ่ายวีซ่า"},
    {"Positioncode", "MGR", u"ผู้จัดการ"},
    {"Positioncode", "SALE", u"พนักงานขาย"},
    {"Positioncode", "LEAD", u"หัวหน้าทัวร์"},
    {"Positioncode", "ACCT", u"พนักงานบัญชี"},
    {"Levelcode", "N", u"ลูกค้าทั่วไป"},
    {"Levelcode", "S", u"ลูกค้าประจำ"},
    {"Levelcode", "V", u"ลูกค้า VIP"},
    {"occcode", "GOV", u"ข้าราชการ"},
    {"occcode", "BUS", u"ธุรกิจส่วนตัว"},
    {"occcode", "EMP", u"พนักงานบริษัท"},
    {"occcode", "DOC", u"แพทย์"},
    {"occcode", "TEA", u"ครู อาจารย์"},
    {"occcode", "RET", u"เกษียณอายุ"},
    {"Argroupcode", "IND", u"ลูกค้าทั่วไป"},
    {"Argroupcode", "CORP", u"ลูกค้าองค์กร"},
    {"Argroupcode", "GRP", u"กรุ๊ปเหมา"},
    {"optioncode", "SEA", u"แพ้อาหารทะเล"},
    {"optioncode", "VEG", u"ทานมังสวิรัติ"},
    {"optioncode", "ISLE", u"ต้องการที่นั่งริมทางเดิน"},
    {"optioncode", "WHEEL", u"ใช้รถเข็น"},
    {"Apgroupcode", "HTL", u"โรงแรม"},
    {"Apgroupcode", "AIR", u"สายการบิน"},
    {"Apgroupcode", "AGT", u"บริษัททัวร์ต่างประเทศ"},
    {"costcode", "AIR", u"ค่าตั๋วเครื่องบิน"},
    {"costcode", "HTL", u"ค่าโรงแรม"},
    {"costcode", "FOOD", u"ค่าอาหาร"},
    {"costcode", "BUS", u"ค่ารถนำเที่ยว"},
    {"costcode", "GUIDE", u"ค่าไกด์ท้องถิ่น"},
    {"costcode", "VISA", u"ค่าวีซ่า"},
    {"recvcode", "ADT", u"ค่าทัวร์ผู้ใหญ่"},
    {"recvcode", "CHD", u"ค่าทัวร์เด็ก"},
    {"recvcode", "SGL", u"พักเดี่ยวเพิ่ม"},
    {"recvcode", "VISA", u"ค่าวีซ่า"},
    {"recvcode", "TIP", u"ทิปไกด์และคนขับรถ"},
    {"Packagepricecode", "ROOM", u"ค่าห้องพัก"},
    {"Packagepricecode", "TKT", u"ค่าตั๋วเครื่องบิน"},
    {"Packagepricecode", "TRF", u"ค่ารถรับส่ง"},
    {"exchangecode", "USD", u"ดอลลาร์สหรัฐ"},
    {"exchangecode", "JPY", u"เยนญี่ปุ่น"},
    {"exchangecode", "EUR", u"ยูโร"},
    {"exchangecode", "KRW", u"วอนเกาหลี"},
};

} // namespace

// Reference data comes before any party or document: the code tables, the commission codes, the
// places, and the goods and souvenir codes.
Status Generator::codeTables() {
    // Each table scans the whole of kCodes, so there are eleven passes over its forty-five rows.
    for (const DemoCodeTable& t : kCodeTables) {
        db::RowWriter w(m_db, QString::fromLatin1(t.table));
        for (const DemoCode& c : kCodes)
            if (qstrcmp(c.table, t.table) == 0)
                if (Status s = write(
                        w, {{QString::fromLatin1(t.codeColumn), QString::fromLatin1(c.code)},
                            {QString::fromLatin1(t.descriptionColumn), QString::fromUtf16(c.description)}});
                    !s)
                    return s;
    }
    db::RowWriter commit(m_db, u"commitcode"_s);
    // Type "1" codes carry rates of 500 and 1000, and type "2" codes rates of 3 and 5. The sale
    // share is half the rate and the center share a quarter, so C500 gets 250 and 125. C500 is the
    // code every goods sale uses.
    for (const auto& [c, type, rate] : std::vector<std::tuple<const char*, const char*, double>>{
             {"C500", "1", 500}, {"C1000", "1", 1000}, {"P3", "2", 3}, {"P5", "2", 5}})
        if (Status s = write(commit, {{u"commitcode"_s, QString::fromLatin1(c)},
                                      {u"committype"_s, QString::fromLatin1(type)},
                                      {u"commitrate"_s, rate},
                                      {u"commitsale"_s, rate / 2},
                                      {u"commitcenter"_s, rate / 4}});
            !s)
            return s;

    db::RowWriter count(m_db, u"countcode"_s), country(m_db, u"countrycode"_s), city(m_db, u"citycode"_s);
    // places() repeats countries and continents, so the two sets write each one only at its first
    // appearance. Japan is written once, at TYO, although OSA and CTS follow it.
    QSet<QString> seenCountry, seenContinent;
    for (const Place& p : places()) {
        const QString cont = QString::fromLatin1(p.continent), ctry = QString::fromLatin1(p.country);
        if (!seenContinent.contains(cont)) {
            seenContinent.insert(cont);
            if (Status s = write(count, {{u"countcode"_s, cont}, {u"countdes"_s, p.continentName}}); !s)
                return s;
        }
        if (!seenCountry.contains(ctry)) {
            seenCountry.insert(ctry);
            if (Status s = write(country, {{u"countrycode"_s, ctry}, {u"countrydes"_s, p.countryName}}); !s)
                return s;
        }
        // A city row holds only the place's own columns.
        if (Status s = write(city, p.withColumns({})); !s)
            return s;
    }

    db::RowWriter goods(m_db, u"stcode"_s);
    const std::vector<std::tuple<QString, QString, double, double>> goodsRows = {
        {u"กระเป๋าเดินทาง 24 นิ้ว"_s, u"ใบ"_s, 1200, 1890},
        {u"ปลั๊กแปลงไฟต่างประเทศ"_s, u"อัน"_s, 120, 250},
        {u"หมอนรองคอ"_s, u"ใบ"_s, 90, 199},
        {u"ซิมการ์ดต่างประเทศ"_s, u"ชิ้น"_s, 250, 450},
        {u"ประกันการเดินทาง"_s, u"กรมธรรม์"_s, 300, 550},
    };
    // Goods are numbered GD from 1 in the list's order. goodsSales reads them back ordered by
    // code.
    int g = 0;
    for (const auto& [des, unit, cost, price] : goodsRows)
        if (Status s = write(goods, {{u"stcode"_s, number("GD", ++g)},
                                     {u"stdes"_s, des},
                                     {u"stcount"_s, unit},
                                     {u"stcost"_s, db::param(Money::fromDouble(cost))},
                                     {u"stprice"_s, db::param(Money::fromDouble(price))}});
            !s)
            return s;
    // Nothing on hand yet: the souvenir receipts and issues make the stock.
    db::RowWriter souvenirs(m_db, u"surcode"_s);
    // Souvenirs have fixed codes and a cost in baht, and their stock starts at 0.
    const std::vector<std::tuple<const char*, QString, QString, double>> souvenirRows = {
        {"BAG", u"กระเป๋าผ้าโลโก้บริษัท"_s, u"ใบ"_s, 45},
        {"CAP", u"หมวกทัวร์"_s, u"ใบ"_s, 60},
        {"TAG", u"ป้ายห้อยกระเป๋า"_s, u"อัน"_s, 12},
        {"PEN", u"ปากกาที่ระลึก"_s, u"ด้าม"_s, 8},
    };
    for (const auto& [c, des, unit, cost] : souvenirRows)
        if (Status s = write(souvenirs, {{u"surcode"_s, QString::fromLatin1(c)},
                                         {u"surdes"_s, des},
                                         {u"surcount"_s, unit},
                                         {u"surcost"_s, db::param(Money::fromDouble(cost))},
                                         {u"surquan"_s, 0}});
            !s)
            return s;
    return {};
}

// Fills the person table, the seller lists that the later stages pick from, and the logins in the
// report. m_report must be set before this runs.
Status Generator::staff() {
    db::RowWriter w(m_db, u"Personcode"_s);
    // Twelve department and position pairs, taken by index in a cycle, so staff 12 gets role 0
    // again.
    const std::vector<std::tuple<const char*, const char*>> roles = {
        {"SAL", "MGR"},  {"SAL", "SALE"}, {"SAL", "SALE"}, {"SAL", "SALE"}, {"OPS", "LEAD"}, {"OPS", "LEAD"},
        {"ACC", "ACCT"}, {"VIS", "SALE"}, {"SAL", "SALE"}, {"OPS", "LEAD"}, {"SAL", "SALE"}, {"ACC", "MGR"},
    };
    // These descriptions repeat the ones in kCodes for the same codes, so each person's row agrees
    // with the code tables.
    const QHash<QString, QString> departs = {{u"SAL"_s, u"ฝ่ายขาย"_s},
                                             {u"ACC"_s, u"ฝ่ายบัญชี"_s},
                                             {u"OPS"_s, u"ฝ่ายปฏิบัติการทัวร์"_s},
                                             {u"VIS"_s, u"ฝ่ายวีซ่า"_s}};
    const QHash<QString, QString> positions = {{u"MGR"_s, u"ผู้จัดการ"_s},
                                               {u"SALE"_s, u"พนักงานขาย"_s},
                                               {u"LEAD"_s, u"หัวหน้าทัวร์"_s},
                                               {u"ACCT"_s, u"พนักงานบัญชี"_s}};
    for (int i = 0; i < m_counts.staff; ++i) {
        const auto& [dep, pos] = roles[static_cast<size_t>(i) % roles.size()];
        const Name& f = firstNames()[static_cast<size_t>(i) % firstNames().size()];
        // The family name is taken at index times seven, modulo the list's size.
        const Name& l = familyNames()[static_cast<size_t>(i * 7) % familyNames().size()];
        const QString code = number("PS", i + 1);
        const QString name = f.thai + u' ' + l.thai;
        // The first three are program users with known passwords.
        const bool user = i < 3;
        // A password is built for everyone, but only the three users get it, hashed, in the person
        // row.
        const QString password = u"demo%1"_s.arg(i + 1);
        // Only the report gets the plain password, as a line of code, name and password; the row
        // stores its hash.
        if (user)
            m_report->logins << u"%1:%2  รหัสผ่าน %3"_s.arg(code, name, password);
        // SALE and MGR positions both count as sellers, including the accounting manager in role
        // 11. Over one full cycle of roles, eight of the twelve staff qualify. Role 0 is a
        // manager, so any staff count of one or more gives at least one seller.
        if (QString::fromLatin1(pos) == u"SALE" || QString::fromLatin1(pos) == u"MGR") {
            m_salesStaff << code;
            m_salesStaffNames << name;
        }
        // The title follows the parity of the given name's index, so staff 1, Somying, is titled
        // นางสาว.
        if (Status s = write(
                w, {{u"personcode"_s, code},
                    {u"persontitle"_s,
                     isWomansName(static_cast<size_t>(i) % firstNames().size()) ? u"นางสาว"_s : u"นาย"_s},
                    {u"personname"_s, name},
                    {u"personnickname"_s, f.english.left(3)},
                    {u"departcode"_s, QString::fromLatin1(dep)},
                    {u"departdes"_s, departs.value(QString::fromLatin1(dep))},
                    {u"positioncode"_s, QString::fromLatin1(pos)},
                    {u"positiondes"_s, positions.value(QString::fromLatin1(pos))},
                    {u"personaddr1"_s, u"%1 ถนนสุขุมวิท"_s.arg(10 + i)},
                    {u"personaddr2"_s, u"กรุงเทพมหานคร 10110"_s},
                    {u"persontel"_s, phone()},
                    {u"personmail"_s, QString(f.english.toLower() + u"@meridane.example"_s)},
                    {u"prguser"_s, user ? u"Y"_s : u"N"_s},
                    {u"password"_s, user ? hashPassword(password) : QString()}});
            !s)
            return s;
    }
    return {};
}

// Each customer gets a head row, zero to two contacts and sometimes an option, and its title and
// name are kept for the sales written later.
Status Generator::customers() {
    db::RowWriter head(m_db, u"Arcode"_s), contact(m_db, u"Arcontact"_s), option(m_db, u"Aroption"_s);
    const QStringList optionCodes = {u"SEA"_s, u"VEG"_s, u"ISLE"_s, u"WHEEL"_s};
    const QStringList optionNames = {u"แพ้อาหารทะเล"_s, u"ทานมังสวิรัติ"_s, u"ต้องการที่นั่งริมทางเดิน"_s, u"ใช้รถเข็น"_s};
    return repeat(u"ลูกค้า"_s, m_counts.customers, 2000, [&](int i) -> Status {
        // The given name is drawn by index so that the same index also decides the gender.
        const int given = pick(static_cast<int>(firstNames().size()));
        const Name& f = firstNames()[static_cast<size_t>(given)];
        const bool woman = isWomansName(static_cast<size_t>(given));
        const Name& l = familyNames()[pick(static_cast<int>(familyNames().size()))];
        const QString code = number("AR", i + 1);
        const QDate birthday = dateBetween(QDate(1950, 1, 1), QDate(2005, 12, 31));
        const QDate issued = dateBetween(QDate(2021, 1, 1), QDate(2026, 11, 30));
        const QString province = provinces().at(pick(static_cast<int>(provinces().size())));
        // Eight percent of customers are corporate, with type "2" and group CORP; the rest are
        // type "1" and IND.
        const bool corporate = chance(8);
        // Women get either of the two women's titles at even odds; men always get นาย.
        const QString title = woman ? (chance(50) ? u"นาง"_s : u"นางสาว"_s) : u"นาย"_s;
        const QString name = f.thai + u' ' + l.thai;
        const int rank = pick(100);
        // Ranks 0 to 9 make V (10%), 10 to 34 make S (25%), and the rest make N.
        const QString level = rank < 10 ? u"V"_s : rank < 35 ? u"S"_s : u"N"_s;
        // A few left no address: the envelope labels leave them out.
        const bool noAddress = chance(4);
        // Appended in customer order, so entry i, a title and name joined by a tab, belongs to
        // customer number i + 1.
        m_customerNames << title + u'\t' + name;
        // The email ends in the customer's index, so customers who share a name still get
        // different addresses.
        Row r{{u"arcode"_s, code},
              {u"artitle"_s, title},
              {u"arname"_s, name},
              {u"arcallname"_s, f.english.left(4)},
              {u"artype"_s, corporate ? u"2"_s : u"1"_s},
              {u"argroupcode"_s, corporate ? u"CORP"_s : u"IND"_s},
              {u"argroupdes"_s, corporate ? u"ลูกค้าองค์กร"_s : u"ลูกค้าทั่วไป"_s},
              {u"araddr1"_s, noAddress
                                 ? QString()
                                 : u"%1/%2 หมู่ %3"_s.arg(1 + pick(300)).arg(1 + pick(50)).arg(1 + pick(12))},
              {u"araddr2"_s, noAddress ? QString() : province},
              {u"artel"_s, phone()},
              {u"aremail"_s, u"%1.%2%3@mail.example"_s.arg(f.english.toLower(), l.english.toLower()).arg(i)},
              {u"levelcode"_s, level},
              {u"leveldes"_s, level == u"V"   ? u"ลูกค้า VIP"_s
                              : level == u"S" ? u"ลูกค้าประจำ"_s
                                              : u"ลูกค้าทั่วไป"_s},
              {u"arbirthday"_s, birthday.toString(u"dd/MM/yyyy"_s)},
              {u"artitleeng"_s, woman ? u"MS"_s : u"MR"_s},
              {u"arfirstname"_s, f.english.toUpper()},
              {u"arfamilyname"_s, l.english.toUpper()},
              {u"occcode"_s, u"EMP"_s},
              {u"occdes"_s, u"พนักงานบริษัท"_s},
              {u"gender"_s, woman ? u"Female"_s : u"Male"_s},
              {u"nationality"_s, u"Thai"_s},
              {u"religion"_s, u"Buddhism"_s},
              {u"marries"_s, chance(50) ? u"Marry"_s : u"Single"_s},
              {u"passportno"_s, u"A%1"_s.arg(1000000 + pick(8999999))},
              {u"passportissue"_s, issued},
              // Five years of validity end the day before the anniversary.
              {u"passportexpire"_s, issued.addYears(5).addDays(-1)},
              {u"placeofpassport"_s, u"กรุงเทพมหานคร"_s}};
        if (Status s = write(head, r); !s)
            return s;
        // Zero to two contacts, sharing the customer's family name. The first is listed as spouse
        // and the second as child.
        const int contacts = pick(3);
        for (int c = 0; c < contacts; ++c) {
            const Name& cf = firstNames()[pick(static_cast<int>(firstNames().size()))];
            if (Status s = write(contact, {{u"arcode"_s, code},
                                           {u"arcontacttitle"_s, u"คุณ"_s},
                                           {u"arcontactname"_s, QString(cf.thai + u' ' + l.thai)},
                                           {u"arcontactposition"_s, c == 0 ? u"คู่สมรส"_s : u"บุตร"_s},
                                           {u"arcontacttel"_s, phone()}});
                !s)
                return s;
        }
        // Three customers in ten get one option, drawn from four.
        if (chance(30)) {
            const int o = pick(static_cast<int>(optionCodes.size()));
            if (Status s = write(option, {{u"arcode"_s, code},
                                          {u"optioncode"_s, optionCodes.at(o)},
                                          {u"optiondes"_s, optionNames.at(o)}});
                !s)
                return s;
        }
        return {};
    });
}

// Each supplier comes with one generic sales contact.
Status Generator::suppliers() {
    db::RowWriter head(m_db, u"Apcode"_s), contact(m_db, u"Apcontact"_s);
    for (int i = 0; i < m_counts.suppliers; ++i) {
        // Supplier i takes place i modulo the number of places and kind i modulo 3.
        const Place& p = places()[static_cast<size_t>(i) % places().size()];
        const int kind = i % 3;
        // Kind 0 is a hotel named for its city, kind 1 an airline named for its country, and kind
        // 2 a travel service named for its city.
        const QString name = kind == 0   ? u"โรงแรม Grand %1"_s.arg(p.cityName)
                             : kind == 1 ? u"สายการบิน %1 Air"_s.arg(p.countryName)
                                         : u"%1 Travel Service"_s.arg(p.cityName);
        const QString code = number("AP", i + 1);
        // withColumns adds the place's six city, country and continent columns to the supplier
        // row.
        if (Status s =
                write(head, p.withColumns({{u"apcode"_s, code},
                                           {u"apname"_s, name},
                                           {u"apcallname"_s, QString::fromLatin1(p.city)},
                                           {u"aptype"_s, QString::number(kind + 1)},
                                           {u"apgroupcode"_s, kind == 0   ? u"HTL"_s
                                                              : kind == 1 ? u"AIR"_s
                                                                          : u"AGT"_s},
                                           {u"apgroupdes"_s, kind == 0   ? u"โรงแรม"_s
                                                             : kind == 1 ? u"สายการบิน"_s
                                                                         : u"บริษัททัวร์ต่างประเทศ"_s},
                                           {u"apaddr1"_s, QString(p.cityName + u", "_s + p.countryName)},
                                           {u"aptel"_s, phone()},
                                           {u"apcreditday"_s, 30}}));
            !s)
            return s;
        if (Status s = write(contact, {{u"apcode"_s, code},
                                       {u"apcontacttitle"_s, u"Mr."_s},
                                       {u"apcontactname"_s, u"Sales Manager"_s},
                                       {u"apcontactposition"_s, u"ฝ่ายขาย"_s},
                                       {u"apcontacttel"_s, phone()}});
            !s)
            return s;
    }
    return {};
}

} // namespace mer::demo::detail
