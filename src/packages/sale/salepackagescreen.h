#pragma once
// Frm_salepackage: a booking or sale of a package to one customer, its
// priced lines picked from the suppliers' price lists (the price picker
// Frm_seekpackageprice) and its payments, on the sale screen every sale
// document shares. Cost, the lines' costs and the supplier are kept and
// stored but not shown: the sales person sees prices only. Its travel day
// sets when the balance of its payment schedule falls due.

#include "packages/sale/services/salepackageservice.h"
#include "sales/salescreen.h"

namespace mer::kit {
class DateEdit;
} // namespace mer::kit

namespace mer::packages {

class SalePackageScreen : public sales::SaleScreen {
    Q_OBJECT
public:
    explicit SalePackageScreen(kit::ScreenHost& host);

    Outcome<std::optional<sales::SaleRecord>> loadStored(const QString& docno) override;

    // Leaving the package code: its name from the package record, or both
    // emptied for an unknown code.
    void pickPackage();

protected:
    QString validate(Command command) override;
    mer::Outcome<> storeNew() override;
    mer::Outcome<> storeChanges() override;
    // The balance of the schedule falls due before the travel day (empty
    // after Clear).
    QDate travelDay() const override;
    void clearExtra() override;
    // The travel day may stay empty, so it is no head field of the frame
    // (which asks for every date): it goes into the head here.
    void addOwnHead(db::Row& head) const override;
    void showOwnHead(const db::Row& head) override;

private:
    void buildSaleTab();
    void buildPaymentTab();

    QLineEdit* m_packagecode = nullptr;
    QLineEdit* m_packagename = nullptr;
    kit::DateEdit* m_travelday = nullptr;
};

} // namespace mer::packages
