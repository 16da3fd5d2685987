/*
 * Checks a laid-out document page by page and returns a readable message for each printing fault
 * it finds, or an empty list. Each printed text is measured against its own box: wrapped texts
 * only for height, one-line texts for width and for ink above or below the box. Every item outside
 * the page header must lie below that header's foot. Pairs of boxes from the same band placement
 * must not overlap, and two one-line texts sharing a line need at least kMinGapMm between their
 * inks. The document is only read.
 */
#include "printing/layoutcheck.h"

#include "printing/fonts.h"

using namespace Qt::StringLiterals;

namespace mer::printing {

namespace {

// Positions are sums of decimal millimetres: closer than this is touching.
constexpr double kToleranceMm = 0.01;
// Two texts side by side on one line need at least this much paper between
// their ink, or a reader takes them for one word ("185,440.00T").
constexpr double kMinGapMm = 0.8;

// Texts longer than 40 characters are cut to 40 plus an ellipsis, and the object's name goes
// before the quoted text when it has one.
QString describe(const PageItem& item) {
    const QString shown = item.text.size() > 40 ? item.text.left(40) + u"…"_s : item.text;
    return item.name.isEmpty() ? u"\"%1\""_s.arg(shown) : u"%1 \"%2\""_s.arg(item.name, shown);
}

// Items a reader sees as boxes of their own: texts that print something and
// pictures. Lines and frames are drawn around and between them on purpose.
bool isBox(const PageItem& item) {
    if (item.kind == PageItem::Kind::Picture)
        return true;
    return item.kind == PageItem::Kind::Text && !item.text.trimmed().isEmpty();
}

// A wrapped text's width is its box's width, so only its height can fall short; a one-line text
// can overflow sideways and its ink can cross the box's top or bottom.
void checkFit(const Document& doc, const PageItem& item, const QString& where, QStringList& faults) {
    const TextStyle& style = doc.styles[item.style];
    if (style.wordWrap) {
        const double needed = measureTextHeightMm(style, item.text, item.rect.width());
        if (needed > item.rect.height() + kToleranceMm)
            faults << u"%1: %2 needs %3 mm of height, its box has %4 mm"_s.arg(
                where, describe(item), QString::number(needed, 'f', 2),
                QString::number(item.rect.height(), 'f', 2));
        return;
    }
    const double width = measureTextWidthMm(style, item.text);
    // The tolerance lets rounding pass: a 10.005 mm text in a 10 mm box is no fault.
    if (width > item.rect.width() + kToleranceMm)
        faults << u"%1: %2 is %3 mm wide, its box %4 mm"_s.arg(where, describe(item),
                                                               QString::number(width, 'f', 2),
                                                               QString::number(item.rect.width(), 'f', 2));
    // Top and bottom count from the box's top, so a negative top means ink above the box.
    const auto [top, bottom] = measureInkMm(style, item.text, item.rect.height());
    if (top < -kToleranceMm || bottom > item.rect.height() + kToleranceMm)
        faults << u"%1: %2 reaches %3 mm above and %4 mm below its box"_s.arg(
            where, describe(item), QString::number(qMax(0.0, -top), 'f', 2),
            QString::number(qMax(0.0, bottom - item.rect.height()), 'f', 2));
}

// Where a one-line text's ink lies across the page, as its alignment puts it
// in its box.
std::pair<double, double> inkSpan(const Document& doc, const PageItem& item) {
    const TextStyle& style = doc.styles[item.style];
    // Capped at the box's width, because a wider text is already reported by checkFit. Example:
    // right-aligned, box right edge 50 mm, text 12 mm wide gives 38 to 50 mm.
    const double width = qMin(measureTextWidthMm(style, item.text), item.rect.width());
    if (style.alignment & Qt::AlignRight)
        return {item.rect.right() - width, item.rect.right()};
    if (style.alignment & Qt::AlignHCenter) {
        const double mid = item.rect.center().x();
        return {mid - width / 2, mid + width / 2};
    }
    return {item.rect.left(), item.rect.left() + width};
}

bool isLineOfText(const Document& doc, const PageItem& item) {
    return item.kind == PageItem::Kind::Text && !item.text.trimmed().isEmpty() &&
           !doc.styles[item.style].wordWrap;
}

} // namespace

QStringList checkLayout(const Document& doc) {
    QStringList faults;
    for (int p = 0; p < doc.pageCount(); ++p) {
        const Page& page = doc.pages[p];
        const QString where = u"%1 page %2"_s.arg(doc.name).arg(p + 1);

        // The foot of the last page header placed on the page; it stays -1 on a page without one,
        // and the check below is then skipped.
        double headerBottom = -1;
        for (const Placement& placed : page.placements) {
            if (placed.band == BandKind::PageHeader)
                headerBottom = placed.rect.bottom();
        }
        for (const PageItem& item : page.items) {
            if (item.kind == PageItem::Kind::Text && !item.text.isEmpty())
                checkFit(doc, item, where, faults);
            // qMin takes the upper edge even for a rect of negative height.
            if (headerBottom >= 0 && item.band != BandKind::PageHeader &&
                qMin(item.rect.top(), item.rect.bottom()) < headerBottom - kToleranceMm)
                faults << u"%1: %2 is printed above the page header's foot"_s.arg(where, describe(item));
        }

        // Pairs are compared only within one placement, so items of different bands are never
        // tested against each other here.
        for (size_t i = 0; i < page.items.size(); ++i) {
            const PageItem& a = page.items[i];
            if (!isBox(a))
                continue;
            for (size_t j = i + 1; j < page.items.size(); ++j) {
                const PageItem& b = page.items[j];
                if (b.placement != a.placement || !isBox(b))
                    continue;
                const QRectF common = a.rect.intersected(b.rect);
                // Both sides of the intersection must exceed the tolerance, so boxes that only
                // touch edges pass.
                if (common.width() > kToleranceMm && common.height() > kToleranceMm) {
                    faults << u"%1: %2 and %3 overlap"_s.arg(where, describe(a), describe(b));
                    continue;
                }
                // Side by side on one line: their texts must not run together.
                const double sharedHeight =
                    qMin(a.rect.bottom(), b.rect.bottom()) - qMax(a.rect.top(), b.rect.top());
                if (!isLineOfText(doc, a) || !isLineOfText(doc, b) || sharedHeight <= kToleranceMm)
                    continue;
                const auto [aLeft, aRight] = inkSpan(doc, a);
                const auto [bLeft, bRight] = inkSpan(doc, b);
                // Negative when the ink spans cross. Example: a spans 10 to 20 mm and b spans 20.5
                // to 30 mm, so the gap is 0.5 mm, under 0.8, and a fault; a negative gap is
                // reported as 0.
                const double gap = aRight <= bLeft ? bLeft - aRight : aLeft - bRight;
                if (gap < kMinGapMm)
                    faults << u"%1: %2 and %3 run together (%4 mm apart)"_s.arg(
                        where, describe(a), describe(b), QString::number(qMax(0.0, gap), 'f', 2));
            }
        }
    }
    return faults;
}

} // namespace mer::printing
