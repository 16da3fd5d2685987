#include "shell/usercodeprint.h"

#include "kit/messages.h"
#include "kit/screen.h"
#include "kit/session.h"
#include "shell/services/rightsservice.h"

using namespace Qt::StringLiterals;

namespace mer::shell {

void printUserRights(kit::Screen& screen, const QString& userCode) {
    const QString nothing = u"ไม่พบข้อมูลโปรดตรวจสอบ "_s;
    if (userCode.isEmpty()) {
        kit::messages::warn(&screen, nothing);
        return;
    }
    auto denied = deniedEntries(screen.session().database(), userCode);
    if (!denied) {
        kit::messages::error(&screen, denied.error());
        return;
    }
    if (denied->isEmpty()) {
        kit::messages::warn(&screen, nothing);
        return;
    }
}

} // namespace mer::shell
