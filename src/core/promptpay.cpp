/*
 * Builds the text of a PromptPay QR payment code as tag, two-digit length and value fields, and
 * checks the ids that go into it. digitsOf strips spaces and dashes, idKind classifies the
 * remaining digits, and the two check functions turn a failed classification into a warning.
 * payload takes the biller branch whenever the biller id has digits and the PromptPay id branch
 * otherwise. It then appends the fixed fields and the amount, and ends with the CRC of everything
 * up to and including the CRC's own tag and length.
 */
#include "core/promptpay.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace mer::promptpay {

namespace {

const QString kPromptPayApp = u"A000000677010111"_s;
const QString kBillPaymentApp = u"A000000677010112"_s;

// One element: its tag, its length in two digits, its value.
QString field(QStringView tag, const QString& value) {
    // The length counts QChars, padded to two digits: field("53", "764") gives "5303764".
    return tag.toString() + u"%1"_s.arg(value.size(), 2, 10, QChar(u'0')) + value;
}

bool allDigits(QStringView text) {
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A reference the banks pass on: upper-case letters and digits.
bool plainReference(QStringView text) {
    // One to twenty characters, only ASCII digits and A to Z; lower case fails here, so callers
    // upper-case first.
    return !text.isEmpty() && text.size() <= 20 && std::all_of(text.begin(), text.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z');
    });
}

} // namespace

QString digitsOf(QStringView id) {
    QString out;
    for (QChar c : id)
        if (c != u' ' && c != u'-')
            out += c;
    return out;
}

std::optional<IdKind> idKind(QStringView id) {
    const QString digits = digitsOf(id);
    if (!allDigits(digits))
        return std::nullopt;
    // Ten digits not starting with 0 fall through to nullopt.
    if (digits.size() == 10 && digits.startsWith(u'0'))
        return IdKind::Mobile;
    if (digits.size() == 13)
        return IdKind::TaxId;
    if (digits.size() == 15)
        return IdKind::EWallet;
    return std::nullopt;
}

QString checkId(QStringView id) {
    // An id that is empty after stripping is accepted; anything else must classify.
    if (digitsOf(id).isEmpty() || idKind(id))
        return {};
    return u"พร้อมเพย์ต้องเป็นเบอร์มือถือ 10 หลัก เลขประจำตัวผู้เสียภาษีหรือบัตรประชาชน 13 หลัก "
           u"หรือเลขวอลเล็ต 15 หลัก โปรดตรวจสอบ"_s;
}

QString checkBillerId(QStringView billerId) {
    const QString digits = digitsOf(billerId);
    if (digits.isEmpty() || (digits.size() == 15 && allDigits(digits)))
        return {};
    return u"รหัสผู้รับชำระ (Biller ID) ต้องเป็นตัวเลข 15 หลัก โปรดตรวจสอบ"_s;
}

QString payload(const Payee& payee, std::optional<Money> amount) {
    // The check is on the amount rounded to two decimals, so 0.004 baht rounds to zero and gives
    // an empty payload.
    if (amount && !(amount->roundedTo2() > Money()))
        return {};
    QString account;
    const QString biller = digitsOf(payee.billerId);
    if (!biller.isEmpty()) {
        // Trimmed and upper-cased before the check, so "ab12" is sent as "AB12".
        const QString reference = payee.reference.trimmed().toUpper();
        if (!checkBillerId(biller).isEmpty() || !plainReference(reference))
            return {};
        account =
            field(u"30", field(u"00", kBillPaymentApp) + field(u"01", biller) + field(u"02", reference));
    } else {
        const auto kind = idKind(payee.promptpayId);
        if (!kind)
            return {};
        const QString digits = digitsOf(payee.promptpayId);
        QString id;
        switch (*kind) {
        case IdKind::Mobile:
            // "0812345678" becomes "0066812345678": the leading 0 is dropped and 0066 put before
            // the rest.
            id = field(u"01", u"0066"_s + digits.mid(1));
            break;
        case IdKind::TaxId:
            id = field(u"02", digits);
            break;
        case IdKind::EWallet:
            id = field(u"03", digits);
            break;
        }
        account = field(u"29", field(u"00", kPromptPayApp) + id);
    }
    QString text =
        field(u"00", u"01"_s) + field(u"01", amount ? u"12"_s : u"11"_s) + account + field(u"53", u"764"_s);
    if (amount) {
        // Units are ten-thousandths, so dividing by 100 gives satang: 1234.5 baht is 12345000
        // units, 123450 satang, "1234.50".
        const qint64 satang = amount->roundedTo2().units() / 100;
        text += field(u"54", u"%1.%2"_s.arg(satang / 100).arg(satang % 100, 2, 10, QChar(u'0')));
    }
    // "6304" is the CRC field's own tag and length, and it is part of the text the CRC covers.
    text += field(u"58", u"TH"_s) + u"6304"_s;
    return text + u"%1"_s.arg(crc16(text.toLatin1()), 4, 16, QChar(u'0')).toUpper();
}

quint16 crc16(QByteArrayView data) {
    quint16 crc = 0xFFFF;
    // Each byte is XORed into the high byte, then shifted out bit by bit, XORing 0x1021 whenever
    // the top bit was set.
    for (const char byte : data) {
        crc ^= static_cast<quint16>(static_cast<quint8>(byte)) << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? static_cast<quint16>((crc << 1) ^ 0x1021) : static_cast<quint16>(crc << 1);
    }
    return crc;
}

} // namespace mer::promptpay
