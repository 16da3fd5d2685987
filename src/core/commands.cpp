#include "core/commands.h"

using namespace Qt::StringLiterals;

namespace mer {

namespace {
MenuItem screen(const char* name, QString caption, const char* frm) {
    return {name, std::move(caption), CommandKind::Screen, frm};
}
MenuItem separator(const char* name) {
    return {name, u"-"_s, CommandKind::Separator, ""};
}
} // namespace

const std::vector<MenuGroup>& mainMenu() {
    static const std::vector<MenuGroup> menu = {
        {"NX0",
         u"ระบบการตั้งรหัส"_s,
         {
             screen("M000", u"บันทึกรหัสแผนก"_s, "Frm_departcode"),
             screen("M001", u"บันทึกรหัสตำแหน่ง"_s, "Frm_positioncode"),
             screen("M002", u"บันทึกรหัสพนักงาน"_s, "Frm_personcode"),
             screen("M003", u"บันทึกรหัสคอมมิชชั่น"_s, "Frm_commitcode"),
             separator("M004"),
             screen("M005", u"บันทึกรหัสระดับ"_s, "Frm_levelcode"),
             screen("M006", u"บันทึกรหัสอาชีพ"_s, "Frm_occcode"),
             screen("M007", u"บันทึกรหัสกลุ่มลูกค้า"_s, "Frm_argroupcode"),
             screen("M008", u"บันทึกรหัสลูกค้า"_s, "Frm_arcode"),
             screen("M009", u"บันทึกรหัสรายละเอียดเพิ่มเติม"_s, "Frm_optioncode"),
             separator("M010"),
             screen("M011", u"บันทึกรหัสกลุ่มผู้จำหน่าย"_s, "Frm_apgroupcode"),
             screen("M012", u"บันทึกรหัสผู้จำหน่าย"_s, "Frm_apcode"),
             separator("M013"),
             screen("M014", u"บันทึกรหัสทวีป"_s, "Frm_countcode"),
             screen("M015", u"บันทึกรหัสประเทศ"_s, "Frm_countrycode"),
             screen("M016", u"บันทึกรหัสเมือง"_s, "Frm_citycode"),
             separator("M017"),
             screen("M018", u"บันทึกรหัสค่าใช้จ่าย"_s, "Frm_costcode"),
             screen("M019", u"บันทึกรหัสรายรับ"_s, "Frm_recvcode"),
             screen("Package3", u"บันทึกรหัสรายรับ Package"_s, "Frm_packagepricecode"),
             screen("M020", u"บันทึกอัตราแลกเปลี่ยน"_s, "Frm_exchangecode"),
             screen("M021", u"บันทึกรหัสสินค้า"_s, "Frm_stcode"),
             screen("M022", u"บันทึกรหัสของชำร่วย"_s, "Frm_surcode"),
         }},
        {"NX1",
         u"ระบบการบันทึกข้อมูล"_s,
         {
             screen("M100", u"บันทึกรายการทัวร์"_s, "Frm_tourlist"),
             screen("M101", u"บันทึกการขายรายการทัวร์"_s, "Frm_saletour"),
             screen("M102", u"บันทึกการคิดต้นทุนรายการทัวร์"_s, "Frm_cost"),
             screen("M103", u"บันทึกรายชื่อลูกทัวร์"_s, "Frm_roomlist"),
             separator("N1"),
             screen("Package1", u"บันทึกรายการ Package"_s, "Frm_package"),
             screen("Package2", u"บันทึกการขาย Package"_s, "Frm_salepackage"),
             separator("M104"),
             screen("M105", u"บันทึกการขายสินค้าอื่นๆ"_s, "Frm_sale"),
             screen("M106", u"บันทึกการนำของชำร่วยเข้าสต็อก"_s, "Frm_surin"),
             screen("M107", u"บันทึกการเบิกของชำร่วย"_s, "Frm_surout"),
         }},
        {"NX2",
         u"ระบบการรายงาน"_s,
         {
             screen("M200", u"รายงานรายการทัวร์"_s, "Frm_reptourlist"),
             screen("M201", u"รายงานการขายรายการทัวร์"_s, "Frm_repsaletour"),
             screen("M202", u"รายงานสรุปต้นทุน"_s, "Frm_repcost"),
             separator("M203"),
             screen("Package4", u"รายงานรายการ Package"_s, "Frm_reppackage"),
             screen("Package5", u"รายงานการขาย Package"_s, "Frm_repsalepackage"),
             separator("N2"),
             screen("M204", u"รายงานการขายสินค้าอื่นๆ"_s, "Frm_repsale"),
             screen("M205", u"รายงานการนำของชำร่วยเข้าสต็อก"_s, "Frm_repsurin"),
             screen("M206", u"รายงานการเบิกของชำร่วย"_s, "Frm_repsurout"),
             separator("M207"),
             screen("M208", u"รายงานประวัติลูกค้า"_s, "Frm_reparhistory"),
             screen("M209", u"รายงานเชิงวิเคราะห์"_s, "Frm_repanalysis"),
             screen("N3", u"พิมพ์จ่าหน้าซองจดหมาย"_s, "Frm_sendmail"),
             screen("N4", u"พิมพ์ใบเข้าเมือง"_s, "Frm_repimm"),
         }},
        {"NX3",
         u"อรรถประโยชน์"_s,
         {
             screen("M300", u"บันทึกการตั้งชื่อกิจการและค่าเริ่มต้นระบบ"_s, "Frm_company"),
             screen("M301", u"บันทึกการตั้งเลขที่เอกสาร"_s, "Frm_setdoc"),
             screen("M302", u"บันทึกการตั้งรหัสผ่านสำหรับใช้งานโปรแกรม"_s, "Frm_usercode"),
             separator("M303"),
             screen("M304", u"สำรองข้อมูล"_s, "Frm_zip"),
             screen("M305", u"เรียกคืนข้อมูล"_s, "Frm_unzip"),
             screen("M306", u"ลบข้อมูลประจำปี"_s, "Frm_deldata"),
             separator("M307"),
             {"M308", u"ระบบช่วยเหลือของโปรแกรม"_s, CommandKind::Help, ""},
             {"M309", u"เกี่ยวกับผู้จัดทำ"_s, CommandKind::About, ""},
         }},
        {"NX4", u"จบการทำงาน"_s, {}},
    };
    return menu;
}

QString menuCode(int group, int position) {
    return u"M%1%2"_s.arg(group).arg(position, 2, 10, QChar(u'0'));
}

MenuAddress parseMenuCode(const QString& code) {
    const QString c = code.trimmed();
    if (c.size() < 4 || c.at(0).toUpper() != u'M')
        return {};
    bool okGroup = false;
    bool okPos = false;
    const int group = c.mid(1, 1).toInt(&okGroup);
    const int position = c.mid(2, 2).toInt(&okPos);
    if (!okGroup || !okPos)
        return {};
    const auto& menu = mainMenu();
    if (group < 0 || group >= static_cast<int>(menu.size()))
        return {};
    if (position < 0 || position >= static_cast<int>(menu[group].items.size()))
        return {};
    return {group, position};
}

const MenuItem* itemAt(const MenuAddress& address) {
    if (!address.valid())
        return nullptr;
    return &mainMenu()[address.group].items[address.position];
}

MenuAddress addressOfScreen(const QString& screen) {
    const auto& menu = mainMenu();
    for (int g = 0; g < static_cast<int>(menu.size()); ++g)
        for (int p = 0; p < static_cast<int>(menu[g].items.size()); ++p)
            if (menu[g].items[p].kind == CommandKind::Screen &&
                screen.compare(QLatin1StringView(menu[g].items[p].screen), Qt::CaseInsensitive) == 0)
                return {g, p};
    return {};
}

} // namespace mer
