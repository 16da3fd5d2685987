/*
 * Tests the sale arithmetic: tax-type codes, the totals built from the lines total and discount,
 * and payments summed against the grand total. It also tests how a booking status decides the
 * seats held. Every amount goes through the fixture's amount(), so a typo in a table fails loudly.
 * Totals are compared as Money, so a failure prints decimals.
 */
#include "core/saletotals.h"
#include "moneyfixture.h"

#include <QTest>

using namespace Qt::StringLiterals;
using mer::amount;
using mer::Money;
using mer::PayType;
using mer::TaxType;

class TestSaleTotals : public QObject {
    Q_OBJECT

private slots:
    void taxType_data();
    void taxType();
    void totals_data();
    void totals();
    void unsetTypeKeepsDerivedTotals();
    void payments_data();
    void payments();
    void seatsHeld_data();
    void seatsHeld();
};

// taxTypeFromCode reads the leading digit of a label like "1 : text" or of a bare stored code, and
// taxTypeCode writes back the digit alone. An empty code, an unknown digit or a leading blank
// gives Unset, which is stored as an empty string.
void TestSaleTotals::taxType_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<TaxType>("type");
    QTest::addColumn<QString>("stored");

    QTest::newRow("included item") << u"1 : รวมใน"_s << TaxType::Included << u"1"_s;
    QTest::newRow("added item") << u"2 : แยกนอก"_s << TaxType::Added << u"2"_s;
    QTest::newRow("exempt item") << u"3 : ไม่คิด"_s << TaxType::Exempt << u"3"_s;
    QTest::newRow("stored code") << u"2"_s << TaxType::Added << u"2"_s;
    QTest::newRow("nothing chosen") << QString() << TaxType::Unset << QString();
    QTest::newRow("unknown digit") << u"4"_s << TaxType::Unset << QString();
    QTest::newRow("leading blank") << u" 1"_s << TaxType::Unset << QString();
}

void TestSaleTotals::taxType() {
    QFETCH(QString, code);
    QFETCH(TaxType, type);
    QFETCH(QString, stored);

    QCOMPARE(mer::taxTypeFromCode(code), type);
    QCOMPARE(mer::taxTypeCode(type), stored);
}

// computeSaleTotals rounds the lines total and the discount to satang, then takes net = total −
// discount. Included keeps net as the grand total and splits off tax = net × rate ÷ (100 + rate),
// rounded once to satang, leaving the rest as trade. Added uses net as trade and adds tax = net ×
// rate ÷ 100. Exempt sets trade and tax to zero and makes net the grand total.
void TestSaleTotals::totals_data() {
    QTest::addColumn<QString>("linesTotal");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<double>("rate");
    QTest::addColumn<TaxType>("type");
    QTest::addColumn<QString>("totalAmount");
    QTest::addColumn<QString>("totalTrade");
    QTest::addColumn<QString>("totalTax");
    QTest::addColumn<QString>("totalAll");

    // 10700 × 7 ÷ 107 = 700, which leaves a trade of 10000.
    QTest::newRow("10,700 included") << u"10700"_s << u"0"_s << 7.0 << TaxType::Included << u"10700"_s
                                     << u"10000"_s << u"700"_s << u"10700"_s;
    // 10700 × 7 ÷ 100 = 749, so the grand total is 11449.
    QTest::newRow("10,700 added") << u"10700"_s << u"0"_s << 7.0 << TaxType::Added << u"10700"_s << u"10700"_s
                                  << u"749"_s << u"11449"_s;
    QTest::newRow("10,700 exempt") << u"10700"_s << u"0"_s << 7.0 << TaxType::Exempt << u"10700"_s << u"0"_s
                                   << u"0"_s << u"10700"_s;
    QTest::newRow("1,070 included") << u"1070"_s << u"0"_s << 7.0 << TaxType::Included << u"1070"_s
                                    << u"1000"_s << u"70"_s << u"1070"_s;
    QTest::newRow("1,070 added") << u"1070"_s << u"0"_s << 7.0 << TaxType::Added << u"1070"_s << u"1070"_s
                                 << u"74.90"_s << u"1144.90"_s;
    // The discount comes off before the tax split: 1177 − 107 = 1070, of which 70 is tax.
    // totalAmount stays at 1177.
    QTest::newRow("discount before included tax") << u"1177"_s << u"107"_s << 7.0 << TaxType::Included
                                                  << u"1177"_s << u"1000"_s << u"70"_s << u"1070"_s;
    QTest::newRow("discount before added tax")
        << u"1070"_s << u"70"_s << 7.0 << TaxType::Added << u"1070"_s << u"1000"_s << u"70"_s << u"1070"_s;
    QTest::newRow("discount on an exempt sale")
        << u"1070"_s << u"70"_s << 7.0 << TaxType::Exempt << u"1070"_s << u"0"_s << u"0"_s << u"1000"_s;
    // 100 × 7 ÷ 107 = 6.5420...: trade takes what the rounded tax leaves.
    QTest::newRow("included tax rounded")
        << u"100"_s << u"0"_s << 7.0 << TaxType::Included << u"100"_s << u"93.46"_s << u"6.54"_s << u"100"_s;
    // Included tax just under a half satang (1,000.22 × 7 ÷ 107 = 65.43495...):
    // rounded to four decimals first it would carry over to the next satang.
    QTest::newRow("included tax just under a half satang")
        << u"1000.22"_s << u"0"_s << 7.0 << TaxType::Included << u"1000.22"_s << u"934.79"_s << u"65.43"_s
        << u"1000.22"_s;
    // 1.91 × 7 ÷ 107 = 0.12495..., just under a half satang, so tax is 0.12 and trade is 1.79.
    QTest::newRow("included tax of 1.91") << u"1.91"_s << u"0"_s << 7.0 << TaxType::Included << u"1.91"_s
                                          << u"1.79"_s << u"0.12"_s << u"1.91"_s;
    // 0.84 × 7 ÷ 107 = 0.05495..., so tax is 0.05 and trade is 0.79.
    QTest::newRow("included tax of 0.84") << u"0.84"_s << u"0"_s << 7.0 << TaxType::Included << u"0.84"_s
                                          << u"0.79"_s << u"0.05"_s << u"0.84"_s;
    // 0.50 × 7 ÷ 100 = 0.035. That is an exact half, so it rounds up to 0.04.
    QTest::newRow("added tax on a half satang")
        << u"0.50"_s << u"0"_s << 7.0 << TaxType::Added << u"0.50"_s << u"0.50"_s << u"0.04"_s << u"0.54"_s;
    // Before any tax, 1070.005 rounds to 1070.01 and the discount 0.004 rounds to 0.00. Then
    // 1070.01 × 0.07 = 74.9007 gives 74.90, and 1070.01 + 74.90 = 1144.91.
    QTest::newRow("inputs rounded to satang first")
        << u"1070.005"_s << u"0.004"_s << 7.0 << TaxType::Added << u"1070.01"_s << u"1070.01"_s << u"74.90"_s
        << u"1144.91"_s;
    // At a zero rate the included tax is zero, and the whole net is trade.
    QTest::newRow("zero rate") << u"500"_s << u"0"_s << 0.0 << TaxType::Included << u"500"_s << u"500"_s
                               << u"0"_s << u"500"_s;
    // A discount larger than the total is not clamped: net is -100, tax is -7 and the grand total
    // is -107.
    QTest::newRow("discount above the amount")
        << u"100"_s << u"200"_s << 7.0 << TaxType::Added << u"100"_s << u"-100"_s << u"-7"_s << u"-107"_s;
}

void TestSaleTotals::totals() {
    QFETCH(QString, linesTotal);
    QFETCH(QString, discount);
    QFETCH(double, rate);
    QFETCH(TaxType, type);
    QFETCH(QString, totalAmount);
    QFETCH(QString, totalTrade);
    QFETCH(QString, totalTax);
    QFETCH(QString, totalAll);

    const mer::SaleTotals t = mer::computeSaleTotals(amount(linesTotal), amount(discount), rate, type);
    QCOMPARE(t.totalAmount, amount(totalAmount));
    // totalReduce is just the discount rounded to satang, so it is checked against the input
    // column itself.
    QCOMPARE(t.totalReduce, amount(discount).roundedTo2());
    QCOMPARE(t.totalTrade, amount(totalTrade));
    QCOMPARE(t.totalTax, amount(totalTax));
    QCOMPARE(t.totalAll, amount(totalAll));
}

// With TaxType::Unset only the amount and discount are recomputed. The grand total, trade and tax
// carry over from the totals passed as the last argument. Each current field holds a different
// value, so a swapped field would show.
void TestSaleTotals::unsetTypeKeepsDerivedTotals() {
    mer::SaleTotals current;
    current.totalAmount = amount(u"1"_s);
    current.totalReduce = amount(u"2"_s);
    current.totalAll = amount(u"3"_s);
    current.totalTrade = amount(u"4"_s);
    current.totalTax = amount(u"5"_s);

    const mer::SaleTotals t =
        mer::computeSaleTotals(amount(u"1070"_s), amount(u"70"_s), 7.0, TaxType::Unset, current);
    QCOMPARE(t.totalAmount, amount(u"1070"_s));
    QCOMPARE(t.totalReduce, amount(u"70"_s));
    QCOMPARE(t.totalAll, current.totalAll);
    QCOMPARE(t.totalTrade, current.totalTrade);
    QCOMPARE(t.totalTax, current.totalTax);
}

// computePayments sums the payment rows into totalPay at satang precision, and remain is totalAll
// − totalPay. The sale is PaidInFull when remain is zero or below, and Outstanding otherwise.
void TestSaleTotals::payments_data() {
    QTest::addColumn<QString>("totalAll");
    QTest::addColumn<QStringList>("payments");
    QTest::addColumn<QString>("totalPay");
    QTest::addColumn<QString>("remain");
    QTest::addColumn<PayType>("payType");

    QTest::newRow("paid exactly") << u"1070"_s << QStringList{u"1000"_s, u"70"_s} << u"1070"_s << u"0"_s
                                  << PayType::PaidInFull;
    QTest::newRow("one baht short") << u"1070"_s << QStringList{u"1000"_s, u"69"_s} << u"1069"_s << u"1"_s
                                    << PayType::Outstanding;
    // Overpaying leaves a negative remain and still counts as paid in full.
    QTest::newRow("one baht over") << u"1070"_s << QStringList{u"1000"_s, u"71"_s} << u"1071"_s << u"-1"_s
                                   << PayType::PaidInFull;
    QTest::newRow("no payments") << u"1070"_s << QStringList{} << u"0"_s << u"1070"_s << PayType::Outstanding;
    QTest::newRow("blank payment rows")
        << u"1070"_s << QStringList{u"0"_s, u"0"_s} << u"0"_s << u"1070"_s << PayType::Outstanding;
    // A zero total with no payments counts as paid in full.
    QTest::newRow("nothing owed, nothing paid")
        << u"0"_s << QStringList{} << u"0"_s << u"0"_s << PayType::PaidInFull;
    // 99.995 comes to 100.00 at satang precision, so nothing remains. In the next row 99.99 leaves
    // 0.01 and stays outstanding.
    QTest::newRow("half satang short")
        << u"100"_s << QStringList{u"99.995"_s} << u"100"_s << u"0"_s << PayType::PaidInFull;
    QTest::newRow("satang short") << u"100"_s << QStringList{u"99.99"_s} << u"99.99"_s << u"0.01"_s
                                  << PayType::Outstanding;
}

void TestSaleTotals::payments() {
    QFETCH(QString, totalAll);
    QFETCH(QStringList, payments);
    QFETCH(QString, totalPay);
    QFETCH(QString, remain);
    QFETCH(PayType, payType);

    QList<Money> rows;
    for (const QString& p : payments)
        rows.append(amount(p));
    const mer::PaySummary s = mer::computePayments(amount(totalAll), rows);
    QCOMPARE(s.totalPay, amount(totalPay));
    QCOMPARE(s.remain, amount(remain));
    QCOMPARE(s.payType, payType);
    // The stored pay-type code is "2" for paid in full and "1" for outstanding.
    QCOMPARE(mer::payTypeCode(s.payType), payType == PayType::PaidInFull ? u"2"_s : u"1"_s);
}

// seatsHeld returns the quantity only for the status CNF, ignoring trailing blanks and matching
// case. Any other status, empty included, holds no seats. A negative quantity on a confirmed row
// passes through unchanged, so it gives seats back.
void TestSaleTotals::seatsHeld_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<double>("held");

    QTest::newRow("confirmed") << u"CNF"_s << 3.0 << 3.0;
    QTest::newRow("waiting list") << u"W/L"_s << 3.0 << 0.0;
    QTest::newRow("cancelled") << u"CNL"_s << 3.0 << 0.0;
    QTest::newRow("confirmed, blank-padded") << u"CNF "_s << 3.0 << 3.0;
    QTest::newRow("confirmed, negative gives back") << u"CNF"_s << -2.0 << -2.0;
    QTest::newRow("no status") << QString() << 3.0 << 0.0;
    QTest::newRow("lower case") << u"cnf"_s << 3.0 << 0.0;
}

void TestSaleTotals::seatsHeld() {
    QFETCH(QString, status);
    QFETCH(double, quantity);
    QFETCH(double, held);

    QCOMPARE(mer::seatsHeld(status, quantity), held);
}

QTEST_APPLESS_MAIN(TestSaleTotals)
#include "tst_saletotals.moc"
