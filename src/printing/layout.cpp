#include "printing/layout.h"

#include "printing/safefile.h"

#include "printing/boundreport.h"
#include "printing/fonts.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

using namespace Qt::StringLiterals;

namespace mer::printing {

namespace {

// Text that nearly touches the band's bottom still fits: positions are sums of
// decimal millimetres and carry binary rounding.
constexpr double kEpsilonMm = 1e-6;

class Filler {
public:
    Filler(const PrintJob& job, const BoundReport& report, Document& doc)
        : m_job(job)
        , m_report(report)
        , m_doc(doc) {
        m_area = doc.page.printableMm();
        m_ctx.dateStyle = job.dateStyle;
        m_ctx.printedAt = job.printedAt.isValid() ? job.printedAt : QDateTime::currentDateTime();
        m_rows = report.master && report.masterSource ? report.masterSource->rowCount() : 0;
        m_footerHeight = report.pageFooter ? report.pageFooter->band->height : 0;
    }

    void run() {
        computeGroups();
        m_row = m_rows > 0 ? 0 : -1;
        startPage();
        const int levels = static_cast<int>(m_report.groups.size());
        std::vector<std::pair<int, int>> groupRange(levels, {0, -1});
        int line = 0;
        for (int r = 0; r < m_rows; ++r) {
            m_row = r;
            for (int level = 0; level < levels; ++level) {
                if (!m_starts[level][r])
                    continue;
                int end = r;
                while (end + 1 < m_rows && !m_starts[level][end + 1])
                    ++end;
                groupRange[level] = {r, end};
                line = 0;
                if (m_report.groups[level].keepTogether)
                    keepTogether(level, groupRange[level]);
                if (m_report.groups[level].header)
                    printBand(*m_report.groups[level].header, groupRange[level], line + 1);
            }
            ++line;
            printBand(*m_report.master, {0, m_rows - 1}, line);
            for (int level = levels - 1; level >= 0; --level) {
                if (groupRange[level].second == r && m_report.groups[level].footer)
                    printBand(*m_report.groups[level].footer, groupRange[level], line);
            }
        }
        if (m_report.summary)
            printBand(*m_report.summary, {0, m_rows - 1}, line);
        finishPage();
        fillTotalPages();
    }

private:
    // m_starts[level][row]: a group of that level begins at the row. An outer group
    // beginning starts every inner one too.
    void computeGroups() {
        const int levels = static_cast<int>(m_report.groups.size());
        m_starts.assign(levels, std::vector<bool>(m_rows, false));
        for (int level = 0; level < levels; ++level) {
            QString previous;
            for (int r = 0; r < m_rows; ++r) {
                EvalContext ctx = context(r, {0, -1}, 0);
                const QString key = evaluate(m_report.groups[level].condition, ctx, NumberFormat());
                const bool outerStarts = level > 0 && m_starts[level - 1][r];
                m_starts[level][r] = r == 0 || key != previous || outerStarts;
                previous = key;
            }
        }
    }

    // A group kept together that does not fit below what the page holds, but
    // would fit on an empty page, starts a new one.
    void keepTogether(int level, std::pair<int, int> range) {
        if (!m_bodyOnPage)
            return;
        const double height = groupHeight(level, range);
        const double header = m_report.pageHeader ? m_report.pageHeader->band->height : 0;
        if (m_y + height > bottom() + kEpsilonMm && height <= bottom() - m_area.top() - header + kEpsilonMm)
            newPage();
    }

    // The height of the bands a group prints: its header and footer, its rows
    // and the groups inside it.
    double groupHeight(int level, std::pair<int, int> range) {
        const int levels = static_cast<int>(m_report.groups.size());
        std::vector<std::pair<int, int>> inner(levels, range);
        double height = 0;
        int line = 0;
        auto measure = [&](const BoundBand& band, int row, std::pair<int, int> sumRange, int n) {
            render(band, context(row, sumRange, n));
            height += m_rendered.height;
        };
        for (int r = range.first; r <= range.second; ++r) {
            for (int l = level; l < levels; ++l) {
                if (!m_starts[l][r])
                    continue;
                int end = r;
                while (end < range.second && !m_starts[l][end + 1])
                    ++end;
                inner[l] = {r, end};
                line = 0;
                if (m_report.groups[l].header)
                    measure(*m_report.groups[l].header, r, inner[l], 1);
            }
            ++line;
            measure(*m_report.master, r, {0, m_rows - 1}, line);
            for (int l = levels - 1; l >= level; --l)
                if (inner[l].second == r && m_report.groups[l].footer)
                    measure(*m_report.groups[l].footer, r, inner[l], line);
        }
        m_rendered.items.clear();
        return height;
    }

    EvalContext context(int row, std::pair<int, int> sumRange, int line) const {
        EvalContext ctx = m_ctx;
        ctx.row = row;
        ctx.sumFirst = sumRange.first;
        ctx.sumLast = sumRange.second;
        ctx.lineNumber = line;
        ctx.page = static_cast<int>(m_doc.pages.size());
        return ctx;
    }

    void printBand(const BoundBand& band, std::pair<int, int> sumRange, int line) {
        const int columns = band.band->kind == BandKind::Master ? band.band->columns : 1;
        if (columns > 1 && m_column > 0) {
            // The next column of the line the first column opened.
            render(band, context(m_row, sumRange, line));
            const double width = (m_area.width() - band.band->columnGap * (columns - 1)) / columns;
            place(m_lineTop, m_column * (width + band.band->columnGap), width);
            m_y = qMax(m_y, m_lineTop + m_rendered.height);
            m_column = (m_column + 1) % columns;
            m_pageLastRow = m_row;
            return;
        }
        m_column = 0;
        if (band.band->startNewPage && m_bodyOnPage)
            newPage();
        EvalContext ctx = context(m_row, sumRange, line);
        render(band, ctx);
        if (m_y + m_rendered.height > bottom() + kEpsilonMm && m_bodyOnPage) {
            newPage();
            // Page numbers in the band itself change with the page.
            ctx = context(m_row, sumRange, line);
            render(band, ctx);
        }
        m_lineTop = m_y;
        if (columns > 1) {
            const double width = (m_area.width() - band.band->columnGap * (columns - 1)) / columns;
            place(m_y, 0, width);
            m_column = 1;
        } else {
            place(m_y);
        }
        m_y += m_rendered.height;
        m_bodyOnPage = true;
        if (band.band->kind == BandKind::Master) {
            if (m_pageFirstRow < 0)
                m_pageFirstRow = m_row;
            m_pageLastRow = m_row;
        }
    }

    double bottom() const { return m_area.bottom() - m_footerHeight; }

    void newPage() {
        finishPage();
        startPage();
    }

    void startPage() {
        m_doc.pages.emplace_back();
        m_y = m_area.top();
        m_bodyOnPage = false;
        m_pageFirstRow = -1;
        m_pageLastRow = -1;
        // The page header stays the top of every page; the title follows it on the
        // first.
        if (m_report.pageHeader) {
            render(*m_report.pageHeader, context(m_row, {0, m_rows - 1}, 0));
            place(m_y);
            m_y += m_rendered.height;
        }
        if (m_doc.pages.size() == 1 && m_report.title) {
            render(*m_report.title, context(m_row, {0, m_rows - 1}, 0));
            place(m_y);
            m_y += m_rendered.height;
        }
    }

    void finishPage() {
        if (!m_report.pageFooter)
            return;
        const std::pair<int, int> pageRows = m_pageFirstRow < 0
                                                 ? std::pair<int, int>{0, -1}
                                                 : std::pair<int, int>{m_pageFirstRow, m_pageLastRow};
        render(*m_report.pageFooter, context(m_row, pageRows, 0));
        place(m_area.bottom() - m_rendered.height);
    }

    // Evaluates a band's objects into m_rendered, positions relative to the band.
    void render(const BoundBand& band, const EvalContext& ctx) {
        m_rendered.items.clear();
        m_rendered.totalPages.clear();
        m_rendered.height = band.band->height;
        m_rendered.kind = band.band->kind;
        for (const BoundObject& o : band.objects) {
            PageItem item;
            item.band = band.band->kind;
            item.name = o.object->name;
            item.rect = o.object->geometry;
            item.frame = o.object->frame;
            item.lineWidth = o.object->lineWidth;
            item.rounded = o.object->rounded;
            switch (o.object->kind) {
            case ObjectKind::Text:
                item.kind = PageItem::Kind::Text;
                item.style = o.style;
                item.text = objectText(o, ctx, &item.number);
                if (item.number)
                    item.cellFormat = o.format.spreadsheetFormat();
                if (item.text.contains(kTotalPagesMark))
                    m_rendered.totalPages.push_back(static_cast<int>(m_rendered.items.size()));
                if (band.band->stretch && o.object->wordWrap) {
                    const double needed =
                        measureTextHeightMm(m_doc.styles[o.style], item.text, item.rect.width());
                    if (needed > item.rect.height())
                        item.rect.setHeight(needed);
                    m_rendered.height = qMax(m_rendered.height, item.rect.bottom());
                }
                break;
            case ObjectKind::Line:
                item.kind = PageItem::Kind::Line;
                break;
            case ObjectKind::Rectangle:
                item.kind = PageItem::Kind::Rectangle;
                break;
            case ObjectKind::Picture: {
                item.kind = PageItem::Kind::Picture;
                item.text = picturePath(o, evaluate(o.text, ctx, NumberFormat()));
                if (item.text.isEmpty())
                    continue;
                break;
            }
            }
            m_rendered.items.push_back(std::move(item));
        }
    }

    // Places the rendered band at `top`, `left` mm into the printable area and
    // `width` wide (negative: the area's width).
    void place(double top, double left = 0, double width = -1) {
        Page& page = m_doc.pages.back();
        const QPointF offset(m_area.left() + left, top);
        const int placement = static_cast<int>(page.placements.size());
        page.placements.push_back(
            {m_rendered.kind, QRectF(offset, QSizeF(width < 0 ? m_area.width() : width, m_rendered.height))});
        for (int index : m_rendered.totalPages)
            m_pendingTotals.emplace_back(static_cast<int>(m_doc.pages.size()) - 1,
                                         static_cast<int>(page.items.size()) + index);
        for (PageItem& item : m_rendered.items) {
            item.rect.translate(offset);
            item.placement = placement;
            page.items.push_back(std::move(item));
        }
        m_rendered.items.clear();
    }

    // The picture's readable path, or "" when it cannot be read; an empty name is
    // simply no picture, any other unreadable file is worth a warning.
    QString picturePath(const BoundObject& o, const QString& name) {
        const QString trimmed = name.trimmed();
        if (trimmed.isEmpty())
            return {};
        const QString path = QFileInfo(trimmed).isAbsolute() || m_job.pictureFolder.isEmpty()
                                 ? trimmed
                                 : QDir(m_job.pictureFolder).filePath(trimmed);
        auto it = m_readable.constFind(path);
        if (it == m_readable.cend()) {
            // The header only: a FIFO, a device or a non-picture is refused
            // here, before the painter would wait on it or decode it. A
            // template the user named reads pictures of our folders only.
            const QString problem =
                insideRoots(path) ? pictureProblem(path) : u"it lies outside the data folder"_s;
            const bool readable = problem.isEmpty();
            it = m_readable.insert(path, readable);
            if (!readable) {
                const QString object =
                    o.object->name.isEmpty() ? u"<picture>"_s : u"<picture> \"%1\""_s.arg(o.object->name);
                m_doc.warnings
                    << u"%1, line %2: %3: the file \"%4\" cannot be read; the picture is left out (%5)"_s.arg(
                           m_doc.name, QString::number(o.object->line), object, path, problem);
            }
        }
        return it.value() ? path : QString();
    }

    bool insideRoots(const QString& path) const {
        if (m_job.pictureRoots.isEmpty())
            return true;
        const QString canonical = QFileInfo(path).canonicalFilePath();
        if (canonical.isEmpty())
            return true; // a missing file: pictureProblem says so
        for (const QString& root : m_job.pictureRoots) {
            const QString folder = QFileInfo(root).canonicalFilePath();
            if (!folder.isEmpty() && canonical.startsWith(folder + u'/'))
                return true;
        }
        return false;
    }

    void fillTotalPages() {
        const QString total = QString::number(m_doc.pages.size());
        for (const auto& [page, item] : m_pendingTotals)
            m_doc.pages[page].items[item].text.replace(kTotalPagesMark, total);
    }

    struct Rendered {
        std::vector<PageItem> items;
        std::vector<int> totalPages; // items that print [TOTALPAGES#]
        double height = 0;
        BandKind kind = BandKind::Master;
    };

    const PrintJob& m_job;
    const BoundReport& m_report;
    Document& m_doc;
    QRectF m_area;
    EvalContext m_ctx;
    int m_rows = 0;
    int m_row = -1;
    double m_footerHeight = 0;
    double m_y = 0;
    // A master band in columns: the next column to fill and the top of its line.
    int m_column = 0;
    double m_lineTop = 0;
    bool m_bodyOnPage = false;
    int m_pageFirstRow = -1;
    int m_pageLastRow = -1;
    std::vector<std::vector<bool>> m_starts;
    std::vector<std::pair<int, int>> m_pendingTotals;
    QHash<QString, bool> m_readable;
    Rendered m_rendered;
};

} // namespace

Result<Document> layoutReport(const PrintJob& job) {
    Document doc;
    doc.name = job.report.name;
    doc.page = job.report.page;
    auto bound = bindReport(job, doc);
    if (!bound)
        return Result<Document>::failure(bound.error());
    Filler(job, bound.value(), doc).run();
    doc.documentNumber = job.documentNumber.trimmed();
    if (!doc.pages.empty()) {
        for (const PageItem& item : doc.pages.front().items) {
            if (item.kind == PageItem::Kind::Text &&
                item.name.compare(u"Title"_s, Qt::CaseInsensitive) == 0 && !item.text.trimmed().isEmpty()) {
                doc.title = item.text.trimmed();
                break;
            }
        }
    }
    if (doc.title.isEmpty()) {
        if (const auto title = job.variables.find(u"Title"))
            doc.title = title->toString().trimmed();
    }
    return doc;
}

} // namespace mer::printing
