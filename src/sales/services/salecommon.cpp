/*
 * Loads, stores and deletes a sale document for any sale kind that SaleTables describes: the head
 * row, its lines, its payments and its dues in the shared Paydue table. Dues of different kinds
 * are kept apart there by Doctype. Each of storeNew, storeChanges and removeSale runs in one
 * db::inTransaction. Changes and deletes first lock the stored head, give back its holds and then
 * replace the child rows wholesale: all rows for the Docno are deleted and the stored ones
 * inserted again. Holds are taken only after the rows are written. The head's figures go from the
 * row into SaleFigures, are recomputed from stored lines and payments, and are written back.
 */
#include "sales/services/salecommon.h"

#include "core/code.h"
#include "core/documenttext.h"
#include "core/saletotals.h"
#include "core/thaitext.h"
#include "db/sql.h"
#include "services/codelookup.h"

using namespace Qt::StringLiterals;

namespace mer::sales {

namespace {

const db::TableDef& table(const char* name) {
    return db::tableDef(name);
}

// Writes only what a save stores: lines with their code, and payments and dues above zero. The
// first failing insert stops the loop and its Status goes back to the transaction.
Status insertRows(const db::Database& db, const SaleTables& t, const SaleRecord& record,
                  const QString& docno) {
    // The loop takes each line by value, so setting Docno changes the copy and leaves the record
    // as it was.
    for (db::Row line : record.lines) {
        if (!storedLine(t, line))
            continue;
        line.set(u"Docno"_s, docno);
        if (Status s = db::insertRow(db, table(t.lines), line); !s)
            return s;
    }
    for (const SalePayment& p : record.payments) {
        if (!p.stored())
            continue;
        db::Row r;
        r.set(u"Docno"_s, docno);
        r.set(u"Daypay"_s, p.daypay);
        r.set(u"Refdoc"_s, p.refdoc);
        r.set(u"Part"_s, p.part);
        r.set(u"Paymoney"_s, QVariant::fromValue(p.paymoney));
        if (Status s = db::insertRow(db, table(t.payments), r); !s)
            return s;
    }
    // Itemno counts only the stored dues, so skipped ones leave no gaps. For dues of 500, 0 and
    // 300 the stored items are 1 and 2.
    qint64 item = 0;
    for (const SaleDue& d : record.dues) {
        if (!d.stored())
            continue;
        const db::Row r{{u"Docno"_s, docno},
                        {u"Doctype"_s, QString::fromLatin1(t.dueType)},
                        {u"Itemno"_s, ++item},
                        {u"Dueday"_s, d.dueday},
                        {u"Duemoney"_s, QVariant::fromValue(d.duemoney)},
                        {u"Comments"_s, d.comments}};
        if (Status s = db::insertRow(db, table("Paydue"), r); !s)
            return s;
    }
    return {};
}

// Lines and payments go by Docno alone, but dues also need this kind's Doctype, so another kind's
// dues under the same number stay untouched.
Status deleteRows(const db::Database& db, const SaleTables& t, const QString& docno) {
    if (Status s = db::deleteWhere(db, table(t.lines), "Docno", docno); !s)
        return s;
    if (Status s = db::deleteWhere(db, table(t.payments), "Docno", docno); !s)
        return s;
    return db::deleteWhere(db, table("Paydue"),
                           {{"Docno", docno}, {"Doctype", QString::fromLatin1(t.dueType)}});
}

// An unset hold counts as success, so sales that hold nothing elsewhere pass an empty SaleHolds.
Status run(const std::function<Status(const db::Row&)>& hold, const db::Row& head) {
    return hold ? hold(head) : Status{};
}

} // namespace

// A blank or whitespace-only code makes the line unstored.
bool storedLine(const SaleTables& t, const db::Row& line) {
    return !line.text(QString::fromLatin1(t.lineCode)).trimmed().isEmpty();
}

// Sums the column only over lines a save stores, so blank grid rows never change the totals.
Money storedSum(const SaleTables& t, const SaleRecord& record, QStringView column) {
    Money sum;
    for (const db::Row& l : record.lines)
        if (storedLine(t, l))
            sum += l.money(column.toString());
    return sum;
}

void recomputeTotals(const SaleTables& t, SaleRecord& record) {
    SaleFigures f = figuresOf(record.head);
    recomputeFigures(f, storedSum(t, record, u"Amount"), record.payments);
    setFigures(record.head, f);
}

QString numberOf(const SaleRecord& record) {
    return normalisedCode(record.head.text(u"Docno"_s));
}

// False for an empty list as well as for a first line without its code.
bool firstLineStored(const SaleTables& t, const SaleRecord& record) {
    return !record.lines.isEmpty() && storedLine(t, record.lines.first());
}

// A number that is not stored gives an empty optional rather than a failure. Lines, payments and
// dues are then read in turn, and the first error fails the whole load.
Outcome<std::optional<SaleRecord>> loadSale(const db::Database& db, const SaleTables& t, const QString& docno,
                                            const QString& lineOrder) {
    using R = Outcome<std::optional<SaleRecord>>;
    auto head = db::findByKey(db, table(t.head), {docno});
    if (!head)
        return R::failed(head.error());
    if (!*head)
        return std::optional<SaleRecord>();
    SaleRecord s;
    s.head = **head;
    // Child rows are looked up by the stored head's own Docno, not by the number passed in.
    const QString number = s.head.text(u"Docno"_s);
    auto lines = db::selectWhere(db, table(t.lines), "Docno", number, lineOrder);
    if (!lines)
        return R::failed(lines.error());
    s.lines = *lines;
    auto pays = loadPayments(db, t, number);
    if (!pays)
        return R::failed(pays.error());
    s.payments = *pays;
    auto dues = loadDues(db, t, number);
    if (!dues)
        return R::failed(dues.error());
    s.dues = *dues;
    return std::optional<SaleRecord>(std::move(s));
}

SaleFigures figuresOf(const db::Row& r) {
    SaleFigures f;
    f.saletaxtype = r.text(u"Saletaxtype"_s);
    f.taxrate = r.number(u"Taxrate"_s);
    f.totalamount = r.money(u"Totalamount"_s);
    f.totalreduce = r.money(u"Totalreduce"_s);
    f.totalall = r.money(u"Totalall"_s);
    f.totaltrade = r.money(u"Totaltrade"_s);
    f.totaltax = r.money(u"Totaltax"_s);
    f.paytype = r.text(u"Paytype"_s);
    f.remain = r.money(u"Remain"_s);
    f.totalpay = r.money(u"Totalpay"_s);
    return f;
}

void setFigures(db::Row& r, const SaleFigures& f) {
    r.set(u"Saletaxtype"_s, f.saletaxtype);
    r.set(u"Taxrate"_s, f.taxrate);
    // The money columns are set as Money values through QVariant::fromValue, and the same column
    // names are read back in figuresOf.
    for (const auto& [column, value] : {std::pair{u"Totalamount", f.totalamount},
                                        {u"Totalreduce", f.totalreduce},
                                        {u"Totalall", f.totalall},
                                        {u"Totaltrade", f.totaltrade},
                                        {u"Totaltax", f.totaltax},
                                        {u"Remain", f.remain},
                                        {u"Totalpay", f.totalpay}})
        r.set(QString::fromUtf16(column), QVariant::fromValue(value));
    r.set(u"Paytype"_s, f.paytype);
}

void recomputeFigures(SaleFigures& f, Money linesTotal, const QList<SalePayment>& payments) {
    // The current totals go to computeSaleTotals along with the stored lines' sum, the kept
    // reduction, the tax rate and the tax type decoded from its code.
    const SaleTotals current{f.totalamount, f.totalreduce, f.totalall, f.totaltrade, f.totaltax};
    const SaleTotals t =
        computeSaleTotals(linesTotal, f.totalreduce, f.taxrate, taxTypeFromCode(f.saletaxtype), current);
    f.totalamount = t.totalAmount;
    f.totalreduce = t.totalReduce;
    f.totalall = t.totalAll;
    f.totaltrade = t.totalTrade;
    f.totaltax = t.totalTax;
    // Only payments above zero count towards Totalpay, Remain and the pay type, matching what
    // insertRows stores.
    QList<Money> paid;
    for (const SalePayment& p : payments)
        if (p.stored())
            paid << p.paymoney;
    const PaySummary pay = computePayments(f.totalall, paid);
    f.totalpay = pay.totalPay;
    f.remain = pay.remain;
    f.paytype = payTypeCode(pay.payType);
}

Outcome<db::Row> customerParticulars(const db::Database& db, const QString& arcode) {
    // Head column ← customer column.
    static constexpr std::pair<const char*, const char*> copied[] = {
        {"Arcode", "Arcode"},   {"Artitle", "Artitle"}, {"Arname", "Arname"}, {"Araddr1", "Araddr1"},
        {"Araddr2", "Araddr2"}, {"Artel", "Artel"},     {"Arfax", "Arfax"},   {"Armail", "Aremail"}};
    std::optional<db::Row> found;
    // A blank code skips the lookup. Then, and for a code findCode does not find, every particular
    // is set to an empty string, so all eight columns are always present.
    if (!arcode.trimmed().isEmpty()) {
        auto r = services::findCode(db, services::CodeTable::Customer, arcode);
        if (!r)
            return Outcome<db::Row>::failed(r.error());
        found = *r;
    }
    db::Row particulars;
    for (const auto& [to, from] : copied)
        particulars.set(QString::fromLatin1(to), found ? found->text(QString::fromLatin1(from)) : QString());
    return particulars;
}

// The record is taken by value because its head receives the final number before it is inserted.
Outcome<SaveResult> storeNew(const db::Database& db, const SaleTables& t, SaleRecord record,
                             const SaleHolds& holds) {
    using O = Outcome<SaveResult>;
    const QString typed = record.head.text(u"Docno"_s).trimmed().toUpper();
    return db::inTransaction(db, [&]() -> O {
        // Inside the transaction the typed number is either checked for a duplicate or replaced by
        // the drawn running number.
        auto number = numbering::numberForNew(db, t.kind, typed, documentText::duplicate);
        if (!number)
            return O::carry(number);
        // The head gets the final number first, and insertRows stamps the same number on every
        // child row.
        record.head.set(u"Docno"_s, *number);
        if (Status s = db::insertRow(db, table(t.head), record.head); !s)
            return O::carry(s);
        if (Status s = insertRows(db, t, record, *number); !s)
            return O::carry(s);
        // Holds are taken from the head as stored, after its rows are written; a failure here
        // aborts the whole transaction.
        if (Status s = run(holds.take, record.head); !s)
            return O::carry(s);
        return SaveResult{*number, record.head};
    });
}

Outcome<SaveResult> storeChanges(const db::Database& db, const SaleTables& t, const SaleRecord& record,
                                 const SaleHolds& holds) {
    using O = Outcome<SaveResult>;
    const QString docno = record.head.text(u"Docno"_s).trimmed().toUpper();
    return db::inTransaction(db, [&]() -> O {
        // The stored head, locked until the transaction ends, so that two
        // workstations changing or deleting the same document take turns and
        // its holds are never given back twice.
        auto stored = db::lockByKey(db, table(t.head), {docno});
        if (!stored)
            return O::failed(stored.error());
        // The refusal carries the version the record was read with, for db::goneRefusal to judge a
        // document deleted elsewhere.
        if (!stored->has_value())
            return O::carry(db::goneRefusal(db::versionOf(record.head), documentText::notStoredForChange));
        // Holds are given back from the stored head, not from the edited one, so what the old
        // version held is released before the new version takes its own.
        if (Status s = run(holds.giveBack, **stored); !s)
            return O::carry(s);
        if (Status s = db::updateRow(db, table(t.head), record.head); !s)
            return O::carry(s);
        // Child rows are replaced rather than matched: all are deleted, then the record's stored
        // rows are inserted again with fresh Itemno values.
        if (Status s = deleteRows(db, t, docno); !s)
            return O::carry(s);
        if (Status s = insertRows(db, t, record, docno); !s)
            return O::carry(s);
        if (Status s = run(holds.take, record.head); !s)
            return O::carry(s);
        return SaveResult{docno, record.head};
    });
}

Outcome<SaveResult> removeSale(const db::Database& db, const SaleTables& t, const QString& typedDocno,
                               const SaleHolds& holds, const QVariant& version) {
    using O = Outcome<SaveResult>;
    const QString docno = typedDocno.trimmed().toUpper();
    // A blank number is refused before any transaction is opened.
    if (docno.isEmpty())
        return O::refused(documentText::noNumber);
    return db::inTransaction(db, [&]() -> O {
        auto stored = db::lockByKey(db, table(t.head), {docno});
        if (!stored)
            return O::failed(stored.error());
        if (!stored->has_value())
            return O::carry(db::goneRefusal(version, documentText::notStoredForDelete));
        if (Status s = run(holds.giveBack, **stored); !s)
            return O::carry(s);
        // The delete is given the version read earlier, so a document changed or deleted elsewhere
        // since is refused.
        if (Status s = db::deleteByKey(db, table(t.head), {docno}, version); !s)
            return O::carry(s);
        if (Status s = deleteRows(db, t, docno); !s)
            return O::carry(s);
        // A delete returns no head.
        return SaveResult{docno, {}};
    });
}

Outcome<QList<SalePayment>> loadPayments(const db::Database& db, const SaleTables& t, const QString& docno) {
    // Ordered by Daypay, so payments come back in date order whatever order they were saved in.
    auto rows = db::selectWhere(db, table(t.payments), "Docno", docno, u"Daypay"_s);
    if (!rows)
        return Outcome<QList<SalePayment>>::failed(rows.error());
    QList<SalePayment> payments;
    for (const db::Row& r : std::as_const(*rows))
        payments.append(
            {db::date(r.value(u"Daypay"_s)), r.text(u"Refdoc"_s), r.text(u"Part"_s), r.money(u"Paymoney"_s)});
    return payments;
}

Outcome<QList<SaleDue>> loadDues(const db::Database& db, const SaleTables& t, const QString& docno) {
    // Ordered by Itemno, which insertRows numbered in the record's order, so dues load in the
    // order they were saved.
    auto rows = db::selectWhere(db, table("Paydue"),
                                {{"Docno", docno}, {"Doctype", QString::fromLatin1(t.dueType)}}, u"Itemno"_s);
    if (!rows)
        return Outcome<QList<SaleDue>>::failed(rows.error());
    QList<SaleDue> dues;
    for (const db::Row& r : std::as_const(*rows))
        dues.append({r.date(u"Dueday"_s), r.money(u"Duemoney"_s), r.text(u"Comments"_s)});
    return dues;
}

} // namespace mer::sales
