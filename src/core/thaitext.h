#pragma once

#include "core/money.h"

#include <QDate>
#include <QString>

#include <optional>

namespace mer {

// The amount in Thai words as printed under a document's total: "หนึ่งร้อยยี่สิบเอ็ดบาทหนึ่งสตางค์".
// The amount is first rounded to whole satang; zero reads "ศูนย์บาทถ้วน", an amount
// below one baht names only its satang, and a negative one is prefixed with "ลบ".
QString bahtText(Money amount);

// Thai name of a month keyed "1" to "12" (no leading zero); any other key gives "".
QString thaiMonthName(const QString& key);

// "dd/mm/yyyy" in the Christian era to the same text with the Buddhist-era year.
// Text of any other shape is returned unchanged: the caller shows it as it is.
QString thaiEraDate(const QString& ddmmyyyy);

enum class DateStyle { Christian, BuddhistEra };

// "dd/mm/yyyy", the year moved by 543 for the Buddhist era; "" for an invalid date.
QString formatDate(QDate date, DateStyle style);

// Reads a Christian-era "dd/mm/yyyy" (blanks around it allowed); nullopt unless it
// has exactly that shape and names a real day.
std::optional<QDate> parseDate(const QString& ddmmyyyy);

} // namespace mer
