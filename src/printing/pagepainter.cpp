#include "printing/pagepainter.h"

#include "printing/fonts.h"
#include "printing/safefile.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace mer::printing {

namespace {

// Finer than any office printer shows a photo.
constexpr double kPictureDpi = 300;
constexpr double kCornerRadiusMm = 1.5;

QPen penFor(const PageItem& item, double pixelsPerMm) {
    QPen pen(Qt::black);
    pen.setWidthF(qMax(item.lineWidth * pixelsPerMm, 0.5));
    pen.setStyle(item.frame == FrameStyle::Dotted ? Qt::DotLine : Qt::SolidLine);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

QRectF toDevice(const QRectF& mm, QPointF origin, double pixelsPerMm) {
    return QRectF(origin.x() + mm.x() * pixelsPerMm, origin.y() + mm.y() * pixelsPerMm,
                  mm.width() * pixelsPerMm, mm.height() * pixelsPerMm);
}

void drawFrame(QPainter& painter, const PageItem& item, const QRectF& rect, double pixelsPerMm) {
    if (item.frame == FrameStyle::None)
        return;
    painter.setPen(penFor(item, pixelsPerMm));
    painter.setBrush(Qt::NoBrush);
    if (item.rounded) {
        const double radius = kCornerRadiusMm * pixelsPerMm;
        painter.drawRoundedRect(rect, radius, radius);
    } else {
        painter.drawRect(rect);
    }
}

} // namespace

PagePainter::PagePainter(const Document& doc)
    : m_doc(doc) {}

const QFont& PagePainter::font(int style, double scale) {
    if (scale != m_fontScale) {
        m_fonts.clear();
        for (const TextStyle& s : m_doc.styles)
            m_fonts.push_back(makeFont(s, scale));
        m_metrics.assign(m_fonts.size(), std::nullopt);
        m_advances.assign(m_fonts.size(), {});
        m_widths.assign(m_fonts.size(), {});
        m_fontScale = scale;
    }
    return m_fonts[style];
}

double PagePainter::baseline(const PageItem& item, const QRectF& rect) const {
    const QFontMetricsF& metrics = *m_metrics[item.style];
    const Qt::Alignment alignment = m_doc.styles[item.style].alignment;
    if (alignment & Qt::AlignTop)
        return rect.top() + metrics.ascent();
    if (alignment & Qt::AlignBottom)
        return rect.bottom() - metrics.descent();
    return rect.center().y() + (metrics.ascent() - metrics.descent()) / 2;
}

void PagePainter::drawOneLine(QPainter& painter, const PageItem& item, const QRectF& rect) {
    const TextStyle& style = m_doc.styles[item.style];
    std::optional<QFontMetricsF>& metrics = m_metrics[item.style];
    if (!metrics)
        metrics.emplace(m_fonts[item.style], painter.device());
    const bool aligned = style.alignment & (Qt::AlignHCenter | Qt::AlignRight);
    double width = -1;
    if (!aligned) {
        // Whether a text fits is known without shaping it, most of the time.
        const std::optional<double> bound = oneLineWidthBound(*metrics, m_advances[item.style], item.text);
        if (!bound || *bound > rect.width())
            width = metrics->horizontalAdvance(item.text);
    } else {
        width = alignedWidth(item.style, item.text);
    }
    if (width > rect.width()) {
        // Clipped to its box, or broken into lines, as drawing into a box does.
        painter.drawText(rect, textFlags(style), item.text);
        return;
    }
    double x = rect.left();
    if (aligned)
        x = style.alignment & Qt::AlignRight ? rect.right() - width : rect.center().x() - width / 2;
    painter.drawText(QPointF(x, baseline(item, rect)), item.text);
}

double PagePainter::alignedWidth(int style, const QString& text) {
    // A report aligns the same dates, amounts and codes row after row; each is
    // shaped once for its width, then once more when drawn.
    QHash<QString, double>& widths = m_widths[style];
    auto it = widths.constFind(text);
    if (it != widths.cend())
        return it.value();
    if (widths.size() >= kWidthsKept)
        widths.clear();
    return widths.insert(text, m_metrics[style]->horizontalAdvance(text)).value();
}

const QImage& PagePainter::picture(const QString& path, const QSize& fitInto) {
    const QString key = u"%1|%2x%3"_s.arg(path).arg(fitInto.width()).arg(fitInto.height());
    auto it = m_pictures.find(key);
    if (it == m_pictures.end())
        it = m_pictures.insert(key, readPicture(path, fitInto));
    return it.value();
}

// Marks each occurrence of the highlight's text on a one-line text; a wrapped text,
// whose lines are not known here, is marked whole.
void PagePainter::drawHighlight(QPainter& painter, const PageItem& item, const QRectF& rect,
                                const Highlight& highlight, double fontScale) {
    const QColor colour = highlight.current ? QColor(255, 165, 0, 170) : QColor(255, 255, 0, 150);
    if (item.kind != PageItem::Kind::Text || highlight.text.isEmpty() || m_doc.styles[item.style].wordWrap) {
        painter.fillRect(rect, colour);
        return;
    }
    const TextStyle& style = m_doc.styles[item.style];
    const QFontMetricsF metrics(font(item.style, fontScale), painter.device());
    const double width = metrics.horizontalAdvance(item.text);
    double x = rect.left();
    if (style.alignment & Qt::AlignHCenter)
        x = rect.center().x() - width / 2;
    else if (style.alignment & Qt::AlignRight)
        x = rect.right() - width;
    double y = rect.center().y() - metrics.height() / 2;
    if (style.alignment & Qt::AlignTop)
        y = rect.top();
    else if (style.alignment & Qt::AlignBottom)
        y = rect.bottom() - metrics.height();
    for (qsizetype at = item.text.indexOf(highlight.text, 0, Qt::CaseInsensitive); at >= 0;
         at = item.text.indexOf(highlight.text, at + highlight.text.size(), Qt::CaseInsensitive)) {
        const double left = x + metrics.horizontalAdvance(item.text.left(at));
        const double size = metrics.horizontalAdvance(item.text.mid(at, highlight.text.size()));
        painter.fillRect(QRectF(left, y, size, metrics.height()).intersected(rect), colour);
    }
}

void PagePainter::paint(QPainter& painter, int page, QPointF origin, double pixelsPerMm,
                        const std::vector<Highlight>& highlights) {
    if (page < 0 || page >= m_doc.pageCount())
        return;
    // Fonts are sized in points, which the device turns into pixels at its own
    // resolution; this ratio makes them the size the millimetre scale asks for.
    const int dpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    const double fontScale = pixelsPerMm * kMmPerInch / dpi;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);

    const std::vector<PageItem>& items = m_doc.pages[page].items;
    for (const Highlight& h : highlights) {
        if (h.item >= 0 && h.item < static_cast<int>(items.size()))
            drawHighlight(painter, items[h.item], toDevice(items[h.item].rect, origin, pixelsPerMm), h,
                          fontScale);
    }

    PageItem pending;
    for (const PageItem& laidOut : items) {
        // A report still being laid out does not know its page count yet.
        const bool countPending =
            laidOut.kind == PageItem::Kind::Text && laidOut.text.contains(kTotalPagesMark);
        if (countPending) {
            pending = laidOut;
            pending.text.replace(kTotalPagesMark, u"…"_s);
        }
        const PageItem& item = countPending ? pending : laidOut;
        switch (item.kind) {
        case PageItem::Kind::Text: {
            const QRectF rect = toDevice(item.rect, origin, pixelsPerMm);
            drawFrame(painter, item, rect, pixelsPerMm);
            if (item.text.isEmpty())
                break;
            const TextStyle& style = m_doc.styles[item.style];
            const QFont& itemFont = font(item.style, fontScale);
            if (painter.font() != itemFont)
                painter.setFont(itemFont);
            if (painter.pen() != QPen(Qt::black))
                painter.setPen(Qt::black);
            // A line break of the template breaks the line, which only drawing into a
            // box does. A wrapping text that fits on one line is drawn as one line:
            // breaking it into lines would cost more than drawing it. An aligned one
            // with trailing blanks stays in the box, which leaves them out.
            if (item.text.contains(u'\n') ||
                (style.wordWrap && (style.alignment & (Qt::AlignHCenter | Qt::AlignRight)) &&
                 item.text.back().isSpace()))
                painter.drawText(rect, textFlags(style), item.text);
            else
                drawOneLine(painter, item, rect);
            break;
        }
        case PageItem::Kind::Line: {
            painter.setPen(penFor(item, pixelsPerMm));
            const QPointF a = origin + item.rect.topLeft() * pixelsPerMm;
            const QPointF b = origin + item.rect.bottomRight() * pixelsPerMm;
            painter.drawLine(a, b);
            break;
        }
        case PageItem::Kind::Rectangle:
            drawFrame(painter, item, toDevice(item.rect, origin, pixelsPerMm), pixelsPerMm);
            break;
        case PageItem::Kind::Picture: {
            // Decoded at the size it prints (at most 300 dpi), not the camera's.
            const double pictureScale = qMin(pixelsPerMm, kPictureDpi / kMmPerInch);
            const QSize fitInto = (item.rect.size() * pictureScale).toSize().expandedTo(QSize(1, 1));
            const QImage& image = picture(item.text, fitInto);
            if (image.isNull())
                break;
            const QRectF box = toDevice(item.rect, origin, pixelsPerMm);
            QSizeF size = image.size();
            size.scale(box.size(), Qt::KeepAspectRatio);
            const QRectF target(box.x() + (box.width() - size.width()) / 2,
                                box.y() + (box.height() - size.height()) / 2, size.width(), size.height());
            painter.drawImage(target, image);
            break;
        }
        }
    }
    painter.restore();
}

} // namespace mer::printing
