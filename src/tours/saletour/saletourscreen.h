#pragma once
// Frm_saletour: a booking or sale of seats on a tour to one customer, with its
// priced lines and payments, on the document frame. The screen reads its
// fields into a TourSale for the services and shows what they stored; it
// keeps the totals, the payments and the pay type up to date as the user
// types, by the same rules the services apply before storing.

#include "kit/documentscreen.h"
#include "tours/saletour/saletourservice.h"
#include "tours/services/tourprogramme.h"

class QLineEdit;

namespace mer::kit {
class DateEdit;
class Grid;
class NumericEdit;
class SelectorCombo;
} // namespace mer::kit

namespace mer::tours {

class TourSaleScreen : public kit::DocumentScreen {
    Q_OBJECT
public:
    explicit TourSaleScreen(kit::ScreenHost& host);

    // Load: the stored document onto the screen (its stored totals, lines and
    // payments), first tab, focus on the number. False when it is not stored.
    bool loadSale(const QString& docno);

    // What the screen holds, as the services take it.
    TourSale saleOnScreen() const;

    kit::Grid* lines() const { return m_lines; }
    kit::Grid* payments() const { return m_payments; }

    // The field events, also reachable for the lookups.
    void pickTour();
    void pickCustomer();
    void pickSalesPerson();
    void checkCommission();
    void recomputeTotals();
    void recomputePayments();

protected:
    QString validate(Command command) override;
    kit::Outcome storeNew() override;
    kit::Outcome storeChanges() override;
    kit::Outcome removeStored() override;
    kit::Outcome print() override;
    bool loadDocument(const QString& docno) override;
    void clearExtra() override;

private:
    void buildSaleTab(QWidget* page);
    void buildPaymentTab(QWidget* page);
    void lineCommitted(int row, const QString& column);
    void paymentCommitted(int row, const QString& column);
    void sortPayments();
    void setLineAmount(int row);
    void openPriceLookup();
    void declareLookups();
    void showStoredTotals(const QString& docno);
    void showTotals(const TourSale& sale);
    void showTour(const TourHead& tour);

    QLineEdit* m_docno = nullptr;
    QLineEdit* m_tourcode = nullptr;
    QLineEdit* m_tourname = nullptr;
    kit::SelectorCombo* m_tourtype = nullptr;
    kit::NumericEdit* m_tourquan = nullptr;
    kit::DateEdit* m_beginday = nullptr;
    kit::DateEdit* m_endday = nullptr;
    kit::NumericEdit* m_salequan = nullptr;
    kit::NumericEdit* m_tourremain = nullptr;
    QLineEdit* m_arcode = nullptr;
    QLineEdit* m_artitle = nullptr;
    QLineEdit* m_arname = nullptr;
    QLineEdit* m_araddr1 = nullptr;
    QLineEdit* m_araddr2 = nullptr;
    QLineEdit* m_artel = nullptr;
    QLineEdit* m_arfax = nullptr;
    QLineEdit* m_armail = nullptr;
    kit::SelectorCombo* m_salestatus = nullptr;
    kit::SelectorCombo* m_saletaxtype = nullptr;
    kit::NumericEdit* m_taxrate = nullptr;
    kit::NumericEdit* m_totalamount = nullptr;
    kit::NumericEdit* m_totalreduce = nullptr;
    kit::NumericEdit* m_totaltrade = nullptr;
    kit::NumericEdit* m_totaltax = nullptr;
    kit::NumericEdit* m_totalall = nullptr;
    kit::SelectorCombo* m_passport = nullptr;
    kit::SelectorCombo* m_visa = nullptr;
    QLineEdit* m_commitcode = nullptr;
    QLineEdit* m_personcode = nullptr;
    QLineEdit* m_personname = nullptr;
    kit::NumericEdit* m_totalpay = nullptr;
    kit::NumericEdit* m_remain = nullptr;
    kit::SelectorCombo* m_paytype = nullptr;
    kit::Grid* m_lines = nullptr;
    kit::Grid* m_payments = nullptr;

    // Set while Clear or Load fill the fields, so that the drop-downs they
    // set do not start a recomputation half-way.
    bool m_filling = false;
};

} // namespace mer::tours
