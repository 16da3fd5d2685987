/*
 * Builds the program's main window: a menu, a toolbar and a quick-menu dock that all lead to
 * openScreen, and an MDI client area that holds one frame per screen name. The first showing
 * defers to firstShow, which hides the menus, opens the database (looping through the settings
 * dialog on failure) and then shows the login window. The login window's accepted signal reaches
 * applyLogin, which reveals the menus, applies the rights and fills the side bar. openScreen is
 * the single rights check and reuses frames through m_screens, keyed by lower-cased name. Closing
 * asks once about unsaved screens and closes the database only after every frame has gone.
 */
#include "shell/mainwindow.h"

#include "core/commands.h"
#include "core/outputfile.h"
#include "db/schema.h"
#include "kit/artwork.h"
#include "kit/messages.h"
#include "kit/screen.h"
#include "kit/screenregistry.h"
#include "kit/session.h"
#include "kit/thaiqt.h"
#include "shell/aboutbox.h"
#include "shell/loginwindow.h"
#include "shell/placeholderscreen.h"
#include "shell/services/loginservice.h"
#include "shell/settingsdialog.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

using namespace Qt::StringLiterals;

// The help page is a resource of a static library: keep the linker from
// dropping it. Q_INIT_RESOURCE may not be used inside a namespace.
static void initHelpResource() {
    Q_INIT_RESOURCE(help);
}

namespace mer::shell {

namespace {

// The client area paints its own backdrop: the tiled pattern anchored to the
// visible area, and the logo in its bottom-right corner. Painted rather than
// placed as a child, the logo never widens the area nor makes it scroll.
class BackdropArea final : public QMdiArea {
public:
    explicit BackdropArea(QWidget* parent)
        : QMdiArea(parent)
        , m_tile(kit::artwork::backgroundTile())
        , m_logo(kit::artwork::logo()) {
        // With no brush, QMdiArea leaves the viewport to paintEvent, which covers it with the tile
        // on every repaint.
        setBackground(Qt::NoBrush);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(viewport());
        p.drawTiledPixmap(viewport()->rect(), m_tile);
        const QSize area = viewport()->size();
        const QSize logo = m_logo.deviceIndependentSize().toSize();
        // The logo is drawn only when 20 pixels stay free on every side: a 200×80 logo needs a
        // viewport of at least 240×120 and lands at (width − 220, height − 100).
        // deviceIndependentSize keeps the measure in logical pixels on high-density screens.
        if (area.width() >= logo.width() + 40 && area.height() >= logo.height() + 40)
            p.drawPixmap(area.width() - logo.width() - 20, area.height() - logo.height() - 20, m_logo);
    }

    void scrollContentsBy(int dx, int dy) override {
        QMdiArea::scrollContentsBy(dx, dy);
        viewport()->update(); // the backdrop stays put while the windows move
    }

private:
    QPixmap m_tile;
    QPixmap m_logo;
};

// One side-bar entry: its caption, the Latin-1 screen name handed to openScreen, and the letters
// and colour of its badge icon.
struct QuickItem {
    QString caption;
    const char* screen;
    QString letters;
    QColor colour;
};

// Built once on first use and kept for the life of the program; fillQuickMenu adds the entries in
// this order.
const std::vector<QuickItem>& quickItems() {
    static const std::vector<QuickItem> items = {
        {u"รายการทัวร์"_s, "Frm_tourlist", u"ท"_s, QColor(0x2e, 0x86, 0xab)},
        {u"ขายทัวร์"_s, "Frm_saletour", u"ข"_s, QColor(0xe8, 0x9f, 0x3c)},
        {u"ต้นทุน"_s, "Frm_cost", u"ต"_s, QColor(0x8e, 0x5b, 0x9a)},
        {u"รายชื่อลูกทัวร์"_s, "Frm_roomlist", u"ร"_s, QColor(0x3c, 0x9d, 0x5d)},
        {u"ขายสินค้าอื่นๆ"_s, "Frm_sale", u"ส"_s, QColor(0xc0, 0x4b, 0x4b)},
        {u"รหัสลูกค้า"_s, "Frm_arcode", u"ล"_s, QColor(0x4b, 0x5d, 0xc0)},
    };
    return items;
}

// The same warning serves both refusals in openScreen, not logged in and denied, so the user is
// not told which one applied.
const QString kRefused = u"ไม่สามารถใช้งานเมนูนี้ได้"_s;

} // namespace

MainWindow::MainWindow(kit::Session& session, QWidget* parent)
    : QMainWindow(parent)
    , m_session(session) {
    setObjectName(u"Frm_main"_s);
    setWindowTitle(m_session.caption());
    m_mdi = new BackdropArea(this);
    m_mdi->setObjectName(u"ClientArea"_s);
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdi);

    // The menus, toolbar and side bar are built once here; lockForLogin hides at the first showing
    // whatever needs a login.
    buildMenu();
    buildToolBar();
    buildSideBar();
    m_about = new AboutBox(this);
    // Both session signals rewrite the title, so the caption follows a new login or a change of
    // company.
    connect(&m_session, &kit::Session::loginChanged, this, [this] { setWindowTitle(m_session.caption()); });
    connect(&m_session, &kit::Session::companyChanged, this, [this] { setWindowTitle(m_session.caption()); });
    kit::Screen::installKeyPreview();
    // A screen taller than the work area scrolls with it: the field that takes
    // the focus is always brought into view.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Only widgets inside the client area's viewport count; focus moving in the menus, in
        // dialogs or in the side bar never scrolls the work area.
        if (now && m_mdi->viewport()->isAncestorOf(now))
            bringIntoView(now);
    });
    kit::installThaiTexts();
}

MainWindow::~MainWindow() = default;

// May be called more than once: later calls only replace the counter and the report, because the
// button and its ten-minute timer (600,000 ms) are created once. The button stays hidden until
// refreshOverdue finds a count above zero.
void MainWindow::setOverdueCount(OverdueCount count, const QString& report) {
    m_overdueCount = std::move(count);
    m_overdueReport = report;
    if (m_overdue)
        return;
    m_overdue = new QPushButton(this);
    m_overdue->setObjectName(u"BtnOverdue"_s);
    m_overdue->setFlat(true);
    m_overdue->setFocusPolicy(Qt::NoFocus);
    m_overdue->hide();
    statusBar()->addPermanentWidget(m_overdue);
    // The click goes through openScreen, so the report is refused there like any other screen when
    // it is denied.
    connect(m_overdue, &QPushButton::clicked, this, [this] { openScreen(m_overdueReport); });
    auto* timer = new QTimer(this);
    timer->setInterval(10 * 60 * 1000);
    connect(timer, &QTimer::timeout, this, &MainWindow::refreshOverdue);
    timer->start();
}

void MainWindow::refreshOverdue() {
    // The button shows only when it exists, a counter is set, a user is logged in and the report
    // is allowed; a later login that denies the report hides a count shown before.
    if (!m_overdue || !m_overdueCount || !m_session.loggedIn() || m_session.isDenied(m_overdueReport)) {
        if (m_overdue)
            m_overdue->hide();
        return;
    }
    auto count = m_overdueCount(m_session.database(), m_session.today());
    // The count is a convenience: a failure leaves the line empty, the report still tells.
    if (!count || *count == 0) {
        m_overdue->hide();
        return;
    }
    // For example, a count of 3 puts 3 into the text; counts of 0 and failed counts returned
    // above.
    m_overdue->setText(u"ค้างชำระเกินกำหนด %1 รายการ"_s.arg(*count));
    m_overdue->show();
}

// Each group of mainMenu becomes a menu named by its objectName, and the menu's own action gets
// that name with "Action" appended. Items keep their order with separators included, so a position
// inside a menu counts separators too.
void MainWindow::buildMenu() {
    const auto& menu = mainMenu();
    for (const MenuGroup& group : menu) {
        if (group.items.empty()) {
            // The quit command is a top-level item with no submenu.
            QAction* quit = menuBar()->addAction(group.caption);
            quit->setObjectName(QString::fromLatin1(group.objectName));
            connect(quit, &QAction::triggered, this, &QWidget::close);
            continue;
        }
        QMenu* m = menuBar()->addMenu(group.caption);
        m->setObjectName(QString::fromLatin1(group.objectName));
        m->menuAction()->setObjectName(QString::fromLatin1(group.objectName) + u"Action"_s);
        for (const MenuItem& item : group.items) {
            QAction* a = nullptr;
            if (item.kind == CommandKind::Separator) {
                a = m->addSeparator();
            } else {
                a = m->addAction(item.caption);
                const QString screen = QString::fromLatin1(item.screen);
                switch (item.kind) {
                case CommandKind::Screen:
                    connect(a, &QAction::triggered, this, [this, screen] { openScreen(screen); });
                    break;
                case CommandKind::Help:
                    connect(a, &QAction::triggered, this, &MainWindow::openHelp);
                    break;
                case CommandKind::About:
                    connect(a, &QAction::triggered, this, &MainWindow::showAbout);
                    break;
                // Kinds other than Screen, Help and About get an action with no handler.
                default:
                    break;
                }
            }
            // Separators are named as well, so every item of a group carries an object name.
            a->setObjectName(QString::fromLatin1(item.objectName));
        }
    }
}

// Each tool pairs an object name, a tooltip, badge letters and a colour with a MainWindow slot.
// The quit button is added after the table because it connects to QWidget::close rather than to a
// MainWindow slot.
void MainWindow::buildToolBar() {
    QToolBar* bar = addToolBar(u"MainToolBar"_s);
    bar->setObjectName(u"MainToolBar"_s);
    bar->setMovable(false);
    bar->setIconSize(QSize(32, 32));
    struct Tool {
        const char* name;
        QString hint;
        QString letters;
        QColor colour;
        void (MainWindow::*slot)();
    };
    const Tool tools[] = {
        {"ToolButtonAbout", u"เกี่ยวกับผู้จัดทำ"_s, u"i"_s, QColor(0x2e, 0x86, 0xab), &MainWindow::showAbout},
        {"ToolButtonHelp", u"ระบบช่วยเหลือของโปรแกรม"_s, u"?"_s, QColor(0x3c, 0x9d, 0x5d),
         &MainWindow::openHelp},
        {"ToolButtonCal", u"เครื่องคิดเลข"_s, u"±"_s, QColor(0xe8, 0x9f, 0x3c), &MainWindow::startCalculator},
    };
    for (const Tool& t : tools) {
        QAction* a = bar->addAction(kit::artwork::badge(t.letters, t.colour), t.hint);
        a->setObjectName(QString::fromLatin1(t.name));
        a->setToolTip(t.hint);
        connect(a, &QAction::triggered, this, t.slot);
    }
    QAction* quit =
        bar->addAction(kit::artwork::badge(u"×"_s, QColor(0x99, 0x33, 0x33)), u"จบการทำงานของโปรแกรม"_s);
    quit->setObjectName(u"ToolButtonQuit"_s);
    quit->setToolTip(u"จบการทำงานของโปรแกรม"_s);
    connect(quit, &QAction::triggered, this, &QWidget::close);
}

// The dock cannot be moved, floated or closed. Icon mode flowing top to bottom without wrapping
// lays the items in one column of 124×78 cells inside the fixed 140-pixel width, so no horizontal
// scroll bar is needed.
void MainWindow::buildSideBar() {
    m_sideBar = new QDockWidget(u"Quick Menus"_s, this);
    m_sideBar->setObjectName(u"dxSideBar"_s);
    m_sideBar->setFeatures(QDockWidget::NoDockWidgetFeatures);
    m_quickMenu = new QListWidget(m_sideBar);
    m_quickMenu->setObjectName(u"QuickMenus"_s);
    m_quickMenu->setViewMode(QListView::IconMode);
    m_quickMenu->setFlow(QListView::TopToBottom);
    m_quickMenu->setMovement(QListView::Static);
    m_quickMenu->setIconSize(QSize(40, 40));
    m_quickMenu->setGridSize(QSize(124, 78));
    m_quickMenu->setWrapping(false);
    m_quickMenu->setFixedWidth(140);
    m_quickMenu->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(m_quickMenu, &QListWidget::itemActivated, this, &MainWindow::quickMenuChosen);
    // Both signals reach quickMenuChosen; when one click raises both, an allowed screen opened by
    // the first call is only brought forward again by the second.
    connect(m_quickMenu, &QListWidget::itemClicked, this, &MainWindow::quickMenuChosen);
    m_sideBar->setWidget(m_quickMenu);
    addDockWidget(Qt::LeftDockWidgetArea, m_sideBar);
    // Shown at the first login, which fills it: laying out its Thai captions
    // loads the Thai word breaking, which nothing before the login needs.
    m_sideBar->hide();
}

// Fills the list only once, so later logins keep the items and applyLogin only recolours them.
// Each item carries its screen name in Qt::UserRole, which both quickMenuChosen and the lock check
// read.
void MainWindow::fillQuickMenu() {
    if (m_quickMenu->count() > 0)
        return;
    for (const QuickItem& q : quickItems()) {
        auto* item = new QListWidgetItem(kit::artwork::badge(q.letters, q.colour), q.caption, m_quickMenu);
        item->setData(Qt::UserRole, QString::fromLatin1(q.screen));
    }
}

void MainWindow::quickMenuChosen(QListWidgetItem* item) {
    if (!item)
        return;
    openScreen(item->data(Qt::UserRole).toString());
}

// Looks up by the lower-cased name, as openScreen stores it, and returns the screen inside the
// frame. It returns nullptr when no frame is open or when the frame is being destroyed, which the
// null QPointer or the failed cast both catch.
QWidget* MainWindow::findScreen(const QString& screen) const {
    auto* frame = qobject_cast<QMdiSubWindow*>(m_screens.value(screen.toLower()).data());
    return frame ? frame->widget() : nullptr;
}

QWidget* MainWindow::openScreen(const QString& screen) {
    // The one gate every way of opening a screen passes: menu, side bar,
    // toolbar and the maintenance buttons of lookups.
    if (!m_session.loggedIn() || m_session.isDenied(screen)) {
        kit::messages::warn(this, kRefused);
        return nullptr;
    }
    // Names are compared without case, so "Frm_Cost" and "frm_cost" share one frame.
    const QString key = screen.toLower();
    auto* frame = qobject_cast<QMdiSubWindow*>(m_screens.value(key).data());
    // A frame whose screen has gone is closing; the screen is made anew.
    if (frame && !frame->widget())
        frame = nullptr;
    if (!frame) {
        // A name with no registered screen still opens, as a PlaceholderScreen.
        QWidget* w = kit::ScreenRegistry::instance().create(screen, *this);
        if (!w)
            w = new PlaceholderScreen(*this, screen);
        frame = m_mdi->addSubWindow(w, Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                           Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                                           Qt::WindowCloseButtonHint);
        // The frame deletes itself on close; its QPointer in m_screens then goes null, and the
        // next call builds a new frame.
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->setWindowTitle(w->windowTitle());
        frame->setWindowIcon(windowIcon());
        m_screens.insert(key, frame);
        // A screen that closes itself takes its frame with it.
        connect(w, &QObject::destroyed, frame, [f = QPointer<QWidget>(frame)] {
            if (f)
                f->close();
        });
        // Sized once to the screen's preferred size; later calls keep whatever size the user gave
        // it.
        frame->adjustSize();
    }
    // Every call, whether the frame is new or reused, puts it back at the top-left, restores it
    // from minimized or maximized and makes it active.
    frame->move(0, 0);
    frame->showNormal();
    frame->raise();
    m_mdi->setActiveSubWindow(frame);
    return frame->widget();
}

// Every direct submenu of the menu bar except the one named NX4 is hidden. Top-level actions such
// as the quit item are not QMenus, so they stay visible.
void MainWindow::lockForLogin() {
    for (QMenu* m : menuBar()->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly))
        if (m->objectName() != u"NX4")
            m->menuAction()->setVisible(false);
    m_sideBar->hide();
}

// The order of steps matters here. All menus and their actions are shown first, which clears what
// an earlier login hid, and only then is each hidden address applied. The denied list is set
// before the side bar is coloured, because the colouring asks isDenied. setLogin comes before
// refreshOverdue, which needs a logged-in session.
void MainWindow::applyLogin(const QString& code, const QString& name, const Rights& rights) {
    const auto& menu = mainMenu();
    for (const MenuGroup& group : menu) {
        auto* m = menuBar()->findChild<QMenu*>(QString::fromLatin1(group.objectName));
        if (!m)
            continue;
        m->menuAction()->setVisible(true);
        for (QAction* a : m->actions())
            a->setVisible(true);
    }
    // address.position indexes the menu's actions, separators included; a position past the end is
    // skipped.
    for (const MenuAddress& address : rights.hidden) {
        auto* m = menuBar()->findChild<QMenu*>(QString::fromLatin1(menu[address.group].objectName));
        if (m && address.position < m->actions().size())
            m->actions().at(address.position)->setVisible(false);
    }
    m_session.setDenied(rights.deniedScreens);
    fillQuickMenu();
    m_sideBar->show();
    // Locked quick-menu items look locked as well as refusing.
    for (int i = 0; i < m_quickMenu->count(); ++i) {
        QListWidgetItem* item = m_quickMenu->item(i);
        const bool locked = m_session.isDenied(item->data(Qt::UserRole).toString());
        item->setForeground(locked ? palette().color(QPalette::Disabled, QPalette::Text)
                                   : palette().color(QPalette::Text));
    }
    m_session.setLogin(code, name);
    refreshOverdue();
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // m_shown makes the first showing run only once; later shows, such as after minimizing, only
    // pass through to QMainWindow.
    if (m_shown)
        return;
    m_shown = true;
    // Let the frame appear before the database work of the first showing.
    QTimer::singleShot(0, this, &MainWindow::firstShow);
}

// Loops until the database opens and its schema is current, then returns true, or until the user
// cancels the settings dialog, then returns false. Every failure, whether from opening, from the
// before-upgrade hook or from the schema, is shown in the dialog, and accepting the dialog saves
// the new settings and tries again.
bool MainWindow::openDatabase() {
    // A configured database that went missing is not replaced by an empty
    // one unless the user says so in the settings dialog.
    auto create = db::Database::Create::IfFirstConfiguration;
    for (;;) {
        auto db = db::Database::open(m_session.settings(), m_session.dataDir(), u"DBMaindata"_s, create);
        QString failure;
        if (db) {
            // Without a hook this step succeeds with an empty text. A failing hook skips
            // ensureSchema and carries its error on as the schema's failure.
            auto before = m_beforeUpgrade ? m_beforeUpgrade(*db) : Outcome<QString>(QString());
            auto schema = before ? db::ensureSchema(*db) : Outcome<db::SchemaReport>::failed(before.error());
            if (schema) {
                m_session.setDatabase(*db);
                setProtectedFiles(m_session.settings().ownFiles(m_session.dataDir()));
                // The hook's text is shown only after the schema step has succeeded.
                if (!before->isEmpty())
                    kit::messages::inform(this, *before);
                return true;
            }
            failure = schema.error();
            // The rejected database is closed before the dialog, so the next attempt opens it
            // afresh.
            db->close();
        } else {
            failure = db.error();
        }
        SettingsDialog dialog(m_session.settings(), this);
        dialog.setFailure(failure);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        // Yes only when the user asks for it in the dialog; otherwise the next attempt again
        // refuses to replace a missing database.
        create =
            dialog.createDatabase() ? db::Database::Create::Yes : db::Database::Create::IfFirstConfiguration;
        m_session.setSettings(dialog.settings());
        m_session.settings().save(m_session.dataDir());
    }
}

void MainWindow::firstShow() {
    // Menus are locked before anything else, so none of them works while the database opens. On
    // failure, started(false) is emitted before the window closes.
    lockForLogin();
    if (!openDatabase()) {
        emit started(false);
        close();
        return;
    }
    // Each settings warning gets its own message box, shown after the database has opened and
    // before the login.
    for (const QString& warning : m_session.settings().warnings)
        kit::messages::warn(this, warning);
    m_session.reloadCompany();
    showLogin();
    emit started(true);
}

void MainWindow::showLogin() {
    // The login window is made once and reused while it lives. m_login is a QPointer, so after the
    // window is destroyed it is created again with fresh connections. Three failed logins close
    // the main window, and every call moves the login frame to (120, 60) and calls start.
    if (!m_login) {
        m_login = new LoginWindow(m_session, this);
        QMdiSubWindow* frame =
            m_mdi->addSubWindow(m_login, Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                             Qt::WindowCloseButtonHint);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_login, &QObject::destroyed, frame, [f = QPointer<QWidget>(frame)] {
            if (f)
                f->close();
        });
        connect(m_login, &LoginWindow::accepted, this,
                [this](const QString& code, const QString& name, const Rights& rights) {
                    applyLogin(code, name, rights);
                });
        connect(m_login, &LoginWindow::failedThreeTimes, this, &QWidget::close);
        frame->adjustSize();
    }
    auto* frame = qobject_cast<QMdiSubWindow*>(m_login->parentWidget());
    frame->move(120, 60);
    frame->show();
    m_login->start();
}

// Keeps an 8-pixel margin inside the viewport. With a viewport 400 high, the view runs from 8 to
// 391; a field spanning 380 to 409 scrolls down min(409−391, 380−8) = 18 and ends at 391. For a
// field taller than the view the second term wins, so its top stays in sight, and a field above
// the view scrolls up by the overlap.
void MainWindow::bringIntoView(QWidget* w) {
    const QRect view = m_mdi->viewport()->rect().adjusted(8, 8, -8, -8);
    const QRect r(w->mapTo(m_mdi->viewport(), QPoint(0, 0)), w->size());
    auto scroll = [](QScrollBar* bar, int low, int high, int viewLow, int viewHigh) {
        if (high > viewHigh)
            bar->setValue(bar->value() + qMin(high - viewHigh, low - viewLow));
        else if (low < viewLow)
            bar->setValue(bar->value() - (viewLow - low));
    };
    scroll(m_mdi->verticalScrollBar(), r.top(), r.bottom(), view.top(), view.bottom());
    scroll(m_mdi->horizontalScrollBar(), r.left(), r.right(), view.left(), view.right());
}

bool MainWindow::settleUnsavedScreens() {
    QList<kit::Screen*> unsaved;
    // Only kit::Screen widgets that report unsaved changes are listed; other frames, such as the
    // login window, are ignored.
    for (QMdiSubWindow* frame : m_mdi->subWindowList())
        if (auto* screen = qobject_cast<kit::Screen*>(frame->widget()); screen && screen->hasUnsavedChanges())
            unsaved << screen;
    if (unsaved.isEmpty())
        return true;
    QStringList titles;
    for (const kit::Screen* screen : std::as_const(unsaved))
        titles << u"- "_s + screen->windowTitle();
    const QString question =
        u"หน้าจอต่อไปนี้มีข้อมูลที่ยังไม่ได้บันทึก\n"_s + titles.join(u'\n') + u"\nต้องการบันทึกก่อนจบการทำงานหรือไม่?"_s;
    // Save stops at the first screen that fails: screens saved before it stay saved, and returning
    // false keeps the program open.
    switch (kit::messages::askToSave(this, question)) {
    case kit::SaveAnswer::Save:
        for (kit::Screen* screen : std::as_const(unsaved))
            if (!screen->saveUnsavedChanges()) {
                // What could not be stored stays open in front, with its warning.
                if (auto* frame = qobject_cast<QMdiSubWindow*>(screen->parentWidget()))
                    m_mdi->setActiveSubWindow(frame);
                return false;
            }
        return true;
    case kit::SaveAnswer::Discard:
        for (kit::Screen* screen : std::as_const(unsaved))
            screen->discardOnClose();
        return true;
    case kit::SaveAnswer::Cancel:
        return false;
    }
    // Reached only by an answer outside the three cases, and it keeps the program open.
    return false;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // One question for every screen with unsaved changes; "cancel" keeps the
    // program open, as does a screen that would still not close.
    if (!settleUnsavedScreens()) {
        event->ignore();
        return;
    }
    // closeAllSubWindows lets each screen refuse to close. A frame still visible afterwards means
    // one did, and the program stays open with its database still open.
    m_mdi->closeAllSubWindows();
    for (QMdiSubWindow* frame : m_mdi->subWindowList())
        if (frame->isVisible()) {
            event->ignore();
            return;
        }
    // The database closes only once every frame has gone.
    m_session.database().close();
    event->accept();
}

void MainWindow::showAbout() {
    m_about->exec();
}

void MainWindow::openHelp() {
    // The help page lives in the data folder so the agency may extend it; a
    // page the agency changed is kept, a missing one is written anew.
    initHelpResource();
    const QString target = QDir(m_session.dataDir()).filePath(u"help/MeridaneHelp.html"_s);
    if (!QFile::exists(target)) {
        QFile page(u":/help/MeridaneHelp.html"_s);
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !page.open(QIODevice::ReadOnly)) {
            kit::messages::warn(this, u"ไม่สามารถเปิดคู่มือการใช้งานได้"_s);
            return;
        }
        // The page is copied only when no file exists at the target. QSaveFile writes to a
        // temporary file and replaces the target only on commit, so a failed write leaves no
        // partial page.
        QSaveFile out(target);
        if (!out.open(QIODevice::WriteOnly) || out.write(page.readAll()) < 0 || !out.commit()) {
            kit::messages::warn(this, u"ไม่สามารถเปิดคู่มือการใช้งานได้"_s);
            return;
        }
    }
    // Opens the page with the desktop's handler for local files; on failure the message names the
    // path so the user can open it by hand.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(target)))
        kit::messages::warn(this, u"ไม่พบโปรแกรมสำหรับเปิดคู่มือการใช้งาน: "_s + QDir::toNativeSeparators(target));
}

void MainWindow::startCalculator() {
    // Started directly, never through a shell; the first one installed wins.
    const char* const candidates[] = {"gnome-calculator", "kcalc",     "galculator",
                                      "qalculate-gtk",    "mate-calc", "xcalc"};
    for (const char* c : candidates) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(c));
        // When no candidate is found or none starts, the call simply returns without any message.
        if (!path.isEmpty() && QProcess::startDetached(path, {}))
            return;
    }
}

} // namespace mer::shell
