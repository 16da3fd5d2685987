/*
 * Spells amounts of money in Thai words and converts dates between the Christian and Buddhist
 * eras. bahtText splits the rounded amount into baht and satang: the baht go through numberWords,
 * which recurses over each million and hands every six-digit group to groupWords, whose last two
 * digits go to tensAndUnits; the satang go straight to tensAndUnits. The date functions share
 * splitDate for the fixed "dd/mm/yyyy" shape and the offset of 543 years.
 */
#include "thaitext.h"

#include <array>

using namespace Qt::StringLiterals;

namespace mer {

namespace {

constexpr int kBuddhistEraOffset = 543;

QString digitWord(int digit) {
    static const std::array<QString, 10> words = {
        QString(), u"หนึ่ง"_s, u"สอง"_s, u"สาม"_s, u"สี่"_s, u"ห้า"_s, u"หก"_s, u"เจ็ด"_s, u"แปด"_s, u"เก้า"_s,
    };
    // Callers pass only one decimal digit. Zero gives the empty string, so a zero place is left
    // unspoken.
    return words[digit];
}

// Tens and units of one group. "เอ็ด" is said only after a tens digit of the same
// group, so 101 is "หนึ่งร้อยหนึ่ง" while 21 is "ยี่สิบเอ็ด".
QString tensAndUnits(int n) {
    const int tens = n / 10;
    const int units = n % 10;
    QString words;
    // A tens digit of 1 writes only "สิบ", so 15 reads "สิบห้า", and 11 reads "สิบเอ็ด".
    if (tens == 2)
        words += u"ยี่"_s;
    else if (tens != 1)
        words += digitWord(tens);
    if (tens != 0)
        words += u"สิบ"_s;
    words += (units == 1 && tens != 0) ? u"เอ็ด"_s : digitWord(units);
    return words;
}

// Below one million.
QString groupWords(qint64 n) {
    static const std::array<QString, 4> places = {u"แสน"_s, u"หมื่น"_s, u"พัน"_s, u"ร้อย"_s};
    QString words;
    // The divisor starts at the hundred-thousands place. For 250310 the places give 2, 5, 0 and 3,
    // which read "สองแสนห้าหมื่นสามร้อย". The remaining 10 then adds "สิบ".
    qint64 divisor = 100000;
    for (const QString& place : places) {
        const int digit = static_cast<int>(n / divisor % 10);
        if (digit != 0)
            words += digitWord(digit) + place;
        divisor /= 10;
    }
    return words + tensAndUnits(static_cast<int>(n % 100));
}

// Each group of six digits above the first is followed by "ล้าน" and spelled by the
// same rules, so 21,000,000 is "ยี่สิบเอ็ดล้าน".
QString numberWords(quint64 n) {
    constexpr quint64 million = 1000000;
    if (n < million)
        return groupWords(static_cast<qint64>(n));
    // The quotient can itself exceed a million, so a million millions reads "หนึ่งล้านล้าน". A
    // remainder of zero adds no words.
    return numberWords(n / million) + u"ล้าน"_s + groupWords(static_cast<qint64>(n % million));
}

bool isAsciiDigits(QStringView text) {
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// Day, month and year texts of "dd/mm/yyyy", or false when the shape is different.
bool splitDate(QStringView text, QStringView& day, QStringView& month, QStringView& year) {
    if (text.size() != 10 || text[2] != u'/' || text[5] != u'/')
        return false;
    day = text.mid(0, 2);
    month = text.mid(3, 2);
    year = text.mid(6, 4);
    return isAsciiDigits(day) && isAsciiDigits(month) && isAsciiDigits(year);
}

} // namespace

QString bahtText(Money amount) {
    const Money rounded = amount.roundedTo2();
    if (rounded.isZero())
        return u"ศูนย์บาทถ้วน"_s;

    const qint64 units = rounded.units();
    // Negating in unsigned arithmetic keeps the smallest qint64 from overflowing.
    const quint64 magnitude = units < 0 ? 0 - static_cast<quint64>(units) : static_cast<quint64>(units);
    const quint64 baht = magnitude / Money::Scale;
    const int satang = static_cast<int>(magnitude % Money::Scale / 100);

    QString text;
    if (units < 0)
        text += u"ลบ"_s;
    // With no whole baht the baht words are skipped. 1.00 reads "หนึ่งบาทถ้วน".
    if (baht != 0) {
        text += numberWords(baht);
        text += satang == 0 ? u"บาทถ้วน"_s : u"บาท"_s;
    }
    if (satang != 0)
        text += tensAndUnits(satang) + u"สตางค์"_s;
    return text;
}

QString thaiMonthName(const QString& key) {
    static const std::array<QString, 12> names = {
        u"มกราคม"_s,  u"กุมภาพันธ์"_s, u"มีนาคม"_s,  u"เมษายน"_s, u"พฤษภาคม"_s,  u"มิถุนายน"_s,
        u"กรกฎาคม"_s, u"สิงหาคม"_s,  u"กันยายน"_s, u"ตุลาคม"_s,  u"พฤศจิกายน"_s, u"ธันวาคม"_s,
    };
    // Only the bare numbers are keys: "01", " 1" or "+1" name no month.
    if (key.isEmpty() || key.size() > 2 || key[0] == u'0' || !isAsciiDigits(key))
        return {};
    // The key is one or two ASCII digits with no leading zero, so toInt reads it exactly. Only the
    // range check remains.
    const int month = key.toInt();
    if (month < 1 || month > 12)
        return {};
    return names[month - 1];
}

QString thaiEraDate(const QString& ddmmyyyy) {
    QStringView day, month, year;
    if (!splitDate(ddmmyyyy, day, month, year))
        return ddmmyyyy;
    // The day and month texts are copied unchecked, so "31/02/2020" becomes "31/02/2563".
    return day + u'/' + month + u'/' + QString::number(year.toInt() + kBuddhistEraOffset);
}

QString formatDate(QDate date, DateStyle style) {
    if (!date.isValid())
        return {};
    // The year is zero-padded to four digits, so year 5 prints as "0005".
    const int year = date.year() + (style == DateStyle::BuddhistEra ? kBuddhistEraOffset : 0);
    const QChar zero = u'0';
    return u"%1/%2/%3"_s.arg(date.day(), 2, 10, zero).arg(date.month(), 2, 10, zero).arg(year, 4, 10, zero);
}

std::optional<int> christianYear(int buddhistYear) {
    if (buddhistYear < kFirstBuddhistYear || buddhistYear > kLastBuddhistYear)
        return std::nullopt;
    // Results run from 1857 to 2456.
    return buddhistYear - 543;
}

QString buddhistYearHint(int typed) {
    const QString range = u"ป้อนปีพุทธศักราช %1 ถึง %2"_s.arg(kFirstBuddhistYear).arg(kLastBuddhistYear);
    // This tests whether the typed year, read as Christian-era, lands in range. For 2026 the hint
    // offers 2569. For 1200, which gives 1743, only the range and an example are shown.
    if (christianYear(typed + 543))
        return u"ปี %1 เป็นปีคริสต์ศักราช %2 เช่น พ.ศ. %3"_s.arg(typed).arg(range).arg(typed + 543);
    return range + u" เช่น 2548"_s;
}

std::optional<QDate> parseDate(const QString& ddmmyyyy) {
    QStringView day, month, year;
    if (!splitDate(QStringView(ddmmyyyy).trimmed(), day, month, year))
        return std::nullopt;
    // QDate rejects impossible days such as 31/02, and this returns nullopt for them.
    const QDate date(year.toInt(), month.toInt(), day.toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

} // namespace mer
