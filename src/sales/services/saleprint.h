#pragma once
// The booking and sale form of a stored sale, tour or package: the view's
// rows of the document into the form, the stored head's Totalall in Thai
// words as [Baht], whatever a screen may show unsaved; its payment schedule
// as the detail list "Paydue" and the PromptPay QR code of what is due now.

#include "core/money.h"
#include "printtargets/documentform.h"
#include "sales/services/salecommon.h"
#include "sales/services/schedule.h"

namespace mer::services {
struct CompanyRecord;
} // namespace mer::services

namespace mer::sales {

// The form of a sale kept in `tables`; its lines print in `orderBy` (a column
// list) when given, else in the view's order.
printing::DocumentForm saleForm(const SaleTables& tables, const QString& view, const QString& templateName,
                                const QString& orderBy = {});

// What a sale's QR code asks for and where it pays to.
struct PaymentCode {
    Money amount;    // due now (schedule.h: amountDueNow); 0 when nothing is
    QString payload; // the PromptPay text; empty when nothing is due or no id is set
    QString picture; // the code's picture file; empty without a payload
    QString payee;   // the company's name
};
// The code of the stored sale `docno` (its dues, what was paid and what
// remains) for the company's PromptPay or biller id.
Outcome<PaymentCode> paymentCode(const db::Database& db, const SaleTables& tables, const QString& docno);

// The code of `amount` for the company `firm`'s PromptPay or biller id, the
// sale `docno` the biller's reference; no payload when the amount is not
// above 0 or no id is set.
Outcome<PaymentCode> codeFor(const services::CompanyRecord& firm, const QString& docno, Money amount);

// The dues `states` (in the order given) as the source "Paydue": Itemno,
// Dueday, Duemoney, Comments, Paid, Left and the sale's Docno.
std::shared_ptr<printing::DataTable> dueSource(const QList<DueState>& states, const QString& docno);

// Qrcode (the picture file), Qrpayload, Qrcaption ("สแกนจ่ายด้วยแอปธนาคาร"),
// Qrpayee and Qramount both as variables of `job` (all empty when `code` has
// no picture) and as the one row of the source "Paycode" (no row then).
void addPaymentCode(printing::PrintJob& job, const PaymentCode& code);

// Adds a sale's schedule and code to `job`: the source "Paydue" (Itemno,
// Dueday, Duemoney, Comments, Paid, Left: the dues in date order with what
// the payments cover of each), and Qrcode (the picture file), Qrpayload,
// Qrcaption ("สแกนจ่ายด้วยแอปธนาคาร"), Qrpayee and Qramount both as
// variables (all empty when there is no code to print) and as the one row
// of the source "Paycode" (no row then).
Status addPaymentSchedule(printing::PrintJob& job, const db::Database& db, const SaleTables& tables,
                          const QString& docno);

// The caption under every printed code.
inline const QString kScanToPay = QStringLiteral("สแกนจ่ายด้วยแอปธนาคาร");

} // namespace mer::sales
