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

// The receipts of the payment days in the date range: the rows of
// `payments` (a SELECT of a sale's payments with their heads) by document,
// then day.
ReportChoice dailyReceipts(const QString& payments, QString templateName, QString title);

// The statement of a commission report: the heads `head` of one commission
// code in the date range with the code's type and rates, grouped by `group`
// (the columns it selects, named with their table); `places` counts the
// places of a group (Salequans), Totalalls sums their totals.
QStringList commissionLines(const QString& head, const QString& places, const QString& group,
                            const QString& order);

// A commission report: `lines` group the rows commissionFiller reads (the
// rates and the sums Salequans and Totalalls, numbers whatever the first row
// holds), and its scratch table holds `identity` and the amounts.
ReportChoice commissionChoice(QString caption, QStringList shows, QStringList lines, QList<Param> params,
                              QString templateName, QString title, QStringList identity);

} // namespace mer::reports
