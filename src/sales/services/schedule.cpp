/*
 * Works out a sale's payment schedule from plain values: it proposes dues from the company's or
 * the tour's terms, refits them to a changed total, checks them before a save, and spreads the sum
 * paid over the stored dues. applyPaid is the hub. It numbers the stored dues in list order, sorts
 * them by day, then fills them with the payment earliest first. dueNow, amountDueNow, reminderOf
 * and overdueAsOf all read that one result, so they agree on which due a payment covers.
 */
#include "sales/services/schedule.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace mer::sales {

namespace {

QString dayText(const QDate& day) {
    return day.toString(u"dd/MM/yyyy"_s);
}

// The stored dues with their place among them, in date order (ties keep
// their order; a due without its day comes last).
QList<DueState> storedInDateOrder(const QList<SaleDue>& dues) {
    QList<DueState> out;
    // Numbers are given before the sort, so a due keeps its place in the list even when its day
    // moves it; reminderOf matches on that number.
    int item = 0;
    for (const SaleDue& d : dues)
        if (d.stored())
            out.append({++item, d, {}, {}});
    std::stable_sort(out.begin(), out.end(), [](const DueState& a, const DueState& b) {
        // A dated due sorts before an undated one; two undated dues have equal invalid dates, so
        // the stable sort keeps their order.
        if (a.due.dueday.isValid() != b.due.dueday.isValid())
            return a.due.dueday.isValid();
        return a.due.dueday < b.due.dueday;
    });
    return out;
}

} // namespace

ScheduleTerms withTourTerms(ScheduleTerms company, double tourRate, qint64 tourBalanceDays) {
    if (tourRate > 0.0)
        company.depositRate = tourRate;
    if (tourBalanceDays > 0)
        company.balanceDays = static_cast<int>(tourBalanceDays);
    return company;
}

Money depositOf(Money total, double rate) {
    // Written as !(rate > 0) so a NaN rate also gives no deposit.
    if (!(rate > 0.0) || total <= Money())
        return {};
    // The exact share first (to the ten-thousandth), so that a rate that
    // divides the total evenly is not pushed up a baht by the double's noise.
    const qint64 units = total.percent(rate).units();
    // Rounds up to a whole baht: 30% of 10,001 baht is 3,000.30, which becomes 3,001. The min then
    // caps a rate above 100 at the total.
    const qint64 baht = (units + Money::Scale - 1) / Money::Scale;
    return std::min(Money::fromUnits(baht * Money::Scale), total);
}

QList<SaleDue> proposeDues(Money total, const QDate& saleDay, const QDate& travelDay,
                           const ScheduleTerms& terms) {
    if (total <= Money())
        return {};
    const QDate depositDay = saleDay.addDays(terms.depositDays);
    // Without a travel day the balance day equals the deposit day, which sends the sale down the
    // single-due branch below.
    const QDate balanceDay = travelDay.isValid() ? travelDay.addDays(-terms.balanceDays) : depositDay;
    const Money deposit = depositOf(total, terms.depositRate);
    // Sale on 10 Mar, 7 deposit days, travel on 20 Mar, 14 balance days: the deposit falls on 17
    // Mar and the balance on 6 Mar. Since 6 Mar is not after 17 Mar, one due is made on 6 Mar and
    // then moved to the sale day, 10 Mar.
    if (deposit.isZero() || deposit >= total || balanceDay <= depositDay) {
        // All at once: by the earlier day, not before the sale.
        QDate day = deposit.isZero() ? balanceDay : std::min(depositDay, balanceDay);
        if (saleDay.isValid() && day < saleDay)
            day = saleDay;
        return {{day, total, kWholeComment}};
    }
    return {{depositDay, deposit, kDepositComment}, {balanceDay, total - deposit, kBalanceComment}};
}

std::optional<QList<SaleDue>> followTotal(QList<SaleDue> dues, Money total) {
    // `others` sums every stored due before the last stored one. Unstored entries are passed
    // through untouched.
    int last = -1;
    Money others;
    for (int i = 0; i < dues.size(); ++i)
        if (dues.at(i).stored()) {
            if (last >= 0)
                others += dues.at(last).duemoney;
            last = i;
        }
    // Dues of 3,000 and 7,000 with a new total of 12,000 make the last due 9,000. No stored due,
    // or others of 12,000 or more, would leave nothing positive for the last due, so the result is
    // nullopt.
    if (last < 0 || others >= total)
        return std::nullopt;
    dues[last].duemoney = total - others;
    return dues;
}

ScheduleCheck checkDues(const QList<SaleDue>& dues, Money total, const QDate& travelDay) {
    ScheduleCheck check;
    Money sum;
    // `item` counts stored dues in list order, not date order; the messages show that number.
    int item = 0;
    bool any = false;
    for (const SaleDue& d : dues) {
        if (!d.stored())
            continue;
        any = true;
        ++item;
        if (!d.dueday.isValid()) {
            check.refusal = u"กำหนดชำระงวดที่ %1 ไม่มีวันที่โปรดตรวจสอบ"_s.arg(item);
            return check;
        }
        sum += d.duemoney;
        // Only the first due past the travel day is asked about. An invalid travel day turns the
        // question off.
        if (check.question.isEmpty() && travelDay.isValid() && d.dueday > travelDay)
            check.question = u"กำหนดชำระงวดที่ %1 วันที่ %2 เลยวันเดินทาง %3 ต้องการบันทึกหรือไม่?"_s.arg(item).arg(
                dayText(d.dueday), dayText(travelDay));
    }
    // When no stored due exists, `any` stays false and the total is not compared. A mismatch
    // clears the question so the save is refused without asking first.
    if (any && sum != total) {
        check.refusal = u"ยอดกำหนดชำระรวม %1 บาท ไม่เท่ากับยอดขาย %2 บาท โปรดตรวจสอบ"_s.arg(sum.toDisplay(),
                                                                                         total.toDisplay());
        check.question.clear();
    }
    return check;
}

QString scheduleRefusal(const SaleRecord& sale) {
    return checkDues(sale.dues, sale.head.money(u"Totalall"_s), QDate()).refusal;
}

QList<DueState> applyPaid(const QList<SaleDue>& dues, Money paid) {
    QList<DueState> states = storedInDateOrder(dues);
    // A negative paid counts as 0. Dues of 3,000 and 7,000 with 5,000 paid become paid 3,000, left
    // 0, then paid 2,000, left 5,000. Money beyond the last due stays in `rest` and is dropped.
    Money rest = std::max(paid, Money());
    for (DueState& s : states) {
        s.paid = std::min(rest, s.due.duemoney);
        s.left = s.due.duemoney - s.paid;
        rest -= s.paid;
    }
    return states;
}

QList<DueState> applyPayments(const QList<SaleDue>& dues, const QList<SalePayment>& payments) {
    Money paid;
    for (const SalePayment& p : payments)
        if (p.stored())
            paid += p.paymoney;
    return applyPaid(dues, paid);
}

std::optional<DueState> dueNow(const QList<SaleDue>& dues, Money paid) {
    for (const DueState& s : applyPaid(dues, paid))
        if (s.left > Money())
            return s;
    return std::nullopt;
}

Money amountDueNow(const QList<SaleDue>& dues, Money paid, Money remain) {
    const bool scheduled = std::any_of(dues.begin(), dues.end(), [](const SaleDue& d) { return d.stored(); });
    // With no stored dues the sale's remainder is asked for, never below 0.
    if (!scheduled)
        return std::max(remain, Money());
    const auto now = dueNow(dues, paid);
    return now ? now->left : Money();
}

std::optional<Reminder> reminderOf(const QList<SaleDue>& dues, Money paid, int item) {
    Money owed;
    for (const DueState& s : applyPaid(dues, paid)) {
        // `owed` adds what is left of every due up to and including `item` in date order. In the
        // example above, item 2 owes 5,000. An unknown item returns nullopt.
        owed += s.left;
        if (s.item == item)
            return Reminder{s, owed};
    }
    return std::nullopt;
}

Overdue overdueAsOf(const QList<SaleDue>& dues, Money paid, const QDate& day) {
    Overdue out;
    for (const DueState& s : applyPaid(dues, paid)) {
        if (!s.overdueOn(day))
            continue;
        out.amount += s.left;
        // The states come in date order, so the first overdue one sets `since`; `days` is not
        // negative because its day is on or before `day`.
        if (!out.since.isValid()) {
            out.since = s.due.dueday;
            out.days = s.due.dueday.daysTo(day);
        }
    }
    return out;
}

} // namespace mer::sales
