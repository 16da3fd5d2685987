#include "maintenance/services/purge.h"

#include "core/thaitext.h"
#include "db/history.h"
#include "db/sql.h"
#include "maintenance/services/tablecopy.h"
#include "services/staffpassword.h"
#include "shell/services/loginservice.h"

#include <QDate>
#include <QLocale>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace mer::maintenance {

const QString kPurgeNoYear = u"ไม่มีการป้อนปีที่ต้องการลบข้อมูลโปรดตรวจสอบ"_s;
const QString kPurgeBadYear = u"ปีไม่ถูกต้องโปรดตรวจสอบ: %1"_s;
const QString kPurgeWrongPassword = u"รหัสผ่านไม่ถูกต้องโปรดตรวจสอบ"_s;
const QString kPurgeDone = u"การลบข้อมูลประจำปีเสร็จสิ้นโดยสมบูรณ์"_s;

namespace {

// One kind of document: its head, the column that dates it, the column its
// lines refer to it by, its line tables (each emptied before the head),
// whether it names a tour, and the Doctype of its dues in Paydue (none: it
// has no payment schedule).
struct Purged {
    const char* head;
    const char* dateColumn;
    const char* key;
    std::vector<const char*> lines;
    bool namesTour = false;
    const char* dueType = nullptr;
};

// In the order the agency has always purged in, with the tour programmes
// last: the documents that name a tour are decided by it.
const std::vector<Purged>& purged() {
    static const std::vector<Purged> all = {
        {"Salehead", "Days", "Docno", {"Saledetail"}},
        {"Saletourhead", "Days", "Docno", {"Saletourdetail", "Saletourpay"}, true, "T"},
        {"Surinhead", "Days", "Docno", {"Surindetail"}},
        {"Surouthead", "Days", "Docno", {"Suroutdetail"}, true},
        {"Roomlisthead", "Days", "Docno", {"Roomlistdetail"}, true},
        // The income lines of a cost sheet go with it: kept, they would
        // belong to no sheet and a new sheet under the same number would
        // find them.
        {"Costhead", "Days", "Docno", {"Costdetail", "Pricedetail"}, true},
        {"Tourlistmain",
         "Beginday",
         "Tourcode",
         {"Tourlistagency", "Tourlistcity", "Tourlisthotel", "Tourlistprice", "TourlistMemo",
          "Tourlistreader", "Tourlistticket", "Tourlistvisa"}},
    };
    return all;
}

QString latin(const char* s) {
    return QString::fromLatin1(s);
}

// The heads of `p` that go with the year, as "<head> WHERE ...", and the
// values it binds. A tour goes with the year it begins in, and with it every
// document that names it, whatever its date; a document that names no tour
// of ours goes by its own date. So no document is left naming a purged tour.
QPair<QString, QVariantList> within(const Purged& p, const QVariantList& range) {
    const QString head = latin(p.head);
    const QString dated = latin(p.dateColumn) + u" >= ? AND "_s + latin(p.dateColumn) + u" < ?"_s;
    if (!p.namesTour)
        return {head + u" WHERE "_s + dated, range};
    const QString tourOf = u"Tourlistmain.Tourcode = "_s + head + u".Tourcode"_s;
    return {head + u" WHERE "_s + head +
                u".Tourcode IN (SELECT Tourcode FROM Tourlistmain WHERE Beginday >= ? AND Beginday < ?)"_s +
                u" OR ("_s + dated + u" AND NOT EXISTS (SELECT 1 FROM Tourlistmain WHERE "_s + tourOf +
                u"))"_s,
            range + range};
}

// The user and the year, checked before anything is counted or deleted.
Outcome<QVariantList> checkRequest(const db::Database& db, const PurgeRequest& request) {
    using R = Outcome<QVariantList>;
    if (request.buddhistYear == 0)
        return R::refused(kPurgeNoYear);
    const auto year = christianYear(request.buddhistYear);
    if (!year)
        return R::refused(kPurgeBadYear.arg(buddhistYearHint(request.buddhistYear)));
    // The user as the login takes him.
    auto verdict = services::verifyStaffPassword(db, services::staffCodeOf(request.user), request.password,
                                                 services::StaffScope::ProgramUsers);
    if (!verdict)
        return R::failed(verdict.error());
    if (!verdict->accepted())
        return R::refused(kPurgeWrongPassword);
    // The year as a range of days, so that no engine's date functions are
    // needed and the date indexes serve.
    return QVariantList{db::param(QDate(*year, 1, 1)), db::param(QDate(*year + 1, 1, 1))};
}

// The report of the request's year: each kind of document in order, with
// what `count` makes of its heads of the year (counted, or deleted).
Outcome<PurgeReport> perKind(const PurgeRequest& request, const QVariantList& range,
                             const std::function<Outcome<qint64>(const Purged&, const QString& where,
                                                                 const QVariantList& params)>& count) {
    PurgeReport report;
    report.buddhistYear = request.buddhistYear;
    for (const Purged& p : purged()) {
        const auto [where, params] = within(p, range);
        auto n = count(p, where, params);
        if (!n)
            return Outcome<PurgeReport>::carry(n);
        report.documents << PurgedKind{documentLabel(latin(p.head)), *n};
    }
    return report;
}

} // namespace

Outcome<PurgeReport> countPurge(const db::Database& db, const PurgeRequest& request) {
    auto range = checkRequest(db, request);
    if (!range)
        return Outcome<PurgeReport>::carry(range);
    return perKind(request, *range, [&](const Purged& p, const QString& where, const QVariantList& params) {
        auto n = db::scalar(db, u"SELECT COUNT(*) FROM "_s + where, params);
        return n ? Outcome<qint64>(n->toLongLong()) : Outcome<qint64>::failed(n.error());
    });
}

QString purgeQuestion(const PurgeReport& counts) {
    QStringList kinds;
    for (const PurgedKind& k : counts.documents)
        kinds << countedLabel(k.label, k.count);
    return u"ลบข้อมูลปี %1 ทั้งหมด\n%2\nต้องการลบข้อมูลประจำปีหรือไม่?"_s.arg(counts.buddhistYear)
        .arg(kinds.join(u"\n"_s));
}

Outcome<PurgeReport> purgeYear(const db::Database& db, const PurgeRequest& request) {
    using R = Outcome<PurgeReport>;
    auto range = checkRequest(db, request);
    if (!range)
        return R::carry(range);
    return db::inTransaction(db, [&]() -> R {
        auto report = perKind(
            request, *range,
            [&](const Purged& p, const QString& where, const QVariantList& params) -> Outcome<qint64> {
                // The history of the documents that go goes with them.
                const QString documents =
                    u"Histtable = ? AND Histkey IN (SELECT "_s + latin(p.key) + u" FROM "_s + where + u')';
                QVariantList named{latin(p.head)};
                named << params;
                if (Status s = db::execute(db,
                                           u"DELETE FROM Historydetail WHERE Histno IN (SELECT Histno FROM "
                                           u"Historyhead WHERE "_s +
                                               documents + u')',
                                           named);
                    !s)
                    return Outcome<qint64>::failed(s.error());
                if (Status s = db::execute(db, u"DELETE FROM Historyhead WHERE "_s + documents, named); !s)
                    return Outcome<qint64>::failed(s.error());
                for (const char* line : p.lines)
                    if (Status s =
                            db::execute(db,
                                        u"DELETE FROM "_s + latin(line) + u" WHERE "_s + latin(p.key) +
                                            u" IN (SELECT "_s + latin(p.key) + u" FROM "_s + where + u')',
                                        params);
                        !s)
                        return Outcome<qint64>::failed(s.error());
                if (p.dueType)
                    if (Status s =
                            db::execute(db,
                                        u"DELETE FROM Paydue WHERE Doctype = ? AND Docno IN (SELECT "_s +
                                            latin(p.key) + u" FROM "_s + where + u')',
                                        QVariantList{latin(p.dueType)} + params);
                        !s)
                        return Outcome<qint64>::failed(s.error());
                auto heads = db::run(db, u"DELETE FROM "_s + where, params);
                if (!heads)
                    return Outcome<qint64>::failed(heads.error());
                return qint64(heads->numRowsAffected());
            });
        if (report) {
            // The purge's own entry stays: the year and what went.
            QStringList counts;
            for (const PurgedKind& k : report->documents)
                counts << countedLabel(k.label, k.count);
            db::history::describe(db,
                                  {db::history::Kind::Purge, QString(), QString::number(request.buddhistYear),
                                   u"ลบข้อมูลปี %1: %2"_s.arg(request.buddhistYear).arg(counts.join(u", "_s))});
        }
        return report;
    });
}

QString purgeSummary(const PurgeReport& report) {
    QStringList lines{kPurgeDone, u"ลบข้อมูลประจำปี %1:"_s.arg(report.buddhistYear)};
    for (const PurgedKind& k : report.documents)
        lines << countedLabel(k.label, k.count);
    return lines.join(u'\n');
}

Outcome<QStringList> purgeUsers(const db::Database& db) {
    auto users = shell::programUsers(db);
    if (!users)
        return Outcome<QStringList>::failed(users.error());
    QStringList items;
    for (const shell::ProgramUser& u : std::as_const(*users))
        items << u.entry();
    if (items.isEmpty())
        items << u"-"_s;
    return items;
}

} // namespace mer::maintenance
