/*
 * Builds the print job for one user's denied commands and registers it as the print target
 * "usercode", so the list can be printed by key without the rights screen.
 */
#include "shell/services/rightsprint.h"

#include "printing/templatelibrary.h"
#include "printtargets/printtargets.h"
#include "printtargets/sqlsource.h"

using namespace Qt::StringLiterals;

namespace mer::shell {

const QString kNoRightsToPrint = u"ไม่พบข้อมูลโปรดตรวจสอบ "_s;

Outcome<printing::PrintJob> userRightsJob(const db::Database& db, const QString& userCode,
                                          const QString& companyName, const QString& dataDir) {
    using R = Outcome<printing::PrintJob>;
    // The layout comes from the usercode.xml template in the data folder. The rows are bound under
    // the source name frxDBDataset, and the company name is passed as a variable.
    auto report = printing::loadTemplate(u"usercode.xml"_s, dataDir);
    if (!report)
        return R::failed(report.error());
    auto rows = printing::readRows(db,
                                   u"SELECT Usercode, Username, Menucode, Menudes FROM Usercode "
                                   u"WHERE Usercode = ? ORDER BY Menucode"_s,
                                   {userCode});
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
            // The key is the user code. A blank key and a user denied nothing both yield the
            // nothing outcome with kNoRightsToPrint, rather than an empty report or an error.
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
