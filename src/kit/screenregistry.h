#pragma once
// Screen object name → how to make it. Feature folders add their screens;
// the main window asks here when a command opens a screen.

#include <QString>
#include <functional>
#include <map>

class QWidget;

namespace mer::kit {

class ScreenHost;

using ScreenFactory = std::function<QWidget*(ScreenHost&)>;

class ScreenRegistry {
public:
    static ScreenRegistry& instance();

    void add(const QString& screen, ScreenFactory factory);
    bool has(const QString& screen) const;
    // nullptr when unknown.
    QWidget* create(const QString& screen, ScreenHost& host) const;

private:
    std::map<QString, ScreenFactory> m_factories; // keyed by lower-case name
};

} // namespace mer::kit
