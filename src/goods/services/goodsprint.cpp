/*
 * Prints a stored goods or souvenir document through the shared document form printer, using one
 * fixed row per kind: its target name, view, line order, words column and template. The head table
 * comes from the kind's document definition, so print and storage name the same table. Registering
 * adds one print target per row, each of which calls documentPrint with its own kind.
 */
#include "goods/services/goodsprint.h"

#include "printtargets/documentform.h"

using namespace Qt::StringLiterals;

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

// One row per kind; printDef finds a kind's row by a linear scan.
constexpr PrintDef kPrints[] = {
    {DocumentKind::Sale, "sale", "View_sale", "Item", "Totalall", "goodssale.xml"},
    {DocumentKind::Receipt, "surin", "View_surin", "Surcode", "Totalamount", "souvenirin.xml"},
    {DocumentKind::Issue, "surout", "View_surout", "Surcode", "Totalamount", "souvenirout.xml"},
};

const PrintDef& printDef(DocumentKind kind) {
    for (const PrintDef& p : kPrints)
        if (p.kind == kind)
            return p;
    // A kind without a row falls back to the first row, the sale's.
    return kPrints[0];
}

QString latin(const char* name) {
    return QString::fromLatin1(name);
}

} // namespace

Outcome<printing::PrintOutcome> documentPrint(DocumentKind kind, const printing::PrintRequest& request) {
    const PrintDef& p = printDef(kind);
    // The total named by wordsColumn prints in words from the stored head value.
    return printing::printDocumentForm(request, {.view = latin(p.view),
                                                 .orderBy = latin(p.order),
                                                 .templateName = latin(p.file),
                                                 .headTable = latin(documentDef(kind).headTable),
                                                 .wordsColumn = latin(p.total)});
}

QString printTargetName(DocumentKind kind) {
    return latin(printDef(kind).target);
}

void registerGoodsPrintTargets() {
    for (const PrintDef& p : kPrints) {
        // The kind is copied out so each target's lambda keeps its own.
        const DocumentKind kind = p.kind;
        printing::PrintTargets::instance().add(
            latin(p.target), [kind](const printing::PrintRequest& r) { return documentPrint(kind, r); },
            true);
    }
}

} // namespace mer::goods
