#pragma once
// The frame of the program: menu, toolbar, quick-menu side bar, the tiled
// client area where every screen opens, and the rights gate.

#include "core/outcome.h"
#include "kit/screenhost.h"
#include "shell/loginwindow.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <functional>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QMdiArea;
class QMdiSubWindow;
class QDockWidget;

namespace mer::shell {

class AboutBox;

class MainWindow : public QMainWindow, public kit::ScreenHost {
    Q_OBJECT
public:
    explicit MainWindow(kit::Session& session, QWidget* parent = nullptr);
    ~MainWindow() override;

    kit::Session& session() override { return m_session; }
    QWidget* openScreen(const QString& screen) override;
    QWidget* findScreen(const QString& screen) const override;

    // Menus and side bar as before login: only the quit command and the toolbar.
    void lockForLogin();
    // Shows the menus, hides what `rights` denies, and writes the caption.
    void applyLogin(const QString& code, const QString& name, const Rights& rights);

    LoginWindow* loginWindow() const { return m_login; }

    // Runs on the opened database before its schema is brought up to date
    // (the program's backup of a database of an earlier version): the text
    // to show once the schema is upgraded ("" for none), or why it could not
    // run, and then the database is neither upgraded nor used.
    using BeforeUpgrade = std::function<Outcome<QString>(const db::Database&)>;
    void setBeforeUpgrade(BeforeUpgrade hook) { m_beforeUpgrade = std::move(hook); }

    // How many sales are overdue on a day (the dues report's first report),
    // shown on the status line after login as a button that opens `report`.
    using OverdueCount = std::function<Outcome<int>(const db::Database&, const QDate&)>;
    void setOverdueCount(OverdueCount count, const QString& report);
    // Counts again and rewrites the status line (at login and every ten minutes).
    void refreshOverdue();
    QMdiArea* clientArea() const { return m_mdi; }

public slots:
    void showAbout();
    void openHelp();
    void startCalculator();

signals:
    // The first showing finished; `ok` is false when the database could not be opened.
    void started(bool ok);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Asks once about every screen with unsaved changes (save / don't save /
    // cancel) and stores or drops them; false when the program stays open.
    bool settleUnsavedScreens();

private:
    // Scrolls the work area so that `w`, inside a screen, is in view.
    void bringIntoView(QWidget* w);
    void buildMenu();
    void buildToolBar();
    void buildSideBar();
    void fillQuickMenu();
    void firstShow();
    bool openDatabase();
    void quickMenuChosen(QListWidgetItem* item);
    void showLogin();

    kit::Session& m_session;
    OverdueCount m_overdueCount;
    QString m_overdueReport;
    class QPushButton* m_overdue = nullptr;
    QMdiArea* m_mdi = nullptr;
    QDockWidget* m_sideBar = nullptr;
    QListWidget* m_quickMenu = nullptr;
    QPointer<LoginWindow> m_login;
    AboutBox* m_about = nullptr;
    // Lower-case name → frame. Held as QWidget: a frame being destroyed is no
    // longer a QMdiSubWindow, and a typed pointer to it would be a bad cast.
    QHash<QString, QPointer<QWidget>> m_screens;
    bool m_shown = false;
    BeforeUpgrade m_beforeUpgrade;
};

} // namespace mer::shell
