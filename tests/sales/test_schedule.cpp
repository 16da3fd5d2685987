// The payment schedule's rules, table by table: the proposal, the dues
// following the total, the checks of a save, payments applied in date order,
// the amount due now and what is overdue on a day.

#include "core/moneyfixture.h"
#include "sales/services/schedule.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace mer;
using sales::SaleDue;

namespace {

// Dues written as "yyyy-MM-dd amount; ...", a due without its day as "- amount".
QList<SaleDue> dues(const QString& text) {
    // Splits on semicolons, skipping empty parts so an empty text gives no dues; each part's first
    // word is the ISO day and the second the amount. A "-" day parses to an invalid QDate, which
    // stands for a due without its day, and memos are left empty.
    QList<SaleDue> out;
    for (const QString& part : text.split(u';', Qt::SkipEmptyParts)) {
        const QStringList f = part.trimmed().split(u' ');
        out.append({QDate::fromString(f.at(0), Qt::ISODate), amount(f.at(1)), {}});
    }
    return out;
}

// Writes each due back as ISO day and amount; toDecimalString gives four decimals, so 6420 reads
// "6420.0000", and an invalid day writes as nothing.
QString written(const QList<SaleDue>& list) {
    QStringList out;
    for (const SaleDue& d : list)
        out << d.dueday.toString(Qt::ISODate) + u' ' + d.duemoney.toDecimalString();
    return out.join(u"; "_s);
}

QDate day(const char* iso) {
    return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

} // namespace

class ScheduleTest : public QObject {
    Q_OBJECT
private slots:
    void proposal_data();
    void proposal();
    void tourTermsOverrideTheCompany();
    void followsTheTotal_data();
    void followsTheTotal();
    void checks_data();
    void checks();
    void paymentsGoToTheEarliestDues();
    void dueNowAndOverdue_data();
    void dueNowAndOverdue();
};

// First row worked: 30% of 21,400 is 6,420, due seven days after the sale on 19 December; the
// remaining 14,980 falls thirty days before 1 March 2027, on 30 January.
void ScheduleTest::proposal_data() {
    QTest::addColumn<QString>("total");
    QTest::addColumn<QDate>("travel");
    QTest::addColumn<double>("rate");
    QTest::addColumn<int>("depositDays");
    QTest::addColumn<int>("balanceDays");
    QTest::addColumn<QString>("expected");
    // Every sale is made on 12 December 2026.

    QTest::newRow("deposit and balance") << u"21400"_s << day("2027-03-01") << 30.0 << 7 << 30
                                         << u"2026-12-19 6420.0000; 2027-01-30 14980.0000"_s;
    // 25% of 10,000.50 is 2,500.125, rounded up to 2,501, which leaves 7,499.50 for the balance.
    QTest::newRow("deposit rounded up to the baht") << u"10000.50"_s << day("2027-03-01") << 25.0 << 7 << 30
                                                    << u"2026-12-19 2501.0000; 2027-01-30 7499.5000"_s;
    // 10% of 1,000.01 is 100.001, rounded up to 101; with zero days the deposit falls on the sale
    // day and the balance on the travel day.
    QTest::newRow("a share of a satang still takes a baht")
        << u"1000.01"_s << day("2027-03-01") << 10.0 << 0 << 0
        << u"2026-12-12 101.0000; 2027-03-01 899.0100"_s;
    QTest::newRow("no rate: all before travel")
        << u"21400"_s << day("2027-03-01") << 0.0 << 7 << 30 << u"2027-01-30 21400.0000"_s;
    QTest::newRow("whole total as deposit")
        << u"21400"_s << day("2027-03-01") << 100.0 << 7 << 30 << u"2026-12-19 21400.0000"_s;
    // Thirty days before 22 December is 22 November, earlier than the sale itself, so the whole
    // total falls on the sale day.
    QTest::newRow("late booking pays on the sale day")
        << u"21400"_s << day("2026-12-22") << 30.0 << 7 << 30 << u"2026-12-12 21400.0000"_s;
    // Thirty days before 18 January 2027 is 19 December, the deposit's own day, so the two dues
    // merge into one.
    QTest::newRow("balance on the deposit's day: one due")
        << u"21400"_s << day("2027-01-18") << 30.0 << 7 << 30 << u"2026-12-19 21400.0000"_s;
    QTest::newRow("no travel day") << u"21400"_s << QDate() << 30.0 << 7 << 30 << u"2026-12-19 21400.0000"_s;
    // A total of zero proposes no dues at all.
    QTest::newRow("nothing sold") << u"0"_s << day("2027-03-01") << 30.0 << 7 << 30 << QString();
}

// Beyond the exact schedule, each proposal must add up to the total (to nothing when empty) and
// pass the save checks without a refusal.
void ScheduleTest::proposal() {
    QFETCH(QString, total);
    QFETCH(QDate, travel);
    QFETCH(double, rate);
    QFETCH(int, depositDays);
    QFETCH(int, balanceDays);
    QFETCH(QString, expected);
    const QList<SaleDue> proposed =
        sales::proposeDues(amount(total), day("2026-12-12"), travel, {rate, depositDays, balanceDays});
    QCOMPARE(written(proposed), expected);
    Money sum;
    for (const SaleDue& d : proposed)
        sum += d.duemoney;
    QCOMPARE(sum, proposed.isEmpty() ? Money() : amount(total));
    QCOMPARE(sales::checkDues(proposed, amount(total), travel).refusal, QString());
}

// A nonzero rate and nonzero balance days from the tour replace the company's, zeros keep the
// company's, and the deposit days come from the company either way.
void ScheduleTest::tourTermsOverrideTheCompany() {
    const sales::ScheduleTerms company{30.0, 7, 30};
    const auto own = sales::withTourTerms(company, 50.0, 45);
    QCOMPARE(own.depositRate, 50.0);
    QCOMPARE(own.depositDays, 7);
    QCOMPARE(own.balanceDays, 45);
    const auto unset = sales::withTourTerms(company, 0.0, 0);
    QCOMPARE(unset.depositRate, 30.0);
    QCOMPARE(unset.balanceDays, 30);
}

// The last nonzero due takes up the change in total: 21,400 to 25,000 lifts 14,980 by 3,600 to
// 18,580, and 7,000 lowers it by 14,400 to 580. At 6,420 it would fall to zero, and no schedule is
// returned.
void ScheduleTest::followsTheTotal_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("after"); // "none": proposed anew

    QTest::newRow("total grows") << u"2026-12-19 6420; 2027-01-30 14980"_s << u"25000"_s
                                 << u"2026-12-19 6420.0000; 2027-01-30 18580.0000"_s;
    QTest::newRow("total shrinks") << u"2026-12-19 6420; 2027-01-30 14980"_s << u"7000"_s
                                   << u"2026-12-19 6420.0000; 2027-01-30 580.0000"_s;
    QTest::newRow("the deposit alone exceeds it")
        << u"2026-12-19 6420; 2027-01-30 14980"_s << u"6420"_s << u"none"_s;
    // The trailing zero due is passed over: 21,500 adds 100 to the 14,980 due, and the zero line
    // is kept as it was.
    QTest::newRow("a blank last line is not the last due")
        << u"2026-12-19 6420; 2027-01-30 14980; 2027-02-01 0"_s << u"21500"_s
        << u"2026-12-19 6420.0000; 2027-01-30 15080.0000; 2027-02-01 0.0000"_s;
    QTest::newRow("no schedule") << QString() << u"21400"_s << u"none"_s;
}

void ScheduleTest::followsTheTotal() {
    QFETCH(QString, before);
    QFETCH(QString, total);
    QFETCH(QString, after);
    const auto followed = sales::followTotal(dues(before), amount(total));
    QCOMPARE(followed ? written(*followed) : u"none"_s, after);
}

// A sum short of the total and a due without its day are refusals, while a due after the travel
// day only raises a question; the short row sums 6,420 + 14,000 = 20,420.
void ScheduleTest::checks_data() {
    QTest::addColumn<QString>("schedule");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("question");
    // A sale of 21,400 travelling on 1 March 2027.

    QTest::newRow("adds up") << u"2026-12-19 6420; 2027-01-30 14980"_s << QString() << QString();
    QTest::newRow("no schedule") << QString() << QString() << QString();
    QTest::newRow("blank lines are no dues") << u"2026-12-19 21400; - 0"_s << QString() << QString();
    QTest::newRow("short") << u"2026-12-19 6420; 2027-01-30 14000"_s
                           << u"ยอดกำหนดชำระรวม 20,420.00 บาท ไม่เท่ากับยอดขาย 21,400.00 บาท โปรดตรวจสอบ"_s
                           << QString();
    // The refusal names the due by its position in the list, here the second.
    QTest::newRow("a due without its day")
        << u"2026-12-19 6420; - 14980"_s << u"กำหนดชำระงวดที่ 2 ไม่มีวันที่โปรดตรวจสอบ"_s << QString();
    QTest::newRow("due on the travel day")
        << u"2026-12-19 6420; 2027-03-01 14980"_s << QString() << QString();
    QTest::newRow("due after travel")
        << u"2026-12-19 6420; 2027-03-02 14980"_s << QString()
        << u"กำหนดชำระงวดที่ 2 วันที่ 02/03/2027 เลยวันเดินทาง 01/03/2027 ต้องการบันทึกหรือไม่?"_s;
}

void ScheduleTest::checks() {
    QFETCH(QString, schedule);
    QFETCH(QString, refusal);
    QFETCH(QString, question);
    const sales::ScheduleCheck check =
        sales::checkDues(dues(schedule), amount(u"21400"_s), day("2027-03-01"));
    QCOMPARE(check.refusal, refusal);
    QCOMPARE(check.question, question);
}

// Items keep their typed position counting from one while the states come in date order, so the 19
// December due is item 2 yet comes first. Payments total 8,000: 6,420 clears it and 1,580 goes to
// the balance, leaving 13,400.
void ScheduleTest::paymentsGoToTheEarliestDues() {
    // Dues typed out of date order; a payment of 0 pays nothing.
    const QList<SaleDue> schedule = dues(u"2027-01-30 14980; 2026-12-19 6420"_s);
    const QList<sales::SalePayment> payments = {{day("2026-12-15"), {}, {}, amount(u"5000"_s)},
                                                {day("2026-12-20"), {}, {}, amount(u"0"_s)},
                                                {day("2027-01-02"), {}, {}, amount(u"3000"_s)}};
    const QList<sales::DueState> states = sales::applyPayments(schedule, payments);
    QCOMPARE(states.size(), 2);
    QCOMPARE(states.at(0).item, 2);
    QCOMPARE(states.at(0).paid, amount(u"6420"_s));
    QCOMPARE(states.at(0).left, Money());
    QCOMPARE(states.at(1).item, 1);
    QCOMPARE(states.at(1).paid, amount(u"1580"_s));
    QCOMPARE(states.at(1).left, amount(u"13400"_s));
    // More than is due leaves every due paid and nothing negative.
    for (const sales::DueState& s : sales::applyPaid(schedule, amount(u"30000"_s)))
        QCOMPARE(s.left, Money());
}

// Due now is what is left of the earliest unpaid due whatever the day; overdue adds up every
// unpaid due on or before the day and dates itself from the first of them.
void ScheduleTest::dueNowAndOverdue_data() {
    QTest::addColumn<QString>("schedule");
    QTest::addColumn<QString>("paid");
    QTest::addColumn<QDate>("asOf");
    QTest::addColumn<QString>("dueNow");
    QTest::addColumn<QString>("overdue");
    QTest::addColumn<QDate>("since");
    QTest::addColumn<int>("days");
    const QString both = u"2026-12-19 6420; 2027-01-30 14980"_s;
    // Without a schedule the sale's remainder (21,400 less what was paid) is due now.

    QTest::newRow("nothing paid, before the deposit's day")
        << both << u"0"_s << day("2026-12-18") << u"6420"_s << u"0"_s << QDate() << 0;
    // A due on its own day already counts as overdue, by zero days.
    QTest::newRow("on the deposit's day")
        << both << u"0"_s << day("2026-12-19") << u"6420"_s << u"6420"_s << day("2026-12-19") << 0;
    // 5,000 paid leaves 1,420 of the deposit, late by 22 days from 19 December to 10 January.
    QTest::newRow("part of the deposit paid")
        << both << u"5000"_s << day("2027-01-10") << u"1420"_s << u"1420"_s << day("2026-12-19") << 22;
    QTest::newRow("deposit paid, balance late")
        << both << u"6420"_s << day("2027-02-05") << u"14980"_s << u"14980"_s << day("2027-01-30") << 6;
    // 1,000 paid leaves 5,420 of the deposit plus the whole 14,980 late, 20,400 in all, counted 48
    // days from 19 December to 5 February.
    QTest::newRow("both late") << both << u"1000"_s << day("2027-02-05") << u"5420"_s << u"20400"_s
                               << day("2026-12-19") << 48;
    QTest::newRow("all paid") << both << u"21400"_s << day("2027-12-31") << u"0"_s << u"0"_s << QDate() << 0;
    QTest::newRow("no schedule") << QString() << u"400"_s << day("2027-12-31") << u"21000"_s << u"0"_s
                                 << QDate() << 0;
}

void ScheduleTest::dueNowAndOverdue() {
    QFETCH(QString, schedule);
    QFETCH(QString, paid);
    QFETCH(QDate, asOf);
    QFETCH(QString, dueNow);
    QFETCH(QString, overdue);
    QFETCH(QDate, since);
    QFETCH(int, days);
    const Money total = amount(u"21400"_s);
    const QList<SaleDue> list = dues(schedule);
    QCOMPARE(sales::amountDueNow(list, amount(paid), total - amount(paid)), amount(dueNow));
    // The day is passed in explicitly, so each row fixes the clock instead of the current date.
    const sales::Overdue late = sales::overdueAsOf(list, amount(paid), asOf);
    QCOMPARE(late.amount, amount(overdue));
    QCOMPARE(late.since, since);
    QCOMPARE(late.days, qint64(days));
}

QTEST_GUILESS_MAIN(ScheduleTest)
#include "test_schedule.moc"
