#pragma once
// Frm_saletour: a booking or sale of seats on a tour to one customer, with its
// priced lines and payments, on the sale screen every sale document shares.
// The screen reads its fields into a TourSale for the services and shows what
// they stored; it keeps the totals, the payments and the pay type up to date
// as the user types, by the same rules the services apply before storing.

#include "sales/salescreen.h"
#include "tours/saletour/services/saletourservice.h"
#include "tours/services/tourprogramme.h"

namespace mer::kit {
class DateEdit;
} // namespace mer::kit

namespace mer::tours {

class TourSaleScreen : public sales::SaleScreen {
    Q_OBJECT
public:
    explicit TourSaleScreen(kit::ScreenHost& host);

    Outcome<std::optional<sales::SaleRecord>> loadStored(const QString& docno) override;

    // The tour code's event, also reachable for the lookups.
    void pickTour();

protected:
    QString validate(Command command) override;
    // Seats: re-reads those left and, when a confirmed sale takes more, asks
    // whether to overbook, to store it as waiting list instead, or to cancel.
    bool confirmStore(Command command) override;
    mer::Outcome<> storeNew() override;
    mer::Outcome<> storeChanges() override;
    void lineCommitted(int row, const QString& column) override;
    // The balance falls due before the tour's first day, by the tour's own
    // terms where it has them.
    QDate travelDay() const override;
    sales::ScheduleTerms scheduleTerms() const override;

private:
    void buildSaleTab();
    void buildPaymentTab();
    void showTour(const TourHead& tour);
    // The tour's seats left, read again.
    void refreshRemaining();
    // What the last confirmStore() decided for the save that follows it.
    Overbook m_overbook = Overbook::Refused;

    QLineEdit* m_tourcode = nullptr;
    QLineEdit* m_tourname = nullptr;
    kit::SelectorCombo* m_tourtype = nullptr;
    kit::NumericEdit* m_tourquan = nullptr;
    kit::DateEdit* m_beginday = nullptr;
    kit::DateEdit* m_endday = nullptr;
    kit::NumericEdit* m_salequan = nullptr;
    kit::NumericEdit* m_tourremain = nullptr;
    kit::SelectorCombo* m_salestatus = nullptr;
    kit::SelectorCombo* m_passport = nullptr;
    kit::SelectorCombo* m_visa = nullptr;
};

} // namespace mer::tours
