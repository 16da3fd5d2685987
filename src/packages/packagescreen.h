#pragma once
// The package record screen (Frm_package): the package with its description
// lines on the first tab, its suppliers' price lists (read-only, kept on the
// price list screen, F8) on the second, the cities it visits on the third.

#include "kit/documentscreen.h"

namespace mer::packages {

class SupplierPrices;

class PackageScreen final : public kit::DocumentScreen {
    Q_OBJECT
public:
    explicit PackageScreen(kit::ScreenHost& host);

    // F8: the price list screen for the supplier chosen on the second tab,
    // or for a new supplier.
    void openPriceList();
    // The suppliers of the package shown, read again (the price list screen
    // was closed); the price lines are emptied.
    void refreshSuppliers();
    SupplierPrices* supplierPrices() const { return m_prices; }

protected:
    mer::Outcome<> storeNew() override;
    mer::Outcome<> storeChanges() override;
    bool loadDocument(const QString& code) override;
    void clearExtra() override;

private:
    struct Package packageOnScreen() const;

    QLineEdit* m_code = nullptr;
    kit::Grid* m_memo = nullptr;
    kit::Grid* m_cities = nullptr;
    SupplierPrices* m_prices = nullptr;
};

} // namespace mer::packages
