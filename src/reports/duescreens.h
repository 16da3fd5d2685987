#pragma once
// Frm_repdue: the report screen of the dues with one command of its own,
// "จดหมายแจ้ง (F8)", which lists the rows of the chosen report in
// Frm_repdueletter (opened on the first list, then reused). There each row is
// a sale and a due; "พิมพ์ (F5)" or a double click prints the reminder letter
// of the chosen row (sales/services/reminder.h) into the preview, asking for
// what the row says is left.

#include "kit/screen.h"
#include "printing/datasource.h"
#include "reports/reportscreen.h"

class QLabel;
class QTableWidget;

namespace mer::reports {

class DueReportScreen : public ReportScreen {
    Q_OBJECT
public:
    explicit DueReportScreen(kit::ScreenHost& host);

    // "จดหมายแจ้ง (F8)": the rows of the chosen report into the letter list,
    // or the warning when it has none.
    void listForLetters();
};

class DueLetterScreen : public kit::Screen {
    Q_OBJECT
public:
    explicit DueLetterScreen(kit::ScreenHost& host);

    // Shows `rows` (the dues report's scratch table) under `title`, the first row chosen.
    void showRows(const QString& title, const printing::DataSource& rows);
    QTableWidget* list() const { return m_list; }

    // "พิมพ์ (F5)": the letter of the chosen row, or the warning.
    void printChosen();

private:
    struct Due {
        QString docno;
        QString doctype;
        qint64 itemno = 0;
    };
    QLabel* m_title = nullptr;
    QTableWidget* m_list = nullptr;
    QList<Due> m_dues;
};

// Registers Frm_repdue (over the plain report screen of its descriptor) and
// the letter list.
void registerDueScreens();

} // namespace mer::reports
