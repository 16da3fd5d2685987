/*
 * Reads, checks and writes the single company record in the Company table. kColumns fixes the
 * column order shared by the SELECT, the INSERT and values(), and the UPDATE lists its columns in
 * that same order. saveCompany checks the record with checkCompany first and then writes inside
 * one transaction.
 */
#include "shell/services/companyservice.h"

#include "db/sql.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace mer::shell {

namespace {

// Column order of both statements below; the values follow it.
const QString kColumns = u"Companyname, Companyaddr1, Companyaddr2, Companytel, Companyfax, Companyweb, "
                         u"Companymail, Companytax, Companyreg, Taxrate, RunningDigit, Rundoc, "
                         u"Companyshortname, Companytaxtype"_s;

// The order must match kColumns and the UPDATE's SET list, because both statements bind their
// values by position.
QVariantList values(const CompanyRecord& r) {
    return {r.name, r.addr1, r.addr2,   r.tel,          r.fax,    r.web,       r.mail,
            r.tax,  r.reg,   r.taxRate, r.runningDigit, r.rundoc, r.shortName, r.taxType};
}

} // namespace

Result<std::optional<CompanyRecord>> loadCompany(const db::Database& db) {
    using R = Result<std::optional<CompanyRecord>>;
    auto q = db::run(db, u"SELECT "_s + kColumns + u" FROM Company"_s);
    if (!q)
        return R::failure(q.error());
    // An empty table is not an error: the result simply holds no record, and only the first row is
    // ever read.
    if (!q->next())
        return std::optional<CompanyRecord>();
    CompanyRecord r;
    int i = 0;
    // The first nine columns are text in kColumns order; the counter i carries on into the numeric
    // and coded fields after them.
    for (QString* field : {&r.name, &r.addr1, &r.addr2, &r.tel, &r.fax, &r.web, &r.mail, &r.tax, &r.reg})
        *field = db::text(q->value(i++));
    r.taxRate = db::number(q->value(i++));
    // Stored as a number and rounded here: 4.6 becomes 5, while 6.4 becomes 6, which checkCompany
    // then rejects.
    r.runningDigit = static_cast<int>(qRound64(db::number(q->value(i++))));
    // Trimmed because checkCompany compares the codes exactly, so " Y" would otherwise be refused.
    r.rundoc = db::text(q->value(i++)).trimmed();
    r.shortName = db::text(q->value(i++));
    r.taxType = db::text(q->value(i++)).trimmed();
    return std::optional<CompanyRecord>(r);
}

// Returns the message of the first rule broken, in the order below, or an empty text. The tax rate
// must be finite and lie within 0 to 100, so NaN is refused.
QString checkCompany(const CompanyRecord& r) {
    if (!std::isfinite(r.taxRate) || r.taxRate < 0.0 || r.taxRate > 100.0)
        return u"อัตราภาษีมูลค่าเพิ่มไม่ถูกต้องโปรดตรวจสอบ "_s;
    if (r.runningDigit != 3 && r.runningDigit != 4 && r.runningDigit != 5 && r.runningDigit != 7)
        return u"จน.หลักการเรียงเลขที่เอกสารไม่ถูกต้องโปรดตรวจสอบ "_s;
    if (r.rundoc != u"Y" && r.rundoc != u"N")
        return u"การเรียงเลขที่เอกสารอัตโนมัติไม่ถูกต้องโปรดตรวจสอบ "_s;
    // An empty tax type is allowed; any other value must be 1, 2 or 3.
    if (!r.taxType.isEmpty() && r.taxType != u"1" && r.taxType != u"2" && r.taxType != u"3")
        return u"ค่าเริ่มต้นระบบภาษีไม่ถูกต้องโปรดตรวจสอบ "_s;
    return {};
}

Status saveCompany(const db::Database& db, const CompanyRecord& record) {
    if (const QString problem = checkCompany(record); !problem.isEmpty())
        return Status::failure(problem);
    return db::inTransaction(db, [&]() -> Status {
        // With no row yet the record is inserted; otherwise the UPDATE, having no WHERE, rewrites
        // every row of the table.
        auto count = db::scalar(db, u"SELECT COUNT(*) FROM Company"_s);
        if (!count)
            return Status::failure(count.error());
        if (count->toLongLong() == 0)
            return db::execute(
                db, u"INSERT INTO Company (%1) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"_s.arg(kColumns),
                values(record));
        return db::execute(
            db,
            u"UPDATE Company SET Companyname = ?, Companyaddr1 = ?, Companyaddr2 = ?, "
            u"Companytel = ?, Companyfax = ?, Companyweb = ?, Companymail = ?, Companytax = ?, "
            u"Companyreg = ?, Taxrate = ?, RunningDigit = ?, Rundoc = ?, Companyshortname = ?, "
            u"Companytaxtype = ?"_s,
            values(record));
    });
}

} // namespace mer::shell
