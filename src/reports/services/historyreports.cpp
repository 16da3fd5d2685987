// Frm_reparhistory: the customers who bought, over a range of sale dates, a
// tour visiting a city, a country or a continent, and the customers with an
// additional-detail code. One code field serves all four reports: its label
// and its lookup follow the choice.

#include "reports/services/reportscreens.h"

using namespace Qt::StringLiterals;

namespace mer::reports {

namespace {

const QString kScreen = u"Frm_reparhistory"_s;

QList<Criterion> criteria() {
    QList<Criterion> all = dateRange();
    // Not checked when left: a code typed by hand that does not exist finds nothing.
    Criterion code =
        codeCriterion(u"EdCode"_s, u"รหัสเมือง"_s, u"Frm_seekcitycode"_s, u"BtnSeek"_s, u"citycode"_s, {})
            .withHiddenName(u"EdDes"_s, u"citydes"_s);
    all << code;
    return all;
}

Variable typedCode() {
    return {u"Textcode"_s, [](const Criteria& criteria) {
                return QVariant(criteria.text(u"code").trimmed().toUpper());
            }};
}

// Customers by where they travelled: each sale whose tour visits the place
// once, however many of its cities lie there, ordered by travel date and
// customer. The tours of the place are one list, found once: a test per sale
// correlated with its tour went through the place's index instead, every
// tour's cities of a continent for each sale of the year (a minute on the
// large sample data, against about a second). The place's name comes from its code table, so the heading
// names the code printed.
ReportChoice byPlace(const QString& caption, const QString& column, const QString& table,
                     const QString& nameColumn, const QString& lookup, const QString& label,
                     const QString& nameLabel) {
    ReportChoice c = reportChoice(
        caption, {u"daybegin"_s, u"dayend"_s, u"code"_s},
        {u"Select Saletourhead.Beginday, Arcode.Arcode, Arcode.Artitle, Arcode.Arname, Arcode.Artel,"_s,
         u"Arcode.Arfax, (Select "_s + nameColumn + u" From "_s + table + u" Where "_s + table +
             u" = ?) As Codedes"_s,
         u"From Saletourhead Inner Join Arcode On Arcode.Arcode = Saletourhead.Arcode"_s,
         u"Where Saletourhead.Days >= ? And Saletourhead.Days < ?"_s,
         u"And Saletourhead.Tourcode In (Select Tourlistcity.Tourcode From Tourlistcity"_s,
         u"Where Tourlistcity."_s + column + u" = ?)"_s,
         u"Order By Saletourhead.Beginday, Arcode.Arcode, Saletourhead.Docno"_s},
        {Param::value(u"code"_s), Param::value(u"daybegin"_s), Param::dayAfter(u"dayend"_s),
         Param::value(u"code"_s)},
        u"arhistory.xml"_s);
    c.hints = {{u"Codedes"_s, printing::FieldType::Text}, {u"Beginday"_s, printing::FieldType::Date}};
    c.looks = {{u"code"_s, label, lookup, table, nameColumn}};
    c.empties = {u"code"_s};
    c.variables = {Variable::text(u"Labelcode"_s, label), Variable::text(u"Labeldes"_s, nameLabel),
                   typedCode()};
    return c;
}

QList<ReportChoice> choices() {
    QList<ReportChoice> all;
    all << byPlace(u"รายงานรายชื่อลูกค้าตามรหัสเมือง"_s, u"Citycode"_s, u"citycode"_s, u"citydes"_s,
                   u"Frm_seekcitycode"_s, u"รหัสเมือง"_s, u"ชื่อเมือง"_s);
    all << byPlace(u"รายงานรายชื่อลูกค้าตามรหัสประเทศ"_s, u"Countrycode"_s, u"countrycode"_s, u"countrydes"_s,
                   u"Frm_seekcountrycode"_s, u"รหัสประเทศ"_s, u"ชื่อประเทศ"_s);
    all << byPlace(u"รายงานรายชื่อลูกค้าตามรหัสทวีป"_s, u"Countcode"_s, u"countcode"_s, u"countdes"_s,
                   u"Frm_seekcountcode"_s, u"รหัสทวีป"_s, u"ชื่อทวีป"_s);
    {
        // Whatever the dates; the code is kept when this report is chosen.
        ReportChoice c = reportChoice(
            u"รายงานรายชื่อลูกค้าตามรหัสรายละเอียดเพิ่มเติม"_s, {u"code"_s},
            {u"Select Arcode.*, Aroption.Optioncode, Aroption.Optiondes, Aroption.Optioncomments,"_s,
             u"(Select optiondes From optioncode Where optioncode = ?) As Codedes"_s,
             u"From Arcode Inner Join Aroption On Aroption.Arcode = Arcode.Arcode"_s,
             u"Where Aroption.Optioncode = ?"_s, u"Order By Arcode.Arcode"_s},
            {Param::value(u"code"_s), Param::value(u"code"_s)}, u"aroption.xml"_s);
        c.hints = {{u"Codedes"_s, printing::FieldType::Text}};
        c.looks = {
            {u"code"_s, u"รหัสรายละเอียดเพิ่มเติม"_s, u"Frm_seekoptioncode"_s, u"optioncode"_s, u"optiondes"_s}};
        c.variables = {typedCode()};
        all << c;
    }
    return all;
}

} // namespace

const ReportScreenDef& customerHistoryReports() {
    static const ReportScreenDef def{kScreen, u"รายงานประวัติลูกค้า"_s, criteria(), choices(), {}, u"daybegin"_s};
    return def;
}

} // namespace mer::reports
