#include "printing/textlayer.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>

#include <cmath>

namespace mer::printing {

namespace {

constexpr char16_t kSaraAm = 0x0E33;
constexpr char16_t kSaraAa = 0x0E32;
constexpr char16_t kNikhahit = 0x0E4D;
// Closer than this (device units) is the same place.
constexpr double kSamePlace = 0.01;

// The private-use code points of the Thai glyph variants that fonts made for
// Windows map, and the character each variant draws.
struct Variant {
    char16_t variant;
    char16_t character;
};
constexpr Variant kVariants[] = {
    {0xF700, 0x0E10},                                                       // THO THAN without descender
    {0xF701, 0x0E34}, {0xF702, 0x0E35}, {0xF703, 0x0E36}, {0xF704, 0x0E37}, // upper vowels, shifted left
    {0xF705, 0x0E48}, {0xF706, 0x0E49}, {0xF707, 0x0E4A}, {0xF708, 0x0E4B}, {0xF709, 0x0E4C}, // lowered, left
    {0xF70A, 0x0E48}, {0xF70B, 0x0E49}, {0xF70C, 0x0E4A}, {0xF70D, 0x0E4B}, {0xF70E, 0x0E4C}, // lowered
    {0xF70F, 0x0E0D},                                     // YO YING without descender
    {0xF710, 0x0E31}, {0xF711, 0x0E4D}, {0xF712, 0x0E47}, // upper marks, shifted left
    {0xF713, 0x0E48}, {0xF714, 0x0E49}, {0xF715, 0x0E4A}, {0xF716, 0x0E4B}, {0xF717, 0x0E4C}, // shifted left
    {0xF718, 0x0E38}, {0xF719, 0x0E39}, {0xF71A, 0x0E3A}, // lower vowels, lowered
};

quint32 glyphOf(const QRawFont& font, char16_t c) {
    const QList<quint32> glyphs = font.glyphIndexesForString(QString(QChar(c)));
    return glyphs.isEmpty() ? 0 : glyphs.first();
}

// What a font does with Thai: its variant glyphs with the glyph of the character each
// stands for, and the glyphs SARA AM is split into.
struct FontFacts {
    QHash<quint32, quint32> characterGlyph;
    quint32 saraAm = 0;
    quint32 saraAa = 0;
    quint32 nikhahit = 0;
};

FontFacts factsOf(const QRawFont& font) {
    FontFacts facts;
    for (const Variant& v : kVariants) {
        const quint32 variant = glyphOf(font, v.variant);
        const quint32 character = glyphOf(font, v.character);
        if (variant != 0 && character != 0 && variant != character)
            facts.characterGlyph.insert(variant, character);
    }
    facts.saraAm = glyphOf(font, kSaraAm);
    facts.saraAa = glyphOf(font, kSaraAa);
    facts.nikhahit = glyphOf(font, kNikhahit);
    return facts;
}

// Facts are per face; a report uses a handful of faces, and painting may run on more
// than one thread (preview and export), so each thread keeps its own.
const FontFacts& cachedFacts(const QRawFont& font) {
    thread_local QHash<QString, FontFacts> cache;
    const QString key = font.familyName() + u'|' + font.styleName() + u'|' + QString::number(font.weight()) +
                        u'|' + QString::number(int(font.style()));
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.insert(key, factsOf(font));
    return it.value();
}

bool samePlace(QPointF a, QPointF b) {
    return std::abs(a.x() - b.x()) < kSamePlace && std::abs(a.y() - b.y()) < kSamePlace;
}

} // namespace

bool needsTextLayer(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() >= 0x0E00 && c.unicode() <= 0x0E7F)
            return true;
    }
    return false;
}

void drawGlyphRunWithTextLayer(QPainter& painter, QPointF origin, const QGlyphRun& run, const QString& text) {
    const QRawFont font = run.rawFont();
    // A face the engine could not load at this size (a huge one gets a
    // stand-in without a name or tables) has no facts to read: its run is
    // drawn as it is, without the text layer.
    if (!font.isValid() || font.fontTable("head").isEmpty()) {
        painter.drawGlyphRun(origin, run);
        return;
    }
    const FontFacts& facts = cachedFacts(font);
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
    const qsizetype count = qMin(glyphs.size(), positions.size());

    // Shaping splits SARA AM into NIKHAHIT, moved before any tone mark, and SARA AA.
    enum class Part { Own, AmMark, AmVowel };
    std::vector<Part> parts(count, Part::Own);
    if (text.contains(QChar(kSaraAm)) && facts.saraAm != 0) {
        for (qsizetype i = 0; i < count; ++i) {
            if (facts.characterGlyph.value(glyphs[i], glyphs[i]) != facts.nikhahit)
                continue;
            for (qsizetype j = i + 1; j < count; ++j) {
                if (glyphs[j] == facts.saraAa) {
                    parts[i] = Part::AmMark;
                    parts[j] = Part::AmVowel;
                    break;
                }
                if (advances[j].x() != 0)
                    break;
            }
        }
    }

    const QPen pen = painter.pen();
    QPen invisible = pen;
    invisible.setColor(Qt::transparent);
    qsizetype start = 0;
    auto drawOwn = [&](qsizetype end) {
        if (end <= start)
            return;
        QGlyphRun part(run);
        part.setGlyphIndexes(glyphs.mid(start, end - start));
        part.setPositions(positions.mid(start, end - start));
        painter.drawGlyphRun(origin, part);
    };

    bool havePen = false;
    QPointF pen0; // where the next glyph of no width stands for its character
    for (qsizetype i = 0; i < count; ++i) {
        const bool mark = havePen && advances[i].x() == 0;
        QPointF textAt = positions[i];
        if (mark) {
            textAt = pen0;
        } else {
            pen0 = QPointF(positions[i].x() + advances[i].x(), positions[i].y());
            havePen = true;
        }
        const bool variant = facts.characterGlyph.contains(glyphs[i]);
        if (!variant && parts[i] == Part::Own && samePlace(textAt, positions[i]))
            continue;

        drawOwn(i);
        start = i + 1;
        painter.fillPath(font.pathForGlyph(glyphs[i]).translated(origin + positions[i]), pen.brush());
        quint32 character = facts.characterGlyph.value(glyphs[i], glyphs[i]);
        if (parts[i] == Part::AmMark)
            continue;
        if (parts[i] == Part::AmVowel)
            character = facts.saraAm;
        QGlyphRun layer(run);
        layer.setGlyphIndexes({character});
        layer.setPositions({textAt});
        painter.setPen(invisible);
        painter.drawGlyphRun(origin, layer);
        painter.setPen(pen);
    }
    drawOwn(count);
}

void drawTextWithTextLayer(QPainter& painter, const QRectF& rect, int flags, const QString& written) {
    const bool wrap = flags & Qt::TextWordWrap;
    // A line break of the template ("&#10;") breaks the line, as QPainter::drawText
    // does on the screen; QTextLayout breaks only at a line separator.
    QString text = written;
    text.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(text, painter.font(), painter.device());
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
    if (!wrap)
        option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);

    // Lines are placed as QPainter::drawText places them, so that a text looks the
    // same on the screen and in the PDF.
    const double leading = QFontMetricsF(painter.font(), painter.device()).leading();
    const double lineWidth = wrap ? qMax(0.0, rect.width()) : 1e7;
    double height = -leading;
    double width = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(lineWidth);
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.height();
        width = qMax(width, line.naturalTextWidth());
    }
    layout.endLayout();

    double top = rect.top();
    if (flags & Qt::AlignBottom)
        top = rect.bottom() - height;
    else if (flags & Qt::AlignVCenter)
        top = rect.top() + (rect.height() - height) / 2;

    const bool clip = width > rect.width() || height > rect.height();
    if (clip) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
    }
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const double advance = line.horizontalAdvance();
        double left = rect.left();
        if (flags & Qt::AlignRight)
            left = rect.right() - advance;
        else if (flags & Qt::AlignHCenter)
            left = rect.left() + (rect.width() - advance) / 2;
        const QString lineText = text.mid(line.textStart(), line.textLength());
        for (const QGlyphRun& run : line.glyphRuns())
            drawGlyphRunWithTextLayer(painter, QPointF(left, top), run, lineText);
    }
    if (clip)
        painter.restore();
}

} // namespace mer::printing
