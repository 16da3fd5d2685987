#pragma once
// The tour lookup (Frm_seektourlist) finds tour programmes by travel date,
// name or code, narrows the listed rows to open or closed tours, and hands
// the chosen tour to the screen that opened it. The tour price lookup
// (Frm_seektourlistprice) lists the prices of one tour, filled by its caller.
//
// Both hand the chosen row to their caller as every lookup does; the caller
// decides where its columns go.

#include "kit/lookupdialog.h"
#include "tours/services/tourprogramme.h"

class QComboBox;
class QTableView;

namespace mer::tours {

// The tour lookup: the lookup dialog with the tour's searches and status filter.
class TourLookup : public kit::LookupDialog {
    Q_OBJECT
public:
    explicit TourLookup(kit::ScreenHost& host);
};

class TourPriceLookup : public kit::Lookup {
    Q_OBJECT
public:
    explicit TourPriceLookup(kit::ScreenHost& host);

    // Lists the prices of `tourCode` (the caller does this right after opening).
    void fillFor(const QString& tourCode) override;

    void clear();
    void choose() override;
    int rowCount() const;
    QTableView* grid() const { return m_grid; }

private:
    kit::LookupRowsModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
};

} // namespace mer::tours
