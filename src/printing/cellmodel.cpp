/*
 * Turns a laid-out Document into a CellSheet: buildCells keeps the non-blank texts that pass the
 * export filter, takes column starts from the left edges of per-row band texts, and assigns rows
 * by page and top edge. Cells are then sorted by row and column, texts landing in one cell are
 * joined, and each span is cut at the next text of its row. dumpCells prints the result, naming
 * columns through columnLetters.
 */
#include "printing/cellmodel.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace mer::printing {

namespace {

// Texts whose left edges lie this close share a column; tops this close share a row.
constexpr double kColumnToleranceMm = 2.5;
constexpr double kRowToleranceMm = 1.0;
constexpr double kMinColumnMm = 5.0;

struct Entry {
    const PageItem* item;
    int page;
};

// Only non-blank texts are kept; with headersOnce, page header texts come only from page 0 and
// page footer texts only from the last page.
bool exported(const PageItem& item, int page, int lastPage, const CellOptions& options) {
    if (item.kind != PageItem::Kind::Text || item.text.trimmed().isEmpty())
        return false;
    if (!options.headersOnce)
        return true;
    if (item.band == BandKind::PageHeader)
        return page == 0;
    if (item.band == BandKind::PageFooter)
        return page == lastPage;
    return true;
}

} // namespace

// Bijective base 26 counting from 1: column 27 gives n = 28, so the last letter is 'B', then n = 1
// gives 'A', making "AB"; column 25 gives "Z". A negative column gives an empty string.
QString columnLetters(int column) {
    QString out;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        out.prepend(QChar(u'A' + (n - 1) % 26));
    return out;
}

CellSheet buildCells(const Document& doc, const CellOptions& options) {
    CellSheet sheet;
    sheet.name = doc.name;
    // An empty document gives -1 here, so the page loop never runs and the sheet comes back empty.
    const int lastPage = doc.pageCount() - 1;

    std::vector<Entry> entries;
    std::vector<double> lefts;
    std::vector<double> masterLefts;
    double rightmost = 0;
    for (int p = 0; p <= lastPage; ++p) {
        for (const PageItem& item : doc.pages[p].items) {
            if (!exported(item, p, lastPage, options))
                continue;
            entries.push_back({&item, p});
            lefts.push_back(item.rect.left());
            if (item.band == BandKind::Master || item.band == BandKind::Detail)
                masterLefts.push_back(item.rect.left());
            rightmost = std::max(rightmost, item.rect.right());
        }
    }
    // With no exported text the sheet keeps its name but has no columns and rowCount 0.
    if (entries.empty())
        return sheet;

    // The texts of the bands printed per row (the master band, detail lists)
    // make the columns, so that a page number or a title placed anywhere in a
    // header does not split a column of data; the other texts go to the column
    // they start in.
    if (!masterLefts.empty())
        lefts = std::move(masterLefts);
    std::sort(lefts.begin(), lefts.end());
    std::vector<double> columnStarts;
    for (double x : lefts) {
        // A new column starts only when a left edge lies more than 2.5 mm past the previous
        // column's start, not the previous edge: lefts 10, 12 and 13.1 give starts 10 and 13.1.
        if (columnStarts.empty() || x - columnStarts.back() > kColumnToleranceMm)
            columnStarts.push_back(x);
    }
    // The last start at or before x plus the tolerance, so a text beginning up to 2.5 mm left of a
    // column start still lands in it; anything left of the first start goes to column 0.
    auto columnOf = [&](double x) {
        const auto it = std::upper_bound(columnStarts.begin(), columnStarts.end(), x + kColumnToleranceMm);
        return std::max(0, static_cast<int>(it - columnStarts.begin()) - 1);
    };
    // Each column runs to the next start; the last runs to the rightmost edge of any exported
    // text. No width drops below 5 mm.
    for (size_t c = 0; c < columnStarts.size(); ++c) {
        const double end =
            c + 1 < columnStarts.size() ? columnStarts[c + 1] : std::max(rightmost, columnStarts[c]);
        sheet.columnWidthsMm.push_back(std::max(end - columnStarts[c], kMinColumnMm));
    }

    // Entries are in page order; within a page, rows follow the tops.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.page != b.page)
            return a.page < b.page;
        return a.item->rect.top() < b.item->rect.top();
    });
    // A row is measured from its first top, so tops drifting by less than 1 mm each step cannot
    // chain into one long row; a new page always starts a new row.
    int row = -1;
    int rowPage = -1;
    double rowTop = 0;
    for (const Entry& e : entries) {
        const double top = e.item->rect.top();
        if (e.page != rowPage || top - rowTop > kRowToleranceMm) {
            ++row;
            rowPage = e.page;
            rowTop = top;
        }
        Cell cell;
        cell.row = row;
        cell.column = columnOf(e.item->rect.left());
        // The right edge is pulled back by the tolerance so a text ending just past a column start
        // does not claim that column; the span is at least 1.
        cell.columnSpan = std::max(1, columnOf(e.item->rect.right() - kColumnToleranceMm) - cell.column + 1);
        cell.text = e.item->text;
        cell.number = e.item->number;
        cell.numberFormat = e.item->cellFormat;
        if (e.item->style >= 0) {
            const TextStyle& style = doc.styles[e.item->style];
            cell.bold = style.bold;
            // Only the horizontal bits matter to a cell; vertical alignment is dropped.
            cell.alignment = style.alignment & Qt::AlignHorizontal_Mask;
        }
        sheet.cells.push_back(std::move(cell));
    }
    sheet.rowCount = row + 1;

    // The stable sort keeps texts of one cell in top-then-page order, so joined text reads in
    // print order.
    std::stable_sort(sheet.cells.begin(), sheet.cells.end(), [](const Cell& a, const Cell& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    // Two texts in one cell are joined rather than one hiding the other.
    std::vector<Cell> merged;
    merged.reserve(sheet.cells.size());
    for (Cell& cell : sheet.cells) {
        if (!merged.empty() && merged.back().row == cell.row && merged.back().column == cell.column) {
            Cell& into = merged.back();
            into.text += u' ' + cell.text;
            // Joined text is no longer a single number, so the cell falls back to text.
            into.number.reset();
            into.numberFormat.clear();
            continue;
        }
        // A text stretches over the columns up to the next text of its row.
        if (!merged.empty() && merged.back().row == cell.row)
            merged.back().columnSpan = std::min(merged.back().columnSpan, cell.column - merged.back().column);
        merged.push_back(std::move(cell));
    }
    sheet.cells = std::move(merged);
    return sheet;
}

QString dumpCells(const CellSheet& sheet) {
    // Rows are shown from 1 and widths with one decimal.
    QString out = u"sheet \"%1\", %2 rows\n"_s.arg(sheet.name).arg(sheet.rowCount);
    out += u"columns"_s;
    for (size_t c = 0; c < sheet.columnWidthsMm.size(); ++c)
        out += u" %1=%2"_s.arg(columnLetters(static_cast<int>(c))).arg(sheet.columnWidthsMm[c], 0, 'f', 1);
    out += u'\n';
    for (const Cell& cell : sheet.cells) {
        out += columnLetters(cell.column) + QString::number(cell.row + 1);
        if (cell.columnSpan > 1)
            out += u":"_s + columnLetters(cell.column + cell.columnSpan - 1) + QString::number(cell.row + 1);
        out += u' ';
        if (cell.number)
            out += QString::number(*cell.number, 'g', 15) + u" ["_s + cell.numberFormat + u"] "_s;
        out += u'"' + cell.text + u'"';
        if (cell.bold)
            out += u" bold"_s;
        if (cell.alignment & Qt::AlignHCenter)
            out += u" center"_s;
        else if (cell.alignment & Qt::AlignRight)
            out += u" right"_s;
        out += u'\n';
    }
    return out;
}

} // namespace mer::printing
