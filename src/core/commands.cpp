/*
 * Builds the main menu once from two constant tables and answers questions about positions in it.
 * kGroups gives the five groups in order, and kItems gives every item with the index of its group.
 * mainMenu() appends each item to its group in table order, so an item's position is its index
 * among its group's rows. menuCode and parseMenuCode convert between a group/position pair and a
 * rights code, itemAt turns a parsed address into its item, and addressOfScreen finds the item
 * that opens a screen. All of them read the same static menu, so inserting or reordering rows in
 * kItems moves what every stored rights code points at.
 */
#include "core/commands.h"

using namespace Qt::StringLiterals;

namespace mer {

namespace {

// A group's index in kGroups is the number that ItemRow::group and the group digit of a rights
// code refer to.
struct GroupRow {
    const char* objectName;
    const char16_t* caption;
};

// No row of kItems uses group 4, so mainMenu() leaves that group's item list empty.
constexpr GroupRow kGroups[] = {
    {"NX0", u"ระบบการตั้งรหัส"}, {"NX1", u"ระบบการบันทึกข้อมูล"}, {"NX2", u"ระบบการรายงาน"},
    {"NX3", u"อรรถประโยชน์"},  {"NX4", u"จบการทำงาน"},
};

// One row an item, in menu order; a separator is an item too, since a rights
// row addresses a position.
struct ItemRow {
    // Index into kGroups, used unchecked by mainMenu(), so it must lie between 0 and 4.
    int group;
    const char* objectName;
    CommandKind kind;
    const char16_t* caption;
    // Empty for separators and for the Help and About items; addressOfScreen only matches Screen
    // items.
    const char* screen;
};

// A position counts rows, not object names. In group 0, Package3 sits at index 20, so menuCode(0,
// 20) gives "M020" and parseMenuCode("M020") addresses Package3, while the item whose object name
// is M020 is at index 21.
constexpr ItemRow kItems[] = {
    {0, "M000", CommandKind::Screen, u"บันทึกรหัสแผนก", "Frm_departcode"},
    {0, "M001", CommandKind::Screen, u"บันทึกรหัสตำแหน่ง", "Frm_positioncode"},
    {0, "M002", CommandKind::Screen, u"บันทึกรหัสพนักงาน", "Frm_personcode"},
    {0, "M003", CommandKind::Screen, u"บันทึกรหัสคอมมิชชั่น", "Frm_commitcode"},
    {0, "M004", CommandKind::Separator, u"-", ""},
    {0, "M005", CommandKind::Screen, u"บันทึกรหัสระดับ", "Frm_levelcode"},
    {0, "M006", CommandKind::Screen, u"บันทึกรหัสอาชีพ", "Frm_occcode"},
    {0, "M007", CommandKind::Screen, u"บันทึกรหัสกลุ่มลูกค้า", "Frm_argroupcode"},
    {0, "M008", CommandKind::Screen, u"บันทึกรหัสลูกค้า", "Frm_arcode"},
    {0, "M009", CommandKind::Screen, u"บันทึกรหัสรายละเอียดเพิ่มเติม", "Frm_optioncode"},
    {0, "M010", CommandKind::Separator, u"-", ""},
    {0, "M011", CommandKind::Screen, u"บันทึกรหัสกลุ่มผู้จำหน่าย", "Frm_apgroupcode"},
    {0, "M012", CommandKind::Screen, u"บันทึกรหัสผู้จำหน่าย", "Frm_apcode"},
    {0, "M013", CommandKind::Separator, u"-", ""},
    {0, "M014", CommandKind::Screen, u"บันทึกรหัสทวีป", "Frm_countcode"},
    {0, "M015", CommandKind::Screen, u"บันทึกรหัสประเทศ", "Frm_countrycode"},
    {0, "M016", CommandKind::Screen, u"บันทึกรหัสเมือง", "Frm_citycode"},
    {0, "M017", CommandKind::Separator, u"-", ""},
    {0, "M018", CommandKind::Screen, u"บันทึกรหัสค่าใช้จ่าย", "Frm_costcode"},
    {0, "M019", CommandKind::Screen, u"บันทึกรหัสรายรับ", "Frm_recvcode"},
    {0, "Package3", CommandKind::Screen, u"บันทึกรหัสรายรับ Package", "Frm_packagepricecode"},
    {0, "M020", CommandKind::Screen, u"บันทึกอัตราแลกเปลี่ยน", "Frm_exchangecode"},
    {0, "M021", CommandKind::Screen, u"บันทึกรหัสสินค้า", "Frm_stcode"},
    {0, "M022", CommandKind::Screen, u"บันทึกรหัสของชำร่วย", "Frm_surcode"},
    {1, "M100", CommandKind::Screen, u"บันทึกรายการทัวร์", "Frm_tourlist"},
    {1, "M101", CommandKind::Screen, u"บันทึกการขายรายการทัวร์", "Frm_saletour"},
    {1, "M102", CommandKind::Screen, u"บันทึกการคิดต้นทุนรายการทัวร์", "Frm_cost"},
    {1, "M103", CommandKind::Screen, u"บันทึกรายชื่อลูกทัวร์", "Frm_roomlist"},
    {1, "N1", CommandKind::Separator, u"-", ""},
    {1, "Package1", CommandKind::Screen, u"บันทึกรายการ Package", "Frm_package"},
    {1, "Package2", CommandKind::Screen, u"บันทึกการขาย Package", "Frm_salepackage"},
    {1, "M104", CommandKind::Separator, u"-", ""},
    {1, "M105", CommandKind::Screen, u"บันทึกการขายสินค้าอื่นๆ", "Frm_sale"},
    {1, "M106", CommandKind::Screen, u"บันทึกการนำของชำร่วยเข้าสต็อก", "Frm_surin"},
    {1, "M107", CommandKind::Screen, u"บันทึกการเบิกของชำร่วย", "Frm_surout"},
    {2, "M200", CommandKind::Screen, u"รายงานรายการทัวร์", "Frm_reptourlist"},
    {2, "M201", CommandKind::Screen, u"รายงานการขายรายการทัวร์", "Frm_repsaletour"},
    {2, "M202", CommandKind::Screen, u"รายงานสรุปต้นทุน", "Frm_repcost"},
    {2, "M203", CommandKind::Separator, u"-", ""},
    {2, "Package4", CommandKind::Screen, u"รายงานรายการ Package", "Frm_reppackage"},
    {2, "Package5", CommandKind::Screen, u"รายงานการขาย Package", "Frm_repsalepackage"},
    {2, "N2", CommandKind::Separator, u"-", ""},
    {2, "M204", CommandKind::Screen, u"รายงานการขายสินค้าอื่นๆ", "Frm_repsale"},
    {2, "M205", CommandKind::Screen, u"รายงานการนำของชำร่วยเข้าสต็อก", "Frm_repsurin"},
    {2, "M206", CommandKind::Screen, u"รายงานการเบิกของชำร่วย", "Frm_repsurout"},
    {2, "M207", CommandKind::Separator, u"-", ""},
    {2, "M208", CommandKind::Screen, u"รายงานประวัติลูกค้า", "Frm_reparhistory"},
    {2, "M209", CommandKind::Screen, u"รายงานเชิงวิเคราะห์", "Frm_repanalysis"},
    {2, "N3", CommandKind::Screen, u"พิมพ์จ่าหน้าซองจดหมาย", "Frm_sendmail"},
    {2, "N4", CommandKind::Screen, u"พิมพ์ใบเข้าเมือง", "Frm_repimm"},
    // Last of its menu, so that the rights stored by position keep their items.
    {2, "N5", CommandKind::Screen, u"รายงานกำหนดชำระเงิน", "Frm_repdue"},
    // Added last in its group: the positions rights rows address stay.
    {2, "N6", CommandKind::Screen, u"รายงานประวัติการแก้ไขข้อมูล", "Frm_rephistory"},
    {3, "M300", CommandKind::Screen, u"บันทึกการตั้งชื่อกิจการและค่าเริ่มต้นระบบ", "Frm_company"},
    {3, "M301", CommandKind::Screen, u"บันทึกการตั้งเลขที่เอกสาร", "Frm_setdoc"},
    {3, "M302", CommandKind::Screen, u"บันทึกการตั้งรหัสผ่านสำหรับใช้งานโปรแกรม", "Frm_usercode"},
    {3, "M303", CommandKind::Separator, u"-", ""},
    {3, "M304", CommandKind::Screen, u"สำรองข้อมูล", "Frm_zip"},
    {3, "M305", CommandKind::Screen, u"เรียกคืนข้อมูล", "Frm_unzip"},
    {3, "M306", CommandKind::Screen, u"ลบข้อมูลประจำปี", "Frm_deldata"},
    {3, "M307", CommandKind::Separator, u"-", ""},
    {3, "M308", CommandKind::Help, u"ระบบช่วยเหลือของโปรแกรม", ""},
    {3, "M309", CommandKind::About, u"เกี่ยวกับผู้จัดทำ", ""},
};

} // namespace

const std::vector<MenuGroup>& mainMenu() {
    // The lambda runs only on the first call, and initialisation of a function-local static is
    // thread-safe, so every caller shares one vector and pointers into it stay valid.
    static const std::vector<MenuGroup> menu = [] {
        std::vector<MenuGroup> groups;
        for (const GroupRow& g : kGroups)
            groups.push_back({g.objectName, QString::fromUtf16(g.caption), {}});
        for (const ItemRow& i : kItems)
            groups[i.group].items.push_back({i.objectName, QString::fromUtf16(i.caption), i.kind, i.screen});
        return groups;
    }();
    return menu;
}

QString menuCode(int group, int position) {
    // The group is written without padding and the position as two zero-padded digits, so
    // menuCode(2, 5) gives "M205". parseMenuCode reads back only one group digit and two position
    // digits, so the pair survives a round trip only for groups 0–9 and positions 0–99.
    return u"M%1%2"_s.arg(group).arg(position, 2, 10, QChar(u'0'));
}

MenuAddress parseMenuCode(const QString& code) {
    const QString c = code.trimmed();
    // Shorter codes, or codes not starting with M or m, give the default address, whose fields are
    // -1 and which is invalid.
    if (c.size() < 4 || c.at(0).toUpper() != u'M')
        return {};
    bool okGroup = false;
    bool okPos = false;
    // Characters after the fourth are ignored, so "M2051" reads like "M205": group 2, position 5.
    const int group = c.mid(1, 1).toInt(&okGroup);
    const int position = c.mid(2, 2).toInt(&okPos);
    if (!okGroup || !okPos)
        return {};
    const auto& menu = mainMenu();
    if (group < 0 || group >= static_cast<int>(menu.size()))
        return {};
    // Separators count as positions, so a code addressing a separator passes this check and is
    // returned as valid.
    if (position < 0 || position >= static_cast<int>(menu[group].items.size()))
        return {};
    return {group, position};
}

const MenuItem* itemAt(const MenuAddress& address) {
    // valid() only rejects negative values. Addresses from parseMenuCode or addressOfScreen are in
    // range, but a hand-built address must be too, or the indexing below goes out of bounds.
    if (!address.valid())
        return nullptr;
    return &mainMenu()[address.group].items[address.position];
}

MenuAddress addressOfScreen(const QString& screen) {
    const auto& menu = mainMenu();
    // Searches groups and items in menu order and returns the first Screen item whose screen
    // matches, ignoring case; the default, invalid address comes back when none does.
    for (int g = 0; g < static_cast<int>(menu.size()); ++g)
        for (int p = 0; p < static_cast<int>(menu[g].items.size()); ++p)
            if (menu[g].items[p].kind == CommandKind::Screen &&
                screen.compare(QLatin1StringView(menu[g].items[p].screen), Qt::CaseInsensitive) == 0)
                return {g, p};
    return {};
}

} // namespace mer
