#include "printing/fonts.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QImage>

#include <optional>

namespace mer::printing {

namespace {

constexpr double kMeasureDpi = 1200; // the resolution of our PDFs

// Measuring against a fixed resolution rather than the screen's makes the layout the
// same on every machine that has the same fonts.
const QImage& measureDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = qRound(kMeasureDpi / kMmPerInch * 1000);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

} // namespace

std::optional<double> oneLineWidthBound(const QFontMetricsF& metrics, QHash<char16_t, double>& advances,
                                        const QString& text) {
    double sum = 0;
    for (QChar c : text) {
        if (c.isSurrogate() || c == u'\n' || c == QChar::LineSeparator)
            return std::nullopt;
        auto it = advances.constFind(c.unicode());
        if (it == advances.cend()) {
            if (!c.isSpace() && !metrics.inFont(c))
                return std::nullopt;
            it = advances.insert(c.unicode(), metrics.horizontalAdvance(c));
        }
        sum += it.value();
    }
    return sum * 1.02;
}

QFont makeFont(const TextStyle& style, double scale) {
    QFont font(style.family);
    font.setPointSizeF(qMax(1.0, style.pointSize * scale));
    font.setBold(style.bold);
    font.setItalic(style.italic);
    // Positions come from the template in millimetres; hinting would move glyphs
    // differently on screen and paper.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

double measureTextHeightMm(const TextStyle& style, const QString& text, double widthMm) {
    // Fonts need a QGuiApplication; without one the text keeps the height it was given.
    if (!qGuiApp)
        return 0;
    const QFont font = makeFont(style);
    const QFontMetricsF metrics(font, &measureDevice());
    const double pxPerMm = kMeasureDpi / kMmPerInch;
    const double width = widthMm * pxPerMm;
    // A text that fits on one line in the font's own glyphs takes the font's line
    // height. Finding that out needs no line breaking, which for Thai is most of the
    // cost of measuring: a long report measures every row's wrapped texts.
    if (!text.isEmpty()) {
        // Measured on the one measuring device, so the font's key tells them apart.
        thread_local QHash<QString, QHash<char16_t, double>> advancesByFont;
        const std::optional<double> bound = oneLineWidthBound(metrics, advancesByFont[font.key()], text);
        if (bound && (*bound <= width || metrics.horizontalAdvance(text) <= width))
            return metrics.height() / pxPerMm;
    }
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, width, 1e7), textFlags(style), text);
    return bounds.height() / pxPerMm;
}

double measureTextWidthMm(const TextStyle& style, const QString& text) {
    if (!qGuiApp)
        return 0;
    const QFontMetricsF metrics(makeFont(style), &measureDevice());
    return metrics.horizontalAdvance(text) / (kMeasureDpi / kMmPerInch);
}

std::pair<double, double> measureInkMm(const TextStyle& style, const QString& text, double boxHeightMm) {
    if (!qGuiApp)
        return {0, 0};
    const QFontMetricsF metrics(makeFont(style), &measureDevice());
    const double pxPerMm = kMeasureDpi / kMmPerInch;
    const double box = boxHeightMm * pxPerMm;
    // The baseline where the painter puts a one-line text.
    double baseline = box / 2 + (metrics.ascent() - metrics.descent()) / 2;
    if (style.alignment & Qt::AlignTop)
        baseline = metrics.ascent();
    else if (style.alignment & Qt::AlignBottom)
        baseline = box - metrics.descent();
    const QRectF ink = metrics.tightBoundingRect(text);
    return {(baseline + ink.top()) / pxPerMm, (baseline + ink.bottom()) / pxPerMm};
}

int textFlags(const TextStyle& style) {
    int flags = static_cast<int>(style.alignment);
    if (style.wordWrap)
        flags |= Qt::TextWordWrap;
    return flags;
}

} // namespace mer::printing
