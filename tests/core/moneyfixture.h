#pragma once

#include "core/money.h"

#include <QTest>

namespace mer {

// Lets QCOMPARE print both sides of a failed comparison as decimals.
inline char* toString(const Money& money) {
    return QTest::toString(money.toDecimalString());
}

// Fixture amounts are written as text; a typo in a table must not pass silently.
inline Money amount(const QString& text) {
    return Money::fromString(text).value();
}

} // namespace mer
