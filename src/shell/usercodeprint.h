#pragma once
// The printed list of the commands denied to one user.

#include <QString>

namespace mer::kit {
class Screen;
}

namespace mer::shell {

// Previews the stored denied list of `userCode`; warns when there is nothing to print.
void printUserRights(kit::Screen& screen, const QString& userCode);

} // namespace mer::shell
