/*
 * Previews one user's denied list from the rights screen, using the session's database, company
 * name and data folder.
 */
#include "shell/usercodeprint.h"

#include "kit/messages.h"
#include "kit/preview/previewwindow.h"
#include "kit/screen.h"
#include "kit/session.h"
#include "printing/printtargets.h"
#include "shell/services/rightsprint.h"

using namespace Qt::StringLiterals;

namespace mer::shell {

void printUserRights(kit::Screen& screen, const QString& userCode) {
    // No user chosen and a user denied nothing both give the same warning. An error in building
    // the job or in showing the preview is reported instead.
    if (userCode.isEmpty()) {
        kit::messages::warn(&screen, kNoRightsToPrint);
        return;
    }
    kit::Session& session = screen.session();
    auto job = userRightsJob(session.database(), userCode, session.company().name, session.dataDir());
    if (!job) {
        kit::messages::error(&screen, job.error());
        return;
    }
    if (job->isEmpty()) {
        kit::messages::warn(&screen, kNoRightsToPrint);
        return;
    }
    if (Status shown = kit::PreviewWindow::showPreview(*job, &screen); !shown)
        kit::messages::error(&screen, shown.error());
}

} // namespace mer::shell
