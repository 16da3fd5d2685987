#include "packages/sale/services/salepackageprint.h"

#include "packages/sale/services/salepackageservice.h"
#include "sales/services/saleprint.h"

using namespace Qt::StringLiterals;

namespace mer::packages {

Outcome<printing::PrintOutcome> salePackagePrint(const printing::PrintRequest& request) {
    return printing::printDocumentForm(
        request, sales::saleForm(packageSaleTables, u"View_salepackage"_s, u"salepackage.xml"_s, u"Item"_s));
}

void registerSalePackagePrintTargets() {
    printing::PrintTargets::instance().add(u"salepackage"_s, salePackagePrint, true);
}

} // namespace mer::packages
