// Frm_repcost: the tour cost documents over a range of document dates. One
// line per document with its sales, costs and profit; the costs per cost code
// for one tour type or for all; the income per income code.

#include "core/money.h"
#include "db/sql.h"
#include "reports/services/reportscreens.h"

using namespace Qt::StringLiterals;

namespace mer::reports {

namespace {

// The screen's name, the first field of the definition costReports builds.
const QString kScreen = u"Frm_repcost"_s;

// The documents with the profit per place sold beside each: Totalall ÷
// Realquan, and 0.00 for a document that sold no place.
std::shared_ptr<DataTable> withProfitPerPlace(const DataSource& documents) {
    // Copies every column of the statement's result with its name and type, then appends
    // Profitper. The template therefore sees all Costhead columns plus one.
    std::vector<Column> columns;
    for (int c = 0; c < documents.columnCount(); ++c)
        columns.push_back({documents.columnName(c), documents.columnType(c)});
    columns.push_back({u"Profitper"_s, FieldType::Number});
    auto table = std::make_shared<DataTable>(columns);
    table->reserve(documents.rowCount());
    const int profit = documents.columnIndex(u"Totalall");
    const int places = documents.columnIndex(u"Realquan");
    for (int r = 0; r < documents.rowCount(); ++r) {
        QVariantList row;
        row.reserve(documents.columnCount() + 1);
        for (int c = 0; c < documents.columnCount(); ++c)
            row << documents.value(r, c);
        // A missing Realquan or Totalall column gives 0 places or an empty Money, so the row then
        // gets 0.00 instead of failing.
        const double sold = places >= 0 ? db::number(documents.value(r, places)) : 0.0;
        const Money total = profit >= 0 ? db::money(documents.value(r, profit)) : Money();
        // Example: Totalall 12,000.00 over a Realquan of 8 gives 1,500.00 per place. A Realquan of
        // 0 gives an empty Money rather than a division by zero.
        row << QVariant::fromValue(sold == 0.0 ? Money() : total.scaled(1.0, sold));
        table->appendRow(row);
    }
    return table;
}

QList<Criterion> criteria() {
    QList<Criterion> all = dateRange();
    // The drop-down passes only the first character, "1" or "2", and starts with nothing selected
    // (-1). Its choice is kept after a reset.
    all << choiceCriterion(u"ComboTourtype"_s, u"ประเภททัวร์"_s, {u"1 : Group"_s, u"2 : Intensive"_s},
                           ChoicePasses::FirstCharacter, -1)
               .keptAfterReset();
    return all;
}

const QStringList kDates = dateRangeNames();

QList<ReportChoice> choices() {
    QList<ReportChoice> all;
    // The range's Costhead rows, ordered by day and then document, pass through withProfitPerPlace
    // before printing.
    all << reportChoice(
               u"รายงานสรุปต้นทุนประจำวัน"_s, kDates,
               {u"Select * From Costhead"_s, u"Where Days >= ? And Days < ?"_s, u"Order By Days, Docno"_s},
               dateRangeParams(), u"costdaily.xml"_s)
               .filledBy(withProfitPerPlace);
    // Binds the two range dates and then the tour type, in placeholder order. The Tourtype
    // variable prints Group or Intensive for the code passed.
    all << reportChoice(u"รายงานสรุปต้นทุนประจำวันตามประเภททัวร์"_s, kDates + QStringList{u"tourtype"_s},
                        {u"Select Costcode, Costdes, Costtype, Sum(Amountcost) As Amountcosts"_s,
                         u"From View_cost"_s, u"Where Days >= ? And Days < ?"_s, u"And Tourtype = ?"_s,
                         u"Group By Costcode, Costdes, Costtype"_s, u"Order By Costcode, Costtype"_s},
                        dateRangeParams() << Param::value(u"tourtype"_s), u"costbytype.xml"_s)
               .numbers({"Amountcosts"})
               .withVariables({Variable::words(u"Tourtype"_s, u"tourtype"_s,
                                               {{u"1"_s, u"Group"_s}, {u"2"_s, u"Intensive"_s}})});
    // The same cost sums per code, but over every tour type, with Amountcosts read as a number.
    all << reportChoice(u"รายงานสรุปต้นทุนประจำวันตามรหัสต้นทุน"_s, kDates,
                        {u"Select Costcode, Costdes, Sum(Amountcost) As Amountcosts"_s, u"From View_cost"_s,
                         u"Where Days >= ? And Days < ?"_s, u"Group By Costcode, Costdes"_s,
                         u"Order By Costcode"_s},
                        dateRangeParams(), u"costbycode.xml"_s)
               .numbers({"Amountcosts"});
    // Income is summed per income code from View_price over the same date range, with Amountprices
    // read as a number.
    all << reportChoice(u"รายงานสรุปยอดรายรับตามรหัสรายรับ"_s, kDates,
                        {u"Select Recvcode, Recvdes, Sum(Amountprice) As Amountprices"_s,
                         u"From View_price"_s, u"Where Days >= ? And Days < ?"_s,
                         u"Group By Recvcode, Recvdes"_s, u"Order By Recvcode"_s},
                        dateRangeParams(), u"costincome.xml"_s)
               .numbers({"Amountprices"});
    return all;
}

} // namespace

// Built once, on the first call, and shared by every later call.
const ReportScreenDef& costReports() {
    static const ReportScreenDef def{kScreen,      u"รายงานสรุปต้นทุนประจำวัน"_s, criteria(), choices(), {},
                                     u"daybegin"_s};
    return def;
}

} // namespace mer::reports
