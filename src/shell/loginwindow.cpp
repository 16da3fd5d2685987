/*
 * Login widget with an editable list of program users and a password field. start fills the list
 * and resets the attempt count. tryLogin checks the entry through shell::tryLogin. On success it
 * looks up rights, except for a maintainer, then emits accepted and closes. On the third wrong
 * password it emits failedThreeTimes and closes. An event filter on the three inputs turns Enter
 * and the arrow keys into submitting or moving focus.
 */
#include "shell/loginwindow.h"

#include "kit/artwork.h"
#include "kit/fields.h"
#include "kit/messages.h"
#include "kit/session.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mer::shell {

LoginWindow::LoginWindow(kit::Session& session, QWidget* parent)
    : QWidget(parent)
    , m_session(session) {
    setObjectName(u"Frm_login"_s);
    setWindowTitle(u"Program Login"_s);
    // Each close() below destroys the window, so the signals are emitted before it.
    setAttribute(Qt::WA_DeleteOnClose);

    m_picture = new QLabel(this);
    m_picture->setObjectName(u"ImageLogin"_s);
    m_picture->setPixmap(kit::artwork::badge(u"M"_s, QColor(0x1f, 0x6f, 0x8b)).pixmap(56, 56));

    m_user = new QComboBox(this);
    m_user->setObjectName(u"ComboUser"_s);
    // Editable so a code can be typed instead of picked.
    m_user->setEditable(true);
    m_user->setMinimumWidth(240);
    m_password = kit::passwordField(this);
    m_ok = new QPushButton(u"OK"_s, this);
    m_ok->setObjectName(u"ButtonOK"_s);
    connect(m_ok, &QPushButton::clicked, this, &LoginWindow::tryLogin);

    auto* form = new QFormLayout;
    form->addRow(u"User Name"_s, m_user);
    form->addRow(u"Password"_s, m_password);
    auto* top = new QHBoxLayout;
    top->addWidget(m_picture, 0, Qt::AlignTop);
    top->addLayout(form);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_ok, 0, Qt::AlignRight);

    // Routes the key presses of all three inputs through eventFilter.
    m_user->installEventFilter(this);
    m_password->installEventFilter(this);
    m_ok->installEventFilter(this);
}

void LoginWindow::start() {
    m_attempts = 3;
    m_user->clear();
    auto users = programUsers(m_session.database());
    if (users && !users->isEmpty()) {
        for (const ProgramUser& u : *users)
            m_user->addItem(u.entry());
    } else {
        // A placeholder keeps the list non-empty. The error is shown only when the lookup failed,
        // not when it came back empty.
        m_user->addItem(u"-"_s);
        if (!users)
            kit::messages::error(this, users.error());
    }
    m_user->setCurrentIndex(0);
    m_password->clear();
    // The first user is preselected, so focus starts in the password field.
    m_password->setFocus();
}

void LoginWindow::tryLogin() {
    // Passes the combo text whether it was picked or typed.
    auto result = shell::tryLogin(m_session.database(), m_session.settings(), m_user->currentText(),
                                  m_password->text());
    // A database error is shown but does not use up an attempt.
    if (!result) {
        kit::messages::error(this, result.error());
        return;
    }
    if (!result->accepted) {
        --m_attempts;
        kit::messages::warn(this, u"รหัสผ่านไม่ถูกต้องโปรดตรวจสอบ "_s);
        // Starting from 3, the count goes 2, 1, then 0 on the third wrong password.
        if (m_attempts <= 0) {
            emit failedThreeTimes();
            close();
            return;
        }
        // The next attempt is what the user types next, not the old text
        // with more appended to it.
        m_password->clear();
        m_password->setFocus();
        return;
    }
    Rights rights;
    // A maintainer keeps default Rights with no lookup. If the lookup of denied codes fails, the
    // window stays open and no signal is sent.
    if (!result->maintainer) {
        auto denied = deniedCodes(m_session.database(), result->code);
        if (!denied) {
            kit::messages::error(this, denied.error());
            return;
        }
        rights = rightsFromCodes(*denied);
    }
    emit accepted(result->code, result->name, rights);
    close();
}

bool LoginWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* ke = static_cast<QKeyEvent*>(event);
    switch (ke->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter submits from the OK button, or from any field once a password is typed. Otherwise
        // it moves on, for example from the user list to the empty password field.
        if (watched == m_ok || !m_password->text().isEmpty()) {
            tryLogin();
            return true;
        }
        focusNextChild();
        return true;
    case Qt::Key_Down:
        // While the drop-down is open, returning false leaves the arrow keys to the list.
        if (watched == m_user && m_user->view()->isVisible())
            return false;
        focusNextChild();
        return true;
    case Qt::Key_Up:
        if (watched == m_user && m_user->view()->isVisible())
            return false;
        focusPreviousChild();
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

} // namespace mer::shell
