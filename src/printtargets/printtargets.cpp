/*
 * A registry of print targets, one per screen, kept in a single function-static instance. Every
 * method lower-cases the screen name before using it, so lookups ignore case. An unknown screen
 * gives nullptr, false or 0 rather than an error.
 */
#include "printtargets/printtargets.h"

namespace mer::printing {

PrintTargets& PrintTargets::instance() {
    static PrintTargets targets;
    return targets;
}

// Adding a screen again replaces its whole entry, which also resets thaiForm to false. setThaiForm
// must therefore come after add.
void PrintTargets::add(const QString& screen, PrintTarget target, bool needsKey, int tabs, int keys) {
    m_targets[screen.toLower()] = Entry{std::move(target), needsKey, tabs, keys};
}

// Has no effect on a screen that has not been added yet.
void PrintTargets::setThaiForm(const QString& screen) {
    const auto it = m_targets.find(screen.toLower());
    if (it != m_targets.end())
        it->second.thaiForm = true;
}

// The pointer refers into the registry's map entry, not to a copy of the target.
const PrintTarget* PrintTargets::find(const QString& screen) const {
    const auto it = m_targets.find(screen.toLower());
    return it == m_targets.end() ? nullptr : &it->second.target;
}

bool PrintTargets::needsKey(const QString& screen) const {
    const auto it = m_targets.find(screen.toLower());
    return it != m_targets.end() && it->second.needsKey;
}

int PrintTargets::tabCount(const QString& screen) const {
    const auto it = m_targets.find(screen.toLower());
    return it == m_targets.end() ? 0 : it->second.tabs;
}

int PrintTargets::keyCount(const QString& screen) const {
    const auto it = m_targets.find(screen.toLower());
    return it == m_targets.end() ? 0 : it->second.keys;
}

bool PrintTargets::hasThaiForm(const QString& screen) const {
    const auto it = m_targets.find(screen.toLower());
    return it != m_targets.end() && it->second.thaiForm;
}

// The names come out lower-case and in the map's sorted order.
QStringList PrintTargets::names() const {
    QStringList out;
    for (const auto& [name, entry] : m_targets)
        out << name;
    return out;
}

} // namespace mer::printing
