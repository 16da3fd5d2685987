#pragma once
// Screen object name → how to make it. Feature folders add their screens;
// the main window asks here when a command opens a screen.

#include <QString>
#include <functional>
#include <initializer_list>
#include <map>

class QWidget;

namespace mer::kit {

class ScreenHost;

using ScreenFactory = std::function<QWidget*(ScreenHost&)>;

// One line of a feature's table of screens: the object name and how to make it.
struct ScreenDecl {
    QString screen;
    ScreenFactory make;
};

// The factory of a screen class taking the host and then `args`.
template <typename S, typename... Args> ScreenFactory screenOf(Args... args) {
    return [=](ScreenHost& host) -> QWidget* {
        return new S(host, args...);
    };
}
// The factory of a screen class made from the host and its description,
// which `describe` gives each time the screen opens.
template <typename S, typename D> ScreenFactory screenFrom(D (*describe)()) {
    return [describe](ScreenHost& host) -> QWidget* {
        return new S(host, describe());
    };
}

class ScreenRegistry {
public:
    static ScreenRegistry& instance();

    void add(const QString& screen, ScreenFactory factory);
    // A feature's screens, declared as a table.
    void add(std::initializer_list<ScreenDecl> screens);
    bool has(const QString& screen) const;
    // nullptr when unknown.
    QWidget* create(const QString& screen, ScreenHost& host) const;

private:
    std::map<QString, ScreenFactory> m_factories; // keyed by lower-case name
};

} // namespace mer::kit
