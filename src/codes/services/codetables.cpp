// The members of the code table family. Texts are the ones the staff know from
// the screens, lists and messages, character for character, trailing blanks
// included.

#include "codes/services/codetables.h"

using namespace Qt::StringLiterals;

namespace mer::codes {

namespace {

// Each of these helpers builds a Field of one fixed kind, with choices and clearText left empty;
// only choice fields set those afterwards.
Field code(const char* column, const char* control, QString label) {
    return {column, control, std::move(label), FieldKind::Code};
}
// The default label is the same text the plain members give their description field, so goods and
// souvenir can omit it.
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

// The members whose rows are a code and a description: one row each.
struct ShownColumn {
    const char* column;
    const char* control;
    const char16_t* label;

    // The table below is constexpr and cannot hold QString, so the label stays a UTF-16 literal
    // and is converted here each time a Field is built.
    Field field(FieldKind kind) const { return {column, control, QString::fromUtf16(label), kind}; }
};

// Every pointer refers to a string literal with static lifetime, so a CodeTable that keeps the
// const char* fields directly never outlives what they point to.
struct PlainMember {
    const char* screen;
    const char* table;
    const char* lookup;
    ShownColumn code;
    ShownColumn description;
    const char16_t* caption;
    const char16_t* emptyCodeMessage;
    const char16_t* reportTitle;
    const char16_t* lookupCaption;
};

// Each of the thirteen entries becomes one CodeTable through plain(), in array order and ahead of
// the four members built by hand.
constexpr PlainMember kPlainMembers[] = {
    {"Frm_departcode",
     "Departcode",
     "Frm_seekdepartcode",
     {"Departcode", "EdDepartcode", u"รหัสแผนก"},
     {"Departdes", "EdDepartdes", u"รายละเอียด"},
     u"บันทึกรหัสแผนก",
     u"ไม่มีการป้อนรหัสแผนกโปรดตรวจสอบ ",
     u"รายงานรหัสแผนก",
     u"ค้นหารหัสแผนก"},
    {"Frm_positioncode",
     "Positioncode",
     "Frm_seekpositioncode",
     {"Positioncode", "EdPositioncode", u"รหัสตำแหน่ง"},
     {"Positiondes", "EdPositiondes", u"รายละเอียด"},
     u"บันทึกรหัสตำแหน่ง",
     u"ไม่มีการป้อนรหัสตำแหน่งโปรดตรวจสอบ ",
     u"รายงานรหัสตำแหน่ง",
     u"ค้นหารหัสตำแหน่ง"},
    {"Frm_levelcode",
     "Levelcode",
     "Frm_seeklevelcode",
     {"Levelcode", "EdLevelcode", u"รหัสระดับ"},
     {"Leveldes", "EdLeveldes", u"รายละเอียด"},
     u"บันทึกรหัสระดับ",
     u"ไม่มีการป้อนรหัสระดับโปรดตรวจสอบ ",
     u"รายงานรหัสระดับ",
     u"ค้นหารหัสระดับ"},
    {"Frm_occcode",
     "occcode",
     "Frm_seekocccode",
     {"occcode", "Edocccode", u"รหัสอาชีพ"},
     {"occdes", "Edoccdes", u"รายละเอียด"},
     u"บันทึกรหัสอาชีพ",
     u"ไม่มีการป้อนรหัสอาชีพโปรดตรวจสอบ ",
     u"รายงานรหัสอาชีพ",
     u"ค้นหารหัสอาชีพ"},
    {"Frm_argroupcode",
     "Argroupcode",
     "Frm_seekargroupcode",
     {"Argroupcode", "EdArgroupcode", u"รหัสกลุ่มลูกค้า"},
     {"Argroupdes", "EdArgroupdes", u"รายละเอียด"},
     u"บันทึกรหัสกลุ่มลูกค้า",
     u"ไม่มีการป้อนรหัสกลุ่มลูกค้าโปรดตรวจสอบ ",
     u"รายงานรหัสกลุ่มลูกค้า",
     u"ค้นหารหัสกลุ่มลูกค้า"},
    {"Frm_optioncode",
     "optioncode",
     "Frm_seekoptioncode",
     {"optioncode", "Edoptioncode", u"รหัส"},
     {"optiondes", "Edoptiondes", u"รายละเอียด"},
     u"บันทึกรายละเอียดเพิ่มเติม",
     u"ไม่มีการป้อนรหัสรายละเอียดเพิ่มเติมโปรดตรวจสอบ ",
     u"รายงานรหัสรายละเอียดเพิ่มเติม",
     u"ค้นหารายละเอียดเพิ่มเติม"},
    {"Frm_apgroupcode",
     "Apgroupcode",
     "Frm_seekapgroupcode",
     {"Apgroupcode", "EdApgroupcode", u"รหัสกลุ่มผู้จำหน่าย"},
     {"Apgroupdes", "EdApgroupdes", u"รายละเอียด"},
     u"บันทึกรหัสกลุ่มผู้จำหน่าย",
     u"ไม่มีการป้อนรหัสกลุ่มผู้จำหน่ายโปรดตรวจสอบ ",
     u"รายงานรหัสกลุ่มผู้จำหน่าย",
     u"ค้นหารหัสกลุ่มผู้จำหน่าย"},
    {"Frm_countcode",
     "countcode",
     "Frm_seekcountcode",
     {"countcode", "Edcountcode", u"รหัสทวีป"},
     {"countdes", "Edcountdes", u"ชื่อทวีป"},
     u"บันทึกรหัสทวีป",
     u"ไม่มีการป้อนรหัสทวีปโปรดตรวจสอบ ",
     u"รายงานรหัสทวีป",
     u"ค้นหารหัสทวีป"},
    {"Frm_countrycode",
     "countrycode",
     "Frm_seekcountrycode",
     {"countrycode", "Edcountrycode", u"รหัสประเทศ"},
     {"countrydes", "Edcountrydes", u"ชื่อประเทศ"},
     u"บันทึกรหัสประเทศ",
     u"ไม่มีการป้อนรหัสประเทศโปรดตรวจสอบ ",
     u"รายงานรหัสประเทศ",
     u"ค้นหารหัสประเทศ"},
    {"Frm_costcode",
     "costcode",
     "Frm_seekcostcode",
     {"costcode", "Edcostcode", u"รหัสค่าใช้จ่าย"},
     {"costdes", "Edcostdes", u"รายละเอียด"},
     u"บันทึกรหัสค่าใช้จ่าย",
     u"ไม่มีการป้อนรหัสค่าใช้จ่ายโปรดตรวจสอบ ",
     u"รายงานรหัสค่าใช้จ่าย",
     u"ค้นหารหัสค่าใช้จ่าย"},
    {"Frm_recvcode",
     "recvcode",
     "Frm_seekrecvcode",
     {"recvcode", "Edrecvcode", u"รหัสรายรับ"},
     {"recvdes", "Edrecvdes", u"รายละเอียด"},
     u"บันทึกรหัสรายรับ",
     u"ไม่มีการป้อนรหัสรายรับโปรดตรวจสอบ ",
     u"รายงานรหัสรายรับ",
     u"ค้นหารหัสรายรับ"},
    {"Frm_packagepricecode",
     "Packagepricecode",
     "Frm_seekpackagepricecode",
     {"Pricecode", "EdPricecode", u"รหัสรายรับ"},
     {"Part", "EdPart", u"รายละเอียด"},
     u"บันทึกรหัสรายรับ Package",
     u"ไม่มีการป้อนรหัสรายรับโปรดตรวจสอบ ",
     u"รายงานรหัสรายรับ Package",
     u"ค้นหารหัสรายรับ Package"},
    {"Frm_exchangecode",
     "exchangecode",
     "Frm_seekexchangecode",
     {"exchangecode", "Edexchangecode", u"รหัสอัตราแลกเปลี่ยน"},
     {"exchangedes", "Edexchangedes", u"รายละเอียด"},
     u"บันทึกรหัสอัตราแลกเปลี่ยน",
     u"ไม่มีการป้อนรหัสอัตราแลกเปลี่ยนโปรดตรวจสอบ ",
     u"รายงานรหัสอัตราแลกเปลี่ยน",
     u"ค้นหารหัสอัตราแลกเปลี่ยน"},
};

// A member whose rows are a code and a description, listed by the shared code-list
// template; leaving the code field with an unknown code empties the description.
CodeTable plain(const PlainMember& m) {
    // Aggregate initialisation sets screen, table, caption, empty-code message and report title.
    // Everything else keeps its default, so reportTemplate stays "codelist.xml" and numbering and
    // references stay empty.
    CodeTable t{m.screen, m.table, QString::fromUtf16(m.caption), QString::fromUtf16(m.emptyCodeMessage),
                QString::fromUtf16(m.reportTitle)};
    // The code comes first because CodeTable expects the key as the first field and codeColumn()
    // reads fields.front().
    t.fields = {m.code.field(FieldKind::Code), m.description.field(FieldKind::Text)};
    // After this line, leaving the code field with a code that is not stored clears the
    // description. For Departcode that is Departdes.
    t.clearedOnUnknownCode = m.description.column;
    // Maps the shared template's Code and Description onto this table's own columns. For
    // Packagepricecode, Pricecode prints as Code and Part as Description.
    t.reportColumns = {{"Code", m.code.column}, {"Description", m.description.column}};
    // Searches by description and shows both columns in the grid. The grid captions come from
    // t.fields, which must already be set above, or at() throws.
    t.lookup = {m.lookup,
                QString::fromUtf16(m.lookupCaption),
                m.description.column,
                {{m.code.column, t.fields.at(0).label}, {m.description.column, t.fields.at(1).label}}};
    return t;
}

// A member with its own list template whose second field is emptied when the
// user leaves the code field with an unknown code.
CodeTable listed(CodeTable t, std::vector<Field> fields, const char* reportTemplate, Lookup lookup) {
    // The caller's field list replaces the fields wholesale. It must hold at least two fields, or
    // the at(1) below throws std::out_of_range.
    t.fields = std::move(fields);
    // The second field is the one emptied. For commission that is the committype choice; for goods
    // and souvenir it is the description.
    t.clearedOnUnknownCode = t.fields.at(1).column;
    // With a template of its own, reportColumns stays empty; only the shared code-list template
    // needs that mapping.
    t.reportTemplate = reportTemplate;
    t.lookup = std::move(lookup);
    return t;
}

CodeTable commission() {
    // An editable choice stores the first character of its text, so the two entries store "1" or
    // "2".
    Field type{"committype", "Combocommittype", u"ชนิดคอมมิชชั่น"_s, FieldKind::EditableChoice};
    type.choices = {u"1  =  จน.เงิน / หัว"_s, u"2  =  % / หัว"_s};
    type.clearText = u"1  =  จน.เงิน/หัว"_s;
    // committype is both the field emptied on an unknown code and the lookup's search column, and
    // the lookup grid shows all five columns.
    return listed({"Frm_commitcode", "commitcode", u"บันทึกรหัสคอมมิชชั่น"_s, u"ไม่มีการป้อนรหัสคอมมิชชั่นโปรดตรวจสอบ "_s,
                   u"รายงานรหัสคอมมิชชั่น"_s},
                  {code("commitcode", "Edcommitcode", u"รหัสคอมมิชชั่น"_s), type,
                   number("commitrate", "Edcommitrate", u"อัตราคอมมิชชั่น"_s),
                   number("commitsale", "Edcommitsale", u"ส่วนแบ่งผู้ขาย"_s),
                   number("commitcenter", "Edcommitcenter", u"ส่วนแบ่งส่วนกลาง"_s)},
                  "commitlist.xml",
                  {"Frm_seekcommitcode",
                   u"ค้นหารหัสคอมมิชชั่น"_s,
                   "committype",
                   {{"commitcode", u"รหัสคอมมิชชั่น"_s},
                    {"committype", u"ชนิดคอมมิชชั่น"_s},
                    {"commitrate", u"อัตราคอมมิชชั่น"_s},
                    {"commitsale", u"ผู้ขาย"_s},
                    {"commitcenter", u"ส่วนกลาง"_s}}});
}

// Built without listed(), so clearedOnUnknownCode keeps its nullptr default.
CodeTable city() {
    CodeTable t{"Frm_citycode", "citycode", u"บันทึกรหัสเมือง"_s, u"ไม่มีการป้อนรหัสเมืองโปรดตรวจสอบ "_s,
                u"รายงานรหัสเมือง"_s};
    // The country and continent pairs are filled through the references below. Each reference ties
    // a code column to its code table, lookup screen and seek button, and copies that table's
    // description column into the field of the same name on this screen.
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
    // Printed from its own template, so reportColumns stays empty.
    t.reportTemplate = "citylist.xml";
    t.lookup = {"Frm_seekcitycode",
                u"ค้นหารหัสเมือง"_s,
                "citydes",
                {{"citycode", u"รหัสเมือง"_s}, {"citydes", u"ชื่อเมือง"_s}}};
    return t;
}

// The same as souvenir apart from numbering, which gives this screen its "R" button and counter.
CodeTable goods() {
    CodeTable t = listed(
        {"Frm_stcode", "stcode", u"บันทึกรหัสสินค้า"_s, u"ไม่มีการป้อนรหัสสินค้าโปรดตรวจสอบ "_s, u"รายงานรหัสสินค้า"_s},
        {code("stcode", "Edstcode", u"รหัสสินค้า"_s), text("stdes", "Edstdes"),
         text("stcount", "Edstcount", u"หน่วยนับ"_s), money("stcost", "Edstcost", u"ราคาทุน"_s),
         money("stprice", "Edstprice", u"ราคาขาย"_s)},
        "goodslist.xml",
        {"Frm_seekstcode", u"ค้นหารหัสสินค้า"_s, "stdes", {{"stcode", u"รหัสสินค้า"_s}, {"stdes", u"รายละเอียด"_s}}});
    t.numbering = numbering::Kind::Goods;
    return t;
}

// surquan is a whole-number field, with no decimals. The lookup's code column caption is the same
// text as goods' code label, not this screen's own code label.
CodeTable souvenir() {
    return listed({"Frm_surcode", "surcode", u"บันทึกรหัสของชำร่วย"_s, u"ไม่มีการป้อนรหัสของชำร่วยโปรดตรวจสอบ "_s,
                   u"รายงานรหัสของชำร่วย"_s},
                  {code("surcode", "Edsurcode", u"รหัสของชำร่วย"_s), text("surdes", "Edsurdes"),
                   text("surcount", "Edsurcount", u"หน่วยนับ"_s), money("surcost", "Edsurcost", u"ราคาทุน"_s),
                   whole("surquan", "Edsurquan", u"จำนวนคงเหลือ"_s)},
                  "souvenirlist.xml",
                  {"Frm_seeksurcode",
                   u"ค้นหารหัสของชำร่วย"_s,
                   "surdes",
                   {{"surcode", u"รหัสสินค้า"_s}, {"surdes", u"รายละเอียด"_s}}});
}

// findCodeTable scans in this order and returns the first match.
std::vector<CodeTable> members() {
    std::vector<CodeTable> all;
    for (const PlainMember& m : kPlainMembers)
        all.push_back(plain(m));
    all.push_back(commission());
    all.push_back(city());
    all.push_back(goods());
    all.push_back(souvenir());
    return all;
}

} // namespace

// Built once, on the first call. The vector is never modified afterwards, so pointers returned by
// findCodeTable stay valid for the life of the program.
const std::vector<CodeTable>& codeTables() {
    static const std::vector<CodeTable> all = members();
    return all;
}

// Tries each member's screen, table and lookup screen in turn, ignoring case. For example, both
// "frm_seekdepartcode" and "DEPARTCODE" find the Departcode entry.
const CodeTable* findCodeTable(QStringView name) {
    for (const CodeTable& t : codeTables()) {
        for (const char* n : {t.screen, t.table, t.lookup.screen})
            if (name.compare(QLatin1StringView(n), Qt::CaseInsensitive) == 0)
                return &t;
    }
    // No member answers to the name.
    return nullptr;
}

} // namespace mer::codes
