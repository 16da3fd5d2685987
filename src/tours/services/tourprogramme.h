#pragma once
// Tour programmes: the head row in Tourlistmain and its eight lists, stored,
// changed, deleted, loaded and searched. Every command takes plain values and
// runs in one transaction; a refused command returns the warning to show and
// writes nothing.

#include "core/documenttext.h"
#include "core/outcome.h"
#include "db/database.h"
#include "db/record.h"
#include "services/codelookup.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <array>
#include <optional>
#include <vector>

namespace mer::tours {

struct TourHead {
    QString code;
    QString name;
    double seats = 0;     // Tourquan
    double leaders = 0;   // Tourreader
    double remaining = 0; // Tourremain
    QString type = QStringLiteral("1");
    QDate begin, end;
    double days = 0;
    double rooms = 0;
    QString commitCode;
    QString status = QStringLiteral("N");
    // The tour's own payment schedule terms (sales/services/schedule.h); 0: the company's.
    double depositRate = 0;
    double balanceDays = 0;
    QVariant version; // as read (db::versionOf); invalid for a new tour
};

// A tour's head read from a row of Tourlistmain (a stored one, or a
// screen's head fields by column), codes trimmed and upper case; and back.
TourHead tourHeadOf(const db::Row& row);
db::Row tourHeadRow(const TourHead& head);

// The lists in the order they are cleared, stored and deleted.
enum class TourList { Memo, Price, City, Visa, Reader, Agency, Ticket, Hotel };
inline constexpr int tourListCount = 8;
inline constexpr std::array<TourList, tourListCount> allTourLists{
    TourList::Memo,   TourList::Price,  TourList::City,   TourList::Visa,
    TourList::Reader, TourList::Agency, TourList::Ticket, TourList::Hotel};

struct TourListInfo {
    const char* table;
    const char* orderBy;               // how Load orders the rows; nullptr: as stored
    std::vector<const char*> required; // a row is stored when all of these are filled
    bool numbered;                     // Item is renumbered 1, 2, 3 … over the stored rows
};
const TourListInfo& tourListInfo(TourList list);

// One row of a list, as the record layer reads and writes it.
using ListRow = db::Row;
// Value of `column` in `row`, the name compared without regard to case.
QVariant rowValue(const ListRow& row, QStringView column);
QVariant rowValue(const ListRow& row, QLatin1StringView column);
// Whether the row is stored, by the list's test (its code, or for tickets
// both the supplier and the flight, is filled).
bool isStoredRow(TourList list, const ListRow& row);

struct Tour {
    TourHead head;
    std::array<QList<ListRow>, tourListCount> lists;

    QList<ListRow>& rows(TourList l) { return lists[static_cast<size_t>(l)]; }
    const QList<ListRow>& rows(TourList l) const { return lists[static_cast<size_t>(l)]; }
};

namespace tourText {
inline const QString noTourCode = QStringLiteral("ไม่มีการป้อนเลขที่รายการทัวร์โปรดตรวจสอบ ");
inline const QString noPrice = QStringLiteral("ไม่มีการป้อนข้อมูลรายละเอียดราคาขายโปรดตรวจสอบ ");
inline const QString& duplicate = documentText::duplicate;
inline const QString& notStoredForChange = documentText::notStoredForChange;
inline const QString& notFound = documentText::notStoredForPrint; // with its trailing blank
} // namespace tourText

// The checks that need no database: a code, and a first price row with an
// income code. Empty when the tour may be stored.
QString checkTour(const Tour& tour);

// The commands: done, refused with the warning to show, or failed with the
// database's message; nothing is written unless done.
Outcome<> saveNewTour(const db::Database& db, const Tour& tour);
// `loadedRemaining`: the remaining seats as they were when the tour was
// loaded onto the screen. The edit of the remaining seats is applied relative
// to it, so that seats sold elsewhere meanwhile are kept. Without it (the tour
// on screen was not loaded) the shown value is stored as it is.
Outcome<> saveTourChanges(const db::Database& db, const Tour& tour, std::optional<double> loadedRemaining);
Outcome<> deleteTour(const db::Database& db, const QString& code, const QVariant& version = {});

Outcome<std::optional<TourHead>> findTourHead(const db::Database& db, const QString& code);
Outcome<std::optional<Tour>> loadTour(const db::Database& db, const QString& code);

enum class TourSearch { ByDate, ByName, ByCode };
// By travel date (both ends included), by part of the name, or by the start of
// the code; an empty text lists every tour. Ordered by code.
Outcome<QList<TourHead>> searchTours(const db::Database& db, TourSearch by, const QString& text,
                                     QDate from = {}, QDate to = {});
// The sale prices of a tour, as stored.
Outcome<QList<db::Row>> tourPrices(const db::Database& db, const QString& code);

// The code tables whose codes are typed into the tour's fields and lists, and
// the shared recall of a typed code (the row as column → value).
using services::CodeTable;
using services::findCode;

} // namespace mer::tours
