/*
 * One process-wide atomic flag: the first guard to flip it from false owns it until that guard is
 * destroyed.
 */
#include "maintenance/services/runguard.h"

#include <atomic>

using namespace Qt::StringLiterals;

namespace mer::maintenance {

const QString kAnotherRunning = u"กำลังสำรอง เรียกคืน หรือลบข้อมูลอยู่ กรุณารอให้เสร็จก่อน"_s;

namespace {
std::atomic<bool> g_running{false};
} // namespace

RunGuard::RunGuard() {
    bool expected = false;
    // Fails, leaving the flag set, while another guard holds it.
    m_acquired = g_running.compare_exchange_strong(expected, true);
}

RunGuard::~RunGuard() {
    if (m_acquired)
        g_running = false;
}

} // namespace mer::maintenance
