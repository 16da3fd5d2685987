#pragma once
// Shared by the report benchmarks: a report's statement with its values
// written in for the back end's shell, the texts a report prints per row, and
// the bare writer they are measured against (the same texts drawn straight
// onto as many PDF pages).

#include "benchutil.h"

#include "printing/printjob.h"
#include "reports/services/reportfamily.h"

#include "printing/pagemodel.h"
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

// How many rows the master band of `job` prints.
inline int masterRows(const mer::printing::PrintJob& job) {
    const mer::printing::SourceBinding* binding = job.findSource(job.report.masterSource);
    return binding && job.report.master ? binding->source->rowCount() : 0;
}

// The limit: every text of the laid-out document drawn by QPdfWriter straight
// at its place, in its family, size and weight, on as many pages: the same
// texts in the file, without the program's layout, measuring, alignment,
// clipping, frames or pictures. Median of `runs` (one run: no warming run
// before it).
inline double barePdfMs(const mer::printing::Document& doc, const QString& path, int runs = 3) {
    return medianMs(
        runs,
        [&] {
            QPdfWriter pdf(path);
            pdf.setPageLayout(doc.page.toPageLayout());
            pdf.setResolution(1200);
            const double perMm = 1200 / 25.4;
            QPainter p(&pdf);
            std::vector<QFont> fonts;
            for (const mer::printing::TextStyle& style : doc.styles) {
                QFont font(style.family);
                font.setPointSizeF(style.pointSize);
                font.setBold(style.bold);
                fonts.push_back(font);
            }
            for (int page = 0; page < doc.pageCount(); ++page) {
                if (page > 0)
                    pdf.newPage();
                for (const mer::printing::PageItem& item : doc.pages[page].items) {
                    if (item.kind != mer::printing::PageItem::Kind::Text || item.text.isEmpty())
                        continue;
                    p.setFont(fonts[item.style]);
                    p.drawText(QPointF(item.rect.left() * perMm, item.rect.bottom() * perMm), item.text);
                }
            }
        },
        runs > 1);
}

} // namespace bench
