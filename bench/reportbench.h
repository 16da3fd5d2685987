#pragma once
// Shared by the report benchmarks: a report's statement with its values
// written in for the back end's shell, the texts a report prints per row, and
// the bare writer they are measured against (the same texts drawn straight
// onto as many PDF pages).

#include "benchutil.h"

#include "printing/printjob.h"
#include "reports/services/reportfamily.h"

#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

namespace bench {

// The statement of a report with its values written in, for the shell.
inline QString literalStatement(const mer::reports::ReportScreenDef& screen, int choice,
                                const mer::reports::Criteria& criteria) {
    QString sql = screen.choices.at(choice).statement();
    for (const QVariant& v : mer::reports::statementParams(screen, choice, criteria)) {
        const QString literal = v.metaType() == QMetaType::fromType<QDate>()
                                    ? sqlText(v.toDate().toString(Qt::ISODate))
                                    : sqlText(v.toString());
        sql.replace(sql.indexOf(QLatin1Char('?')), 1, literal);
    }
    return sql.replace(QLatin1Char('\n'), QLatin1Char(' ')) + QLatin1Char(';');
}

// What the master band of `job` prints per row: the texts of the columns of
// its source that the band's objects name, two blanks apart.
inline QStringList masterLines(const mer::printing::PrintJob& job) {
    QStringList lines;
    const mer::printing::SourceBinding* binding = job.findSource(job.report.masterSource);
    if (!binding || !job.report.master)
        return lines;
    const mer::printing::DataSource& source = *binding->source;
    const QRegularExpression field(QRegularExpression::escape(job.report.masterSource) +
                                       QStringLiteral("\\.\"([^\"]+)\""),
                                   QRegularExpression::CaseInsensitiveOption);
    std::vector<int> columns;
    for (const mer::printing::ReportObject& object : job.report.master->objects) {
        auto it = field.globalMatch(object.text);
        while (it.hasNext()) {
            QString column = it.next().captured(1);
            for (auto alias = binding->columns.cbegin(); alias != binding->columns.cend(); ++alias)
                if (alias.key().compare(column, Qt::CaseInsensitive) == 0)
                    column = alias.value();
            const int c = source.columnIndex(column);
            if (c >= 0 && std::find(columns.begin(), columns.end(), c) == columns.end())
                columns.push_back(c);
        }
    }
    lines.reserve(source.rowCount());
    for (int r = 0; r < source.rowCount(); ++r) {
        QStringList cells;
        for (int c : columns)
            cells << source.value(r, c).toString();
        lines << cells.join(QStringLiteral("  "));
    }
    return lines;
}

// The limit: the same lines drawn straight onto `pages` PDF pages. Median of
// `runs` (one run: no warming run before it).
inline double barePdfMs(const QStringList& lines, int pages, const QString& path, int runs = 3) {
    return medianMs(
        runs,
        [&] {
            QPdfWriter pdf(path);
            pdf.setPageSize(QPageSize(QPageSize::Letter));
            pdf.setResolution(300);
            QPainter p(&pdf);
            p.setFont(QFont(QStringLiteral("Waree"), 10));
            const int perPage = std::max<int>(1, static_cast<int>(lines.size()) / std::max(1, pages) + 1);
            int y = 0, onPage = 0;
            for (const QString& line : lines) {
                if (onPage == perPage) {
                    pdf.newPage();
                    y = 0;
                    onPage = 0;
                }
                p.drawText(100, 200 + y, line);
                y += 70;
                ++onPage;
            }
        },
        runs > 1);
}

} // namespace bench
