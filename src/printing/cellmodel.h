#pragma once
// The page model as spreadsheet cells: texts that line up across the report become
// columns, texts on one line become a row, pages follow each other. What a text
// printed as one number is written as that number, in the matching cell format.

#include "printing/pagemodel.h"

#include <QString>

#include <optional>
#include <vector>

namespace mer::printing {

struct Cell {
    int row = 0; // from 0
    int column = 0;
    int columnSpan = 1; // columns the printed text stretched over
    QString text;
    std::optional<double> number;
    QString numberFormat; // "#,##0.00"; "" for the general format
    bool bold = false;
    Qt::Alignment alignment = Qt::AlignLeft;
};

struct CellSheet {
    QString name;
    std::vector<double> columnWidthsMm;
    std::vector<Cell> cells; // by row, then column
    int rowCount = 0;
};

struct CellOptions {
    // Page headers and footers repeat on every page of print; in a sheet they would
    // interrupt the rows, so by default the header is kept from the first page and
    // the footer from the last.
    bool headersOnce = true;
};

CellSheet buildCells(const Document& doc, const CellOptions& options = {});

// One line per cell, for golden files: A1:C1 "text" bold | B2 1234.5 [#,##0.00] right.
QString dumpCells(const CellSheet& sheet);

// "A", "Z", "AA", ... for a column index from 0.
QString columnLetters(int column);

} // namespace mer::printing
