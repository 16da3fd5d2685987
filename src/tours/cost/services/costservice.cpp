/*
 * Stores, loads and totals tour cost sheets, each a Costhead row keyed by Docno with Costdetail
 * and Pricedetail lines. Both saves normalise the number, validate, recompute the head's totals
 * from the lines, and then write the head and the lines that carry a code; a new sheet is written
 * inside one transaction that also gives it its number. Lines without a code are left out of the
 * totals. The tour lookups read the tour list and the sales tables to give a new sheet its head
 * and its revenue lines.
 */
#include "tours/cost/services/costservice.h"
#include "core/code.h"

#include "db/cursor.h"
#include "db/document.h"
#include "db/select.h"
#include "db/sql.h"
#include "services/numbering.h"

using namespace Qt::StringLiterals;

namespace mer::tours::cost {

namespace {

const db::TableDef& table(const char16_t* name) {
    return db::tableDef(QStringView(name));
}
const db::TableDef& headTable() {
    return table(u"Costhead");
}

// A cost sheet: the head, its cost lines and its revenue lines.
const db::DocumentShape& shape() {
    // The order of the line tables matters: sheetOf reads index 0 as the costs and index 1 as the
    // revenue.
    static const db::DocumentShape s{
        &headTable(), "Docno", {{&table(u"Costdetail")}, {&table(u"Pricedetail")}}};
    return s;
}

QVariant money(Money m) {
    return QVariant::fromValue(m);
}

// Cost lines are written first, and a failure stops before the revenue lines. Each list is passed
// with its stored-line test.
Status insertLines(const db::Database& db, const CostSheet& s, const QString& docno) {
    QList<db::Row> costs;
    for (db::Row line : s.costs) {
        // The type is stored by its first character ("T:ทัวร์" → "T").
        line.set(u"Costtype"_s, line.text(u"Costtype"_s).trimmed().left(1).toUpper());
        costs << line;
    }
    if (Status st = db::insertLines(db, table(u"Costdetail"), "Docno", docno, costs, isStoredCost); !st)
        return st;
    return db::insertLines(db, table(u"Pricedetail"), "Docno", docno, s.revenue, isStoredRevenue);
}

CostSheet sheetOf(db::StoredDocument&& d) {
    return CostSheet{std::move(d.head), std::move(d.lines[0]), std::move(d.lines[1])};
}

// A failed outcome is carried on unchanged; a number becomes the SaveResult.
Outcome<SaveResult> saved(const Outcome<QString>& docno) {
    if (!docno)
        return Outcome<SaveResult>::carry(docno);
    return SaveResult{*docno};
}

} // namespace

// A code made only of spaces counts as blank, so the line is not totalled.
bool isStoredCost(const db::Row& line) {
    return !line.text(u"Costcode"_s).trimmed().isEmpty();
}

bool isStoredRevenue(const db::Row& line) {
    return !line.text(u"Recvcode"_s).trimmed().isEmpty();
}

// Example: 4 at 2500 gives 10000.
Money lineAmount(double quantity, Money unit) {
    return unit * quantity;
}

// Example: stored cost lines T 10000, T 5000 and C 3000 give SumT 15000, SumC 3000 and Sumcost
// 18000. Revenue of 20000 less a 1000 reduction gives Totalsale 19000. With Totalpay 19500,
// Totalall is Totalpay less Sumcost, 1500, whatever Totalsale is.
CostTotals computeTotals(const QList<db::Row>& costs, const QList<db::Row>& revenue, Money sumreduce,
                         Money totalpay) {
    CostTotals t;
    for (const db::Row& line : costs) {
        if (!isStoredCost(line))
            continue;
        // The type is read by its first letter in either case; a line that is neither T nor C
        // counts toward neither sum nor Sumcost.
        const QString type = line.text(u"Costtype"_s).trimmed().left(1).toUpper();
        if (type == u"T")
            t.sumT += line.money(u"Amountcost"_s);
        else if (type == u"C")
            t.sumC += line.money(u"Amountcost"_s);
    }
    t.sumcost = t.sumT + t.sumC;
    for (const db::Row& line : revenue)
        if (isStoredRevenue(line))
            t.sumprice += line.money(u"Amountprice"_s);
    t.totalsale = t.sumprice - sumreduce;
    t.totalall = totalpay - t.sumcost;
    return t;
}

// Writes the six computed totals into the head; Sumreduce and Totalpay stay as given.
void recomputeTotals(CostSheet& sheet) {
    const CostTotals t = computeTotals(sheet.costs, sheet.revenue, sheet.head.money(u"Sumreduce"_s),
                                       sheet.head.money(u"Totalpay"_s));
    sheet.head.set(u"SumT"_s, money(t.sumT));
    sheet.head.set(u"SumC"_s, money(t.sumC));
    sheet.head.set(u"Sumcost"_s, money(t.sumcost));
    sheet.head.set(u"Sumprice"_s, money(t.sumprice));
    sheet.head.set(u"Totalsale"_s, money(t.totalsale));
    sheet.head.set(u"Totalall"_s, money(t.totalall));
}

QString validate(const CostSheet& sheet) {
    if (sheet.head.text(u"Docno"_s).trimmed().isEmpty())
        return text::noDocno;
    // The cost list only has to be non-empty, while the first revenue line must carry a code.
    if (sheet.costs.isEmpty() || sheet.revenue.isEmpty() || !isStoredRevenue(sheet.revenue.first()))
        return text::incomplete;
    return {};
}

Outcome<SaveResult> saveNew(const db::Database& db, CostSheet sheet) {
    // The number is normalised before validation, so the check and the stored key see the same
    // text.
    sheet.head.set(u"Docno"_s, normalisedCode(sheet.head.text(u"Docno"_s)));
    if (QString w = validate(sheet); !w.isEmpty())
        return Outcome<SaveResult>::refused(w);
    // The stored totals are the ones the lines give, whatever the head held before.
    recomputeTotals(sheet);
    // The head and lines go into one transaction: storeNew writes the head under a number, with
    // text::duplicate as its message, then runs insertLines with that number.
    return saved(db::inTransaction(db, [&] {
        return numbering::storeNew(db, numbering::Kind::Cost, headTable(), sheet.head, text::duplicate,
                                   [&](const QString& docno) { return insertLines(db, sheet, docno); });
    }));
}

Outcome<SaveResult> saveChanges(const db::Database& db, CostSheet sheet) {
    sheet.head.set(u"Docno"_s, normalisedCode(sheet.head.text(u"Docno"_s)));
    if (QString w = validate(sheet); !w.isEmpty())
        return Outcome<SaveResult>::refused(w);
    recomputeTotals(sheet);
    // changeDocument is given the no-such-document message and runs insertLines to write the lines
    // under the sheet's number.
    return saved(db::changeDocument(db, shape(), sheet.head, text::noDocumentToChange,
                                    [&](const QString& docno) { return insertLines(db, sheet, docno); }));
}

Outcome<SaveResult> remove(const db::Database& db, const QString& typedDocno, const QVariant& version) {
    // The version read with the sheet goes to deleteDocument, along with the messages for a blank
    // number and for a missing sheet.
    return saved(
        db::deleteDocument(db, shape(), typedDocno, version, text::noDocno, text::noDocumentToDelete));
}

Outcome<std::optional<CostSheet>> load(const db::Database& db, const QString& docno) {
    // The number is normalised as it is on saving, so a typed number finds the stored sheet.
    return db::documentAs(db::loadDocument(db, shape(), normalisedCode(docno)), sheetOf);
}

Outcome<std::optional<CostSheet>> findForTour(const db::Database& db, const QString& tourcode) {
    using R = Outcome<std::optional<CostSheet>>;
    const QString code = normalisedCode(tourcode);
    // A blank code finds nothing, and no query is run.
    if (code.isEmpty())
        return std::optional<CostSheet>();
    // Heads are ordered by Docno and the first is taken, so when one tour has several sheets the
    // lowest number wins.
    auto heads = db::selectFrom(db, headTable(), u"Tourcode = ?"_s, {code}, u"Docno"_s);
    if (!heads)
        return R::failed(heads.error());
    if (heads->isEmpty())
        return std::optional<CostSheet>();
    auto sheet = db::withLines(db, shape(), heads->first());
    if (!sheet)
        return R::failed(sheet.error());
    return std::optional<CostSheet>(sheetOf(std::move(*sheet)));
}

Outcome<std::optional<db::Row>> tourFromSales(const db::Database& db, const QString& tourcode) {
    using R = Outcome<std::optional<db::Row>>;
    const QString code = normalisedCode(tourcode);
    if (code.isEmpty())
        return std::optional<db::Row>();
    // Because of the inner join, a tour with no sales returns no row, and the caller treats that
    // as not sold. SUM(Salequan) over the tour's sales becomes Realquan, and values are read back
    // by position in the select list.
    auto q =
        db::run(db,
                u"SELECT Tourlistmain.Tourcode, Tourlistmain.Tourname, Tourlistmain.Tourtype, "
                "Tourlistmain.Tourquan, Tourlistmain.Beginday, Tourlistmain.Endday, "
                "Tourlistmain.Totalday, SUM(Saletourhead.Salequan) "
                "FROM Saletourhead INNER JOIN Tourlistmain ON Saletourhead.Tourcode = Tourlistmain.Tourcode "
                "WHERE Saletourhead.Tourcode = ? "
                "GROUP BY Tourlistmain.Tourcode, Tourlistmain.Tourname, Tourlistmain.Tourtype, "
                "Tourlistmain.Tourquan, Tourlistmain.Beginday, Tourlistmain.Endday, Tourlistmain.Totalday"_s,
                {code});
    if (!q)
        return R::failed(q.error());
    if (!q->next())
        return std::optional<db::Row>();
    db::Row r;
    r.set(u"Tourcode"_s, db::text(q->value(0)));
    r.set(u"Tourname"_s, db::text(q->value(1)));
    r.set(u"Tourtype"_s, db::text(q->value(2)));
    r.set(u"Tourquan"_s, db::number(q->value(3)));
    r.set(u"Beginday"_s, db::date(q->value(4)));
    r.set(u"Endday"_s, db::date(q->value(5)));
    r.set(u"Totalday"_s, db::number(q->value(6)));
    r.set(u"Realquan"_s, db::number(q->value(7)));
    return std::optional<db::Row>(std::move(r));
}

Outcome<Revenue> pullRevenue(const db::Database& db, const QString& tourcode) {
    using R = Outcome<Revenue>;
    const QString code = normalisedCode(tourcode);
    Revenue rev;
    // Lines are grouped by Recvcode and Recvdes, so one code sold under two descriptions gives two
    // lines.
    auto lines = db::run(db,
                         u"SELECT Recvcode, Recvdes, SUM(Quan), SUM(Amount) FROM View_saletour "
                         "WHERE Tourcode = ? GROUP BY Recvcode, Recvdes ORDER BY Recvcode, Recvdes"_s,
                         {code});
    if (!lines)
        return R::failed(lines.error());
    while (lines->next()) {
        const double quantity = db::number(lines->value(2));
        const Money amount = db::money(lines->value(3));
        db::Row r;
        r.set(u"Recvcode"_s, db::text(lines->value(0)));
        r.set(u"Recvdes"_s, db::text(lines->value(1)));
        // Example: 10 sold for 30000 gives Price 3000 and Amountprice 30000.
        r.set(u"Pricequan"_s, quantity);
        // The average price; a code sold in no quantity has none.
        r.set(u"Price"_s, money(quantity == 0.0 ? Money() : amount.scaled(1.0, quantity)));
        r.set(u"Amountprice"_s, money(amount));
        r.set(u"Comments"_s, QString());
        rev.lines.append(std::move(r));
    }
    auto sums =
        db::run(db, u"SELECT SUM(Totalreduce), SUM(Totalpay) FROM Saletourhead WHERE Tourcode = ?"_s, {code});
    if (!sums)
        return R::failed(sums.error());
    // The reduction and payment totals are summed over the tour's sales heads and stay at their
    // defaults if no row comes back.
    if (sums->next()) {
        rev.sumreduce = db::money(sums->value(0));
        rev.totalpay = db::money(sums->value(1));
    }
    return rev;
}

} // namespace mer::tours::cost
