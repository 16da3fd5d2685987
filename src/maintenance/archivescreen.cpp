/*
 * Drives the backup and restore screens. start() checks the path and takes the run guard, then the
 * subclass's run() hands a job to inBackground(). inBackground() runs the job on a new thread with
 * its own database connection, and when that thread finishes it calls the subclass's callback on
 * the screen's thread. Progress from the thread is queued back to the bar. end() writes the
 * status, the end time and the total work time, drops the guard and emits finished(). A restore
 * takes two such jobs, prepare and apply, with a question between them while the clock is paused.
 */
#include "maintenance/archivescreen.h"

#include "core/outcome.h"
#include "kit/messages.h"
#include "kit/session.h"
#include "maintenance/services/backup.h"
#include "maintenance/services/restore.h"
#include "maintenance/services/runguard.h"
#include "maintenance/services/workfiles.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTime>
#include <QVBoxLayout>
#include <optional>

using namespace Qt::StringLiterals;

namespace mer::maintenance {

namespace {

// Shown in the three time labels before any run, and in the end and total labels while one is
// under way.
const QString kNoTime = u"xx:xx:xx"_s;
const QString kDone = u"การประมวลผลเสร็จสิ้นโดยสมบูรณ์"_s;
const QString kFailed = u"การประมวลผลไม่สำเร็จ"_s;
const QString kNotRestored = u"ไม่ได้เรียกคืนข้อมูล"_s;
const QString kFilter = u"Zip Files (*.zip *.ZIP)"_s;

// A function-local static, so a chooser set through setArchiveChooser lasts for the program; while
// it is empty, choose() falls back to the standard file dialogs.
ArchiveChooser& chooser() {
    static ArchiveChooser c;
    return c;
}

// The time of day, used only for the begin and end labels; the total comes from elapsed time
// instead.
QString clock() {
    return QTime::currentTime().toString(u"HH:mm:ss"_s);
}

// The tooltip is set only when a hint is given.
QPushButton* button(QWidget* parent, const QString& name, const QString& caption, const QString& hint = {}) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    return b;
}

QLabel* label(QWidget* parent, const QString& name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

} // namespace

// Replaces the dialog for every archive screen from then on; an empty function brings back the
// QFileDialog path in choose().
void setArchiveChooser(ArchiveChooser c) {
    chooser() = std::move(c);
}

ArchiveScreen::ArchiveScreen(kit::ScreenHost& host, const ArchiveScreenDef& def, QWidget* parent)
    : kit::Screen(host, def.objectName, def.caption, parent)
    , m_def(def) {
    m_path = new QLineEdit(this);
    m_path->setObjectName(u"EdPath"_s);
    m_path->setMinimumWidth(460);
    auto* open = button(this, u"BtnOpen"_s, u"..."_s, u"เลือกแฟ้มข้อมูล"_s);
    open->setFixedWidth(32);
    auto* action = button(this, def.actionName, def.actionCaption);
    auto* exit = button(this, u"BtnExit"_s, u"ออก"_s); // F9 closes it as every screen
    connect(open, &QPushButton::clicked, this, &ArchiveScreen::choose);
    connect(action, &QPushButton::clicked, this, &ArchiveScreen::start);
    connect(exit, &QPushButton::clicked, this, &Screen::closeScreen);

    m_status = label(this, u"LabelStatus"_s, QString());
    m_status->hide();
    m_moving = new QProgressBar(this);
    m_moving->setObjectName(u"Animate1"_s);
    m_moving->setTextVisible(false);
    m_moving->hide();
    m_begin = label(this, u"LabelBegin"_s, kNoTime);
    m_end = label(this, u"LabelEnd"_s, kNoTime);
    m_total = label(this, u"LabelTotal"_s, kNoTime);
    m_report = label(this, u"LabelReport"_s, QString());
    // Selectable so the user can copy the report out of the window.
    m_report->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_report->setWordWrap(true);
    m_report->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // What a run reports (the archive, the tables and rows, the documents
    // of each kind, the safety copy) fits without the window growing.
    m_report->setMinimumHeight(m_report->fontMetrics().lineSpacing() * 11);
    // The window is sized once when it opens: what shows during and after
    // a run keeps its place while hidden.
    for (QWidget* w : std::initializer_list<QWidget*>{m_status, m_moving, m_report}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }
    m_report->hide();

    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(m_path, 1);
    pathRow->addWidget(open);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(action);
    buttons->addWidget(exit);
    buttons->addStretch();
    auto* times = new QGridLayout;
    times->addWidget(new QLabel(u"Time Begin"_s, this), 0, 0);
    times->addWidget(m_begin, 0, 1);
    times->addWidget(new QLabel(u"Time End "_s, this), 1, 0);
    times->addWidget(m_end, 1, 1);
    times->addWidget(new QLabel(u"Time Total"_s, this), 2, 0);
    times->addWidget(m_total, 2, 1);
    times->setColumnStretch(2, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(def.prompt, this));
    layout->addLayout(pathRow);
    layout->addLayout(buttons);
    layout->addWidget(new QLabel(u"Process status"_s, this));
    layout->addWidget(m_status);
    layout->addWidget(m_moving);
    layout->addLayout(times);
    layout->addWidget(m_report);
    layout->addStretch();
    m_path->setFocus();
}

ArchiveScreen::~ArchiveScreen() {
    // The work holds no pointer into the screen; it is only waited for.
    if (m_thread) {
        // Blocks until the job returns, so the thread object is never deleted while it still runs.
        m_thread->wait();
        delete m_thread;
    }
}

void ArchiveScreen::closeEvent(QCloseEvent* event) {
    // Half a backup or restore is never left behind by closing the window.
    if (running()) {
        event->ignore();
        return;
    }
    kit::Screen::closeEvent(event);
}

void ArchiveScreen::choose() {
    // From the path in the field, else the newest archive of the backups folder.
    QString start = QDir::fromNativeSeparators(m_path->text().trimmed());
    if (start.isEmpty()) {
        const QString folder = session().settings().backupFolder;
        // When the folder holds no archive, the dialog opens on the folder itself.
        start = newestArchive(folder);
        if (start.isEmpty())
            start = folder;
    }
    QString chosen;
    // A chooser that has been set takes precedence over both standard dialogs.
    if (chooser())
        chosen = chooser()(this, m_def.saveDialog, start);
    else if (m_def.saveDialog)
        chosen = QFileDialog::getSaveFileName(this, m_def.caption, start, kFilter);
    else
        chosen = QFileDialog::getOpenFileName(this, m_def.caption, start, kFilter);
    // Cancelling leaves the field as it was.
    if (chosen.isEmpty())
        return;
    // A save choice gets the zip ending added; an opened file is kept exactly as chosen. The field
    // holds native separators, and start() converts them back.
    m_path->setText(QDir::toNativeSeparators(m_def.saveDialog ? withZipEnding(chosen) : chosen));
}

// The checks run in order: an empty path is an error, then a run of this screen, then the
// RunGuard. The guard stays in m_guard until end() resets it, so it spans the whole run, a
// restore's question included.
void ArchiveScreen::start() {
    const QString file = m_path->text().trimmed();
    if (file.isEmpty()) {
        kit::messages::error(this, m_def.emptyPathError);
        return;
    }
    if (running()) {
        kit::messages::warn(this, kAnotherRunning);
        return;
    }
    auto guard = std::make_unique<RunGuard>();
    if (!guard->acquired()) {
        kit::messages::warn(this, kAnotherRunning);
        return;
    }
    m_guard = std::move(guard);
    m_status->setText(m_def.runningStatus);
    m_status->show();
    m_moving->setRange(0, 0); // moves until the first progress arrives
    m_moving->show();
    m_report->hide();
    m_begin->setText(clock());
    m_end->setText(kNoTime);
    m_total->setText(kNoTime);
    // Elapsed, not the difference of two clock readings: right across
    // midnight. Only the work counts, not the time a question stays open.
    m_worked = 0;
    m_clock.start();
    run(QDir::fromNativeSeparators(file));
}

// Totals of zero or less are ignored, which also avoids dividing by zero. Progress arriving after
// end() has reset the guard is ignored too. The first real progress switches the bar from busy
// mode to 0..1000; for example, 3 of 7 gives 3000/7 = 428.
void ArchiveScreen::showProgress(qint64 done, qint64 total) {
    if (total <= 0 || !m_guard)
        return;
    m_moving->setRange(0, 1000);
    m_moving->setValue(static_cast<int>(done * 1000 / total));
}

void ArchiveScreen::inBackground(Job job, std::function<void()> done) {
    // The settings and the data folder are copied here, so the thread never reads the session.
    const db::Settings settings = session().settings();
    const QString dataDir = session().dataDir();
    // Shared by the thread and the finished handler; it is written only when opening the
    // connection fails, and then the job never runs.
    auto failure = std::make_shared<QString>();
    // A progress call still queued after the screen is gone does nothing.
    QPointer<ArchiveScreen> self(this);
    Progress progress = [self, bar = m_moving](const QString&, qint64 at, qint64 total) {
        // Queued with the bar as context, so the widgets are touched only on the bar's thread; the
        // first argument of the progress is not used.
        QMetaObject::invokeMethod(
            bar,
            [self, at, total] {
                if (self)
                    self->showProgress(at, total);
            },
            Qt::QueuedConnection);
    };
    // Each run opens a connection of its own, named through connectionName("screen"), and closes
    // it after the job.
    m_thread = QThread::create([settings, dataDir, job = std::move(job), failure, progress] {
        auto opened = db::Database::open(settings, dataDir, connectionName("screen"));
        if (!opened) {
            *failure = opened.error();
            return;
        }
        job(*opened, progress);
        opened->close();
    });
    // Runs on the screen's thread. m_thread is cleared before done(), so a done() that starts
    // another job (the restore's confirm) can set a new thread; deleteLater is used because this
    // runs inside the thread's own signal.
    connect(m_thread, &QThread::finished, this, [this, failure, done = std::move(done)] {
        m_thread->deleteLater();
        m_thread = nullptr;
        // done() is skipped on failure, because it reads the job's result, which a connection that
        // never opened did not set.
        if (!failure->isEmpty())
            end(mer::Outcome<>::failed(*failure));
        else
            done();
    });
    m_thread->start();
}

// Banks the elapsed time into m_worked and stops the clock. For example, 4 s of work, 30 s on the
// question and 6 s after it give a total of 00:00:10.
void ArchiveScreen::pauseWork() {
    if (m_clock.isValid())
        m_worked += m_clock.elapsed();
    m_clock.invalidate();
    m_moving->hide();
}

// The bar goes back to busy mode until progress arrives, and the clock starts from zero again,
// adding to m_worked.
void ArchiveScreen::resumeWork() {
    m_moving->setRange(0, 0);
    m_moving->show();
    m_clock.start();
}

void ArchiveScreen::end(const mer::Outcome<>& outcome, const QString& report, const QString& status) {
    // The bar shows work under way only; the status says how it ended.
    m_moving->hide();
    // A given status wins; otherwise the outcome picks the done or failed text.
    m_status->setText(!status.isEmpty() ? status : outcome.ok() ? kDone : kFailed);
    m_end->setText(clock());
    // Banked work, plus the current stretch if the clock is still running.
    const qint64 worked = m_worked + (m_clock.isValid() ? m_clock.elapsed() : 0);
    m_clock.invalidate();
    // Whole seconds only: 3,725,400 ms gives 3725 s, shown as 01:02:05.
    m_total->setText(QTime(0, 0).addSecs(worked / 1000).toString(u"HH:mm:ss"_s));
    // Releasing the guard lets another run start and makes showProgress ignore late progress.
    m_guard.reset();
    m_report->setText(report);
    m_report->setVisible(!report.isEmpty());
    kit::report(this, outcome);
    emit finished();
}

BackupScreen::BackupScreen(kit::ScreenHost& host, QWidget* parent)
    : ArchiveScreen(host,
                    {u"Frm_zip"_s, u"สำรองข้อมูล"_s, u"สำรองแฟ้มข้อมูลไปเก็บไว้ที่ path : "_s, u"BtnZip"_s, u"สำรอง"_s,
                     u"กรุณาเลือกแฟ้มปลายทาง !"_s, u"กรุณารอสักครู่โปรแกรมกำลังประมวลผล"_s, true},
                    parent) {}

void BackupScreen::showEvent(QShowEvent* event) {
    ArchiveScreen::showEvent(event);
    // The default name is made afresh each time the window is shown.
    if (!running())
        path()->setText(QDir::toNativeSeparators(
            defaultArchiveName(session().settings().backupFolder, session().today())));
}

void BackupScreen::run(const QString& file) {
    // The backups folder of the settings is ours to make; any other must exist.
    const QString folder = QFileInfo(file).absolutePath();
    // Both paths are cleaned before comparing; mkpath also makes missing parent folders, and any
    // other folder is not created here.
    if (QDir::cleanPath(folder) == QDir::cleanPath(session().settings().backupFolder))
        QDir().mkpath(folder);
    const BackupRequest request{file, session().settings().ownFiles(session().dataDir())};
    // Written by the job on the worker thread and read by the callback only after that thread has
    // finished; it is empty until the job runs.
    auto result = std::make_shared<std::optional<Outcome<BackupReport>>>();
    inBackground(
        [request, result](const db::Database& db, const Progress& progress) {
            *result = backupDatabase(db, request, progress);
        },
        [this, result] {
            const Outcome<BackupReport>& r = **result;
            // The summary is shown only when the backup succeeded.
            end(withoutValue(r), r ? backupSummary(*r) : QString());
        });
}

RestoreScreen::RestoreScreen(kit::ScreenHost& host, QWidget* parent)
    : ArchiveScreen(host,
                    {u"Frm_unzip"_s, u"เรียกคืนข้อมูล"_s, u"เรียกคืนแฟ้มข้อมูลจากไฟล์ : "_s, u"BtnUnZip"_s, u"เรียกคืน"_s,
                     u"กรุณาเลือกแฟ้มข้อมูลที่ต้องการเรียกคืน !"_s, u"กรุณารอสักครู่โปรแกรมกำลังเรียกคืนข้อมูล"_s, false},
                    parent) {}

// Only checks and prepares the archive; the job ignores the connection, but if opening it fails
// the run still ends there.
void RestoreScreen::run(const QString& file) {
    const RestoreRequest request{file, session().dataDir()};
    using Prepared = Outcome<std::shared_ptr<PreparedRestore>>;
    auto result = std::make_shared<std::optional<Prepared>>();
    inBackground([request, result](const db::Database&,
                                   const Progress& progress) { *result = prepareRestore(request, progress); },
                 [this, result] {
                     const Prepared& r = **result;
                     if (!r)
                         end(withoutValue(r));
                     else
                         confirm(*r);
                     result->reset(); // the checked file goes unless the restore holds it
                 });
}

// The clock and the bar are paused while the question is open. Declining ends the run as done with
// its own status and no report, so it is not told as a failure. The captured shared pointer keeps
// the prepared restore alive for the apply job.
void RestoreScreen::confirm(const std::shared_ptr<PreparedRestore>& prepared) {
    pauseWork();
    if (!kit::messages::ask(this, restoreQuestion(prepared->summary()))) {
        end(mer::Outcome<>::done(), {}, kNotRestored);
        return;
    }
    resumeWork();
    auto result = std::make_shared<std::optional<Outcome<RestoreReport>>>();
    inBackground(
        [prepared, result](const db::Database& db, const Progress& progress) {
            *result = applyRestore(db, *prepared, progress);
        },
        [this, result] {
            const Outcome<RestoreReport>& r = **result;
            // The company's name and settings come from the restored data.
            if (r)
                session().reloadCompany();
            // The summary is shown only after a successful restore.
            end(withoutValue(r), r ? restoreSummary(*r) : QString());
        });
}

} // namespace mer::maintenance
