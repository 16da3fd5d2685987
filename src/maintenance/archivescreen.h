#pragma once
// Frm_zip and Frm_unzip: one screen with the archive's path, its "..."
// dialog, the action button, the status, a moving bar and the three times.
// What tells them apart is data (ArchiveScreenDef) and the run itself,
// which each of the two small subclasses gives.
//
// The run goes on a thread of its own with a connection of its own, so the
// window keeps painting and the bar keeps moving; the program's own
// connection stays open throughout.

#include "db/database.h"
#include "kit/fields.h"
#include "kit/screen.h"
#include "maintenance/services/archive.h"

#include <QElapsedTimer>
#include <QPointer>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QThread;

namespace mer::maintenance {

class RunGuard;

// The file dialog of "..." (tests put their own in): `save` for the backup's
// save dialog; returns the chosen file, or "" when cancelled.
using ArchiveChooser = std::function<QString(QWidget* parent, bool save, const QString& start)>;
void setArchiveChooser(ArchiveChooser chooser);

struct ArchiveScreenDef {
    QString objectName;
    QString caption;
    QString prompt;
    QString actionName;
    QString actionCaption;
    QString emptyPathError;
    QString runningStatus;
    bool saveDialog = false;
};

class ArchiveScreen : public kit::Screen {
    Q_OBJECT
public:
    ArchiveScreen(kit::ScreenHost& host, const ArchiveScreenDef& def, QWidget* parent = nullptr);
    ~ArchiveScreen() override;

    // The action button: checks the path, then runs.
    void start();
    // "...": the dialog, opened on the path in EdPath or else on the newest
    // archive of the backups folder; a confirmed choice goes into EdPath.
    void choose();
    bool running() const { return m_thread != nullptr; }

signals:
    // A run ended (done, refused, failed or not confirmed).
    void finished();

protected:
    // Starts the work on the archive `path`; ends with end().
    virtual void run(const QString& path) = 0;

    // Runs `job` on a thread with a connection of its own to the database,
    // then `done` here. Progress moves the bar.
    using Job = std::function<void(const db::Database& db, const Progress& progress)>;
    void inBackground(Job job, std::function<void()> done);
    // The status (`status`, else done or failed), the end time and the
    // total; `report` is shown under them and a refusal or failure is told.
    void end(const mer::Outcome<>& outcome, const QString& report = {}, const QString& status = {});

    QLineEdit* path() const { return m_path; }
    // Around a question in the middle of a run: the bar goes and the clock
    // stops while the user reads it.
    void pauseWork();
    void resumeWork();

    void closeEvent(QCloseEvent* event) override;

private:
    void showProgress(qint64 done, qint64 total);

    ArchiveScreenDef m_def;
    QLineEdit* m_path = nullptr;
    QLabel* m_status = nullptr;
    QProgressBar* m_moving = nullptr;
    QLabel* m_begin = nullptr;
    QLabel* m_end = nullptr;
    QLabel* m_total = nullptr;
    QLabel* m_report = nullptr;
    QElapsedTimer m_clock; // the work since it last started or resumed
    qint64 m_worked = 0;   // milliseconds of work before that
    QThread* m_thread = nullptr;
    std::unique_ptr<RunGuard> m_guard;
};

// Frm_zip.
class BackupScreen final : public ArchiveScreen {
    Q_OBJECT
public:
    explicit BackupScreen(kit::ScreenHost& host, QWidget* parent = nullptr);

protected:
    void run(const QString& path) override;
    void showEvent(QShowEvent* event) override;
};

class PreparedRestore;

// Frm_unzip.
class RestoreScreen final : public ArchiveScreen {
    Q_OBJECT
public:
    explicit RestoreScreen(kit::ScreenHost& host, QWidget* parent = nullptr);

protected:
    void run(const QString& path) override;

private:
    void confirm(const std::shared_ptr<PreparedRestore>& prepared);
};

} // namespace mer::maintenance
