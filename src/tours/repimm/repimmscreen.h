#pragma once
// Frm_repimm, "พิมพ์ใบเข้าเมือง": finds customers by name (three ways) or by a
// range of codes, and prints one immigration card each from a template file
// the agency designs itself; "ออกแบบ (F3)" opens the designer on that file.

#include "kit/lookup.h"
#include "kit/lookupfills.h"
#include "kit/screen.h"
#include "tours/repimm/services/immigration.h"

#include <QString>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace mer::tours {

class RepimmScreen : public kit::Screen, public kit::LookupTarget {
    Q_OBJECT
public:
    explicit RepimmScreen(kit::ScreenHost& host);
    ~RepimmScreen() override;

    // "ล้าง (F6)": no customers, no file, the first search mode.
    void reset();
    // "ค้น (F7)": the customers of the chosen mode.
    void search();
    // "พิมพ์ (F5)": one card per customer found.
    void print();
    // "ออกแบบ (F3)": the designer on the named file.
    void design();
    // "...": the file dialog; a cancelled dialog puts back the last file chosen.
    void chooseFile();
    // What chooseFile does with the dialog's answer ("" when cancelled).
    void takeChosenFile(const QString& chosen);
    void setMode(immigration::SearchMode mode);
    immigration::SearchMode mode() const;
    int customerCount() const;
    const printing::DataTable& customers() const { return *m_customers; }

    void lookupChosen(const kit::LookupChoice& choice) override;

protected:
    void firstShown() override;
    // The designers opened here close first, each asking to save its changes.
    void closeEvent(QCloseEvent* event) override;

private:
    void modeChanged();

    QLineEdit* m_file = nullptr;
    QList<QRadioButton*> m_modes;
    QLabel* m_seekLabel = nullptr;
    QLineEdit* m_seek = nullptr;
    QList<QWidget*> m_codeWidgets;
    QLineEdit* m_codeBegin = nullptr;
    QLineEdit* m_codeEnd = nullptr;
    QTableView* m_grid = nullptr;
    kit::RowTextModel* m_model = nullptr;
    std::shared_ptr<printing::DataTable> m_customers;
    kit::LookupFills m_fills;
    QString m_lastChosen;
};

void registerRepimmScreen();

} // namespace mer::tours
