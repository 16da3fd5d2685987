/*
 * Lays pages out in one column with a fixed stride: page p's top sits at kGapPx + p × (page height
 * + kGapPx) in scrolled content pixels. Every size derives from the page size in millimetres, the
 * screen's logical DPI and m_zoom. The scroll bars span that column, and paintEvent draws only the
 * pages meeting the exposed rectangle, through a PagePainter. Each scroll, zoom or document change
 * ends in noteCurrentPage, which emits currentPageChanged only when the page differs. A fit mode
 * recomputes the zoom on each resize until setZoom clears it. Find matches must be sorted by page
 * for the per-page lookup in paintEvent.
 */
#include "kit/preview/pageview.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace mer::kit {

namespace {

constexpr int kGapPx = 12;
constexpr double kMinZoom = 0.1;
constexpr double kMaxZoom = 8.0;

} // namespace

PageView::PageView(QWidget* parent)
    : QAbstractScrollArea(parent) {
    setObjectName(QStringLiteral("PageView"));
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
}

PageView::~PageView() = default;

void PageView::setDocument(const printing::Document* doc) {
    m_doc = doc;
    // Builds a painter for each document and drops it with a null document. Old matches are
    // cleared because their page and item indices belong to the previous document.
    m_painter = doc ? std::make_unique<printing::PagePainter>(*doc) : nullptr;
    m_matches.clear();
    m_currentMatch = -1;
    // Resetting to -1 makes the noteCurrentPage at the end emit for the new document, even when
    // the page number is the same.
    m_lastCurrentPage = -1;
    applyFit();
    updateScrollBars();
    verticalScrollBar()->setValue(0);
    viewport()->update();
    noteCurrentPage();
}

void PageView::documentGrew() {
    updateScrollBars();
    viewport()->update();
}

void PageView::setZoom(double zoom) {
    // An explicit zoom ends any fit, so later resizes no longer change it.
    m_fit = Fit::None;
    changeZoom(std::clamp(zoom, kMinZoom, kMaxZoom));
}

void PageView::changeZoom(double zoom) {
    // An unchanged zoom returns early, so nothing scrolls and zoomChanged is not emitted.
    if (qFuzzyCompare(zoom, m_zoom))
        return;
    // Keep the page at the top in sight across the change.
    const int page = currentPage();
    m_zoom = zoom;
    updateScrollBars();
    scrollToPage(page);
    viewport()->update();
    emit zoomChanged(m_zoom);
}

void PageView::setFit(Fit fit) {
    m_fit = fit;
    applyFit();
}

void PageView::applyFit() {
    if (!m_doc || m_fit == Fit::None)
        return;
    // Gives the page size at zoom 1 in pixels. For a 210 mm wide page at 96 dpi it is about 794
    // px, so a 1000 px viewport gives byWidth = (1000 − 24) / 794 ≈ 1.23.
    const QSizeF page = m_doc->page.sizeMm() * (logicalDpiX() / printing::kMmPerInch);
    const double byWidth = (viewport()->width() - 2.0 * kGapPx) / page.width();
    const double byHeight = (viewport()->height() - 2.0 * kGapPx) / page.height();
    changeZoom(std::clamp(m_fit == Fit::Width ? byWidth : std::min(byWidth, byHeight), kMinZoom, kMaxZoom));
}

double PageView::pixelsPerMm() const {
    return m_zoom * logicalDpiX() / printing::kMmPerInch;
}

QSizeF PageView::pageSizePx() const {
    return m_doc ? m_doc->page.sizeMm() * pixelsPerMm() : QSizeF();
}

double PageView::pageTop(int page) const {
    return kGapPx + page * (pageSizePx().height() + kGapPx);
}

double PageView::contentWidth() const {
    return pageSizePx().width() + 2.0 * kGapPx;
}

void PageView::updateScrollBars() {
    if (!m_doc) {
        verticalScrollBar()->setRange(0, 0);
        horizontalScrollBar()->setRange(0, 0);
        return;
    }
    const double height = pageTop(m_doc->pageCount());
    const QSize area = viewport()->size();
    // Content height is pageTop(pageCount), a gap above every page plus one after the last. The
    // range is that height minus the viewport, never below zero.
    verticalScrollBar()->setRange(0, std::max(0, int(std::ceil(height)) - area.height()));
    verticalScrollBar()->setPageStep(area.height());
    verticalScrollBar()->setSingleStep(std::max(20, area.height() / 20));
    horizontalScrollBar()->setRange(0, std::max(0, int(std::ceil(contentWidth())) - area.width()));
    horizontalScrollBar()->setPageStep(area.width());
    horizontalScrollBar()->setSingleStep(20);
}

int PageView::currentPage() const {
    if (!m_doc || m_doc->pageCount() == 0)
        return 0;
    const double stride = pageSizePx().height() + kGapPx;
    // The page that fills the upper part of the view counts as the one being read.
    const double y = verticalScrollBar()->value() + std::min(viewport()->height() / 3.0, stride / 2);
    const int page = int((y - kGapPx / 2.0) / stride);
    return std::clamp(page, 0, m_doc->pageCount() - 1);
}

void PageView::scrollToPage(int page) {
    if (!m_doc)
        return;
    page = std::clamp(page, 0, std::max(0, m_doc->pageCount() - 1));
    // Leaves one gap of background above the page at the top of the view.
    verticalScrollBar()->setValue(int(pageTop(page) - kGapPx));
    noteCurrentPage();
}

void PageView::setMatches(std::vector<printing::TextMatch> matches, int current, const QString& text) {
    m_matches = std::move(matches);
    m_matchText = text;
    // An out-of-range index means no current match and no scrolling.
    m_currentMatch = current >= 0 && current < int(m_matches.size()) ? current : -1;
    if (m_currentMatch >= 0)
        scrollToMatch(m_matches[m_currentMatch]);
    viewport()->update();
}

void PageView::scrollToMatch(const printing::TextMatch& match) {
    const QRectF rectMm = m_doc->pages[match.page].items[match.item].rect;
    const double ppm = pixelsPerMm();
    const double top = pageTop(match.page) + rectMm.top() * ppm;
    const double bottom = pageTop(match.page) + rectMm.bottom() * ppm;
    QScrollBar* v = verticalScrollBar();
    // Scrolls only when the match is not wholly in sight, then places its top a third of the way
    // down the view.
    if (top < v->value() || bottom > v->value() + viewport()->height())
        v->setValue(int(top - viewport()->height() / 3.0));
    // Uses the same left edge as paintEvent: centred when the page is narrower than the view,
    // otherwise kGapPx from the left.
    const double pageLeft = std::max(double(kGapPx), (viewport()->width() - pageSizePx().width()) / 2.0);
    const double left = pageLeft + rectMm.left() * ppm;
    const double right = pageLeft + rectMm.right() * ppm;
    QScrollBar* h = horizontalScrollBar();
    if (left < h->value() || right > h->value() + viewport()->width())
        h->setValue(int(left - kGapPx));
    noteCurrentPage();
}

void PageView::paintEvent(QPaintEvent* event) {
    if (!m_doc || !m_painter)
        return;
    QPainter painter(viewport());
    const QSizeF page = pageSizePx();
    const double stride = page.height() + kGapPx;
    const double scrollY = verticalScrollBar()->value();
    const double x =
        std::max(double(kGapPx), (viewport()->width() - page.width()) / 2.0) - horizontalScrollBar()->value();
    const QRect exposed = event->rect();
    // Gives the first and last pages that the exposed band could touch. The intersects test below
    // skips any in that range that still fall outside it.
    const int first = std::max(0, int((scrollY + exposed.top() - kGapPx) / stride));
    const int last = std::min(m_doc->pageCount() - 1, int((scrollY + exposed.bottom()) / stride));
    const double ppm = pixelsPerMm();

    for (int p = first; p <= last; ++p) {
        const QRectF sheet(x, pageTop(p) - scrollY, page.width(), page.height());
        if (!sheet.intersects(exposed))
            continue;
        // Draws a translucent shadow offset 3 px down and right, then the white sheet over it.
        painter.fillRect(sheet.translated(3, 3), QColor(0, 0, 0, 80));
        painter.fillRect(sheet, Qt::white);
        std::vector<printing::Highlight> highlights;
        // Finds the first match on page p by binary search, which relies on m_matches being
        // ordered by page.
        const auto from =
            std::lower_bound(m_matches.begin(), m_matches.end(), p,
                             [](const printing::TextMatch& m, int page) { return m.page < page; });
        for (auto it = from; it != m_matches.end() && it->page == p; ++it)
            highlights.push_back({it->item, int(it - m_matches.begin()) == m_currentMatch, m_matchText});
        painter.save();
        // The clip keeps drawing inside the sheet. save/restore drop it before the next page.
        painter.setClipRect(sheet);
        m_painter->paint(painter, p, sheet.topLeft(), ppm, highlights);
        painter.restore();
        ++m_pagesPainted;
    }
}

void PageView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    applyFit();
    updateScrollBars();
}

void PageView::scrollContentsBy(int dx, int dy) {
    // paintEvent reads the scroll bar values itself, so the deltas are not needed and a full
    // repaint follows.
    Q_UNUSED(dx);
    Q_UNUSED(dy);
    viewport()->update();
    noteCurrentPage();
}

void PageView::wheelEvent(QWheelEvent* event) {
    if (event->modifiers() & Qt::ControlModifier) {
        // One standard wheel notch is 120 units, so each notch multiplies the zoom by 1.15.
        // setZoom clamps the result and ends any fit.
        const double steps = event->angleDelta().y() / 120.0;
        setZoom(m_zoom * std::pow(1.15, steps));
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

void PageView::noteCurrentPage() {
    const int page = currentPage();
    if (page != m_lastCurrentPage) {
        m_lastCurrentPage = page;
        emit currentPageChanged(page);
    }
}

} // namespace mer::kit
