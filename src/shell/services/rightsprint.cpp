#include "shell/services/rightsprint.h"

#include "db/sql.h"
#include "printing/printtargets.h"
#include "printing/sqlsource.h"
#include "printing/templatelibrary.h"

using namespace Qt::StringLiterals;

// The template is a resource of this static library; naming its initialiser
// keeps the linker from dropping it. Not allowed inside a namespace.
static void initRightsTemplate() {
    Q_INIT_RESOURCE(rightsprint);
}

namespace mer::shell {

const QString kNoRightsToPrint = u"ไม่พบข้อมูลโปรดตรวจสอบ "_s;

Outcome<printing::PrintJob> userRightsJob(const db::Database& db, const QString& userCode,
                                          const QString& companyName, const QString& dataDir) {
    using R = Outcome<printing::PrintJob>;
    static const bool resources = [] {
        initRightsTemplate();
        return true;
    }();
    Q_UNUSED(resources);
    auto report = printing::loadTemplate(u"usercode.xml"_s, dataDir);
    if (!report)
        return R::failed(report.error());
    auto q = db::run(db,
                     u"SELECT Usercode, Username, Menucode, Menudes FROM Usercode WHERE Usercode = ? "
                     u"ORDER BY Menucode"_s,
                     {userCode});
    if (!q)
        return R::failed(q.error());
    auto rows = printing::readQuery(*q);
    if (!rows)
        return R::failed(rows.error());
    printing::PrintJob job(std::move(report).value());
    job.addSource(u"frxDBDataset"_s, std::move(rows).value());
    job.setVariable(u"CompanyName"_s, companyName);
    return job;
}

void registerRightsPrintTarget() {
    printing::PrintTargets::instance().add(
        u"usercode"_s,
        [](const printing::PrintRequest& request) -> Outcome<printing::PrintOutcome> {
            const QString user = request.key.trimmed();
            if (user.isEmpty())
                return printing::PrintOutcome::nothing(kNoRightsToPrint);
            auto job = userRightsJob(request.db, user, request.companyName, request.dataFolder);
            if (!job)
                return Outcome<printing::PrintOutcome>::failed(job.error());
            if (job->isEmpty())
                return printing::PrintOutcome::nothing(kNoRightsToPrint);
            return printing::PrintOutcome::of(std::move(job).value());
        },
        true);
}

} // namespace mer::shell
