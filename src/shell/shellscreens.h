#pragma once
// The shell's own screens: company settings, document numbering and user
// rights, and what they share.

#include "kit/fields.h"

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

} // namespace mer::shell
