#pragma once
// Stands in for a screen that has not been built yet: the right object name
// and caption, and a note saying so.

#include "kit/screen.h"

namespace mer::shell {

class PlaceholderScreen : public kit::Screen {
    Q_OBJECT
public:
    PlaceholderScreen(kit::ScreenHost& host, const QString& screen);

    // The caption of the menu item that opens `screen`, or the name itself.
    static QString captionOf(const QString& screen);
};

} // namespace mer::shell
