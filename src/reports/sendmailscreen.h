#pragma once
// Frm_sendmail, "พิมพ์จ่าหน้าซองจดหมาย": customers searched by type and level
// into "รายชื่อลูกค้า", moved one by one (">", "<") or all at once (">>", "<<")
// into "รายชื่อลูกค้าที่เลือก", those without an address dropped on request,
// and "พิมพ์ (F5)" prints their envelope labels, two across the page.

#include "kit/screen.h"
#include "reports/services/sendmail.h"

class QCheckBox;
class QComboBox;
class QListView;

namespace mer::kit {
class RowTextModel;
}

namespace mer::reports {

class SendMailScreen : public kit::Screen {
    Q_OBJECT
public:
    explicit SendMailScreen(kit::ScreenHost& host);
    ~SendMailScreen() override;

    // "ค้น (F7)": the customers of the chosen type and level.
    void search();
    // ">": the search list's current customer; ">>": the whole search list.
    void addOne();
    void addAll();
    // "<": the chosen list's current customer; "<<": all of them.
    void removeOne();
    void removeAll();
    // Ticking "เลือกเฉพาะที่มีที่อยู่": drops the chosen without an address.
    void keepWithAddress();
    // "พิมพ์ (F5)".
    void print();
    // "ล้าง (F6)": the chosen list emptied, the first type and level.
    void reset();

    const QList<LabelCustomer>& found() const { return m_found; }
    const QList<LabelCustomer>& chosen() const { return m_chosen.customers(); }

protected:
    void firstShown() override;

private:
    void showLists();
    // Something was found to choose from (a warning when the search found nothing).
    bool canChoose();

    QComboBox* m_type = nullptr;
    QComboBox* m_level = nullptr;
    QCheckBox* m_withAddress = nullptr;
    QListView* m_foundView = nullptr;
    QListView* m_chosenView = nullptr;
    kit::RowTextModel* m_foundModel = nullptr;
    kit::RowTextModel* m_chosenModel = nullptr;
    QList<LabelCustomer> m_found;
    ChosenCustomers m_chosen;
    bool m_searched = false;
};

} // namespace mer::reports
