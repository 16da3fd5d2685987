/*
 * Builds the seven yearly analyses and turns their result rows into chart points. A monthly
 * analysis joins one grouped statement per part with Union All, and each part sorts its dates into
 * months through a chain of bound month boundaries. twelveMonths then folds the union's rows into
 * exactly twelve money totals, so parts that share a month add together. A by-code analysis
 * left-joins the code table to the places sold. analysisChartOf checks the criteria, runs the
 * chosen statement through reportRows, and hands the rows to analysisChart.
 */
#include "reports/services/analysisreports.h"

#include "core/money.h"
#include "core/thaitext.h"
#include "db/sql.h"
#include "reports/services/reportscreens.h"

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace mer::reports {

namespace {

// The criterion name that every date parameter here reads; it matches the name yearCriterion gives
// the entered year.
const QString kYear = u"year"_s;

// "Case When <column> < ? Then 1 ... Else 12 End": the month of a date of the
// year, from the first days of February to December bound as parameters, so
// that no engine's date function is needed and both back ends run it as it is.
QString monthOf(const QString& column) {
    // Example: for column Days the text reads "Select Case When Days < ? Then 1 ... When Days < ?
    // Then 11 Else 12 End As Item". It has eleven placeholders, and Case tests them in order, so a
    // date before February's first day gets 1 and one from December's first day on gets 12.
    QString text = u"Select Case"_s;
    for (int month = 1; month < 12; ++month)
        text += u" When %1 < ? Then %2"_s.arg(column).arg(month);
    return text + u" Else 12 End As Item"_s;
}

// Eleven parameters, the first days of February through December, in the order monthOf's
// placeholders appear. Changing either loop alone shifts every month by one.
QList<Param> monthParams() {
    QList<Param> params;
    for (int month = 2; month <= 12; ++month)
        params << Param::monthBegin(kYear, month);
    return params;
}

// One grouped part of a monthly analysis: the figure of `table` per month of
// the year, by the date `column`.
struct MonthlyPart {
    QString table;
    QString column;
    QString figure; // "Sum(Totalall)"
};

// Each part adds four lines, joined to the part before it by Union All. Its Where keeps the part's
// dates inside the year, and Group By 1 groups by the computed month, so several parts may each
// return the same month.
QStringList monthlyLines(const QList<MonthlyPart>& parts) {
    QStringList lines;
    for (const MonthlyPart& part : parts) {
        if (!lines.isEmpty())
            lines << u"Union All"_s;
        lines << monthOf(part.column) + u", "_s + part.figure + u" As Totalalls"_s << u"From "_s + part.table
              << u"Where %1 >= ? And %1 < ?"_s.arg(part.column) << u"Group By 1"_s;
    }
    return lines;
}

// Per part the parameters follow the placeholder order of its lines: the eleven month boundaries
// of the Select, then the year's first day and the first day after it for the Where. Example: the
// income analysis has three parts, so it binds 3 × 13 = 39 values.
QList<Param> monthlyParams(const QList<MonthlyPart>& parts) {
    QList<Param> params;
    for (qsizetype i = 0; i < parts.size(); ++i)
        params << monthParams() << Param::yearBegin(kYear) << Param::yearAfter(kYear);
    return params;
}

// The twelve months, January to December, each with the sum of its rows'
// figures as money; a month without rows has 0.
std::shared_ptr<DataTable> twelveMonths(const DataSource& rows) {
    auto table = std::make_shared<DataTable>(std::vector<Column>{
        {u"Item"_s, FieldType::Number}, {u"Months"_s, FieldType::Text}, {u"Totalalls"_s, FieldType::Number}});
    std::array<Money, 12> totals{};
    const int item = rows.columnIndex(u"Item");
    const int figure = rows.columnIndex(u"Totalalls");
    for (int r = 0; r < rows.rowCount(); ++r) {
        // Rows whose Item lies outside 1 to 12 are skipped. Months repeated across the union's
        // parts are summed here; for example, March income from tour, goods and package sales
        // becomes one total.
        const int month = static_cast<int>(db::number(rows.value(r, item)));
        if (month >= 1 && month <= 12)
            totals[month - 1] += db::money(rows.value(r, figure));
    }
    // Item is stored as the month number scaled by Money::Scale into Money units, because the
    // column is a Number. The Months text comes from thaiMonthName of that number written as text.
    for (int month = 1; month <= 12; ++month)
        table->appendRow({QVariant::fromValue(Money::fromUnits(month * Money::Scale)),
                          thaiMonthName(QString::number(month)), QVariant::fromValue(totals[month - 1])});
    return table;
}

// With fill and scratchOnly set, the report and the chart read the twelve rows twelveMonths builds
// rather than the statement's grouped rows. The hints read Item as an integer and Totalalls as a
// number.
ReportChoice monthly(const QString& caption, const QString& title, const QList<MonthlyPart>& parts) {
    ReportChoice c = reportChoice(caption, {kYear}, monthlyLines(parts), monthlyParams(parts),
                                  u"analysismonthly.xml"_s, title);
    c.hints = {{u"Item"_s, FieldType::Integer}, {u"Totalalls"_s, FieldType::Number}};
    c.fill = twelveMonths;
    c.scratchOnly = true;
    return c;
}

// Every code of `codeTable` in code order with the places sold of the tours
// that start in the year and visit it. `distinctTours`: a tour counts once per
// code however many of its cities lie there.
ReportChoice byCode(const QString& caption, const QString& codeTable, const QString& codeColumn,
                    const QString& desColumn, bool distinctTours) {
    // With distinctTours, Tourcode joins the inner Distinct, so a tour listing two cities of one
    // country gives one row for that country and its places count once. Without it, every city row
    // counts. Places sold are Tourquan less Tourremain.
    const QString from =
        distinctTours
            ? u"From (Select Distinct Tourcode, %1, Tourquan, Tourremain From View_Tourlistcity"_s.arg(
                  codeColumn)
            : u"From (Select %1, Tourquan, Tourremain From View_Tourlistcity"_s.arg(codeColumn);
    // The left join from the code table, with Coalesce, keeps codes that had no tour in the year
    // at 0, in code order. Only the two year bounds are bound, both for the inner Where.
    ReportChoice c = reportChoice(
        caption, {kYear},
        {u"Select c.%1 As Code, c.%2 As Des, Coalesce(s.Totalalls, 0) As Totalalls"_s.arg(codeColumn,
                                                                                          desColumn),
         u"From %1 c Left Join"_s.arg(codeTable),
         u"(Select t.%1, Sum(t.Tourquan - t.Tourremain) As Totalalls"_s.arg(codeColumn), from,
         u"Where Beginday >= ? And Beginday < ?) t"_s, u"Group By t.%1) s On s.%1 = c.%1"_s.arg(codeColumn),
         u"Order By c.%1"_s.arg(codeColumn)},
        {Param::yearBegin(kYear), Param::yearAfter(kYear)}, u"analysisbycode.xml"_s);
    c.hints = {{u"Totalalls"_s, FieldType::Number}};
    return c;
}

// The entered year is stored under kYear, the name every Param and the chart title read.
Criterion yearCriterion() {
    Criterion c;
    c.name = kYear;
    c.control = u"EdYear"_s;
    c.kind = CriterionKind::Year;
    c.label = u"ประจำปี"_s;
    return c;
}

QList<ReportChoice> choices() {
    return {
        monthly(u"รายงานจำนวนรายการทัวร์ประจำปี"_s, u"รายงานสรุปจำนวนรายการทัวร์ประจำปี"_s,
                {{u"Tourlistmain"_s, u"Beginday"_s, u"Count(Tourcode)"_s}}),
        monthly(u"รายงานสรุปยอดรายรับประจำปี"_s, u"รายงานสรุปรายรับประจำปี"_s,
                {{u"Saletourhead"_s, u"Days"_s, u"Sum(Totalall)"_s},
                 {u"Salehead"_s, u"Days"_s, u"Sum(Totalall)"_s},
                 {u"Salepackagehead"_s, u"Days"_s, u"Sum(Totalall)"_s}}),
        monthly(u"รายงานสรุปจำนวนลูกทัวร์ทั้งหมดประจำปี"_s, u"รายงานจำนวนลูกทัวร์ประจำปี"_s,
                {{u"Roomlisthead"_s, u"Beginday"_s, u"Sum(Totalperson)"_s}}),
        // The tour's profit as its cost document states it, the package sale's
        // price less its cost, and the goods sale's profit as the sale shows it
        // (its total less its cost; the discount is already in the total).
        monthly(u"รายงานสรุปยอดกำไร/ขาดทุนประจำปี"_s, u"รายงานสรุปยอดกำไร/ขาดทุนประจำปี"_s,
                {{u"Costhead"_s, u"Days"_s, u"Sum(Totalall)"_s},
                 {u"Salepackagehead"_s, u"Days"_s, u"Sum(Totalall - Totalamountcost)"_s},
                 {u"Salehead"_s, u"Days"_s, u"Sum(Totalall - Totalcost)"_s}}),
        byCode(u"รายงานสรุปจำนวนลูกทัวร์ตามรหัสเมืองประจำปี"_s, u"Citycode"_s, u"Citycode"_s, u"Citydes"_s, false),
        byCode(u"รายงานสรุปจำนวนลูกทัวร์ตามรหัสประเทศประจำปี"_s, u"Countrycode"_s, u"Countrycode"_s,
               u"Countrydes"_s, true),
        byCode(u"รายงานสรุปจำนวนลูกทัวร์ตามรหัสทวีปประจำปี"_s, u"Countcode"_s, u"Countcode"_s, u"Countdes"_s, true),
    };
}

// Indexed by choice, in the order of choices(); analysisChart appends the trimmed year after the
// colon.
const QStringList kChartTitles{
    u"กราฟสรุปจำนวนรายการทัวร์ประจำปี : "_s,       u"กราฟสรุปรายรับประจำปี : "_s,
    u"กราฟสรุปจำนวนลูกทัวร์ประจำปี : "_s,           u"กราฟสรุปยอดกำไร/ขาดทุนประจำปี : "_s,
    u"กราฟสรุปจำนวนลูกทัวร์ตามรหัสเมืองประจำปี : "_s, u"กราฟสรุปจำนวนลูกทัวร์ตามรหัสประเทศประจำปี : "_s,
    u"กราฟสรุปจำนวนลูกทัวร์ตามรหัสทวีปประจำปี : "_s,
};

// The profit or loss analysis is the fourth entry of choices(); its chart carries no percentage
// marks.
constexpr int kProfitChoice = 3;

} // namespace

const ReportScreenDef& analysisReports() {
    static const ReportScreenDef def{
        u"Frm_repanalysis"_s, u"รายงานเชิงวิเคราะห์"_s, {yearCriterion()}, choices()};
    return def;
}

// True because monthly() builds the first four entries of choices() and byCode the last three.
// Reordering choices must keep this test in step.
bool isMonthlyAnalysis(int choice) {
    return choice >= 0 && choice < 4;
}

// A position below 1 counts as 1. Example: position 13 gives (13 − 1) % 12 = 0, red again, and
// position 0 also gives red. The last two entries repeat the first two colours.
QColor chartColour(int position) {
    static const std::array<QColor, 12> colours{
        QColor(Qt::red),       QColor(Qt::blue),    QColor(0, 128, 0),   QColor(Qt::yellow),
        QColor(255, 0, 255),   QColor(128, 0, 128), QColor(128, 128, 0), QColor(128, 0, 0),
        QColor(128, 128, 128), QColor(0, 128, 128), QColor(Qt::red),     QColor(Qt::blue),
    };
    const int index = ((std::max(position, 1) - 1) % 12);
    return colours.at(static_cast<std::size_t>(index));
}

AnalysisChart analysisChart(int choice, const QString& year, const DataSource& rows) {
    AnalysisChart chart;
    chart.monthly = isMonthlyAnalysis(choice);
    // QStringList::value gives an empty string for a choice outside the list, so the title is then
    // just the year.
    chart.title = kChartTitles.value(choice) + year.trimmed();
    chart.percentMarks = choice != kProfitChoice;
    // A missing column gives -1, which yields empty labels or zero values instead of a read at a
    // bad index.
    const int label = rows.columnIndex(chart.monthly ? u"Months" : u"Code");
    const int item = rows.columnIndex(u"Item");
    const int figure = rows.columnIndex(u"Totalalls");
    for (int r = 0; r < rows.rowCount(); ++r) {
        ChartPoint p;
        p.label = label >= 0 ? db::text(rows.value(r, label)) : QString();
        p.value = figure >= 0 ? db::money(rows.value(r, figure)).toDouble() : 0.0;
        // Monthly rows take colour and X from their Item month. Code rows take colour from their
        // row place counted from 1, and their X is the value itself. Example: the third code row
        // is green and sits at its own places sold.
        const int month =
            chart.monthly && item >= 0 ? static_cast<int>(db::number(rows.value(r, item))) : r + 1;
        p.colour = chartColour(month);
        p.x = chart.monthly ? month : p.value;
        chart.points << p;
    }
    return chart;
}

// A criteria warning returns at once, with no chart and no query. A database error becomes the
// outcome's failure. An empty result still builds a chart but carries the nothing-to-report
// warning.
Outcome<ChartOutcome> analysisChartOf(const db::Database& db, int choice, const Criteria& criteria) {
    using R = Outcome<ChartOutcome>;
    const ReportScreenDef& def = analysisReports();
    if (const QString warning = criteriaWarning(def, choice, criteria); !warning.isEmpty())
        return ChartOutcome{std::nullopt, warning};
    auto rows = reportRows(def, choice, criteria, db);
    if (!rows)
        return R::failed(rows.error());
    ChartOutcome outcome{analysisChart(choice, criteria.text(kYear), **rows), {}};
    if ((*rows)->rowCount() == 0)
        outcome.warning = reportText::nothingToReport;
    return outcome;
}

} // namespace mer::reports
