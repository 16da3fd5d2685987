#pragma once
// Frm_seeksaletour: finds stored tour sales by document date, the start of
// the customer's or the tour's name, or the document number, and loads the
// chosen one into the tour sale screen that opened it.

#include "kit/screen.h"
#include "tours/saletour/saletourservice.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class QRadioButton;
class QStandardItemModel;
class QTableView;

namespace mer::kit {
class DateEdit;
}

namespace mer::tours {

class SaleTourLookup : public kit::Screen {
    Q_OBJECT
public:
    explicit SaleTourLookup(kit::ScreenHost& host);

    // Who receives the next pick; an empty tag stands for the caller's name.
    Q_INVOKABLE void setCaller(QObject* caller, const QString& tag = {});
    QString callerTag() const;

    void clear();  // F6
    void search(); // F7
    // Loads the current row into the caller and closes (double click, Enter).
    void choose();
    int rowCount() const;
    QTableView* grid() const { return m_grid; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showMode();
    SaleSearch mode() const;

    QPointer<QObject> m_caller;
    QLineEdit* m_src;
    QList<QRadioButton*> m_modes;
    QLabel* m_seekLabel;
    QLineEdit* m_seek;
    QLabel* m_fromLabel;
    QLabel* m_toLabel;
    kit::DateEdit* m_from;
    kit::DateEdit* m_to;
    QStandardItemModel* m_model;
    QTableView* m_grid;
    QList<SaleListRow> m_rows;
};

} // namespace mer::tours
