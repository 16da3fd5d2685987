#pragma once
// The package lookup (Frm_seekpackage): packages by name or code, narrowed
// to open or closed ones. The price picker (Frm_seekpackageprice): the
// suppliers of the package its caller gives and the price lines of the one
// clicked; a chosen line goes to the caller with its supplier.

#include "kit/lookupdialog.h"

namespace mer::packages {

class SupplierPrices;

kit::LookupDef packageLookupDef();

class PackagePriceLookup final : public kit::Lookup {
    Q_OBJECT
public:
    explicit PackagePriceLookup(kit::ScreenHost& host);

    // Lists the suppliers of `packagecode` (the caller does this right after opening).
    void fillFor(const QString& packagecode) override;
    void clear();
    void choose() override;
    SupplierPrices* prices() const { return m_prices; }

private:
    SupplierPrices* m_prices = nullptr;
};

} // namespace mer::packages
