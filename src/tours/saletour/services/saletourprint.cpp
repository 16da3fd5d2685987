/*
 * Binds the tour sale to the shared sale printing: the form reads the sale through saleTables and
 * View_saletour into the saletour.xml template, and the reminder reuses the generic sale reminder
 * with the tour's heading and the Tourcode, Tourname and Beginday columns. Registration makes both
 * jobs reachable by their target names.
 */
#include "tours/saletour/services/saletourprint.h"

#include "sales/services/reminder.h"
#include "sales/services/saleprint.h"
#include "tours/saletour/services/saletourservice.h"

using namespace Qt::StringLiterals;

namespace mer::tours {

Outcome<printing::PrintOutcome> saleTourPrint(const printing::PrintRequest& request) {
    return printing::printDocumentForm(request,
                                       sales::saleForm(saleTables, u"View_saletour"_s, u"saletour.xml"_s));
}

Outcome<printing::PrintOutcome> saleTourReminderPrint(const printing::PrintRequest& request) {
    return sales::reminderPrint(request, saleTables, {"รายการทัวร์", "Tourcode", "Tourname", "Beginday"});
}

void registerSaleTourPrintTargets() {
    auto& targets = printing::PrintTargets::instance();
    targets.add(u"saletour"_s, saleTourPrint, true);
    targets.add(sales::kTourReminderTarget, saleTourReminderPrint, true, 1, 2);
}

} // namespace mer::tours
