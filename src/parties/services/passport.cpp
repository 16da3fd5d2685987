/*
 * Computes a passport's expiry from its issue date; an invalid issue date gives an invalid expiry.
 */
#include "parties/services/passport.h"

namespace mer::parties {

QDate passportExpiry(const QDate& issue) {
    if (!issue.isValid())
        return {};
    const QDate anniversary(issue.year() + 5, issue.month(), issue.day());
    if (anniversary.isValid())
        return anniversary.addDays(-1);
    return QDate(issue.year() + 5, 2, 28);
}

} // namespace mer::parties
