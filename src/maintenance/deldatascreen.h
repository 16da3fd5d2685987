#pragma once
// Frm_deldata: the yearly purge, with the year in the Buddhist era, the
// program user and his password, and the warning to back up first.

#include "kit/screen.h"

class QComboBox;
class QLineEdit;

namespace mer::maintenance {

class DeldataScreen final : public kit::Screen {
    Q_OBJECT
public:
    explicit DeldataScreen(kit::ScreenHost& host, QWidget* parent = nullptr);

    // F4: asks, checks the year and the password, purges and tells what went.
    void purge();

private:
    QLineEdit* m_year = nullptr;
    QComboBox* m_user = nullptr;
    QLineEdit* m_password = nullptr;
};

} // namespace mer::maintenance
