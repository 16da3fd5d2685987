#pragma once
// The pages of a laid-out report one below the other, at a zoom. Only the pages in
// sight are drawn, when they come into sight, so a report of hundreds of pages
// opens as fast as one of a single page.

#include "printing/pagemodel.h"
#include "printing/pagepainter.h"
#include "printing/textsearch.h"

#include <QAbstractScrollArea>

#include <memory>
#include <vector>

namespace mer::kit {

class PageView : public QAbstractScrollArea {
    Q_OBJECT
    Q_PROPERTY(int currentPage READ currentPage NOTIFY currentPageChanged)
    Q_PROPERTY(double zoom READ zoom WRITE setZoom NOTIFY zoomChanged)

public:
    enum class Fit { None, Width, WholePage };

    explicit PageView(QWidget* parent = nullptr);
    ~PageView() override;

    // The view keeps a pointer: the document must outlive it or be replaced first.
    void setDocument(const printing::Document* doc);
    // The document gained pages at its end (a report still being laid out), or
    // learnt its page count; what is in sight stays.
    void documentGrew();

    double zoom() const { return m_zoom; } // 1.0 is the paper's real size
    void setZoom(double zoom);
    // Keeps the zoom fitted to the window as it is resized, until setZoom.
    void setFit(Fit fit);
    Fit fit() const { return m_fit; }

    int currentPage() const; // from 0: the page at the top of the view
    void scrollToPage(int page);

    // Matches of the find, drawn highlighted; `current` is drawn stronger and
    // scrolled into sight.
    void setMatches(std::vector<printing::TextMatch> matches, int current, const QString& text);

    // How many times a page has been drawn since the last reset; for tests.
    int pagesPainted() const { return m_pagesPainted; }
    void resetPagesPainted() { m_pagesPainted = 0; }

signals:
    void currentPageChanged(int page);
    void zoomChanged(double zoom);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    double pixelsPerMm() const;
    QSizeF pageSizePx() const;
    double pageTop(int page) const;
    double contentWidth() const;
    void updateScrollBars();
    void applyFit();
    // Sets the zoom, keeping the page at the top in sight.
    void changeZoom(double zoom);
    void scrollToMatch(const printing::TextMatch& match);
    void noteCurrentPage();

    const printing::Document* m_doc = nullptr;
    std::unique_ptr<printing::PagePainter> m_painter;
    double m_zoom = 1.0;
    Fit m_fit = Fit::None;
    std::vector<printing::TextMatch> m_matches;
    int m_currentMatch = -1;
    QString m_matchText;
    int m_lastCurrentPage = -1;
    int m_pagesPainted = 0;
};

} // namespace mer::kit
