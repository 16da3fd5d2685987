// Frm_repdue: the dues of the tour and package sales' payment schedules.
// 1 the sales overdue as of a day, oldest first, with the customer's phone,
// the days overdue and the amount; 2 the dues falling between two days that
// are not fully paid; 3 everything still owed, by customer. Payments are
// applied to a sale's dues in date order (sales/services/schedule.h), so the
// statement reads every due of the sales it may report and the filler works
// out what each has left.

#include "core/thaitext.h"
#include "db/sql.h"
#include "reports/services/reportcriteria.h"
#include "reports/services/reportjob.h"
#include "reports/services/reportscreens.h"
#include "sales/services/schedule.h"

#include <QMap>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace mer::reports {

namespace {

const QString kScreen = u"Frm_repdue"_s;

// The dues of both kinds of sale with their head's particulars, for the
// unpaid sales with a due meeting `condition` (a condition on Dueday of the
// inner Paydue, bound twice: once per kind).
QStringList duesOfSalesWith(const QString& condition) {
    QStringList lines;
    const QList<std::pair<QString, QString>> kinds = {{u"T"_s, u"Saletourhead"_s},
                                                      {u"P"_s, u"Salepackagehead"_s}};
    for (const auto& [type, head] : kinds) {
        if (!lines.isEmpty())
            lines << u"Union All"_s;
        lines << u"Select h.Docno, d.Doctype, h.Days, h.Arcode, h.Artitle, h.Arname, h.Artel,"_s
              << u"  h.Totalall, h.Totalpay, d.Itemno, d.Dueday, d.Duemoney, d.Comments"_s
              << u"From Paydue d Join %1 h On h.Docno = d.Docno"_s.arg(head)
              << u"Where d.Doctype = '%1' And h.Remain > 0"_s.arg(type)
              << u"  And d.Docno In (Select e.Docno From Paydue e Where e.Doctype = '%1' And %2)"_s.arg(
                     type, condition);
    }
    // By position: a compound statement orders by its result columns.
    lines << u"Order By 1, 2, 10"_s;
    return lines;
}

// The rows of every report. Doctype is the sale's kind as Paydue keeps it
// ("T", "P"), Remindno the due whose reminder letter asks for what the row
// says is left: the row's own, or for a sale overdue as of a day its last
// overdue due.
const std::vector<Column>& dueColumns() {
    static const std::vector<Column> columns = {
        {u"Docno"_s, FieldType::Text},          {u"Saletype"_s, FieldType::Text},
        {u"Days"_s, FieldType::Date},           {u"Arcode"_s, FieldType::Text},
        {u"Artitle"_s, FieldType::Text},        {u"Arname"_s, FieldType::Text},
        {u"Artel"_s, FieldType::Text},          {u"Itemno"_s, FieldType::Integer},
        {u"Dueday"_s, FieldType::Date},         {u"Duemoney"_s, FieldType::Number},
        {u"Paid"_s, FieldType::Number},         {u"Left"_s, FieldType::Number},
        {u"Daysoverdue"_s, FieldType::Integer}, {u"Totalall"_s, FieldType::Number},
        {u"Totalpay"_s, FieldType::Number},     {u"Comments"_s, FieldType::Text},
        {u"Doctype"_s, FieldType::Text},        {u"Remindno"_s, FieldType::Integer},
    };
    return columns;
}

// One sale of the result: its head's columns and its dues.
struct Sale {
    QVariantList head; // Docno, Saletype, Days, Arcode, Artitle, Arname, Artel
    QString doctype;
    Money totalall, totalpay;
    QList<sales::SaleDue> dues;
    QList<qint64> items;
};

QList<Sale> salesOf(const DataSource& result) {
    QList<Sale> out;
    const auto at = [&](const char* column) {
        return result.columnIndex(QString::fromLatin1(column));
    };
    const int docno = at("Docno"), type = at("Doctype"), days = at("Days"), arcode = at("Arcode"),
              artitle = at("Artitle"), arname = at("Arname"), artel = at("Artel"), totalall = at("Totalall"),
              totalpay = at("Totalpay"), itemno = at("Itemno"), dueday = at("Dueday"),
              duemoney = at("Duemoney"), comments = at("Comments");
    QString last;
    for (int r = 0; r < result.rowCount(); ++r) {
        const QString key = result.value(r, type).toString() + u'|' + result.value(r, docno).toString();
        if (out.isEmpty() || key != last) {
            last = key;
            const QString kind = result.value(r, type).toString() == u"T" ? u"ทัวร์"_s : u"Package"_s;
            out.append({{result.value(r, docno).toString(), kind, db::date(result.value(r, days)),
                         result.value(r, arcode).toString(), result.value(r, artitle).toString(),
                         result.value(r, arname).toString(), result.value(r, artel).toString()},
                        result.value(r, type).toString(),
                        db::money(result.value(r, totalall)),
                        db::money(result.value(r, totalpay)),
                        {},
                        {}});
        }
        out.last().dues.append({db::date(result.value(r, dueday)), db::money(result.value(r, duemoney)),
                                result.value(r, comments).toString()});
        out.last().items.append(qRound64(db::number(result.value(r, itemno))));
    }
    return out;
}

QVariantList rowOf(const Sale& sale, const sales::DueState& due, Money left, qint64 daysOverdue,
                   const sales::DueState& reminded) {
    const auto itemno = [&](const sales::DueState& s) {
        return sale.items.value(s.item - 1, s.item);
    };
    QVariantList row = sale.head;
    row << itemno(due) << due.due.dueday << due.due.duemoney.toDouble() << due.paid.toDouble()
        << left.toDouble() << daysOverdue << sale.totalall.toDouble() << sale.totalpay.toDouble()
        << due.due.comments << sale.doctype << itemno(reminded);
    return row;
}

enum class Listing { Overdue, Between, ByCustomer };

// The rows a report prints, from the dues of the sales the statement found.
ScratchFiller dueFiller(Listing listing, const Criteria& criteria) {
    const QDate asOf = criteria.date(u"asof");
    const QDate begin = criteria.date(u"daybegin");
    const QDate end = criteria.date(u"dayend");
    return [=](const DataSource& result) {
        auto table = std::make_shared<DataTable>(dueColumns());
        QList<QVariantList> rows;
        for (const Sale& sale : salesOf(result)) {
            const QList<sales::DueState> states = sales::applyPaid(sale.dues, sale.totalpay);
            if (listing == Listing::Overdue) {
                // One row per sale: since its earliest unpaid due, what is overdue in all.
                const sales::Overdue late = sales::overdueAsOf(sale.dues, sale.totalpay, asOf);
                if (late.amount <= Money())
                    continue;
                const sales::DueState* first = nullptr;
                const sales::DueState* last = nullptr;
                for (const sales::DueState& s : states)
                    if (s.overdueOn(asOf)) {
                        if (!first && s.due.dueday == late.since)
                            first = &s;
                        last = &s;
                    }
                if (first)
                    rows << rowOf(sale, *first, late.amount, late.days, *last);
                continue;
            }
            for (const sales::DueState& s : states) {
                if (s.left <= Money())
                    continue;
                if (listing == Listing::Between && (s.due.dueday < begin || s.due.dueday > end))
                    continue;
                const qint64 days = s.overdueOn(asOf) ? s.due.dueday.daysTo(asOf) : 0;
                rows << rowOf(sale, s, s.left, listing == Listing::ByCustomer ? days : 0, s);
            }
        }
        const auto column = [](const char* name) {
            const auto& all = dueColumns();
            return static_cast<int>(
                std::find_if(all.begin(), all.end(),
                             [&](const Column& c) { return c.name == QLatin1StringView(name); }) -
                all.begin());
        };
        const int dueday = column("Dueday"), docno = column("Docno"), arname = column("Arname"),
                  arcode = column("Arcode");
        std::stable_sort(rows.begin(), rows.end(), [&](const QVariantList& a, const QVariantList& b) {
            if (listing == Listing::ByCustomer) {
                const auto ka = std::tuple(a.at(arname).toString(), a.at(arcode).toString());
                const auto kb = std::tuple(b.at(arname).toString(), b.at(arcode).toString());
                if (ka != kb)
                    return ka < kb;
            }
            const auto da = std::tuple(a.at(dueday).toDate(), a.at(docno).toString());
            const auto dbb = std::tuple(b.at(dueday).toDate(), b.at(docno).toString());
            return da < dbb;
        });
        table->reserve(static_cast<int>(rows.size()));
        for (QVariantList& r : rows)
            table->appendRow(std::move(r));
        return table;
    };
}

QList<Criterion> criteria() {
    Criterion asOf;
    asOf.name = u"asof"_s;
    asOf.control = u"EdAsof"_s;
    asOf.kind = CriterionKind::Date;
    asOf.label = u"ณ วันที่"_s;
    return QList<Criterion>{asOf} + dateRange();
}

// The criteria line of a report: the days it was asked for, in the era the
// report prints (report 2 takes no as-of day, reports 1 and 3 no range).
Variable criteriaLine(bool range) {
    return {u"Criteria"_s, [range](const Criteria& c) {
                const auto day = [&](const char* name) {
                    return formatDate(c.date(QString::fromLatin1(name)), DateStyle::BuddhistEra);
                };
                return QVariant(range ? u"ตั้งแต่วันที่ %1 ถึงวันที่ %2"_s.arg(day("daybegin"), day("dayend"))
                                      : u"ณ วันที่ %1"_s.arg(day("asof")));
            }};
}

QList<ReportChoice> choices() {
    QList<ReportChoice> all;
    ReportChoice overdue =
        reportChoice(u"รายการค้างชำระเกินกำหนด ณ วันที่"_s, {u"asof"_s}, duesOfSalesWith(u"e.Dueday < ?"_s),
                     {Param::dayAfter(u"asof"_s), Param::dayAfter(u"asof"_s)}, u"repdue.xml"_s,
                     u"รายงานรายการค้างชำระเกินกำหนด"_s)
            .numbers({"Totalall", "Totalpay", "Duemoney"})
            .filledFor([](const Criteria& c) { return dueFiller(Listing::Overdue, c); })
            .withVariables({criteriaLine(false)});
    overdue.scratchOnly = true;
    all << std::move(overdue);
    ReportChoice between =
        reportChoice(u"กำหนดชำระระหว่างวันที่"_s, dateRangeNames(),
                     duesOfSalesWith(u"e.Dueday >= ? And e.Dueday < ?"_s),
                     dateRangeParams() + dateRangeParams(), u"repdue.xml"_s, u"รายงานกำหนดชำระระหว่างวันที่"_s)
            .numbers({"Totalall", "Totalpay", "Duemoney"})
            .filledFor([](const Criteria& c) { return dueFiller(Listing::Between, c); })
            .withVariables({criteriaLine(true)});
    between.scratchOnly = true;
    all << std::move(between);
    ReportChoice byCustomer =
        reportChoice(u"ยอดค้างชำระตามลูกค้า"_s, {u"asof"_s}, duesOfSalesWith(u"e.Duemoney > ?"_s),
                     {Param::of(0), Param::of(0)}, u"repdue.xml"_s, u"รายงานยอดค้างชำระตามลูกค้า"_s)
            .numbers({"Totalall", "Totalpay", "Duemoney"})
            .filledFor([](const Criteria& c) { return dueFiller(Listing::ByCustomer, c); })
            .withVariables({criteriaLine(false)});
    byCustomer.scratchOnly = true;
    all << std::move(byCustomer);
    return all;
}

} // namespace

const ReportScreenDef& dueReports() {
    static const ReportScreenDef def{kScreen, u"รายงานกำหนดชำระเงิน"_s, criteria(), choices(), {}, {}};
    return def;
}

Outcome<int> overdueSales(const db::Database& db, const QDate& day) {
    Criteria c;
    c.set(u"asof"_s, day);
    auto rows = reportRows(dueReports(), 0, c, db);
    if (!rows)
        return Outcome<int>::failed(rows.error());
    return (*rows)->rowCount();
}

} // namespace mer::reports
