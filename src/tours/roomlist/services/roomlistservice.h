#pragma once
// The rooming list: the travellers of one tour departure with their passport,
// visa and room, the tour leader and the partner agency. The head is a row of
// Roomlisthead, each traveller a row of Roomlistdetail, both as the record
// layer reads and writes them (every value bound with its column's type).
// Every command runs in one transaction; a new list takes its running number
// at save time.

#include "core/documenttext.h"
#include "core/outcome.h"
#include "db/database.h"
#include "db/record.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace mer::tours::roomlist {

// The list check's own warning; the others are the shared document texts
// (core/documenttext.h).
inline const QString noTravellers = QStringLiteral("ไม่มีการป้อนข้อมูลรายละเอียดโปรดตรวจสอบ ");

struct RoomList {
    db::Row head;         // the columns of Roomlisthead
    QList<db::Row> lines; // the columns of Roomlistdetail, blank lines included, in screen order
};

// Only a line with a customer code is a traveller; the others are not stored.
bool isTraveller(const db::Row& line);

enum class Save { New, Changes };
// The warning a save stops with, or an empty text. A new list needs a number
// and at least one line, even a blank one (a list may be stored before its
// travellers are known); a change needs a traveller on the first line.
QString check(const RoomList& list, Save save);

// Save as new: checks, refuses a number already stored, draws the running
// number (when numbering is on) and stores the head and its travellers.
// Done with the number the list was stored under.
Outcome<QString> saveNew(const db::Database& db, RoomList list);
// Save changes: rewrites the stored head and replaces its travellers.
Outcome<QString> saveChanges(const db::Database& db, RoomList list);
// Delete: the head and its travellers.
Outcome<QString> remove(const db::Database& db, const QString& docno, const QVariant& version = {});

// The stored list with its travellers in line order, or nothing.
Outcome<std::optional<RoomList>> load(const db::Database& db, const QString& docno);

// What leaving a code field writes, as head or line columns: the stored
// record's values, or the same columns emptied when the code is unknown or
// empty (dates then null, the first tour type).
//
// Tourcode, Tourname, Tourtype, Beginday, Endday, Totalday, and Totalperson:
// the travellers sold, the tour's seats less those remaining.
Outcome<db::Row> tourPick(const db::Database& db, const QString& tourcode);
// Agencycode, Agencyname, Agencyaddr1, Agencyaddr2, Agencytel, Agencyfax from
// the supplier.
Outcome<db::Row> agencyPick(const db::Database& db, const QString& apcode);
// The ten traveller columns the customer record fills: Arcode, ArnameT,
// Artitleeng, Arfirstname, Arfamilyname, Nationality, Dateofbirth,
// Placeofbirth, Passportno and Passportexpire (as "dd/mm/yyyy").
Outcome<db::Row> travellerPick(const db::Database& db, const QString& arcode);

} // namespace mer::tours::roomlist
