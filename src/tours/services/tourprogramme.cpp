#include "tours/services/tourprogramme.h"

#include "db/catalogue.h"
#include "db/cursor.h"
#include "db/sql.h"

#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace mer::tours {

namespace {

const std::array<TourListInfo, tourListCount>& infos() {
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
    Q_ASSERT(t);
    return *t;
}

// "INSERT INTO T (a, b, …) VALUES (?, ?, …)" from the catalogue: fixed text,
// every value bound.
QString insertStatement(const db::TableDef& table) {
    const QStringList cols = db::columnNames(table);
    QStringList marks;
    for (qsizetype i = 0; i < cols.size(); ++i)
        marks << u"?"_s;
    return u"INSERT INTO "_s + QLatin1StringView(table.name) + u" ("_s + cols.join(u", "_s) +
           u") VALUES ("_s + marks.join(u", "_s) + u")"_s;
}

QVariant bindable(db::ColumnType type, const QVariant& v) {
    switch (type) {
    case db::ColumnType::Code:
        return v.isNull() ? QString() : v.toString().trimmed().toUpper();
    case db::ColumnType::Text:
        return v.isNull() ? QString() : v.toString();
    case db::ColumnType::Money:
        return db::param(Money::fromDouble(v.toDouble()));
    case db::ColumnType::Quantity:
        return v.toDouble();
    case db::ColumnType::Integer:
        return v.toLongLong();
    case db::ColumnType::Date:
        return db::param(v.toDate());
    }
    return v;
}

ListRow readRow(const QSqlQuery& q, const db::TableDef& table) {
    ListRow row;
    const QSqlRecord rec = q.record();
    for (const db::ColumnDef& c : table.columns) {
        const QString name = QString::fromLatin1(c.name);
        const int i = rec.indexOf(name);
        const QVariant v = i < 0 ? QVariant() : q.value(i);
        switch (c.type) {
        case db::ColumnType::Code:
        case db::ColumnType::Text:
            row.insert(name, db::text(v));
            break;
        case db::ColumnType::Money:
            row.insert(name, db::money(v).toDouble());
            break;
        case db::ColumnType::Quantity:
            row.insert(name, db::number(v));
            break;
        case db::ColumnType::Integer:
            row.insert(name, static_cast<qint64>(db::number(v)));
            break;
        case db::ColumnType::Date:
            row.insert(name, db::date(v));
            break;
        }
    }
    return row;
}

// The positions of the head's columns in a "SELECT *" on Tourlistmain,
// resolved once per statement rather than by name for every value.
struct HeadColumns {
    explicit HeadColumns(const db::Cursor& c)
        : code(c.indexOf(u"Tourcode"))
        , name(c.indexOf(u"Tourname"))
        , seats(c.indexOf(u"Tourquan"))
        , leaders(c.indexOf(u"Tourreader"))
        , remaining(c.indexOf(u"Tourremain"))
        , type(c.indexOf(u"Tourtype"))
        , begin(c.indexOf(u"Beginday"))
        , end(c.indexOf(u"Endday"))
        , days(c.indexOf(u"Totalday"))
        , rooms(c.indexOf(u"Totalroom"))
        , commitCode(c.indexOf(u"Commitcode"))
        , status(c.indexOf(u"Tourstatus")) {}
    int code, name, seats, leaders, remaining, type, begin, end, days, rooms, commitCode, status;
};

TourHead readHead(const db::Cursor& c, const HeadColumns& at) {
    TourHead h;
    h.code = c.text(at.code);
    h.name = c.text(at.name);
    h.seats = db::number(c.value(at.seats));
    h.leaders = db::number(c.value(at.leaders));
    h.remaining = db::number(c.value(at.remaining));
    h.type = c.text(at.type);
    h.begin = db::date(c.value(at.begin));
    h.end = db::date(c.value(at.end));
    h.days = db::number(c.value(at.days));
    h.rooms = db::number(c.value(at.rooms));
    h.commitCode = c.text(at.commitCode);
    h.status = c.text(at.status);
    return h;
}

// Every head a "SELECT *" on Tourlistmain returns.
Result<QList<TourHead>> readHeads(const db::Database& db, const QString& sql, const QVariantList& params) {
    auto c = db::Cursor::open(db, sql, params);
    if (!c)
        return Result<QList<TourHead>>::failure(c.error());
    const HeadColumns at(*c);
    QList<TourHead> out;
    while (c->next())
        out << readHead(*c, at);
    if (!c->error().isEmpty())
        return Result<QList<TourHead>>::failure(c->error());
    return out;
}

Result<bool> tourExists(const db::Database& db, const QString& code) {
    auto v = db::scalar(db, u"SELECT COUNT(*) FROM Tourlistmain WHERE Tourcode = ?"_s, {code});
    if (!v)
        return Result<bool>::failure(v.error());
    return v->toLongLong() > 0;
}

Status insertLists(const db::Database& db, const Tour& tour) {
    for (TourList list : allTourLists) {
        const db::TableDef& table = tableOf(list);
        const QString sql = insertStatement(table);
        qint64 item = 0;
        for (const ListRow& row : tour.rows(list)) {
            if (!isStoredRow(list, row))
                continue;
            ++item;
            QVariantList params;
            for (const db::ColumnDef& c : table.columns) {
                const QString name = QString::fromLatin1(c.name);
                if (name.compare(u"Tourcode"_s, Qt::CaseInsensitive) == 0)
                    params << tour.head.code;
                else if (tourListInfo(list).numbered && name.compare(u"Item"_s, Qt::CaseInsensitive) == 0)
                    params << item;
                else
                    params << bindable(c.type, rowValue(row, name));
            }
            if (Status s = db::execute(db, sql, params); !s)
                return s;
        }
    }
    return {};
}

Status deleteLists(const db::Database& db, const QString& code) {
    for (TourList list : allTourLists) {
        const QString sql =
            u"DELETE FROM "_s + QLatin1StringView(tourListInfo(list).table) + u" WHERE Tourcode = ?"_s;
        if (Status s = db::execute(db, sql, {code}); !s)
            return s;
    }
    return {};
}

QVariantList headParams(const TourHead& h) {
    return {h.name,
            h.seats,
            h.leaders,
            h.type.left(1),
            db::param(h.begin),
            db::param(h.end),
            h.days,
            h.rooms,
            h.commitCode.trimmed().toUpper(),
            h.status.left(1)};
}

Result<QString> failed(const Status& s) {
    return Result<QString>::failure(s.error());
}

} // namespace

const TourListInfo& tourListInfo(TourList list) {
    return infos()[static_cast<size_t>(list)];
}

QVariant rowValue(const ListRow& row, QStringView column) {
    for (auto it = row.constBegin(); it != row.constEnd(); ++it)
        if (column.compare(it.key(), Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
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
    if (prices.isEmpty() || rowValue(prices.first(), u"Recvcode").toString().trimmed().isEmpty())
        return tourText::noPrice;
    return {};
}

Result<QString> saveNewTour(const db::Database& db, const Tour& tour) {
    if (QString w = checkTour(tour); !w.isEmpty())
        return w;
    return db::inTransaction(db, [&]() -> Result<QString> {
        auto exists = tourExists(db, tour.head.code);
        if (!exists)
            return Result<QString>::failure(exists.error());
        if (*exists)
            return tourText::duplicate;
        // A new tour has all its seats free, whatever the screen shows.
        QVariantList params{tour.head.code};
        params << headParams(tour.head);
        params.insert(4, tour.head.seats); // Tourremain follows Tourreader
        if (Status s = db::execute(
                db,
                u"INSERT INTO Tourlistmain (Tourcode, Tourname, Tourquan, Tourreader, Tourremain, "
                "Tourtype, Beginday, Endday, Totalday, Totalroom, Commitcode, Tourstatus) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                params);
            !s)
            return failed(s);
        if (Status s = insertLists(db, tour); !s)
            return failed(s);
        return QString();
    });
}

Result<QString> saveTourChanges(const db::Database& db, const Tour& tour,
                                std::optional<double> loadedRemaining) {
    if (QString w = checkTour(tour); !w.isEmpty())
        return w;
    return db::inTransaction(db, [&]() -> Result<QString> {
        auto exists = tourExists(db, tour.head.code);
        if (!exists)
            return Result<QString>::failure(exists.error());
        if (!*exists)
            return tourText::notStoredForChange;
        QVariantList params = headParams(tour.head);
        QString remaining;
        if (loadedRemaining) {
            // Seats sold on another workstation since the load stay sold: only
            // the user's own edit moves the count.
            remaining = u"Tourremain = Tourremain + ?"_s;
            params.insert(3, tour.head.remaining - *loadedRemaining);
        } else {
            remaining = u"Tourremain = ?"_s;
            params.insert(3, tour.head.remaining);
        }
        params << tour.head.code;
        if (Status s = db::execute(
                db,
                u"UPDATE Tourlistmain SET Tourname = ?, Tourquan = ?, Tourreader = ?, "_s + remaining +
                    u", Tourtype = ?, Beginday = ?, Endday = ?, Totalday = ?, Totalroom = ?, "
                    "Commitcode = ?, Tourstatus = ? WHERE Tourcode = ?"_s,
                params);
            !s)
            return failed(s);
        if (Status s = deleteLists(db, tour.head.code); !s)
            return failed(s);
        if (Status s = insertLists(db, tour); !s)
            return failed(s);
        return QString();
    });
}

Result<QString> deleteTour(const db::Database& db, const QString& code) {
    if (code.trimmed().isEmpty())
        return tourText::noTourCode;
    return db::inTransaction(db, [&]() -> Result<QString> {
        auto exists = tourExists(db, code);
        if (!exists)
            return Result<QString>::failure(exists.error());
        if (!*exists)
            return tourText::notFound;
        if (Status s = db::execute(db, u"DELETE FROM Tourlistmain WHERE Tourcode = ?"_s, {code}); !s)
            return failed(s);
        if (Status s = deleteLists(db, code); !s)
            return failed(s);
        return QString();
    });
}

Result<std::optional<TourHead>> findTourHead(const db::Database& db, const QString& code) {
    auto heads = readHeads(db, u"SELECT * FROM Tourlistmain WHERE Tourcode = ?"_s, {code});
    if (!heads)
        return Result<std::optional<TourHead>>::failure(heads.error());
    if (heads->isEmpty())
        return std::optional<TourHead>();
    return std::optional<TourHead>(heads->first());
}

Result<std::optional<Tour>> loadTour(const db::Database& db, const QString& code) {
    using R = Result<std::optional<Tour>>;
    auto head = findTourHead(db, code);
    if (!head)
        return R::failure(head.error());
    if (!*head)
        return std::optional<Tour>();
    Tour tour;
    tour.head = **head;
    for (TourList list : allTourLists) {
        const TourListInfo& info = tourListInfo(list);
        QString sql = u"SELECT * FROM "_s + QLatin1StringView(info.table) + u" WHERE Tourcode = ?"_s;
        if (info.orderBy)
            sql += u" ORDER BY "_s + QLatin1StringView(info.orderBy);
        else
            sql += u" ORDER BY Item"_s;
        auto q = db::run(db, sql, {tour.head.code});
        if (!q)
            return R::failure(q.error());
        while (q->next())
            tour.rows(list) << readRow(*q, tableOf(list));
    }
    return std::optional<Tour>(std::move(tour));
}

Result<QList<TourHead>> searchTours(const db::Database& db, TourSearch by, const QString& text, QDate from,
                                    QDate to) {
    switch (by) {
    case TourSearch::ByDate:
        return readHeads(db, u"SELECT * FROM Tourlistmain WHERE Beginday BETWEEN ? AND ? ORDER BY Tourcode"_s,
                         {db::param(from), db::param(to)});
    case TourSearch::ByName:
        return readHeads(db,
                         u"SELECT * FROM Tourlistmain WHERE "_s + db.dialect().like(u"Tourname"_s) +
                             u" ORDER BY Tourcode"_s,
                         {QString(u'%' + text + u'%')});
    case TourSearch::ByCode:
        break;
    }
    return readHeads(db,
                     u"SELECT * FROM Tourlistmain WHERE "_s + db.dialect().like(u"Tourcode"_s) +
                         u" ORDER BY Tourcode"_s,
                     {QString(text + u'%')});
}

Result<QList<ListRow>> tourPrices(const db::Database& db, const QString& code) {
    auto q = db::run(db, u"SELECT * FROM Tourlistprice WHERE Tourcode = ?"_s, {code});
    if (!q)
        return Result<QList<ListRow>>::failure(q.error());
    QList<ListRow> out;
    while (q->next())
        out << readRow(*q, tableOf(TourList::Price));
    return out;
}

Result<std::optional<ListRow>> findCode(const db::Database& db, CodeTable table, const QString& code) {
    using R = Result<std::optional<ListRow>>;
    const char* name = nullptr;
    switch (table) {
    case CodeTable::Income:
        name = "recvcode";
        break;
    case CodeTable::City:
        name = "citycode";
        break;
    case CodeTable::Country:
        name = "countrycode";
        break;
    case CodeTable::Staff:
        name = "Personcode";
        break;
    case CodeTable::Supplier:
        name = "Apcode";
        break;
    case CodeTable::Commission:
        name = "commitcode";
        break;
    }
    const db::TableDef* def = db::findTable(QString::fromLatin1(name));
    if (!def || code.trimmed().isEmpty())
        return std::optional<ListRow>();
    // The key column shares the table's name; both are fixed catalogue text.
    const QString key = QString::fromLatin1(def->key.front());
    auto q = db::run(db, u"SELECT * FROM "_s + QLatin1StringView(def->name) + u" WHERE "_s + key + u" = ?"_s,
                     {code.trimmed().toUpper()});
    if (!q)
        return R::failure(q.error());
    if (!q->next())
        return std::optional<ListRow>();
    return std::optional<ListRow>(readRow(*q, *def));
}

} // namespace mer::tours
