#pragma once
// The shell's own screens: company settings, document numbering and user
// rights, and what they share.

#include "kit/fields.h"

#include <functional>

class QHBoxLayout;

namespace mer::kit {
class Screen;
}

namespace mer::shell {

// Adds Frm_company, Frm_setdoc and Frm_usercode to the screen registry.
void registerShellScreens();

// The toolbar of a settings screen: the standard commands it has, F2
// captioned "save", every button in the Enter walk.
QHBoxLayout* settingsCommands(kit::Screen* screen, kit::StandardCommands commands);
// The toolbar of a settings screen that only saves (F2) and closes (F9).
QHBoxLayout* settingsCommands(kit::Screen* screen, std::function<void()> save);

} // namespace mer::shell
