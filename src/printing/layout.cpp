#include "printing/layout.h"

#include "printing/safefile.h"

#include "printing/boundreport.h"
#include "printing/fonts.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <optional>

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

    // The first page begins; nothing of the body is laid out yet.
    void begin() {
        m_levels = static_cast<int>(m_report.groups.size());
        m_starts.assign(m_levels, std::vector<bool>(m_rows, false));
        m_previousKeys.assign(m_levels, QString());
        m_groupRange.assign(m_levels, {0, -1});
        m_row = m_rows > 0 ? 0 : -1;
        startPage();
    }

    // Lays out the next master row with its group headers and footers; after the
    // last row, the summary and the foot of the last page.
    void step() {
        if (m_next < m_rows) {
            const int r = m_next++;
            m_row = r;
            for (int level = 0; level < m_levels; ++level) {
                if (!starts(level, r))
                    continue;
                int end = r;
                while (end + 1 < m_rows && !starts(level, end + 1))
                    ++end;
                m_groupRange[level] = {r, end};
                m_line = 0;
                if (m_report.groups[level].keepTogether)
                    keepTogether(level, m_groupRange[level]);
                if (m_report.groups[level].header)
                    printBand(*m_report.groups[level].header, m_groupRange[level], m_line + 1);
            }
            ++m_line;
            printBand(*m_report.master, {0, m_rows - 1}, m_line);
            for (int level = m_levels - 1; level >= 0; --level) {
                if (m_groupRange[level].second == r && m_report.groups[level].footer)
                    printBand(*m_report.groups[level].footer, m_groupRange[level], m_line);
            }
            return;
        }
        if (m_detail < static_cast<int>(m_report.details.size())) {
            stepDetail(m_report.details[m_detail]);
            return;
        }
        if (m_report.summary)
            printBand(*m_report.summary, {0, m_rows - 1}, m_line);
        finishPage();
        fillTotalPages();
        m_finished = true;
    }

    bool finished() const { return m_finished; }

private:
    // The next row of a detail list, with the list's header before its first
    // row and its footer after its last; a list without rows prints nothing
    // but, when it prints empty, its header and footer.
    void stepDetail(const BoundDetail& list) {
        const int rows = list.source->rowCount();
        if (m_detailRow >= rows) {
            if (rows == 0 && list.printEmpty) {
                m_detailCurrent = -1;
                if (list.header)
                    printBand(*list.header, {0, m_rows - 1}, 0);
                if (list.footer)
                    printBand(*list.footer, {0, m_rows - 1}, 0);
            }
            ++m_detail;
            m_detailRow = 0;
            return;
        }
        const int r = m_detailRow++;
        m_detailCurrent = r;
        const std::pair<int, int> masterRows{0, m_rows - 1};
        if (r == 0 && list.header)
            printBand(*list.header, masterRows, 0);
        printBand(list.band, masterRows, r + 1);
        if (r == rows - 1) {
            if (list.footer)
                printBand(*list.footer, masterRows, r + 1);
            ++m_detail;
            m_detailRow = 0;
        }
    }

    // Whether a group of the level begins at the row: whenever its condition
    // prints differently from the row before. An outer group beginning starts
    // every inner one too. Worked out as far as the layout has looked ahead.
    bool starts(int level, int row) {
        for (; m_startsKnown <= row; ++m_startsKnown) {
            const int r = m_startsKnown;
            for (int l = 0; l < m_levels; ++l) {
                const QString key =
                    evaluate(m_report.groups[l].condition, context(r, {0, -1}, 0), NumberFormat());
                const bool outerStarts = l > 0 && m_starts[l - 1][r];
                m_starts[l][r] = r == 0 || key != m_previousKeys[l] || outerStarts;
                m_previousKeys[l] = key;
            }
        }
        return m_starts[level][row];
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
                if (!starts(l, r))
                    continue;
                int end = r;
                while (end < range.second && !starts(l, end + 1))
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
        ctx.detailRow = m_detailCurrent;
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
    int m_levels = 0;
    int m_next = 0;           // the next master row to lay out
    int m_line = 0;           // the row's line number within its innermost group
    int m_detail = 0;         // the detail list being laid out once the master rows are done
    int m_detailRow = 0;      // the next row of that list
    int m_detailCurrent = -1; // the row its fields show
    bool m_finished = false;
    std::vector<std::pair<int, int>> m_groupRange; // per level, the rows of the group being printed
    std::vector<std::vector<bool>> m_starts;
    std::vector<QString> m_previousKeys;
    int m_startsKnown = 0; // m_starts holds rows before this one
    std::vector<std::pair<int, int>> m_pendingTotals;
    QHash<QString, bool> m_readable;
    Rendered m_rendered;
};

} // namespace

struct LayoutRun::Impl {
    explicit Impl(PrintJob j)
        : job(std::move(j)) {}
    PrintJob job;
    Document doc;
    std::optional<BoundReport> bound;
    std::optional<Filler> filler;
    bool named = false; // title and document number taken

    // The title and the document number, from the first page once it is complete.
    void name() {
        if (named || (doc.pageCount() < 2 && !filler->finished()))
            return;
        named = true;
        doc.documentNumber = job.documentNumber.trimmed();
        if (!doc.pages.empty()) {
            for (const PageItem& item : doc.pages.front().items) {
                if (item.kind == PageItem::Kind::Text &&
                    item.name.compare(u"Title"_s, Qt::CaseInsensitive) == 0 &&
                    !item.text.trimmed().isEmpty()) {
                    doc.title = item.text.trimmed();
                    break;
                }
            }
        }
        if (doc.title.isEmpty()) {
            if (const auto title = job.variables.find(u"Title"))
                doc.title = title->toString().trimmed();
        }
    }
};

LayoutRun::LayoutRun(std::unique_ptr<Impl> impl)
    : m(std::move(impl)) {}

LayoutRun::~LayoutRun() = default;

Outcome<std::unique_ptr<LayoutRun>> LayoutRun::start(PrintJob job) {
    std::unique_ptr<LayoutRun> run(new LayoutRun(std::make_unique<Impl>(std::move(job))));
    Impl& m = *run->m;
    m.doc.name = m.job.report.name;
    m.doc.page = m.job.report.page;
    auto bound = bindReport(m.job, m.doc);
    if (!bound)
        return Outcome<std::unique_ptr<LayoutRun>>::failed(bound.error());
    m.bound.emplace(std::move(bound).value());
    m.filler.emplace(m.job, *m.bound, m.doc);
    m.filler->begin();
    return run;
}

std::unique_ptr<LayoutRun> LayoutRun::complete(Document doc) {
    std::unique_ptr<LayoutRun> run(new LayoutRun(std::make_unique<Impl>(PrintJob())));
    run->m->doc = std::move(doc);
    run->m->named = true;
    return run;
}

bool LayoutRun::finished() const {
    return !m->filler || m->filler->finished();
}

bool LayoutRun::advance(int rows) {
    for (int i = 0; i < rows && !finished(); ++i)
        m->filler->step();
    if (m->filler)
        m->name();
    return finished();
}

void LayoutRun::advanceToPage(int page) {
    while (!finished() && m->doc.pageCount() <= page + 1)
        m->filler->step();
    if (m->filler)
        m->name();
}

void LayoutRun::finish() {
    while (!finished())
        m->filler->step();
    if (m->filler)
        m->name();
}

const Document& LayoutRun::document() const {
    return m->doc;
}

const PrintJob& LayoutRun::job() const {
    return m->job;
}

Outcome<Document> layoutReport(const PrintJob& job) {
    auto run = LayoutRun::start(job);
    if (!run)
        return Outcome<Document>::failed(run.error());
    (*run)->finish();
    return std::move((*run)->m->doc);
}

} // namespace mer::printing
