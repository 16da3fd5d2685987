/*
 * Reads, checks and writes the Company row. kTexts pairs each text column with its CompanyRecord
 * member, so rowOf and recordOf walk the same list in both directions; the numeric and flag
 * columns follow one by one. loadCompany takes the first row returned. saveCompany refuses
 * whatever checkCompany rejects, then in one transaction inserts the row into an empty table or
 * else overwrites every existing row.
 */
#include "services/company.h"

#include "core/promptpay.h"
#include "db/record.h"
#include "db/select.h"
#include "db/sql.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace mer::services {

namespace {

const db::TableDef& companyTable() {
    return db::tableDef(u"Company");
}

// The company's columns that hold its texts as they stand.
constexpr std::pair<const char16_t*, QString CompanyRecord::*> kTexts[] = {
    {u"Companyname", &CompanyRecord::name},        {u"Companyaddr1", &CompanyRecord::addr1},
    {u"Companyaddr2", &CompanyRecord::addr2},      {u"Companytel", &CompanyRecord::tel},
    {u"Companyfax", &CompanyRecord::fax},          {u"Companyweb", &CompanyRecord::web},
    {u"Companymail", &CompanyRecord::mail},        {u"Companytax", &CompanyRecord::tax},
    {u"Companyreg", &CompanyRecord::reg},          {u"Companyshortname", &CompanyRecord::shortName},
    {u"Promptpayid", &CompanyRecord::promptpayId}, {u"Billerid", &CompanyRecord::billerId},
};

db::Row rowOf(const CompanyRecord& r) {
    db::Row row;
    for (const auto& [column, text] : kTexts)
        row.set(QString::fromUtf16(column), r.*text);
    row.set(u"Taxrate"_s, r.taxRate);
    row.set(u"RunningDigit"_s, r.runningDigit);
    row.set(u"Rundoc"_s, r.rundoc);
    row.set(u"Companytaxtype"_s, r.taxType);
    // Stored as "Y" or "N"; recordOf reads only a trimmed "Y" back as true, so any other stored
    // value loads as false.
    row.set(u"Seatlimit"_s, r.seatLimit ? u"Y"_s : u"N"_s);
    row.set(u"Depositrate"_s, r.depositRate);
    row.set(u"Depositdays"_s, r.depositDays);
    row.set(u"Balancedays"_s, r.balanceDays);
    return row;
}

CompanyRecord recordOf(const db::Row& row) {
    CompanyRecord r;
    // Text columns load as stored. rundoc and taxType are trimmed so checkCompany's exact
    // comparisons against "Y"/"N" and "1"–"3" hold for padded columns.
    for (const auto& [column, text] : kTexts)
        r.*text = row.text(QString::fromUtf16(column));
    r.taxRate = row.number(u"Taxrate"_s);
    r.runningDigit = static_cast<int>(row.whole(u"RunningDigit"_s));
    r.rundoc = row.text(u"Rundoc"_s).trimmed();
    r.taxType = row.text(u"Companytaxtype"_s).trimmed();
    r.seatLimit = row.text(u"Seatlimit"_s).trimmed() == u"Y";
    r.depositRate = row.number(u"Depositrate"_s);
    r.depositDays = static_cast<int>(row.whole(u"Depositdays"_s));
    r.balanceDays = static_cast<int>(row.whole(u"Balancedays"_s));
    return r;
}

} // namespace

Outcome<std::optional<CompanyRecord>> loadCompany(const db::Database& db) {
    using R = Outcome<std::optional<CompanyRecord>>;
    const db::TableDef& t = companyTable();
    auto rows = db::selectFrom(db, t);
    if (!rows)
        return R::failed(rows.error());
    // An empty table is a success with no record, not a failure.
    if (rows->isEmpty())
        return std::optional<CompanyRecord>();
    return std::optional<CompanyRecord>(recordOf(rows->first()));
}

QString checkCompany(const CompanyRecord& r) {
    // isfinite rejects NaN and infinity, which the range comparisons alone would let through
    // because comparisons with NaN are false.
    if (!std::isfinite(r.taxRate) || r.taxRate < 0.0 || r.taxRate > 100.0)
        return u"อัตราภาษีมูลค่าเพิ่มไม่ถูกต้องโปรดตรวจสอบ "_s;
    if (r.runningDigit != 3 && r.runningDigit != 4 && r.runningDigit != 5 && r.runningDigit != 7)
        return u"จน.หลักการเรียงเลขที่เอกสารไม่ถูกต้องโปรดตรวจสอบ "_s;
    if (r.rundoc != u"Y" && r.rundoc != u"N")
        return u"การเรียงเลขที่เอกสารอัตโนมัติไม่ถูกต้องโปรดตรวจสอบ "_s;
    // An empty tax type passes as "not chosen".
    if (!r.taxType.isEmpty() && r.taxType != u"1" && r.taxType != u"2" && r.taxType != u"3")
        return u"ค่าเริ่มต้นระบบภาษีไม่ถูกต้องโปรดตรวจสอบ "_s;
    // The PromptPay and biller id checks return their own warning texts, which are passed on
    // unchanged.
    if (const QString w = promptpay::checkId(r.promptpayId); !w.isEmpty())
        return w;
    if (const QString w = promptpay::checkBillerId(r.billerId); !w.isEmpty())
        return w;
    if (!std::isfinite(r.depositRate) || r.depositRate < 0.0 || r.depositRate > 100.0)
        return u"อัตรามัดจำต้องอยู่ระหว่าง 0 ถึง 100 โปรดตรวจสอบ"_s;
    if (r.depositDays < 0 || r.depositDays > 3650 || r.balanceDays < 0 || r.balanceDays > 3650)
        return u"จำนวนวันกำหนดชำระไม่ถูกต้องโปรดตรวจสอบ"_s;
    return {};
}

Outcome<> saveCompany(const db::Database& db, const CompanyRecord& record) {
    if (const QString problem = checkCompany(record); !problem.isEmpty())
        return Outcome<>::refused(problem);
    return db::inTransaction(db, [&]() -> Outcome<> {
        const db::TableDef& t = companyTable();
        auto count = db::scalar(db, u"SELECT COUNT(*) FROM Company"_s);
        if (!count)
            return Outcome<>::failed(count.error());
        // Counting inside the transaction decides between insert and update, so the empty-table
        // case gets its row.
        if (count->toLongLong() == 0)
            return db::insertRow(db, t, rowOf(record));
        // Every row is overwritten, so several rows end up with the same values.
        return db::updateEveryRow(db, t, rowOf(record));
    });
}

} // namespace mer::services
