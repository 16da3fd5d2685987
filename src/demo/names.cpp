// The demo's word lists: places, Thai given and family names with their
// English spelling, provinces.

#include "demo/generator.h"

using namespace Qt::StringLiterals;

namespace mer::demo::detail {

// Each city comes with its country and continent codes and their Thai names. codeTables writes
// each continent and each country once, at its first city, and suppliers go through these cities
// in this order.
const std::vector<Place>& places() {
    // A function-local static is built on the first call, and the same vector is returned on every
    // call after that.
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

// This holds only because firstNames keeps its pairs in order: even indexes are men's names and
// odd ones women's. Index 1, Somying, is a woman's name.
bool isWomansName(size_t index) {
    return index % 2 == 1;
}

// Twenty names in man-then-woman pairs. A name added out of pair order would swap the title and
// gender of every name after it.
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

// Staff step through this list by seven. With sixteen names, staff 0, 1 and 2 take names 0, 7 and
// 14.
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

// The second address line of each customer that has an address.
const QStringList& provinces() {
    static const QStringList all = {u"กรุงเทพมหานคร"_s, u"นนทบุรี"_s, u"ปทุมธานี"_s,    u"เชียงใหม่"_s, u"ขอนแก่น"_s,
                                    u"ชลบุรี"_s,         u"ภูเก็ต"_s,  u"นครราชสีมา"_s, u"สงขลา"_s,   u"อุดรธานี"_s};
    return all;
}

} // namespace mer::demo::detail
