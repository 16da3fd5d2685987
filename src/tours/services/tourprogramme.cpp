/*
 * Stores and reads a tour programme as one head row in Tourlistmain plus eight line tables, driven
 * by the infos table. For each list, that table gives its table name, its load order, the columns
 * that must be filled for a row to be stored, and whether Item is renumbered. Saves insert the
 * head and then every list in TourList order, skipping rows that fail isStoredRow. Saving changes
 * locks the stored head by its version, rewrites it, deletes all lines through the document shape
 * and inserts them again. Loading and deleting go through the same shape, whose lines follow
 * allTourLists so that d.lines is indexed by TourList.
 */
#include "tours/services/tourprogramme.h"

#include "db/catalogue.h"
#include "db/document.h"
#include "db/record.h"
#include "db/select.h"
#include "db/sql.h"

using namespace Qt::StringLiterals;

namespace mer::tours {

namespace {

const std::array<TourListInfo, tourListCount>& infos() {
    // The entries must stay in TourList order, since tourListInfo indexes this array by the enum
    // value. Agency, Ticket and Hotel have no orderBy, so shape() orders them by Item.
    static const std::array<TourListInfo, tourListCount> all{{
        {"TourlistMemo", "Item", {"Tourmemo"}, true},
        {"Tourlistprice", "Recvcode", {"Recvcode"}, false},
        {"Tourlistcity", "Citycode", {"Citycode"}, false},
        {"Tourlistvisa", "Countrycode", {"Countrycode"}, false},
        {"Tourlistreader", "Personcode", {"Personcode"}, false},
        {"Tourlistagency", nullptr, {"AgencyApcode"}, true},
        {"Tourlistticket", nullptr, {"TransApcode", "Transfight"}, true},
        {"Tourlisthotel", nullptr, {"HotelApcode"}, true},
    }};
    return all;
}

const db::TableDef& tableOf(TourList list) {
    const db::TableDef* t = db::findTable(QString::fromLatin1(tourListInfo(list).table));
    // The assertion checks, in debug builds only, that the catalogue knows the table.
    Q_ASSERT(t);
    return *t;
}

const db::TableDef& headTable() {
    return db::tableDef(u"Tourlistmain");
}

Outcome<QList<TourHead>> readHeads(const db::Database& db, const db::Condition& by) {
    // The heads come back ordered by Tourcode.
    auto rows = db::selectFrom(db, headTable(), by.where, by.params, u"Tourcode"_s);
    if (!rows)
        return Outcome<QList<TourHead>>::failed(rows.error());
    QList<TourHead> out;
    out.reserve(rows->size());
    for (const db::Row& r : std::as_const(*rows))
        out << tourHeadOf(r);
    return out;
}

Outcome<bool> tourExists(const db::Database& db, const QString& code) {
    return db::existsByKey(db, headTable(), {code});
}

Status insertLists(const db::Database& db, const Tour& tour) {
    for (TourList list : allTourLists) {
        const db::TableDef& table = tableOf(list);
        // item restarts at zero for each list, so numbered lists get 1, 2, 3 over the rows
        // actually stored. For example, of three memo rows with a blank second one, the stored
        // rows get Items 1 and 2.
        qint64 item = 0;
        for (const ListRow& values : tour.rows(list)) {
            if (!isStoredRow(list, values))
                continue;
            db::Row row = values;
            // Each line takes the head's code, replacing any Tourcode the row carried.
            row.set(u"Tourcode"_s, tour.head.code);
            if (tourListInfo(list).numbered)
                row.set(u"Item"_s, ++item);
            if (Status s = db::insertRow(db, table, row); !s)
                return s;
        }
    }
    return {};
}

// A tour with its lists, in the order of TourList.
const db::DocumentShape& shape() {
    static const db::DocumentShape s = [] {
        db::DocumentShape shape{&headTable(), "Tourcode", {}};
        for (TourList list : allTourLists) {
            const TourListInfo& info = tourListInfo(list);
            shape.lines.push_back(
                {&tableOf(list), QString::fromLatin1(info.orderBy ? info.orderBy : "Item")});
        }
        return shape;
    }();
    return s;
}

} // namespace

namespace {

// The head's counted columns, read and written as they stand.
constexpr std::pair<const char16_t*, double TourHead::*> kCounts[] = {
    {u"Tourquan", &TourHead::seats},          {u"Tourreader", &TourHead::leaders},
    {u"Tourremain", &TourHead::remaining},    {u"Totalday", &TourHead::days},
    {u"Totalroom", &TourHead::rooms},         {u"Depositrate", &TourHead::depositRate},
    {u"Balancedays", &TourHead::balanceDays},
};

} // namespace

TourHead tourHeadOf(const db::Row& r) {
    TourHead h;
    h.code = r.text(u"Tourcode"_s).trimmed().toUpper();
    h.name = r.text(u"Tourname"_s);
    // The counted columns go through the member-pointer table, so a new count needs one kCounts
    // entry to be both read and written.
    for (const auto& [column, count] : kCounts)
        h.*count = r.number(QString::fromUtf16(column));
    h.type = r.text(u"Tourtype"_s);
    h.begin = r.date(u"Beginday"_s);
    h.end = r.date(u"Endday"_s);
    h.commitCode = r.text(u"Commitcode"_s).trimmed().toUpper();
    h.status = r.text(u"Tourstatus"_s);
    h.version = db::versionOf(r);
    return h;
}

db::Row tourHeadRow(const TourHead& h) {
    db::Row r;
    r.set(u"Tourcode"_s, h.code);
    r.set(u"Tourname"_s, h.name);
    for (const auto& [column, count] : kCounts)
        r.set(QString::fromUtf16(column), h.*count);
    // Type and status are cut to their first character before storing; for example, a type of "12"
    // is stored as "1".
    r.set(u"Tourtype"_s, h.type.left(1));
    r.set(u"Beginday"_s, h.begin);
    r.set(u"Endday"_s, h.end);
    r.set(u"Commitcode"_s, h.commitCode);
    r.set(u"Tourstatus"_s, h.status.left(1));
    // A new tour's version is invalid, so it is left out and no stamp column is written.
    if (h.version.isValid())
        r.set(QString::fromLatin1(db::kStampVersion), h.version);
    return r;
}

// Every head a SELECT on Tourlistmain returns.

const TourListInfo& tourListInfo(TourList list) {
    // The cast relies on the enum values running 0 to 7 in array order.
    return infos()[static_cast<size_t>(list)];
}

QVariant rowValue(const ListRow& row, QStringView column) {
    return row.value(column.toString());
}

QVariant rowValue(const ListRow& row, QLatin1StringView column) {
    return rowValue(row, QStringView(QString(column)));
}

bool isStoredRow(TourList list, const ListRow& row) {
    for (const char* column : tourListInfo(list).required)
        if (rowValue(row, QLatin1StringView(column)).toString().trimmed().isEmpty())
            return false;
    return true;
}

QString checkTour(const Tour& tour) {
    if (tour.head.code.trimmed().isEmpty())
        return tourText::noTourCode;
    const QList<ListRow>& prices = tour.rows(TourList::Price);
    // Only the first price row is checked; later rows without an income code are dropped at save
    // by isStoredRow.
    if (prices.isEmpty() || rowValue(prices.first(), u"Recvcode").toString().trimmed().isEmpty())
        return tourText::noPrice;
    return {};
}

Outcome<> saveNewTour(const db::Database& db, const Tour& tour) {
    if (QString w = checkTour(tour); !w.isEmpty())
        return Outcome<>::refused(w);
    return db::inTransaction(db, [&]() -> Outcome<> {
        // The existence check runs in the same transaction as the insert that follows it.
        auto exists = tourExists(db, tour.head.code);
        if (!exists)
            return Outcome<>::failed(exists.error());
        if (*exists)
            return Outcome<>::refused(tourText::duplicate);
        // A new tour has all its seats free, whatever the screen shows.
        db::Row head = tourHeadRow(tour.head);
        head.set(u"Tourremain"_s, tour.head.seats);
        if (Status s = db::insertRow(db, headTable(), head); !s)
            return s;
        return insertLists(db, tour);
    });
}

Outcome<> saveTourChanges(const db::Database& db, const Tour& tour, std::optional<double> loadedRemaining) {
    if (QString w = checkTour(tour); !w.isEmpty())
        return Outcome<>::refused(w);
    return db::inTransaction(db, [&]() -> Outcome<> {
        // lockStoredHead is given the loaded version and the notStoredForChange text; if it fails,
        // the command returns before any write.
        if (Status s = db::lockStoredHead(db, headTable(), tour.head.code, tour.head.version,
                                          tourText::notStoredForChange);
            !s)
            return s;
        if (loadedRemaining) {
            // Seats sold on another workstation since the load stay sold: only
            // the user's own edit moves the count.
            if (Status s = db::updateRow(db, headTable(), tourHeadRow(tour.head), {u"Tourremain"_s}); !s)
                return s;
            if (Status s = db::addTo(db, headTable(), "Tourremain", tour.head.remaining - *loadedRemaining,
                                     {tour.head.code});
                !s)
                return s;
        } else if (Status s = db::updateRow(db, headTable(), tourHeadRow(tour.head)); !s) {
            return s;
        }
        // The lines are replaced wholesale: all eight lists are deleted and reinserted, which
        // renumbers their Items.
        if (Status s = db::deleteLines(db, shape(), tour.head.code); !s)
            return s;
        return insertLists(db, tour);
    });
}

Outcome<> deleteTour(const db::Database& db, const QString& code, const QVariant& version) {
    if (code.trimmed().isEmpty())
        return Outcome<>::refused(tourText::noTourCode);
    return db::inTransaction(db, [&]() -> Outcome<> {
        return db::removeDocument(db, shape(), code, version, version, tourText::notFound);
    });
}

Outcome<std::optional<TourHead>> findTourHead(const db::Database& db, const QString& code) {
    auto row = db::findByKey(db, headTable(), {code});
    if (!row)
        return Outcome<std::optional<TourHead>>::failed(row.error());
    if (!*row)
        return std::optional<TourHead>();
    return std::optional<TourHead>(tourHeadOf(**row));
}

Outcome<std::optional<Tour>> loadTour(const db::Database& db, const QString& code) {
    return db::documentAs(db::loadDocument(db, shape(), code), [](db::StoredDocument&& d) {
        Tour tour;
        tour.head = tourHeadOf(d.head);
        for (TourList list : allTourLists)
            tour.rows(list) = std::move(d.lines[static_cast<size_t>(list)]);
        return tour;
    });
}

Outcome<QList<TourHead>> searchTours(const db::Database& db, TourSearch by, const QString& text, QDate from,
                                     QDate to) {
    switch (by) {
    case TourSearch::ByDate:
        // ByDate filters on Beginday only, whatever the tour's Endday.
        return readHeads(db, db::between(u"Beginday"_s, from, to));
    case TourSearch::ByName:
        return readHeads(db, db::like(db, u"Tourname"_s, text, db::LikeMatch::Anywhere));
    case TourSearch::ByCode:
        // ByCode, and any value outside the enum, leaves the switch and gets a prefix match on
        // Tourcode.
        break;
    }
    return readHeads(db, db::like(db, u"Tourcode"_s, text, db::LikeMatch::Prefix));
}

Outcome<QList<db::Row>> tourPrices(const db::Database& db, const QString& code) {
    return db::selectWhere(db, tableOf(TourList::Price), "Tourcode", code);
}

} // namespace mer::tours
