/*
 * Registers printing for package sales: the sale form, through the generic document form with the
 * View_salepackage view and salepackage.xml template, and the payment reminder. The reminder is
 * keyed by the package reminder target used by the screen's schedule, and shows the package code,
 * name and travel day.
 */
#include "packages/sale/services/salepackageprint.h"

#include "packages/sale/services/salepackageservice.h"
#include "sales/services/reminder.h"
#include "sales/services/saleprint.h"

using namespace Qt::StringLiterals;

namespace mer::packages {

Outcome<printing::PrintOutcome> salePackagePrint(const printing::PrintRequest& request) {
    return printing::printDocumentForm(
        request, sales::saleForm(packageSaleTables, u"View_salepackage"_s, u"salepackage.xml"_s, u"Item"_s));
}

Outcome<printing::PrintOutcome> salePackageReminderPrint(const printing::PrintRequest& request) {
    return sales::reminderPrint(request, packageSaleTables,
                                {"รายการ Package", "Packagecode", "Packagename", "Travelday"});
}

void registerSalePackagePrintTargets() {
    auto& targets = printing::PrintTargets::instance();
    targets.add(u"salepackage"_s, salePackagePrint, true);
    targets.add(sales::kPackageReminderTarget, salePackageReminderPrint, true, 1, 2);
}

} // namespace mer::packages
