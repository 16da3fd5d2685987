/*
 * Checks, stores, deletes and loads rooming lists, and builds the head or line columns that
 * leaving a tour, agency or customer code writes. Each save and delete runs its steps inside one
 * db::inTransaction call, so the head and its lines are written or removed together. Lines pass
 * through isTraveller before insert, so a row with a blank customer code never reaches
 * Roomlistdetail. The picks return rows built by rowOf, keyed by the screen's column names rather
 * than the source table's.
 */
#include "tours/roomlist/roomlistservice.h"
#include "core/code.h"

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

// Inserts each line that has a customer code under docno. The first failing insert ends the loop
// and its status is returned, so the lines after it are not written.
Status insertTravellers(const db::Database& db, const RoomList& list, const QString& docno) {
    // The line is a copy, so setting its Docno leaves the caller's list as it was.
    for (db::Row line : list.lines) {
        if (!isTraveller(line))
            continue;
        line.set(u"Docno"_s, docno);
        if (Status s = db::insertRow(db, lineTable(), line); !s)
            return s;
    }
    return {};
}

// Turns literal column names into QStrings, so each pick can list its columns and values inline.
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

// The checks run in order: number, then any line at all, then, for a change only, a traveller on
// the first line. For example, a new list holding one blank line passes; the same list saved as a
// change returns noTravellers, because line one has no Arcode.
QString check(const RoomList& list, Save save) {
    if (list.head.text(u"Docno"_s).trimmed().isEmpty())
        return documentText::noNumber;
    if (list.lines.isEmpty())
        return noTravellers;
    if (save == Save::Changes && !isTraveller(list.lines.first()))
        return noTravellers;
    return {};
}

// The list is taken by value, so the drawn number can be written into its own head. The typed
// number is normalised before it is offered to numbering, and the returned text is the number the
// list was stored under.
Outcome<QString> saveNew(const db::Database& db, RoomList list) {
    using O = Outcome<QString>;
    if (QString w = check(list, Save::New); !w.isEmpty())
        return O::refused(w);
    const QString typed = normalisedCode(list.head.text(u"Docno"_s));
    return db::inTransaction(db, [&]() -> O {
        // The number is drawn inside the transaction and before the head is inserted, so the head
        // and every line are stored under the same Docno.
        auto number = numbering::numberForNew(db, numbering::Kind::Roomlist, typed, documentText::duplicate);
        if (!number)
            return O::carry(number);
        list.head.set(u"Docno"_s, *number);
        if (Status s = db::insertRow(db, headTable(), list.head); !s)
            return O::carry(s);
        if (Status s = insertTravellers(db, list, *number); !s)
            return O::carry(s);
        return *number;
    });
}

Outcome<QString> saveChanges(const db::Database& db, RoomList list) {
    using O = Outcome<QString>;
    if (QString w = check(list, Save::Changes); !w.isEmpty())
        return O::refused(w);
    // Docno is normalised and written back into the head, so the lock, the update, the delete and
    // the reinsert all use one key.
    const QString docno = normalisedCode(list.head.text(u"Docno"_s));
    list.head.set(u"Docno"_s, docno);
    return db::inTransaction(db, [&]() -> O {
        // The stored head is locked first. A database error fails the save; a missing row refuses
        // it with notStoredForChange.
        auto stored = db::lockByKey(db, headTable(), {docno});
        if (!stored)
            return O::failed(stored.error());
        if (!*stored)
            return O::refused(documentText::notStoredForChange);
        if (Status s = db::updateRow(db, headTable(), list.head); !s)
            return O::carry(s);
        // The lines are replaced wholesale: every stored line of this number is deleted, then the
        // current travellers are inserted. Removed or reordered rows therefore need no matching.
        if (Status s = db::deleteWhere(db, lineTable(), "Docno", docno); !s)
            return O::carry(s);
        if (Status s = insertTravellers(db, list, docno); !s)
            return O::carry(s);
        return docno;
    });
}

// A number that is empty after normalising is refused before any transaction opens. The head is
// deleted against the given version, then its lines, and the removed number is returned.
Outcome<QString> remove(const db::Database& db, const QString& typed, const QVariant& version) {
    using O = Outcome<QString>;
    const QString docno = normalisedCode(typed);
    if (docno.isEmpty())
        return O::refused(documentText::noNumber);
    return db::inTransaction(db, [&]() -> O {
        auto stored = db::lockByKey(db, headTable(), {docno});
        if (!stored)
            return O::failed(stored.error());
        if (!*stored)
            return O::refused(documentText::notStoredForDelete);
        if (Status s = db::deleteByKey(db, headTable(), {docno}, version); !s)
            return O::carry(s);
        if (Status s = db::deleteWhere(db, lineTable(), "Docno", docno); !s)
            return O::carry(s);
        return docno;
    });
}

Outcome<std::optional<RoomList>> load(const db::Database& db, const QString& docno) {
    using R = Outcome<std::optional<RoomList>>;
    // A missing head is a success with no value, not a failure, so callers can tell a list that is
    // not stored from a database error.
    auto head = db::findByKey(db, headTable(), {normalisedCode(docno)});
    if (!head)
        return R::failed(head.error());
    if (!*head)
        return std::optional<RoomList>();
    RoomList list;
    list.head = **head;
    // Lines are read by the head's stored Docno and ordered by Itemcode, the line number the
    // screen assigns.
    auto lines = db::selectWhere(db, lineTable(), "Docno", list.head.text(u"Docno"_s), u"Itemcode"_s);
    if (!lines)
        return R::failed(lines.error());
    list.lines = *lines;
    return std::optional<RoomList>(std::move(list));
}

Outcome<db::Row> tourPick(const db::Database& db, const QString& tourcode) {
    auto found = services::findCode(db, db::tableDef(u"Tourlistmain"), tourcode);
    if (!found)
        return Outcome<db::Row>::failed(found.error());
    // An unknown or empty code returns the same seven columns emptied, with tour type 1 and null
    // dates, so leaving the field with a bad code clears what an earlier pick wrote.
    if (!*found)
        return rowOf({{u"Tourcode", QString()},
                      {u"Tourname", QString()},
                      {u"Tourtype", u"1"_s},
                      {u"Beginday", QDate()},
                      {u"Endday", QDate()},
                      {u"Totalday", 0.0},
                      {u"Totalperson", 0.0}});
    const db::Row& t = **found;
    // Totalperson counts the seats sold. For example, Tourquan 40 with Tourremain 12 gives 28.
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
    // A missing supplier is read as an empty row, so all six agency columns are filled from
    // nothing.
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
    const db::Row c = found->value_or(db::Row());
    // The passport expiry is read as a date and written as dd/MM/yyyy text; an invalid or missing
    // date gives an empty string. Dateofbirth is copied as text from Arbirthday.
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
