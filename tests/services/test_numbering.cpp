// Running numbers: what the "R" button proposes, the write-back of code
// screens, and the draw at save time of document screens, alone and with two
// workstations saving at once.

#include "support/dbfixture.h"
#include "support/seed.h"

#include "db/sql.h"
#include "services/numbering.h"

#include <QProcess>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace mer;
using numbering::Kind;

// Every slot except proposals takes its rows from test::addBackendColumn and test::addBackendRows;
// proposals_data builds its own rows by crossing the two backends, sqlite and postgresql, with its
// table of cases.
class NumberingTest : public QObject {
    Q_OBJECT
private slots:
    void proposals_data();
    void proposals();
    void writeBackOnlyMovesForward_data() { test::addBackendColumn(), test::addBackendRows(); }
    void writeBackOnlyMovesForward();
    void drawAtSave_data() { test::addBackendColumn(), test::addBackendRows(); }
    void nullCounterCountsFromZero_data() { test::addBackendColumn(), test::addBackendRows(); }
    void nullCounterCountsFromZero();
    void drawAtSave();
    void twoWorkstationsNeverShareANumber_data() { test::addBackendColumn(), test::addBackendRows(); }
    void twoWorkstationsNeverShareANumber();
};

namespace {

// Reads the kind's counter column from Docno, choosing the column through numbering::info. It
// returns -1 when db::scalar reports failure, so a broken read fails the comparisons instead of
// passing as zero.
qint64 counter(db::Database& db, Kind kind) {
    auto v = db::scalar(
        db, u"SELECT %1 FROM Docno"_s.arg(QString::fromLatin1(numbering::info(kind).counterColumn)));
    return v ? v->toLongLong() : -1;
}

// Inserts a row into the kind's own table that holds only the number in its key column, so
// numbering has to treat that number as taken.
void store(db::Database& db, Kind kind, const QString& number) {
    const auto& k = numbering::info(kind);
    test::seedRows(db, {{k.table, {{QString::fromLatin1(k.keyColumn), number}}}});
}

} // namespace

void NumberingTest::proposals_data() {
    QTest::addColumn<QString>("backend");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("rundoc");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<qint64>("last");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("number"); // empty: numbering is off
    // Worked cases: last 41 at width 5 gives 42, padded to AR00042. Last 999 at width 3 gives
    // TS1000 in full, not cut to the width. Width 0 leaves 12 unpadded. An empty switch turns code
    // screens off but leaves documents on. With AR001 and AR002 stored and last 0, both are
    // skipped and AR003 is proposed.
    const struct {
        const char* name;
        Kind kind;
        QString rundoc;
        int width;
        QString prefix;
        qint64 last;
        QStringList stored;
        QString number;
    } cases[] = {
        {"customer width 5", Kind::Customer, u"Y"_s, 5, u"AR"_s, 41, {}, u"AR00042"_s},
        {"width 4 carries over", Kind::Customer, u"Y"_s, 4, u"AR"_s, 99, {}, u"AR0100"_s},
        {"past the width in full", Kind::TourSale, u"Y"_s, 3, u"TS"_s, 999, {}, u"TS1000"_s},
        {"width 0 unpadded", Kind::TourSale, u"Y"_s, 0, u"TS"_s, 11, {}, u"TS12"_s},
        {"code screens need Y", Kind::Customer, QString(), 3, u"AR"_s, 0, {}, QString()},
        {"documents number unless N", Kind::TourSale, QString(), 3, u"TS"_s, 0, {}, u"TS001"_s},
        {"documents off with N", Kind::TourSale, u"N"_s, 3, u"TS"_s, 0, {}, QString()},
        {"skips stored codes", Kind::Customer, u"Y"_s, 3, u"AR"_s, 0, {u"AR001"_s, u"AR002"_s}, u"AR003"_s},
        {"skips stored documents", Kind::Sale, u"Y"_s, 3, u"SA"_s, 4, {u"SA005"_s}, u"SA006"_s},
    };
    // Row names join the backend and the case name, for example "sqlite customer width 5", so a
    // failure names both.
    for (const char* backend : {"sqlite", "postgresql"})
        for (const auto& c : cases)
            QTest::addRow("%s %s", backend, c.name)
                << QString::fromLatin1(backend) << static_cast<int>(c.kind) << c.rundoc << c.width << c.prefix
                << c.last << c.stored << c.number;
}

void NumberingTest::proposals() {
    QFETCH(int, kind);
    QFETCH(QString, rundoc);
    QFETCH(int, width);
    QFETCH(QString, prefix);
    QFETCH(qint64, last);
    QFETCH(QStringList, stored);
    QFETCH(QString, number);
    MER_FRESH_DB(fx);
    const Kind k = static_cast<Kind>(kind);
    // The switch and width are set first, then the prefix and last-used value for this kind, and
    // only then the taken numbers.
    test::setNumbering(fx.db(), rundoc, width);
    test::setCounter(fx.db(), k, prefix, last);
    for (const QString& s : stored)
        store(fx.db(), k, s);

    // Proposing twice and getting the same answer each time shows that propose does not advance
    // the counter. The final counter check confirms that nothing was written.
    for (int twice = 0; twice < 2; ++twice) {
        auto p = numbering::propose(fx.db(), k);
        QVERIFY2(p.ok(), qPrintable(p.error()));
        QCOMPARE(p->number, number);
        // n is 0 exactly when numbering is off. Otherwise it is the number after the prefix; for
        // AR00042 with prefix AR it is 42.
        QCOMPARE(p->n == 0, number.isEmpty());
        if (!number.isEmpty())
            QCOMPARE(p->n, number.mid(prefix.size()).toLongLong());
    }
    QCOMPARE(counter(fx.db(), k), last); // a proposal writes nothing
}

void NumberingTest::writeBackOnlyMovesForward() {
    MER_FRESH_DB(fx);
    // On a fresh database, a write-back of 42 sets the counter to 42. Later write-backs of 10 and
    // 0 leave it there, so the stored value is the largest one ever written back.
    QVERIFY(numbering::writeBack(fx.db(), Kind::Customer, 42).ok());
    QCOMPARE(counter(fx.db(), Kind::Customer), 42);
    // A slower workstation writing back an earlier draw does not undo a later one.
    QVERIFY(numbering::writeBack(fx.db(), Kind::Customer, 10).ok());
    QCOMPARE(counter(fx.db(), Kind::Customer), 42);
    QVERIFY(numbering::writeBack(fx.db(), Kind::Customer, 0).ok());
    QCOMPARE(counter(fx.db(), Kind::Customer), 42);
    // Each kind keeps its own column, so the Customer write-backs left Supplier at 0.
    QCOMPARE(counter(fx.db(), Kind::Supplier), 0);

    // Without the row, the write-back creates it instead of changing nothing.
    QVERIFY(db::execute(fx.db(), u"DELETE FROM Docno"_s).ok());
    QVERIFY(numbering::writeBack(fx.db(), Kind::Supplier, 5).ok());
    QCOMPARE(db::scalar(fx.db(), u"SELECT COUNT(*) FROM Docno"_s)->toInt(), 1);
    QCOMPARE(counter(fx.db(), Kind::Supplier), 5);
    // The newly created row starts the other kinds at 0, not at the 42 held by the deleted row.
    QCOMPARE(counter(fx.db(), Kind::Customer), 0);
}

void NumberingTest::drawAtSave() {
    MER_FRESH_DB(fx);
    db::Database& db = fx.db();
    // Draws inside a transaction and commits only when the draw succeeds, as a save would.
    // Otherwise tx is destroyed uncommitted and its changes are rolled back; the failed-save block
    // relies on this.
    auto draw = [&](const QString& typed) {
        db::Transaction tx(db);
        auto number = numbering::drawAtSave(db, Kind::TourSale, typed);
        if (number)
            (void)tx.commit();
        return number;
    };

    // Numbering on: the typed number gives way to the drawn one.
    auto first = draw(u"HAND1"_s);
    QVERIFY2(first.ok(), qPrintable(first.error()));
    // On a fresh database the draw gives TS001 and moves the counter from 0 to 1.
    QCOMPARE(*first, u"TS001"_s);
    QCOMPARE(counter(db, Kind::TourSale), 1);

    // A counter set back below stored documents skips them and ends past them.
    store(db, Kind::TourSale, u"TS002"_s);
    store(db, Kind::TourSale, u"TS003"_s);
    // The counter is set back to 1 while TS002 and TS003 are stored. The draw tries 2 and 3, finds
    // both taken and hands out 4, leaving the counter at 4 rather than 2.
    test::setCounter(db, Kind::TourSale, u"TS"_s, 1);
    QCOMPARE(*draw(QString()), u"TS004"_s);
    QCOMPARE(counter(db, Kind::TourSale), 4);

    // A save that fails gives its number back with the rest of its transaction.
    {
        // tx is never committed, so drawing TS005 raises the counter only inside the transaction;
        // when the block ends, the counter is back at 4.
        db::Transaction tx(db);
        QCOMPARE(*numbering::drawAtSave(db, Kind::TourSale, QString()), u"TS005"_s);
    }
    QCOMPARE(counter(db, Kind::TourSale), 4);

    // The width and the switch are read at the draw, not at start-up.
    test::setNumbering(db, u"Y"_s, 5);
    // The counter moves from 4 to 5, now padded to five digits: TS00005.
    QCOMPARE(*draw(QString()), u"TS00005"_s);
    test::setNumbering(db, u"N"_s, 5);
    // With numbering off, the typed number comes back unchanged and the counter stays at 5.
    QCOMPARE(*draw(u"HAND2"_s), u"HAND2"_s);
    QCOMPARE(counter(db, Kind::TourSale), 5);

    // Without the row it is created and numbering starts from one.
    test::setNumbering(db, u"Y"_s, 3);
    QVERIFY(db::execute(db, u"DELETE FROM Docno"_s).ok());
    // The recreated row has no prefix for this kind, so the first number is just 001 at width 3.
    QCOMPARE(*draw(QString()), u"001"_s);
    QCOMPARE(counter(db, Kind::TourSale), 1);
}

void NumberingTest::nullCounterCountsFromZero() {
    // A counter stored as NULL (a database filled by hand or by an older
    // program) counts as nothing handed out yet, at every place that reads it.
    MER_FRESH_DB(fx);
    db::Database& db = fx.db();
    const auto& k = numbering::info(Kind::TourSale);
    // Writes the prefix TS together with a NULL counter for tour sales, reusing the column names
    // from numbering::info.
    const auto setNull = [&] {
        test::setOneRow(db, "Docno",
                        {{QString::fromLatin1(k.prefixColumn), u"TS"_s},
                         {QString::fromLatin1(k.counterColumn), QVariant()}});
    };
    setNull();
    // NULL is read as 0, so the proposal is the first number, TS001.
    QCOMPARE(numbering::propose(db, Kind::TourSale)->number, u"TS001"_s);
    for (const QString& expected : {u"TS001"_s, u"TS002"_s}) {
        db::Transaction tx(db);
        auto drawn = numbering::drawAtSave(db, Kind::TourSale, QString());
        QVERIFY2(drawn.ok(), qPrintable(drawn.error()));
        QCOMPARE(*drawn, expected);
        // Each drawn number is stored, as a save would store it, before the commit.
        store(db, Kind::TourSale, *drawn);
        QVERIFY(tx.commit().ok());
    }
    QCOMPARE(counter(db, Kind::TourSale), 2);
    setNull();
    // A write-back over NULL compares 7 against 0 and stores 7.
    QVERIFY(numbering::writeBack(db, Kind::TourSale, 7).ok());
    QCOMPARE(counter(db, Kind::TourSale), 7);
}

// Two separate worker processes open the same database through fx.address() and each save 200 tour
// sales at the same time, each save drawing its number inside its own transaction.
void NumberingTest::twoWorkstationsNeverShareANumber() {
    MER_FRESH_DB(fx);
    constexpr int perWorker = 200;
    QProcess a, b;
    for (QProcess* p : {&a, &b}) {
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The worker executable's path comes from the NUMBERING_WORKER macro. Both processes start
        // before either is waited on, so their saves overlap.
        p->start(QString::fromLocal8Bit(NUMBERING_WORKER), {fx.address(), QString::number(perWorker)});
    }
    for (QProcess* p : {&a, &b}) {
        // Each worker gets up to 120000 ms, that is two minutes, and must exit normally with code
        // 0.
        QVERIFY(p->waitForFinished(120000));
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), 0);
    }
    auto q = db::run(fx.db(), u"SELECT Docno FROM Saletourhead"_s);
    QVERIFY(q.ok());
    QSet<QString> numbers;
    int rows = 0;
    while (q->next()) {
        numbers.insert(db::text(q->value(0)));
        ++rows;
    }
    // 400 rows holding 400 distinct numbers, with TS001 and TS400 among them and a final counter
    // of 400, show that the two workstations never drew the same number.
    QCOMPARE(rows, 2 * perWorker);
    QCOMPARE(numbers.size(), 2 * perWorker);
    QVERIFY(numbers.contains(u"TS001"_s));
    QVERIFY(numbers.contains(u"TS400"_s));
    QCOMPARE(counter(fx.db(), Kind::TourSale), 2 * perWorker);
}

QTEST_MAIN(NumberingTest)
#include "test_numbering.moc"
