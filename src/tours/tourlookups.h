#pragma once
// The tour lookup (Frm_seektourlist) finds tour programmes by travel date,
// name or code, narrows the listed rows to open or closed tours, and hands
// the chosen tour to the screen that opened it. The tour price lookup
// (Frm_seektourlistprice) lists the prices of one tour, filled by its caller.
//
// Both follow the lookup family's protocol: the caller is held by a guarded
// pointer with its tag; a caller that takes rows itself (kit::LookupTarget)
// receives the row, other callers get the columns written into their fields.

#include "kit/lookupdialog.h"
#include "kit/screen.h"
#include "tours/services/tourprogramme.h"

#include <QPointer>

class QComboBox;
class QLineEdit;
class QStandardItemModel;
class QTableView;

namespace mer::tours {

class TourLookup : public kit::LookupDialog {
    Q_OBJECT
public:
    explicit TourLookup(kit::ScreenHost& host);

    // Also puts the status drop-down back to every tour.
    void clear() override;
    // Applies the status drop-down to the listed rows, and to later searches.
    void applyStatusFilter();

protected:
    void deliver(kit::LookupChoice choice) override;

private:
    QComboBox* m_status = nullptr;
};

class TourPriceLookup : public kit::Screen {
    Q_OBJECT
public:
    explicit TourPriceLookup(kit::ScreenHost& host);

    Q_INVOKABLE void setCaller(QObject* caller, const QString& tag = {});
    QString callerTag() const;
    // Lists the prices of `tourCode` (the caller does this right after opening).
    Q_INVOKABLE void fillFor(const QString& tourCode);

    void clear();
    void choose();
    int rowCount() const;
    QTableView* grid() const { return m_grid; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QObject> m_caller;
    QLineEdit* m_src;
    QStandardItemModel* m_model;
    QTableView* m_grid;
    QList<ListRow> m_rows;
};

} // namespace mer::tours
