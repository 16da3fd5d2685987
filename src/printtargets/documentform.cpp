/*
 * Turns a DocumentForm declaration into a print job. It normalises the number and reads the view's
 * rows for it. It can also read the head's stored total for the words. Then it loads the template,
 * binds the rows as "frxDBDataset", sets the variables and finally lets `complete` add the rest.
 * Every failure on the way returns as a failed outcome; no rows returns the not-stored warning.
 */
#include "printtargets/documentform.h"

#include "core/documenttext.h"
#include "core/thaitext.h"
#include "db/sql.h"
#include "printing/templatelibrary.h"

using namespace Qt::StringLiterals;

namespace mer::printing {

Outcome<PrintOutcome> printDocumentForm(const PrintRequest& request, const DocumentForm& form) {
    using R = Outcome<PrintOutcome>;
    // " so-001 " becomes "SO-001" before it is bound as the query parameter.
    const QString docno = request.key.trimmed().toUpper();
    // Without noNumber, an empty number still runs the query and normally ends in the not-stored
    // warning.
    if (docno.isEmpty() && !form.noNumber.isEmpty())
        return PrintOutcome::nothing(form.noNumber);
    // Table and column names come from the declaration, never from the request.
    QString sql = u"SELECT * FROM "_s + form.view + u" WHERE Docno = ?"_s;
    if (!form.orderBy.isEmpty())
        sql += u" ORDER BY "_s + form.orderBy;
    auto rows = readRows(request.db, sql, {docno}, form.hints);
    if (!rows)
        return R::failed(rows.error());
    if ((*rows)->rowCount() == 0)
        return PrintOutcome::nothing(documentText::notStoredForPrint);
    QString words;
    if (!form.wordsColumn.isEmpty()) {
        auto total = db::scalar(
            request.db,
            u"SELECT "_s + form.wordsColumn + u" FROM "_s + form.headTable + u" WHERE Docno = ?"_s, {docno});
        if (!total)
            return R::failed(total.error());
        // The words come from the head's stored column, wrapped as "( … )", not from the view's
        // rows.
        words = u"( "_s + bahtText(db::money(*total)) + u" )"_s;
    }
    auto report = loadTemplate(form.templateName, request.dataFolder);
    if (!report)
        return R::failed(report.error());
    PrintJob job(*report);
    // When set, arrange's table replaces the view's rows as the data source.
    job.addSource(u"frxDBDataset"_s, form.arrange ? form.arrange(**rows) : *rows);
    job.setVariable(u"CompanyName"_s, request.companyName);
    if (!form.wordsColumn.isEmpty())
        job.setVariable(u"Baht"_s, words);
    job.pictureFolder = request.pictureFolder;
    job.documentNumber = docno;
    // complete runs last, so it sees the job with its rows and variables already set and can add
    // to them or override them.
    if (form.complete) {
        if (auto done = form.complete(job, request); !done)
            return R::failed(done.error());
    }
    return PrintOutcome::of(std::move(job));
}

} // namespace mer::printing
