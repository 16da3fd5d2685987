#pragma once
// Fonts of the page model. Thai text needs a Thai font: the default family is one of
// Debian's fonts-thai-tlwg, and Qt falls back to another of them for Thai glyphs
// that a template's chosen family lacks.

#include "printing/pagemodel.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>

#include <optional>

#include <utility>

namespace mer::printing {

// `scale` multiplies the point size: a painter that draws at another resolution than
// the device's own (the zoomed preview) passes the ratio.
QFont makeFont(const TextStyle& style, double scale = 1.0);

// At least the width of `text` on one line, in the units of `metrics`, without
// shaping it: the sum of its characters' own advances, with a margin (shaping
// Thai moves marks, which take no width, and kerning only narrows). `advances`
// keeps each character's advance in these metrics from one call to the next.
// nullopt when a character is not the font's own (another font would draw it)
// or breaks the line.
std::optional<double> oneLineWidthBound(const QFontMetricsF& metrics, QHash<char16_t, double>& advances,
                                        const QString& text);

// Height in millimetres that the text takes when wrapped to the width.
double measureTextHeightMm(const TextStyle& style, const QString& text, double widthMm);

// Width in millimetres of the text on one line.
double measureTextWidthMm(const TextStyle& style, const QString& text);

// Top and bottom of the text's ink, in millimetres from the box's top, where a
// one-line text is drawn in a box of that height.
std::pair<double, double> measureInkMm(const TextStyle& style, const QString& text, double boxHeightMm);

// Alignment and wrapping flags for QPainter::drawText.
int textFlags(const TextStyle& style);

} // namespace mer::printing
