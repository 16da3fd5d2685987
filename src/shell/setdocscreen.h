#pragma once
// Frm_setdoc: the prefix and the last number used of every numbered kind of
// code and document.

#include "kit/screen.h"
#include "shell/services/docnoservice.h"

#include <array>

class QLineEdit;

namespace mer::shell {

class SetdocScreen : public kit::Screen {
    Q_OBJECT
public:
    explicit SetdocScreen(kit::ScreenHost& host, QWidget* parent = nullptr);

    // F2: asks, stores every prefix and counter, and closes.
    void save();

private:
    void load();

    std::array<QLineEdit*, numbering::kindCount> m_prefix{};
    std::array<QLineEdit*, numbering::kindCount> m_last{};
};

} // namespace mer::shell
