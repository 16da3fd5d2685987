// The captions are the ones the screens show beside a field or above a grid
// column, character for character; where the screens caption a column in
// English only (the passport fields of the customer's English page) or not at
// all (a second address line, a hidden total), the caption says in Thai what
// the column holds.

#include "db/columnlabels.h"

#include <QHash>

#include <initializer_list>

using namespace Qt::StringLiterals;

namespace mer::db {

namespace {

// One caption for one column name. The name is Latin-1 text and the caption is a null-terminated
// UTF-16 literal, so both arrays below need no construction when the program starts. labels()
// converts each pair into QStrings once, on its first call.
struct ColumnCaption {
    const char* column;
    const char16_t* text;
};

// The caption of a column wherever it stands.
constexpr ColumnCaption kColumns[] = {
    // ---- Documents: number, date, remarks, totals and payments.
    {"Docno", u"เลขที่เอกสาร"},
    {"Days", u"วันที่"},
    {"Comments", u"หมายเหตุ"},
    {"Item", u"ลำดับที่"},
    {"Part", u"รายการ"},
    {"Quan", u"จำนวน"},
    {"Price", u"ราคาขาย/@"},
    {"Cost", u"ต้นทุน/@"},
    {"Amount", u"รวมเงิน"},
    {"Amountcost", u"รวมต้นทุน"},
    {"Saletaxtype", u"ชนิดภาษี"},
    {"Taxrate", u"อัตราภาษี"},
    {"Paytype", u"ชนิดการขาย"},
    {"Paydes", u"รายละเอียด"},
    {"Totalamount", u"รวมเงิน"},
    {"Totalamountcost", u"รวมต้นทุน"},
    {"Totalcost", u"รวมต้นทุน"},
    {"Totalprofit", u"กำไร"},
    {"Totalreduce", u"ส่วนลด"},
    {"Totaltrade", u"มูลค่าสินค้า"},
    {"Totaltax", u"รวมภาษี"},
    {"Totalall", u"รวมทั้งสิ้น"},
    {"Totalpay", u"รวมจำนวนเงินชำระ"},
    {"Remain", u"รวมจำนวนเงินคงค้าง"},
    {"Daypay", u"วันที่ชำระ"},
    {"Refdoc", u"อ้างถึงเอกสารเลขที่"},
    {"Paymoney", u"จน.เงินที่ชำระ"},

    // ---- Customers.
    {"Arcode", u"รหัสลูกค้า"},
    {"Artitle", u"คำนำหน้าชื่อ"},
    {"Arname", u"ชื่อลูกค้า"},
    {"ArnameT", u"ชื่อ"},
    {"Arcallname", u"ชื่อเรียก"},
    {"Artype", u"ประเภทลูกค้า"},
    {"Araddr1", u"ที่อยู่"},
    {"Araddr2", u"ที่อยู่ (บรรทัดที่ 2)"},
    {"Arcntaddr1", u"ที่อยู่ที่ติดต่อได้"},
    {"Arcntaddr2", u"ที่อยู่ที่ติดต่อได้ (บรรทัดที่ 2)"},
    {"Artel", u"โทรศัพท์"},
    {"Arfax", u"แฟกซ์"},
    {"Arsms", u"SMS"},
    {"Aremail", u"E- Mail"},
    {"Armail", u"E-Mail"},
    {"Arweb", u"Website"},
    {"Arcreditmoney", u"วงเงินเครดิต"},
    {"Arcreditday", u"จำนวนวันเครดิต"},
    {"Arbirthday", u"วันเกิด"},
    {"Arpictpath", u"ที่เก็บแฟ้มรูปภาพ"},
    {"Armappath", u"ที่เก็บแฟ้มแผนที่"},
    {"Arcomments", u"หมายเหตุ"},
    {"Pricetype", u"ราคาที่ใช้"},
    {"Argroupcode", u"รหัสกลุ่มลูกค้า"},
    {"Argroupdes", u"กลุ่มลูกค้า"},
    {"Levelcode", u"รหัสระดับ"},
    {"Leveldes", u"ระดับ"},
    {"Occcode", u"รหัสอาชีพ"},
    {"Occdes", u"อาชีพ"},
    {"Artitleeng", u"คำนำหน้าชื่อ (อังกฤษ)"},
    {"Arfirstname", u"ชื่อ (อังกฤษ)"},
    {"Armiddlename", u"ชื่อกลาง (อังกฤษ)"},
    {"Arfamilyname", u"นามสกุล (อังกฤษ)"},
    {"Gender", u"เพศ"},
    {"Dateofbirth", u"วันเกิด"},
    {"Placeofbirth", u"สถานที่เกิด"},
    {"Nationality", u"สัญชาติ"},
    {"Religion", u"ศาสนา"},
    {"Marries", u"สถานภาพสมรส"},
    {"Passportno", u"เลขที่หนังสือเดินทาง"},
    {"Passportissue", u"วันออกหนังสือเดินทาง"},
    {"Passportexpire", u"วันหมดอายุหนังสือเดินทาง"},
    {"Placeofpassport", u"สถานที่ออกหนังสือเดินทาง"},
    {"Visano", u"เลขที่วีซ่า"},
    {"Visaexpire", u"วันหมดอายุวีซ่า"},
    {"Arcontacttitle", u"คำนำหน้าชื่อ"},
    {"Arcontactname", u"ชื่อ"},
    {"Arcontactpositioncode", u"รหัสตำแหน่ง"},
    {"Arcontactposition", u"ตำแหน่ง"},
    {"Arcontactbirthday", u"วันเกิด"},
    {"Arcontacttel", u"โทรศัพท์"},
    {"Arcontactfax", u"แฟกซ์"},
    {"Arcontactsms", u"SMS"},
    {"Optioncode", u"รหัสรายละเอียดเพิ่มเติม"},
    {"Optiondes", u"รายละเอียด"},
    {"Optioncomments", u"หมายเหตุ"},

    // ---- Suppliers.
    {"Apcode", u"รหัสผู้จำหน่าย"},
    {"Aptitle", u"คำนำหน้าชื่อ"},
    {"Apname", u"ชื่อผู้จำหน่าย"},
    {"Apcallname", u"ชื่อเรียก"},
    {"Aptype", u"ประเภทผู้จำหน่าย"},
    {"Apaddr1", u"ที่อยู่ออกเอกสาร"},
    {"Apaddr2", u"ที่อยู่ออกเอกสาร (บรรทัดที่ 2)"},
    {"Apcntaddr1", u"ที่อยู่ที่ติดต่อได้"},
    {"Apcntaddr2", u"ที่อยู่ที่ติดต่อได้ (บรรทัดที่ 2)"},
    {"Aptel", u"โทรศัพท์"},
    {"Apfax", u"แฟกซ์"},
    {"Apsms", u"SMS"},
    {"Apemail", u"E- Mail"},
    {"Apweb", u"Website"},
    {"Apcreditmoney", u"วงเงินเครดิต (บาท)"},
    {"Apcreditday", u"จำนวนวันเครดิต"},
    {"Apbirthday", u"วันเกิด"},
    {"Appictpath", u"ที่เก็บแฟ้มรูปภาพ"},
    {"Apmappath", u"ที่เก็บแฟ้มแผนที่"},
    {"Apcomments", u"หมายเหตุ"},
    {"Apgroupcode", u"รหัสกลุ่มผู้จำหน่าย"},
    {"Apgroupdes", u"กลุ่มผู้จำหน่าย"},
    {"Apcontacttitle", u"คำนำหน้าชื่อ"},
    {"Apcontactname", u"ชื่อ"},
    {"Apcontactpositioncode", u"รหัสตำแหน่ง"},
    {"Apcontactposition", u"ตำแหน่ง"},
    {"Apcontactbirthday", u"วันเกิด"},
    {"Apcontacttel", u"โทรศัพท์"},
    {"Apcontactfax", u"แฟกซ์"},
    {"Apcontactsms", u"SMS"},

    // ---- Staff.
    {"Personcode", u"รหัสพนักงาน"},
    {"Persontitle", u"คำนำหน้าชื่อ"},
    {"Personname", u"ชื่อพนักงาน"},
    {"Personnickname", u"ชื่อเล่น"},
    {"Personaddr1", u"ที่อยู่ที่ติดต่อได้"},
    {"Personaddr2", u"ที่อยู่ที่ติดต่อได้ (บรรทัดที่ 2)"},
    {"Personlawaddr1", u"ที่อยู่ตามบัตรประชาชน"},
    {"Personlawaddr2", u"ที่อยู่ตามบัตรประชาชน (บรรทัดที่ 2)"},
    {"Persontel", u"โทรศัพท์"},
    {"Personfax", u"แฟกซ์"},
    {"Personmail", u"E-Mail"},
    {"Personsms", u"SMS"},
    {"Personpictpath", u"ที่เก็บแฟ้มรูปภาพ"},
    {"Prguser", u"สิทธิในการใช้โปรแกรม"},
    {"Password", u"รหัสผ่าน"},
    {"Departcode", u"รหัสแผนก"},
    {"Departdes", u"รายละเอียดแผนก"},
    {"Positioncode", u"รหัสตำแหน่ง"},
    {"Positiondes", u"ตำแหน่ง"},

    // ---- Codes.
    {"Commitcode", u"รหัสคอมมิชชั่น"},
    {"Committype", u"ชนิดคอมมิชชั่น"},
    {"Commitrate", u"อัตราคอมมิชชั่น"},
    {"Commitsale", u"ส่วนแบ่งผู้ขาย"},
    {"Commitcenter", u"ส่วนแบ่งส่วนกลาง"},
    {"Citycode", u"รหัสเมือง"},
    {"Citydes", u"ชื่อเมือง"},
    {"Countrycode", u"รหัสประเทศ"},
    {"Countrydes", u"ชื่อประเทศ"},
    {"Countcode", u"รหัสทวีป"},
    {"Countdes", u"ชื่อทวีป"},
    {"Costcode", u"รหัสค่าใช้จ่าย"},
    {"Costdes", u"รายละเอียด"},
    {"Recvcode", u"รหัสรายรับ"},
    {"Recvdes", u"รายละเอียด"},
    {"Exchangecode", u"รหัสอัตราแลกเปลี่ยน"},
    {"Exchangedes", u"รายละเอียด"},
    {"Stcode", u"รหัสสินค้า"},
    {"Stdes", u"รายละเอียด"},
    {"Stcount", u"หน่วยนับ"},
    {"Stcost", u"ราคาทุน"},
    {"Stprice", u"ราคาขาย"},
    {"Surcode", u"รหัสของชำร่วย"},
    {"Surdes", u"รายละเอียด"},
    {"Surcount", u"หน่วยนับ"},
    {"Surcost", u"ราคาทุน/@"},
    {"Surquan", u"จำนวน"},
    {"Suramount", u"รวมเงิน"},
    {"Pricecode", u"รหัสรายการ"},

    // ---- Tour programmes.
    {"Tourcode", u"รหัสรายการทัวร์"},
    {"Tourname", u"ชื่อรายการทัวร์"},
    {"Tourtype", u"ประเภททัวร์"},
    {"Tourquan", u"จำนวนลูกทัวร์"},
    {"Tourreader", u"จำนวนหัวหน้าทัวร์"},
    {"Tourremain", u"จำนวนคงเหลือ"},
    {"Beginday", u"วันที่เดินทาง"},
    {"Endday", u"ถึงวันที่"},
    {"Totalday", u"จำนวนวัน"},
    {"Totalroom", u"จำนวนห้องพัก"},
    {"Tourstatus", u"สถานะ"},
    {"Tourprice", u"ราคาขาย/@"},
    {"Appointday", u"วันนัดรับเอกสาร"},
    {"Visaday", u"วันที่ยื่นทำ VISA"},
    {"AgencyApcode", u"รหัส  Agency"},
    {"AgencyApname", u"ชื่อ  Agency"},
    {"AgencyAptel", u"โทรศัพท์  Agency"},
    {"Transday", u"วันที่เดินทาง"},
    {"Transfight", u"ทะเบียนรถ/เที่ยวบิน"},
    {"Transpart", u"เส้นทาง"},
    {"Transtime", u"เวลาเดินทาง"},
    {"Transname", u"ชื่อยานพาหนะ/สายการบิน"},
    {"Transdetail", u"รายละเอียด"},
    {"TransApcode", u"รหัสผู้จำหน่าย"},
    {"TransApname", u"ชื่อผู้จำหน่าย"},
    {"Transstatus", u"สถานะ"},
    {"Chkinday", u"วันที่ Checkin"},
    {"Chkoutday", u"วันที่ Checkout"},
    {"Single", u"จำนวนห้อง Single"},
    {"Twin", u"จำนวนห้อง Twin"},
    {"Triple", u"จำนวนห้อง Triple"},
    {"Other", u"จำนวนห้อง อื่นๆ"},
    {"HotelApcode", u"รหัสโรงแรม"},
    {"HotelApname", u"ชื่อโรงแรม"},
    {"Hotelstatus", u"สถานะ"},
    {"Tourmemo", u"รายละเอียดการเดินทาง"},

    // ---- Tour sales, cost sheets and rooming lists.
    {"Salequan", u"จำนวนที่ขาย"},
    {"Passport", u"มี Passport"},
    {"Visa", u"ทำ Visa"},
    {"Salestatus", u"สถานะการขาย"},
    {"Docday", u"วันที่นัดรับเอกสาร"},
    {"Realquan", u"จำนวนที่ขาย"},
    {"SumT", u"ต้นทุนทัวร์"},
    {"SumC", u"รวมต้นทุนอื่นๆ"},
    {"Sumcost", u"รวมต้นทุนทั้งสิ้น"},
    {"Sumprice", u"รวมขาย"},
    {"Sumreduce", u"รวมส่วนลด"},
    {"Totalsale", u"ขายทั้งสิ้น"},
    {"Costquan", u"จำนวน"},
    {"Costtype", u"ชนิดต้นทุน"},
    {"Pricequan", u"จำนวน"},
    {"Amountprice", u"รวมเงิน"},
    {"Totalperson", u"จำนวนลูกทัวร์"},
    {"Child", u"จำนวนเด็ก"},
    {"Adult", u"จำนวนผู้ใหญ่"},
    {"Tourreadertitle", u"คำนำหน้าชื่อหัวหน้าทัวร์"},
    {"Tourreadername", u"ชื่อหัวหน้าทัวร์"},
    {"Agencycode", u"รหัส Agency"},
    {"Agencyname", u"ชื่อ Agency"},
    {"Agencyaddr1", u"ที่อยู่"},
    {"Agencyaddr2", u"ที่อยู่ (บรรทัดที่ 2)"},
    {"Agencytel", u"โทรศัพท์"},
    {"Agencyfax", u"แฟกซ์"},
    {"Itemcode", u"ลำดับที่"},
    {"Roomno", u"หมายเลขห้อง"},
    {"Souvenir", u"ของชำร่วย"},

    // ---- Packages and their sales.
    {"Packagecode", u"เลขที่ Package"},
    {"Packagename", u"ชื่อ Package"},
    {"Packagetime1", u"ระยะเวลา"},
    {"Packagetime2", u"ระยะเวลา (บรรทัดที่ 2)"},
    {"Packagestatus", u"สถานะรายการ"},
    {"Packagecomments", u"หมายเหตุ"},
    {"Packagememo", u"รายละเอียด"},

    // ---- Goods sales and souvenirs.
    {"Opentype", u"ชนิดการเบิก"},

    // ---- The company and numbering.
    {"Companyname", u"ชื่อกิจการ"},
    {"Companyshortname", u"ชื่อย่อกิจการ"},
    {"Companyaddr1", u"ที่อยู่"},
    {"Companyaddr2", u"ที่อยู่ (บรรทัดที่ 2)"},
    {"Companytel", u"โทรศัพท์"},
    {"Companyfax", u"แฟกซ์"},
    {"Companyweb", u"Website"},
    {"Companymail", u"E-Mail"},
    {"Companytax", u"เลขประจำตัวผู้เสียภาษี"},
    {"Companyreg", u"เลขทะเบียนนิติบุคคล"},
    {"Companytaxtype", u"ค่าเริ่มต้นระบบภาษี"},
    {"RunningDigit", u"จน.หลักการเรียงเลขที่เอกสาร"},
    {"Rundoc", u"เรียงเลขที่เอกสารอัตโนมัติ"},
    {"Personcoderef", u"เลขที่รหัสพนักงาน (อักษรนำหน้า)"},
    {"Personcoderun", u"เลขที่รหัสพนักงาน (เลขที่ล่าสุด)"},
    {"Stcoderef", u"เลขที่รหัสสินค้า (อักษรนำหน้า)"},
    {"Stcoderun", u"เลขที่รหัสสินค้า (เลขที่ล่าสุด)"},
    {"Arcoderef", u"เลขที่รหัสลูกค้า (อักษรนำหน้า)"},
    {"Arcoderun", u"เลขที่รหัสลูกค้า (เลขที่ล่าสุด)"},
    {"Apcoderef", u"เลขที่รหัสผู้จำหน่าย (อักษรนำหน้า)"},
    {"Apcoderun", u"เลขที่รหัสผู้จำหน่าย (เลขที่ล่าสุด)"},
    {"Saleref", u"เลขที่การขายสินค้าอื่นๆ (อักษรนำหน้า)"},
    {"Salerun", u"เลขที่การขายสินค้าอื่นๆ (เลขที่ล่าสุด)"},
    {"Saletourref", u"เลขที่การขายรายการทัวร์ (อักษรนำหน้า)"},
    {"Saletourrun", u"เลขที่การขายรายการทัวร์ (เลขที่ล่าสุด)"},
    {"Costref", u"เลขที่การคิดต้นทุนทัวร์ (อักษรนำหน้า)"},
    {"Costrun", u"เลขที่การคิดต้นทุนทัวร์ (เลขที่ล่าสุด)"},
    {"Roomlistref", u"เลขที่การจัด Rooming List (อักษรนำหน้า)"},
    {"Roomlistrun", u"เลขที่การจัด Rooming List (เลขที่ล่าสุด)"},
    {"Surinref", u"เลขที่การนำของชำร่วยเข้าสต็อก (อักษรนำหน้า)"},
    {"Surinrun", u"เลขที่การนำของชำร่วยเข้าสต็อก (เลขที่ล่าสุด)"},
    {"Suroutref", u"เลขที่การเบิกของชำร่วย (อักษรนำหน้า)"},
    {"Suroutrun", u"เลขที่การเบิกของชำร่วย (เลขที่ล่าสุด)"},
    {"SalepackRef", u"เลขที่การขาย Package (อักษรนำหน้า)"},
    {"SalepackRun", u"เลขที่การขาย Package (เลขที่ล่าสุด)"},
    {"Usercode", u"รหัสผู้ใช้งาน"},
    {"Username", u"ชื่อ"},
    {"Menucode", u"รหัสเมนู"},
    {"Menudes", u"รายละเอียด"},
};

// A group of captions that apply only when the screen names this table. The table name is matched
// without regard to case, like the column names, so "occcode" and "surcode" here meet columns
// caught as "Occcode" or "Surcost" in the catalogue. Each entry overrides the column-wide caption
// of kColumns for that table alone. Every other column of the table keeps its kColumns caption,
// for example Arcode's "Arname".
struct TableCaption {
    const char* table;
    std::initializer_list<ColumnCaption> columns;
};

// Where a table's screen captions some of its columns otherwise.
const TableCaption kTableCaptions[] = {
    {"Salepackagehead", {{"Totalpay", u"รวมชำระ"}, {"Remain", u"รวมคงค้าง"}, {"Personcode", u"รหัสพนักงานขาย"}}},
    {"Salepackagepay", {{"Daypay", u"วันที่รับเงิน"}, {"Refdoc", u"อ้างถึง"}, {"Paymoney", u"จำนวนเงินที่รับ"}}},
    {"Arcode", {{"Araddr1", u"ที่อยู่ออกเอกสาร"}, {"Araddr2", u"ที่อยู่ออกเอกสาร (บรรทัดที่ 2)"}}},
    {"Argroupcode", {{"Argroupdes", u"รายละเอียด"}}},
    {"Levelcode", {{"Leveldes", u"รายละเอียด"}}},
    {"occcode", {{"occdes", u"รายละเอียด"}}},
    {"Apgroupcode", {{"Apgroupdes", u"รายละเอียด"}}},
    {"Departcode", {{"Departdes", u"รายละเอียด"}}},
    {"Positioncode", {{"Positiondes", u"รายละเอียด"}}},
    {"Saletourhead", {{"Personcode", u"รหัสพนักงานขาย"}}},
    {"Salehead", {{"Personcode", u"รหัสพนักงาน"}}},
    {"Surinhead", {{"Personcode", u"รหัสผู้ทำรายการ"}, {"Personname", u"ชื่อ"}}},
    {"Surouthead", {{"Personcode", u"รหัสผู้ทำรายการ"}, {"Personname", u"ชื่อ"}}},
    {"surcode", {{"Surcost", u"ราคาทุน"}, {"Surquan", u"จำนวนคงเหลือ"}}},
    {"Tourlistmain", {{"Tourcode", u"เลขที่รายการทัวร์"}}},
    {"Tourlistreader", {{"Personcode", u"รหัสหัวหน้าทัวร์"}, {"Personname", u"ชื่อ  -   สกุล"}}},
    {"Costhead",
     {{"Totalpay", u"จน.เงินที่ชำระ"},
      {"Totalall", u"กำไร/ขาดทุน"},
      {"Tourcode", u"รหัสทัวร์"},
      {"Tourname", u"รายการทัวร์"}}},
    {"Costdetail", {{"Cost", u"ทุน/@"}, {"Amountcost", u"รวมเงิน"}}},
    {"Pricedetail", {{"Price", u"ราคาขายเฉลี่ย/@"}, {"Recvdes", u"รายละเอียดรายรับ"}}},
    {"Packagemain", {{"Commitcode", u"รหัสอัตราค่าคอมฯ"}}},
    {"Packagepricedetail", {{"Part", u"รายละเอียด"}}},
    {"Packagepricecode", {{"Part", u"รายละเอียด"}}},
    {"Salepackagedetail", {{"Part", u"รายละเอียด"}, {"Price", u"ราคา/@"}}},
    {"Company", {{"Taxrate", u"อัตราภาษีมูลค่าเพิ่ม"}}},
};

// Builds the lookup key: the table, a newline, then the column, both lowercased, so
// "ARCODE"/"araddr1" and "Arcode"/"Araddr1" meet the same entry. The newline keeps the table and
// column parts apart, so ("ab","c") and ("a","bc") give different keys. A column-wide entry uses
// an empty table, so Araddr1 alone is keyed "\naraddr1" and the Arcode table's version is keyed
// "arcode\naraddr1".
QString key(QStringView table, QStringView column) {
    return table.toString().toLower() + u'\n' + column.toString().toLower();
}

// The one map of every caption, built on the first call and returned by reference on every later
// call. Both arrays go into the same QHash, with column-wide captions under the empty-table key
// and table-specific ones under their own table. A lookup is therefore one hash probe for each of
// the two keys that columnLabel tries.
const QHash<QString, QString>& labels() {
    // A function-local static is initialised once, even when the first calls come from several
    // threads at the same time. After that the map is only read.
    static const QHash<QString, QString> all = [] {
        QHash<QString, QString> out;
        // Column-wide captions go in first. QHash::insert replaces the value of an existing key,
        // so if a column name appeared twice in kColumns, only its later caption would be kept.
        for (const ColumnCaption& c : kColumns)
            out.insert(key({}, QString::fromLatin1(c.column)), QString::fromUtf16(c.text));
        // Table-specific captions use keys of their own, so they never overwrite a column-wide
        // one. Salepackagehead's "Totalpay" → "รวมชำระ" sits beside the general "Totalpay" →
        // "รวมจำนวนเงินชำระ", and which one is returned depends only on the table asked for.
        for (const TableCaption& t : kTableCaptions)
            for (const ColumnCaption& c : t.columns)
                out.insert(key(QString::fromLatin1(t.table), QString::fromLatin1(c.column)),
                           QString::fromUtf16(c.text));
        return out;
    }();
    return all;
}

} // namespace

// Looks up the table-specific caption first and falls back to the column-wide one. Example:
// ("Arcode","Araddr1") finds "ที่อยู่ออกเอกสาร", while ("Salehead","Araddr1") finds no table entry
// and gets "ที่อยู่". A column known to neither gives an empty QString from QHash::value.
QString columnLabel(QStringView table, QStringView column) {
    const QHash<QString, QString>& all = labels();
    // An empty table skips the first probe, which could only miss, and goes straight to the
    // column-wide caption.
    if (!table.isEmpty())
        if (auto it = all.constFind(key(table, column)); it != all.cend())
            return *it;
    // The key with an empty table reaches the kColumns captions only, because every kTableCaptions
    // entry has a non-empty table name.
    return all.value(key({}, column));
}

} // namespace mer::db
