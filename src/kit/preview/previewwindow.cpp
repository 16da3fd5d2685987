/*
 * Shows a report in a PageView inside a modal dialog and lays it out bit by bit. showPreview
 * starts a LayoutRun and lays out the first page plus up to kRowsBeforeShowing rows. A
 * zero-interval timer then calls continueLayout between events until the run finishes. Anything
 * that needs every page calls finishLayout first: finding text, jumping to the last page, printing
 * and exporting. A new page setup or template builds a fresh run through layOutAgain and setRun,
 * which rebinds the view and repeats the current find. Design and restore buttons appear only when
 * a design hook supplies a folder for a built-in template.
 */
#include "kit/preview/previewwindow.h"

#include "kit/preview/pageview.h"
#include "printing/cellmodel.h"
#include "printing/layout.h"
#include "printing/paintoutput.h"
#include "printing/printersetup.h"
#include "printing/templatelibrary.h"
#include "printing/xlsxexport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mer::kit {

namespace {

// Negative item data marks combo entries that are not percentages, so they cannot be confused with
// the values 25..400.
constexpr int kWholePage = -1;
constexpr int kPageWidth = -2;
// The entry that shows a zoom reached by zooming in or out, which no other entry names.
constexpr int kOtherZoom = -3;
// A report of up to this many rows is laid out whole before the window shows,
// so that its page count is there from the start; a longer one shows its first
// page at once and lays out the rest while it is being read.
constexpr int kRowsBeforeShowing = 3000;

// Characters that no file system of the users' takes in a file name.
QString fileNameOf(QString text) {
    // Each run of slashes, colon, asterisk, question mark, quote, angle brackets, bar or control
    // characters becomes one "-". For example, "A/B:C" becomes "A-B-C". simplified then trims and
    // collapses whitespace.
    static const QRegularExpression unsafe(uR"([\\/:*?"<>|\x00-\x1f]+)"_s);
    text.replace(unsafe, u"-"_s);
    return text.simplified();
}

// A progress window for outputs that take a while; it appears only when they do.
class Progress {
public:
    Progress(QWidget* parent, const QString& label)
        : m_dialog(label, u"ยกเลิก"_s, 0, 100, parent) {
        m_dialog.setWindowModality(Qt::WindowModal);
        // The dialog appears only for outputs still running after 400 ms. Without autoClose it
        // stays up until the Progress object goes out of scope.
        m_dialog.setMinimumDuration(400);
        m_dialog.setAutoClose(false);
        m_dialog.setValue(0);
    }
    printing::ProgressCallback callback() {
        // The callback captures this, so it must not outlive the Progress. Each call processes
        // events so the dialog repaints and a Cancel click registers, and it returns false once
        // cancelled.
        return [this](int done, int total) {
            // Sets the maximum on every call, since only the output knows the total.
            m_dialog.setMaximum(total);
            m_dialog.setValue(done);
            QApplication::processEvents();
            return !m_dialog.wasCanceled();
        };
    }

private:
    QProgressDialog m_dialog;
};

// Navigation buttons show only their icons, so that the whole bar fits a window
// that is not maximised; their names stay in the tooltips.
QAction* toolAction(QToolBar* bar, const QString& objectName, const QString& text, const QIcon& icon,
                    const QKeySequence& shortcut = {}) {
    QAction* action = bar->addAction(icon, text);
    action->setObjectName(objectName);
    static const QStringList iconOnly{u"ActFindPrevious"_s, u"ActFindNext"_s, u"ActFirstPage"_s,
                                      u"ActPreviousPage"_s, u"ActNextPage"_s, u"ActLastPage"_s};
    // Matches by object name. The listed actions are the find and page navigation ones.
    if (iconOnly.contains(objectName)) {
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action)))
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        // The tooltip repeats the shortcut in the platform's own notation.
        action->setToolTip(u"%1 (%2)"_s.arg(text, shortcut.toString(QKeySequence::NativeText)));
    }
    return action;
}

PreviewWindow::DesignHook& designHook() {
    // A function-local static, so the hook exists on first use. It stays empty until
    // setDesignHook, and every caller tests its members before use.
    static PreviewWindow::DesignHook hook;
    return hook;
}

} // namespace

void PreviewWindow::setDesignHook(DesignHook hook) {
    designHook() = std::move(hook);
}

Status PreviewWindow::showPreview(const printing::PrintJob& job, QWidget* parent) {
    auto run = printing::LayoutRun::start(job);
    if (!run)
        return Status::failure(run.error());
    (*run)->advanceToPage(0);
    (*run)->advance(kRowsBeforeShowing);
    // On the heap and watched: should the parent go while the preview runs,
    // it takes the preview with it and nothing is freed twice.
    QPointer<PreviewWindow> window = new PreviewWindow(job, std::move(run).value(), parent);
    window->setWindowState(window->windowState() | Qt::WindowMaximized);
    window->exec();
    // If the parent was destroyed during exec, it took the window with it. The QPointer is then
    // null, and deleting null does nothing.
    delete window.data();
    return {};
}

PreviewWindow::PreviewWindow(printing::PrintJob job, printing::Document doc, QWidget* parent)
    : PreviewWindow(std::move(job), printing::LayoutRun::complete(std::move(doc)), parent) {}

PreviewWindow::PreviewWindow(printing::PrintJob job, std::unique_ptr<printing::LayoutRun> run,
                             QWidget* parent)
    : QDialog(parent)
    , m_job(std::move(job)) {
    setObjectName(u"Frm_preview"_s);
    setWindowTitle(u"ตัวอย่างก่อนพิมพ์"_s);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setModal(true);

    // The folder is asked for only when the hook provides dataFolder and the report is a built-in
    // template. Otherwise it stays empty and buildToolBar adds no design buttons.
    if (designHook().dataFolder && printing::isBuiltInTemplate(m_job.report.name))
        m_designFolder = designHook().dataFolder(parent);
    m_view = new PageView(this);
    // The layout must exist before buildToolBar, which adds the bar through layout(), so the bar
    // sits above the view added next.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildToolBar();
    layout->addWidget(m_view, 1);

    connect(m_view, &PageView::currentPageChanged, this, &PreviewWindow::showCurrentPage);
    connect(m_view, &PageView::zoomChanged, this, &PreviewWindow::showZoom);
    m_layoutTimer = new QTimer(this);
    m_layoutTimer->setInterval(0);
    connect(m_layoutTimer, &QTimer::timeout, this, &PreviewWindow::continueLayout);
    // setRun updates the spin box, page label and find field built by buildToolBar, and starts or
    // stops the timer created just above, so it has to come after both.
    setRun(std::move(run));
    m_view->setZoom(1.0);
    // m_zoom already starts at 1.0, so setZoom emits nothing. showZoom is called directly to
    // select the 100 % entry.
    showZoom(1.0);
    resize(900, 700);
}

PreviewWindow::~PreviewWindow() = default;

void PreviewWindow::buildToolBar() {
    auto* bar = new QToolBar(this);
    bar->setObjectName(u"PreviewToolBar"_s);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    layout()->addWidget(bar);
    QStyle* s = style();

    connect(toolAction(bar, u"ActPrint"_s, u"พิมพ์"_s,
                       QIcon::fromTheme(u"document-print"_s, s->standardIcon(QStyle::SP_DialogSaveButton)),
                       QKeySequence::Print),
            &QAction::triggered, this, &PreviewWindow::askPrint);
    connect(toolAction(bar, u"ActPageSetup"_s, u"ตั้งค่าหน้ากระดาษ"_s,
                       QIcon::fromTheme(u"document-page-setup"_s,
                                        s->standardIcon(QStyle::SP_FileDialogDetailedView))),
            &QAction::triggered, this, &PreviewWindow::askPageSetup);
    connect(toolAction(bar, u"ActExportPdf"_s, u"ส่งออก PDF"_s, s->standardIcon(QStyle::SP_FileIcon)),
            &QAction::triggered, this, &PreviewWindow::askExportPdf);
    connect(
        toolAction(bar, u"ActExportXlsx"_s, u"ส่งออก Excel"_s, s->standardIcon(QStyle::SP_FileDialogListView)),
        &QAction::triggered, this, &PreviewWindow::askExportSpreadsheet);
    bar->addSeparator();

    connect(toolAction(bar, u"ActZoomOut"_s, u"ย่อ"_s, {}, QKeySequence::ZoomOut), &QAction::triggered, this,
            [this] { m_view->setZoom(m_view->zoom() / 1.25); });
    m_zoomCombo = new QComboBox(bar);
    m_zoomCombo->setObjectName(u"ComboZoom"_s);
    for (int percent : {25, 50, 75, 100, 125, 150, 200, 300, 400})
        m_zoomCombo->addItem(u"%1 %"_s.arg(percent), percent);
    m_zoomCombo->addItem(u"ความกว้างหน้า"_s, kPageWidth);
    m_zoomCombo->addItem(u"ทั้งหน้า"_s, kWholePage);
    bar->addWidget(m_zoomCombo);
    // activated fires only for the user's picks, so showZoom setting the index does not trigger a
    // zoom.
    connect(m_zoomCombo, &QComboBox::activated, this, &PreviewWindow::applyZoomChoice);
    connect(toolAction(bar, u"ActZoomIn"_s, u"ขยาย"_s, {}, QKeySequence::ZoomIn), &QAction::triggered, this,
            [this] { m_view->setZoom(m_view->zoom() * 1.25); });
    bar->addSeparator();

    m_findEdit = new QLineEdit(bar);
    m_findEdit->setObjectName(u"EdFind"_s);
    m_findEdit->setPlaceholderText(u"ค้นหา"_s);
    m_findEdit->setClearButtonEnabled(true);
    m_findEdit->setMaximumWidth(220);
    bar->addWidget(m_findEdit);
    connect(m_findEdit, &QLineEdit::returnPressed, this, [this] {
        // Enter searches when there are no matches yet and moves to the next match otherwise.
        if (m_matches.empty())
            find(m_findEdit->text());
        else
            findNext();
    });
    // textEdited ignores setText calls, so find writing the field does not start another search.
    connect(m_findEdit, &QLineEdit::textEdited, this, [this](const QString& text) { find(text); });
    auto* focusFind = new QAction(this);
    focusFind->setShortcut(QKeySequence::Find);
    addAction(focusFind);
    connect(focusFind, &QAction::triggered, this, [this] {
        m_findEdit->setFocus();
        m_findEdit->selectAll();
    });
    connect(toolAction(bar, u"ActFindPrevious"_s, u"ก่อนหน้า"_s, s->standardIcon(QStyle::SP_ArrowUp),
                       QKeySequence::FindPrevious),
            &QAction::triggered, this, &PreviewWindow::findPrevious);
    connect(toolAction(bar, u"ActFindNext"_s, u"ถัดไป"_s, s->standardIcon(QStyle::SP_ArrowDown),
                       QKeySequence::FindNext),
            &QAction::triggered, this, &PreviewWindow::findNext);
    m_findState = new QLabel(bar);
    m_findState->setObjectName(u"LabelFind"_s);
    bar->addWidget(m_findState);
    bar->addSeparator();

    connect(toolAction(bar, u"ActFirstPage"_s, u"หน้าแรก"_s, s->standardIcon(QStyle::SP_MediaSkipBackward),
                       QKeySequence(Qt::CTRL | Qt::Key_Home)),
            &QAction::triggered, this, [this] { goToPage(0); });
    connect(toolAction(bar, u"ActPreviousPage"_s, u"หน้าก่อน"_s, s->standardIcon(QStyle::SP_MediaSeekBackward),
                       QKeySequence(Qt::Key_PageUp)),
            &QAction::triggered, this, [this] { goToPage(currentPage() - 1); });
    m_pageSpin = new QSpinBox(bar);
    m_pageSpin->setObjectName(u"SpinPage"_s);
    // A typed page number applies on Enter or when focus leaves, not after each digit.
    m_pageSpin->setKeyboardTracking(false);
    bar->addWidget(m_pageSpin);
    connect(m_pageSpin, &QSpinBox::valueChanged, this, [this](int page) {
        // Skips scrolling when the number already names the page in view.
        if (page - 1 != currentPage())
            goToPage(page - 1);
    });
    m_pageCount = new QLabel(bar);
    m_pageCount->setObjectName(u"LabelPages"_s);
    bar->addWidget(m_pageCount);
    connect(toolAction(bar, u"ActNextPage"_s, u"หน้าถัดไป"_s, s->standardIcon(QStyle::SP_MediaSeekForward),
                       QKeySequence(Qt::Key_PageDown)),
            &QAction::triggered, this, [this] { goToPage(currentPage() + 1); });
    connect(toolAction(bar, u"ActLastPage"_s, u"หน้าสุดท้าย"_s, s->standardIcon(QStyle::SP_MediaSkipForward),
                       QKeySequence(Qt::CTRL | Qt::Key_End)),
            &QAction::triggered, this, [this] {
                // The last page is known only once the layout is complete.
                finishLayout();
                goToPage(document().pageCount() - 1);
            });
    bar->addSeparator();
    if (!m_designFolder.isEmpty()) {
        connect(toolAction(bar, u"ActDesign"_s, u"ออกแบบ"_s, {}), &QAction::triggered, this,
                &PreviewWindow::designTemplate);
        m_restore = toolAction(bar, u"ActRestore"_s, u"คืนค่าเดิม"_s, {});
        connect(m_restore, &QAction::triggered, this, &PreviewWindow::restoreTemplate);
        updateDesignActions();
        bar->addSeparator();
    }
    // F9 closes, as on every screen.
    connect(toolAction(bar, u"ActClose"_s, u"ปิด (F9)"_s, s->standardIcon(QStyle::SP_DialogCloseButton)),
            &QAction::triggered, this, &QDialog::accept);
}

void PreviewWindow::keyPressEvent(QKeyEvent* event) {
    // Shift+F9 still closes. Only Ctrl or Alt combinations go on to the dialog's own handling.
    if (event->key() == Qt::Key_F9 && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void PreviewWindow::setRun(std::unique_ptr<printing::LayoutRun> run) {
    m_run = std::move(run);
    // The view keeps a pointer to the document that m_run owns, so the run must live as long as
    // the view shows it.
    m_view->setDocument(&m_run->document());
    showPageCount();
    m_matches.clear();
    m_currentMatch = -1;
    // Repeats the find in the new layout, which also finishes that layout.
    if (m_findEdit && !m_findEdit->text().isEmpty())
        find(m_findEdit->text());
    showCurrentPage(m_view->currentPage());
    if (m_run->finished())
        m_layoutTimer->stop();
    else
        m_layoutTimer->start();
}

void PreviewWindow::showPageCount() {
    const printing::Document& doc = document();
    m_pageSpin->setRange(1, std::max(1, doc.pageCount()));
    // The trailing ellipsis marks a page count that will still grow.
    m_pageCount->setText(m_run->finished() ? u" จาก %1 "_s.arg(doc.pageCount())
                                           : u" จาก %1 … "_s.arg(doc.pageCount()));
    const QString shown = printing::documentCaption(doc);
    setWindowTitle(shown.isEmpty() ? u"ตัวอย่างก่อนพิมพ์"_s : u"ตัวอย่างก่อนพิมพ์ - %1"_s.arg(shown));
}

// A slice of the layout between the user's events, so that the window answers
// while a long report is laid out.
void PreviewWindow::continueLayout() {
    QElapsedTimer slice;
    slice.start();
    // Lays out 200 rows at a time until advance returns true or 40 ms have passed. Each timer tick
    // then holds up the user's events for about that long at most.
    while (!m_run->advance(200) && slice.elapsed() < 40) {
    }
    m_view->documentGrew();
    if (m_run->finished())
        m_layoutTimer->stop();
    showPageCount();
}

void PreviewWindow::finishLayout() {
    if (m_run->finished())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_run->finish();
    QApplication::restoreOverrideCursor();
    // continueLayout refreshes the view and page count once and, with the run finished, stops the
    // timer.
    continueLayout();
}

int PreviewWindow::currentPage() const {
    return m_view->currentPage();
}

void PreviewWindow::goToPage(int page) {
    m_view->scrollToPage(page);
}

void PreviewWindow::showCurrentPage(int page) {
    const QSignalBlocker block(m_pageSpin);
    // Blocked so that setting the spin from a scroll does not scroll back through valueChanged.
    m_pageSpin->setValue(page + 1);
}

void PreviewWindow::applyZoomChoice(int index) {
    const int choice = m_zoomCombo->itemData(index).toInt();
    // The kOtherZoom entry matches none of these branches, so picking it changes nothing.
    if (choice == kPageWidth)
        m_view->setFit(PageView::Fit::Width);
    else if (choice == kWholePage)
        m_view->setFit(PageView::Fit::WholePage);
    else if (choice > 0)
        m_view->setZoom(choice / 100.0);
}

void PreviewWindow::showZoom(double zoom) {
    // While fitting, the combo keeps showing the fit entry instead of the computed percentage.
    if (m_view->fit() != PageView::Fit::None)
        return;
    const QSignalBlocker block(m_zoomCombo);
    const int percent = qRound(zoom * 100);
    int index = m_zoomCombo->findData(percent);
    // A zoom without a preset, such as 80, reuses one extra entry at the top. It is inserted once
    // and relabelled on each later change.
    if (index < 0) {
        index = m_zoomCombo->findData(kOtherZoom);
        if (index < 0) {
            m_zoomCombo->insertItem(0, QString(), kOtherZoom);
            index = 0;
        }
        m_zoomCombo->setItemText(index, u"%1 %"_s.arg(percent));
    }
    m_zoomCombo->setCurrentIndex(index);
}

void PreviewWindow::find(const QString& text) {
    m_findText = text;
    if (m_findEdit->text() != text)
        m_findEdit->setText(text);
    // Empty text does not finish the layout, and the search clears the matches.
    if (!text.isEmpty())
        finishLayout();
    m_matches = printing::findText(document(), text);
    m_currentMatch = -1;
    // Start from the page being read, not from the top of the report.
    const int page = currentPage();
    for (size_t i = 0; i < m_matches.size(); ++i) {
        if (m_matches[i].page >= page) {
            m_currentMatch = int(i);
            break;
        }
    }
    if (m_currentMatch < 0 && !m_matches.empty())
        m_currentMatch = 0;
    m_view->setMatches(m_matches, m_currentMatch, m_findText);
    showFindState();
}

void PreviewWindow::stepMatch(int step) {
    if (m_matches.empty()) {
        find(m_findEdit->text());
        return;
    }
    const int n = int(m_matches.size());
    // Wraps both ways: with 3 matches at index 0, step −1 gives ((−1) % 3 + 3) % 3 = 2.
    m_currentMatch = ((m_currentMatch + step) % n + n) % n;
    m_view->setMatches(m_matches, m_currentMatch, m_findText);
    showFindState();
}

void PreviewWindow::showFindState() {
    if (m_findEdit->text().isEmpty() && m_matches.empty())
        m_findState->clear();
    else if (m_matches.empty())
        m_findState->setText(u" ไม่พบ "_s);
    else
        m_findState->setText(u" %1/%2 "_s.arg(m_currentMatch + 1).arg(m_matches.size()));
}

QString PreviewWindow::suggestedFileName(const QString& suffix) const {
    // Takes the base name from the document number, then the title, then the document's name
    // without its suffix, and finally a fixed "report".
    QString base = fileNameOf(document().documentNumber);
    if (base.isEmpty())
        base = fileNameOf(document().title);
    if (base.isEmpty())
        base = QFileInfo(document().name).completeBaseName();
    if (base.isEmpty())
        base = u"report"_s;
    // Never the working folder, which for a program started from a menu is anywhere.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return QDir(folder).filePath(base + suffix);
}

Status PreviewWindow::exportPdf(const QString& path) {
    finishLayout();
    Progress progress(this, u"กำลังส่งออก PDF..."_s);
    const Status written = printing::writePdf(document(), path, progress.callback());
    // The error is shown here and also returned, so callers need not show it again.
    if (!written)
        QMessageBox::warning(this, windowTitle(), written.error());
    return written;
}

Status PreviewWindow::exportSpreadsheet(const QString& path) {
    finishLayout();
    Progress progress(this, u"กำลังส่งออก Excel..."_s);
    const Status written = printing::writeXlsx(printing::buildCells(document()), path, progress.callback());
    if (!written)
        QMessageBox::warning(this, windowTitle(), written.error());
    return written;
}

Status PreviewWindow::changePage(const printing::PageSetup& page) {
    // An unchanged setup keeps the current layout.
    if (page == m_job.report.page)
        return {};
    printing::PrintJob job = m_job;
    job.report.page = page;
    return layOutAgain(std::move(job));
}

Status PreviewWindow::layOutAgain(printing::PrintJob job) {
    auto run = printing::LayoutRun::start(job);
    // A run that fails to start leaves the current job and layout as they were.
    if (!run)
        return Status::failure(run.error());
    (*run)->advanceToPage(0);
    (*run)->advance(kRowsBeforeShowing);
    // The job is replaced only once the new run has started.
    m_job = std::move(job);
    setRun(std::move(run).value());
    return {};
}

void PreviewWindow::updateDesignActions() {
    if (m_restore)
        m_restore->setEnabled(
            QFileInfo::exists(printing::templateOverridePath(m_job.report.name, m_designFolder)));
}

void PreviewWindow::designTemplate() {
    if (m_designFolder.isEmpty() || !designHook().design)
        return;
    designHook().design(this, m_job, m_designFolder);
    // The template is reloaded after every return from the hook, whether or not it saved anything.
    if (Status reloaded = reloadTemplate(); !reloaded)
        QMessageBox::warning(this, windowTitle(), reloaded.error());
}

void PreviewWindow::restoreTemplate() {
    if (m_designFolder.isEmpty() || !designHook().restore)
        return;
    const QString title = document().title.trimmed();
    designHook().restore(this, m_job.report.name, title.isEmpty() ? m_job.report.name : title,
                         m_designFolder);
    if (Status reloaded = reloadTemplate(); !reloaded)
        QMessageBox::warning(this, windowTitle(), reloaded.error());
}

Status PreviewWindow::reloadTemplate() {
    auto report = printing::loadTemplate(m_job.report.name, m_designFolder);
    // Updated before the error check, so the restore button follows the file even when loading
    // fails.
    updateDesignActions();
    if (!report)
        return Status::failure(report.error());
    printing::PrintJob job = m_job;
    job.report = std::move(report).value();
    return layOutAgain(std::move(job));
}

void PreviewWindow::askPrint() {
    finishLayout();
    // A new printer each time, so that the copies start at one; the queue and paper
    // are the ones last used for this print, unless the page was set up here.
    QPrinter printer(QPrinter::HighResolution);
    const printing::PrinterChoice remembered =
        m_pageSetUp ? printing::PrinterChoice{} : printing::recallPrinter(m_job.report.name);
    if (Status ready = printing::setUpPrinter(printer, document(), remembered); !ready) {
        QMessageBox::warning(this, windowTitle(), ready.error());
        return;
    }
    QPrintDialog dialog(&printer, this);
    // The page range runs from 1 to the page count, which finishLayout above made final.
    dialog.setMinMax(1, document().pageCount());
    if (dialog.exec() != QDialog::Accepted)
        return;
    Progress progress(this, u"กำลังพิมพ์..."_s);
    const Status printed = printing::printDocument(document(), printer, progress.callback());
    if (!printed) {
        QMessageBox::warning(this, windowTitle(), printed.error());
        return;
    }
    // A print to a file chose no printer to remember.
    if (printer.outputFormat() == QPrinter::NativeFormat)
        printing::rememberPrinter(m_job.report.name, printing::choiceOf(printer));
}

void PreviewWindow::askPageSetup() {
    // m_printer persists between setups. It is loaded from the current page each time so the
    // dialog opens on the report's own setup.
    m_printer.setPageLayout(printing::printerLayout(document().page));
    QPageSetupDialog dialog(&m_printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const Status changed = changePage(m_job.report.page.withLayout(m_printer.pageLayout()));
    if (!changed)
        QMessageBox::warning(this, windowTitle(), changed.error());
    else
        m_pageSetUp = true;
}

void PreviewWindow::askExportPdf() {
    const QString path =
        QFileDialog::getSaveFileName(this, u"ส่งออก PDF"_s, suggestedFileName(u".pdf"_s), u"PDF (*.pdf)"_s);
    // The result is dropped because exportPdf has already shown any error.
    if (!path.isEmpty())
        (void)exportPdf(path);
}

void PreviewWindow::askExportSpreadsheet() {
    const QString path = QFileDialog::getSaveFileName(this, u"ส่งออก Excel"_s, suggestedFileName(u".xlsx"_s),
                                                      u"Excel (*.xlsx)"_s);
    // The result is dropped because exportSpreadsheet has already shown any error.
    if (!path.isEmpty())
        (void)exportSpreadsheet(path);
}

} // namespace mer::kit
