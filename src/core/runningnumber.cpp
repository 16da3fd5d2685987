#include "runningnumber.h"

namespace mer {

QString formatRunningNumber(const QString& prefix, qint64 n, int width) {
    const QString digits = QString::number(n);
    const bool padded = n >= 0 && (width == 3 || width == 4 || width == 5 || width == 7);
    return prefix + (padded ? digits.rightJustified(width, u'0') : digits);
}

bool numberingOn(const QString& rundoc, bool documentScreen) {
    // A CHAR(1) column may come back blank-padded or empty; only the letter counts.
    const QString flag = rundoc.trimmed();
    return documentScreen ? flag != u'N' : flag == u'Y';
}

} // namespace mer
