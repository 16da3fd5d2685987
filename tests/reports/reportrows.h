#pragma once
// How the report tests read a job: a source's rows as printed text, and the
// texts a laid-out report printed under an object's name.

#include "core/money.h"
#include "db/sql.h"
#include "printing/layout.h"
#include "printing/printjob.h"
#include "printing/valueformat.h"

#include <QStringList>

namespace mer::test {

// The printed form of a cell: amounts and counts as "1,234.50", dates ISO, text as stored.
inline QString shown(const printing::DataSource& rows, int row, const QString& column) {
    using namespace Qt::StringLiterals;
    const int c = rows.columnIndex(column);
    if (c < 0)
        return u"<no column %1>"_s.arg(column);
    const QVariant v = rows.value(row, c);
    if (rows.columnType(c) == printing::FieldType::Date)
        return v.toDate().toString(Qt::ISODate);
    // SQLite's driver types a DOUBLE PRECISION column as text but hands over doubles.
    const bool number =
        v.metaType() == QMetaType::fromType<double>() || v.metaType() == QMetaType::fromType<Money>();
    if (rows.columnType(c) != printing::FieldType::Text || number)
        if (auto n = printing::exactNumber(v))
            return n->toDisplay();
    return db::text(v).trimmed();
}

// Each row's `columns` joined by "/".
inline QStringList rowsOf(const printing::DataSource& rows, const QStringList& columns) {
    QStringList out;
    for (int r = 0; r < rows.rowCount(); ++r) {
        QStringList cells;
        for (const QString& c : columns)
            cells << shown(rows, r, c);
        out << cells.join(u'/');
    }
    return out;
}

inline const printing::DataSource* source(const printing::PrintJob& job, const QString& alias) {
    const printing::SourceBinding* b = job.findSource(alias);
    return b ? b->source.get() : nullptr;
}

// The texts of the items named `name` printed by bands of `kind`, in page order.
inline QStringList printed(const printing::Document& doc, printing::BandKind kind, const QString& name) {
    QStringList out;
    for (const printing::Page& page : doc.pages)
        for (const printing::PageItem& item : page.items)
            if (item.band == kind && item.name == name)
                out << item.text.trimmed();
    return out;
}

} // namespace mer::test
