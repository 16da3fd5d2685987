/*
 * Turns a Document into text: a header line with its name, sheet size and page count, then for
 * each page one indented line per item with its kind, position in millimetres, band and the
 * attributes that matter to that kind. Every measure is printed with one decimal.
 */
#include "printing/pagedump.h"

#include "printing/templatenames.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace mer::printing {

namespace {

// Fixed notation with one decimal: 12.34 prints as "12.3", 7 as "7.0".
QString mm(double v) {
    return QString::number(v, 'f', 1);
}

QString frameName(const PageItem& item) {
    if (item.frame == FrameStyle::None)
        return {};
    // Starts with a space so that an unframed item adds nothing to its line.
    QString out = u' ' + nameOf(kFrameNames, item.frame);
    if (item.rounded)
        out += u" rounded"_s;
    return out;
}

QString box(const QRectF& r) {
    return u"%1,%2 %3x%4"_s.arg(mm(r.x()), mm(r.y()), mm(r.width()), mm(r.height()));
}

} // namespace

QString dumpPages(const Document& doc) {
    QString out;
    const QSizeF size = doc.page.sizeMm();
    out += u"report \"%1\" %2x%3 mm, %4 pages\n"_s.arg(doc.name, mm(size.width()), mm(size.height()))
               .arg(doc.pageCount());
    for (int p = 0; p < doc.pageCount(); ++p) {
        out += u"page %1\n"_s.arg(p + 1);
        for (const PageItem& item : doc.pages[p].items) {
            const QString band = bandKindName(item.band);
            switch (item.kind) {
            case PageItem::Kind::Text: {
                const TextStyle& s = doc.styles[item.style];
                out += u"  text %1 %2 %3 %4pt%5%6%7 \"%8\"\n"_s.arg(
                    box(item.rect), band, s.family, QString::number(s.pointSize),
                    (s.bold ? u" bold"_s : QString()) + (s.wordWrap ? u" wrap"_s : QString()),
                    u" "_s + horizontalName(s.alignment), frameName(item), item.text);
                break;
            }
            case PageItem::Kind::Line:
                // A line prints as its two end points: rect (10,20,50,0) gives "10.0,20.0 ->
                // 60.0,20.0".
                out += u"  line %1,%2 -> %3,%4 %5%6\n"_s.arg(mm(item.rect.left()), mm(item.rect.top()),
                                                             mm(item.rect.right()), mm(item.rect.bottom()),
                                                             band, frameName(item));
                break;
            case PageItem::Kind::Rectangle:
                out += u"  rect %1 %2%3\n"_s.arg(box(item.rect), band, frameName(item));
                break;
            case PageItem::Kind::Picture:
                // Only the picture's file name is printed, so the dump does not depend on the
                // folder it was read from.
                out += u"  picture %1 %2 %3\n"_s.arg(box(item.rect), band, QFileInfo(item.text).fileName());
                break;
            }
        }
    }
    return out;
}

} // namespace mer::printing
