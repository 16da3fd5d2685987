/*
 * Prints a tour sale through the shared sale form printer, reading View_saletour with the
 * saletour.xml layout, and registers that printer under the saletour target.
 */
#include "tours/saletour/saletourprint.h"

#include "tours/saletour/saletourservice.h"

using namespace Qt::StringLiterals;

namespace mer::tours {

Outcome<printing::PrintOutcome> saleTourPrint(const printing::PrintRequest& request) {
    return sales::printForm(request, saleTables, "View_saletour", u"saletour.xml"_s);
}

void registerSaleTourPrintTargets() {
    printing::PrintTargets::instance().add(u"saletour"_s, saleTourPrint, true);
}

} // namespace mer::tours
