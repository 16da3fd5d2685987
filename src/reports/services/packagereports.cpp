// Frm_reppackage: the packages by code and by status, and their suppliers'
// selling prices. Frm_repsalepackage: the package sales per package and per
// day, per income code, receipts, outstanding balances, the two commission
// reports (per head counts sale documents), the two receipt listings grouped
// by document, and the costs with profit per day, per package and per
// customer.

#include "reports/services/reportscreens.h"

using namespace Qt::StringLiterals;

namespace mer::reports {

namespace {

// Names of the date-range criteria, used as the shown list of every dated sale choice. The two
// commission choices add commitcode to it.
const QStringList kDates = dateRangeNames();

// Every package-code field uses the seek screen Frm_seekpackage and the same two column arguments;
// only the control, label and button differ.
Criterion packageCode(const QString& control, const QString& label, const QString& button) {
    return codeCriterion(control, label, u"Frm_seekpackage"_s, button, u"Packagecode"_s, u"Packagemain"_s);
}

// ---- Frm_reppackage

QList<Criterion> packageCriteria() {
    QList<Criterion> all;
    all << packageCode(u"EdCodebegin"_s, u"ตั้งแต่รหัส"_s, u"BtnSeek"_s);
    // The end field is given its own lookupTag, Frm_reppackage2, while the start field keeps
    // whatever codeCriterion sets.
    Criterion last = packageCode(u"EdCodeend"_s, u"ถึงรหัส"_s, u"BtnSeek1"_s);
    last.lookupTag = u"Frm_reppackage2"_s;
    all << last;
    // FirstCharacter passes "A", "N" or "Y" to the by-status choice.
    all << choiceCriterion(u"ComboPackagestatus"_s, u"สถานะรายการ"_s,
                           {u"A : ทั้งหมด"_s, u"N : ยังไม่ปิดรายการ"_s, u"Y : ปิดรายการ"_s},
                           ChoicePasses::FirstCharacter);
    return all;
}

// Two of the three choices take the code range below. The by-status choice instead binds
// packagestatus twice, once for each of its placeholders, so one value drives both the 'A' test
// and the Packagestatus test.
QList<ReportChoice> packageChoices() {
    // Both bounds are inclusive, since the statements use >= and <=: codes P001 to P005 include
    // P005. The values bind in the order codebegin, then codeend.
    const QStringList range{u"codebegin"_s, u"codeend"_s};
    const QList<Param> rangeParams{Param::value(u"codebegin"_s), Param::value(u"codeend"_s)};
    QList<ReportChoice> all;
    all << reportChoice(u"รายงานรายการ Package ตามเลขที่ Package"_s, range,
                        {u"Select * From Packagemain"_s, u"Where Packagecode >= ? And Packagecode <= ?"_s,
                         u"Order By Packagecode"_s},
                        rangeParams, u"packagelist.xml"_s);
    // "A" lists every package, "N" and "Y" those of that status.
    all << reportChoice(u"รายงานรายการทัวร์ตามสถานะรายการ"_s, {u"packagestatus"_s},
                        {u"Select * From Packagemain"_s, u"Where (? = 'A' Or Packagestatus = ?)"_s,
                         u"Order By Packagecode"_s},
                        {Param::value(u"packagestatus"_s), Param::value(u"packagestatus"_s)},
                        u"packagebystatus.xml"_s, u"รายงานรายการ Package ตามสถานะรายการ"_s)
               .withVariables(
                   {Variable::words(u"status"_s, u"packagestatus"_s,
                                    {{u"N"_s, u"ยังไม่ปิด"_s}, {u"Y"_s, u"ปิดรายการ"_s}}, u"ทั้งหมด"_s)});
    // Each supplier's lines together under its package.
    all << reportChoice(u"รายงานราคาขายตามเลขที่ Package"_s, range,
                        {u"Select * From View_packageprice"_s,
                         u"Where Packagecode >= ? And Packagecode <= ?"_s,
                         u"Order By Packagecode, Apcode, Pricecode"_s},
                        rangeParams, u"packageprices.xml"_s);
    return all;
}

// ---- Frm_repsalepackage

QList<Criterion> saleCriteria() {
    QList<Criterion> all = dateRange();
    all << packageCode(u"EdPackagecode"_s, u"เลขที่ Package"_s, u"BtnSeek"_s);
    all << codeCriterion(u"EdCommitcode"_s, u"รหัสคอมมิชชั่น"_s, u"Frm_seekcommitcode"_s, u"BtnSeek1"_s,
                         u"commitcode"_s, u"commitcode"_s)
               .keptAfterReset();
    return all;
}

// The sale choices read three sources: the sale heads, the heads with a computed Profit, and the
// payment view View_salepackagepay. Each dated choice binds the two dates of inRange before
// anything else.
QList<ReportChoice> saleChoices() {
    const QString heads = u"Select * From Salepackagehead"_s;
    // Profit is worked out per sale document as Totalall - Totalamountcost. A document of 12000
    // with costs of 9500 shows 2500.
    const QString withProfit =
        u"Select Salepackagehead.*, Totalall - Totalamountcost As Profit From Salepackagehead"_s;
    const QString payments = u"Select * From View_salepackagepay"_s;
    const QString inRange = u"Where Days >= ? And Days < ?"_s;
    QList<ReportChoice> all;
    // This choice is not dated: it shows only packagecode and binds it to its one placeholder.
    all << reportChoice(u"รายงานสรุปการขาย Package ตามเลขที่ Package"_s, {u"packagecode"_s},
                        {heads, u"Where Packagecode = ?"_s, u"Order By Days, Docno"_s},
                        {Param::value(u"packagecode"_s)}, u"salepackagebypackage.xml"_s)
               .focusing(u"packagecode"_s);
    all << reportChoice(u"รายงานสรุปการขายประจำวัน"_s, kDates, {heads, inRange, u"Order By Days, Docno"_s},
                        dateRangeParams(), u"salepackagedaily.xml"_s);
    // Sums Quan and Amount per supplier, price code and part over the range. The comma join with
    // the Apcode equality drops any View_salepackage line whose Apcode has no row in Apcode.
    all << reportChoice(
               u"รายงานสรุปการขายตามรหัสรายรับ"_s, kDates,
               {u"Select View_salepackage.Apcode, Apcode.Apname, View_salepackage.Pricecode,"_s,
                u"View_salepackage.Part, Sum(View_salepackage.Quan) As Quans,"_s,
                u"Sum(View_salepackage.Amount) As Amounts"_s, u"From View_salepackage, Apcode"_s,
                u"Where View_salepackage.Apcode = Apcode.Apcode"_s,
                u"And View_salepackage.Days >= ? And View_salepackage.Days < ?"_s,
                u"Group By View_salepackage.Apcode, Apcode.Apname, View_salepackage.Pricecode,"_s,
                u"View_salepackage.Part"_s,
                u"Order By View_salepackage.Apcode, View_salepackage.Pricecode, View_salepackage.Part"_s},
               dateRangeParams(), u"salepackagebyincome.xml"_s)
               .numbers({"Quans", "Amounts"});
    // Daily receipts come from the same payment view as the two receipt listings further down.
    all << dailyReceipts(payments, u"salepackagereceipts.xml"_s,
                         u"รายงานสรุปการรับเงินการขาย Package ประจำวัน"_s);
    // What is still to be paid, whatever the pay type says.
    all << reportChoice(u"รายงานสรุปเงินค้างชำระ"_s, kDates,
                        {heads, inRange, u"And Remain > 0"_s, u"Order By Docno"_s}, dateRangeParams(),
                        u"salepackageoutstanding.xml"_s, u"รายงานสรุปเงินค้างชำระการขาย Package"_s);
    // Counts sale documents with Count(*) for each staff member. The shown names and the
    // parameters both end in commitcode, which binds after the two dates.
    all << commissionChoice(
        u"รายงานสรุปค่าคอมมิชชั่นตามพนักงานขาย"_s, kDates + QStringList{u"commitcode"_s},
        commissionLines(
            u"Salepackagehead"_s, u"Count(*)"_s,
            u"Salepackagehead.Personcode, Salepackagehead.Personname, Salepackagehead.Commitcode"_s,
            u"Salepackagehead.Personcode, Salepackagehead.Personname"_s),
        dateRangeParams() << Param::value(u"commitcode"_s), u"saletourcommission.xml"_s,
        u"รายงานค่าคอมมิชชั่นตามพนักงานขาย"_s,
        {u"Personcode"_s, u"Personname"_s, u"Commitcode"_s, u"Committype"_s});
    // The two adjacent literals join into one string before _s applies, giving a single
    // comma-separated column list.
    const QString document = u"Salepackagehead.Docno, Salepackagehead.Days, Salepackagehead.Packagecode, "
                             "Salepackagehead.Personname, Salepackagehead.Commitcode"_s;
    all << commissionChoice(
        u"รายงานสรุปค่าคอมมิชชั่นประจำวัน"_s, kDates + QStringList{u"commitcode"_s},
        commissionLines(u"Salepackagehead"_s, u"Count(*)"_s, document, u"Salepackagehead.Docno"_s),
        dateRangeParams() << Param::value(u"commitcode"_s), u"salepackagecommissiondaily.xml"_s,
        u"รายงานค่าคอมมิชชั่นประจำวัน"_s,
        {u"Docno"_s, u"Days"_s, u"Packagecode"_s, u"Personname"_s, u"Commitcode"_s, u"Committype"_s});
    // The receipt listings: by document (within its package for the second),
    // then payment day, so that each document is one group with one subtotal.
    all << reportChoice(u"รายงานสรุปรายละเอียดการรับเงินตามเลขที่ Package"_s, {u"packagecode"_s},
                        {payments, u"Where Packagecode = ?"_s, u"Order By Docno, Daypay"_s},
                        {Param::value(u"packagecode"_s)}, u"salepackagepaymentsbypackage.xml"_s)
               .focusing(u"packagecode"_s);
    // Unlike the previous listing, this one is dated, so Packagecode leads the order to keep each
    // package's documents together.
    all << reportChoice(u"รายงานสรุปรายละเอียดการรับเงินตามวันที่ขาย Package"_s, kDates,
                        {payments, inRange, u"Order By Packagecode, Docno, Daypay"_s}, dateRangeParams(),
                        u"salepackagepaymentsbydate.xml"_s);
    // This choice and the next run the same statement in the same order; they differ only in their
    // layout file.
    all << reportChoice(u"รายงานสรุปต้นทุนประจำวัน"_s, kDates,
                        {withProfit, inRange, u"Order By Packagecode, Docno, Days"_s}, dateRangeParams(),
                        u"salepackagecost.xml"_s)
               .numbers({"Profit"});
    all << reportChoice(u"รายงานสรุปต้นทุนประจำวันตามเลขที่ Package"_s, kDates,
                        {withProfit, inRange, u"Order By Packagecode, Docno, Days"_s}, dateRangeParams(),
                        u"salepackagecostbypackage.xml"_s)
               .numbers({"Profit"});
    // Here Profit is worked out per sale line, as Amount - Amountcost. The order puts each
    // customer's lines together by package and then by document.
    all << reportChoice(u"รายงานรายละเอียดต้นทุนประจำวันตามรหัสลูกค้า"_s, kDates,
                        {u"Select View_salepackage.*, Amount - Amountcost As Profit From View_salepackage"_s,
                         inRange, u"Order By Arcode, Packagecode, Docno, Days, Item"_s},
                        dateRangeParams(), u"salepackagecostbycustomer.xml"_s,
                        u"รายงานสรุปต้นทุนประจำวันตามรหัสลูกค้า"_s)
               .numbers({"Profit"});
    return all;
}

} // namespace

// Built once, on the first call, as a function-local static; every later caller shares the same
// definition.
const ReportScreenDef& packageReports() {
    static const ReportScreenDef def{
        u"Frm_reppackage"_s, u"รายงานรายการ Package"_s, packageCriteria(), packageChoices(), {},
        u"codebegin"_s};
    return def;
}

// Same once-only construction as packageReports.
const ReportScreenDef& salePackageReports() {
    static const ReportScreenDef def{
        u"Frm_repsalepackage"_s, u"รายงานการขาย Package"_s, saleCriteria(), saleChoices(), {},
        u"packagecode"_s};
    return def;
}

} // namespace mer::reports
