#include "printing/fonts.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>

namespace mer::printing {

namespace {

constexpr double kMeasureDpi = 1200; // the resolution of our PDFs
constexpr double kMmPerInch = 25.4;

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
    const QFontMetricsF metrics(makeFont(style), &measureDevice());
    const double pxPerMm = kMeasureDpi / kMmPerInch;
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, widthMm * pxPerMm, 1e7), textFlags(style), text);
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
