/*
 * Checks, stores, deletes and loads rooming lists, and builds the columns that leaving a tour,
 * agency or customer code writes. shape() describes the head and line tables once. The record
 * layer's changeDocument, deleteDocument and loadDocument use it to find a list's lines by Docno
 * and order them by Itemcode. Saves filter lines through isTraveller, so only lines with a
 * customer code are stored.
 */
#include "tours/roomlist/services/roomlistservice.h"
#include "core/code.h"

#include "db/document.h"
#include "db/sql.h"
#include "services/codelookup.h"
#include "services/numbering.h"

using namespace Qt::StringLiterals;

namespace mer::tours::roomlist {

namespace {

const db::TableDef& headTable() {
    return db::tableDef(u"Roomlisthead");
}

const db::TableDef& lineTable() {
    return db::tableDef(u"Roomlistdetail");
}

// Built on the first call and kept. It points at the two table definitions and names Docno as the
// key and Itemcode as the order of its single line table.
const db::DocumentShape& shape() {
    static const db::DocumentShape s{&headTable(), "Docno", {{&lineTable(), u"Itemcode"_s}}};
    return s;
}

Status insertTravellers(const db::Database& db, const RoomList& list, const QString& docno) {
    // isTraveller is the filter, so lines without a customer code are skipped.
    return db::insertLines(db, lineTable(), "Docno", docno, list.lines, isTraveller);
}

db::Row rowOf(std::initializer_list<std::pair<const char16_t*, QVariant>> values) {
    db::Row r;
    for (const auto& [column, value] : values)
        r.set(QString::fromUtf16(column), value);
    return r;
}

} // namespace

bool isTraveller(const db::Row& line) {
    return !line.text(u"Arcode"_s).trimmed().isEmpty();
}

// The checks run in order: number, any line, then for a change a traveller on line one. A new list
// with one blank line passes; saved as a change, the same list returns noTravellers.
QString check(const RoomList& list, Save save) {
    if (list.head.text(u"Docno"_s).trimmed().isEmpty())
        return documentText::noNumber;
    if (list.lines.isEmpty())
        return noTravellers;
    if (save == Save::Changes && !isTraveller(list.lines.first()))
        return noTravellers;
    return {};
}

Outcome<QString> saveNew(const db::Database& db, RoomList list) {
    using O = Outcome<QString>;
    if (QString w = check(list, Save::New); !w.isEmpty())
        return O::refused(w);
    // Drawing the number, inserting the head and running the line callback all happen in one
    // transaction. The callback receives the number the head was stored under.
    return db::inTransaction(db, [&]() -> O {
        return numbering::storeNew(db, numbering::Kind::Roomlist, headTable(), list.head,
                                   documentText::duplicate,
                                   [&](const QString& docno) { return insertTravellers(db, list, docno); });
    });
}

Outcome<QString> saveChanges(const db::Database& db, RoomList list) {
    if (QString w = check(list, Save::Changes); !w.isEmpty())
        return Outcome<QString>::refused(w);
    // changeDocument gets the not-stored text to return when no head exists. Its callback inserts
    // the travellers under the stored number.
    return db::changeDocument(db, shape(), list.head, documentText::notStoredForChange,
                              [&](const QString& docno) { return insertTravellers(db, list, docno); });
}

Outcome<QString> remove(const db::Database& db, const QString& typed, const QVariant& version) {
    return db::deleteDocument(db, shape(), typed, version, documentText::noNumber,
                              documentText::notStoredForDelete);
}

Outcome<std::optional<RoomList>> load(const db::Database& db, const QString& docno) {
    // The number is normalised before loading. d.lines[0] is the single line table of shape(), so
    // it holds the travellers in Itemcode order.
    return db::documentAs(db::loadDocument(db, shape(), normalisedCode(docno)), [](db::StoredDocument&& d) {
        return RoomList{std::move(d.head), std::move(d.lines[0])};
    });
}

Outcome<db::Row> tourPick(const db::Database& db, const QString& tourcode) {
    auto found = services::findCode(db, db::tableDef(u"Tourlistmain"), tourcode);
    if (!found)
        return Outcome<db::Row>::failed(found.error());
    // An unknown or empty code returns the seven columns emptied, with tour type 1 and null dates,
    // clearing what an earlier pick wrote.
    if (!*found)
        return rowOf({{u"Tourcode", QString()},
                      {u"Tourname", QString()},
                      {u"Tourtype", u"1"_s},
                      {u"Beginday", QDate()},
                      {u"Endday", QDate()},
                      {u"Totalday", 0.0},
                      {u"Totalperson", 0.0}});
    const db::Row& t = **found;
    // Totalperson counts the seats sold: Tourquan 40 with Tourremain 12 gives 28.
    return rowOf({{u"Tourcode", t.text(u"Tourcode"_s)},
                  {u"Tourname", t.text(u"Tourname"_s)},
                  {u"Tourtype", t.text(u"Tourtype"_s).trimmed()},
                  {u"Beginday", t.date(u"Beginday"_s)},
                  {u"Endday", t.date(u"Endday"_s)},
                  {u"Totalday", t.number(u"Totalday"_s)},
                  {u"Totalperson", t.number(u"Tourquan"_s) - t.number(u"Tourremain"_s)}});
}

Outcome<db::Row> agencyPick(const db::Database& db, const QString& apcode) {
    auto found = services::findCode(db, services::CodeTable::Supplier, apcode);
    if (!found)
        return Outcome<db::Row>::failed(found.error());
    const db::Row supplier = found->value_or(db::Row());
    return rowOf({{u"Agencycode", supplier.text(u"Apcode"_s)},
                  {u"Agencyname", supplier.text(u"Apname"_s)},
                  {u"Agencyaddr1", supplier.text(u"Apaddr1"_s)},
                  {u"Agencyaddr2", supplier.text(u"Apaddr2"_s)},
                  {u"Agencytel", supplier.text(u"Aptel"_s)},
                  {u"Agencyfax", supplier.text(u"Apfax"_s)}});
}

Outcome<db::Row> travellerPick(const db::Database& db, const QString& arcode) {
    auto found = services::findCode(db, services::CodeTable::Customer, arcode);
    if (!found)
        return Outcome<db::Row>::failed(found.error());
    // A missing customer is read as an empty row. An invalid passport expiry becomes empty text; a
    // valid one is written as dd/MM/yyyy.
    const db::Row c = found->value_or(db::Row());
    const QDate expires = c.date(u"Passportexpire"_s);
    return rowOf({{u"Arcode", c.text(u"Arcode"_s)},
                  {u"ArnameT", c.text(u"Arname"_s)},
                  {u"Artitleeng", c.text(u"Artitleeng"_s)},
                  {u"Arfirstname", c.text(u"Arfirstname"_s)},
                  {u"Arfamilyname", c.text(u"Arfamilyname"_s)},
                  {u"Nationality", c.text(u"Nationality"_s)},
                  {u"Dateofbirth", c.text(u"Arbirthday"_s)},
                  {u"Placeofbirth", c.text(u"Placeofbirth"_s)},
                  {u"Passportno", c.text(u"Passportno"_s)},
                  {u"Passportexpire", expires.isValid() ? expires.toString(u"dd/MM/yyyy"_s) : QString()}});
}

} // namespace mer::tours::roomlist
