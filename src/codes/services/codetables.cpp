// The members of the code table family. Texts are the ones the staff know from
// the screens, lists and messages, character for character, trailing blanks
// included.

#include "codes/services/codetables.h"

using namespace Qt::StringLiterals;

namespace mer::codes {

namespace {

Field code(const char* column, const char* control, QString label) {
    return {column, control, std::move(label), FieldKind::Code};
}
Field text(const char* column, const char* control, QString label = u"รายละเอียด"_s) {
    return {column, control, std::move(label), FieldKind::Text};
}
Field money(const char* column, const char* control, QString label) {
    return {column, control, std::move(label), FieldKind::Money};
}
Field number(const char* column, const char* control, QString label) {
    return {column, control, std::move(label), FieldKind::Number};
}
Field whole(const char* column, const char* control, QString label) {
    return {column, control, std::move(label), FieldKind::Whole};
}

// A member whose rows are a code and a description, listed by the shared code-list
// template; leaving the code field with an unknown code empties the description.
CodeTable plain(const char* screen, const char* table, Field key, Field description, QString caption,
                QString emptyCodeMessage, QString reportTitle, Lookup lookup) {
    CodeTable t{screen, table, std::move(caption), std::move(emptyCodeMessage), std::move(reportTitle)};
    t.fields = {std::move(key), std::move(description)};
    t.clearedOnUnknownCode = t.fields.at(1).column;
    t.reportColumns = {{"Code", t.fields.at(0).column}, {"Description", t.fields.at(1).column}};
    t.lookup = std::move(lookup);
    return t;
}

CodeTable commission() {
    CodeTable t{"Frm_commitcode", "commitcode", u"บันทึกรหัสคอมมิชชั่น"_s, u"ไม่มีการป้อนรหัสคอมมิชชั่นโปรดตรวจสอบ "_s,
                u"รายงานรหัสคอมมิชชั่น"_s};
    Field type{"committype", "Combocommittype", u"ชนิดคอมมิชชั่น"_s, FieldKind::EditableChoice};
    type.choices = {u"1  =  จน.เงิน / หัว"_s, u"2  =  % / หัว"_s};
    type.clearText = u"1  =  จน.เงิน/หัว"_s;
    t.fields = {
        code("commitcode", "Edcommitcode", u"รหัสคอมมิชชั่น"_s),
        type,
        number("commitrate", "Edcommitrate", u"อัตราคอมมิชชั่น"_s),
        number("commitsale", "Edcommitsale", u"ส่วนแบ่งผู้ขาย"_s),
        number("commitcenter", "Edcommitcenter", u"ส่วนแบ่งส่วนกลาง"_s),
    };
    t.clearedOnUnknownCode = "committype";
    t.reportTemplate = "commitlist.xml";
    t.lookup = {"Frm_seekcommitcode",
                u"ค้นหารหัสคอมมิชชั่น"_s,
                "committype",
                {{"commitcode", u"รหัสคอมมิชชั่น"_s},
                 {"committype", u"ชนิดคอมมิชชั่น"_s},
                 {"commitrate", u"อัตราคอมมิชชั่น"_s},
                 {"commitsale", u"ผู้ขาย"_s},
                 {"commitcenter", u"ส่วนกลาง"_s}}};
    return t;
}

CodeTable city() {
    CodeTable t{"Frm_citycode", "citycode", u"บันทึกรหัสเมือง"_s, u"ไม่มีการป้อนรหัสเมืองโปรดตรวจสอบ "_s,
                u"รายงานรหัสเมือง"_s};
    t.fields = {
        code("citycode", "Edcitycode", u"รหัสเมือง"_s),
        text("citydes", "Edcitydes", u"ชื่อเมือง"_s),
        code("countrycode", "Edcountrycode", u"รหัสประเทศ"_s),
        text("countrydes", "Edcountrydes", u"ชื่อประเทศ"_s),
        code("countcode", "Edcountcode", u"รหัสทวีป"_s),
        text("countdes", "Edcountdes", u"ชื่อทวีป"_s),
    };
    // An unknown city code changes no field.
    t.references = {
        {"countrycode",
         "countrycode",
         "Frm_seekcountrycode",
         "BtnSeekcountry",
         {{"countrydes", "countrydes"}}},
        {"countcode", "countcode", "Frm_seekcountcode", "BtnSeekcount", {{"countdes", "countdes"}}},
    };
    t.reportTemplate = "citylist.xml";
    t.lookup = {"Frm_seekcitycode",
                u"ค้นหารหัสเมือง"_s,
                "citydes",
                {{"citycode", u"รหัสเมือง"_s}, {"citydes", u"ชื่อเมือง"_s}}};
    return t;
}

CodeTable goods() {
    CodeTable t{"Frm_stcode", "stcode", u"บันทึกรหัสสินค้า"_s, u"ไม่มีการป้อนรหัสสินค้าโปรดตรวจสอบ "_s,
                u"รายงานรหัสสินค้า"_s};
    t.fields = {
        code("stcode", "Edstcode", u"รหัสสินค้า"_s),    text("stdes", "Edstdes"),
        text("stcount", "Edstcount", u"หน่วยนับ"_s),   money("stcost", "Edstcost", u"ราคาทุน"_s),
        money("stprice", "Edstprice", u"ราคาขาย"_s),
    };
    t.clearedOnUnknownCode = "stdes";
    t.numbering = numbering::Kind::Goods;
    t.reportTemplate = "goodslist.xml";
    t.lookup = {
        "Frm_seekstcode", u"ค้นหารหัสสินค้า"_s, "stdes", {{"stcode", u"รหัสสินค้า"_s}, {"stdes", u"รายละเอียด"_s}}};
    return t;
}

CodeTable souvenir() {
    CodeTable t{"Frm_surcode", "surcode", u"บันทึกรหัสของชำร่วย"_s, u"ไม่มีการป้อนรหัสของชำร่วยโปรดตรวจสอบ "_s,
                u"รายงานรหัสของชำร่วย"_s};
    t.fields = {
        code("surcode", "Edsurcode", u"รหัสของชำร่วย"_s),  text("surdes", "Edsurdes"),
        text("surcount", "Edsurcount", u"หน่วยนับ"_s),     money("surcost", "Edsurcost", u"ราคาทุน"_s),
        whole("surquan", "Edsurquan", u"จำนวนคงเหลือ"_s),
    };
    t.clearedOnUnknownCode = "surdes";
    t.reportTemplate = "souvenirlist.xml";
    t.lookup = {"Frm_seeksurcode",
                u"ค้นหารหัสของชำร่วย"_s,
                "surdes",
                {{"surcode", u"รหัสสินค้า"_s}, {"surdes", u"รายละเอียด"_s}}};
    return t;
}

std::vector<CodeTable> members() {
    std::vector<CodeTable> all;
    all.push_back(plain("Frm_departcode", "Departcode", code("Departcode", "EdDepartcode", u"รหัสแผนก"_s),
                        text("Departdes", "EdDepartdes"), u"บันทึกรหัสแผนก"_s, u"ไม่มีการป้อนรหัสแผนกโปรดตรวจสอบ "_s,
                        u"รายงานรหัสแผนก"_s,
                        {"Frm_seekdepartcode",
                         u"ค้นหารหัสแผนก"_s,
                         "Departdes",
                         {{"Departcode", u"รหัสแผนก"_s}, {"Departdes", u"รายละเอียด"_s}}}));
    all.push_back(plain("Frm_positioncode", "Positioncode",
                        code("Positioncode", "EdPositioncode", u"รหัสตำแหน่ง"_s),
                        text("Positiondes", "EdPositiondes"), u"บันทึกรหัสตำแหน่ง"_s,
                        u"ไม่มีการป้อนรหัสตำแหน่งโปรดตรวจสอบ "_s, u"รายงานรหัสตำแหน่ง"_s,
                        {"Frm_seekpositioncode",
                         u"ค้นหารหัสตำแหน่ง"_s,
                         "Positiondes",
                         {{"Positioncode", u"รหัสตำแหน่ง"_s}, {"Positiondes", u"รายละเอียด"_s}}}));
    all.push_back(commission());
    all.push_back(plain("Frm_levelcode", "Levelcode", code("Levelcode", "EdLevelcode", u"รหัสระดับ"_s),
                        text("Leveldes", "EdLeveldes"), u"บันทึกรหัสระดับ"_s, u"ไม่มีการป้อนรหัสระดับโปรดตรวจสอบ "_s,
                        u"รายงานรหัสระดับ"_s,
                        {"Frm_seeklevelcode",
                         u"ค้นหารหัสระดับ"_s,
                         "Leveldes",
                         {{"Levelcode", u"รหัสระดับ"_s}, {"Leveldes", u"รายละเอียด"_s}}}));
    all.push_back(plain("Frm_occcode", "occcode", code("occcode", "Edocccode", u"รหัสอาชีพ"_s),
                        text("occdes", "Edoccdes"), u"บันทึกรหัสอาชีพ"_s, u"ไม่มีการป้อนรหัสอาชีพโปรดตรวจสอบ "_s,
                        u"รายงานรหัสอาชีพ"_s,
                        {"Frm_seekocccode",
                         u"ค้นหารหัสอาชีพ"_s,
                         "occdes",
                         {{"occcode", u"รหัสอาชีพ"_s}, {"occdes", u"รายละเอียด"_s}}}));
    all.push_back(plain("Frm_argroupcode", "Argroupcode",
                        code("Argroupcode", "EdArgroupcode", u"รหัสกลุ่มลูกค้า"_s),
                        text("Argroupdes", "EdArgroupdes"), u"บันทึกรหัสกลุ่มลูกค้า"_s,
                        u"ไม่มีการป้อนรหัสกลุ่มลูกค้าโปรดตรวจสอบ "_s, u"รายงานรหัสกลุ่มลูกค้า"_s,
                        {"Frm_seekargroupcode",
                         u"ค้นหารหัสกลุ่มลูกค้า"_s,
                         "Argroupdes",
                         {{"Argroupcode", u"รหัสกลุ่มลูกค้า"_s}, {"Argroupdes", u"รายละเอียด"_s}}}));
    all.push_back(plain("Frm_optioncode", "optioncode", code("optioncode", "Edoptioncode", u"รหัส"_s),
                        text("optiondes", "Edoptiondes"), u"บันทึกรายละเอียดเพิ่มเติม"_s,
                        u"ไม่มีการป้อนรหัสรายละเอียดเพิ่มเติมโปรดตรวจสอบ "_s, u"รายงานรหัสรายละเอียดเพิ่มเติม"_s,
                        {"Frm_seekoptioncode",
                         u"ค้นหารายละเอียดเพิ่มเติม"_s,
                         "optiondes",
                         {{"optioncode", u"รหัส"_s}, {"optiondes", u"รายละเอียด"_s}}}));
    all.push_back(plain("Frm_apgroupcode", "Apgroupcode",
                        code("Apgroupcode", "EdApgroupcode", u"รหัสกลุ่มผู้จำหน่าย"_s),
                        text("Apgroupdes", "EdApgroupdes"), u"บันทึกรหัสกลุ่มผู้จำหน่าย"_s,
                        u"ไม่มีการป้อนรหัสกลุ่มผู้จำหน่ายโปรดตรวจสอบ "_s, u"รายงานรหัสกลุ่มผู้จำหน่าย"_s,
                        {"Frm_seekapgroupcode",
                         u"ค้นหารหัสกลุ่มผู้จำหน่าย"_s,
                         "Apgroupdes",
                         {{"Apgroupcode", u"รหัสกลุ่มผู้จำหน่าย"_s}, {"Apgroupdes", u"รายละเอียด"_s}}}));
    all.push_back(plain("Frm_countcode", "countcode", code("countcode", "Edcountcode", u"รหัสทวีป"_s),
                        text("countdes", "Edcountdes", u"ชื่อทวีป"_s), u"บันทึกรหัสทวีป"_s,
                        u"ไม่มีการป้อนรหัสทวีปโปรดตรวจสอบ "_s, u"รายงานรหัสทวีป"_s,
                        {"Frm_seekcountcode",
                         u"ค้นหารหัสทวีป"_s,
                         "countdes",
                         {{"countcode", u"รหัสทวีป"_s}, {"countdes", u"ชื่อทวีป"_s}}}));
    all.push_back(plain("Frm_countrycode", "countrycode",
                        code("countrycode", "Edcountrycode", u"รหัสประเทศ"_s),
                        text("countrydes", "Edcountrydes", u"ชื่อประเทศ"_s), u"บันทึกรหัสประเทศ"_s,
                        u"ไม่มีการป้อนรหัสประเทศโปรดตรวจสอบ "_s, u"รายงานรหัสประเทศ"_s,
                        {"Frm_seekcountrycode",
                         u"ค้นหารหัสประเทศ"_s,
                         "countrydes",
                         {{"countrycode", u"รหัสประเทศ"_s}, {"countrydes", u"ชื่อประเทศ"_s}}}));
    all.push_back(city());
    all.push_back(plain("Frm_costcode", "costcode", code("costcode", "Edcostcode", u"รหัสค่าใช้จ่าย"_s),
                        text("costdes", "Edcostdes"), u"บันทึกรหัสค่าใช้จ่าย"_s,
                        u"ไม่มีการป้อนรหัสค่าใช้จ่ายโปรดตรวจสอบ "_s, u"รายงานรหัสค่าใช้จ่าย"_s,
                        {"Frm_seekcostcode",
                         u"ค้นหารหัสค่าใช้จ่าย"_s,
                         "costdes",
                         {{"costcode", u"รหัสค่าใช้จ่าย"_s}, {"costdes", u"รายละเอียด"_s}}}));
    all.push_back(plain("Frm_recvcode", "recvcode", code("recvcode", "Edrecvcode", u"รหัสรายรับ"_s),
                        text("recvdes", "Edrecvdes"), u"บันทึกรหัสรายรับ"_s, u"ไม่มีการป้อนรหัสรายรับโปรดตรวจสอบ "_s,
                        u"รายงานรหัสรายรับ"_s,
                        {"Frm_seekrecvcode",
                         u"ค้นหารหัสรายรับ"_s,
                         "recvdes",
                         {{"recvcode", u"รหัสรายรับ"_s}, {"recvdes", u"รายละเอียด"_s}}}));
    all.push_back(plain("Frm_packagepricecode", "Packagepricecode",
                        code("Pricecode", "EdPricecode", u"รหัสรายรับ"_s), text("Part", "EdPart"),
                        u"บันทึกรหัสรายรับ Package"_s, u"ไม่มีการป้อนรหัสรายรับโปรดตรวจสอบ "_s,
                        u"รายงานรหัสรายรับ Package"_s,
                        {"Frm_seekpackagepricecode",
                         u"ค้นหารหัสรายรับ Package"_s,
                         "Part",
                         {{"Pricecode", u"รหัสรายรับ"_s}, {"Part", u"รายละเอียด"_s}}}));
    all.push_back(plain("Frm_exchangecode", "exchangecode",
                        code("exchangecode", "Edexchangecode", u"รหัสอัตราแลกเปลี่ยน"_s),
                        text("exchangedes", "Edexchangedes"), u"บันทึกรหัสอัตราแลกเปลี่ยน"_s,
                        u"ไม่มีการป้อนรหัสอัตราแลกเปลี่ยนโปรดตรวจสอบ "_s, u"รายงานรหัสอัตราแลกเปลี่ยน"_s,
                        {"Frm_seekexchangecode",
                         u"ค้นหารหัสอัตราแลกเปลี่ยน"_s,
                         "exchangedes",
                         {{"exchangecode", u"รหัสอัตราแลกเปลี่ยน"_s}, {"exchangedes", u"รายละเอียด"_s}}}));
    all.push_back(goods());
    all.push_back(souvenir());
    return all;
}

} // namespace

const std::vector<CodeTable>& codeTables() {
    static const std::vector<CodeTable> all = members();
    return all;
}

const CodeTable* findCodeTable(QStringView name) {
    for (const CodeTable& t : codeTables()) {
        for (const char* n : {t.screen, t.table, t.lookup.screen})
            if (name.compare(QLatin1StringView(n), Qt::CaseInsensitive) == 0)
                return &t;
    }
    return nullptr;
}

} // namespace mer::codes
