#pragma once
// Draws pages of the page model onto any paint device: the preview's widget, a
// printer or a PDF writer. Only the pages asked for are drawn, which is what lets
// the preview show the first page of a long report at once.

#include "printing/pagemodel.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPointF>

#include <optional>
#include <vector>

class QPainter;

namespace mer::printing {

struct Highlight {
    int item = -1;
    bool current = false; // the match that find moved to, drawn stronger
    QString text;         // the part of the item's text to mark, without regard to case; "" marks it all
};

class PagePainter {
public:
    explicit PagePainter(const Document& doc);

    // Draws page `page` (from 0) with the sheet's top-left corner at `origin`, in the
    // painter's coordinates, at `pixelsPerMm` of those coordinates per millimetre.
    void paint(QPainter& painter, int page, QPointF origin, double pixelsPerMm,
               const std::vector<Highlight>& highlights = {});

private:
    const QFont& font(int style, double scale);
    // A text of one line: placed by its baseline as the style aligns it, and
    // clipped to its box only when it is wider.
    void drawOneLine(QPainter& painter, const PageItem& item, const QRectF& rect);
    // Where a one-line text's baseline falls in its box; after the style's metrics are known.
    double baseline(const PageItem& item, const QRectF& rect) const;
    // The width of an aligned one-line text, in m_metrics; kept for the texts
    // that come again.
    double alignedWidth(int style, const QString& text);
    void drawHighlight(QPainter& painter, const PageItem& item, const QRectF& rect,
                       const Highlight& highlight, double fontScale);
    const QImage& picture(const QString& path, const QSize& fitInto);

    const Document& m_doc;
    std::vector<QFont> m_fonts;
    std::vector<std::optional<QFontMetricsF>> m_metrics; // per style, on the device last painted
    std::vector<QHash<char16_t, double>> m_advances;     // per style: each character's, in m_metrics
    std::vector<QHash<QString, double>> m_widths;        // per style: aligned texts', in m_metrics
    static constexpr qsizetype kWidthsKept = 4096;
    double m_fontScale = -1;
    QHash<QString, QImage> m_pictures; // by path and decoded size
};

} // namespace mer::printing
