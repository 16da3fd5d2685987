#pragma once
// A print of a record's several lists as one data source: each row carries
// its section's heading and column headings (printed by a group header on the
// section) and its cells as printed text, or one wide cell for a line of free
// text. `Page` says which sections share a page: a template opens a new page
// with a group on it. A template may place two cells at one spot with a
// different alignment (text left, a figure right), or give two sections
// different cells for their columns: the unused one is empty and prints
// nothing.

#include "printing/datasource.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace mer::printing {

struct Section {
    int page = 0;
    QString heading;
    QStringList headings = {};    // H1 … Hn
    QList<QStringList> rows = {}; // C1 … Cn; a row of one cell in a wide section prints across the line
    bool wide = false;
    QString note = {}; // over the last columns' headings
};

// Columns Page, Section, Heading, Note, Wide, H1 … Hn, C1 … Cn.
std::shared_ptr<DataTable> sectionTable(const QList<Section>& sections, int cells = 11);

} // namespace mer::printing
