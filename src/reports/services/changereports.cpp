// Frm_rephistory: the change history over a range of days (the
// workstation's own), for one user, workstation, kind of record or record,
// or all. Each entry with its changed columns, or one line an entry. The
// filler turns what is stored into what a reader reads: the time as the
// workstation shows it, the kind and the record in Thai, each column by its
// caption on the screens, dates and amounts as the screens show them.

#include "db/history.h"
#include "db/sql.h"
#include "reports/services/reportscreens.h"

using namespace Qt::StringLiterals;

namespace mer::reports {

namespace history = db::history;
using printing::Column;
using printing::DataSource;
using printing::DataTable;
using printing::FieldType;

namespace {

const QString kScreen = u"Frm_rephistory"_s;

// The kinds of record, as "<table> : <caption>": every head the screens store.
QStringList recordKinds() {
    QStringList items{u"ทั้งหมด"_s};
    for (const char* table : {"Departcode",       "Positioncode",     "Personcode",      "commitcode",
                              "Levelcode",        "occcode",          "Argroupcode",     "Arcode",
                              "optioncode",       "Apgroupcode",      "Apcode",          "countcode",
                              "countrycode",      "citycode",         "costcode",        "recvcode",
                              "Packagepricecode", "exchangecode",     "stcode",          "surcode",
                              "Tourlistmain",     "Saletourhead",     "Costhead",        "Roomlisthead",
                              "Packagemain",      "Packagepricehead", "Salepackagehead", "Salehead",
                              "Surinhead",        "Surouthead",       "Company",         "Docno",
                              "Usercode",         "Meridane_restore"})
        items << QString::fromLatin1(table) + u" : "_s + history::tableCaption(QString::fromLatin1(table));
    return items;
}

Criterion typed(const QString& control, const QString& label) {
    // An editable drop-down without items: the text as typed (user names
    // and host names keep their case).
    Criterion c = choiceCriterion(control, label, {}, ChoicePasses::ItemText, -1);
    c.editable = true;
    return c;
}

QList<Criterion> criteria() {
    QList<Criterion> all = dateRange();
    all << typed(u"ComboHistuser"_s, u"ผู้ใช้"_s) << typed(u"ComboHisthost"_s, u"เครื่อง"_s)
        << choiceCriterion(u"ComboHisttable"_s, u"ชนิดข้อมูล"_s, recordKinds(), ChoicePasses::Code, 0)
        << typed(u"ComboHistkey"_s, u"รหัส/เลขที่เอกสาร"_s);
    return all;
}

const QStringList kShows =
    dateRangeNames() + QStringList{u"histuser"_s, u"histhost"_s, u"histtable"_s, u"histkey"_s};

// The conditions every report shares, and their values: each criterion
// left empty takes every entry (an empty text may come bound as NULL).
const QStringList kWhere = {
    u"Where h.Histlocal >= ? And h.Histlocal < ?"_s,   u"And (Coalesce(?, '') = '' Or h.Histuser = ?)"_s,
    u"And (Coalesce(?, '') = '' Or h.Histhost = ?)"_s, u"And (Coalesce(?, '') = '' Or h.Histtable = ?)"_s,
    u"And (Coalesce(?, '') = '' Or h.Histkey = ?)"_s,
};

QList<Param> whereParams() {
    QList<Param> params = dateRangeParams();
    for (const QString& name : {u"histuser"_s, u"histhost"_s, u"histtable"_s, u"histkey"_s})
        params << Param::value(name) << Param::value(name);
    return params;
}

const QString kEntryColumns = u"Cast(h.Histno As Text) As Entryno, h.Histat, h.Histlocal, h.Histuser, "
                              u"h.Histhost, h.Histsource, h.Histtable, h.Histkey, h.Histkind, h.Histnote"_s;

// What the templates print: per row the entry as read and, when the report
// lists them, the changed column.
std::shared_ptr<DataTable> readable(const DataSource& result) {
    const std::vector<Column> columns = {
        {u"Entryno"_s, FieldType::Text},       {u"Shownat"_s, FieldType::Text},
        {u"Histuser"_s, FieldType::Text},      {u"Histhost"_s, FieldType::Text},
        {u"Histsource"_s, FieldType::Text},    {u"Record"_s, FieldType::Text},
        {u"Kind"_s, FieldType::Text},          {u"Histnote"_s, FieldType::Text},
        {u"Rowtable"_s, FieldType::Text},      {u"Rowkey"_s, FieldType::Text},
        {u"Columncaption"_s, FieldType::Text}, {u"Oldshown"_s, FieldType::Text},
        {u"Newshown"_s, FieldType::Text},
    };
    auto table = std::make_shared<DataTable>(columns);
    table->reserve(result.rowCount());
    const auto at = [&](const char16_t* name) {
        return result.columnIndex(QStringView(name));
    };
    const int number = at(u"Entryno"), utc = at(u"Histat"), user = at(u"Histuser"), host = at(u"Histhost"),
              source = at(u"Histsource"), record = at(u"Histtable"), key = at(u"Histkey"),
              kind = at(u"Histkind"), note = at(u"Histnote"), line = at(u"Tablename"), row = at(u"Rowkey"),
              column = at(u"Columnname"), was = at(u"Oldvalue"), now = at(u"Newvalue"),
              lineNote = at(u"Linenote");
    const auto text = [&](int r, int c) {
        return c >= 0 ? db::text(result.value(r, c)) : QString();
    };
    for (int r = 0; r < result.rowCount(); ++r) {
        history::Entry e;
        e.at = text(r, utc);
        const QString recordTable = text(r, record);
        const QString lineTable = text(r, line);
        const QString columnName = text(r, column);
        const QString said = text(r, lineNote);
        table->appendRow(QVariantList{
            text(r, number),
            history::shownTime(e),
            text(r, user),
            text(r, host),
            text(r, source),
            QString(history::tableCaption(recordTable) + u' ' + text(r, key)).trimmed(),
            history::kindLabel(history::kindOf(text(r, kind)).value_or(history::Kind::Change)),
            text(r, note),
            lineTable.isEmpty() ? QString() : history::tableCaption(lineTable),
            text(r, row),
            columnName.isEmpty() ? QString() : history::columnCaption(lineTable, columnName),
            history::shownValue(lineTable, columnName, text(r, was)),
            said.isEmpty() ? history::shownValue(lineTable, columnName, text(r, now)) : said,
        });
    }
    return table;
}

// Stored texts stay texts: a time or a value that looks like a date is
// shown by the filler, not taken for a day.
const printing::TypeHints kTexts = {
    {u"Histat"_s, FieldType::Text},   {u"Histlocal"_s, FieldType::Text}, {u"Histkey"_s, FieldType::Text},
    {u"Rowkey"_s, FieldType::Text},   {u"Oldvalue"_s, FieldType::Text},  {u"Newvalue"_s, FieldType::Text},
    {u"Histnote"_s, FieldType::Text},
};

QList<ReportChoice> choices() {
    QList<ReportChoice> all;
    ReportChoice detailed = reportChoice(
        u"รายงานประวัติการแก้ไขข้อมูลพร้อมรายละเอียด"_s, kShows,
        QStringList{
            u"Select "_s + kEntryColumns +
                u", d.Histline, d.Tablename, d.Rowkey, d.Columnname, d.Oldvalue, d.Newvalue, d.Linenote"_s,
            u"From Historyhead h Left Join Historydetail d On d.Histno = h.Histno"_s} +
            kWhere + QStringList{u"Order By h.Histno Desc, d.Histline"_s},
        whereParams(), u"changehistory.xml"_s, u"รายงานประวัติการแก้ไขข้อมูล"_s);
    detailed.hints = kTexts;
    detailed.fill = readable;
    detailed.scratchOnly = true;
    all << detailed;
    ReportChoice summary =
        reportChoice(u"รายงานสรุปประวัติการแก้ไขข้อมูล"_s, kShows,
                     QStringList{u"Select "_s + kEntryColumns, u"From Historyhead h"_s} + kWhere +
                         QStringList{u"Order By h.Histno Desc"_s},
                     whereParams(), u"changesummary.xml"_s, u"รายงานสรุปประวัติการแก้ไขข้อมูล"_s);
    summary.hints = kTexts;
    summary.fill = readable;
    summary.scratchOnly = true;
    all << summary;
    return all;
}

} // namespace

const ReportScreenDef& changeHistoryReports() {
    static const ReportScreenDef def{kScreen,      u"รายงานประวัติการแก้ไขข้อมูล"_s, criteria(), choices(), {},
                                     u"daybegin"_s};
    return def;
}

} // namespace mer::reports
