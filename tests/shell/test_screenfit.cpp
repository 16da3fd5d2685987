// Every screen of the menu on a laptop's display (1366 x 768, the desktop's
// panel taking a strip), maximised in the main window: its command buttons
// and every field it shows lie inside the visible area without scrolling, and
// no grid column is narrower than its heading. The report designer, a window
// of its own, likewise with an object chosen.

#include "support/guifixture.h"

#include "app/registration.h"
#include "core/commands.h"
#include "designer/designerwindow.h"
#include "designer/propertypanel.h"
#include "printing/templatelibrary.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

using namespace Qt::StringLiterals;
using namespace mer;

namespace {

constexpr QSize kLaptop(1366, 768 - 40);

// The part of `w` that its window shows: its rectangle clipped by every
// widget it lies in, up to `top`, in `top`'s coordinates.
QRect shownPart(const QWidget* w, const QWidget* top) {
    QRect r = w->rect();
    for (const QWidget* p = w; p && p != top; p = p->parentWidget()) {
        r.translate(p->pos());
        if (const QWidget* parent = p->parentWidget())
            r &= parent->rect();
    }
    return r;
}

QString describe(const QWidget* w) {
    QString text;
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        text = b->text();
    return u"%1 %2 %3"_s.arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), text)
        .trimmed();
}

// What is cut on `screen`, one line each.
QStringList cutOn(QWidget* screen, const QWidget* frame) {
    QStringList faults;
    QList<QWidget*> checked;
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        const bool command =
            qobject_cast<QAbstractButton*>(w) &&
            (w->objectName().startsWith(u"Btn"_s) || qobject_cast<QToolBar*>(w->parentWidget()));
        if (command || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
            qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QTableView*>(w))
            checked << w;
    }
    for (QWidget* w : std::as_const(checked)) {
        // A line edit inside a drop-down or a spin box is that control's.
        if (qobject_cast<QLineEdit*>(w) && (qobject_cast<QComboBox*>(w->parentWidget()) ||
                                            qobject_cast<QAbstractSpinBox*>(w->parentWidget())))
            continue;
        const QRect whole(w->mapTo(frame, QPoint(0, 0)), w->size());
        if (shownPart(w, frame) != whole)
            faults << u"%1 is cut or out of sight"_s.arg(describe(w));
        if (auto* table = qobject_cast<QTableView*>(w)) {
            const QHeaderView* header = table->horizontalHeader();
            if (!header->isVisible() || !table->model())
                continue;
            for (int c = 0; c < header->count(); ++c) {
                if (header->isSectionHidden(c))
                    continue;
                const QString heading = table->model()->headerData(c, Qt::Horizontal).toString();
                const int needed = header->fontMetrics().horizontalAdvance(heading) + 6;
                if (!heading.isEmpty() && header->sectionSize(c) < needed)
                    faults << u"%1: column \"%2\" is %3 px, its heading needs %4"_s
                                  .arg(describe(table), heading)
                                  .arg(header->sectionSize(c))
                                  .arg(needed);
            }
        }
    }
    return faults;
}

} // namespace

class ScreenFitTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { app::registerScreens(); }
    void everyScreenFitsALaptop();
    void theDesignerFitsALaptop();
};

void ScreenFitTest::everyScreenFitsALaptop() {
    MER_SQLITE_GUI(gui);
    QVERIFY(gui.loginAsMaintainer());
    shell::MainWindow& window = gui.window();
    window.resize(kLaptop);
    window.show();
    QStringList faults;
    for (const MenuGroup& group : mainMenu()) {
        for (const MenuItem& item : group.items) {
            if (item.kind != CommandKind::Screen)
                continue;
            QWidget* screen = gui.openByMenu(QString::fromLatin1(item.objectName));
            QVERIFY2(screen, item.objectName);
            auto* frame = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
            QVERIFY2(frame, item.objectName);
            frame->showMaximized();
            QCoreApplication::processEvents();
            // What the clerk sees is what the MDI area's viewport shows.
            for (const QString& fault : cutOn(screen, frame->mdiArea()->viewport()))
                faults << QString::fromLatin1(item.screen) + u": "_s + fault;
            frame->close();
            QCoreApplication::processEvents();
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void ScreenFitTest::theDesignerFitsALaptop() {
    auto loaded = printing::loadBuiltInTemplate(u"costsheet.xml"_s);
    QVERIFY2(loaded.ok(), qPrintable(loaded.error()));
    QTemporaryDir dir;
    designer::DesignerWindow window(loaded.value(), dir.filePath(u"costsheet.xml"_s), {});
    window.resize(kLaptop);
    window.show();
    // An object chosen fills the property panel with its fields.
    window.selectNext();
    QCoreApplication::processEvents();
    QVERIFY(!window.selection().empty());
    // The property panel scrolls up and down; nothing of it may be cut at
    // its sides.
    QWidget* panel = window.panel()->widget();
    QStringList faults = cutOn(panel, panel);
    if (panel->width() > window.panel()->viewport()->width())
        faults << u"the property panel is %1 px wide, %2 px show"_s.arg(panel->width())
                      .arg(window.panel()->viewport()->width());
    for (QToolBar* bar : window.findChildren<QToolBar*>())
        for (QAction* a : bar->actions())
            if (!a->isSeparator() && a->isVisible() && !bar->widgetForAction(a)->isVisible())
                faults << u"the tool bar has no room for \"%1\""_s.arg(a->text());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

QTEST_MAIN(ScreenFitTest)
#include "test_screenfit.moc"
