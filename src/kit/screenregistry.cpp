/*
 * Maps screen names to factories in one process-wide registry. Every name is folded to lower case
 * on add, has and create, so lookups ignore case.
 */
#include "kit/screenregistry.h"

#include <QWidget>

namespace mer::kit {

ScreenRegistry& ScreenRegistry::instance() {
    static ScreenRegistry registry;
    return registry;
}

void ScreenRegistry::add(const QString& screen, ScreenFactory factory) {
    // A second add under the same name, in any case, replaces the earlier factory.
    m_factories[screen.toLower()] = std::move(factory);
}

void ScreenRegistry::add(std::initializer_list<ScreenDecl> screens) {
    for (const ScreenDecl& s : screens)
        add(s.screen, s.make);
}

bool ScreenRegistry::has(const QString& screen) const {
    return m_factories.count(screen.toLower()) > 0;
}

QWidget* ScreenRegistry::create(const QString& screen, ScreenHost& host) const {
    const auto it = m_factories.find(screen.toLower());
    if (it == m_factories.end())
        return nullptr;
    return it->second(host);
}

} // namespace mer::kit
