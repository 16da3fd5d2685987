#pragma once
// "ประวัติการแก้ไข": the history of the record a screen shows, newest entry
// first, each opening to the columns it changed (caption, old → new). F5
// prints it through the report family (Frm_rephistory's first report, for
// this record), so the preview exports it as PDF or spreadsheet.

#include "kit/history.h"

#include <QDate>
#include <QDialog>

class QTreeWidget;

namespace mer::kit {
class Screen;
}

namespace mer::reports {

class HistoryWindow : public QDialog {
    Q_OBJECT
public:
    HistoryWindow(kit::Screen& screen, const kit::HistoryRecord& record);

    // The entries shown (top-level rows).
    QTreeWidget* entries() const { return m_tree; }
    void print();

private:
    void fill();

    kit::Screen& m_screen;
    kit::HistoryRecord m_record;
    QTreeWidget* m_tree = nullptr;
    QDate m_first;
};

// Makes the toolbar's "ประวัติ (Ctrl+H)" of every screen open the window.
void registerHistoryWindow();

} // namespace mer::reports
