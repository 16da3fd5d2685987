#pragma once
// Fillers of the report family: scratch tables computed from a statement's
// result for the templates that print them.

#include "reports/services/reporttypes.h"

namespace mer::reports {

// What a filler builds its table of.
using printing::Column;
using printing::DataSource;
using printing::DataTable;
using printing::FieldType;

// The first row of each value of `key`, in the order found: a listing of
// document lines sums its documents' totals from it, each document once.
ScratchFiller firstRowOfEach(QString key);

// The commission of each grouped row, for the commission reports: the rows
// carry Committype, Salequans, Totalalls and the rates Commitrate,
// Commitsale and Commitcenter. Per head (type "1") each rate times
// Salequans, as a percentage (type "2") the rate per cent of Totalalls; a
// row of any other type adds nothing. The table holds the `identity`
// columns as they came, then Salequan, Totalall and the three amounts.
ScratchFiller commissionFiller(QStringList identity);

// A commission report: `lines` group the rows commissionFiller reads (the
// rates and the sums Salequans and Totalalls, numbers whatever the first row
// holds), and its scratch table holds `identity` and the amounts.
ReportChoice commissionChoice(QString caption, QStringList shows, QStringList lines, QList<Param> params,
                              QString templateName, QString title, QStringList identity);

} // namespace mer::reports
