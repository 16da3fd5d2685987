#include "shell/usercodeprint.h"

#include "db/sql.h"
#include "kit/messages.h"
#include "kit/preview/previewwindow.h"
#include "kit/screen.h"
#include "kit/session.h"
#include "printing/sqlsource.h"
#include "printing/templatelibrary.h"

using namespace Qt::StringLiterals;

// The template is a resource of this static library; naming its initialiser
// keeps the linker from dropping it. Not allowed inside a namespace.
static void initUsercodeTemplate() {
    Q_INIT_RESOURCE(usercodeprint);
}

namespace mer::shell {

Result<printing::PrintJob> userRightsJob(const db::Database& db, const QString& userCode,
                                         const QString& companyName, const QString& dataDir) {
    using R = Result<printing::PrintJob>;
    static const bool resources = [] {
        initUsercodeTemplate();
        return true;
    }();
    Q_UNUSED(resources);
    auto report = printing::loadTemplate(u"usercode.xml"_s, dataDir);
    if (!report)
        return R::failure(report.error());
    auto q = db::run(db,
                     u"SELECT Usercode, Username, Menucode, Menudes FROM Usercode WHERE Usercode = ? "
                     u"ORDER BY Menucode"_s,
                     {userCode});
    if (!q)
        return R::failure(q.error());
    auto rows = printing::readQuery(*q);
    if (!rows)
        return R::failure(rows.error());
    printing::PrintJob job(std::move(report).value());
    job.addSource(u"frxDBDataset"_s, std::move(rows).value());
    job.setVariable(u"CompanyName"_s, companyName);
    return job;
}

void printUserRights(kit::Screen& screen, const QString& userCode) {
    const QString nothing = u"ไม่พบข้อมูลโปรดตรวจสอบ "_s;
    if (userCode.isEmpty()) {
        kit::messages::warn(&screen, nothing);
        return;
    }
    kit::Session& session = screen.session();
    auto job = userRightsJob(session.database(), userCode, session.company().name, session.dataDir());
    if (!job) {
        kit::messages::error(&screen, job.error());
        return;
    }
    if (job->isEmpty()) {
        kit::messages::warn(&screen, nothing);
        return;
    }
    if (Status shown = kit::PreviewWindow::showPreview(*job, &screen); !shown)
        kit::messages::error(&screen, shown.error());
}

} // namespace mer::shell
