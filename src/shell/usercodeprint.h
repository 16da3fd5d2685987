#pragma once
// F5 of the rights screen: previews the list of the print target "usercode".

#include <QString>

namespace mer::kit {
class Screen;
}

namespace mer::shell {

// Previews the list, or warns that there is nothing to print.
void printUserRights(kit::Screen& screen, const QString& userCode);

} // namespace mer::shell
