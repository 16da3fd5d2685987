// Frm_repsaletour: the tour sale reports. Sales per tour, per sale status and
// per day, per income code, receipts per payment day, outstanding balances,
// travellers per tour, the two commission reports (computed into a scratch
// table) and the two receipt listings grouped by document.

#include "reports/services/reportscreens.h"

using namespace Qt::StringLiterals;

namespace mer::reports {

namespace {

const QString kScreen = u"Frm_repsaletour"_s;

// The columns of the sale heads and of the payments that these reports and
// their templates use (an agency's own template may print any of them). A
// year of sales holds tens of thousands of rows: reading the heads' other
// twenty columns as well took longer than the statement itself.
const QString kSales =
    u"Select Docno, Days, Tourcode, Tourname, Tourtype, Tourquan, Salequan, Arcode, Artitle, Arname, "
    "Salestatus, Personcode, Personname, Commitcode, Totalall, Totalpay, Remain, Paytype From Saletourhead"_s;
const QString kPayments =
    u"Select Docno, Days, Tourcode, Tourname, Arcode, Artitle, Arname, Totalall, Remain, "
    "Daypay, Refdoc, Part, Paymoney From View_saletourpay"_s;

QList<Criterion> criteria() {
    QList<Criterion> all = dateRange();

    all << codeCriterion(u"EdTourcode"_s, u"รหัสรายการทัวร์"_s, u"Frm_seektourlist"_s, u"BtnSeek"_s,
                         u"Tourcode"_s, u"Tourlistmain"_s)
               .withHiddenName(u"EdTourname"_s, u"Tourname"_s);

    Criterion status = choiceCriterion(u"ComboSalestatus"_s, u"สถานะการขาย"_s, {u"CNF"_s, u"W/L"_s, u"CNL"_s},
                                       ChoicePasses::ItemText, -1);
    status.editable = true;
    status.keptOnReset = true;
    all << status;

    all << codeCriterion(u"EdCommitcode"_s, u"รหัสคอมมิชชั่น"_s, u"Frm_seekcommitcode"_s, u"BtnSeek1"_s,
                         u"commitcode"_s, u"commitcode"_s)
               .keptAfterReset();
    return all;
}

const QStringList kDates = dateRangeNames();

QList<ReportChoice> choices() {
    QList<ReportChoice> all;
    all << reportChoice(u"รายงานสรุปการขายรายการทัวร์ตามรหัสทัวร์"_s, {u"tourcode"_s},
                        {kSales, u"Where Tourcode = ?"_s, u"Order By Days, Docno"_s},
                        {Param::value(u"tourcode"_s)}, u"saletourbytour.xml"_s);
    all << reportChoice(
        u"รายงานสรุปการขายรายการทัวร์ตามสถานะการขาย"_s, kDates + QStringList{u"salestatus"_s},
        {kSales, u"Where Days >= ? And Days < ?"_s, u"And Salestatus = ?"_s, u"Order By Days, Docno"_s},
        dateRangeParams() << Param::value(u"salestatus"_s), u"saletourbystatus.xml"_s);
    all << reportChoice(u"รายงานสรุปการขายประจำวัน"_s, kDates,
                        {kSales, u"Where Days >= ? And Days < ?"_s, u"Order By Days, Docno"_s},
                        dateRangeParams(), u"saletourdaily.xml"_s);
    all << reportChoice(
               u"รายงานสรุปการขายตามรหัสรายรับ"_s, kDates,
               {u"Select Recvcode, Recvdes, Sum(Quan) As Quans, Sum(Amount) As Amounts From View_saletour"_s,
                u"Where Days >= ? And Days < ?"_s, u"Group By Recvcode, Recvdes"_s,
                u"Order By Recvcode, Recvdes"_s},
               dateRangeParams(), u"saletourbyincome.xml"_s)
               .numbers({"Quans", "Amounts"});
    all << dailyReceipts(kPayments, u"saletourreceipts.xml"_s, u"รายงานสรุปการรับเงินการขายรายการทัวร์ประจำวัน"_s);
    all << reportChoice(u"รายงานสรุปเงินค้างชำระ"_s, kDates,
                        {kSales, u"Where Days >= ? And Days < ? And Paytype = ?"_s, u"Order By Docno"_s},
                        dateRangeParams() << Param::of(u"1"_s), u"saletouroutstanding.xml"_s);
    all << commissionChoice(
        u"รายงานสรุปค่าคอมมิชชั่นตามพนักงานขาย"_s, kDates + QStringList{u"commitcode"_s},
        commissionLines(u"Saletourhead"_s, u"Sum(Saletourhead.Salequan)"_s,
                        u"Saletourhead.Personcode, Saletourhead.Personname, Saletourhead.Commitcode"_s,
                        u"Saletourhead.Personcode, Saletourhead.Personname"_s),
        dateRangeParams() << Param::value(u"commitcode"_s), u"saletourcommission.xml"_s,
        u"รายงานค่าคอมมิชชั่นตามพนักงานขาย"_s,
        {u"Personcode"_s, u"Personname"_s, u"Commitcode"_s, u"Committype"_s});
    // Each sale's places and each tour's seats count once: the places from
    // the sale heads, the seats from the tour, the amounts from the lines.
    all << reportChoice(u"รายงานสรุปจำนวนลูกทัวร์ตามรหัสทัวร์"_s, kDates,
                        {u"Select Sales.Tourcode, Sales.Tourname, Tourlistmain.Tourquan As Tourquans,"_s,
                         u"Sales.Salequans, Coalesce(Priced.Amounts, 0) As Amounts"_s,
                         u"From (Select Tourcode, Max(Tourname) As Tourname, Sum(Salequan) As Salequans"_s,
                         u"From Saletourhead Where Days >= ? And Days < ? Group By Tourcode) Sales"_s,
                         u"Left Join (Select Tourcode, Sum(Amount) As Amounts"_s,
                         u"From View_saletour Where Days >= ? And Days < ? Group By Tourcode) Priced"_s,
                         u"On Priced.Tourcode = Sales.Tourcode"_s,
                         u"Left Join Tourlistmain On Tourlistmain.Tourcode = Sales.Tourcode"_s,
                         u"Order By Sales.Tourcode"_s},
                        dateRangeParams() + dateRangeParams(), u"saletourtravellers.xml"_s)
               .numbers({"Tourquans", "Salequans", "Amounts"});
    all << commissionChoice(
        u"รายงานสรุปค่าคอมมิชชั่นประจำวัน"_s, kDates + QStringList{u"commitcode"_s},
        commissionLines(u"Saletourhead"_s, u"Sum(Saletourhead.Salequan)"_s,
                        u"Saletourhead.Docno, Saletourhead.Days, Saletourhead.Tourcode, "
                        "Saletourhead.Personname, Saletourhead.Commitcode"_s,
                        u"Saletourhead.Docno"_s),
        dateRangeParams() << Param::value(u"commitcode"_s), u"saletourcommissiondaily.xml"_s,
        u"รายงานค่าคอมมิชชั่นประจำวัน"_s,
        {u"Docno"_s, u"Days"_s, u"Tourcode"_s, u"Personname"_s, u"Commitcode"_s, u"Committype"_s});
    // The receipt listings: ordered by document (within its tour for the
    // second), then payment day, so that each document is one group with
    // one subtotal.
    all << reportChoice(u"รายงานสรุปรายละเอียดการรับเงินตามรหัสทัวร์"_s, {u"tourcode"_s},
                        {kPayments, u"Where Tourcode = ?"_s, u"Order By Docno, Daypay"_s},
                        {Param::value(u"tourcode"_s)}, u"saletourpaymentsbytour.xml"_s);
    all << reportChoice(u"รายงานสรุปรายละเอียดการรับเงินตามวันที่ขายรายการทัวร์"_s, kDates,
                        {kPayments, u"Where Days >= ? And Days < ?"_s, u"Order By Tourcode, Docno, Daypay"_s},
                        dateRangeParams(), u"saletourpaymentsbydate.xml"_s);
    return all;
}

} // namespace

const ReportScreenDef& saleTourReports() {
    static const ReportScreenDef def{
        kScreen, u"รายงานการขายรายการทัวร์"_s, criteria(), choices(), {u"tourcode"_s}, {},
    };
    return def;
}

} // namespace mer::reports
