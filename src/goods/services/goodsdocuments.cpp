/*
 * Runs the commands of the three goods documents, each driven by a fixed DocumentDef that gives
 * its tables, its line code column, its line order, its counter and its stock sign. A save
 * normalises the number, validates, recomputes the head totals from the lines with a code, then
 * inside one transaction writes the head and lines and applies the stock moves. Moves are gathered
 * into a code-ordered map so that each souvenir gets one net update. stockShortfalls nets the same
 * moves without writing, to report an issue that would take stock below zero. load reads a stored
 * document back, and tourTravellers reads a tour's traveller count.
 */
#include "goods/services/goodsdocuments.h"
#include "core/code.h"

#include "core/saletotals.h"
#include "db/document.h"
#include "db/select.h"
#include "db/sql.h"

#include <QMap>

using namespace Qt::StringLiterals;

namespace mer::goods {

namespace {

// Stock 0: addMoves returns at once for a sale, so a sale never changes souvenir stock. Its lines
// are read back in Item order.
const DocumentDef kSale{DocumentKind::Sale,    "Salehead", "Saledetail", "Stcode", "Item",
                        numbering::Kind::Sale, 0};
// Stock +1: a stored receipt line adds its quantity to the souvenir's surquan.
const DocumentDef kReceipt{
    DocumentKind::Receipt, "Surinhead", "Surindetail", "Surcode", "Surcode", numbering::Kind::SouvenirIn, 1};
// Stock −1: a stored issue line takes its quantity out.
const DocumentDef kIssue{DocumentKind::Issue,
                         "Surouthead",
                         "Suroutdetail",
                         "Surcode",
                         "Surcode",
                         numbering::Kind::SouvenirOut,
                         -1};

QString latin(const char* name) {
    return QString::fromLatin1(name);
}

const db::TableDef& headTable(const DocumentDef& def) {
    return db::tableDef(def.headTable);
}

const db::TableDef& lineTable(const DocumentDef& def) {
    return db::tableDef(def.lineTable);
}

QVariant money(Money m) {
    return QVariant::fromValue(m);
}

// Souvenir code → quantity to add to its stock.
using StockMoves = QMap<QString, double>;

// Adds sign × stock × Surquan for each line with a code, keyed by the normalised code, and sums
// lines that share a code. An issue (stock −1) taking back a stored line of 5 (sign −1) adds +5.
void addMoves(const DocumentDef& def, StockMoves& moves, const QList<db::Row>& lines, int sign) {
    if (def.stock == 0)
        return;
    for (const db::Row& line : lines) {
        if (!isStoredLine(def, line))
            continue;
        moves[normalisedCode(line.text(latin(def.codeColumn)))] +=
            sign * def.stock * line.number(u"Surquan"_s);
    }
}

// One relative update per souvenir, in code order; a code not in the souvenir
// table updates nothing.
Status applyMoves(const db::Database& db, const StockMoves& moves) {
    // Each map key is passed as the souvenir table's key.
    const db::TableDef& souvenirs = db::tableDef("surcode");
    for (auto it = moves.constBegin(); it != moves.constEnd(); ++it) {
        // A net of zero, as when changes leave a souvenir's quantity the same, issues no update.
        if (it.value() == 0.0)
            continue;
        // The first failed update ends the loop, and its status is returned to the enclosing
        // transaction.
        if (Status s = db::addTo(db, souvenirs, "surquan", it.value(), {it.key()}); !s)
            return s;
    }
    return {};
}

Outcome<QList<db::Row>> storedLines(const db::Database& db, const DocumentDef& def, const QString& docno) {
    // Rows whose Docno equals the number, in the def's line order.
    return db::selectWhere(db, lineTable(def), "Docno", docno, latin(def.lineOrder));
}

Status insertLines(const db::Database& db, const DocumentDef& def, const QList<db::Row>& lines,
                   const QString& docno) {
    // Lines with a blank code are passed over, so blank grid rows are never stored.
    return db::insertLines(db, lineTable(def), "Docno", docno, lines,
                           [&def](const db::Row& line) { return isStoredLine(def, line); });
}

// A document of `def`: the head and its lines.
db::DocumentShape shapeOf(const DocumentDef& def) {
    // One line table, so a loaded document's lines are at index 0.
    return {&headTable(def), "Docno", {{&lineTable(def), latin(def.lineOrder)}}};
}

Outcome<SaveResult> saved(const QString& docno) {
    return SaveResult{docno};
}

// Adds the column over the lines with a code, then rounds the sum once to two decimals.
Money sumOf(const DocumentDef& def, const QList<db::Row>& lines, const QString& column) {
    Money sum;
    for (const db::Row& line : lines)
        if (isStoredLine(def, line))
            sum += line.money(column);
    return sum.roundedTo2();
}

} // namespace

// Issue, and any value outside the enum, get the issue definition.
const DocumentDef& documentDef(DocumentKind kind) {
    switch (kind) {
    case DocumentKind::Sale:
        return kSale;
    case DocumentKind::Receipt:
        return kReceipt;
    case DocumentKind::Issue:
        break;
    }
    return kIssue;
}

// A code of spaces only counts as blank.
bool isStoredLine(const DocumentDef& def, const db::Row& line) {
    return !line.text(latin(def.codeColumn)).trimmed().isEmpty();
}

Money lineAmount(Money unit, double quantity) {
    return unit * quantity;
}

// A receipt or issue gets only Totalamount, the rounded sum of its lines' Suramount.
db::Row totalsOf(const DocumentDef& def, const db::Row& head, const QList<db::Row>& lines) {
    db::Row t;
    if (def.kind != DocumentKind::Sale) {
        t.set(u"Totalamount"_s, money(sumOf(def, lines, u"Suramount"_s)));
        return t;
    }
    const Money cost = sumOf(def, lines, u"Amountcost"_s);
    // The head's present totals go into computeSaleTotals as well, so that without a tax type the
    // head keeps them.
    const SaleTotals current{head.money(u"Totalamount"_s), head.money(u"Totalreduce"_s),
                             head.money(u"Totalall"_s), head.money(u"Totaltrade"_s),
                             head.money(u"Totaltax"_s)};
    const TaxType type = taxTypeFromCode(head.text(u"Saletaxtype"_s).trimmed());
    const SaleTotals s = computeSaleTotals(sumOf(def, lines, u"Amount"_s), head.money(u"Totalreduce"_s),
                                           head.number(u"Taxrate"_s), type, current);
    t.set(u"Totalamount"_s, money(s.totalAmount));
    t.set(u"Totalcost"_s, money(cost));
    // The cost less the discount: a cost of 800 with a discount of 50 gives 750.
    t.set(u"Totalamountcost"_s, money(cost - s.totalReduce));
    t.set(u"Totaltax"_s, money(s.totalTax));
    t.set(u"Totaltrade"_s, money(s.totalTrade));
    t.set(u"Totalall"_s, money(s.totalAll));
    // With a tax type, Totalall less the cost (1070 − 800 gives 270); without one, the head's own
    // Totalprofit is kept.
    t.set(u"Totalprofit"_s, money(type == TaxType::Unset ? head.money(u"Totalprofit"_s) : s.totalAll - cost));
    return t;
}

void recomputeTotals(const DocumentDef& def, Document& document) {
    // Only the computed columns are overwritten; every other head column stays as it was.
    const QVariantMap totals = totalsOf(def, document.head, document.lines).toMap();
    for (auto it = totals.constBegin(); it != totals.constEnd(); ++it)
        document.head.set(it.key(), it.value());
}

// The number is checked before the lines, so a document with neither is refused for its number.
QString validate(const DocumentDef& def, const Document& document, Save save) {
    if (document.head.text(u"Docno"_s).trimmed().isEmpty())
        return text::noDocno;
    const QList<db::Row>& lines = document.lines;
    if (lines.isEmpty())
        return text::incomplete;
    // Only the first line decides a sale change or a new receipt or issue: a blank first line
    // refuses it even when a later line has a code.
    const bool firstStored = isStoredLine(def, lines.first());
    if (def.kind == DocumentKind::Sale)
        return save == Save::Changes && !firstStored ? text::incomplete : QString();
    if (save == Save::New)
        return firstStored ? QString() : text::incomplete;
    // Changes to a receipt or issue pass when any line has a code.
    for (const db::Row& line : lines)
        if (isStoredLine(def, line))
            return {};
    return text::incomplete;
}

Outcome<QList<StockShortfall>> stockShortfalls(const db::Database& db, const DocumentDef& def,
                                               const Document& document, Save save) {
    using R = Outcome<QList<StockShortfall>>;
    QList<StockShortfall> out;
    // Only a def that lowers stock (the issue) is checked; the others return an empty list.
    if (def.stock >= 0)
        return out;
    StockMoves moves;
    addMoves(def, moves, document.lines, 1);
    if (save == Save::Changes) {
        auto stored = storedLines(db, def, normalisedCode(document.head.text(u"Docno"_s)));
        if (!stored)
            return R::failed(stored.error());
        // Changes net the stored lines back: stored 3 and now 5 gives −2, and with 1 on hand that
        // leaves −1, a shortfall.
        addMoves(def, moves, *stored, -1);
    }
    const db::TableDef& souvenirs = db::tableDef("surcode");
    for (auto it = moves.constBegin(); it != moves.constEnd(); ++it) {
        // A souvenir whose net rises or stays the same can't fall short.
        if (it.value() >= 0.0)
            continue;
        auto row = db::findByKey(db, souvenirs, {it.key()});
        if (!row)
            return R::failed(row.error());
        if (!*row)
            continue; // an unknown code moves nothing
        const double onHand = (*row)->number(u"Surquan"_s);
        // The shortfall keeps what is on hand now and what the net move would leave.
        if (onHand + it.value() < 0.0)
            out << StockShortfall{it.key(), (*row)->text(u"Surdes"_s).trimmed(), onHand, onHand + it.value()};
    }
    return out;
}

// One line per shortfall (code, name, on hand, after), joined by newlines into the question.
QString shortfallQuestion(const QList<StockShortfall>& shortfalls) {
    QStringList lines;
    for (const StockShortfall& s : shortfalls)
        lines << u"%1 %2 คงเหลือ %3 หลังเบิกจะเหลือ %4"_s.arg(s.code, s.name, countDisplay(s.onHand),
                                                          countDisplay(s.after));
    return u"ของชำร่วยต่อไปนี้มีไม่พอเบิก ยอดคงเหลือจะติดลบ\n%1\nต้องการบันทึกต่อหรือไม่?"_s.arg(lines.join(u'\n'));
}

Outcome<SaveResult> saveNew(const db::Database& db, const DocumentDef& def, Document document) {
    using O = Outcome<SaveResult>;
    // Normalising before validating means a number of spaces only is refused as missing.
    document.head.set(u"Docno"_s, normalisedCode(document.head.text(u"Docno"_s)));
    if (QString w = validate(def, document, Save::New); !w.isEmpty())
        return O::refused(w);
    // Totals are set before the transaction, so the stored head carries them.
    recomputeTotals(def, document);
    return db::inTransaction(db, [&]() -> O {
        // The counter stores the head and calls back to insert the lines under the number it drew;
        // a taken number is refused with the duplicate text.
        auto number = numbering::storeNew(
            db, def.numbering, headTable(def), document.head, text::duplicate,
            [&](const QString& docno) { return insertLines(db, def, document.lines, docno); });
        if (!number)
            return O::carry(number);
        StockMoves moves;
        // Stock moves only after the head and lines are in; a failure here undoes them with the
        // transaction.
        addMoves(def, moves, document.lines, 1);
        if (Status s = applyMoves(db, moves); !s)
            return O::carry(s);
        return saved(*number);
    });
}

Outcome<SaveResult> saveChanges(const db::Database& db, const DocumentDef& def, Document document) {
    using O = Outcome<SaveResult>;
    const QString docno = normalisedCode(document.head.text(u"Docno"_s));
    document.head.set(u"Docno"_s, docno);
    if (QString w = validate(def, document, Save::Changes); !w.isEmpty())
        return O::refused(w);
    recomputeTotals(def, document);
    return db::inTransaction(db, [&]() -> O {
        // The head, locked until the commit: two workstations changing or
        // deleting one document take turns, the second sees what the first
        // stored and never takes the same lines' stock back twice.
        if (Status s = db::lockStoredHead(db, headTable(def), docno, db::versionOf(document.head),
                                          text::noDocumentToChange);
            !s)
            return O::carry(s);
        // The old lines are read before they are deleted, so their stock can be taken back.
        auto old = storedLines(db, def, docno);
        if (!old)
            return O::failed(old.error());
        if (Status s = db::updateRow(db, headTable(def), document.head); !s)
            return O::carry(s);
        if (Status s = db::deleteWhere(db, lineTable(def), "Docno", docno); !s)
            return O::carry(s);
        if (Status s = insertLines(db, def, document.lines, docno); !s)
            return O::carry(s);
        StockMoves moves;
        addMoves(def, moves, *old, -1);
        // The old lines go back with sign −1 and the new ones come in with +1, netted per
        // souvenir: a receipt changed from 4 to 6 of one code moves +2.
        addMoves(def, moves, document.lines, 1);
        if (Status s = applyMoves(db, moves); !s)
            return O::carry(s);
        return saved(docno);
    });
}

// The version goes to both the lock and the delete of the head.
Outcome<SaveResult> remove(const db::Database& db, const DocumentDef& def, const QString& typedDocno,
                           const QVariant& version) {
    using O = Outcome<SaveResult>;
    const QString docno = normalisedCode(typedDocno);
    if (docno.isEmpty())
        return O::refused(text::noDocno);
    return db::inTransaction(db, [&]() -> O {
        if (Status s = db::lockStoredHead(db, headTable(def), docno, version, text::noDocumentToDelete); !s)
            return O::carry(s);
        // Read before deleting, for the same stock take-back as in saveChanges.
        auto old = storedLines(db, def, docno);
        if (!old)
            return O::failed(old.error());
        if (Status s = db::deleteByKey(db, headTable(def), {docno}, version); !s)
            return O::carry(s);
        if (Status s = db::deleteWhere(db, lineTable(def), "Docno", docno); !s)
            return O::carry(s);
        StockMoves moves;
        addMoves(def, moves, *old, -1);
        if (Status s = applyMoves(db, moves); !s)
            return O::carry(s);
        return saved(docno);
    });
}

// No stored head gives an empty result; the number is normalised before the lookup.
Outcome<std::optional<Document>> load(const db::Database& db, const DocumentDef& def, const QString& docno) {
    return db::documentAs(db::loadDocument(db, shapeOf(def), normalisedCode(docno)),
                          [](db::StoredDocument&& d) {
                              return Document{std::move(d.head), std::move(d.lines[0])};
                          });
}

Outcome<std::optional<db::Row>> tourTravellers(const db::Database& db, const QString& tourcode) {
    using R = Outcome<std::optional<db::Row>>;
    const QString code = normalisedCode(tourcode);
    // An empty code gives nothing without a query.
    if (code.isEmpty())
        return std::optional<db::Row>();
    auto tour = db::findByKey(db, db::tableDef("Tourlistmain"), {code});
    if (!tour)
        return R::failed(tour.error());
    if (!*tour)
        return std::optional<db::Row>();
    db::Row r;
    r.set(u"Tourcode"_s, (*tour)->text(u"Tourcode"_s));
    r.set(u"Tourname"_s, (*tour)->text(u"Tourname"_s));
    // Seats less the seats remaining: Tourquan 40 with Tourremain 12 gives 28.
    r.set(u"Totalperson"_s, (*tour)->number(u"Tourquan"_s) - (*tour)->number(u"Tourremain"_s));
    return std::optional<db::Row>(std::move(r));
}

} // namespace mer::goods
