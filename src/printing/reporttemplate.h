#pragma once
// A report template as data: a page, bands and the objects in them. Expressions are
// kept as written; they are checked and bound to data when a job is laid out, so
// that the same template can serve jobs with different data.

#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

namespace mer::printing {

struct PageSetup {
    QString paper = QStringLiteral("Letter"); // a known paper name, or "Custom"
    QSizeF paperSizeMm{215.9, 279.4};         // width and height before turning
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF marginsMm{10, 10, 10, 10};

    // The sheet as printed: landscape swaps width and height.
    QSizeF sizeMm() const;
    // The area inside the margins, in page coordinates.
    QRectF printableMm() const;
    // The paper: a standard one when the size is one exactly, else a custom size as
    // measured. Never the nearest standard paper, which would turn a 215.9 x 145 mm
    // form into PRC 16K.
    QPageSize pageSize() const;
    // For QPrinter and QPdfWriter; margins are left at zero because the page model
    // places everything from the sheet's corner.
    QPageLayout toPageLayout() const;
    // What a page set-up dialog chose: paper, orientation and margins.
    PageSetup withLayout(const QPageLayout& layout) const;
    friend bool operator==(const PageSetup&, const PageSetup&) = default;
};

enum class ObjectKind { Text, Line, Rectangle, Picture };
enum class FrameStyle { None, Solid, Dotted };

struct ValueMapEntry {
    QString value; // compared with the key's printed text, blanks trimmed
    QString text;  // what the object prints instead; may hold expressions
    friend bool operator==(const ValueMapEntry&, const ValueMapEntry&) = default;
};

// Font sizes a page can hold, in points: the designer offers these and the
// template reader refuses any other (a text of thousands of points fits on
// no page, and the font engine cannot draw it).
constexpr double kMinFontPoints = 1;
constexpr double kMaxFontPoints = 200;

struct ReportObject {
    ObjectKind kind = ObjectKind::Text;
    QString name;
    // Millimetres from the band's top-left corner, x measured from the left margin.
    // A line runs from geometry.topLeft() to geometry.bottomRight().
    QRectF geometry;
    QString text; // text: what it prints; picture: the file name; both may hold expressions

    QString fontFamily;  // empty: the report's font
    double fontSize = 0; // points; 0: the report's size
    bool bold = false;
    bool italic = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool wordWrap = false;
    QString format; // number format of the expressions' values, e.g. "%2.2n"

    FrameStyle frame = FrameStyle::None; // text and rectangle border; line style
    double lineWidth = 0.2;              // millimetres
    bool rounded = false;

    QString mapKey; // expression whose printed value selects an entry of the map
    QList<ValueMapEntry> valueMap;

    int line = 0; // where it stands in the template file, for messages
    friend bool operator==(const ReportObject&, const ReportObject&) = default;
};

enum class BandKind {
    Title,
    PageHeader,
    GroupHeader,
    GroupFooter,
    Master,
    Summary,
    PageFooter,
    DetailHeader, // a detail list's bands: before its first row,
    Detail,       // once per row,
    DetailFooter  // after its last row
};

struct Band {
    BandKind kind = BandKind::Master;
    double height = 0; // millimetres
    bool startNewPage = false;
    bool stretch = false; // grows to fit word-wrapped text
    // The master band only: rows placed side by side in this many columns
    // across the page, filled across then down, `columnGap` mm apart; the
    // objects are laid out for the first column.
    int columns = 1;
    double columnGap = 0;
    std::vector<ReportObject> objects;
    int line = 0;
    friend bool operator==(const Band&, const Band&) = default;
};

// A grouping of the master rows: a new group starts whenever the condition's printed
// value differs from the previous row's. Groups nest in the order they are listed.
// A group kept together starts on a new page when the rest of the current page
// cannot hold it whole but an empty page could.
struct Group {
    QString condition;
    bool keepTogether = false;
    std::optional<Band> header;
    std::optional<Band> footer;
    int line = 0;
    friend bool operator==(const Group&, const Group&) = default;
};

// A further list of the record with a data source of its own: a document with
// several lists (a cost sheet's cost lines and revenue lines) gives each list
// its source and its bands, so that every field is named by the column it
// prints. The lists print after the master band's rows and the footers of its
// groups, one after another in the order written, then the summary comes. The
// header prints before the list's first row, the band once per row (its fields
// of the list's source follow the row, [Line] counts from 1), the footer after
// the last row; a list without rows prints nothing, or only its header and
// footer when it is marked to print when empty.
struct DetailList {
    QString source; // alias of the data source
    bool printEmpty = false;
    std::optional<Band> header;
    Band band = [] {
        Band b;
        b.kind = BandKind::Detail;
        return b;
    }();
    std::optional<Band> footer;
    int line = 0;
    friend bool operator==(const DetailList&, const DetailList&) = default;
};

// A variable the template expects, with the value it takes when the job gives none.
struct VariableDeclaration {
    QString name;
    QString defaultValue;
    friend bool operator==(const VariableDeclaration&, const VariableDeclaration&) = default;
};

struct ReportTemplate {
    QString name; // file name, "codelist.xml"; used in messages
    PageSetup page;
    QString fontFamily = QStringLiteral("Waree");
    double fontSize = 10;
    std::vector<VariableDeclaration> variables;

    std::optional<Band> title;
    std::optional<Band> pageHeader;
    QString masterSource; // alias of the data source whose rows the master band repeats
    std::vector<Group> groups;
    std::optional<Band> master;
    std::vector<DetailList> details;
    std::optional<Band> summary;
    std::optional<Band> pageFooter;
    friend bool operator==(const ReportTemplate&, const ReportTemplate&) = default;
};

} // namespace mer::printing
