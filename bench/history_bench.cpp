// The change history's cost: a tour sale of 10 lines and 5 payments saved,
// 3 of its lines changed, and deleted, each through the service with the
// history and without it (limit: 1.3 times without). Then the history of
// the large sample database, every document written once and a tenth of
// them changed: its size, and the time to read one document's history
// (limit: 100 ms).
//
//   bench_history <sqlite:file | postgresql:conninfo>

#include "benchdb.h"
#include "benchutil.h"

#include "db/history.h"
#include "db/record.h"
#include "db/select.h"
#include "db/sql.h"
#include "tours/saletour/services/saletourservice.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;
using namespace mer;

namespace {

// Always returns exactly n codes, cycling through the trimmed first-column values: found A and B
// with n = 3 gives A, B, A. When the query fails or finds nothing, the codes are X0, X1 and so on.
QStringList firstCodes(const db::Database& db, const QString& sql, int n) {
    QStringList found;
    auto q = db::run(db, sql);
    while (q && q->next())
        found << db::text(q->value(0)).trimmed();
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << (found.isEmpty() ? u"X%1"_s.arg(i) : found.at(i % found.size()));
    return out;
}

QVariant money(double value) {
    return QVariant::fromValue(Money::fromDouble(value));
}

// Builds a sale dated today with quantity 2, ten lines whose amounts run from 1000 to 1009, and
// five payments of 500; income must hold at least ten codes, which firstCodes with n = 10 ensures.
tours::TourSale sale(const QString& number, const QString& tour, const QString& customer,
                     const QStringList& income) {
    tours::TourSale t;
    t.head = {{u"Docno"_s, number}, {u"Days"_s, QDate::currentDate()}, {u"Tourcode"_s, tour},
              {u"Salequan"_s, 2.0}, {u"Salestatus"_s, u"CNF"_s},       {u"Saletaxtype"_s, u"1"_s},
              {u"Taxrate"_s, 7.0},  {u"Arcode"_s, customer},           {u"Arname"_s, u"คุณทดสอบ"_s}};
    for (int i = 0; i < 10; ++i)
        t.lines << db::Row{{u"Recvcode"_s, income.at(i)},
                           {u"Recvdes"_s, u"รายการที่ %1"_s.arg(i + 1)},
                           {u"Tourprice"_s, money(1000.0 + i)},
                           {u"Quan"_s, 1.0},
                           {u"Amount"_s, money(1000.0 + i)}};
    for (int i = 0; i < 5; ++i)
        t.payments.append(
            {QDate::currentDate(), u"RC%1"_s.arg(i), u"งวดที่ %1"_s.arg(i + 1), Money::fromDouble(500)});
    return t;
}

// Milliseconds for each of the three service calls.
struct Times {
    double save = 0, change = 0, remove = 0;
};

// Median times of the three commands over `runs` sales.
Times timeSales(const db::Database& db, const QString& prefix, const QString& tour, const QString& customer,
                const QStringList& income, int runs) {
    std::vector<double> saves, changes, removes;
    // Runs runs + 1 times, and run 0 is dropped as a warm-up, so runs = 15 leaves 15 samples of
    // each; a failed save skips that run's samples.
    for (int i = 0; i <= runs; ++i) {
        // Numbers such as HBNO0 to HBNO15 keep the run without history apart from the run with it,
        // which uses the HBYES prefix.
        tours::TourSale s = sale(prefix + QString::number(i), tour, customer, income);
        QElapsedTimer t;
        t.start();
        auto saved = tours::saveNew(db, s);
        const double save = t.nsecsElapsed() / 1e6;
        if (!saved) {
            std::fprintf(stderr, "save: %s\n", qPrintable(saved.message()));
            continue;
        }
        // With numbering on, the sale is stored under the number drawn.
        s.head.set(u"Docno"_s, saved->docno);
        const QString number = saved->docno;
        for (int line = 0; line < 3; ++line)
            s.lines[line * 3].set(u"Quan"_s, 2.0),
                s.lines[line * 3].set(u"Amount"_s, money(2 * (1000.0 + line * 3)));
        t.restart();
        auto changed = tours::saveChanges(db, s);
        const double change = t.nsecsElapsed() / 1e6;
        if (!changed)
            std::fprintf(stderr, "change: %s\n", qPrintable(changed.message()));
        t.restart();
        // Deleting under the stored number leaves the tables as they were before the run, so each
        // sale starts from the same state.
        auto removed = tours::remove(db, number);
        const double remove = t.nsecsElapsed() / 1e6;
        if (!removed)
            std::fprintf(stderr, "delete: %s\n", qPrintable(removed.message()));
        if (i == 0) // warming up
            continue;
        saves.push_back(save);
        changes.push_back(change);
        removes.push_back(remove);
    }
    // For an even count this picks the upper of the two middle values.
    const auto median = [](std::vector<double>& v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    return {median(saves), median(changes), median(removes)};
}

// The documents of the sample data and their line tables.
struct Shape {
    const char* head;
    // The column of the head that each line table also holds, used to match lines to their head.
    const char* key;
    std::vector<const char*> lines;
};
// Each head table is paired with its key column and the line tables read under that key.
const std::vector<Shape> kShapes = {
    {"Tourlistmain", "Tourcode", {"Tourlistprice", "Tourlistcity", "TourlistMemo"}},
    {"Saletourhead", "Docno", {"Saletourdetail", "Saletourpay"}},
    {"Costhead", "Docno", {"Costdetail", "Pricedetail"}},
    {"Roomlisthead", "Docno", {"Roomlistdetail"}},
    {"Packagemain", "Packagecode", {"Packagememo", "Packagecity"}},
    {"Salepackagehead", "Docno", {"Salepackagedetail", "Salepackagepay"}},
    {"Salehead", "Docno", {"Saledetail"}},
    {"Surinhead", "Docno", {"Surindetail"}},
    {"Surouthead", "Docno", {"Suroutdetail"}},
};

// Writes the history of every document as if each had been typed once, and
// of a tenth of them changed once: one entry per document, in transactions
// of many documents. What it reads it only notes, it writes no record.
const QString kSampleSource = u"bench_history: sample data"_s;

// For each shape, reads every head and every line row and groups the lines by key text, then
// writes the inserts and the changes in transactions of at most 500 heads; the return value counts
// heads, including those in transactions that failed.
qint64 writeDocumentHistory(const db::Database& db) {
    const db::history::Source source(kSampleSource);
    qint64 documents = 0;
    for (const Shape& shape : kShapes) {
        const db::TableDef& head = db::tableDef(shape.head);
        auto heads = db::selectFrom(db, head);
        // When the heads cannot be read, the whole shape is skipped and its documents are not
        // counted.
        if (!heads) {
            std::fprintf(stderr, "%s\n", qPrintable(heads.error()));
            continue;
        }
        // Lines are grouped by key text, so each head finds its lines in one lookup; a line table
        // that cannot be read adds none.
        QHash<QString, QList<std::pair<const db::TableDef*, db::Row>>> lines;
        for (const char* table : shape.lines) {
            const db::TableDef& t = db::tableDef(table);
            auto rows = db::selectFrom(db, t);
            if (rows)
                for (const db::Row& r : std::as_const(*rows))
                    lines[r.text(QString::fromLatin1(shape.key))] << std::pair{&t, r};
        }
        // 1,234 heads, for example, give the ranges 0–499, 500–999 and 1000–1233.
        constexpr qsizetype kChunk = 500;
        for (qsizetype from = 0; from < heads->size(); from += kChunk) {
            const Status written = db::inTransaction(db, [&]() -> Status {
                // Called first inside each transaction, before anything is noted in it.
                db::history::entryPerRecord(db);
                for (qsizetype i = from; i < qMin(heads->size(), from + kChunk); ++i) {
                    const db::Row& h = heads->at(i);
                    db::history::noteInsert(db, head, db::bindValues(head, h));
                    for (const auto& [table, row] : lines.value(h.text(QString::fromLatin1(shape.key))))
                        db::history::noteInsert(db, *table, db::bindValues(*table, row));
                }
                return {};
            });
            if (!written)
                std::fprintf(stderr, "%s\n", qPrintable(written.error()));
            // A tenth changed once: the first text of the head after its key.
            QString text;
            // Takes the first column of type Text in declaration order; the same column name is
            // used for every chunk of this shape.
            for (const db::ColumnDef& c : head.columns)
                if (c.type == db::ColumnType::Text && text.isEmpty())
                    text = QString::fromLatin1(c.name);
            const Status changed = db::inTransaction(db, [&]() -> Status {
                db::history::entryPerRecord(db);
                // Indexes 0, 10, …, 490 of a full chunk give 50 changed heads, one tenth.
                for (qsizetype i = from; i < qMin(heads->size(), from + kChunk); i += 10) {
                    db::Row after = heads->at(i);
                    after.set(text, u"แก้ไขแล้ว"_s);
                    db::history::noteUpdate(db, head, heads->at(i), after);
                }
                return {};
            });
            if (!changed)
                std::fprintf(stderr, "%s\n", qPrintable(changed.error()));
        }
        documents += heads->size();
    }
    return documents;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_history <sqlite:file | postgresql:conninfo>\n");
        return 2;
    }
    const QString address = QString::fromLocal8Bit(argv[1]);
    db::Database db = bench::openAddress(address);
    db::setSavedBy(u"bench"_s);
    const db::history::Source source(u"bench_history"_s);
    // The highest tour code and the lowest customer code; if the query finds nothing, firstCodes
    // returns X0 instead.
    const QString tour = firstCodes(db, u"SELECT MAX(Tourcode) FROM Tourlistmain"_s, 1).first();
    const QString customer = firstCodes(db, u"SELECT MIN(Arcode) FROM Arcode"_s, 1).first();
    const QStringList income = firstCodes(db, u"SELECT recvcode FROM recvcode ORDER BY recvcode"_s, 10);
    const int runs = 15;

    // Both passes use the same tour, customer and codes, so they differ only in whether history is
    // recorded.
    db::history::setRecording(false);
    const Times without = timeSales(db, u"HBNO"_s, tour, customer, income, runs);
    db::history::setRecording(true);
    const Times with = timeSales(db, u"HBYES"_s, tour, customer, income, runs);
    // The limit is 1.3 times the time without history: saves taking 10 ms without it allow 13 ms
    // with it.
    bench::result(u"tour sale of 10 lines and 5 payments saved, with its history"_s, with.save,
                  1.3 * without.save, "ms");
    bench::result(u"3 of its lines changed, with the history"_s, with.change, 1.3 * without.change, "ms");
    bench::result(u"the sale deleted, with the history"_s, with.remove, 1.3 * without.remove, "ms");

    // The large database's history, written once; its size as the back end
    // keeps it (on SQLite the pages of its tables and indexes).
    const auto size = [&]() -> double {
        // On SQLite, dbstat adds up the page sizes of each table and index that belongs to the two
        // history tables; on PostgreSQL, pg_total_relation_size includes indexes. A failed query
        // gives 0 MB.
        auto bytes = db::scalar(
            db,
            db.backend() == db::Backend::SQLite
                ? u"SELECT SUM(pgsize) FROM dbstat WHERE name IN (SELECT name FROM sqlite_master "
                  u"WHERE tbl_name IN ('Historyhead', 'Historydetail'))"_s
                : u"SELECT pg_total_relation_size('historyhead') + pg_total_relation_size('historydetail')"_s);
        return bytes ? bytes->toDouble() / 1048576.0 : 0;
    };
    QElapsedTimer t;
    t.start();
    // Written once: a second run finds it and measures what is there.
    auto written =
        db::scalar(db, u"SELECT COUNT(*) FROM Historyhead WHERE Histsource = ?"_s, {kSampleSource});
    // A failed count or a count of zero means a first run. Otherwise documents holds the number of
    // entries found, not a number of documents.
    const bool first = !written || written->toLongLong() == 0;
    const qint64 documents = first ? writeDocumentHistory(db) : written->toLongLong();
    // Truncating the write-ahead log moves its pages into the database file before the pages are
    // counted.
    if (db.backend() == db::Backend::SQLite)
        (void)db::execute(db, u"PRAGMA wal_checkpoint(TRUNCATE)"_s);
    const double grown = size();
    auto lines = db::scalar(db, u"SELECT COUNT(*) FROM Historydetail"_s);
    if (first)
        std::printf("history of %lld documents written in %.1f s: %lld lines, %.1f MB\n", documents,
                    t.elapsed() / 1000.0, lines ? lines->toLongLong() : 0LL, grown);
    else
        std::printf("history of the documents found (%lld entries): %lld lines, %.1f MB\n", documents,
                    lines ? lines->toLongLong() : 0LL, grown);
    // The same figure is passed as result and limit, so this line records the size without setting
    // a bound.
    bench::result(u"size of the history of every document, a tenth changed once"_s, grown, grown, "MB");

    // One document's history, as the window reads it.
    const QString docno = firstCodes(db, u"SELECT MAX(Docno) FROM Saletourhead"_s, 1).first();
    // Reads the history of the sale with the highest document number.
    db::history::Filter document;
    document.table = u"Saletourhead"_s;
    document.key = docno;
    // Eleven timed reads after a warm one; an empty or failed read is reported but still timed.
    const double read = bench::medianMs(11, [&] {
        auto entries = db::history::read(db, document);
        if (!entries || entries->isEmpty())
            std::fprintf(stderr, "no history of %s\n", qPrintable(docno));
    });
    bench::result(u"one document's history read"_s, read, 100, "ms");
    db.close();
    return 0;
}
