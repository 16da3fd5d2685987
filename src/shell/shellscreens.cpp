#include "shell/shellscreens.h"

#include "kit/screenregistry.h"
#include "shell/companyscreen.h"
#include "shell/setdocscreen.h"
#include "shell/usercodescreen.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

namespace mer::shell {

void registerShellScreens() {
    auto& registry = kit::ScreenRegistry::instance();
    registry.add(u"Frm_company"_s, [](kit::ScreenHost& h) { return new CompanyScreen(h); });
    registry.add(u"Frm_setdoc"_s, [](kit::ScreenHost& h) { return new SetdocScreen(h); });
    registry.add(u"Frm_usercode"_s, [](kit::ScreenHost& h) { return new UsercodeScreen(h); });
}

QPushButton* toolButton(QWidget* parent, const QString& objectName, const QString& caption,
                        const QString& hint) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(objectName);
    b->setToolTip(hint);
    return b;
}

} // namespace mer::shell
