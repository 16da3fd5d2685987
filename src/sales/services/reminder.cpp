/*
 * Builds the print job of the reminder letter for one due of a stored sale, and maps a due's
 * Doctype to the letter's print target. reminderPrint reads the sale number and the due's Itemno
 * from the request, then the head and its dues, and asks reminderOf for that due's state and the
 * amount owed. A missing number, head or due, or a due with nothing left, gives nothing to print
 * with a warning, while database errors are failures. It then loads the company, makes the payment
 * code for the owed amount and loads the template. It fills the job with letterRow's single row,
 * the whole schedule with the head's Totalpay applied, the code and the company variables.
 */
#include "sales/services/reminder.h"

#include "core/documenttext.h"
#include "core/thaitext.h"
#include "printing/templatelibrary.h"
#include "sales/services/saleprint.h"
#include "sales/services/schedule.h"
#include "services/company.h"

using namespace Qt::StringLiterals;

namespace mer::sales {

namespace {

using printing::FieldType;

// The letter's one row: the sale's head as the letter names it and the due reminded of.
std::shared_ptr<printing::DataTable> letterRow(const db::Row& head, const SaleSubject& subject,
                                               const Reminder& reminder) {
    // The subject's column names pick the code, name and travel day of whichever sale kind is
    // printed, so one function serves tours and packages.
    const QString code = head.text(QString::fromLatin1(subject.codeColumn));
    const QString name = head.text(QString::fromLatin1(subject.nameColumn));
    // The subject line is the label, then the code after one space, then " : " and the name, each
    // part only when present. With code "T01" and an empty name it reads the label followed by "
    // T01".
    QString about = QString::fromUtf8(subject.label);
    if (!code.isEmpty())
        about += u' ' + code;
    if (!name.isEmpty())
        about += u" : "_s + name;
    // The fields the template reads from the frxDBDataset source; the values appended below must
    // keep this order and count (21).
    const std::vector<printing::Column> columns = {
        {u"Docno"_s, FieldType::Text},       {u"Days"_s, FieldType::Date},
        {u"Arcode"_s, FieldType::Text},      {u"Artitle"_s, FieldType::Text},
        {u"Arname"_s, FieldType::Text},      {u"Araddr1"_s, FieldType::Text},
        {u"Araddr2"_s, FieldType::Text},     {u"Artel"_s, FieldType::Text},
        {u"Subject"_s, FieldType::Text},     {u"Travelday"_s, FieldType::Date},
        {u"Totalall"_s, FieldType::Number},  {u"Totalpay"_s, FieldType::Number},
        {u"Remain"_s, FieldType::Number},    {u"Itemno"_s, FieldType::Integer},
        {u"Dueday"_s, FieldType::Date},      {u"Duemoney"_s, FieldType::Number},
        {u"Duepaid"_s, FieldType::Number},   {u"Dueleft"_s, FieldType::Number},
        {u"Duecomments"_s, FieldType::Text}, {u"Owed"_s, FieldType::Number},
        {u"Owedwords"_s, FieldType::Text},
    };
    auto table = std::make_shared<printing::DataTable>(columns);
    // An invalid or missing travel day goes in as a null QVariant, so the Date field prints blank
    // rather than an invalid date.
    const QDate travel = head.date(QString::fromLatin1(subject.travelColumn));
    const DueState& due = reminder.due;
    // Money values become doubles to fit the Number columns. Owedwords is the owed amount in
    // words, in parentheses.
    table->appendRow(QVariantList{head.text(u"Docno"_s),
                                  head.date(u"Days"_s),
                                  head.text(u"Arcode"_s),
                                  head.text(u"Artitle"_s),
                                  head.text(u"Arname"_s),
                                  head.text(u"Araddr1"_s),
                                  head.text(u"Araddr2"_s),
                                  head.text(u"Artel"_s),
                                  about,
                                  travel.isValid() ? QVariant(travel) : QVariant(),
                                  head.money(u"Totalall"_s).toDouble(),
                                  head.money(u"Totalpay"_s).toDouble(),
                                  head.money(u"Remain"_s).toDouble(),
                                  due.item,
                                  due.due.dueday,
                                  due.due.duemoney.toDouble(),
                                  due.paid.toDouble(),
                                  due.left.toDouble(),
                                  due.due.comments,
                                  reminder.owed.toDouble(),
                                  QString(u"( "_s + bahtText(reminder.owed) + u" )"_s)});
    return table;
}

} // namespace

// Trimming lets a padded Doctype such as "T " still match; any other code gives an empty target.
QString reminderTarget(QStringView doctype) {
    if (doctype.trimmed() == u"T")
        return kTourReminderTarget;
    if (doctype.trimmed() == u"P")
        return kPackageReminderTarget;
    return {};
}

Outcome<printing::PrintOutcome> reminderPrint(const printing::PrintRequest& request, const SaleTables& tables,
                                              const SaleSubject& subject) {
    using R = Outcome<printing::PrintOutcome>;
    using printing::PrintOutcome;
    // The key is trimmed and upper-cased before lookup, so a typed lower-case number finds the
    // stored document.
    const QString docno = request.key.trimmed().toUpper();
    if (docno.isEmpty())
        return PrintOutcome::nothing(documentText::noNumber);
    bool numbered = false;
    // A secondKey that is not an integer, or is below 1, means no due was chosen.
    const int item = request.secondKey.trimmed().toInt(&numbered);
    if (!numbered || item < 1)
        return PrintOutcome::nothing(kNoDueChosen);
    // An Outcome holding an optional row: an error is a failure, while an absent row is only
    // nothing to print.
    auto head = db::findByKey(request.db, db::tableDef(tables.head), {docno});
    if (!head)
        return R::failed(head.error());
    if (!*head)
        return PrintOutcome::nothing(documentText::notStoredForPrint);
    auto dues = loadDues(request.db, tables, docno);
    if (!dues)
        return R::failed(dues.error());
    // The head's Totalpay is the sum already paid, which reminderOf and applyPaid spread over the
    // dues.
    const Money paid = (*head)->money(u"Totalpay"_s);
    const auto reminder = reminderOf(*dues, paid, item);
    if (!reminder)
        return PrintOutcome::nothing(kNoSuchDue.arg(item).arg(docno));
    // A due with zero or less left is paid in full, so no letter is made for it.
    if (reminder->due.left <= Money())
        return PrintOutcome::nothing(kDuePaid.arg(item).arg(docno));
    auto company = services::loadCompany(request.db);
    if (!company)
        return R::failed(company.error());
    // Without a stored company a default record is used, so the letter still prints with blank
    // company fields.
    const services::CompanyRecord firm = company->value_or(services::CompanyRecord());
    // The code carries reminder->owed, which covers this due and every earlier due still unpaid,
    // not only this due's own remainder.
    auto code = codeFor(firm, docno, reminder->owed);
    if (!code)
        return R::failed(code.error());

    auto report = printing::loadTemplate(kReminderTemplate, request.dataFolder);
    if (!report)
        return R::failed(report.error());
    printing::PrintJob job(*report);
    job.addSource(u"frxDBDataset"_s, letterRow(**head, subject, *reminder));
    // The schedule lists every due with the paid sum applied, not only the reminded one.
    job.addSource(u"Paydue"_s, dueSource(applyPaid(*dues, paid), docno));
    addPaymentCode(job, *code);
    job.setVariable(u"CompanyName"_s, request.companyName);
    job.setVariable(u"Title"_s, kReminderTitle);
    // Keeps only the parts that are not blank, trimmed, joined by `between`. For example {"", " 12
    // Road "} gives "12 Road".
    const auto joined = [](const QStringList& parts, const QString& between) {
        QStringList kept;
        for (const QString& p : parts)
            if (!p.trimmed().isEmpty())
                kept << p.trimmed();
        return kept.join(between);
    };
    job.setVariable(u"CompanyAddr"_s, joined({firm.addr1, firm.addr2}, u" "_s));
    // Telephone, fax and mail each get their label only when present; the web address goes in as
    // it stands. Parts are separated by two spaces.
    job.setVariable(u"CompanyContact"_s,
                    joined({firm.tel.trimmed().isEmpty() ? QString() : u"โทรศัพท์ "_s + firm.tel,
                            firm.fax.trimmed().isEmpty() ? QString() : u"แฟกซ์ "_s + firm.fax,
                            firm.mail.trimmed().isEmpty() ? QString() : u"อีเมล "_s + firm.mail, firm.web},
                           u"  "_s));
    job.setVariable(u"CompanyTel"_s, firm.tel);
    job.pictureFolder = request.pictureFolder;
    // documentNumber is the normalised number, not the raw key.
    job.documentNumber = docno;
    return PrintOutcome::of(std::move(job));
}

} // namespace mer::sales
