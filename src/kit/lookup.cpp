/*
 * Lets a field or grid cell open a lookup screen, choose a row there and get it back. openLookup
 * notes the focused widget, opens the screen, records the caller and its tag, and gives the
 * keyboard to the lookup. While the caller sits on another screen, an application-wide event
 * filter keeps that screen's input and focus away and pulls focus back to the lookup. Closing the
 * lookup, or delivering a row, lifts that block and returns focus to the caller. Lists made by
 * resultList choose on Enter or on a double click.
 */
#include "kit/lookup.h"

#include "kit/screenhost.h"
#include "kit/tablefit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mer::kit {

// Esc closes the lookup like its exit button.
Lookup::Lookup(ScreenHost& host, const QString& objectName, const QString& caption)
    : Screen(host, objectName, caption) {
    // The tag lives in a hidden field, where tests and the rights gate find it by name.
    m_src = new QLineEdit(this);
    m_src->setObjectName(u"EdSrc"_s);
    m_src->setVisible(false);
    bindKey(Qt::Key_Escape, [this] { closeScreen(); });
}

// No refocus here, but the application-wide filter is removed before the object is gone.
Lookup::~Lookup() {
    releaseCaller(false);
}

void Lookup::setCaller(QObject* caller, const QString& tag) {
    // Dropping an earlier caller first keeps a reused lookup from blocking two screens at once.
    releaseCaller(false);
    m_caller = caller;
    m_src->setText(!tag.isEmpty() ? tag : caller ? caller->objectName() : QString());
    // The caller's screen is where the focus goes back to when the lookup
    // closes.
    Screen* screen = Screen::of(qobject_cast<QWidget*>(caller));
    // Blocking applies only to a caller on another screen, not on this lookup or on one containing
    // it. Clearing m_callerFocus keeps a previous caller's field from being refocused.
    if (screen && screen != this && !screen->isAncestorOf(this)) {
        m_callerFocus = nullptr;
        m_blocked = screen;
        // The caller stays enabled (a disabled screen forgets its focus), but
        // its keys, clicks and focus come back here until the lookup closes.
        qApp->installEventFilter(this);
    }
}

// Only key, mouse, wheel, shortcut and focus-in events count. Paint, resize and other events still
// reach the blocked screen.
bool Lookup::inputForCaller(QObject* watched, QEvent* event) const {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::FocusIn:
        break;
    default:
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    return m_blocked && widget && (widget == m_blocked || m_blocked->isAncestorOf(widget));
}

// A field outside the blocked screen is ignored, so focus then goes back to the screen itself.
void Lookup::returnFocusTo(QWidget* field) {
    if (!m_blocked || !field || !m_blocked->isAncestorOf(field))
        return;
    // A grid cell's editor closes as the lookup opens: the grid takes the focus back.
    for (QWidget* p = field; p && p != m_blocked; p = p->parentWidget())
        if (auto* view = qobject_cast<QAbstractItemView*>(p))
            field = view;
    m_callerFocus = field;
}

void Lookup::releaseCaller(bool refocus) {
    // m_blocked is cleared before refocusing, so the focus events the refocus causes are not
    // treated as caller input. The guarded pointer copes with a caller screen that is already
    // gone.
    QPointer<Screen> screen = m_blocked;
    m_blocked = nullptr;
    qApp->removeEventFilter(this);
    if (!screen)
        return;
    if (refocus)
        focusInScreen(m_callerFocus ? m_callerFocus.data() : screen.data());
}

void Lookup::closeEvent(QCloseEvent* event) {
    Screen::closeEvent(event);
    // A refused close keeps the caller blocked.
    if (event->isAccepted())
        releaseCaller(true);
}

// The order is a visible, enabled EdSeek, then the first visible list with rows, then the first
// visible list, then the screen itself. The `target` test stops both loops once something is
// found.
void Lookup::takeKeyboard() {
    QWidget* target = nullptr;
    if (auto* seek = findChild<QLineEdit*>(u"EdSeek"_s); seek && seek->isVisibleTo(this) && seek->isEnabled())
        target = seek;
    // The first list that shows rows (the suppliers before their empty
    // price lines), else the first list.
    for (bool withRows : {true, false})
        for (QTableView* view : std::as_const(m_lists)) {
            if (target || !view->isVisibleTo(this) || (withRows && view->model()->rowCount() == 0))
                continue;
            // A current row lets arrows and Enter work at once.
            if (!view->currentIndex().isValid() && view->model()->rowCount() > 0)
                view->setCurrentIndex(view->model()->index(0, 0));
            target = view;
        }
    focusInScreen(target ? target : this);
}

QString Lookup::callerTag() const {
    return m_src->text();
}

void Lookup::deliver(LookupRow row) {
    // The caller takes input again, so that the row's fields can take the focus.
    releaseCaller(true);
    auto* target = dynamic_cast<LookupTarget*>(m_caller.data());
    if (!target)
        return;
    target->lookupChosen({objectName(), callerTag(), std::move(row)});
}

QTableView* rowList(QWidget* parent, const QString& name, QAbstractItemModel* model) {
    auto* view = new QTableView(parent);
    view->setObjectName(name);
    view->setModel(model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    fitColumnsToContents(view);
    return view;
}

// Key presses reach the view itself, but mouse double clicks reach its viewport, so both are
// filtered.
QTableView* Lookup::resultList(QWidget* parent, const QString& name, QAbstractItemModel* model) {
    QTableView* view = rowList(parent, name, model);
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
    m_lists.append(view);
    return view;
}

QPushButton* Lookup::maintenanceButton(const QString& screen) {
    auto* button = commandButton(this, u"BtnAdj"_s, u"ปรับ (F2)"_s, u"ปรับปรุงข้อมูล"_s);
    auto open = [this, screen] {
        host().openScreen(screen);
    };
    connect(button, &QPushButton::clicked, this, open);
    bindKey(Qt::Key_F2, open);
    return button;
}

// The bar holds, in order: the optional maintenance button (F2), clear (F6), seek (F7, only when
// `seek` is given) and exit (F9).
void Lookup::addCommandBar(QVBoxLayout* layout, const QString& maintenance,
                           const std::function<void()>& clear, const std::function<void()>& seek) {
    auto* bar = new QHBoxLayout;
    if (!maintenance.isEmpty())
        bar->addWidget(maintenanceButton(maintenance));
    const auto add = [&](const QString& name, const QString& caption, const QString& hint, Qt::Key key,
                         const std::function<void()>& run) {
        QPushButton* b = commandButton(this, name, caption, hint);
        connect(b, &QPushButton::clicked, this, run);
        bindKey(key, run);
        bar->addWidget(b);
    };
    add(u"BtnClear"_s, u"ล้าง (F6)"_s, u"ล้างข้อความ"_s, Qt::Key_F6, clear);
    if (seek)
        add(u"BtnSeek"_s, u"ค้น (F7)"_s, u"ค้นหาข้อมูล"_s, Qt::Key_F7, seek);
    add(u"BtnExit"_s, u"ออก (F9)"_s, u"กลับสู่โปรแกรมหลัก"_s, Qt::Key_F9, [this] { closeScreen(); });
    bar->addStretch();
    layout->addLayout(bar);
}

bool Lookup::eventFilter(QObject* watched, QEvent* event) {
    if (inputForCaller(watched, event)) {
        // Back to the lookup, after the event that brought the caller forward.
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress)
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (m_ownFocus)
                        focusInScreen(m_ownFocus);
                    else
                        takeKeyboard();
                },
                Qt::QueuedConnection);
        // Focus-in is let through so the widget's own focus state stays consistent. The other
        // input events are swallowed.
        return event->type() != QEvent::FocusIn;
    }
    // The last focused widget of the lookup is where focus returns after the caller was touched.
    if (event->type() == QEvent::FocusIn)
        if (auto* widget = qobject_cast<QWidget*>(watched); widget && isAncestorOf(widget))
            m_ownFocus = widget;
    for (QTableView* view : std::as_const(m_lists)) {
        if (watched == view && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                choose();
                return true;
            }
        }
        if (watched == view->viewport() && event->type() == QEvent::MouseButtonDblClick) {
            choose();
            return true;
        }
    }
    return Screen::eventFilter(watched, event);
}

Lookup* openLookup(ScreenHost& host, const QString& screen, QObject* caller, const QString& tag) {
    // The focus is read before openScreen, which moves it to the new screen.
    QWidget* focus = QApplication::focusWidget();
    auto* lookup = qobject_cast<Lookup*>(host.openScreen(screen));
    if (lookup) {
        lookup->setCaller(caller, tag);
        lookup->returnFocusTo(focus);
        lookup->takeKeyboard();
    }
    return lookup;
}

void focusInScreen(QWidget* w) {
    if (!w)
        return;
    // The enclosing MDI subwindow is made active first, so setFocus reaches a widget in an
    // inactive window. A widget outside any subwindow just takes the focus.
    for (QWidget* p = w; p; p = p->parentWidget()) {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(p)) {
            if (QMdiArea* area = frame->mdiArea())
                area->setActiveSubWindow(frame);
            break;
        }
    }
    w->setFocus(Qt::OtherFocusReason);
}

} // namespace mer::kit
