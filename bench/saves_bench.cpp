// Saving each kind of document with 10 lines through its service, against
// the same statements, values written in, run as one transaction in the
// back end's own shell (sqlite3 or psql). Everything saved is removed again
// and the counters, seats and stock the saves moved are put back, so the
// sample database is left as it was. The saves write no change history:
// the statements the shell runs are the document's own, and what the history
// adds to a save is bench_history's to measure.
//   bench_saves <address>   sqlite:<file> or postgresql:<conninfo>

#include "benchdb.h"
#include "benchutil.h"

#include "core/runningnumber.h"
#include "db/history.h"
#include "db/record.h"
#include "db/sql.h"
#include "goods/services/goodsdocuments.h"
#include "packages/sale/services/salepackageservice.h"
#include "packages/services/packageservice.h"
#include "services/numbering.h"
#include "tours/cost/services/costservice.h"
#include "tours/roomlist/services/roomlistservice.h"
#include "tours/saletour/services/saletourservice.h"
#include "tours/services/tourprogramme.h"

#include <QCoreApplication>
#include <QDate>
#include <QMap>
#include <QSet>

using namespace Qt::StringLiterals;
using namespace mer;

namespace {

// The one day every document is dated by and every tour programme starts on; a sale's payments and
// a tour's end are counted from it in days.
const QDate kDay(2026, 12, 12);

QString latin(const char* s) {
    return QString::fromLatin1(s);
}

// Builds a record row from column names and values, setting each pair in the order given; a name
// listed twice keeps whatever Row::set leaves for its last value.
db::Row rowOf(std::initializer_list<std::pair<const char16_t*, QVariant>> values) {
    db::Row r;
    for (const auto& [column, value] : values)
        r.set(QString::fromUtf16(column), value);
    return r;
}

// Wraps an amount as a Money value in a QVariant, so rows carry the same type a service would put
// there.
QVariant money(double amount) {
    return QVariant::fromValue(Money::fromDouble(amount));
}

// A bound value written into the statement as the driver would pass it.
QString literal(const QVariant& v) {
    // Invalid and null variants both become NULL, and so do null strings and invalid dates, so an
    // absent value never turns into an empty quoted text.
    if (!v.isValid() || v.isNull())
        return u"NULL"_s;
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString().isNull() ? u"NULL"_s : bench::sqlText(v.toString());
    case QMetaType::QDate:
        return v.toDate().isValid() ? bench::sqlText(v.toDate().toString(Qt::ISODate)) : u"NULL"_s;
    case QMetaType::Double:
        // Seventeen significant digits let the shell read back the exact double that would have
        // been bound, e.g. 0.1 keeps every digit of its binary value.
        return QString::number(v.toDouble(), 'g', 17);
    case QMetaType::Int:
    case QMetaType::LongLong:
        return QString::number(v.toLongLong());
    default:
        return bench::sqlText(v.toString());
    }
}

// The statements of one save as a script: what the record layer and the
// numbering run, each value written in as the record layer binds it.
class Script {
public:
    // With numbering false, draw() writes only the read of the company settings, so the script
    // leaves out the counter work.
    Script(const db::Database& db, bool numbering)
        : m_db(db)
        , m_numbering(numbering) {}

    // The dialect gives the statement that opens a write transaction, so the same script opens the
    // transaction each back end expects.
    Script& begin() {
        m_sql << latin(m_db.dialect().beginWrite) + u';';
        return *this;
    }
    Script& commit() {
        m_sql << u"COMMIT;"_s;
        return *this;
    }
    // numbering::holdNumbers
    Script& hold() {
        // Locks the row of counters with the dialect's FOR UPDATE clause, so each later statement
        // in the transaction runs against counters no other writer can change meanwhile.
        m_sql << u"SELECT COUNT(*) FROM Docno;"_s
              << u"SELECT Saletourrun FROM Docno"_s + latin(m_db.dialect().forUpdate) + u';';
        return *this;
    }
    // db::existsByKey
    Script& exists(const char* table, const QVariantList& key) {
        m_sql << u"SELECT COUNT(*) FROM "_s + latin(table) + where(db::tableDef(table), key) + u';';
        return *this;
    }
    // numbering::drawAtSave, the first number free
    Script& draw(numbering::Kind kind, const QString& number) {
        // The company settings are read whether or not numbering is on; only with numbering on
        // does it count the counter row, raise the kind's counter by one (COALESCE takes a NULL
        // counter as 0, so it becomes 1), read prefix and counter back, and check the given number
        // is not taken yet.
        const numbering::KindInfo& k = numbering::info(kind);
        m_sql << u"SELECT RunningDigit, Rundoc FROM Company;"_s;
        if (!m_numbering)
            return *this;
        const QString counter = latin(k.counterColumn);
        m_sql << u"SELECT COUNT(*) FROM Docno;"_s
              << u"UPDATE Docno SET %1 = COALESCE(%1, 0) + 1;"_s.arg(counter)
              << u"SELECT %1, %2 FROM Docno;"_s.arg(latin(k.prefixColumn), counter)
              << u"SELECT COUNT(*) FROM %1 WHERE %2 = %3;"_s.arg(latin(k.table), latin(k.keyColumn),
                                                                 bench::sqlText(number));
        return *this;
    }
    // db::insertRow: every column of the table, in the catalogue's order
    Script& insert(const char* table, const db::Row& row) {
        // Walks the table's catalogue rather than the row, so a column the row lacks still gets a
        // value: whatever bindValue makes of the missing value for that column's type.
        const db::TableDef& t = db::tableDef(table);
        QStringList names, values;
        for (const db::ColumnDef& c : t.columns) {
            names << latin(c.name);
            values << literal(db::bindValue(c.type, row.value(latin(c.name))));
        }
        m_sql << u"INSERT INTO %1 (%2) VALUES (%3);"_s.arg(latin(table), names.join(u", "_s),
                                                           values.join(u", "_s));
        return *this;
    }
    // A document's rows, each under its number (or code) in `column`.
    Script& insert(const char* table, QList<db::Row> rows, const QString& column, const QString& number) {
        // The rows are taken by value, so stamping the number into each one leaves the caller's
        // list as it was.
        for (db::Row& r : rows) {
            r.set(column, number);
            insert(table, r);
        }
        return *this;
    }
    // db::addTo
    Script& addTo(const char* table, const char* column, double delta, const QVariantList& key) {
        // A relative update: the delta is added to the figure in the database, so a negative delta
        // lowers it, e.g. a delta of -2 on a Tourremain of 30 leaves 28.
        m_sql << u"UPDATE %1 SET %2 = %2 + %3%4;"_s.arg(latin(table), latin(column), literal(delta),
                                                        where(db::tableDef(table), key));
        return *this;
    }
    // One line: the shell times it as a whole.
    QString text() const { return m_sql.join(u' '); }

private:
    // Pairs the table's key columns, in catalogue order, with the key values at the same
    // positions; a key list shorter than the key gives invalid variants for the rest, which
    // bindValue then turns into values for the literals.
    static QString where(const db::TableDef& t, const QVariantList& key) {
        QStringList parts;
        for (size_t i = 0; i < t.key.size(); ++i) {
            const db::ColumnDef* c = db::findColumn(t, latin(t.key[i]));
            parts << latin(t.key[i]) + u" = "_s +
                         literal(db::bindValue(c->type, key.value(static_cast<qsizetype>(i))));
        }
        return u" WHERE "_s + parts.join(u" AND "_s);
    }

    // Held by reference, so the database must outlive the script.
    const db::Database& m_db;
    bool m_numbering;
    QStringList m_sql;
};

// One kind of document: its save through the service under a typed number,
// the same save as a script under another number, the service's delete,
// and the tables (with their number column) the document's rows are in.
struct SaveCase {
    // The name printed with the result line.
    QString name;
    // Saves a fresh document under the given number and yields the number or code it was stored
    // under, which remove() later takes.
    std::function<Outcome<QString>(const QString& number)> save;
    // Returns the one-line script of the same save; it is handed to the shell, not run through the
    // connection.
    std::function<QString(const QString& number)> script;
    // Deletes one document saved through save(), by the value save() yielded.
    std::function<Outcome<>(const QString& number)> remove;
    // Each table the document writes, with the column holding its number; used to check and to
    // delete the shell's rows and to count rows before and after.
    std::vector<std::pair<const char*, const char*>> tables;
};

// Turns a service's outcome into the stored number: on failure the error is carried on unchanged,
// on success the given function picks the number out of the value.
template <typename T, typename F> Outcome<QString> stored(const Outcome<T>& o, F number) {
    if (!o)
        return Outcome<QString>::carry(o);
    return number(*o);
}

// Keeps only whether the outcome succeeded, dropping its value, so every case's remove has the
// same type.
template <typename T> Outcome<> done(const Outcome<T>& o) {
    return o ? Outcome<>::done() : Outcome<>::carry(o);
}

// Times `runs` saves of fresh documents through the service (after one to
// warm up) and as many scripts, prints the medians, and removes what both
// stored.
void timeSave(const QString& address, const db::Database& db, const SaveCase& c, int runs) {
    // Numbers the service's saves BENCH1, BENCH2 and so on; it goes up on every call, so no two
    // saves in one case share a number.
    int n = 0;
    QStringList saved;
    const double ms = bench::medianMs(runs, [&] {
        // A failed save is reported and left out of `saved`, so only documents that were stored
        // are deleted afterwards.
        auto r = c.save(u"BENCH%1"_s.arg(++n));
        if (!r)
            std::fprintf(stderr, "%s: save failed: %s\n", qPrintable(c.name), qPrintable(r.message()));
        else
            saved << *r;
    });
    // sqlite3 times each input line to the millisecond: a line of `batch`
    // saves, divided, gives the time of one. The connection's settings are
    // the program's (a commit in WAL mode without waiting for the disk).
    const QString settings = db.backend() == db::Backend::SQLite
                                 ? u"PRAGMA synchronous=NORMAL; PRAGMA cache_size=-32768; "
                                   u"PRAGMA mmap_size=1073741824;\n"_s
                                 : QString();
    // Fifty saves per shell call: sqlite3 times a line only to the millisecond, so a save of 0.3
    // ms would read as 0 alone, but fifty of them at 15 ms give 15 / 50 = 0.3.
    constexpr int batch = 50;
    std::vector<double> times;
    // The scripts' numbers never repeat across runs: run 0 uses SHELL1 to SHELL50, run 10 uses
    // SHELL501 to SHELL550.
    for (int run = 0; run < runs; ++run) {
        QStringList saves;
        for (int i = 1; i <= batch; ++i)
            saves << c.script(u"SHELL%1"_s.arg(run * batch + i));
        // The settings go before the saves, so they apply to the connection the shell opens for
        // this call.
        times.push_back(bench::shellMs(address, settings + saves.join(u' '), 0) / batch);
    }
    // Sorted so the middle element is the median: with 11 runs it is times[5].
    std::sort(times.begin(), times.end());
    // A statement the shell refused would leave its rows out: every table
    // must hold the shell's rows.
    for (const auto& [table, column] : c.tables) {
        // A failed count is reported the same way as an empty table.
        auto count = db::scalar(
            db, u"SELECT COUNT(*) FROM %1 WHERE %2 LIKE 'SHELL%'"_s.arg(latin(table), latin(column)));
        if (!count || count->toLongLong() == 0)
            std::fprintf(stderr, "%s: the shell stored nothing in %s\n", qPrintable(c.name), table);
    }
    // Prints the service's median next to the shell's.
    bench::result(c.name + u", without its history"_s, ms, times[times.size() / 2], "ms");
    // The service's documents go through its own delete, so whatever that delete undoes for them
    // is undone the program's way.
    for (const QString& number : std::as_const(saved))
        if (auto r = c.remove(number); !r)
            std::fprintf(stderr, "%s: delete of %s failed: %s\n", qPrintable(c.name), qPrintable(number),
                         qPrintable(r.message()));
    // The shell's rows are deleted straight from every table by their number prefix, since the
    // service never saw them; counters and stock they moved are left to main's putBack.
    for (const auto& [table, column] : c.tables)
        if (Status s =
                db::execute(db, u"DELETE FROM %1 WHERE %2 LIKE 'SHELL%'"_s.arg(latin(table), latin(column)));
            !s)
            std::fprintf(stderr, "%s\n", qPrintable(s.error()));
}

// The first `n` codes of a code table, repeated when it holds fewer; made
// up when it holds none.
QStringList codes(const db::Database& db, const char* table, const char* column, int n = 10) {
    // Codes come sorted and trimmed; a failed query adds nothing, and the codes are then made up
    // as for an empty table.
    QStringList found;
    auto q = db::run(db, u"SELECT %1 FROM %2 ORDER BY %1 LIMIT %3"_s.arg(latin(column), latin(table)).arg(n));
    while (q && q->next())
        found << db::text(q->value(0)).trimmed();
    QStringList out;
    // Fills `n` places by cycling through what was found, e.g. 3 codes A, B, C give A, B, C, A, B,
    // C, A, B, C, A for n = 10; with none found the places become X0 to X9.
    for (int i = 0; i < n; ++i)
        out << (found.isEmpty() ? u"X%1"_s.arg(i) : found.at(i % found.size()));
    return out;
}

// A figure the saves move, read before and written back after.
struct Kept {
    QString table, column, keyColumn;
    QVariant key, value;
};

Kept keep(const db::Database& db, const QString& table, const QString& column, const QString& keyColumn = {},
          const QString& key = {}) {
    // Without a key column the figure is read from the table as a whole, which suits a table of
    // one row such as Docno; if the read fails the value stays an empty variant.
    Kept k{table, column, keyColumn, key, {}};
    const QString sql = u"SELECT %1 FROM %2"_s.arg(column, table);
    // The key is bound as a parameter, while table and column names go into the text.
    auto v = keyColumn.isEmpty() ? db::scalar(db, sql)
                                 : db::scalar(db, sql + u" WHERE %1 = ?"_s.arg(keyColumn), {key});
    if (v)
        k.value = *v;
    return k;
}

void putBack(const db::Database& db, const Kept& k) {
    // Writes back what keep() read, with the same key, so the figure is the one from before the
    // saves however many shell and service saves moved it.
    const QString sql = u"UPDATE %1 SET %2 = ?"_s.arg(k.table, k.column);
    Status s = k.keyColumn.isEmpty()
                   ? db::execute(db, sql, {k.value})
                   : db::execute(db, sql + u" WHERE %1 = ?"_s.arg(k.keyColumn), {k.value, k.key});
    if (!s)
        std::fprintf(stderr, "%s\n", qPrintable(s.error()));
}

// The codes taken from the sample database.
struct Sample {
    // The existing tour the sales, cost sheets, rooming lists and souvenir issues refer to.
    tours::TourHead tour;
    QStringList customers, income, costs, cities, goods, souvenirs, prices;
    QString supplier, person, package;
};

// ---- the documents -------------------------------------------------------

tours::Tour tourProgramme(const Sample& s, const QString& code) {
    // Thirty seats, all still free, over five days; the code is the number the bench hands in.
    tours::Tour t;
    t.head.code = code;
    t.head.name = u"ทัวร์ทดสอบความเร็ว"_s;
    t.head.seats = 30;
    t.head.remaining = 30;
    t.head.begin = kDay;
    t.head.end = kDay.addDays(4);
    t.head.days = 5;
    t.head.rooms = 15;
    // Four memo lines, three prices taken from the first three income codes, and three cities from
    // the first three city codes.
    for (int i = 0; i < 4; ++i)
        t.rows(tours::TourList::Memo) << tours::ListRow{{u"Tourmemo"_s, u"วันที่ %1 เที่ยวชมเมือง"_s.arg(i + 1)}};
    for (int i = 0; i < 3; ++i)
        t.rows(tours::TourList::Price) << tours::ListRow{{u"Recvcode"_s, s.income.at(i)},
                                                         {u"Recvdes"_s, u"ราคาขายที่ %1"_s.arg(i + 1)},
                                                         {u"Tourprice"_s, 25000.0 + i * 1000}};
    for (int i = 0; i < 3; ++i)
        t.rows(tours::TourList::City) << tours::ListRow{{u"Citycode"_s, s.cities.at(i)},
                                                        {u"Citydes"_s, u"เมืองที่ %1"_s.arg(i + 1)},
                                                        {u"Countrycode"_s, u"JP"_s},
                                                        {u"Countrydes"_s, u"ญี่ปุ่น"_s}};
    return t;
}

QString tourProgrammeScript(const db::Database& db, bool numbering, const tours::Tour& t) {
    Script sql(db, numbering);
    // The key check runs before any insert, as the service would check that the code is still
    // free.
    sql.begin().exists("Tourlistmain", {t.head.code});
    db::Row head = tours::tourHeadRow(t.head);
    // A new programme has all its seats free, so the remaining seats are set to the number of
    // seats.
    head.set(u"Tourremain"_s, t.head.seats);
    sql.insert("Tourlistmain", head);
    for (tours::TourList list : tours::allTourLists) {
        // Items restart at 1 for each list, and only lists the catalogue marks as numbered get an
        // Item.
        qint64 item = 0;
        for (const tours::ListRow& values : t.rows(list)) {
            db::Row row = values;
            row.set(u"Tourcode"_s, t.head.code);
            if (tours::tourListInfo(list).numbered)
                row.set(u"Item"_s, ++item);
            sql.insert(tours::tourListInfo(list).table, row);
        }
    }
    return sql.commit().text();
}

tours::TourSale tourSale(const Sample& s, const QString& number) {
    tours::TourSale t;
    // Two seats are sold, and main's putBack restores the free seats of the sample tour that these
    // sales lower.
    t.head = rowOf({{u"Docno", number},
                    {u"Days", kDay},
                    {u"Tourcode", s.tour.code},
                    {u"Tourname", s.tour.name},
                    {u"Tourtype", s.tour.type},
                    {u"Tourquan", s.tour.seats},
                    {u"Beginday", s.tour.begin},
                    {u"Endday", s.tour.end},
                    {u"Salequan", 2.0},
                    {u"Salestatus", u"CNF"_s},
                    {u"Saletaxtype", u"1"_s},
                    {u"Taxrate", 7.0},
                    {u"Arcode", s.customers.first()},
                    {u"Arname", u"คุณทดสอบ ความเร็ว"_s},
                    {u"Personcode", s.person}});
    for (int i = 0; i < 10; ++i)
        t.lines << rowOf({{u"Recvcode", s.income.at(i)},
                          {u"Recvdes", u"รายการที่ %1"_s.arg(i + 1)},
                          {u"Tourprice", money(1000.0 + i)},
                          {u"Quan", 1.0},
                          {u"Amount", money(1000.0 + i)}});
    // Five payments of 500 each, dated ten to six days before the sale day.
    for (int i = 0; i < 5; ++i)
        t.payments.append(
            {kDay.addDays(-10 + i), u"RC%1"_s.arg(i), u"งวดที่ %1"_s.arg(i + 1), Money::fromDouble(500)});
    return t;
}

// Turns the payments into rows with the columns of the payment table; the number is added later by
// Script::insert.
QList<db::Row> paymentRows(const QList<sales::SalePayment>& payments) {
    QList<db::Row> rows;
    for (const sales::SalePayment& p : payments)
        rows << rowOf({{u"Daypay", p.daypay},
                       {u"Refdoc", p.refdoc},
                       {u"Part", p.part},
                       {u"Paymoney", QVariant::fromValue(p.paymoney)}});
    return rows;
}

// sales::storeNew: the numbers held, the number checked and drawn, head,
// lines and payments inserted.
Script& saleScript(Script& sql, const sales::SaleTables& t, const db::Row& head, const QList<db::Row>& lines,
                   const QList<sales::SalePayment>& payments) {
    // The number is the one already in the head; the script checks and draws it but writes the
    // head as given.
    const QString number = head.text(u"Docno"_s);
    // The same order a new sale is stored in: counters locked, number checked, counter drawn, then
    // head before lines and payments, so every row it inserts goes in after the head.
    sql.begin().hold().exists(t.head, {number}).draw(t.kind, number).insert(t.head, head);
    return sql.insert(t.lines, lines, u"Docno"_s, number)
        .insert(t.payments, paymentRows(payments), u"Docno"_s, number);
}

QString tourSaleScript(const db::Database& db, bool numbering, tours::TourSale sale) {
    // Totals are worked out from the lines first, so the head the script inserts carries the same
    // totals the service would store.
    tours::recomputeTotals(sale);
    Script sql(db, numbering);
    // Selling lowers the tour's free seats by the quantity sold, e.g. Salequan 2.0 takes 2 off
    // Tourremain; a batch of 50 shell saves takes off 100.
    saleScript(sql, tours::saleTables, sale.head, sale.lines, sale.payments)
        .addTo("Tourlistmain", "Tourremain", -sale.head.number(u"Salequan"_s),
               {sale.head.text(u"Tourcode"_s)});
    return sql.commit().text();
}

// The head columns a cost sheet and a rooming list take from their tour.
db::Row tourDocumentHead(const Sample& s, const QString& number) {
    // The tour columns are copied from the sample tour, so both documents point at a tour that
    // exists.
    return rowOf({{u"Docno", number},
                  {u"Days", kDay},
                  {u"Tourcode", s.tour.code},
                  {u"Tourname", s.tour.name},
                  {u"Tourtype", s.tour.type},
                  {u"Beginday", s.tour.begin},
                  {u"Endday", s.tour.end},
                  {u"Totalday", s.tour.days}});
}

tours::cost::CostSheet costSheet(const Sample& s, const QString& number) {
    tours::cost::CostSheet c;
    c.head = tourDocumentHead(s, number);
    // Twenty travellers out of the tour's seats, with costs of 20 times the unit cost per line,
    // e.g. 20 × 1500 = 30000 for the first.
    c.head.set(u"Tourquan"_s, s.tour.seats);
    c.head.set(u"Realquan"_s, 20.0);
    c.head.set(u"Sumreduce"_s, money(1000));
    c.head.set(u"Totalpay"_s, money(480000));
    // Six cost lines: the first four of type T, the last two of type C.
    for (int i = 0; i < 6; ++i)
        c.costs << rowOf({{u"Costcode", s.costs.at(i)},
                          {u"Costdes", u"ค่าใช้จ่ายที่ %1"_s.arg(i + 1)},
                          {u"Part", QString()},
                          {u"Apcode", s.supplier},
                          {u"Apname", u"ผู้จำหน่ายทดสอบ"_s},
                          {u"Costquan", 20.0},
                          {u"Cost", money(1500 + i * 100)},
                          {u"Amountcost", money(20 * (1500 + i * 100))},
                          {u"Costtype", i < 4 ? u"T"_s : u"C"_s}});
    // Four revenue lines of 5 × 24000 = 120000 each.
    for (int i = 0; i < 4; ++i)
        c.revenue << rowOf({{u"Recvcode", s.income.at(i)},
                            {u"Recvdes", u"รายได้ที่ %1"_s.arg(i + 1)},
                            {u"Pricequan", 5.0},
                            {u"Price", money(24000)},
                            {u"Amountprice", money(120000)},
                            {u"Comments", QString()}});
    return c;
}

QString costSheetScript(const db::Database& db, bool numbering, tours::cost::CostSheet c) {
    tours::cost::recomputeTotals(c);
    const QString number = c.head.text(u"Docno"_s);
    Script sql(db, numbering);
    sql.begin()
        .hold()
        .exists("Costhead", {number})
        .draw(numbering::Kind::Cost, number)
        .insert("Costhead", c.head);
    sql.insert("Costdetail", c.costs, u"Docno"_s, number)
        .insert("Pricedetail", c.revenue, u"Docno"_s, number);
    return sql.commit().text();
}

tours::roomlist::RoomList roomList(const Sample& s, const QString& number) {
    tours::roomlist::RoomList r;
    r.head = tourDocumentHead(s, number);
    // Sets the traveller counts and the tour leader's and agency's columns on top of the tour
    // columns.
    for (const auto& [column, value] : {std::pair{u"Totalperson"_s, QVariant(10.0)},
                                        {u"Adult"_s, 10.0},
                                        {u"Tourreadername"_s, u"หัวหน้าทัวร์ทดสอบ"_s},
                                        {u"Agencycode"_s, s.supplier},
                                        {u"Agencyname"_s, u"ตัวแทนทดสอบ"_s}})
        r.head.set(column, value);
    // Ten travellers, two to a room: i / 2 + 1 puts travellers 1 and 2 in room 1 and travellers 9
    // and 10 in room 5.
    for (int i = 0; i < 10; ++i)
        r.lines << rowOf({{u"Itemcode", qint64(i + 1)},
                          {u"Arcode", s.customers.at(i)},
                          {u"ArnameT", u"ผู้เดินทางที่ %1"_s.arg(i + 1)},
                          {u"Artitleeng", u"MR."_s},
                          {u"Arfirstname", u"TRAVELLER"_s},
                          {u"Arfamilyname", u"NUMBER %1"_s.arg(i + 1)},
                          {u"Nationality", u"THAI"_s},
                          {u"Passportno", u"AA%1"_s.arg(1000000 + i)},
                          {u"Passportexpire", u"01/01/2030"_s},
                          {u"Roomno", QString::number(i / 2 + 1)}});
    return r;
}

QString roomListScript(const db::Database& db, bool numbering, const tours::roomlist::RoomList& r) {
    const QString number = r.head.text(u"Docno"_s);
    Script sql(db, numbering);
    // No totals are worked out here; the head and lines go in as built.
    sql.begin().hold().exists("Roomlisthead", {number}).draw(numbering::Kind::Roomlist, number);
    sql.insert("Roomlisthead", r.head);
    sql.insert("Roomlistdetail", r.lines, u"Docno"_s, number);
    return sql.commit().text();
}

// A package and one supplier's price list for it: two saves.
struct PackageWithPrices {
    // The package is stored first and the price list after it, each in its own save.
    packages::Package package;
    packages::PriceList prices;
};

PackageWithPrices package(const Sample& s, const QString& code) {
    PackageWithPrices p;
    // The code the bench hands in is the package's key, so every save needs a new code.
    p.package.head = rowOf({{u"Packagecode", code},
                            {u"Packagename", u"แพ็กเกจทดสอบความเร็ว"_s},
                            {u"Packagetime1", u"3 วัน 2 คืน"_s},
                            {u"Packagestatus", u"N"_s}});
    for (int i = 0; i < 10; ++i)
        p.package.memo << rowOf(
            {{u"Item", qint64(i + 1)}, {u"Packagememo", u"รายละเอียดบรรทัดที่ %1"_s.arg(i + 1)}});
    for (int i = 0; i < 3; ++i)
        p.package.cities << rowOf({{u"Citycode", s.cities.at(i)},
                                   {u"Citydes", u"เมืองที่ %1"_s.arg(i + 1)},
                                   {u"Countrycode", u"TH"_s},
                                   {u"Countrydes", u"ไทย"_s}});
    // The price list's key is the package and the supplier together, so one list per supplier and
    // package.
    p.prices.head = rowOf({{u"Packagecode", code}, {u"Apcode", s.supplier}, {u"Apname", u"ผู้จำหน่ายทดสอบ"_s}});
    for (int i = 0; i < 10; ++i)
        p.prices.lines << rowOf({{u"Apcode", s.supplier},
                                 {u"Pricecode", s.prices.at(i)},
                                 {u"Part", u"ห้องพักแบบที่ %1"_s.arg(i + 1)},
                                 {u"Cost", money(1800 + i * 100)},
                                 {u"Price", money(2500 + i * 100)}});
    return p;
}

QString packageScript(const db::Database& db, bool numbering, const PackageWithPrices& p) {
    const QString code = p.package.head.text(u"Packagecode"_s);
    const QString apcode = p.prices.head.text(u"Apcode"_s);
    Script sql(db, numbering);
    // The package itself takes no running number, so after the lock only its code is checked
    // before the inserts.
    sql.begin().hold().exists("Packagemain", {code}).insert("Packagemain", p.package.head);
    sql.insert("Packagememo", p.package.memo, u"Packagecode"_s, code)
        .insert("Packagecity", p.package.cities, u"Packagecode"_s, code);
    // The first transaction is closed here and a second opened, as the service makes two saves;
    // the shell still gets both as one line.
    sql.commit();
    // The second save checks that the package exists and that this supplier has no price list for
    // it yet.
    sql.begin().hold().exists("Packagemain", {code}).exists("Packagepricehead", {code, apcode});
    sql.insert("Packagepricehead", p.prices.head);
    return sql.insert("Packagepricedetail", p.prices.lines, u"Packagecode"_s, code).commit().text();
}

packages::PackageSale packageSale(const Sample& s, const QString& number) {
    packages::PackageSale p;
    p.head = rowOf({{u"Docno", number},
                    {u"Days", kDay},
                    {u"Packagecode", s.package},
                    {u"Packagename", u"แพ็กเกจทดสอบ"_s},
                    {u"Arcode", s.customers.first()},
                    {u"Arname", u"คุณทดสอบ ความเร็ว"_s},
                    {u"Saletaxtype", u"1"_s},
                    {u"Taxrate", 7.0},
                    {u"Personcode", s.person}});
    // Each line sells two of a price code: Amount is 2 × (2500 + 10 × i) and Amountcost 2 × 1800 =
    // 3600.
    for (int i = 0; i < 10; ++i)
        p.lines << rowOf({{u"Item", qint64(i + 1)},
                          {u"Apcode", s.supplier},
                          {u"Pricecode", s.prices.at(i)},
                          {u"Part", u"ห้องพักแบบที่ %1"_s.arg(i + 1)},
                          {u"Quan", 2.0},
                          {u"Cost", money(1800)},
                          {u"Price", money(2500 + i * 10)},
                          {u"Amount", money(2 * (2500 + i * 10))},
                          {u"Amountcost", money(3600)}});
    for (int i = 0; i < 3; ++i)
        p.payments.append(
            {kDay.addDays(-5 + i), u"RC%1"_s.arg(i), u"งวดที่ %1"_s.arg(i + 1), Money::fromDouble(5000)});
    return p;
}

// Totals first, then the shared sale steps; a package sale changes no other figure, so nothing is
// added after the payments.
QString packageSaleScript(const db::Database& db, bool numbering, packages::PackageSale p) {
    packages::recomputeTotals(p);
    Script sql(db, numbering);
    return saleScript(sql, packages::packageSaleTables, p.head, p.lines, p.payments).commit().text();
}

goods::Document goodsDocument(const Sample& s, goods::DocumentKind kind, const QString& number) {
    goods::Document d;
    // A goods sale has its own head and its lines carry stock codes; receipts and issues share a
    // head and souvenir lines.
    if (kind == goods::DocumentKind::Sale) {
        d.head = rowOf({{u"Docno", number},
                        {u"Days", kDay},
                        {u"Arcode", s.customers.first()},
                        {u"Arname", u"คุณทดสอบ ความเร็ว"_s},
                        {u"Saletaxtype", u"1"_s},
                        {u"Taxrate", 7.0},
                        {u"Paytype", u"1"_s},
                        {u"Personcode", s.person}});
        for (int i = 0; i < 10; ++i)
            d.lines << rowOf({{u"Item", qint64(i + 1)},
                              {u"Stcode", s.goods.at(i)},
                              {u"Stdes", u"สินค้าที่ %1"_s.arg(i + 1)},
                              {u"Stcount", u"ชิ้น"_s},
                              {u"Quan", 3.0},
                              {u"Cost", money(80)},
                              {u"Price", money(120 + i)},
                              {u"Amountcost", money(240)},
                              {u"Amount", money(3 * (120 + i))}});
        return d;
    }
    d.head = rowOf({{u"Docno", number}, {u"Days", kDay}, {u"Personcode", s.person}});
    // Only an issue names the tour and the people it is for.
    if (kind == goods::DocumentKind::Issue) {
        d.head.set(u"Tourcode"_s, s.tour.code);
        d.head.set(u"Tourname"_s, s.tour.name);
        d.head.set(u"Totalperson"_s, 20.0);
    }
    for (int i = 0; i < 10; ++i)
        d.lines << rowOf({{u"Surcode", s.souvenirs.at(i)},
                          {u"Surdes", u"ของที่ระลึกที่ %1"_s.arg(i + 1)},
                          {u"Surcount", u"ชิ้น"_s},
                          {u"Surcost", money(45)},
                          {u"Surquan", 20.0},
                          {u"Suramount", money(900)}});
    return d;
}

QString goodsScript(const db::Database& db, bool numbering, const goods::DocumentDef& def,
                    goods::Document d) {
    // Totals are worked out before the script is built, so the head carries them.
    goods::recomputeTotals(def, d);
    const QString number = d.head.text(u"Docno"_s);
    Script sql(db, numbering);
    sql.begin()
        .hold()
        .exists(def.headTable, {number})
        .draw(def.numbering, number)
        .insert(def.headTable, d.head)
        .insert(def.lineTable, d.lines, u"Docno"_s, number);
    // One relative update per souvenir, in code order.
    QMap<QString, double> moves;
    // Quantities are summed per souvenir code after trimming and upper-casing, so two lines of the
    // same code become one update, and QMap keeps the codes sorted.
    for (const db::Row& l : std::as_const(d.lines))
        if (def.stock != 0)
            moves[l.text(u"Surcode"_s).trimmed().toUpper()] += def.stock * l.number(u"Surquan"_s);
    for (auto it = moves.constBegin(); it != moves.constEnd(); ++it)
        sql.addTo("surcode", "surquan", it.value(), {it.key()});
    return sql.commit().text();
}

std::vector<SaveCase> saveCases(const db::Database& db, const Sample& s, bool numbering) {
    // Picks the stored number out of a service's result for the saves that return a record.
    auto number = [](const auto& r) {
        return r.docno;
    };
    std::vector<SaveCase> cases;
    // The service stores a programme under its code, so the code built from the number is what is
    // deleted later.
    cases.push_back(
        {u"save a tour programme, 4 description lines, 3 prices and 3 cities"_s,
         [&](const QString& n) {
             const tours::Tour t = tourProgramme(s, n);
             return stored(tours::saveNewTour(db, t), [&](auto) { return t.head.code; });
         },
         [&, numbering](const QString& n) { return tourProgrammeScript(db, numbering, tourProgramme(s, n)); },
         [&](const QString& n) { return tours::deleteTour(db, n); },
         {{"Tourlistmain", "Tourcode"},
          {"TourlistMemo", "Tourcode"},
          {"Tourlistprice", "Tourcode"},
          {"Tourlistcity", "Tourcode"}}});
    cases.push_back(
        {u"save a tour sale, 10 lines and 5 payments"_s,
         [&](const QString& n) { return stored(tours::saveNew(db, tourSale(s, n)), number); },
         [&, numbering](const QString& n) { return tourSaleScript(db, numbering, tourSale(s, n)); },
         [&](const QString& n) { return done(tours::remove(db, n)); },
         {{"Saletourhead", "Docno"}, {"Saletourdetail", "Docno"}, {"Saletourpay", "Docno"}}});
    cases.push_back(
        {u"save a tour cost sheet, 6 cost lines and 4 revenue lines"_s,
         [&](const QString& n) { return stored(tours::cost::saveNew(db, costSheet(s, n)), number); },
         [&, numbering](const QString& n) { return costSheetScript(db, numbering, costSheet(s, n)); },
         [&](const QString& n) { return done(tours::cost::remove(db, n)); },
         {{"Costhead", "Docno"}, {"Costdetail", "Docno"}, {"Pricedetail", "Docno"}}});
    cases.push_back(
        {u"save a rooming list, 10 travellers"_s,
         [&](const QString& n) {
             // The rooming list's save yields the stored number itself, passed on as it is.
             return stored(tours::roomlist::saveNew(db, roomList(s, n)),
                           [](const QString& stored) { return stored; });
         },
         [&, numbering](const QString& n) { return roomListScript(db, numbering, roomList(s, n)); },
         [&](const QString& n) { return done(tours::roomlist::remove(db, n)); },
         {{"Roomlisthead", "Docno"}, {"Roomlistdetail", "Docno"}}});
    cases.push_back({u"save a package, 10 description lines and 3 cities, then a price list of 10 lines"_s,
                     [&](const QString& n) -> Outcome<QString> {
                         const PackageWithPrices p = package(s, n);
                         if (auto r = packages::saveNew(db, p.package); !r)
                             return Outcome<QString>::carry(r);
                         // The price list is kept under the package code, so deleting the package
                         // by that code removes both saves.
                         return stored(packages::savePriceList(db, p.prices), [&](auto) { return n; });
                     },
                     [&, numbering](const QString& n) { return packageScript(db, numbering, package(s, n)); },
                     [&](const QString& n) { return packages::remove(db, n); },
                     {{"Packagemain", "Packagecode"},
                      {"Packagememo", "Packagecode"},
                      {"Packagecity", "Packagecode"},
                      {"Packagepricehead", "Packagecode"},
                      {"Packagepricedetail", "Packagecode"}}});
    cases.push_back(
        {u"save a package sale, 10 lines and 3 payments"_s,
         [&](const QString& n) { return stored(packages::saveSale(db, packageSale(s, n)), number); },
         [&, numbering](const QString& n) { return packageSaleScript(db, numbering, packageSale(s, n)); },
         [&](const QString& n) { return done(packages::removeSale(db, n)); },
         {{"Salepackagehead", "Docno"}, {"Salepackagedetail", "Docno"}, {"Salepackagepay", "Docno"}}});
    // One case per goods kind, each using the definition of its own tables, numbering and stock
    // factor.
    for (const auto& [kind, name] :
         {std::pair{goods::DocumentKind::Sale, u"save a goods sale, 10 lines"_s},
          std::pair{goods::DocumentKind::Receipt, u"save a souvenir receipt, 10 lines"_s},
          std::pair{goods::DocumentKind::Issue, u"save a souvenir issue, 10 lines"_s}}) {
        const goods::DocumentDef& def = goods::documentDef(kind);
        cases.push_back({name,
                         [&, kind = kind](const QString& n) {
                             return stored(goods::saveNew(db, def, goodsDocument(s, kind, n)), number);
                         },
                         [&, kind = kind, numbering](const QString& n) {
                             return goodsScript(db, numbering, def, goodsDocument(s, kind, n));
                         },
                         [&](const QString& n) { return done(goods::remove(db, def, n)); },
                         {{def.headTable, "Docno"}, {def.lineTable, "Docno"}}});
    }
    return cases;
}

} // namespace

int main(int argc, char** argv) {
    // The Qt application object exists before any database work.
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_saves <sqlite:file | postgresql:conninfo>\n");
        return 2;
    }
    const QString address = QString::fromLocal8Bit(argv[1]);
    db::Database db = bench::openAddress(address);
    // An odd number of runs, so the median is one measured value.
    const int runs = 11;
    // Saves write no change history, so both paths run the same statements.
    db::history::setRecording(false);

    Sample s;
    // The tour with the smallest code stands for the sample; a failed query becomes a failed
    // lookup, and no tour and a failed lookup end the same way.
    auto tour = db::scalar(db, u"SELECT MIN(Tourcode) FROM Tourlistmain"_s);
    auto head = tour ? tours::findTourHead(db, db::text(*tour))
                     : Outcome<std::optional<tours::TourHead>>::failed(tour.error());
    if (!head || !*head) {
        std::fprintf(stderr, "the database holds no tour\n");
        return 1;
    }
    s.tour = **head;
    // Codes are taken from the database so the documents point at customers, income and cost
    // items, cities, goods, souvenirs and price codes that exist.
    s.customers = codes(db, "Arcode", "Arcode");
    s.income = codes(db, "recvcode", "recvcode");
    s.costs = codes(db, "costcode", "costcode");
    s.cities = codes(db, "citycode", "citycode");
    s.goods = codes(db, "stcode", "stcode");
    s.souvenirs = codes(db, "surcode", "surcode");
    s.prices = codes(db, "Packagepricecode", "Packagepricecode");
    // Asking for one code still yields one even from an empty table, since codes() then makes one
    // up.
    s.supplier = codes(db, "Apcode", "Apcode", 1).first();
    s.person = codes(db, "Personcode", "Personcode", 1).first();
    s.package = codes(db, "Packagemain", "Packagecode", 1).first();

    auto rundoc = db::scalar(db, u"SELECT Rundoc FROM Company"_s);
    // Whether documents take running numbers comes from the company settings; without them the
    // text given is empty.
    const bool numbering = numberingOn(rundoc ? db::text(*rundoc) : QString(), true);

    // What the saves move besides their own rows.
    std::vector<Kept> kept;
    // Every counter is read before any save, since both the service and the scripts raise them.
    for (numbering::Kind k : numbering::allKinds())
        kept.push_back(keep(db, u"Docno"_s, latin(numbering::info(k).counterColumn)));
    // The sample tour's free seats, which tour sales lower.
    kept.push_back(keep(db, u"Tourlistmain"_s, u"Tourremain"_s, u"Tourcode"_s, s.tour.code));
    // Each souvenir code only once, since the list repeats codes when the table holds fewer than
    // ten.
    for (const QString& code : QSet<QString>(s.souvenirs.begin(), s.souvenirs.end()))
        kept.push_back(keep(db, u"surcode"_s, u"surquan"_s, u"surcode"_s, code));

    // Built only once the sample is filled in, as the cases read it by reference.
    const std::vector<SaveCase> cases = saveCases(db, s, numbering);
    // The rows of every table a save writes, counted before and after.
    QMap<QString, qint64> rows;
    // A failed count gives -1, which can then only match another failed count.
    auto count = [&](const QString& table) {
        auto n = db::scalar(db, u"SELECT COUNT(*) FROM "_s + table);
        return n ? n->toLongLong() : -1;
    };
    // A table named by more than one case is counted once, under its name.
    for (const SaveCase& c : cases)
        for (const auto& [table, column] : c.tables)
            rows[latin(table)] = count(latin(table));

    // The cases run one after another, each deleting its own rows before the next starts.
    for (const SaveCase& c : cases)
        timeSave(address, db, c, runs);

    // The figures go back after all the cases, once every save that moves them is done.
    for (const Kept& k : kept)
        putBack(db, k);
    // Any table whose row count differs from before is reported, so rows a delete missed show up.
    for (auto it = rows.constBegin(); it != rows.constEnd(); ++it)
        if (const qint64 now = count(it.key()); now != it.value())
            std::fprintf(stderr, "%s held %lld rows and holds %lld\n", qPrintable(it.key()), it.value(), now);
    // Closed before the application object goes out of scope.
    db.close();
    return 0;
}
