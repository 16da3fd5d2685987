#include "demo/demodata.h"
#include "demo/generator.h"

#include "core/password.h"
#include "core/runningnumber.h"
#include "core/saletotals.h"
#include "db/rowwriter.h"
#include "db/sql.h"
#include "tours/saletour/saletourservice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QVector>
#include <array>
#include <cmath>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

// The card lives in this library's resources; a static library's resources
// are linked in only when named.
static void initCardResources() {
    Q_INIT_RESOURCE(cards);
}

namespace mer::demo {

namespace detail {

const std::vector<Place>& places() {
    static const std::vector<Place> all = {
        {"TYO", u"โตเกียว"_s, "JP", u"ญี่ปุ่น"_s, "AS", u"เอเชีย"_s},
        {"OSA", u"โอซาก้า"_s, "JP", u"ญี่ปุ่น"_s, "AS", u"เอเชีย"_s},
        {"CTS", u"ซัปโปโร"_s, "JP", u"ญี่ปุ่น"_s, "AS", u"เอเชีย"_s},
        {"SEL", u"โซล"_s, "KR", u"เกาหลีใต้"_s, "AS", u"เอเชีย"_s},
        {"PUS", u"ปูซาน"_s, "KR", u"เกาหลีใต้"_s, "AS", u"เอเชีย"_s},
        {"PEK", u"ปักกิ่ง"_s, "CN", u"จีน"_s, "AS", u"เอเชีย"_s},
        {"SHA", u"เซี่ยงไฮ้"_s, "CN", u"จีน"_s, "AS", u"เอเชีย"_s},
        {"HAN", u"ฮานอย"_s, "VN", u"เวียดนาม"_s, "AS", u"เอเชีย"_s},
        {"DAD", u"ดานัง"_s, "VN", u"เวียดนาม"_s, "AS", u"เอเชีย"_s},
        {"SIN", u"สิงคโปร์"_s, "SG", u"สิงคโปร์"_s, "AS", u"เอเชีย"_s},
        {"HKG", u"ฮ่องกง"_s, "HK", u"ฮ่องกง"_s, "AS", u"เอเชีย"_s},
        {"TPE", u"ไทเป"_s, "TW", u"ไต้หวัน"_s, "AS", u"เอเชีย"_s},
        {"PAR", u"ปารีส"_s, "FR", u"ฝรั่งเศส"_s, "EU", u"ยุโรป"_s},
        {"ROM", u"โรม"_s, "IT", u"อิตาลี"_s, "EU", u"ยุโรป"_s},
        {"VCE", u"เวนิส"_s, "IT", u"อิตาลี"_s, "EU", u"ยุโรป"_s},
        {"ZRH", u"ซูริก"_s, "CH", u"สวิตเซอร์แลนด์"_s, "EU", u"ยุโรป"_s},
        {"LON", u"ลอนดอน"_s, "GB", u"อังกฤษ"_s, "EU", u"ยุโรป"_s},
        {"IST", u"อิสตันบูล"_s, "TR", u"ตุรกี"_s, "EU", u"ยุโรป"_s},
        {"NYC", u"นิวยอร์ก"_s, "US", u"สหรัฐอเมริกา"_s, "AM", u"อเมริกา"_s},
        {"LAX", u"ลอสแอนเจลิส"_s, "US", u"สหรัฐอเมริกา"_s, "AM", u"อเมริกา"_s},
        {"SYD", u"ซิดนีย์"_s, "AU", u"ออสเตรเลีย"_s, "OC", u"โอเชียเนีย"_s},
        {"AKL", u"โอ๊คแลนด์"_s, "NZ", u"นิวซีแลนด์"_s, "OC", u"โอเชียเนีย"_s},
        {"CAI", u"ไคโร"_s, "EG", u"อียิปต์"_s, "AF", u"แอฟริกา"_s},
    };
    return all;
}

bool isWomansName(size_t index) {
    return index % 2 == 1;
}

const std::vector<Name>& firstNames() {
    static const std::vector<Name> all = {
        {u"สมชาย"_s, u"Somchai"_s},   {u"สมหญิง"_s, u"Somying"_s},   {u"วิชัย"_s, u"Wichai"_s},
        {u"สุดา"_s, u"Suda"_s},        {u"ประเสริฐ"_s, u"Prasert"_s}, {u"มาลี"_s, u"Malee"_s},
        {u"ธนากร"_s, u"Thanakorn"_s}, {u"กาญจนา"_s, u"Kanjana"_s},  {u"อนุชา"_s, u"Anucha"_s},
        {u"พรทิพย์"_s, u"Pornthip"_s},  {u"ณัฐพล"_s, u"Nattapon"_s},   {u"ศิริพร"_s, u"Siriporn"_s},
        {u"ปิยะ"_s, u"Piya"_s},        {u"วราภรณ์"_s, u"Waraporn"_s}, {u"กิตติ"_s, u"Kitti"_s},
        {u"อรุณี"_s, u"Arunee"_s},      {u"ชัยวัฒน์"_s, u"Chaiwat"_s},   {u"นภา"_s, u"Napa"_s},
        {u"สุรชัย"_s, u"Surachai"_s},   {u"จันทร์เพ็ญ"_s, u"Chanpen"_s},
    };
    return all;
}

const std::vector<Name>& familyNames() {
    static const std::vector<Name> all = {
        {u"ใจดี"_s, u"Jaidee"_s},         {u"รักไทย"_s, u"Rakthai"_s},
        {u"ศรีสุข"_s, u"Srisuk"_s},        {u"วงศ์สวัสดิ์"_s, u"Wongsawat"_s},
        {u"ทองมา"_s, u"Thongma"_s},      {u"แก้วมณี"_s, u"Kaewmanee"_s},
        {u"บุญมา"_s, u"Boonma"_s},        {u"สุขสวัสดิ์"_s, u"Suksawat"_s},
        {u"เจริญผล"_s, u"Charoenphon"_s}, {u"พงษ์พันธ์"_s, u"Phongphan"_s},
        {u"ศักดิ์ดี"_s, u"Sakdee"_s},        {u"มีสุข"_s, u"Meesuk"_s},
        {u"ชัยมงคล"_s, u"Chaimongkol"_s}, {u"นาคประเสริฐ"_s, u"Nakprasert"_s},
        {u"อินทร์แก้ว"_s, u"Inkaew"_s},     {u"ประเสริฐวงศ์"_s, u"Prasertwong"_s},
    };
    return all;
}

const QStringList& provinces() {
    static const QStringList all = {u"กรุงเทพมหานคร"_s, u"นนทบุรี"_s, u"ปทุมธานี"_s,    u"เชียงใหม่"_s, u"ขอนแก่น"_s,
                                    u"ชลบุรี"_s,         u"ภูเก็ต"_s,  u"นครราชสีมา"_s, u"สงขลา"_s,   u"อุดรธานี"_s};
    return all;
}

Generator::Generator(const db::Database& db, const DemoOptions& options, const DemoProgress& progress)
    : m_db(db)
    , m_today(options.today)
    , m_firstDocumentDay(QDate(options.today.year() - 9, 1, 1))
    , m_rng(options.seed)
    , m_counts(countsFor(options.scale))
    , m_progress(progress)
    , m_width(options.scale == Scale::Large ? 7 : 5) {}

QString Generator::number(const char* prefix, qint64 n) const {
    return formatRunningNumber(QString::fromLatin1(prefix), n, m_width);
}

QString Generator::phone() {
    return u"0%1-%2-%3"_s.arg(8 + pick(2)).arg(1000 + pick(9000)).arg(1000 + pick(9000));
}

QVector<QDate> Generator::documentDays(int count) {
    QVector<QDate> days;
    days.reserve(count);
    for (int i = 0; i < count; ++i)
        days << (i >= count - 3 ? m_today : dateBetween(m_firstDocumentDay, m_today));
    std::sort(days.begin(), days.end());
    return days;
}

namespace {
const QString kStageTable = u"Meridane_demo"_s;
const QString kLastStage = u"done"_s;

} // namespace

const QStringList& demoTables() {
    static const QStringList all = {
        u"Departcode"_s,       u"Positioncode"_s,      u"Levelcode"_s,
        u"occcode"_s,          u"Argroupcode"_s,       u"optioncode"_s,
        u"Apgroupcode"_s,      u"costcode"_s,          u"recvcode"_s,
        u"Packagepricecode"_s, u"exchangecode"_s,      u"commitcode"_s,
        u"countcode"_s,        u"countrycode"_s,       u"citycode"_s,
        u"stcode"_s,           u"surcode"_s,           u"Personcode"_s,
        u"Arcode"_s,           u"Arcontact"_s,         u"Aroption"_s,
        u"Apcode"_s,           u"Apcontact"_s,         u"Tourlistmain"_s,
        u"Tourlistprice"_s,    u"Tourlistcity"_s,      u"Tourlistvisa"_s,
        u"Tourlistreader"_s,   u"Tourlistagency"_s,    u"Tourlistticket"_s,
        u"Tourlisthotel"_s,    u"TourlistMemo"_s,      u"Saletourhead"_s,
        u"Saletourdetail"_s,   u"Saletourpay"_s,       u"Costhead"_s,
        u"Costdetail"_s,       u"Pricedetail"_s,       u"Roomlisthead"_s,
        u"Roomlistdetail"_s,   u"Packagemain"_s,       u"Packagememo"_s,
        u"Packagecity"_s,      u"Packagepricehead"_s,  u"Packagepricedetail"_s,
        u"Salepackagehead"_s,  u"Salepackagedetail"_s, u"Salepackagepay"_s,
        u"Salehead"_s,         u"Saledetail"_s,        u"Surinhead"_s,
        u"Surindetail"_s,      u"Surouthead"_s,        u"Suroutdetail"_s,
    };
    return all;
}

namespace {
bool hasTable(const db::Database& db, const QString& table) {
    const QStringList all = db.sql().tables(QSql::Tables);
    return std::any_of(all.begin(), all.end(),
                       [&](const QString& t) { return t.compare(table, Qt::CaseInsensitive) == 0; });
}
} // namespace

Status Generator::stage(const QString& name, const std::function<Status()>& body) {
    db::Transaction tx(m_db);
    if (!tx.started())
        return tx.started();
    if (!hasTable(m_db, kStageTable))
        if (Status s = db::execute(m_db, u"CREATE TABLE "_s + kStageTable + u" (Stage TEXT NOT NULL)"_s); !s)
            return s;
    if (Status s = body(); !s)
        return s;
    if (Status s = db::execute(m_db, u"INSERT INTO "_s + kStageTable + u" (Stage) VALUES (?)"_s, {name}); !s)
        return s;
    return tx.commit();
}

// A database the demo began to fill and did not finish is emptied again (in
// one transaction), so that the run fills it whole. True when it did so.
Result<bool> Generator::startOver() {
    if (!hasTable(m_db, kStageTable))
        return false;
    auto done =
        db::scalar(m_db, u"SELECT COUNT(*) FROM "_s + kStageTable + u" WHERE Stage = ?"_s, {kLastStage});
    if (!done)
        return Result<bool>::failure(done.error());
    if (done->toInt() > 0)
        return Result<bool>::failure(u"The database already holds the demo data."_s);
    db::Transaction tx(m_db);
    if (!tx.started())
        return Result<bool>::failure(tx.started().error());
    for (const QString& table : demoTables())
        if (Status s = db::execute(m_db, u"DELETE FROM "_s + table); !s)
            return Result<bool>::failure(s.error());
    if (Status s = db::execute(m_db, u"DELETE FROM "_s + kStageTable); !s)
        return Result<bool>::failure(s.error());
    if (Status s = tx.commit(); !s)
        return Result<bool>::failure(s.error());
    return true;
}

Status Generator::codeTables() {
    struct Simple {
        const char* table;
        const char* codeColumn;
        const char* desColumn;
        std::vector<std::pair<const char*, QString>> rows;
    };
    const std::vector<Simple> simple = {
        {"Departcode",
         "departcode",
         "departdes",
         {{"SAL", u"ฝ่ายขาย"_s}, {"ACC", u"ฝ่ายบัญชี"_s}, {"OPS", u"ฝ่ายปฏิบัติการทัวร์"_s}, {"VIS", u"ฝ่ายวีซ่า"_s}}},
        {"Positioncode",
         "positioncode",
         "positiondes",
         {{"MGR", u"ผู้จัดการ"_s}, {"SALE", u"พนักงานขาย"_s}, {"LEAD", u"หัวหน้าทัวร์"_s}, {"ACCT", u"พนักงานบัญชี"_s}}},
        {"Levelcode",
         "levelcode",
         "leveldes",
         {{"N", u"ลูกค้าทั่วไป"_s}, {"S", u"ลูกค้าประจำ"_s}, {"V", u"ลูกค้า VIP"_s}}},
        {"occcode",
         "occcode",
         "occdes",
         {{"GOV", u"ข้าราชการ"_s},
          {"BUS", u"ธุรกิจส่วนตัว"_s},
          {"EMP", u"พนักงานบริษัท"_s},
          {"DOC", u"แพทย์"_s},
          {"TEA", u"ครู อาจารย์"_s},
          {"RET", u"เกษียณอายุ"_s}}},
        {"Argroupcode",
         "argroupcode",
         "argroupdes",
         {{"IND", u"ลูกค้าทั่วไป"_s}, {"CORP", u"ลูกค้าองค์กร"_s}, {"GRP", u"กรุ๊ปเหมา"_s}}},
        {"optioncode",
         "optioncode",
         "optiondes",
         {{"SEA", u"แพ้อาหารทะเล"_s},
          {"VEG", u"ทานมังสวิรัติ"_s},
          {"ISLE", u"ต้องการที่นั่งริมทางเดิน"_s},
          {"WHEEL", u"ใช้รถเข็น"_s}}},
        {"Apgroupcode",
         "apgroupcode",
         "apgroupdes",
         {{"HTL", u"โรงแรม"_s}, {"AIR", u"สายการบิน"_s}, {"AGT", u"บริษัททัวร์ต่างประเทศ"_s}}},
        {"costcode",
         "costcode",
         "costdes",
         {{"AIR", u"ค่าตั๋วเครื่องบิน"_s},
          {"HTL", u"ค่าโรงแรม"_s},
          {"FOOD", u"ค่าอาหาร"_s},
          {"BUS", u"ค่ารถนำเที่ยว"_s},
          {"GUIDE", u"ค่าไกด์ท้องถิ่น"_s},
          {"VISA", u"ค่าวีซ่า"_s}}},
        {"recvcode",
         "recvcode",
         "recvdes",
         {{"ADT", u"ค่าทัวร์ผู้ใหญ่"_s},
          {"CHD", u"ค่าทัวร์เด็ก"_s},
          {"SGL", u"พักเดี่ยวเพิ่ม"_s},
          {"VISA", u"ค่าวีซ่า"_s},
          {"TIP", u"ทิปไกด์และคนขับรถ"_s}}},
        {"Packagepricecode",
         "pricecode",
         "part",
         {{"ROOM", u"ค่าห้องพัก"_s}, {"TKT", u"ค่าตั๋วเครื่องบิน"_s}, {"TRF", u"ค่ารถรับส่ง"_s}}},
        {"exchangecode",
         "exchangecode",
         "exchangedes",
         {{"USD", u"ดอลลาร์สหรัฐ"_s}, {"JPY", u"เยนญี่ปุ่น"_s}, {"EUR", u"ยูโร"_s}, {"KRW", u"วอนเกาหลี"_s}}},
    };
    for (const Simple& t : simple) {
        db::RowWriter w(m_db, QString::fromLatin1(t.table));
        for (const auto& [c, d] : t.rows)
            if (Status s = write(w, {{QString::fromLatin1(t.codeColumn), QString::fromLatin1(c)},
                                     {QString::fromLatin1(t.desColumn), d}});
                !s)
                return s;
    }
    db::RowWriter commit(m_db, u"commitcode"_s);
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
        if (Status s = write(city, {{u"citycode"_s, QString::fromLatin1(p.city)},
                                    {u"citydes"_s, p.cityName},
                                    {u"countrycode"_s, ctry},
                                    {u"countrydes"_s, p.countryName},
                                    {u"countcode"_s, cont},
                                    {u"countdes"_s, p.continentName}});
            !s)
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

Status Generator::staff(DemoReport& report) {
    db::RowWriter w(m_db, u"Personcode"_s);
    const std::vector<std::tuple<const char*, const char*>> roles = {
        {"SAL", "MGR"},  {"SAL", "SALE"}, {"SAL", "SALE"}, {"SAL", "SALE"}, {"OPS", "LEAD"}, {"OPS", "LEAD"},
        {"ACC", "ACCT"}, {"VIS", "SALE"}, {"SAL", "SALE"}, {"OPS", "LEAD"}, {"SAL", "SALE"}, {"ACC", "MGR"},
    };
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
        const Name& l = familyNames()[static_cast<size_t>(i * 7) % familyNames().size()];
        const QString code = number("PS", i + 1);
        const QString name = f.thai + u' ' + l.thai;
        // The first three are program users with known passwords.
        const bool user = i < 3;
        const QString password = u"demo%1"_s.arg(i + 1);
        if (user)
            report.logins << u"%1:%2  รหัสผ่าน %3"_s.arg(code, name, password);
        if (QString::fromLatin1(pos) == u"SALE" || QString::fromLatin1(pos) == u"MGR") {
            m_salesStaff << code;
            m_salesStaffNames << name;
        }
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

Status Generator::customers() {
    db::RowWriter head(m_db, u"Arcode"_s), contact(m_db, u"Arcontact"_s), option(m_db, u"Aroption"_s);
    const QStringList optionCodes = {u"SEA"_s, u"VEG"_s, u"ISLE"_s, u"WHEEL"_s};
    const QStringList optionNames = {u"แพ้อาหารทะเล"_s, u"ทานมังสวิรัติ"_s, u"ต้องการที่นั่งริมทางเดิน"_s, u"ใช้รถเข็น"_s};
    for (int i = 0; i < m_counts.customers; ++i) {
        const int given = pick(static_cast<int>(firstNames().size()));
        const Name& f = firstNames()[static_cast<size_t>(given)];
        const bool woman = isWomansName(static_cast<size_t>(given));
        const Name& l = familyNames()[pick(static_cast<int>(familyNames().size()))];
        const QString code = number("AR", i + 1);
        const QDate birthday = dateBetween(QDate(1950, 1, 1), QDate(2005, 12, 31));
        const QDate issued = dateBetween(QDate(2021, 1, 1), QDate(2026, 11, 30));
        const QString province = provinces().at(pick(static_cast<int>(provinces().size())));
        const bool corporate = chance(8);
        const QString title = woman ? (chance(50) ? u"นาง"_s : u"นางสาว"_s) : u"นาย"_s;
        const QString name = f.thai + u' ' + l.thai;
        const int rank = pick(100);
        const QString level = rank < 10 ? u"V"_s : rank < 35 ? u"S"_s : u"N"_s;
        // A few left no address: the envelope labels leave them out.
        const bool noAddress = chance(4);
        m_customerNames << title + u'\t' + name;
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
        if (chance(30)) {
            const int o = pick(static_cast<int>(optionCodes.size()));
            if (Status s = write(option, {{u"arcode"_s, code},
                                          {u"optioncode"_s, optionCodes.at(o)},
                                          {u"optiondes"_s, optionNames.at(o)}});
                !s)
                return s;
        }
        if ((i + 1) % 2000 == 0)
            report(u"ลูกค้า"_s, i + 1, m_counts.customers);
    }
    report(u"ลูกค้า"_s, m_counts.customers, m_counts.customers);
    return {};
}

Status Generator::suppliers() {
    db::RowWriter head(m_db, u"Apcode"_s), contact(m_db, u"Apcontact"_s);
    for (int i = 0; i < m_counts.suppliers; ++i) {
        const Place& p = places()[static_cast<size_t>(i) % places().size()];
        const int kind = i % 3;
        const QString name = kind == 0   ? u"โรงแรม Grand %1"_s.arg(p.cityName)
                             : kind == 1 ? u"สายการบิน %1 Air"_s.arg(p.countryName)
                                         : u"%1 Travel Service"_s.arg(p.cityName);
        const QString code = number("AP", i + 1);
        if (Status s = write(head, {{u"apcode"_s, code},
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
                                    {u"apcreditday"_s, 30},
                                    {u"citycode"_s, QString::fromLatin1(p.city)},
                                    {u"citydes"_s, p.cityName},
                                    {u"countrycode"_s, QString::fromLatin1(p.country)},
                                    {u"countrydes"_s, p.countryName},
                                    {u"countcode"_s, QString::fromLatin1(p.continent)},
                                    {u"countdes"_s, p.continentName}});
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

Status Generator::tours() {
    db::RowWriter main(m_db, u"Tourlistmain"_s), price(m_db, u"Tourlistprice"_s),
        city(m_db, u"Tourlistcity"_s), visa(m_db, u"Tourlistvisa"_s), reader(m_db, u"Tourlistreader"_s),
        agency(m_db, u"Tourlistagency"_s), ticket(m_db, u"Tourlistticket"_s), hotel(m_db, u"Tourlisthotel"_s),
        memo(m_db, u"TourlistMemo"_s);
    const QStringList themes = {u"ชมซากุระ"_s, u"ช้อปปิ้ง"_s,   u"ใบไม้เปลี่ยนสี"_s, u"ไหว้พระ"_s,
                                u"ชมหิมะ"_s,   u"เมืองเก่า"_s, u"ล่องเรือ"_s};
    for (int i = 0; i < m_counts.tours; ++i) {
        const Place& p = places()[pick(static_cast<int>(places().size()))];
        const int days = 4 + pick(6);
        // The first leaves today: the tour reports find a departure by default.
        // Departures spread over three years, so every month has its sales.
        const int span = static_cast<int>(QDate(2025, 1, 1).daysTo(QDate(2027, 12, 31)));
        const int step = std::max(1, span / std::max(1, m_counts.tours));
        const QDate drawn = QDate(2025, 1, 1).addDays(std::min(span, i * span / m_counts.tours + pick(step)));
        const QDate begin = i == 0 ? m_today : drawn;
        TourInfo t;
        t.days = days;
        t.place = static_cast<int>(&p - places().data());
        t.code = u"%1%2"_s.arg(QString::fromLatin1(p.country)).arg(i + 1, 5, 10, QChar(u'0'));
        t.name = u"ทัวร์%1 %2 %3 %4 วัน %5 คืน"_s
                     .arg(p.countryName, p.cityName, themes.at(pick(static_cast<int>(themes.size()))))
                     .arg(days)
                     .arg(days - 1);
        t.type = chance(85) ? u"1"_s : u"2"_s;
        t.seats = t.type == u"1" ? 20 + 5 * pick(5) : 4 + pick(6);
        // The large set sells a hundred bookings per departure: charter-sized groups.
        if (m_counts.sales > 100 * m_counts.tours / 2)
            t.seats *= 8;
        t.begin = begin;
        t.end = begin.addDays(days - 1);
        const double adult = 15900 + 1000 * pick(60);
        t.prices = {{u"ADT"_s, u"ค่าทัวร์ผู้ใหญ่"_s, adult},
                    {u"CHD"_s, u"ค่าทัวร์เด็ก"_s, adult - 2000},
                    {u"SGL"_s, u"พักเดี่ยวเพิ่ม"_s, 4500.0 + 500.0 * pick(8)},
                    {u"VISA"_s, u"ค่าวีซ่า"_s, 1800}};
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
        for (const tours::PriceRow& pr : t.prices)
            if (Status s = write(price, {{u"tourcode"_s, t.code},
                                         {u"recvcode"_s, pr.recvcode},
                                         {u"recvdes"_s, pr.recvdes},
                                         {u"tourprice"_s, pr.tourprice}});
                !s)
                return s;
        if (Status s = write(city, {{u"tourcode"_s, t.code},
                                    {u"citycode"_s, QString::fromLatin1(p.city)},
                                    {u"citydes"_s, p.cityName},
                                    {u"countrycode"_s, QString::fromLatin1(p.country)},
                                    {u"countrydes"_s, p.countryName},
                                    {u"countcode"_s, QString::fromLatin1(p.continent)},
                                    {u"countdes"_s, p.continentName}});
            !s)
            return s;
        if (Status s = write(visa, {{u"tourcode"_s, t.code},
                                    {u"countrycode"_s, QString::fromLatin1(p.country)},
                                    {u"countrydes"_s, p.countryName},
                                    {u"appointday"_s, begin.addDays(-30)},
                                    {u"visaday"_s, begin.addDays(-14)}});
            !s)
            return s;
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
        if ((i + 1) % 500 == 0)
            report(u"รายการทัวร์"_s, i + 1, m_counts.tours);
    }
    report(u"รายการทัวร์"_s, m_counts.tours, m_counts.tours);
    return {};
}

Status Generator::sales() {
    db::RowWriter head(m_db, u"Saletourhead"_s), line(m_db, u"Saletourdetail"_s), pay(m_db, u"Saletourpay"_s);
    const QStringList taxTypes = {u"1"_s, u"1"_s, u"1"_s, u"2"_s, u"3"_s};
    for (int i = 0; i < m_counts.sales; ++i) {
        TourInfo* tour = &m_tours[pick(static_cast<int>(m_tours.size()))];
        // The last few are sold today, of tours still to leave.
        const bool today = i >= m_counts.sales - 3;
        if (today)
            for (int tries = 0; tries < 100 && tour->begin <= m_today.addDays(7); ++tries)
                tour = &m_tours[pick(static_cast<int>(m_tours.size()))];
        TourInfo& t = *tour;
        const int customer = 1 + pick(m_counts.customers);
        tours::TourSale s;
        s.docno = number("TS", i + 1);
        s.days = today && t.begin > m_today ? m_today : t.begin.addDays(-(7 + pick(90)));
        s.tourcode = t.code;
        s.tourname = t.name.left(80);
        s.tourtype = t.type;
        s.tourquan = t.seats;
        s.beginday = t.begin;
        s.endday = t.end;
        s.salequan = 1 + pick(4);
        const int status = pick(100);
        s.salestatus = status < 82 ? u"CNF"_s : status < 93 ? u"W/L"_s : u"CNL"_s;
        // A full tour takes further bookings on its waiting list.
        if (s.salestatus == u"CNF" && t.held + s.salequan > t.seats)
            s.salestatus = u"W/L"_s;
        s.arcode = number("AR", customer);
        // The sale is the customer's own: his title and name.
        const QString& who = m_customerNames.at(customer - 1);
        s.artitle = who.section(u'\t', 0, 0);
        s.arname = who.section(u'\t', 1);
        s.araddr1 = u"%1 ถนนพหลโยธิน"_s.arg(1 + pick(500));
        s.araddr2 = provinces().at(pick(static_cast<int>(provinces().size())));
        s.artel = phone();
        s.passport = chance(80) ? u"Y"_s : u"N"_s;
        s.visa = chance(50) ? u"Y"_s : u"N"_s;
        s.saletaxtype = taxTypes.at(pick(static_cast<int>(taxTypes.size())));
        s.taxrate = 7;
        const int seller = pick(static_cast<int>(m_salesStaff.size()));
        s.personcode = m_salesStaff.at(seller);
        s.personname = m_salesStaffNames.at(seller);
        s.commitcode = u"C500"_s;
        s.docday = t.begin.addDays(-3);
        const double adults = std::max(1.0, s.salequan - pick(2));
        s.lines.append({t.prices[0].recvcode, t.prices[0].recvdes, t.prices[0].tourprice, adults,
                        tours::lineAmount(t.prices[0].tourprice, adults)});
        if (s.salequan > adults)
            s.lines.append({t.prices[1].recvcode, t.prices[1].recvdes, t.prices[1].tourprice,
                            s.salequan - adults,
                            tours::lineAmount(t.prices[1].tourprice, s.salequan - adults)});
        if (chance(30))
            s.lines.append({t.prices[3].recvcode, t.prices[3].recvdes, t.prices[3].tourprice, s.salequan,
                            tours::lineAmount(t.prices[3].tourprice, s.salequan)});
        if (chance(15))
            s.totalreduce = Money::fromDouble(500.0 * (1 + pick(4)));
        // A deposit, and often the balance: computed against the total the
        // screen would show.
        tours::recomputeTotals(s);
        const Money deposit = Money::fromDouble(5000.0 * s.salequan);
        if (s.salestatus != u"CNL") {
            const Money first = deposit < s.totalall ? deposit : s.totalall;
            s.payments.append({s.days, u"RC%1"_s.arg(i + 1), u"มัดจำ"_s, first});
            if (chance(60) && s.totalall > first)
                s.payments.append({s.days.addDays(14 + pick(30)), u"RC%1B"_s.arg(i + 1), u"ชำระส่วนที่เหลือ"_s,
                                   s.totalall - first});
        }
        tours::recomputeTotals(s);
        Row h{{u"docno"_s, s.docno},
              {u"days"_s, s.days},
              {u"tourcode"_s, s.tourcode},
              {u"tourname"_s, s.tourname},
              {u"tourtype"_s, s.tourtype},
              {u"tourquan"_s, s.tourquan},
              {u"beginday"_s, s.beginday},
              {u"endday"_s, s.endday},
              {u"salequan"_s, s.salequan},
              {u"arcode"_s, s.arcode},
              {u"artitle"_s, s.artitle},
              {u"arname"_s, s.arname},
              {u"araddr1"_s, s.araddr1},
              {u"araddr2"_s, s.araddr2},
              {u"artel"_s, s.artel},
              {u"passport"_s, s.passport},
              {u"visa"_s, s.visa},
              {u"salestatus"_s, s.salestatus},
              {u"saletaxtype"_s, s.saletaxtype},
              {u"taxrate"_s, s.taxrate},
              {u"personcode"_s, s.personcode},
              {u"personname"_s, s.personname},
              {u"commitcode"_s, s.commitcode},
              {u"docday"_s, s.docday},
              {u"totalamount"_s, db::param(s.totalamount)},
              {u"totalreduce"_s, db::param(s.totalreduce)},
              {u"totalall"_s, db::param(s.totalall)},
              {u"totaltrade"_s, db::param(s.totaltrade)},
              {u"totaltax"_s, db::param(s.totaltax)},
              {u"paytype"_s, s.paytype},
              {u"remain"_s, db::param(s.remain)},
              {u"totalpay"_s, db::param(s.totalpay)}};
        if (Status st = write(head, h); !st)
            return st;
        for (const tours::SaleLine& sl : s.lines)
            if (Status st = write(line, {{u"docno"_s, s.docno},
                                         {u"recvcode"_s, sl.recvcode},
                                         {u"recvdes"_s, sl.recvdes},
                                         {u"tourprice"_s, sl.tourprice},
                                         {u"quan"_s, sl.quan},
                                         {u"amount"_s, db::param(sl.amount)}});
                !st)
                return st;
        for (const tours::SalePayment& sp : s.payments)
            if (Status st = write(pay, {{u"docno"_s, s.docno},
                                        {u"daypay"_s, sp.daypay},
                                        {u"refdoc"_s, sp.refdoc},
                                        {u"part"_s, sp.part},
                                        {u"paymoney"_s, db::param(sp.paymoney)}});
                !st)
                return st;
        t.held += seatsHeld(s.salestatus, s.salequan);
        if ((i + 1) % 5000 == 0)
            report(u"การขายทัวร์"_s, i + 1, m_counts.sales);
    }
    report(u"การขายทัวร์"_s, m_counts.sales, m_counts.sales);
    // The seats the confirmed sales hold, as the sale screen would have taken them.
    for (const TourInfo& t : m_tours) {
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

Status Generator::numbering() {
    if (Status s = db::execute(m_db,
                               u"UPDATE Company SET Companyname = ?, Companyaddr1 = ?, Companyaddr2 = ?, "
                               u"Companytel = ?, Runningdigit = ?"_s,
                               {u"บริษัท เมอริเดน ทราเวล จำกัด"_s, u"99/9 ถนนสีลม แขวงสุริยวงศ์"_s,
                                u"เขตบางรัก กรุงเทพมหานคร 10500"_s, u"0-2234-5678"_s, m_width});
        !s)
        return s;
    return db::execute(m_db,
                       u"UPDATE Docno SET Personcoderun = ?, Stcoderun = ?, Arcoderun = ?, Apcoderun = ?, "
                       u"Saletourrun = ?"_s,
                       {m_counts.staff, 5, m_counts.customers, m_counts.suppliers, m_counts.sales});
}

Result<DemoReport> Generator::run() {
    DemoReport report;
    report.counts = m_counts;
    auto restarted = startOver();
    if (!restarted)
        return Result<DemoReport>::failure(restarted.error());
    report.startedOver = *restarted;
    auto existing =
        db::scalar(m_db, u"SELECT (SELECT COUNT(*) FROM Arcode) + (SELECT COUNT(*) FROM Tourlistmain)"_s);
    if (!existing)
        return Result<DemoReport>::failure(existing.error());
    if (existing->toInt() > 0)
        return Result<DemoReport>::failure(
            u"The database already holds customers or tours; demo data goes into an empty one."_s);
    // The stages depend on each other's rows and on the random draws before
    // them, so they always run in this order from the first.
    const std::vector<std::pair<QString, std::function<Status()>>> stages = {
        {u"codes"_s,
         [&] {
             return codeTables();
         }},
        {u"staff"_s,
         [&] {
             return staff(report);
         }},
        {u"customers"_s,
         [&] {
             return customers();
         }},
        {u"suppliers"_s,
         [&] {
             return suppliers();
         }},
        {u"tours"_s,
         [&] {
             return tours();
         }},
        {u"sales"_s,
         [&] {
             return sales();
         }},
        {u"costs"_s,
         [&] {
             return costs();
         }},
        {u"roomlists"_s,
         [&] {
             return roomLists();
         }},
        {u"packages"_s,
         [&] {
             return packages();
         }},
        {u"packagesales"_s,
         [&] {
             return packageSales();
         }},
        {u"goods"_s,
         [&] {
             return goodsSales();
         }},
        {u"souvenirs"_s,
         [&] {
             return souvenirs();
         }},
        {kLastStage,
         [&] {
             if (Status s = numbering(); !s)
                 return s;
             return documentNumbering();
         }},
    };
    for (const auto& [name, body] : stages)
        if (Status s = stage(name, body); !s)
            return Result<DemoReport>::failure(s.error());
    return report;
}

} // namespace detail

DemoCounts countsFor(Scale scale) {
    if (scale == Scale::Large)
        return {200000, 600, 40, 5000, 500000, 300, 50000, 100000, 20000};
    return {300, 30, 12, 40, 400, 12, 120, 150, 60};
}

Result<DemoReport> fillDemo(const db::Database& db, const DemoOptions& options,
                            const DemoProgress& progress) {
    detail::Generator g(db, options, progress);
    return g.run();
}

Result<QString> writeCardTemplate(const QString& dataFolder) {
    initCardResources();
    const QString path = QDir(dataFolder).filePath(u"cards/immigration-card.xml"_s);
    if (QFile::exists(path))
        return path;
    QFile card(u":/demo/immigration-card.xml"_s);
    if (!card.open(QIODevice::ReadOnly))
        return Result<QString>::failure(u"the sample card is missing from the program"_s);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return Result<QString>::failure(u"cannot make the folder of %1"_s.arg(path));
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(card.readAll()) < 0 || !out.commit())
        return Result<QString>::failure(u"cannot write %1: %2"_s.arg(path, out.errorString()));
    return path;
}

} // namespace mer::demo
