// Frm_repsale: the other-goods sales per day and per goods code.
// Frm_repsurin and Frm_repsurout: the souvenir receipts and issues per day,
// per staff member (and per issue type), and their lines, each document kept
// together on a page with its total.

#include "reports/services/reportscreens.h"

using namespace Qt::StringLiterals;

namespace mer::reports {

namespace {

// Names of the date-range criteria, shared by every dated choice here. A choice that also filters
// by a code appends that code's name, as the by-goods choice does with stcode.
const QStringList kDates = dateRangeNames();
// The start bound is inclusive and the end bound is exclusive, so the second value has to lie
// after the last day wanted. The two placeholders come first in each statement, which is why every
// choice lists dateRangeParams() before any code parameter.
const QString kInRange = u"Where Days >= ? And Days < ?"_s;

// The staff-code field of both souvenir screens. Besides the code, it carries a hidden name field,
// EdPersonname, tied to the Personname column.
Criterion staffCode() {
    Criterion c = codeCriterion(u"EdPersoncode"_s, u"รหัสผู้ทำรายการ"_s, u"Frm_seekpersoncode"_s, u"BtnSeek"_s,
                                u"Personcode"_s, u"Personcode"_s)
                      .withHiddenName(u"EdPersonname"_s, u"Personname"_s);
    return c;
}

// ---- Frm_repsale

QList<Criterion> saleCriteria() {
    QList<Criterion> all = dateRange();
    // The goods-code field binds the one extra placeholder, And Stcode = ?, of the by-goods
    // choice. Its hidden name field EdStdes is tied to stdes.
    all << codeCriterion(u"EdStcode"_s, u"รหัสสินค้า"_s, u"Frm_seekstcode"_s, u"BtnSeek"_s, u"stcode"_s,
                         u"stcode"_s)
               .withHiddenName(u"EdStdes"_s, u"stdes"_s);
    return all;
}

QList<ReportChoice> saleChoices() {
    QList<ReportChoice> all;
    all << reportChoice(u"รายงานสรุปการขายสินค้าอื่นๆประจำวัน"_s, kDates,
                        {u"Select * From Salehead"_s, kInRange, u"Order By Docno"_s}, dateRangeParams(),
                        u"saledaily.xml"_s);
    // The stcode value is appended after the two date parameters because And Stcode = ? follows
    // the range in the statement. Ordering by Stcode, then Days, Docno and Item keeps each goods
    // code's lines together in date and document order.
    all << reportChoice(u"รายงานสรุปการขายสินค้าอื่นๆตามรหัสสินค้า"_s, kDates + QStringList{u"stcode"_s},
                        {u"Select * From View_sale"_s, kInRange, u"And Stcode = ?"_s,
                         u"Order By Stcode, Days, Docno, Item"_s},
                        dateRangeParams() << Param::value(u"stcode"_s), u"salebygoods.xml"_s);
    return all;
}

// ---- Frm_repsurin

QList<ReportChoice> receiptChoices() {
    QList<ReportChoice> all;
    all << reportChoice(u"รายงานสรุปการนำเข้าประจำวัน"_s, kDates,
                        {u"Select * From Surinhead"_s, kInRange, u"Order By Days, Docno"_s},
                        dateRangeParams(), u"surinlist.xml"_s, u"รายงานสรุปการนำของชำร่วยเข้าสต็อกประจำวัน"_s);
    // Same head table and order as the daily list, narrowed by one more placeholder that takes the
    // staff code after the two dates.
    all << reportChoice(
        u"รายงานสรุปการนำเข้าตามรหัสผู้ทำรายการ"_s, kDates + QStringList{u"personcode"_s},
        {u"Select * From Surinhead"_s, kInRange, u"And Personcode = ?"_s, u"Order By Days, Docno"_s},
        dateRangeParams() << Param::value(u"personcode"_s), u"surinbystaff.xml"_s,
        u"รายงานสรุปการนำของชำร่วยเข้าสต็อกตามรหัสผู้ทำรายการ"_s);
    // By day and document, so that two receipts of one day never
    // interleave their lines; the grand total counts each receipt once.
    all << reportChoice(u"รายงานสรุปรายละเอียดการนำเข้าประจำวัน"_s, kDates,
                        {u"Select * From View_surin"_s, kInRange, u"Order By Days, Docno"_s},
                        dateRangeParams(), u"surindetail.xml"_s,
                        u"รายงานสรุปรายละเอียดการนำของชำร่วยเข้าสต็อกประจำวัน"_s)
               .filledBy(firstRowOfEach(u"Docno"_s));
    return all;
}

// ---- Frm_repsurout

const QList<QPair<QString, QString>> kIssueTypes{{u"1"_s, u"เบิกไปกับรายการทัวร์"_s},
                                                 {u"2"_s, u"ของเสีย"_s},
                                                 {u"3"_s, u"ของหาย"_s},
                                                 {u"4"_s, u"ทิ้ง"_s},
                                                 {u"5"_s, u"อื่น ๆ"_s}};

// The issue-type drop-down shows items such as "3 : ของหาย", built from kIssueTypes.
// FirstCharacter passes only the trimmed first character, "3", so each code in kIssueTypes has to
// stay one character long for And Opentype = ? to match.
QList<Criterion> issueCriteria() {
    QList<Criterion> all = dateRange();
    all << staffCode();
    QStringList items;
    for (const auto& [code, words] : kIssueTypes)
        items << code + u" : "_s + words;
    all << choiceCriterion(u"ComboOpentype"_s, u"ชนิดการเบิก"_s, items, ChoicePasses::FirstCharacter);
    return all;
}

// The three summary choices read Surouthead, and all four choices share one order, Days then
// Docno. The by-staff and by-type choices each add one placeholder whose value follows the two
// dates.
QList<ReportChoice> issueChoices() {
    const QString heads = u"Select * From Surouthead"_s;
    const QString order = u"Order By Days, Docno"_s;
    QList<ReportChoice> all;
    all << reportChoice(u"รายงานสรุปการเบิกประจำวัน"_s, kDates, {heads, kInRange, order}, dateRangeParams(),
                        u"suroutlist.xml"_s, u"รายงานสรุปการเบิกของชำร่วยประจำวัน"_s);
    all << reportChoice(u"รายงานสรุปการเบิกตามรหัสผู้ทำรายการ"_s, kDates + QStringList{u"personcode"_s},
                        {heads, kInRange, u"And Personcode = ?"_s, order},
                        dateRangeParams() << Param::value(u"personcode"_s), u"suroutbystaff.xml"_s,
                        u"รายงานสรุปการเบิกของชำร่วยประจำวันตามผู้ทำรายการ"_s);
    // The report also gets a variable, Opentype, built from the opentype criterion and the same
    // kIssueTypes pairs that fill the drop-down.
    all << reportChoice(u"รายงานสรุปการเบิกตามชนิดการเบิก"_s, kDates + QStringList{u"opentype"_s},
                        {heads, kInRange, u"And Opentype = ?"_s, order},
                        dateRangeParams() << Param::value(u"opentype"_s), u"suroutbytype.xml"_s,
                        u"รายงานสรุปการเบิกของชำร่วยตามชนิดการเบิก"_s)
               .withVariables({Variable::words(u"Opentype"_s, u"opentype"_s, kIssueTypes)});
    all << reportChoice(u"รายงานสรุปรายละเอียดการเบิกประจำวัน"_s, kDates,
                        {u"Select * From View_surout"_s, kInRange, order}, dateRangeParams(),
                        u"suroutdetail.xml"_s, u"รายงานรายละเอียดการเบิกของชำร่วยประจำวัน"_s);
    return all;
}

} // namespace

// A function-local static: it is built on the first call and returned by reference afterwards, so
// the criteria and choice lists are made once for the life of the program.
const ReportScreenDef& goodsSaleReports() {
    static const ReportScreenDef def{
        u"Frm_repsale"_s, u"รายงานสรุปการขาย"_s, saleCriteria(), saleChoices(), {u"stcode"_s}, {},
    };
    return def;
}

const ReportScreenDef& souvenirReceiptReports() {
    static const ReportScreenDef def{
        u"Frm_repsurin"_s,
        u"รายงานสรุปการนำของชำร่วยเข้าสต็อก"_s,
        dateRange() << staffCode(),
        receiptChoices(),
        {},
        u"daybegin"_s,
    };
    return def;
}

const ReportScreenDef& souvenirIssueReports() {
    static const ReportScreenDef def{
        u"Frm_repsurout"_s, u"รายงานสรุปการเบิกของชำร่วย"_s, issueCriteria(), issueChoices(), {}, u"daybegin"_s,
    };
    return def;
}

} // namespace mer::reports
