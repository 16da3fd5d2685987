#pragma once
// One supplier's price list for one package (Frm_packageprice), reached from
// the package screen (F8); each stored change, and closing it, show that
// screen's suppliers afresh when it is open.

#include "kit/documentscreen.h"

namespace mer::packages {

class PackagePriceScreen final : public kit::DocumentScreen {
    Q_OBJECT
public:
    explicit PackagePriceScreen(kit::ScreenHost& host);
    ~PackagePriceScreen() override;

    // The stored price list of the package and supplier, or a new one for
    // the package when the supplier is blank or has none.
    void showPriceList(const QString& packagecode, const QString& apcode);

protected:
    QString validate(Command command) override;
    mer::Outcome<> storeNew() override;
    mer::Outcome<> storeChanges() override;
    mer::Outcome<> removeStored() override;
    mer::Outcome<> print() override;

private:
    static void refreshPackageScreen(const kit::ScreenHost& screens);
    mer::Outcome<> refreshedAfter(mer::Outcome<> outcome);

    struct PriceList priceListOnScreen() const;

    QLineEdit* m_packagecode = nullptr;
    QLineEdit* m_apcode = nullptr;
    kit::Grid* m_lines = nullptr;
};

} // namespace mer::packages
