#pragma once
// One backup, restore or purge at a time in this program: each takes the
// guard before it starts and refuses to start while another holds it.

#include <QString>

namespace mer::maintenance {

extern const QString kAnotherRunning;

class RunGuard {
public:
    RunGuard();
    ~RunGuard();
    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;

    // False when another backup, restore or purge holds the guard.
    bool acquired() const { return m_acquired; }

private:
    bool m_acquired = false;
};

} // namespace mer::maintenance
