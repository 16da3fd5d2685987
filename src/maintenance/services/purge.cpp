#include "maintenance/services/purge.h"

#include "core/password.h"
#include "db/sql.h"
#include "maintenance/services/tablecopy.h"
#include "shell/services/loginservice.h"

#include <QDate>
#include <QLocale>
#include <vector>

using namespace Qt::StringLiterals;

namespace mer::maintenance {

const QString kPurgeQuestion = u"ต้องการลบข้อมูลประจำปีหรือไม่?"_s;
const QString kPurgeNoYear = u"ไม่มีการป้อนปีที่ต้องการลบข้อมูลโปรดตรวจสอบ"_s;
const QString kPurgeWrongPassword = u"รหัสผ่านไม่ถูกต้องโปรดตรวจสอบ"_s;
const QString kPurgeDone = u"การลบข้อมูลประจำปีเสร็จสิ้นโดยสมบูรณ์"_s;

namespace {

// One kind of document: its head, the column that dates it, the column its
// lines refer to it by, and its line tables, each emptied before the head.
struct Purged {
    const char* head;
    const char* dateColumn;
    const char* key;
    std::vector<const char*> lines;
};

// In the order the agency has always purged in.
const std::vector<Purged>& purged() {
    static const std::vector<Purged> all = {
        {"Salehead", "Days", "Docno", {"Saledetail"}},
        {"Saletourhead", "Days", "Docno", {"Saletourdetail", "Saletourpay"}},
        {"Surinhead", "Days", "Docno", {"Surindetail"}},
        {"Surouthead", "Days", "Docno", {"Suroutdetail"}},
        {"Tourlistmain",
         "Beginday",
         "Tourcode",
         {"Tourlistagency", "Tourlistcity", "Tourlisthotel", "Tourlistprice", "TourlistMemo",
          "Tourlistreader", "Tourlistticket", "Tourlistvisa"}},
        {"Roomlisthead", "Days", "Docno", {"Roomlistdetail"}},
        // The income lines of a cost sheet go with it: kept, they would
        // belong to no sheet and a new sheet under the same number would
        // find them.
        {"Costhead", "Days", "Docno", {"Costdetail", "Pricedetail"}},
    };
    return all;
}

QString latin(const char* s) {
    return QString::fromLatin1(s);
}

} // namespace

Outcome<PurgeReport> purgeYear(const db::Database& db, const PurgeRequest& request) {
    using R = Outcome<PurgeReport>;
    const int year = request.buddhistYear - 543;
    if (request.buddhistYear <= 0 || year < 1)
        return R::refused(kPurgeNoYear);
    // The code as the login takes it: the text before the first ":", or
    // the whole text typed by hand.
    const qsizetype colon = request.user.indexOf(u':');
    const QString code = (colon >= 0 ? request.user.left(colon) : request.user).trimmed();
    if (code.isEmpty())
        return R::refused(kPurgeWrongPassword);
    auto user = db::run(db, u"SELECT Password FROM Personcode WHERE Personcode = ? AND Prguser = ?"_s,
                        {code, u"Y"_s});
    if (!user)
        return R::failed(user.error());
    if (!user->next() || checkPassword(request.password, db::text(user->value(0))) == PasswordCheck::Mismatch)
        return R::refused(kPurgeWrongPassword);
    user->finish();

    // The year as a range of days, so that no engine's date functions are
    // needed and the date indexes serve.
    const QVariantList range{db::param(QDate(year, 1, 1)), db::param(QDate(year + 1, 1, 1))};
    return db::inTransaction(db, [&]() -> R {
        PurgeReport report;
        report.buddhistYear = request.buddhistYear;
        for (const Purged& p : purged()) {
            const QString within = latin(p.head) + u" WHERE "_s + latin(p.dateColumn) + u" >= ? AND "_s +
                                   latin(p.dateColumn) + u" < ?"_s;
            for (const char* line : p.lines)
                if (Status s = db::execute(db,
                                           u"DELETE FROM "_s + latin(line) + u" WHERE "_s + latin(p.key) +
                                               u" IN (SELECT "_s + latin(p.key) + u" FROM "_s + within + u')',
                                           range);
                    !s)
                    return R::failed(s.error());
            auto heads = db::run(db, u"DELETE FROM "_s + within, range);
            if (!heads)
                return R::failed(heads.error());
            report.documents << PurgedKind{documentLabel(latin(p.head)), heads->numRowsAffected()};
        }
        return report;
    });
}

QString purgeSummary(const PurgeReport& report) {
    const QLocale thai(QLocale::Thai, QLocale::Thailand);
    QStringList lines{kPurgeDone, u"ลบข้อมูลประจำปี %1:"_s.arg(report.buddhistYear)};
    for (const PurgedKind& k : report.documents)
        lines << u"%1 %2"_s.arg(k.label, thai.toString(k.count));
    return lines.join(u'\n');
}

Result<QStringList> purgeUsers(const db::Database& db) {
    auto users = shell::programUsers(db);
    if (!users)
        return Result<QStringList>::failure(users.error());
    QStringList items;
    for (const shell::ProgramUser& u : std::as_const(*users))
        items << u.entry();
    if (items.isEmpty())
        items << u"-"_s;
    return items;
}

} // namespace mer::maintenance
