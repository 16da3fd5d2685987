#pragma once
// The PromptPay payment code: the text of an EMVCo merchant-presented QR code
// as Thai banking apps read it, for an amount to pay to the agency's PromptPay
// id (a mobile number, a 13-digit tax or citizen number, a 15-digit e-wallet)
// or to its biller id with the sale's number as the reference. Drawing the
// code is the printing's business; this only writes its text.

#include "core/money.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

namespace mer::promptpay {

enum class IdKind { Mobile, TaxId, EWallet };

// The id's digits, spaces and dashes dropped ("081-234-5678" → "0812345678").
QString digitsOf(QStringView id);
// The kind of a PromptPay id by its digits: 10 digits starting with 0 (a
// mobile number), 13 (a tax or citizen number) or 15 (an e-wallet); nullopt
// for anything else.
std::optional<IdKind> idKind(QStringView id);
// The warning for a PromptPay id the company settings cannot take, or an
// empty text (an empty id is allowed: no code is printed).
QString checkId(QStringView id);
// The same for a biller id: empty, or 15 digits.
QString checkBillerId(QStringView billerId);

// Where a payment goes: the PromptPay id, or the biller id (preferred when
// set) with the reference the payer's bank passes on (the sale's number).
struct Payee {
    QString promptpayId;
    QString billerId;
    QString reference;
};

// The payload: payload format 01; point of initiation 12 (one payment of the
// amount) or 11 (no amount); the merchant account (tag 29: the PromptPay
// application and the id, a mobile number as 0066 and the number without its
// leading 0; tag 30: the bill payment application, the biller id and the
// reference); currency 764; the amount with two decimals; country TH; and
// the CRC over all of it. Empty when the payee has no usable id, the
// reference is not 1 to 20 letters and digits, or the amount is not above 0.
QString payload(const Payee& payee, std::optional<Money> amount);

// CRC-16/CCITT-FALSE (polynomial 0x1021, start 0xFFFF, no reflection).
quint16 crc16(QByteArrayView data);

} // namespace mer::promptpay
