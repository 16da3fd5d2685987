/*
 * Adds the payment parts of a sale's printed forms: the schedule of dues with payments applied and
 * a PromptPay QR code of the amount to pay. saleForm describes a form whose completion step calls
 * addPaymentSchedule. That step reads the head and dues and adds the Paydue source, then
 * paymentCode works out the amount due now and codeFor builds the payload and its picture.
 * addPaymentCode puts the code into the job both as variables and as the Paycode source. The
 * reminder letter reuses codeFor, dueSource and addPaymentCode with its own amount.
 */
#include "sales/services/saleprint.h"

#include "core/promptpay.h"
#include "printtargets/qrpicture.h"
#include "printtargets/recordtable.h"
#include "sales/services/schedule.h"
#include "services/company.h"

using namespace Qt::StringLiterals;

namespace mer::sales {

printing::DocumentForm saleForm(const SaleTables& tables, const QString& view, const QString& templateName,
                                const QString& orderBy) {
    // The completion lambda captures `tables` by reference, so the SaleTables passed in must
    // outlive the returned form.
    return {.view = view,
            .orderBy = orderBy,
            .templateName = templateName,
            .headTable = QString::fromLatin1(tables.head),
            .wordsColumn = u"Totalall"_s,
            .complete = [&tables](printing::PrintJob& job, const printing::PrintRequest& request) {
                return addPaymentSchedule(job, request.db, tables, request.key.trimmed().toUpper());
            }};
}

Outcome<PaymentCode> codeFor(const services::CompanyRecord& firm, const QString& docno, Money amount) {
    PaymentCode code;
    code.payee = firm.name;
    code.amount = amount;
    // A payload is built only for an amount above zero. For zero or less it stays empty and that
    // empty payload is handed to qrPictureFile.
    if (code.amount > Money())
        code.payload = promptpay::payload({firm.promptpayId, firm.billerId, docno}, code.amount);
    auto picture = printing::qrPictureFile(code.payload);
    if (!picture)
        return Outcome<PaymentCode>::carry(picture);
    code.picture = *picture;
    return code;
}

// Head, dues and company are all read before the head is checked. A sale that is not stored gives
// an empty PaymentCode, which addPaymentCode prints as no code.
Outcome<PaymentCode> paymentCode(const db::Database& db, const SaleTables& tables, const QString& docno) {
    using R = Outcome<PaymentCode>;
    auto head = db::findByKey(db, db::tableDef(tables.head), {docno});
    if (!head)
        return R::failed(head.error());
    auto dues = loadDues(db, tables, docno);
    if (!dues)
        return R::failed(dues.error());
    auto company = services::loadCompany(db);
    if (!company)
        return R::failed(company.error());
    if (!*head)
        return PaymentCode();
    // The amount comes from amountDueNow, using the dues with the head's Totalpay and Remain.
    return codeFor(company->value_or(services::CompanyRecord()), docno,
                   amountDueNow(*dues, (*head)->money(u"Totalpay"_s), (*head)->money(u"Remain"_s)));
}

std::shared_ptr<printing::DataTable> dueSource(const QList<DueState>& states, const QString& docno) {
    // A Paydue table with one row per due state. The lambda maps each column name to its value and
    // returns null for any other column. Paid and Left are declared as Number columns.
    return printing::recordTable(
        u"Paydue", states.size(),
        [&](qsizetype row, const QString& column) -> QVariant {
            const DueState& s = states.at(row);
            if (column == u"Itemno")
                return s.item;
            if (column == u"Dueday")
                return s.due.dueday;
            if (column == u"Duemoney")
                return s.due.duemoney.toDouble();
            if (column == u"Comments")
                return s.due.comments;
            if (column == u"Paid")
                return s.paid.toDouble();
            if (column == u"Left")
                return s.left.toDouble();
            if (column == u"Docno")
                return docno;
            return {};
        },
        {{u"Paid"_s, printing::FieldType::Number}, {u"Left"_s, printing::FieldType::Number}});
}

void addPaymentCode(printing::PrintJob& job, const PaymentCode& code) {
    // A code counts as printed only when it has a picture file. Without one, the caption, payee
    // and amount are blank, while Qrcode and Qrpayload keep their values.
    const bool printed = !code.picture.isEmpty();
    const QList<std::pair<QString, QString>> values = {
        {u"Qrcode"_s, code.picture},
        {u"Qrpayload"_s, code.payload},
        {u"Qrcaption"_s, printed ? kScanToPay : QString()},
        {u"Qrpayee"_s, printed ? code.payee : QString()},
        {u"Qramount"_s, printed ? u"%1 บาท"_s.arg(code.amount.toDisplay()) : QString()}};
    std::vector<printing::Column> columns;
    QVariantList row;
    // Each value is set both as a job variable and as a Text column of the Paycode row.
    for (const auto& [name, value] : values) {
        job.setVariable(name, value);
        columns.push_back({name, printing::FieldType::Text});
        row << value;
    }
    // One row when there is a code, so that a form without one prints nothing of it.
    auto paycode = std::make_shared<printing::DataTable>(columns);
    if (printed)
        paycode->appendRow(row);
    job.addSource(u"Paycode"_s, paycode);
}

Status addPaymentSchedule(printing::PrintJob& job, const db::Database& db, const SaleTables& tables,
                          const QString& docno) {
    auto head = db::findByKey(db, db::tableDef(tables.head), {docno});
    if (!head)
        return Status::failure(head.error());
    auto dues = loadDues(db, tables, docno);
    if (!dues)
        return Status::failure(dues.error());
    // A sale without a stored head shows its dues with nothing paid.
    const Money paid = *head ? (*head)->money(u"Totalpay"_s) : Money();
    job.addSource(u"Paydue"_s, dueSource(applyPaid(*dues, paid), docno));
    // paymentCode reads the head and dues again on its own, and its failure fails the whole
    // completion.
    auto code = paymentCode(db, tables, docno);
    if (!code)
        return Status::failure(code.error());
    addPaymentCode(job, *code);
    return {};
}

} // namespace mer::sales
