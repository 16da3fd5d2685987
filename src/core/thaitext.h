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

// The years a field of the Buddhist era takes: this century and the next.
// Anything else, a Christian-era year typed by mistake (2026) included, is
// a slip of the keys.
inline constexpr int kFirstBuddhistYear = 2400;
inline constexpr int kLastBuddhistYear = 2999;
// The Christian-era year of a Buddhist-era one in that range, else nullopt.
std::optional<int> christianYear(int buddhistYear);
// What to say of a year outside the range: which era and which years are
// taken, with the Buddhist-era year meant when a Christian-era one was typed.
QString buddhistYearHint(int typed);

// Reads a Christian-era "dd/mm/yyyy" (blanks around it allowed); nullopt unless it
// has exactly that shape and names a real day.
std::optional<QDate> parseDate(const QString& ddmmyyyy);

} // namespace mer
