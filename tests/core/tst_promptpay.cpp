// The PromptPay payload against example payloads published with other
// PromptPay encoders (each CRC among them), and the ids the settings take.

#include "core/promptpay.h"
#include "moneyfixture.h"

#include <QTest>

using namespace Qt::StringLiterals;
using mer::amount;
using mer::Money;
namespace promptpay = mer::promptpay;

class TestPromptPay : public QObject {
    Q_OBJECT

private slots:
    void crcCheckValue();
    void publishedPayloads_data();
    void publishedPayloads();
    void nothingToPay_data();
    void nothingToPay();
    void ids_data();
    void ids();
};

// "123456789" is the standard check input for this CRC.
void TestPromptPay::crcCheckValue() {
    // The check value of CRC-16/CCITT-FALSE.
    QCOMPARE(promptpay::crc16("123456789"), quint16(0x29B1));
    // With no input bytes, the result is the CRC's initial register value, 0xFFFF.
    QCOMPARE(promptpay::crc16(""), quint16(0xFFFF));
}

// Each row gives the PromptPay id, biller id, reference and amount from the settings. An empty
// amount column means the payload carries no amount. Each expected string is compared whole, so
// any change in field order, length or the trailing checksum fails the row.
void TestPromptPay::publishedPayloads_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("biller");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("amount"); // empty: none
    QTest::addColumn<QString>("expected");

    QTest::newRow("mobile, 0.01")
        << u"0812345678"_s << QString() << QString() << u"0.01"_s
        << u"00020101021229370016A00000067701011101130066812345678530376454040.015802TH6304A0E7"_s;
    // Dashes typed in a mobile number must not reach the payload.
    QTest::newRow("mobile typed with dashes, 1.23")
        << u"081-234-5678"_s << QString() << QString() << u"1.23"_s
        << u"00020101021229370016A00000067701011101130066812345678530376454041.235802TH63047DDF"_s;
    QTest::newRow("mobile, no amount")
        << u"0899999999"_s << QString() << QString() << QString()
        << u"00020101021129370016A0000006770101110113006689999999953037645802TH63042195"_s;
    // An amount given as 1234 appears with two decimals, as the row name shows.
    QTest::newRow("tax id, 1234.00")
        << u"1234567890123"_s << QString() << QString() << u"1234"_s
        << u"00020101021229370016A00000067701011102131234567890123530376454071234.005802TH63046884"_s;
    QTest::newRow("e-wallet, 999999.99")
        << u"123456789012345"_s << QString() << QString() << u"999999.99"_s
        << u"00020101021229390016A000000677010111031512345678901234553037645409999999.995802TH63047796"_s;
    // The biller id wins over the PromptPay id; the reference is the sale's number.
    QTest::newRow("biller with reference")
        << u"0812345678"_s << u"099999999999990"_s << u"111222333444"_s << QString()
        << u"00020101021130550016A0000006770101120115099999999999990021211122233344453037645802TH63043EE7"_s;
}

void TestPromptPay::publishedPayloads() {
    QFETCH(QString, id);
    QFETCH(QString, biller);
    QFETCH(QString, reference);
    QFETCH(QString, amount);
    QFETCH(QString, expected);
    // An empty amount column becomes std::nullopt, meaning no amount. mer::amount is qualified
    // because the local string named amount hides it.
    const std::optional<Money> value = amount.isEmpty() ? std::nullopt : std::optional(mer::amount(amount));
    QCOMPARE(promptpay::payload({id, biller, reference}, value), expected);
}

// In every row here payload must return an empty string rather than a partial payload. The causes
// are: no usable id, a zero or negative amount, one below a satang, a biller id with no reference,
// a reference in Thai script, or a 14-digit biller id.
void TestPromptPay::nothingToPay_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("biller");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("amount");

    QTest::newRow("no id") << QString() << QString() << QString() << u"100"_s;
    QTest::newRow("12 digits") << u"081234567890"_s << QString() << QString() << u"100"_s;
    QTest::newRow("mobile without its 0") << u"8123456789"_s << QString() << QString() << u"100"_s;
    QTest::newRow("letters") << u"08123456AB"_s << QString() << QString() << u"100"_s;
    QTest::newRow("nothing due") << u"0812345678"_s << QString() << QString() << u"0"_s;
    // 0.004 is below one satang, so it counts as nothing due.
    QTest::newRow("less than a satang") << u"0812345678"_s << QString() << QString() << u"0.004"_s;
    QTest::newRow("owed to the customer") << u"0812345678"_s << QString() << QString() << u"-50"_s;
    QTest::newRow("biller without reference") << QString() << u"099999999999990"_s << QString() << u"100"_s;
    QTest::newRow("reference of Thai letters") << QString() << u"099999999999990"_s << u"ทดสอบ"_s << u"100"_s;
    QTest::newRow("short biller id") << QString() << u"09999999999999"_s << u"TS001"_s << u"100"_s;
}

void TestPromptPay::nothingToPay() {
    QFETCH(QString, id);
    QFETCH(QString, biller);
    QFETCH(QString, reference);
    QFETCH(QString, amount);
    // mer::amount is qualified because the fetched amount column hides it, and every row here has
    // a non-empty amount.
    QCOMPARE(promptpay::payload({id, biller, reference}, mer::amount(amount)), QString());
}

// checkId and checkBillerId return an empty string when the id is accepted, and an empty id passes
// both. checkId accepts a 10-digit mobile (dashes allowed), a 13-digit tax id and a 15-digit id.
// checkBillerId accepts only the 15-digit form.
void TestPromptPay::ids_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("billerAccepted");

    QTest::newRow("empty") << QString() << true << true;
    QTest::newRow("mobile") << u"0812345678"_s << true << false;
    QTest::newRow("mobile with dashes") << u"081-234-5678"_s << true << false;
    QTest::newRow("tax id") << u"0105555555555"_s << true << false;
    QTest::newRow("e-wallet, biller id") << u"099999999999990"_s << true << true;
    QTest::newRow("nine digits") << u"081234567"_s << false << false;
    QTest::newRow("letters") << u"ABCDEFGHIJ"_s << false << false;
    QTest::newRow("fourteen digits") << u"09999999999999"_s << false << false;
}

void TestPromptPay::ids() {
    QFETCH(QString, id);
    QFETCH(bool, accepted);
    QFETCH(bool, billerAccepted);
    // Only whether the returned text is empty is checked, not its wording.
    QCOMPARE(promptpay::checkId(id).isEmpty(), accepted);
    QCOMPARE(promptpay::checkBillerId(id).isEmpty(), billerAccepted);
}

QTEST_GUILESS_MAIN(TestPromptPay)
#include "tst_promptpay.moc"
