#include "tours/saletour/saletourprint.h"

#include "core/thaitext.h"
#include "db/sql.h"
#include "printing/sqlsource.h"
#include "printing/templatelibrary.h"

using namespace Qt::StringLiterals;

namespace mer::tours {

Result<printing::PrintOutcome> saleTourPrint(const printing::PrintRequest& request) {
    using R = Result<printing::PrintOutcome>;
    const QString docno = request.key.trimmed().toUpper();
    auto q = db::run(request.db, u"SELECT * FROM View_saletour WHERE Docno = ?"_s, {docno});
    if (!q)
        return R::failure(q.error());
    auto rows = printing::readQuery(*q);
    if (!rows)
        return R::failure(rows.error());
    if ((*rows)->rowCount() == 0)
        return printing::PrintOutcome::nothing(saleNothingToPrint);
    // The words print the stored total, whatever a screen may show unsaved.
    auto total = db::scalar(request.db, u"SELECT Totalall FROM Saletourhead WHERE Docno = ?"_s, {docno});
    if (!total)
        return R::failure(total.error());
    auto report = printing::loadTemplate(u"saletour.xml"_s, request.dataFolder);
    if (!report)
        return R::failure(report.error());
    printing::PrintJob job(*report);
    job.addSource(u"frxDBDataset"_s, *rows);
    job.setVariable(u"CompanyName"_s, request.companyName);
    job.setVariable(u"Baht"_s, QString(u"( "_s + bahtText(db::money(*total)) + u" )"_s));
    job.pictureFolder = request.pictureFolder;
    job.documentNumber = docno;
    return printing::PrintOutcome::of(std::move(job));
}

void registerSaleTourPrintTargets() {
    printing::PrintTargets::instance().add(u"saletour"_s, saleTourPrint, true);
}

} // namespace mer::tours
