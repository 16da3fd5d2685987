// The keys every screen answers alike, walked over every screen of the main
// menu: F7 in each code field that has a lookup button opens that lookup,
// which holds the screen's input until it closes, takes the keyboard at once
// and closes on Esc;
// F9 closes the screen; a screen holding unsaved changes asks first.

#include "support/guifixture.h"

#include "app/registration.h"
#include "core/commands.h"
#include "kit/grid.h"
#include "kit/lookup.h"
#include "kit/messages.h"
#include "kit/screen.h"
#include "tours/roomlist/roomlistscreen.h"

#include <QAbstractButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTableView>

using namespace Qt::StringLiterals;
using namespace mer;

namespace {

QWidget* activeScreen(test::GuiFixture& gui) {
    QMdiSubWindow* frame = gui.window().clientArea()->activeSubWindow();
    return frame ? frame->widget() : nullptr;
}

// The first control of `screen` that takes the focus.
QWidget* firstField(QWidget* screen) {
    for (QWidget* w : screen->findChildren<QWidget*>())
        if (w->isVisibleTo(screen) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
            return w;
    return nullptr;
}

void pressIn(QWidget* field, Qt::Key key) {
    QApplication::setActiveWindow(field->window());
    field->setFocus();
    QTest::keyClick(field, key);
    QCoreApplication::processEvents();
}

} // namespace

class ScreenKeysTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { app::registerScreens(); }
    void everyScreenAnswersF7AndF9();
    void theRoomingListAsksBeforeLosingTravellers();
};

void ScreenKeysTest::everyScreenAnswersF7AndF9() {
    MER_SQLITE_GUI(gui);
    QVERIFY(gui.loginAsMaintainer());
    int fieldsWalked = 0;
    for (const MenuGroup& group : mainMenu()) {
        for (const MenuItem& item : group.items) {
            if (item.kind != CommandKind::Screen)
                continue;
            QPointer<QWidget> screen = gui.openByMenu(QString::fromLatin1(item.objectName));
            QVERIFY2(screen, item.objectName);
            const QString name = screen->objectName();

            // Every lookup button is reached from its field.
            QList<QWidget*> fields;
            for (QWidget* w : screen->findChildren<QWidget*>())
                if (kit::lookupButtonOf(w))
                    fields << w;
            for (QAbstractButton* b : screen->findChildren<QAbstractButton*>()) {
                if (!kit::isLookupButton(b))
                    continue;
                const bool linked = std::any_of(fields.cbegin(), fields.cend(),
                                                [b](QWidget* f) { return kit::lookupButtonOf(f) == b; });
                QVERIFY2(linked, qPrintable(name + u": no field opens "_s + b->objectName()));
            }

            for (QWidget* field : std::as_const(fields)) {
                const QString where = name + u"."_s + field->objectName();
                test::showTabOf(field);
                if (!field->isVisibleTo(screen) || !field->isEnabled() ||
                    !kit::lookupButtonOf(field)->isEnabled())
                    continue;
                pressIn(field, Qt::Key_F7);
                auto* lookup = qobject_cast<kit::Lookup*>(activeScreen(gui));
                QVERIFY2(lookup, qPrintable(where));
                // The lookup has the keyboard: its search field when it
                // shows one, else a list.
                QWidget* focus = QApplication::focusWidget();
                QVERIFY2(focus && lookup->isAncestorOf(focus), qPrintable(where));
                QVERIFY2(!qobject_cast<QAbstractButton*>(focus), qPrintable(where));
                if (auto* seek = lookup->findChild<QWidget*>(u"EdSeek"_s); seek && seek->isVisibleTo(lookup))
                    QVERIFY2(focus == seek, qPrintable(where + u" focuses "_s + focus->objectName()));
                // Tab stays inside the lookup; Esc closes it and gives the field back.
                QTest::keyClick(focus, Qt::Key_Tab);
                QVERIFY2(lookup->isAncestorOf(QApplication::focusWidget()), qPrintable(where));
                // The screen behind waits: a key typed into it goes nowhere,
                // and focusing it brings the lookup back to the front.
                if (auto* edit = qobject_cast<QLineEdit*>(field)) {
                    const QString before = edit->text();
                    QTest::keyClick(edit, Qt::Key_X);
                    QVERIFY2(edit->text() == before, qPrintable(where + u" took a key"_s));
                }
                field->setFocus();
                QCoreApplication::processEvents();
                QVERIFY2(lookup->isAncestorOf(QApplication::focusWidget()),
                         qPrintable(where + u" kept the focus"_s));
                QCOMPARE(activeScreen(gui), lookup);
                QPointer<QWidget> gone = lookup;
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                QVERIFY2(gone.isNull(), qPrintable(where));
                QVERIFY2(screen->isEnabled(), qPrintable(where));
                QVERIFY2(QApplication::focusWidget() == field, qPrintable(where));
                ++fieldsWalked;
            }

            // F9 closes it.
            test::showTabOf(firstField(screen));
            QWidget* field = firstField(screen);
            QVERIFY2(field, qPrintable(name));
            pressIn(field, Qt::Key_F9);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY2(screen.isNull(), qPrintable(name + u" stays open on F9"_s));
        }
    }
    QVERIFY(fieldsWalked > 0);
}

// Traveller lines typed and not stored: F9 asks; "cancel" keeps the screen
// with its lines, "don't save" closes it.
void ScreenKeysTest::theRoomingListAsksBeforeLosingTravellers() {
    MER_SQLITE_GUI(gui);
    QVERIFY(gui.loginAsMaintainer());
    QPointer<QWidget> w = gui.openByMenu(u"M103"_s);
    auto* screen = qobject_cast<tours::RoomListScreen*>(w.data());
    QVERIFY(screen);
    test::typeCell(screen->travellers(), 0, u"GvRoomno"_s, u"101"_s);
    gui.messages().clear();
    gui.messages().answerSave({kit::SaveAnswer::Cancel, kit::SaveAnswer::Discard});
    pressIn(screen->travellers()->view(), Qt::Key_F9);
    QCOMPARE(gui.messages().questions(), QStringList{kit::messages::unsavedChanges});
    QVERIFY(w);
    QCOMPARE(screen->travellers()->set()->text(0, u"Roomno"), u"101"_s);
    pressIn(screen->travellers()->view(), Qt::Key_F9);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(w.isNull());
    QCOMPARE(gui.messages().questions().size(), 2);
}

QTEST_MAIN(ScreenKeysTest)
#include "test_screenkeys.moc"
