#include "kit/lookup.h"

#include "kit/screenhost.h"
#include "kit/tablefit.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace mer::kit {

Lookup::Lookup(ScreenHost& host, const QString& objectName, const QString& caption)
    : Screen(host, objectName, caption) {
    // The tag lives in a hidden field, where tests and the rights gate find it by name.
    m_src = new QLineEdit(this);
    m_src->setObjectName(u"EdSrc"_s);
    m_src->setVisible(false);
}

void Lookup::setCaller(QObject* caller, const QString& tag) {
    m_caller = caller;
    m_src->setText(!tag.isEmpty() ? tag : caller ? caller->objectName() : QString());
}

QString Lookup::callerTag() const {
    return m_src->text();
}

void Lookup::deliver(LookupRow row) {
    auto* target = dynamic_cast<LookupTarget*>(m_caller.data());
    if (!target)
        return;
    target->lookupChosen({objectName(), callerTag(), std::move(row)});
}

QTableView* Lookup::resultList(QWidget* parent, const QString& name, QAbstractItemModel* model) {
    auto* view = new QTableView(parent);
    view->setObjectName(name);
    view->setModel(model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    fitColumnsToContents(view);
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

bool Lookup::eventFilter(QObject* watched, QEvent* event) {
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
    auto* lookup = qobject_cast<Lookup*>(host.openScreen(screen));
    if (lookup)
        lookup->setCaller(caller, tag);
    return lookup;
}

void focusInScreen(QWidget* w) {
    if (!w)
        return;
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
