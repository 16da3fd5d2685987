/*
 * Registers the shell's three screens by name and builds the toolbar the settings screens share.
 * The callback overload fills in save and close, then hands on to the overload that captions the
 * add command as save (F2) and gives the buttons strong focus.
 */
#include "shell/shellscreens.h"

#include "kit/screenregistry.h"
#include "shell/companyscreen.h"
#include "shell/setdocscreen.h"
#include "shell/usercodescreen.h"

#include <QHBoxLayout>

using namespace Qt::StringLiterals;

namespace mer::shell {

void registerShellScreens() {
    kit::ScreenRegistry::instance().add({
        {u"Frm_company"_s, kit::screenOf<CompanyScreen>()},
        {u"Frm_setdoc"_s, kit::screenOf<SetdocScreen>()},
        {u"Frm_usercode"_s, kit::screenOf<UsercodeScreen>()},
    });
}

QHBoxLayout* settingsCommands(kit::Screen* screen, kit::StandardCommands commands) {
    commands.addCaption = u"บันทึก (F2)"_s;
    commands.addHint = u"บันทึกข้อมูล"_s;
    commands.focus = Qt::StrongFocus;
    return kit::commandBar(screen, kit::standardCommands(commands));
}

QHBoxLayout* settingsCommands(kit::Screen* screen, std::function<void()> save) {
    kit::StandardCommands commands;
    commands.add = std::move(save);
    commands.exit = [screen] {
        screen->closeScreen();
    };
    return settingsCommands(screen, std::move(commands));
}

} // namespace mer::shell
