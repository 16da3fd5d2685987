#pragma once
// The login window: pick yourself from the list of program users, type the
// password; three wrong passwords end the program.

#include "shell/services/loginservice.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QLabel;

namespace mer::kit {
class Session;
}

namespace mer::shell {

class LoginWindow : public QWidget {
    Q_OBJECT
public:
    explicit LoginWindow(kit::Session& session, QWidget* parent = nullptr);

    // Fills the user list and resets the attempts, as the window is shown.
    void start();
    int attemptsLeft() const { return m_attempts; }

public slots:
    void tryLogin();

signals:
    void accepted(const QString& code, const QString& name, const mer::shell::Rights& rights);
    void failedThreeTimes();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    kit::Session& m_session;
    QComboBox* m_user = nullptr;
    QLineEdit* m_password = nullptr;
    QPushButton* m_ok = nullptr;
    QLabel* m_picture = nullptr;
    int m_attempts = 3;
};

} // namespace mer::shell
