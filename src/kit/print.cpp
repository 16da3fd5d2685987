/*
 * Turns a registered print target's result into what a screen sees. printThrough finds the target,
 * builds its request from the session and the asked keys, runs it, and hands the outcome to
 * presentOutcome, which maps an error, a job-less answer and a job onto failed, refused and done.
 * present sends the job to the one process-wide presenter, else opens the preview and shows why it
 * could not.
 */
#include "kit/print.h"

#include "kit/messages.h"
#include "kit/preview/previewwindow.h"
#include "kit/screen.h"
#include "kit/session.h"

using namespace Qt::StringLiterals;

namespace mer::kit {

namespace {

// Made on first use and shared by every caller; it starts empty, so the preview is used until a
// presenter is set.
PrintPresenter& presenter() {
    static PrintPresenter p;
    return p;
}

} // namespace

void setPrintPresenter(PrintPresenter p) {
    presenter() = std::move(p);
}

void present(QWidget* parent, const printing::PrintJob& job) {
    // An empty std::function tests false, so setPrintPresenter({}) puts the preview back.
    if (presenter()) {
        presenter()(parent, job);
        return;
    }
    if (Status shown = PreviewWindow::showPreview(job, parent); !shown)
        messages::error(parent, shown.error());
}

Outcome<> presentOutcome(QWidget* parent, const Outcome<printing::PrintOutcome>& outcome) {
    if (!outcome)
        return Outcome<>::failed(outcome.error());
    // A success with no job carries the target's warning, returned as refused and not shown.
    if (!outcome->job)
        return Outcome<>::refused(outcome->nothingToPrint);
    present(parent, *outcome->job);
    return Outcome<>::done();
}

Outcome<> printThrough(QWidget* parent, Session& session, const QString& target, const PrintAsk& ask) {
    const printing::PrintTarget* run = printing::PrintTargets::instance().find(target);
    if (!run)
        return Outcome<>::failed(u"There is no print target \"%1\"."_s.arg(target));
    // Keys are trimmed and upper-cased, so " ab12 " is asked for as "AB12".
    const printing::PrintRequest request{session.database(),
                                         ask.key.trimmed().toUpper(),
                                         ask.tab,
                                         session.company().name,
                                         session.settings().pictureFolder,
                                         session.dataDir(),
                                         ask.secondKey.trimmed().toUpper(),
                                         ask.thai};
    return presentOutcome(parent, (*run)(request));
}

Outcome<> printThrough(Screen& screen, const QString& target, const PrintAsk& ask) {
    return printThrough(&screen, screen.session(), target, ask);
}

} // namespace mer::kit
