#include "tours/saletour/services/saletourprint.h"

#include "sales/services/saleprint.h"
#include "tours/saletour/services/saletourservice.h"

using namespace Qt::StringLiterals;

namespace mer::tours {

Outcome<printing::PrintOutcome> saleTourPrint(const printing::PrintRequest& request) {
    return printing::printDocumentForm(request,
                                       sales::saleForm(saleTables, u"View_saletour"_s, u"saletour.xml"_s));
}

void registerSaleTourPrintTargets() {
    printing::PrintTargets::instance().add(u"saletour"_s, saleTourPrint, true);
}

} // namespace mer::tours
