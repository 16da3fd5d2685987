#pragma once
// The tour cost sheet screen (Frm_cost): the tour with its cost lines on the
// first tab, the revenue pulled from the tour's sales on the second, and the
// totals that set one against the other.

#include "kit/documentscreen.h"

namespace mer::tours::cost {

struct CostSheet;

class CostScreen final : public kit::DocumentScreen {
    Q_OBJECT
public:
    explicit CostScreen(kit::ScreenHost& host);

    // Leaving the tour code: the tour's stored sheet, else a new one from its sales.
    void pickTour();
    // F8: the revenue lines, discounts and payments of the tour's sales.
    void pullRevenue();
    // The totals of the lines that will be stored.
    void recomputeTotals();

protected:
    QString validate(Command command) override;
    mer::Outcome<> storeNew() override;
    mer::Outcome<> storeChanges() override;
    bool loadDocument(const QString& docno) override;

private:
    void buildCostTab(QWidget* page);
    void buildRevenueTab(QWidget* page);
    CostSheet sheetOnScreen() const;
    void showSheet(const CostSheet& sheet);
    // The columns of a list's line: its amount is quantity × unit, and the
    // totals follow those three and `counts` (what decides where it counts).
    struct LineColumns {
        QStringView quantity, unit, amount, counts;
    };
    // A committed cell of the costs or the revenue.
    void lineCommitted(kit::Grid* grid, const LineColumns& columns, int row, const QString& column);

    QLineEdit* m_docno = nullptr;
    QLineEdit* m_tourcode = nullptr;
    QLineEdit* m_tourname = nullptr;
    kit::Grid* m_costs = nullptr;
    kit::Grid* m_revenue = nullptr;
};

} // namespace mer::tours::cost
