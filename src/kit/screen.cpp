#include "kit/screen.h"

#include "kit/history.h"

#include "kit/messages.h"
#include "kit/screenhost.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace mer::kit {

namespace {

constexpr const char* kLookupButton = "kitLookupButton";
constexpr const char* kOpensLookup = "kitOpensLookup";

// Controls that use the arrow keys and Enter themselves.
bool ownsNavigationKeys(QWidget* w, int key) {
    for (QWidget* p = w; p; p = p->parentWidget()) {
        if (qobject_cast<QAbstractItemView*>(p))
            return true;
        if (qobject_cast<Screen*>(p))
            break;
    }
    if (qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w))
        return true;
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->view() && combo->view()->isVisible();
    Q_UNUSED(key);
    return false;
}

class KeyPreview final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || w != QApplication::focusWidget())
            return false;
        Screen* screen = Screen::of(w);
        if (!screen)
            return false;
        // While a modal window runs, keys belong to it alone.
        if (QWidget* modal = QApplication::activeModalWidget(); modal && !modal->isAncestorOf(w))
            return false;
        auto* ke = static_cast<QKeyEvent*>(event);
        return screen->previewKey(w, ke->key(), ke->modifiers());
    }
};

} // namespace

void linkLookupButton(QWidget* field, QAbstractButton* button) {
    if (!field || !button)
        return;
    markLookupButton(button);
    field->setProperty(kLookupButton, QVariant::fromValue(static_cast<QObject*>(button)));
}

void markLookupButton(QAbstractButton* button) {
    button->setProperty(kOpensLookup, true);
}

bool isLookupButton(const QWidget* button) {
    return button && button->property(kOpensLookup).toBool();
}

QAbstractButton* lookupButtonOf(const QWidget* field) {
    return field ? qobject_cast<QAbstractButton*>(field->property(kLookupButton).value<QObject*>()) : nullptr;
}

QPushButton* commandButton(QWidget* parent, const QString& name, const QString& caption,
                           const QString& hint) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QToolButton* smallButton(QWidget* parent, const QString& name, const QString& text, const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QToolButton* seekButton(QWidget* parent, const QString& name) {
    QToolButton* b = smallButton(parent, name, u"…"_s, u"ค้นหา"_s);
    markLookupButton(b);
    return b;
}

Screen::Screen(ScreenHost& host, const QString& objectName, const QString& caption, QWidget* parent)
    : QWidget(parent)
    , m_host(host) {
    setObjectName(objectName);
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);
    // Every screen closes on F9; a screen with an exit command of its own
    // binds it again.
    bindKey(Qt::Key_F9, [this] { closeScreen(); });
}

Session& Screen::session() const {
    return m_host.session();
}

void Screen::closeScreen() {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

bool Screen::keepsHistory() const {
    return recordShownBy(*this).has_value();
}

HistoryRecord Screen::historyRecord() const {
    return recordShownBy(*this).value_or(HistoryRecord{});
}

void Screen::bindKey(int key, std::function<void()> action) {
    m_keys.insert(key, std::move(action));
}

bool Screen::previewKey(QWidget* focus, int key, Qt::KeyboardModifiers modifiers) {
    // F7 in a code field opens its lookup, whatever else the screen binds.
    if (key == Qt::Key_F7 && !(modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
        for (QWidget* w = focus; w && w != this; w = w->parentWidget())
            if (QAbstractButton* seek = lookupButtonOf(w); seek && seek->isEnabled()) {
                seek->click();
                return true;
            }
    }
    // Keys bound with Ctrl (Ctrl+H) are bound as the combination.
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::KeypadModifier))
        if (auto it = m_keys.constFind(QKeyCombination(Qt::ControlModifier, Qt::Key(key)).toCombined());
            it != m_keys.constEnd()) {
            it.value()();
            return true;
        }
    if (auto it = m_keys.constFind(key);
        it != m_keys.constEnd() && !(modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
        it.value()();
        return true;
    }
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    if (ownsNavigationKeys(focus, key))
        return false;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A button with the focus is pressed, as users expect; elsewhere
        // Enter moves on like Down.
        if (auto* button = qobject_cast<QAbstractButton*>(focus)) {
            button->click();
            return true;
        }
        moveFocus(focus, true);
        return true;
    case Qt::Key_Down:
        moveFocus(focus, true);
        return true;
    case Qt::Key_Up:
        moveFocus(focus, false);
        return true;
    default:
        return false;
    }
}

void Screen::moveFocus(QWidget* from, bool forward) {
    // Walk the tab chain but stay inside this screen, wrapping at its ends.
    QWidget* w = from;
    for (int guard = 0; guard < 1000; ++guard) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == from)
            return;
        if (!isAncestorOf(w) || !w->isVisibleTo(this) || !w->isEnabled() ||
            !(w->focusPolicy() & Qt::TabFocus))
            continue;
        if (w->focusProxy())
            continue;
        w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return;
    }
}

Screen* Screen::of(QWidget* w) {
    // A dialog a screen opened (preview, file dialog, message, modal lookup)
    // is a window of its own: its keys are its own and never reach the
    // screen underneath.
    for (QWidget* p = w; p; p = p->parentWidget()) {
        if (auto* s = qobject_cast<Screen*>(p))
            return s;
        if (p->isWindow())
            return nullptr;
    }
    return nullptr;
}

void Screen::onLeave(QWidget* field, Leave when, std::function<void()> left) {
    if (!field || !left)
        return;
    if (when == Leave::AfterEdit) {
        if (auto* edit = qobject_cast<QLineEdit*>(field))
            connect(edit, &QLineEdit::editingFinished, this, std::move(left));
        return;
    }
    m_leaving.insert(field, std::move(left));
    if (m_watchingFocus)
        return;
    m_watchingFocus = true;
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!now || !isAncestorOf(now))
            return;
        QWidget* previous = m_lastFocus;
        m_lastFocus = now;
        if (!previous || previous == now)
            return;
        // Handlers in the order declared (a multi-hash lists the last first).
        const QList<std::function<void()>> handlers = m_leaving.values(previous);
        for (auto it = handlers.crbegin(); it != handlers.crend(); ++it)
            (*it)();
    });
}

bool Screen::isRunningDialog() const {
    // Any modal window counts, whoever its parent is: it was opened from a
    // screen's command, and that command is still on the stack below it.
    QWidget* modal = QApplication::activeModalWidget();
    return modal && !isAncestorOf(modal);
}

void Screen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    firstShown();
}

void Screen::closeEvent(QCloseEvent* event) {
    // A modal dialog runs on the stack of a command of some screen: closing a
    // screen under it would free what the command still uses.
    if (isRunningDialog()) {
        event->ignore();
        return;
    }
    if (!m_discardOnClose && hasUnsavedChanges()) {
        switch (messages::askToSave(this, messages::unsavedChanges)) {
        case SaveAnswer::Save:
            if (!saveUnsavedChanges()) {
                event->ignore();
                return;
            }
            break;
        case SaveAnswer::Discard:
            break;
        case SaveAnswer::Cancel:
            event->ignore();
            return;
        }
    }
    QWidget::closeEvent(event);
}

bool Screen::focusNextPrevChild(bool next) {
    if (QWidget* from = QApplication::focusWidget(); from && isAncestorOf(from)) {
        moveFocus(from, next);
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

void Screen::installKeyPreview() {
    static KeyPreview* preview = nullptr;
    if (preview || !qApp)
        return;
    preview = new KeyPreview(qApp);
    qApp->installEventFilter(preview);
}

} // namespace mer::kit
