#pragma once

#include "core/money.h"

#include <QList>
#include <QString>
#include <QStringView>

namespace mer {

// Tax treatment of a sale document; the values are the codes stored in Saletaxtype.
enum class TaxType {
    Unset = 0,    // no item chosen: the derived totals are left as they were
    Included = 1, // "1": prices include the tax
    Added = 2,    // "2": tax is added on top
    Exempt = 3,   // "3": no tax
};

// The type of a drop-down item or stored code by its first character ("2 : แยกนอก").
TaxType taxTypeFromCode(QStringView code);
// "1", "2" or "3"; "" for Unset.
QString taxTypeCode(TaxType type);

struct SaleTotals {
    Money totalAmount; // sum of the lines
    Money totalReduce; // discount
    Money totalAll;    // what the customer owes
    Money totalTrade;  // value before tax
    Money totalTax;

    friend bool operator==(const SaleTotals&, const SaleTotals&) = default;
};

// Totals of a sale under its tax type. Every figure is rounded to two decimals before
// the next is derived from it, as the figures on the document are. With TaxType::Unset
// totalAll, totalTrade and totalTax are taken over from `current`.
SaleTotals computeSaleTotals(Money linesTotal, Money discount, double taxRate, TaxType type,
                             const SaleTotals& current = {});

enum class PayType {
    Outstanding = 1, // "1"
    PaidInFull = 2,  // "2"
};

// "1" or "2", as stored in Paytype.
QString payTypeCode(PayType type);

struct PaySummary {
    Money totalPay;
    Money remain;
    PayType payType = PayType::Outstanding;

    friend bool operator==(const PaySummary&, const PaySummary&) = default;
};

// Sum of the payment rows against the document total. Overpaying counts as paid in full
// and leaves a negative remainder; nothing left to pay (a zero total included) is paid in full.
PaySummary computePayments(Money totalAll, const QList<Money>& payments);

// Seats a stored sale takes from its tour: its quantity while confirmed ("CNF"), none
// while waiting-listed or cancelled. Quantities are not whole numbers by type, so
// neither is the result; a negative quantity gives seats back.
double seatsHeld(const QString& saleStatus, double saleQuan);

} // namespace mer
