#include "saletotals.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace mer {

namespace {

// The stored code of each tax type (the first character of the drop-down's item).
constexpr std::pair<TaxType, char16_t> kTaxTypeCodes[] = {
    {TaxType::Included, u'1'}, {TaxType::Added, u'2'}, {TaxType::Exempt, u'3'}};

} // namespace

TaxType taxTypeFromCode(QStringView code) {
    for (const auto& [type, c] : kTaxTypeCodes)
        if (!code.isEmpty() && code.front() == QChar(c))
            return type;
    return TaxType::Unset;
}

QString taxTypeCode(TaxType type) {
    for (const auto& [t, c] : kTaxTypeCodes)
        if (t == type)
            return QString(QChar(c));
    return {};
}

SaleTotals computeSaleTotals(Money linesTotal, Money discount, double taxRate, TaxType type,
                             const SaleTotals& current) {
    SaleTotals t = current;
    t.totalAmount = linesTotal.roundedTo2();
    t.totalReduce = discount.roundedTo2();
    const Money net = t.totalAmount - t.totalReduce;

    switch (type) {
    case TaxType::Included:
        // Rounded once, straight to satang: rounding to four decimals first could carry
        // a value just under a half satang over it.
        t.totalTax = net.scaled(taxRate, taxRate + 100.0, 2);
        t.totalTrade = net - t.totalTax;
        t.totalAll = net;
        break;
    case TaxType::Added:
        t.totalTrade = net;
        t.totalTax = net.scaled(taxRate, 100.0, 2);
        t.totalAll = t.totalTrade + t.totalTax;
        break;
    case TaxType::Exempt:
        // Deliberately zero rather than the net: an untaxed sale reports no trade value.
        t.totalTrade = Money();
        t.totalTax = Money();
        t.totalAll = net;
        break;
    case TaxType::Unset:
        break;
    }
    return t;
}

QString payTypeCode(PayType type) {
    return type == PayType::PaidInFull ? u"2"_s : u"1"_s;
}

PaySummary computePayments(Money totalAll, const QList<Money>& payments) {
    Money paid;
    for (Money payment : payments)
        paid += payment;

    PaySummary summary;
    summary.totalPay = paid.roundedTo2();
    summary.remain = totalAll.roundedTo2() - summary.totalPay;
    summary.payType = summary.remain > Money() ? PayType::Outstanding : PayType::PaidInFull;
    return summary;
}

double seatsHeld(const QString& saleStatus, double saleQuan) {
    return saleStatus.startsWith(u"CNF"_s) ? saleQuan : 0.0;
}

} // namespace mer
