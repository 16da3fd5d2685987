#pragma once
// A code or document number as it is stored and compared: blanks around it
// dropped, upper case. The one spelling of that rule for every service.

#include <QString>

namespace mer {

inline QString normalisedCode(const QString& code) {
    return code.trimmed().toUpper();
}

} // namespace mer
