#pragma once
// The tour lookup (Frm_seektourlist) finds tour programmes by travel date,
// name or code, narrows the listed rows to open or closed tours, and hands
// the chosen tour to the screen that opened it. The tour price lookup
// (Frm_seektourlistprice) lists the prices of one tour, filled by its caller.
//
// Both follow the lookup family's protocol: the caller is held by a guarded
// pointer with its tag; a caller that takes rows itself (kit::LookupTarget)
// receives the row, other callers get the columns written into their fields.

#include "kit/screen.h"
#include "tours/services/tourprogramme.h"

#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;

namespace mer::kit {
class DateEdit;
}

namespace mer::tours {

class TourLookup : public kit::Screen {
    Q_OBJECT
public:
    explicit TourLookup(kit::ScreenHost& host);

    // Who receives the next pick; an empty tag stands for the caller's name.
    Q_INVOKABLE void setCaller(QObject* caller, const QString& tag = {});
    QString callerTag() const;

    void clear();  // F6
    void search(); // F7
    // Applies the status drop-down to the listed rows.
    void applyStatusFilter();
    // Hands the current row to the caller and closes (double click, Enter).
    void choose();
    // Rows listed after the status filter.
    int rowCount() const;
    QTableView* grid() const { return m_grid; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showMode();
    void deliver(const ListRow& row);

    QPointer<QObject> m_caller;
    QLineEdit* m_src;
    QRadioButton* m_byDate;
    QRadioButton* m_byName;
    QRadioButton* m_byCode;
    QLabel* m_seekLabel;
    QLineEdit* m_seek;
    QLabel* m_fromLabel;
    QLabel* m_toLabel;
    kit::DateEdit* m_from;
    kit::DateEdit* m_to;
    QComboBox* m_status;
    QStandardItemModel* m_model;
    QSortFilterProxyModel* m_filter;
    QTableView* m_grid;
    QList<ListRow> m_rows;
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
