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
    // Clipping costs a PDF a saved state and a clip path per text, so a text is
    // clipped only when it may be wider than its box.
    // `width` receives the text's width when it had to be measured.
    bool mayOverflow(const PageItem& item, const QRectF& rect, QPainter& painter, double* width);
    // Where a one-line text's baseline falls in its box; after mayOverflow.
    double baseline(const PageItem& item, const QRectF& rect) const;
    void drawHighlight(QPainter& painter, const PageItem& item, const QRectF& rect,
                       const Highlight& highlight, double fontScale);
    const QImage& picture(const QString& path, const QSize& fitInto);

    const Document& m_doc;
    std::vector<QFont> m_fonts;
    std::vector<std::optional<QFontMetricsF>> m_metrics; // per style, on the device last painted
    std::vector<double> m_widestGlyph;                   // per style, in device units
    double m_fontScale = -1;
    QHash<QString, QImage> m_pictures; // by path and decoded size
};

} // namespace mer::printing
