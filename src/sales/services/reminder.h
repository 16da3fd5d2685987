#pragma once
// The reminder letter of one due of a stored sale, tour or package
// ("หนังสือแจ้งกำหนดชำระเงิน", template reminder.xml): to the customer of the
// sale, what is owed by the due's day (what is left of it and of every due
// before it, the payments applied in date order), the whole schedule, the
// PromptPay code of that amount and the agency's contact. The sale screens'
// schedule tab, the dues report's list of rows and `meridane-cli print
// <target> <docno> <itemno>` print it through the same target.

#include "core/outcome.h"
#include "printtargets/printtargets.h"
#include "sales/services/salecommon.h"

#include <QString>

namespace mer::sales {

// What a sale is for, as its letter names it: the words before the code,
// the head's code and name columns and its column of the travel day.
struct SaleSubject {
    const char* label;        // "รายการทัวร์"
    const char* codeColumn;   // "Tourcode"
    const char* nameColumn;   // "Tourname"
    const char* travelColumn; // "Beginday"
};

// The letter of the due request.secondKey (its Itemno) of the sale
// request.key. Nothing to print, with the warning, when the number or the
// due is not given or not stored, or the due is paid in full.
Outcome<printing::PrintOutcome> reminderPrint(const printing::PrintRequest& request, const SaleTables& tables,
                                              const SaleSubject& subject);

// The print targets of the letter: a due of a tour sale, of a package sale.
inline const QString kTourReminderTarget = QStringLiteral("saletourreminder");
inline const QString kPackageReminderTarget = QStringLiteral("salepackagereminder");
// The target of a due of the Doctype `doctype` ("T", "P" as in Paydue); empty for another.
QString reminderTarget(QStringView doctype);

inline const QString kReminderTemplate = QStringLiteral("reminder.xml");
inline const QString kReminderTitle = QStringLiteral("หนังสือแจ้งกำหนดชำระเงิน");
// %1 the due's Itemno, %2 the sale's number.
inline const QString kNoSuchDue = QStringLiteral("ไม่พบกำหนดชำระงวดที่ %1 ของเลขที่ %2 โปรดตรวจสอบ");
inline const QString kDuePaid = QStringLiteral("กำหนดชำระงวดที่ %1 ของเลขที่ %2 ชำระครบแล้ว");
inline const QString kNoDueChosen = QStringLiteral("ไม่มีการเลือกงวดที่ต้องการแจ้งโปรดตรวจสอบ");

} // namespace mer::sales
