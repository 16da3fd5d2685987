#pragma once
// What screens need from the main window: opening another screen through the
// rights gate, and the shared session.

#include <QString>

class QWidget;

namespace mer::kit {

class Session;

class ScreenHost {
public:
    virtual ~ScreenHost() = default;
    virtual Session& session() = 0;
    // Opens (or brings forward) the single instance of `screen` at the
    // top-left corner. Returns nullptr when the user may not open it or the
    // screen is unknown; the refusal has been shown to the user.
    virtual QWidget* openScreen(const QString& screen) = 0;
    // The open instance of `screen`, or nullptr.
    virtual QWidget* findScreen(const QString& screen) const = 0;
};

} // namespace mer::kit
