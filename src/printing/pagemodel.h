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

// The model is in millimetres; devices count dots per inch.
inline constexpr double kMmPerInch = 25.4;

// Stands for [TOTALPAGES#] until the page count is known; a private-use character
// that no text of ours contains.
inline constexpr QChar kTotalPagesMark = QChar(0xE000);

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
    QString name;                     // the template object's name, "" when it has none
    int placement = -1;               // index into its page's placements: the band printing it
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

// One band as printed on a page: where it went, so that a check can tell what lies
// above the page header and which items were printed together.
struct Placement {
    BandKind band = BandKind::Master;
    QRectF rect;
};

struct Page {
    std::vector<PageItem> items;
    std::vector<Placement> placements; // in the order printed
};

struct Document {
    QString name; // the template's name
    // What the report calls itself (the text of its object named "Title", else the
    // job's Title variable) and the number of the document it prints, if one: what
    // the preview's caption shows and an exported file is named after.
    QString title;
    QString documentNumber;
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
