#pragma once
// The print preview: a modal window, maximised, at 100 % zoom, with print, page
// set-up, zoom, find, page navigation and export to PDF and to a spreadsheet.
// Every print of the system that goes to the screen goes through it.

#include "core/outcome.h"
#include "printing/layout.h"
#include "printing/pagemodel.h"
#include "printing/printjob.h"
#include "printing/textsearch.h"

#include <QDialog>
#include <QPrinter>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTimer;

namespace mer::kit {

class PageView;

class PreviewWindow : public QDialog {
    Q_OBJECT

public:
    // Lays the job out and shows it, returning when the user closes the window. The
    // first page shows as soon as it is laid out; the rest follow while the user
    // looks at it. A template or data mistake comes back as the failure's message
    // and shows nothing.
    static Status showPreview(const printing::PrintJob& job, QWidget* parent = nullptr);

    // What "ออกแบบ" and "คืนค่าเดิม" of a built-in print call; the designer
    // installs it. Without it, or when `dataFolder` gives "" for the window the
    // preview belongs to (the user may not change prints), neither is shown.
    struct DesignHook {
        // The data folder whose templates folder keeps the agency's copies.
        std::function<QString(QWidget* parent)> dataFolder;
        // Designs the job's template; returns when the designer is closed.
        std::function<void(QWidget* parent, const printing::PrintJob& job, const QString& dataFolder)> design;
        // Asks (naming the print as `title`, what the clerk knows it by),
        // then removes the agency's copy of template `name`.
        std::function<void(QWidget* parent, const QString& name, const QString& title,
                           const QString& dataFolder)>
            restore;
    };
    static void setDesignHook(DesignHook hook);

    // For a job already laid out; shows nothing until shown.
    PreviewWindow(printing::PrintJob job, printing::Document doc, QWidget* parent = nullptr);
    // For a job being laid out: the run goes on in the background of the window.
    PreviewWindow(printing::PrintJob job, std::unique_ptr<printing::LayoutRun> run,
                  QWidget* parent = nullptr);
    ~PreviewWindow() override;

    // The pages laid out so far.
    const printing::Document& document() const { return m_run->document(); }
    bool layoutFinished() const { return m_run->finished(); }
    // Lays out the rest at once: what prints, exports, finds or goes to the last
    // page needs every page.
    void finishLayout();
    PageView* pageView() const { return m_view; }
    int currentPage() const; // from 0

    void goToPage(int page);
    // Finds the text across the pages and moves to the first match from the current
    // page on; then findNext and findPrevious step through the matches, wrapping.
    void find(const QString& text);
    void findNext() { stepMatch(1); }
    void findPrevious() { stepMatch(-1); }
    int matchCount() const { return int(m_matches.size()); }
    int currentMatch() const { return m_currentMatch; }

    // What the export buttons do once a file name is chosen; the message of a
    // failure has been shown to the user already.
    Status exportPdf(const QString& path);
    Status exportSpreadsheet(const QString& path);
    // Lays the job out again on another page size or orientation.
    Status changePage(const printing::PageSetup& page);
    // "ออกแบบ" and "คืนค่าเดิม": the hook's designer or restore, then the
    // print laid out again with the template the data folder now gives.
    void designTemplate();
    void restoreTemplate();
    // Reads the template again (the agency's copy, else the built-in one).
    Status reloadTemplate();

    // The file the export buttons propose: named after the document's number, else
    // the report's title, in the user's documents folder.
    QString suggestedFileName(const QString& suffix) const;

protected:
    // F9 closes the preview wherever the focus is in it, as it closes every screen.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Moves `step` matches on, round the ends; with no matches yet, finds
    // the text in the find field.
    void stepMatch(int step);
    void buildToolBar();
    void askPrint();
    void askPageSetup();
    void askExportPdf();
    void askExportSpreadsheet();
    void showCurrentPage(int page);
    void applyZoomChoice(int index);
    void showZoom(double zoom);
    void showFindState();
    void setRun(std::unique_ptr<printing::LayoutRun> run);
    Status layOutAgain(printing::PrintJob job);
    void continueLayout();
    void showPageCount();

    void updateDesignActions();

    printing::PrintJob m_job;
    QString m_designFolder; // "" when this preview offers no design
    QAction* m_restore = nullptr;
    std::unique_ptr<printing::LayoutRun> m_run;
    QTimer* m_layoutTimer = nullptr;
    QPrinter m_printer; // the page set-up dialog's
    // The page was set up in this window: the print dialog then opens with it rather
    // than with the paper remembered for the print.
    bool m_pageSetUp = false;
    PageView* m_view = nullptr;
    QSpinBox* m_pageSpin = nullptr;
    QLabel* m_pageCount = nullptr;
    QComboBox* m_zoomCombo = nullptr;
    QLineEdit* m_findEdit = nullptr;
    QLabel* m_findState = nullptr;
    QString m_findText;
    std::vector<printing::TextMatch> m_matches;
    int m_currentMatch = -1;
};

} // namespace mer::kit
