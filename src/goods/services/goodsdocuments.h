#pragma once
// The goods and souvenir documents: the other-goods sale (Salehead and its
// Saledetail lines), the souvenir receipt (Surinhead, Surindetail) and the
// souvenir issue (Surouthead, Suroutdetail). Each is a head and one list of
// lines, numbered from its own counter; they differ in data (`DocumentDef`),
// in their totals and in what they do to the souvenir stock.
//
// A document travels as rows of its tables, column by name, so a screen
// hands over its head and its list as they stand. Every command runs in one
// transaction: a refused or failed command leaves the document, the counter
// and the stock as they were.
//
// The stock: `surcode.surquan` is each souvenir's quantity on hand. A stored
// receipt holds its lines' quantities in stock, a stored issue holds them
// out. Saving changes or deleting takes the stored lines back and applies the
// new ones, each souvenir moved once by the net quantity in one relative
// update, in code order (so two workstations never wait on each other's
// rows in opposite orders). Nothing is checked against the quantity on hand:
// issuing more than there is leaves it negative. A code not in the souvenir
// table is stored on its line and moves nothing.

#include "core/documenttext.h"
#include "core/money.h"
#include "core/outcome.h"
#include "db/database.h"
#include "db/record.h"
#include "services/numbering.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace mer::goods {

namespace text {
inline const QString& noDocno = documentText::noNumber;
inline const QString incomplete = QStringLiteral("ไม่มีการป้อนข้อมูลรายละเอียดโปรดตรวจสอบ ");
inline const QString& duplicate = documentText::duplicate;
inline const QString& noDocumentToChange = documentText::notStoredForChange;
inline const QString& noDocumentToDelete = documentText::notStoredForDelete;
inline const QString& nothingToPrint = documentText::notStoredForPrint;
} // namespace text

enum class DocumentKind {
    Sale,    // Frm_sale: other goods sold, no stock
    Receipt, // Frm_surin: souvenirs into stock
    Issue    // Frm_surout: souvenirs out of stock
};

struct DocumentDef {
    DocumentKind kind;
    const char* headTable;  // key Docno
    const char* lineTable;  // lines by Docno
    const char* codeColumn; // a line is stored when its code, trimmed, is filled
    const char* lineOrder;  // the order a stored document's lines are read in
    numbering::Kind numbering;
    int stock; // +1 a stored line raises the souvenir's stock, −1 lowers it, 0 none
};
const DocumentDef& documentDef(DocumentKind kind);

struct Document {
    db::Row head;
    QList<db::Row> lines; // as held, blank lines included
};

bool isStoredLine(const DocumentDef& def, const db::Row& line);

// A line's amount: unit × quantity.
Money lineAmount(Money unit, double quantity);

// The head's totals from the lines that will be stored, as columns of the
// head. A sale: Totalamount (the lines' Amount), Totalcost (their
// Amountcost), Totalamountcost (cost less the discount), and under the tax
// type (Saletaxtype, Taxrate, Totalreduce of `head`) Totaltax, Totaltrade,
// Totalall and Totalprofit (Totalall less the cost); without a tax type the
// four keep their values in `head`. Every figure to two decimals before the
// next is taken from it. A receipt or issue: Totalamount (the lines'
// Suramount).
db::Row totalsOf(const DocumentDef& def, const db::Row& head, const QList<db::Row>& lines);
void recomputeTotals(const DocumentDef& def, Document& document);

enum class Save { New, Changes };
// The warning a save stops with, or an empty text: the number, then the
// lines. A sale saved as new needs a line, blank or not (a sale of nothing
// is stored as a head); its changes need a first line with a code. A receipt
// or issue saved as new needs a first line with a code; its changes, a line
// with a code.
QString validate(const DocumentDef& def, const Document& document, Save save);

struct SaveResult {
    QString docno; // the number the document was stored under
};
// Draws the running number (when numbering is on), stores head and lines with
// recomputed totals and moves the stock.
Outcome<SaveResult> saveNew(const db::Database& db, const DocumentDef& def, Document document);
// Rewrites the stored document of the head's number; found by its head, so a
// document stored without lines can be changed too.
Outcome<SaveResult> saveChanges(const db::Database& db, const DocumentDef& def, Document document);
// A souvenir an issue would take below zero: what is on hand now and what
// would be left once the document is stored.
struct StockShortfall {
    QString code;
    QString name;
    double onHand = 0;
    double after = 0;
};
// The souvenirs that storing `document` (as new, or as changes of the stored
// one) would take below zero, in code order; none for documents that do not
// lower the stock. Only a warning: the save itself never refuses it.
Outcome<QList<StockShortfall>> stockShortfalls(const db::Database& db, const DocumentDef& def,
                                               const Document& document, Save save);
// The question that names them, for the clerk to go on or not.
QString shortfallQuestion(const QList<StockShortfall>& shortfalls);
// Removes head and lines and takes the lines' stock back.
Outcome<SaveResult> remove(const db::Database& db, const DocumentDef& def, const QString& docno,
                           const QVariant& version = {});

// The stored document, or nothing.
Outcome<std::optional<Document>> load(const db::Database& db, const DocumentDef& def, const QString& docno);

// The tour an issue goes with: Tourcode, Tourname and Totalperson, its
// travellers (seats less the seats remaining); nothing when the code is not a
// tour's.
Outcome<std::optional<db::Row>> tourTravellers(const db::Database& db, const QString& tourcode);

} // namespace mer::goods
