#pragma once
// Immigration cards: the customers found by name or by a range of codes, each
// printed onto the card layout of a template file the agency makes itself.
// The screen Frm_repimm and `meridane-cli print repimm` share all of it.

#include "core/outcome.h"
#include "db/database.h"
#include "printing/datasource.h"
#include "printtargets/printtargets.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace mer::tours::immigration {

inline const QString kEmptyFileWarning = QStringLiteral("ไม่มีการป้อนที่อยู่ไฟล์รายงานโปรดตรวจสอบ ");
inline const QString kNothingFound = QStringLiteral("ไม่พบข้อมูลที่ต้องการรายงาน");
// The data source the card template reads the customers from.
inline const QString kSource = QStringLiteral("frxDBDataset");

enum class SearchMode {
    Begins = 1, // any of the four names begins with the text
    Ends,       // ... ends with it
    Contains,   // ... contains it
    CodeRange,  // the customer code between the two codes, both included
};

struct Search {
    SearchMode mode = SearchMode::Begins;
    QString text;
    QString codeBegin, codeEnd;
};

// The customers found, every column of Arcode, in code order.
Outcome<std::shared_ptr<printing::DataTable>> searchCustomers(const db::Database& db, const Search& search);
// Every column of Arcode, no rows: what the designer offers as fields.
std::shared_ptr<printing::DataTable> emptyCustomers();

// The birthday variables, cut by position from the stored text "dd/mm/yyyy".
struct BirthdayParts {
    QString dd, mm, yyyy, yy;
};
BirthdayParts birthdayParts(const QString& birthday);
// The names of the four variables, as the designer lists them.
QStringList variableNames();

// The job of `report` over `customers`: one card per customer, the birthday
// variables following the row, dates in the Buddhist era, pictures only from
// `pictureRoots`.
printing::PrintJob cardJob(printing::ReportTemplate report, const printing::DataTable& customers,
                           const QString& pictureFolder, const QStringList& pictureRoots);

// The whole print as the screen's F5 and the command line run it: the file
// named, customers found, the template read (its faults named with their
// place), else the warning or the error.
Outcome<printing::PrintOutcome> printCards(const printing::DataTable& customers, const QString& templateFile,
                                           const QString& pictureFolder, const QString& dataFolder);

} // namespace mer::tours::immigration
