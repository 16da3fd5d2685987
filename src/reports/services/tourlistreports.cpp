// Frm_reptourlist: tour programmes by travel date, by type and status, their
// selling prices over a range of tour codes, and the travellers of one
// rooming list as labels, three to a row.

#include "db/sql.h"
#include "reports/services/reportscreens.h"

using namespace Qt::StringLiterals;

namespace mer::reports {

namespace {

// Names the screen and also builds the second tour code's lookup tag.
const QString kScreen = u"Frm_reptourlist"_s;
// Each label takes three columns, so a table row holds nine values.
constexpr int kLabelsPerRow = 3;

// A column the result lacks reads as empty rather than failing, and every value is trimmed, so a
// row missing ArnameT or a title still makes a label.
QString textOf(const DataSource& rows, int row, const QString& column) {
    const int c = rows.columnIndex(column);
    return c >= 0 ? db::text(rows.value(row, c)).trimmed() : QString();
}

// The travellers three to a row, numbered from 1 in the order found: each
// label its number, the English line (title, first name and, two blanks on,
// the family name) and the Thai line (title and name; the name typed on the
// rooming list when the customer's record has none).
std::shared_ptr<DataTable> labels(const DataSource& travellers) {
    // The column order is Line1, English1, Thai1, Line2, and so on, which matches the order in
    // which each traveller's three values are appended to the row.
    std::vector<Column> columns;
    for (int k = 1; k <= kLabelsPerRow; ++k)
        for (const char* name : {"Line", "English", "Thai"})
            columns.push_back({QString::fromLatin1(name) + QString::number(k), FieldType::Text});
    auto table = std::make_shared<DataTable>(columns);
    QVariantList row;
    // Each traveller adds three values, and a row is flushed at nine. With 7 travellers, the first
    // row holds travellers 1 to 3, the second 4 to 6, and a last row holds only traveller 7.
    for (int r = 0; r < travellers.rowCount(); ++r) {
        // Only the whole line is trimmed: with no title, " John  Smith" becomes "John  Smith", and
        // the two blanks before the family name stay.
        const QString english = textOf(travellers, r, u"Artitleeng"_s) + u' ' +
                                textOf(travellers, r, u"Arfirstname"_s) + u"  "_s +
                                textOf(travellers, r, u"Arfamilyname"_s);
        QString name = textOf(travellers, r, u"Arname"_s);
        if (name.isEmpty())
            name = textOf(travellers, r, u"ArnameT"_s);
        const QString thai = textOf(travellers, r, u"Artitle"_s) + u' ' + name;
        row << QString::number(r + 1) << english.trimmed() << thai.trimmed();
        if (row.size() == kLabelsPerRow * 3) {
            table->appendRow(row);
            row.clear();
        }
    }
    // A last row holding one or two travellers is still appended, with fewer than nine values.
    if (!row.isEmpty())
        table->appendRow(row);
    return table;
}

QList<Criterion> criteria() {
    QList<Criterion> all = dateRange();
    // FirstCharacter hands "1" or "2" to the Tourtype = ? condition.
    all << choiceCriterion(u"ComboTourtype"_s, u"ประเภททัวร์"_s, {u"1 : Group"_s, u"2 : Intensive"_s},
                           ChoicePasses::FirstCharacter);
    // The empty first item passes "%", so Tourstatus Like ? matches every status; "N : ..." passes
    // "N%".
    all << choiceCriterion(u"ComboTourstatus"_s, u"สถานะรายการ"_s,
                           {QString(), u"N : ยังไม่ปิดรายการ"_s, u"Y : ปิดรายการ"_s},
                           ChoicePasses::FirstCharacterPattern);
    all << codeCriterion(u"EdTourcode"_s, u"ตั้งแต่รหัส"_s, u"Frm_seektourlist"_s, u"BtnSeek"_s, u"Tourcode"_s,
                         u"Tourlistmain"_s);
    Criterion last = codeCriterion(u"EdTourcode2"_s, u"ถึงรหัส"_s, u"Frm_seektourlist"_s, u"BtnSeek2"_s,
                                   u"Tourcode"_s, u"Tourlistmain"_s);
    // The second field of the code range tells its lookup a different tag from the first field.
    last.lookupTag = kScreen + u'2';
    all << last;
    all << codeCriterion(u"EdDocno"_s, u"เลขที่ Roomlist"_s, u"Frm_seekroomlist"_s, u"BtnSeek3"_s, u"Docno"_s,
                         u"Roomlisthead"_s);
    return all;
}

const QStringList kDates = dateRangeNames();

// A type code that is not listed gives an empty value.
Variable typeWords(const QString& name) {
    return Variable::words(name, u"tourtype"_s, {{u"1"_s, u"Group"_s}, {u"2"_s, u"Intensive"_s}});
}

Variable statusWords(const QString& name) {
    // The last argument is the text for no item or an unlisted code, which is what the empty
    // status item gives.
    return Variable::words(name, u"tourstatus"_s, {{u"N"_s, u"ยังไม่ปิด"_s}, {u"Y"_s, u"ปิดรายการ"_s}},
                           u"ทั้งหมด"_s);
}

QList<ReportChoice> choices() {
    QList<ReportChoice> all;
    all << reportChoice(u"รายงานรายการทัวร์ตามวันที่เดินทาง"_s, kDates,
                        {u"Select * From Tourlistmain"_s, u"Where Beginday >= ? And Beginday < ?"_s,
                         u"Order By Tourcode"_s},
                        dateRangeParams(), u"tourlisting.xml"_s)
               .withVariables({Variable::text(u"labeltourtype"_s, {}), Variable::text(u"tourtype"_s, {}),
                               Variable::text(u"labelstatus"_s, {}), Variable::text(u"status"_s, {})});
    all << reportChoice(u"รายงานรายการทัวร์ตามประเภททัวร์"_s,
                        kDates + QStringList{u"tourtype"_s, u"tourstatus"_s},
                        {u"Select * From Tourlistmain"_s, u"Where Beginday >= ? And Beginday < ?"_s,
                         u"And Tourtype = ? And Tourstatus Like ?"_s, u"Order By Tourcode"_s},
                        dateRangeParams() << Param::value(u"tourtype"_s) << Param::value(u"tourstatus"_s),
                        u"tourlisting.xml"_s, u"รายงานรายการทัวร์ตามประเภทรายการทัวร์"_s)
               .withVariables({Variable::text(u"labeltourtype"_s, u"ประเภททัวร์"_s), typeWords(u"tourtype"_s),
                               Variable::text(u"labelstatus"_s, u"สถานะ"_s), statusWords(u"status"_s)});
    all << reportChoice(u"รายงานราคาขายตามรหัสรายการทัวร์"_s,
                        kDates + QStringList{u"tourtype"_s, u"tourstatus"_s, u"tourcode"_s, u"tourcode2"_s},
                        {u"Select * From View_tourlistprice"_s, u"Where Beginday >= ? And Beginday < ?"_s,
                         u"And Tourtype = ? And Tourstatus Like ?"_s,
                         u"And Tourcode >= ? And Tourcode <= ?"_s, u"Order By Tourcode, Recvcode"_s},
                        dateRangeParams() << Param::value(u"tourtype"_s) << Param::value(u"tourstatus"_s)
                                          << Param::value(u"tourcode"_s) << Param::value(u"tourcode2"_s),
                        u"tourprices.xml"_s)
               .withVariables({statusWords(u"Tourstatus"_s)});
    all << reportChoice(u"รายชื่อลูกทัวร์ตามเลขที่ Roomlist"_s, {u"docno"_s},
                        {u"Select * From View_roomlist_th Where Docno = ? Order By Roomno, Itemcode"_s},
                        {Param::value(u"docno"_s)}, u"travellerlabels.xml"_s, u"รายชื่อลูกทัวร์ตามรหัสทัวร์"_s)
               .filledBy(labels);
    return all;
}

} // namespace

const ReportScreenDef& tourListReports() {
    // Built once on first call; no criteria are emptied on a choice, and reset focuses the first
    // radio button.
    static const ReportScreenDef def{kScreen, u"รายงานรายการทัวร์"_s, criteria(), choices(), {}, {}};
    return def;
}

} // namespace mer::reports
