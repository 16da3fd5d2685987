#include "services/company.h"

#include "db/record.h"
#include "db/sql.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace mer::services {

namespace {

const db::TableDef& companyTable() {
    return db::tableDef(u"Company");
}

db::Row rowOf(const CompanyRecord& r) {
    db::Row row;
    const std::initializer_list<std::pair<const char16_t*, QVariant>> values{
        {u"Companyname", r.name},
        {u"Companyaddr1", r.addr1},
        {u"Companyaddr2", r.addr2},
        {u"Companytel", r.tel},
        {u"Companyfax", r.fax},
        {u"Companyweb", r.web},
        {u"Companymail", r.mail},
        {u"Companytax", r.tax},
        {u"Companyreg", r.reg},
        {u"Taxrate", r.taxRate},
        {u"RunningDigit", r.runningDigit},
        {u"Rundoc", r.rundoc},
        {u"Companyshortname", r.shortName},
        {u"Companytaxtype", r.taxType},
        {u"Seatlimit", r.seatLimit ? u"Y"_s : u"N"_s},
    };
    for (const auto& [column, value] : values)
        row.set(QString::fromUtf16(column), value);
    return row;
}

} // namespace

Outcome<std::optional<CompanyRecord>> loadCompany(const db::Database& db) {
    using R = Outcome<std::optional<CompanyRecord>>;
    const db::TableDef& t = companyTable();
    auto rows = db::selectRows(db, t, u"SELECT "_s + db::statements(t).columns + u" FROM Company"_s);
    if (!rows)
        return R::failed(rows.error());
    if (rows->isEmpty())
        return std::optional<CompanyRecord>();
    const db::Row& row = rows->first();
    CompanyRecord r;
    r.name = row.text(u"Companyname"_s);
    r.addr1 = row.text(u"Companyaddr1"_s);
    r.addr2 = row.text(u"Companyaddr2"_s);
    r.tel = row.text(u"Companytel"_s);
    r.fax = row.text(u"Companyfax"_s);
    r.web = row.text(u"Companyweb"_s);
    r.mail = row.text(u"Companymail"_s);
    r.tax = row.text(u"Companytax"_s);
    r.reg = row.text(u"Companyreg"_s);
    r.taxRate = row.number(u"Taxrate"_s);
    r.runningDigit = static_cast<int>(row.whole(u"RunningDigit"_s));
    r.rundoc = row.text(u"Rundoc"_s).trimmed();
    r.shortName = row.text(u"Companyshortname"_s);
    r.taxType = row.text(u"Companytaxtype"_s).trimmed();
    r.seatLimit = row.text(u"Seatlimit"_s).trimmed() == u"Y";
    return std::optional<CompanyRecord>(r);
}

QString checkCompany(const CompanyRecord& r) {
    if (!std::isfinite(r.taxRate) || r.taxRate < 0.0 || r.taxRate > 100.0)
        return u"อัตราภาษีมูลค่าเพิ่มไม่ถูกต้องโปรดตรวจสอบ "_s;
    if (r.runningDigit != 3 && r.runningDigit != 4 && r.runningDigit != 5 && r.runningDigit != 7)
        return u"จน.หลักการเรียงเลขที่เอกสารไม่ถูกต้องโปรดตรวจสอบ "_s;
    if (r.rundoc != u"Y" && r.rundoc != u"N")
        return u"การเรียงเลขที่เอกสารอัตโนมัติไม่ถูกต้องโปรดตรวจสอบ "_s;
    if (!r.taxType.isEmpty() && r.taxType != u"1" && r.taxType != u"2" && r.taxType != u"3")
        return u"ค่าเริ่มต้นระบบภาษีไม่ถูกต้องโปรดตรวจสอบ "_s;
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
        if (count->toLongLong() == 0)
            return db::insertRow(db, t, rowOf(record));
        return db::updateEveryRow(db, t, rowOf(record));
    });
}

} // namespace mer::services
