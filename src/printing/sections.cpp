/*
 * Flattens a record's sections into one DataTable, one table row per section row, repeating the
 * section's page, number, heading, note and column headings on every row.
 */
#include "printing/sections.h"

using namespace Qt::StringLiterals;

namespace mer::printing {

std::shared_ptr<DataTable> sectionTable(const QList<Section>& sections, int cells) {
    std::vector<Column> cols{{u"Page"_s, FieldType::Integer},
                             {u"Section"_s, FieldType::Integer},
                             {u"Heading"_s, FieldType::Text},
                             {u"Note"_s, FieldType::Text},
                             {u"Wide"_s, FieldType::Text}};
    // With cells = 2 the columns are Page, Section, Heading, Note, Wide, H1, H2, C1, C2: nine in
    // all.
    for (int i = 1; i <= cells; ++i)
        cols.push_back({u"H%1"_s.arg(i), FieldType::Text});
    for (int i = 1; i <= cells; ++i)
        cols.push_back({u"C%1"_s.arg(i), FieldType::Text});
    auto table = std::make_shared<DataTable>(std::move(cols));
    int number = 0;
    // Sections are numbered from 1 in list order. A section with no rows still takes a number but
    // adds no row.
    for (const Section& s : sections) {
        ++number;
        for (const QStringList& row : s.rows) {
            // In a wide section the row's first cell goes to Wide and every C column stays empty.
            // Otherwise Wide is empty, and cells past the row's length come out empty through
            // value().
            QVariantList values{s.page, number, s.heading, s.note, s.wide ? row.value(0) : QString()};
            for (int i = 0; i < cells; ++i)
                values << s.headings.value(i);
            for (int i = 0; i < cells; ++i)
                values << (s.wide ? QString() : row.value(i));
            table->appendRow(values);
        }
    }
    return table;
}

} // namespace mer::printing
