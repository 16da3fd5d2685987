#pragma once
// Frm_usercode: the menu commands one program user may not use. The whole
// catalogue on one side, the user's denied commands on the other; saving
// needs the user's own password.

#include "kit/screen.h"
#include "shell/services/rightsservice.h"

class QComboBox;
class QLineEdit;
class QTableWidget;

namespace mer::shell {

class UsercodeScreen : public kit::Screen {
    Q_OBJECT
public:
    explicit UsercodeScreen(kit::ScreenHost& host, QWidget* parent = nullptr);

    void addItem();    // ">"
    void removeItem(); // "<"
    void addAll();     // ">>"
    void removeAll();  // "<<"
    void save();       // F2
    void print();      // F5
    void clear();      // F6

    QList<MenuEntry> denied() const;
    QString userCode() const { return m_userCode; }

private:
    void loadUsers();
    void loadCatalogue();
    // The user chosen in the list: his code and name, his stored denied list.
    void userChosen();
    bool checkUserChosen();
    // A user is chosen and there are commands to deny (else a warning).
    bool checkCanDeny();
    void setDenied(const QList<MenuEntry>& entries);
    void appendDenied(const MenuEntry& entry);

    QComboBox* m_user = nullptr;
    QLineEdit* m_password = nullptr;
    QTableWidget* m_menu = nullptr;
    QTableWidget* m_denied = nullptr;
    QList<MenuEntry> m_catalogue;
    QString m_userCode;
    QString m_userName;
};

} // namespace mer::shell
