#pragma once
// Frm_salepackage: a booking or sale of a package to one customer, its
// priced lines picked from the suppliers' price lists (the price picker
// Frm_seekpackageprice) and its payments, on the sale screen every sale
// document shares. Cost, the lines' costs and the supplier are kept and
// stored but not shown: the sales person sees prices only.

#include "packages/sale/salepackageservice.h"
#include "sales/salescreen.h"

namespace mer::packages {

class SalePackageScreen : public sales::SaleScreen {
    Q_OBJECT
public:
    explicit SalePackageScreen(kit::ScreenHost& host);

    // What the screen holds, as the services take it.
    PackageSale saleOnScreen() const;
    // Load: the stored document onto the screen (its stored totals, lines
    // and payments), first tab, focus on the number. False when it is not stored.
    bool loadSale(const QString& docno);

    // Leaving the package code: its name from the package record, or both
    // emptied for an unknown code.
    void pickPackage();

protected:
    QString validate(Command command) override;
    kit::Outcome storeNew() override;
    kit::Outcome storeChanges() override;
    kit::Outcome removeStored() override;
    kit::Outcome print() override;
    bool loadDocument(const QString& docno) override;

private:
    void buildSaleTab(QWidget* page);
    void buildPaymentTab(QWidget* page);

    QLineEdit* m_packagecode = nullptr;
    QLineEdit* m_packagename = nullptr;
};

} // namespace mer::packages
