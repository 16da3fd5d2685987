#pragma once
// A laid-out report: pages of positioned texts, lines, frames and pictures, in
// millimetres from the sheet's top-left corner. Screen, printer, PDF and spreadsheet
// all draw from this one model, so they cannot disagree about what a report holds.

#include "printing/reporttemplate.h"

#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace mer::printing {

struct TextStyle {
    QString family;
    double pointSize = 10;
    bool bold = false;
    bool italic = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool wordWrap = false;
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct PageItem {
    enum class Kind { Text, Line, Rectangle, Picture };
    Kind kind = Kind::Text;
    BandKind band = BandKind::Master; // the band it came from
    QRectF rect;                      // a line runs from rect.topLeft() to rect.bottomRight()
    QString text;                     // Text: what prints; Picture: the file's path
    int style = -1;                   // Text: index into Document::styles
    FrameStyle frame = FrameStyle::None;
    double lineWidth = 0.2; // millimetres
    bool rounded = false;
    // Text that prints one number: the number and its spreadsheet format, so that a
    // spreadsheet cell holds a number rather than its printed text.
    std::optional<double> number;
    QString cellFormat;
};

struct Page {
    std::vector<PageItem> items;
};

struct Document {
    QString name; // the template's name
    PageSetup page;
    std::vector<TextStyle> styles;
    std::vector<Page> pages;
    // Things the reader of the output should know but that did not stop it, such as
    // a picture that could not be read and was left out.
    QStringList warnings;

    int pageCount() const { return static_cast<int>(pages.size()); }
    // The index of an equal style, added when there is none.
    int addStyle(const TextStyle& style);
};

} // namespace mer::printing
