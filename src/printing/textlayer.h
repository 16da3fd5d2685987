#pragma once
// Text on a PDF whose text layer holds the characters printed.
//
// Qt's PDF writer names each glyph it embeds by the lowest code point the font maps
// to it. Shaping Thai with the TLWG fonts replaces tone marks that have no upper
// vowel under them, marks over tall consonants and the descender-less YO YING and
// THO THAN with glyphs the fonts map only from private-use code points (U+F700 to
// U+F71A), and it splits SARA AM into NIKHAHIT and SARA AA; a PDF viewer then finds
// neither the word nor the name. Marks that shaping moves off the pen position also
// make text extractors split the word there.
//
// Here every glyph is drawn as a glyph only when it stands for its own character at
// its own pen position. Any other glyph is drawn as its outline, with the
// character's ordinary glyph laid transparently at the pen position, so the page
// looks exactly as shaped and the text layer reads as typed.

#include <QRectF>
#include <QString>

class QGlyphRun;
class QPainter;

namespace mer::printing {

// True when the text holds a character whose shaping the text layer needs mended
// (Thai); other texts are drawn as they are.
bool needsTextLayer(const QString& text);

// Draws the text into the box as QPainter::drawText(rect, flags, text) does (line
// breaking, alignment, clipping when it does not fit), in the painter's font and pen.
void drawTextWithTextLayer(QPainter& painter, const QRectF& rect, int flags, const QString& text);

// One shaped run at `origin`; `text` is what the run was shaped from.
void drawGlyphRunWithTextLayer(QPainter& painter, QPointF origin, const QGlyphRun& run, const QString& text);

} // namespace mer::printing
