#pragma once
// A sale's payment schedule, without widgets or the database: the dues a new
// sale proposes, the checks a save makes, what the payments cover (applied to
// the dues in date order), what is due now and what is overdue on a day.
// The tour sale and the package sale screens, their prints, the dues report
// and the sample data share it.

#include "core/money.h"
#include "sales/services/salecommon.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace mer::sales {

// The agency's terms for a new sale's schedule (Company), or a tour's own.
struct ScheduleTerms {
    double depositRate = 0.0; // per cent of the total; 0: no deposit
    int depositDays = 0;      // the deposit falls due so many days after the sale
    int balanceDays = 0;      // the balance falls due so many days before travel
};

// The company's terms with a tour's own where it has them (a rate or days
// above 0; 0 stands for the company's).
ScheduleTerms withTourTerms(ScheduleTerms company, double tourRate, qint64 tourBalanceDays);

// The deposit of `total` at `rate` per cent, rounded up to the baht and never
// more than the total.
Money depositOf(Money total, double rate);

// The dues a sale of `total` proposes: the deposit, due `depositDays` after
// the sale day, and the balance, due `balanceDays` before the travel day.
// One due of the whole total when there is no deposit to take apart from
// the balance (no rate, a rate of 100 or more, or a balance that would fall
// due no later than the deposit: a late booking pays all at once, by the
// earlier of the two days and never before the sale day). Without a travel
// day the balance falls due with the deposit. Nothing for a total of 0.
QList<SaleDue> proposeDues(Money total, const QDate& saleDay, const QDate& travelDay,
                           const ScheduleTerms& terms);

// The comment of a proposed deposit, balance and single due.
inline const QString kDepositComment = QStringLiteral("มัดจำ");
inline const QString kBalanceComment = QStringLiteral("ส่วนที่เหลือ");
inline const QString kWholeComment = QStringLiteral("ชำระเต็มจำนวน");

// The schedule after the sale's total became `total`: the last stored due
// takes what the others leave, so the dues add up again. Nullopt when the
// others already come to the total or more (the schedule is proposed anew).
std::optional<QList<SaleDue>> followTotal(QList<SaleDue> dues, Money total);

// What a save says of a schedule: the refusal (a due without its day, or dues
// that do not add up to the total), else the question to confirm (a due after
// the travel day), else nothing. A sale without stored dues has no schedule
// and passes.
struct ScheduleCheck {
    QString refusal;
    QString question;
};
ScheduleCheck checkDues(const QList<SaleDue>& dues, Money total, const QDate& travelDay);

// The refusal a save of `sale` stops with for its schedule (its dues against
// the head's Totalall), or an empty text.
QString scheduleRefusal(const SaleRecord& sale);

// One stored due with what the payments cover of it.
struct DueState {
    int item = 0; // its place among the stored dues, from 1
    SaleDue due;
    Money paid;
    Money left;
    // Not fully paid and due on or before `day`.
    bool overdueOn(const QDate& day) const {
        return left > Money() && due.dueday.isValid() && due.dueday <= day;
    }
};

// The stored dues in date order (ties in their order), the payments that are
// stored applied to them from the earliest; a surplus stays unapplied.
QList<DueState> applyPayments(const QList<SaleDue>& dues, const QList<SalePayment>& payments);
// The same, for the sum of what was paid.
QList<DueState> applyPaid(const QList<SaleDue>& dues, Money paid);

// What the sale's QR code asks for: what is left of the earliest due that is
// not fully paid, or, without a schedule, what remains of the sale; 0 when
// nothing is due.
Money amountDueNow(const QList<SaleDue>& dues, Money paid, Money remain);
// The due that amount belongs to (nullopt without a schedule or when all is paid).
std::optional<DueState> dueNow(const QList<SaleDue>& dues, Money paid);

// What a reminder of the stored due `item` (from 1) asks for: that due with
// what the payments cover of it, and what is owed by its day (what is left of
// it and of every due before it in date order). Nullopt when the sale has no
// such due.
struct Reminder {
    DueState due;
    Money owed;
};
std::optional<Reminder> reminderOf(const QList<SaleDue>& dues, Money paid, int item);

// What was due on or before `day` and is not paid, and since when: the day of
// the earliest due not fully paid and the days from it to `day`.
struct Overdue {
    Money amount;
    QDate since;
    qint64 days = 0;
};
Overdue overdueAsOf(const QList<SaleDue>& dues, Money paid, const QDate& day);

} // namespace mer::sales
