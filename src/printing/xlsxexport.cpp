/*
 * Writes a CellSheet into an .xlsx workbook with libxlsxwriter in constant-memory mode. The
 * workbook goes to the OutputFile's temporary path and is committed to the real path only after it
 * closes without error and without a cancel. Formats hands out one shared lxw_format per look:
 * bold, alignment, centring across columns and number format. Cells are written in the sheet's
 * order, so they must arrive row by row. Progress is reported every 500 cells and after the last
 * one.
 */
#include "printing/xlsxexport.h"

#include "core/outputfile.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <xlsxwriter.h>

using namespace Qt::StringLiterals;

namespace mer::printing {

namespace {

// Excel measures columns in characters of its default font, roughly 2 mm each.
constexpr double kMmPerCharacter = 2.0;
// With 1200 cells the callback runs after cells 500, 1000 and 1200, each time with the total 1200.
constexpr int kProgressStep = 500;

// Drops a ".xml" suffix in any case, replaces each character that Excel refuses in sheet names
// with '_', and keeps at most 31 characters (Excel's limit). "saletour.xml" becomes "saletour"; a
// name left empty becomes "Report".
QString sheetName(const QString& name) {
    QString out = name;
    if (out.endsWith(u".xml"_s, Qt::CaseInsensitive))
        out.chop(4);
    static const QString forbidden = u"[]:*?/\\"_s;
    for (QChar& c : out) {
        if (forbidden.contains(c))
            c = u'_';
    }
    // The cut comes before the trim, so a name whose 31st character falls after a space ends up
    // shorter than 31.
    out = out.left(31).trimmed();
    return out.isEmpty() ? u"Report"_s : out;
}

// A title centred over several columns stays centred over them. Merging cells would
// do the same but is not available when rows are streamed.
bool centredAcross(const Cell& cell) {
    return cell.columnSpan > 1 && (cell.alignment & Qt::AlignHCenter);
}

// Caches formats because workbook_add_format adds a new format to the workbook on every call. The
// workbook owns the formats, so this object must not outlive m_book.
class Formats {
public:
    explicit Formats(lxw_workbook* book)
        : m_book(book) {}

    lxw_format* get(const Cell& cell) {
        const bool across = centredAcross(cell);
        // Only the cell's look goes into the key, so cells with different text but the same bold,
        // alignment, across flag and number format share one format.
        const QString key =
            u"%1|%2|%3|%4"_s.arg(cell.bold).arg(int(cell.alignment)).arg(across).arg(cell.numberFormat);
        auto it = m_formats.constFind(key);
        if (it != m_formats.cend())
            return it.value();
        lxw_format* format = workbook_add_format(m_book);
        if (cell.bold)
            format_set_bold(format);
        // Centring across wins over plain centring. Right alignment applies only when the centre
        // flag is not set.
        if (across)
            format_set_align(format, LXW_ALIGN_CENTER_ACROSS);
        else if (cell.alignment & Qt::AlignHCenter)
            format_set_align(format, LXW_ALIGN_CENTER);
        else if (cell.alignment & Qt::AlignRight)
            format_set_align(format, LXW_ALIGN_RIGHT);
        // With no number format the cell keeps Excel's General format.
        if (!cell.numberFormat.isEmpty())
            format_set_num_format(format, cell.numberFormat.toUtf8().constData());
        m_formats.insert(key, format);
        return format;
    }

private:
    lxw_workbook* m_book;
    QHash<QString, lxw_format*> m_formats;
};

} // namespace

Status writeXlsx(const CellSheet& sheet, const QString& path, const ProgressCallback& progress) {
    OutputFile output(path, OutputFormat::Zip);
    if (Status s = output.open(); !s)
        return s;
    // The library writes the workbook by name; it replaces the empty file.
    output.closeDevice();
    const QByteArray file = QFile::encodeName(output.temporaryPath());
    lxw_workbook_options options{};
    // In constant-memory mode the library flushes each row when a later row starts, so a cell
    // written to an earlier row afterwards does not appear.
    options.constant_memory = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(file.constData(), &options);
    if (!book)
        return Status::failure(u"Cannot start the spreadsheet file \"%1\"."_s.arg(path));
    lxw_worksheet* ws = workbook_add_worksheet(book, sheetName(sheet.name).toUtf8().constData());
    if (!ws) {
        // Closing the book releases the library's memory before the failure is returned.
        workbook_close(book);
        return Status::failure(u"Cannot start the spreadsheet file \"%1\"."_s.arg(path));
    }
    // Widths convert from millimetres to characters: a 30 mm column becomes 15 characters wide.
    for (size_t c = 0; c < sheet.columnWidthsMm.size(); ++c)
        worksheet_set_column(ws, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                             sheet.columnWidthsMm[c] / kMmPerCharacter, nullptr);

    Formats formats(book);
    const int total = static_cast<int>(sheet.cells.size());
    bool cancelled = false;
    for (int i = 0; i < total; ++i) {
        const Cell& cell = sheet.cells[i];
        lxw_format* format = formats.get(cell);
        const auto row = static_cast<lxw_row_t>(cell.row);
        const auto col = static_cast<lxw_col_t>(cell.column);
        if (cell.number)
            worksheet_write_number(ws, row, col, *cell.number, format);
        else
            worksheet_write_string(ws, row, col, cell.text.toUtf8().constData(), format);
        // Blank cells carrying the same format fill the spanned columns so that Excel centres the
        // text across them. A span of 3 at column 2 writes blanks in columns 3 and 4.
        if (centredAcross(cell)) {
            for (int extra = 1; extra < cell.columnSpan; ++extra)
                worksheet_write_blank(ws, row, static_cast<lxw_col_t>(col + extra), format);
        }
        // A false return from the callback stops the loop after the cell just written.
        if (progress && (i % kProgressStep == kProgressStep - 1 || i == total - 1) &&
            !progress(i + 1, total)) {
            cancelled = true;
            break;
        }
    }
    // The book is closed even after a cancel, so the library's file and memory are released. The
    // error is checked only after the cancel.
    const lxw_error error = workbook_close(book);
    if (cancelled)
        return Status::failure(u"Cancelled."_s);
    if (error != LXW_NO_ERROR)
        return Status::failure(u"Cannot write the spreadsheet file \"%1\": %2."_s.arg(
            QDir::toNativeSeparators(path), QString::fromUtf8(lxw_strerror(error))));
    // The written file reaches the requested path only through this commit.
    return output.commit();
}

} // namespace mer::printing
