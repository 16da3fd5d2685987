/*
 * Builds the scratch tables that report templates print, and the statements and choices that feed
 * them. Each filler is a lambda that captures its column names, reads the statement's DataSource
 * and returns a new DataTable. commissionLines writes a grouped statement whose aliases
 * (Committype, Salequans, Totalalls and the three rates) are exactly what commissionFiller reads.
 * commissionChoice joins the two and hints those columns as numbers. dailyReceipts wraps a
 * payments SELECT in the date-range filter.
 */
#include "reports/services/reportfillers.h"

#include "core/money.h"
#include "db/sql.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace mer::reports {

ScratchFiller firstRowOfEach(QString key) {
    return [key = std::move(key)](const printing::DataSource& rows) {
        // The copy keeps every source column with its name and type, so the template reads it like
        // the statement's rows.
        std::vector<printing::Column> columns;
        for (int c = 0; c < rows.columnCount(); ++c)
            columns.push_back({rows.columnName(c), rows.columnType(c)});
        auto table = std::make_shared<printing::DataTable>(columns);
        // When `key` is not a column, k is -1 and every row's value is empty, so only the first
        // row is kept. Values are trimmed, so "A1 " and "A1" count as one document.
        const int k = rows.columnIndex(key);
        QSet<QString> seen;
        for (int r = 0; r < rows.rowCount(); ++r) {
            const QString value = k >= 0 ? db::text(rows.value(r, k)).trimmed() : QString();
            if (seen.contains(value))
                continue;
            seen.insert(value);
            QVariantList row;
            row.reserve(rows.columnCount());
            for (int c = 0; c < rows.columnCount(); ++c)
                row << rows.value(r, c);
            table->appendRow(row);
        }
        return table;
    };
}

ScratchFiller commissionFiller(QStringList identity) {
    return [identity = std::move(identity)](const printing::DataSource& grouped) {
        auto valueOf = [&](int row, const QString& column) {
            const int c = grouped.columnIndex(column);
            return c >= 0 ? grouped.value(row, c) : QVariant();
        };
        std::vector<printing::Column> columns;
        // Identity columns keep their source type; a column the rows lack is declared as Text.
        for (const QString& name : identity) {
            const int c = grouped.columnIndex(name);
            columns.push_back({name, c >= 0 ? grouped.columnType(c) : FieldType::Text});
        }
        // The output names are Salequan and Totalall, not the source aliases Salequans and
        // Totalalls that are read below.
        for (const char* name : {"Salequan", "Totalall", "Commitrate", "Commitsale", "Commitcenter"})
            columns.push_back({QString::fromLatin1(name), FieldType::Number});
        auto table = std::make_shared<printing::DataTable>(columns);
        for (int r = 0; r < grouped.rowCount(); ++r) {
            const QString type = db::text(valueOf(r, u"Committype"_s)).trimmed();
            // A row whose type is neither "1" nor "2" is left out of the table entirely.
            if (type != u"1" && type != u"2")
                continue;
            const double places = db::number(valueOf(r, u"Salequans"_s));
            const Money total = db::money(valueOf(r, u"Totalalls"_s));
            auto share = [&](const QString& column) {
                const double rate = db::number(valueOf(r, column));
                // Type "1": a rate of 50 with 4 places gives 200. Type "2": a rate of 3 on a total
                // of 1000 gives 3 per cent of it. Commitrate goes through share too, so its column
                // holds an amount, not the rate.
                return type == u"1" ? Money::fromDouble(rate) * places : total.percent(rate);
            };
            QVariantList row;
            for (const QString& name : identity)
                row << valueOf(r, name);
            // The order must match the columns declared above: identity, places, total, then the
            // three amounts.
            row << places << QVariant::fromValue(total) << QVariant::fromValue(share(u"Commitrate"_s))
                << QVariant::fromValue(share(u"Commitsale"_s))
                << QVariant::fromValue(share(u"Commitcenter"_s));
            table->appendRow(row);
        }
        return table;
    };
}

ReportChoice dailyReceipts(const QString& payments, QString templateName, QString title) {
    // The two "?" bind to daybegin and to the day after dayend, through dateRangeParams.
    return reportChoice(u"รายงานสรุปการรับเงินประจำวันที่รับเงิน"_s, dateRangeNames(),
                        {payments, u"Where Daypay >= ? And Daypay < ?"_s, u"Order By Docno, Daypay"_s},
                        dateRangeParams(), std::move(templateName), std::move(title));
}

QStringList commissionLines(const QString& head, const QString& places, const QString& group,
                            const QString& order) {
    // The three "?" are bound in order from the caller's params: begin day, exclusive end day,
    // commission code. The rate columns are repeated in Group By because they are selected without
    // aggregation.
    return {
        u"Select "_s + group + u", Commitcode.Committype,"_s,
        places + u" As Salequans, Sum("_s + head + u".Totalall) As Totalalls,"_s,
        u"Commitcode.Commitrate, Commitcode.Commitsale, Commitcode.Commitcenter"_s,
        u"From "_s + head + u", Commitcode"_s,
        u"Where "_s + head + u".Commitcode = Commitcode.Commitcode"_s,
        u"And "_s + head + u".Days >= ? And "_s + head + u".Days < ?"_s,
        u"And "_s + head + u".Commitcode = ?"_s,
        u"Group By "_s + group +
            u", Commitcode.Committype, Commitcode.Commitrate, Commitcode.Commitsale, Commitcode.Commitcenter"_s,
        u"Order By "_s + order};
}

ReportChoice commissionChoice(QString caption, QStringList shows, QStringList lines, QList<Param> params,
                              QString templateName, QString title, QStringList identity) {
    // The hinted names are the statement's aliases, so commissionFiller reads them as numbers.
    return reportChoice(std::move(caption), std::move(shows), std::move(lines), std::move(params),
                        std::move(templateName), std::move(title))
        .numbers({"Salequans", "Totalalls", "Commitrate", "Commitsale", "Commitcenter"})
        .filledBy(commissionFiller(std::move(identity)));
}

} // namespace mer::reports
