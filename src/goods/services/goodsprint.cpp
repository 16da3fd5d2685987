#include "goods/services/goodsprint.h"

#include "core/thaitext.h"
#include "db/sql.h"
#include "printing/sqlsource.h"
#include "printing/templatelibrary.h"

using namespace Qt::StringLiterals;

// The templates live in this static library; naming the initialiser keeps the
// linker from dropping them. Q_INIT_RESOURCE may not be used inside a namespace.
static void initGoodsTemplates() {
    Q_INIT_RESOURCE(goodstemplates);
}

namespace mer::goods {

namespace {

struct PrintDef {
    DocumentKind kind;
    const char* target; // the screen's name without "Frm_"
    const char* view;   // one row per line, with its head
    const char* order;  // the order the lines print in
    const char* total;  // the head's column whose stored value prints in words
    const char* file;   // the template
};

constexpr PrintDef kPrints[] = {
    {DocumentKind::Sale, "sale", "View_sale", "Item", "Totalall", "goodssale.xml"},
    {DocumentKind::Receipt, "surin", "View_surin", "Surcode", "Totalamount", "souvenirin.xml"},
    {DocumentKind::Issue, "surout", "View_surout", "Surcode", "Totalamount", "souvenirout.xml"},
};

const PrintDef& printDef(DocumentKind kind) {
    for (const PrintDef& p : kPrints)
        if (p.kind == kind)
            return p;
    return kPrints[0];
}

QString latin(const char* name) {
    return QString::fromLatin1(name);
}

} // namespace

Outcome<printing::PrintOutcome> documentPrint(DocumentKind kind, const printing::PrintRequest& request) {
    using R = Outcome<printing::PrintOutcome>;
    static const bool resources = (initGoodsTemplates(), true);
    Q_UNUSED(resources);
    const PrintDef& p = printDef(kind);
    const DocumentDef& def = documentDef(kind);
    const QString docno = request.key.trimmed().toUpper();
    // Names come from the table above, never from the request.
    auto q = db::run(request.db,
                     u"SELECT * FROM "_s + latin(p.view) + u" WHERE Docno = ? ORDER BY "_s + latin(p.order),
                     {docno});
    if (!q)
        return R::failed(q.error());
    auto rows = printing::readQuery(*q);
    if (!rows)
        return R::failed(rows.error());
    if ((*rows)->rowCount() == 0)
        return printing::PrintOutcome::nothing(text::nothingToPrint);
    // The words print the stored total, whatever a screen may show unsaved.
    auto total = db::scalar(
        request.db,
        u"SELECT "_s + latin(p.total) + u" FROM "_s + latin(def.headTable) + u" WHERE Docno = ?"_s, {docno});
    if (!total)
        return R::failed(total.error());
    auto report = printing::loadTemplate(latin(p.file), request.dataFolder);
    if (!report)
        return R::failed(report.error());
    printing::PrintJob job(*report);
    job.addSource(u"frxDBDataset"_s, *rows);
    job.setVariable(u"CompanyName"_s, request.companyName);
    job.setVariable(u"Baht"_s, QString(u"( "_s + bahtText(db::money(*total)) + u" )"_s));
    job.documentNumber = docno;
    return printing::PrintOutcome::of(std::move(job));
}

const printing::PrintTarget& printTarget(DocumentKind kind) {
    static const printing::PrintTarget targets[] = {
        [](const printing::PrintRequest& r) { return documentPrint(DocumentKind::Sale, r); },
        [](const printing::PrintRequest& r) { return documentPrint(DocumentKind::Receipt, r); },
        [](const printing::PrintRequest& r) { return documentPrint(DocumentKind::Issue, r); },
    };
    return targets[static_cast<int>(kind)];
}

void registerGoodsPrintTargets() {
    for (const PrintDef& p : kPrints)
        printing::PrintTargets::instance().add(latin(p.target), printTarget(p.kind), true);
}

} // namespace mer::goods
