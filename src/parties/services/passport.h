#pragma once

#include <QDate>

namespace mer::parties {

// A passport runs five years less a day from its issue: issued 15/03/2006, it
// expires 14/03/2011. One issued on 29 February expires on 28 February five
// years later, the day before the anniversary in a year without that day.
QDate passportExpiry(const QDate& issue);

} // namespace mer::parties
