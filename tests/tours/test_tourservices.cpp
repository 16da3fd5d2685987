// Tour programmes stored, changed, deleted, loaded, searched and printed
// through the services, on each back end.

#include "support/dbfixture.h"
#include "tourfixture.h"

#include "db/sql.h"
#include "printtargets/printtargets.h"
#include "tours/services/tourprint.h"
#include "tours/services/tourprogramme.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace mer;
using tours::TourList;

namespace {

// Reads the stored remaining-seat count of one tour. When the query gives no value, -1 comes back,
// which no expected count such as 40.0 equals, so a missing tour fails the comparison.
double remainingOf(const db::Database& db, const QString& code) {
    auto v = db::scalar(db, u"SELECT Tourremain FROM Tourlistmain WHERE Tourcode = ?"_s, {code});
    return v ? db::number(*v) : -1;
}

// Counts one list table's rows for one tour code. The table name is joined into the statement
// text, while the code is bound as a value. -1 on no result, which no real count matches.
qint64 count(const db::Database& db, const QString& table, const QString& code) {
    auto v = db::scalar(db, u"SELECT COUNT(*) FROM "_s + table + u" WHERE Tourcode = ?"_s, {code});
    return v ? v->toLongLong() : -1;
}

// Saves through the new-tour path, as the screen's save of a new tour would, and fails the test
// with the service's own message if the save is refused.
void store(const db::Database& db, const tours::Tour& t) {
    auto r = tours::saveNewTour(db, t);
    QVERIFY2(r.ok(), qPrintable(r.message()));
}

} // namespace

// Each inline _data slot adds the backend column and its rows, so every test below runs once per
// back end on a fresh database from MER_FRESH_DB.
class TourServicesTest : public QObject {
    Q_OBJECT
private slots:
    void newTourStoresFilledRowsRenumbered_data() { test::addBackendColumn(), test::addBackendRows(); }
    void newTourStoresFilledRowsRenumbered();
    void refusalsWriteNothing_data();
    void refusalsWriteNothing();
    void changeKeepsSeatsSoldElsewhere_data() { test::addBackendColumn(), test::addBackendRows(); }
    void changeKeepsSeatsSoldElsewhere();
    void changeReplacesListsAndCopyGetsAllSeats_data() { test::addBackendColumn(), test::addBackendRows(); }
    void changeReplacesListsAndCopyGetsAllSeats();
    void failedChangeLeavesTheTourAsItWas_data();
    void failedChangeLeavesTheTourAsItWas();
    void deleteRemovesTourAndLists_data() { test::addBackendColumn(), test::addBackendRows(); }
    void deleteRemovesTourAndLists();
    void searchByCodeNameAndDate_data() { test::addBackendColumn(), test::addBackendRows(); }
    void searchByCodeNameAndDate();
    void typedCodesAreCheckedAgainstTheirTables_data() { test::addBackendColumn(), test::addBackendRows(); }
    void typedCodesAreCheckedAgainstTheirTables();
    void printsByTab_data() { test::addBackendColumn(), test::addBackendRows(); }
    void printsByTab();
};

void TourServicesTest::newTourStoresFilledRowsRenumbered() {
    MER_FRESH_DB(fx);
    // The fixture shows 12 remaining seats on a 40-seat tour; the next line shows that the save
    // ignores the 12.
    store(fx.db(), test::sampleTour());

    // A new tour has all its seats free, whatever the screen showed.
    QCOMPARE(remainingOf(fx.db(), u"EU01"_s), 40.0);
    // loadTour's outcome wraps an optional: ok() reports the query, has_value() whether the tour
    // exists, hence the double dereference.
    auto loaded = tours::loadTour(fx.db(), u"EU01"_s);
    QVERIFY(loaded.ok() && loaded->has_value());
    const tours::Tour& t = **loaded;
    QCOMPARE(t.head.name, u"EUROPE CLASSIC 8 วัน"_s);
    QCOMPARE(t.head.begin, QDate(2024, 3, 1));
    QCOMPARE(t.head.commitCode, u"C01"_s);

    // Blank rows are skipped; items count the stored rows: 1, 2 … not the grid's.
    const QList<tours::ListRow>& memo = t.rows(TourList::Memo);
    // The fixture's memo items 1, 2 and 5 with a blank item 2 come back as two rows, and the third
    // row is now item 2.
    QCOMPARE(memo.size(), 2);
    QCOMPARE(tours::rowValue(memo.at(1), u"Item").toInt(), 2);
    QCOMPARE(tours::rowValue(memo.at(1), u"Tourmemo").toString(), u"วันที่สอง ปารีส"_s);
    // The price row with blank Recvcode is dropped too, leaving the 45900 and 39900.5 rows in that
    // order.
    QCOMPARE(t.rows(TourList::Price).size(), 2);
    QCOMPARE(tours::rowValue(t.rows(TourList::Price).at(1), u"Tourprice").toDouble(), 39900.5);
    QCOMPARE(tours::rowValue(t.rows(TourList::Agency).first(), u"Item").toInt(), 1);
    // A ticket needs its flight as well as its supplier; a hotel its code.
    QCOMPARE(t.rows(TourList::Ticket).size(), 1);
    QCOMPARE(tours::rowValue(t.rows(TourList::Ticket).first(), u"Transfight").toString(), u"TG930"_s);
    QCOMPARE(tours::rowValue(t.rows(TourList::Ticket).first(), u"Item").toInt(), 1);
    QCOMPARE(t.rows(TourList::Hotel).size(), 1);
    QCOMPARE(tours::rowValue(t.rows(TourList::Hotel).first(), u"Chkoutday").toDate(), QDate(2024, 3, 3));
    QCOMPARE(tours::rowValue(t.rows(TourList::Visa).first(), u"Visaday").toDate(), QDate(2024, 1, 15));
}

// Adds its own columns rather than addBackendRows, because each row also carries the fault to
// apply and the warning saveNewTour must return.
void TourServicesTest::refusalsWriteNothing_data() {
    test::addBackendColumn();
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("warning");
    const QList<QPair<QString, QString>> faults{{u"no code"_s, tours::tourText::noTourCode},
                                                {u"no price rows"_s, tours::tourText::noPrice},
                                                {u"first price blank"_s, tours::tourText::noPrice},
                                                {u"duplicate"_s, tours::tourText::duplicate}};
    for (const char* backend : {"sqlite", "postgresql"})
        for (const auto& [fault, warning] : faults)
            QTest::addRow("%s %s", backend, qPrintable(fault))
                << QString::fromLatin1(backend) << fault << warning;
}

void TourServicesTest::refusalsWriteNothing() {
    MER_FRESH_DB(fx);
    QFETCH(QString, fault);
    QFETCH(QString, warning);
    tours::Tour t = test::sampleTour();
    // The first price blank case swaps the fixture's blank price row to the front, so a valid
    // price later in the list does not save the tour. The duplicate case stores the sample
    // untouched first, so this save collides on EU01.
    if (fault == u"no code")
        t.head.code.clear();
    else if (fault == u"no price rows")
        t.rows(TourList::Price).clear();
    else if (fault == u"first price blank")
        t.rows(TourList::Price).swapItemsAt(0, 1);
    else
        store(fx.db(), test::sampleTour());
    // The name is changed in every case, so any head row written by the refused save would show
    // below.
    t.head.name = u"changed"_s;
    auto r = tours::saveNewTour(fx.db(), t);
    QCOMPARE(r.warning(), warning);
    // In the duplicate case the only head row is the first save's, which must keep the sample
    // name.
    auto name = db::scalar(fx.db(), u"SELECT Tourname FROM Tourlistmain"_s);
    QVERIFY(name.ok());
    QVERIFY(db::text(*name) != u"changed"_s);
    // Only the duplicate case has memo rows: the first save's two (three given, one blank); the
    // refused save adds none.
    QCOMPARE(count(fx.db(), u"TourlistMemo"_s, u"EU01"_s), fault == u"duplicate" ? 2 : 0);
}

void TourServicesTest::changeKeepsSeatsSoldElsewhere() {
    MER_FRESH_DB(fx);
    store(fx.db(), test::sampleTour());
    // The tour as this screen loaded it: 40 remaining, with the version it was read at.
    tours::Tour onScreen = *tours::loadTour(fx.db(), u"EU01"_s).value();
    const double loaded = onScreen.head.remaining; // 40

    // Another workstation sells 5 seats after this screen loaded the tour.
    db::Database other = fx.openAnother(u"second"_s);
    QVERIFY(db::execute(other, u"UPDATE Tourlistmain SET Tourremain = Tourremain - 5 WHERE Tourcode = ?"_s,
                        {u"EU01"_s})
                .ok());

    // Each save is made on the tour as last stored, as the screen reads it
    // again after its own save.
    const auto save = [&](std::optional<double> loadedRemaining) {
        auto outcome = tours::saveTourChanges(fx.db(), onScreen, loadedRemaining);
        if (auto stored = tours::loadTour(fx.db(), u"EU01"_s); stored && *stored)
            onScreen.head.version = (*stored)->head.version;
        return outcome;
    };

    // Untouched, the remaining seats stay as stored; raising the tour's seats
    // does not raise them.
    onScreen.head.seats = 45;
    auto r = save(loaded);
    QVERIFY2(r.ok(), qPrintable(r.message()));
    QCOMPARE(remainingOf(fx.db(), u"EU01"_s), 35.0);

    // The user's edit (+5 over what was loaded) applies on top of the sale.
    onScreen.head.remaining = loaded + 5;
    r = save(loaded);
    QVERIFY(r.ok());
    QCOMPARE(remainingOf(fx.db(), u"EU01"_s), 40.0);

    // A tour that was not loaded onto the screen takes the shown value.
    onScreen.head.remaining = 7;
    r = save(std::nullopt);
    QVERIFY(r.ok());
    QCOMPARE(remainingOf(fx.db(), u"EU01"_s), 7.0);

    // A code never stored cannot be changed; the save warns instead of creating the tour.
    onScreen.head.code = u"NOPE"_s;
    onScreen.head.version = {}; // read with EU01, not with the code typed over it
    r = tours::saveTourChanges(fx.db(), onScreen, loaded);
    QCOMPARE(r.warning(), tours::tourText::notStoredForChange);
}

// Saving changes replaces each list with the screen's rows rather than merging them.
void TourServicesTest::changeReplacesListsAndCopyGetsAllSeats() {
    MER_FRESH_DB(fx);
    store(fx.db(), test::sampleTour());
    tours::Tour t = *tours::loadTour(fx.db(), u"EU01"_s).value();
    // City is emptied, so 0 rows must remain. Memo had 2 stored rows, plus 1 appended, makes 3.
    // Prices are untouched at 2.
    t.rows(TourList::City).clear();
    t.rows(TourList::Memo).append({{u"Item"_s, 9}, {u"Tourmemo"_s, u"วันสุดท้าย"_s}});
    // Shown 30 against loaded 40 is -10, applied to the stored 40 with no sale in between, giving
    // 30.
    t.head.remaining = 30;
    QVERIFY(tours::saveTourChanges(fx.db(), t, 40.0).ok());
    QCOMPARE(count(fx.db(), u"Tourlistcity"_s, u"EU01"_s), 0);
    QCOMPARE(count(fx.db(), u"TourlistMemo"_s, u"EU01"_s), 3);
    QCOMPARE(count(fx.db(), u"Tourlistprice"_s, u"EU01"_s), 2);

    // Copy: load, give a new code, save as new.
    t.head.code = u"EU02"_s;
    store(fx.db(), t);
    QCOMPARE(remainingOf(fx.db(), u"EU02"_s), 40.0);
    QCOMPARE(remainingOf(fx.db(), u"EU01"_s), 30.0);
    for (const char* table : {"TourlistMemo", "Tourlistprice", "Tourlistvisa", "Tourlistreader",
                              "Tourlistagency", "Tourlistticket", "Tourlisthotel"})
        QCOMPARE(count(fx.db(), QString::fromLatin1(table), u"EU02"_s),
                 count(fx.db(), QString::fromLatin1(table), u"EU01"_s));
}

void TourServicesTest::deleteRemovesTourAndLists() {
    MER_FRESH_DB(fx);
    // A second tour is stored so the delete is seen to touch only EU01: every table loses EU01's
    // rows and keeps EU02's.
    store(fx.db(), test::sampleTour());
    store(fx.db(), test::sampleTour(u"EU02"_s));
    auto r = tours::deleteTour(fx.db(), u"EU01"_s);
    QVERIFY(r.ok());
    for (const char* table : {"Tourlistmain", "TourlistMemo", "Tourlistprice", "Tourlistcity", "Tourlistvisa",
                              "Tourlistreader", "Tourlistagency", "Tourlistticket", "Tourlisthotel"}) {
        QCOMPARE(count(fx.db(), QString::fromLatin1(table), u"EU01"_s), 0);
        QVERIFY(count(fx.db(), QString::fromLatin1(table), u"EU02"_s) > 0);
    }
    // Deleting a code no longer stored is a warning, not a failure.
    r = tours::deleteTour(fx.db(), u"EU01"_s);
    QCOMPARE(r.warning(), tours::tourText::notFound);
}

void TourServicesTest::searchByCodeNameAndDate() {
    MER_FRESH_DB(fx);
    // Inserted out of code order, so the ordered results below come from the search itself. The
    // three EU tours begin 1 March, and JP01 is renamed and moved to 2 April.
    for (const QString& code : {u"EU02"_s, u"EU01"_s, u"TEU01"_s, u"JP01"_s}) {
        tours::Tour t = test::sampleTour(code);
        if (code == u"JP01") {
            t.head.name = u"Japan Sakura"_s;
            t.head.begin = QDate(2024, 4, 2);
        }
        store(fx.db(), t);
    }
    auto codes = [](const Outcome<QList<tours::TourHead>>& r) {
        QStringList out;
        for (const tours::TourHead& h : r.value())
            out << h.code;
        return out;
    };
    using tours::TourSearch;
    // EU finds EU01 and EU02 but not TEU01, in code order, and lower-case eu finds the same: code
    // search matches from the start, ignoring case.
    QCOMPARE(codes(tours::searchTours(fx.db(), TourSearch::ByCode, u"EU"_s)),
             (QStringList{u"EU01"_s, u"EU02"_s}));
    QCOMPARE(codes(tours::searchTours(fx.db(), TourSearch::ByCode, u"eu"_s)),
             (QStringList{u"EU01"_s, u"EU02"_s}));
    // Name search ignores case, and empty text finds all four tours.
    QCOMPARE(codes(tours::searchTours(fx.db(), TourSearch::ByName, u"JAPAN"_s)), QStringList{u"JP01"_s});
    QCOMPARE(codes(tours::searchTours(fx.db(), TourSearch::ByName, QString())).size(), 4);
    // Both ends of the range count.
    QCOMPARE(codes(tours::searchTours(fx.db(), TourSearch::ByDate, {}, QDate(2024, 4, 2), QDate(2024, 4, 2))),
             QStringList{u"JP01"_s});
    // 1 March to 1 April holds the three EU tours and leaves out JP01, which begins a day after.
    QCOMPARE(codes(tours::searchTours(fx.db(), TourSearch::ByDate, {}, QDate(2024, 3, 1), QDate(2024, 4, 1)))
                 .size(),
             3);
    // Search text is a value, never statement text.
    QCOMPARE(codes(tours::searchTours(fx.db(), TourSearch::ByName, u"' OR '1'='1"_s)), QStringList());
}

// Declares its own columns because each row also names the table and the kind of write the
// database is made to refuse.
void TourServicesTest::failedChangeLeavesTheTourAsItWas_data() {
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("event");
    // Where the database refuses: the head, the first list stored, the last.
    const struct {
        const char* name;
        const char* table;
        const char* event;
    } cases[] = {
        {"head", "Tourlistmain", "UPDATE"},
        {"first list", "TourlistMemo", "INSERT"},
        {"eighth list", "Tourlisthotel", "INSERT"},
    };
    for (const char* backend : {"sqlite", "postgresql"})
        for (const auto& c : cases)
            QTest::addRow("%s %s", backend, c.name)
                << QString::fromLatin1(backend) << QString::fromLatin1(c.table)
                << QString::fromLatin1(c.event);
}

// Changes the head and several lists, makes the database refuse one write, then reloads. The
// failed save must leave every part exactly as loaded, so no write made before the refused one may
// remain.
void TourServicesTest::failedChangeLeavesTheTourAsItWas() {
    QFETCH(QString, table);
    QFETCH(QString, event);
    MER_FRESH_DB(fx);
    store(fx.db(), test::sampleTour());
    const tours::Tour before = *tours::loadTour(fx.db(), u"EU01"_s).value();
    // Every list must start with rows. Otherwise a list that was cleared by the failed save could
    // not be told apart from one that was left alone.
    for (TourList list : tours::allTourLists)
        QVERIFY2(!before.rows(list).isEmpty(), tours::tourListInfo(list).table);

    // Every part of the tour changes: the head, rows dropped, rows added.
    tours::Tour changed = before;
    changed.head.name = u"ชื่อใหม่"_s;
    changed.head.seats = 45;
    changed.head.remaining = before.head.remaining + 5;
    changed.rows(TourList::City).removeLast();
    changed.rows(TourList::Memo) << tours::ListRow{{u"Tourmemo"_s, u"วันที่เพิ่ม"_s}};
    changed.rows(TourList::Hotel).first().set(u"HotelApname"_s, u"โรงแรมอื่น"_s);

    // Set after loading and before the save, so only this save meets the refusal.
    QVERIFY(test::refuseWrites(fx.db(), table, event).ok());
    auto r = tours::saveTourChanges(fx.db(), changed, before.head.remaining);
    QVERIFY(r.isFailed());

    const tours::Tour after = *tours::loadTour(fx.db(), u"EU01"_s).value();
    QCOMPARE(after.head.name, before.head.name);
    QCOMPARE(after.head.seats, before.head.seats);
    QCOMPARE(after.head.remaining, before.head.remaining);
    for (TourList list : tours::allTourLists)
        QCOMPARE(after.rows(list), before.rows(list));
}

void TourServicesTest::typedCodesAreCheckedAgainstTheirTables() {
    MER_FRESH_DB(fx);
    // ZZ9 is seeded in no table, so each miss must come back ok with no row: a miss is not an
    // error. The Income case asks for lower-case adt, and the seeded ADT row must answer it.
    test::seedCodes(fx.db());
    using tours::CodeTable;
    struct Case {
        CodeTable table;
        QString code, column, expected;
    };
    const Case cases[] = {
        {CodeTable::Income, u"adt"_s, u"recvdes"_s, u"ผู้ใหญ่"_s},
        {CodeTable::City, u"PAR"_s, u"countdes"_s, u"ยุโรป"_s},
        {CodeTable::Country, u"FR"_s, u"countrydes"_s, u"ฝรั่งเศส"_s},
        {CodeTable::Staff, u"P001"_s, u"Personname"_s, u"สมชาย ใจดี"_s},
        {CodeTable::Supplier, u"AP01"_s, u"Aptel"_s, u"02-111-1111"_s},
        {CodeTable::Commission, u"C01"_s, u"commitcode"_s, u"C01"_s},
    };
    for (const Case& c : cases) {
        auto found = tours::findCode(fx.db(), c.table, c.code);
        QVERIFY(found.ok() && found->has_value());
        QCOMPARE(tours::rowValue(**found, c.column).toString(), c.expected);
        auto missing = tours::findCode(fx.db(), c.table, u"ZZ9"_s);
        QVERIFY(missing.ok() && !missing->has_value());
    }
    // The tour sale screen recalls its sales person here: the row it gets
    // never carries the employee's password hash.
    QVERIFY(db::execute(fx.db(), u"UPDATE Personcode SET Password = ? WHERE Personcode = ?"_s,
                        {u"$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA"_s, u"P001"_s})
                .ok());
    auto staff = tours::findCode(fx.db(), CodeTable::Staff, u"P001"_s);
    QVERIFY(staff.ok() && staff->has_value());
    const QVariantMap row = **staff;
    QVERIFY(!row.isEmpty());
    for (auto it = row.constBegin(); it != row.constEnd(); ++it) {
        QVERIFY2(it.key().compare(u"Password"_s, Qt::CaseInsensitive) != 0, "password column handed over");
        QVERIFY(!it.value().toString().startsWith(u"$argon2id$"_s));
    }
}

void TourServicesTest::printsByTab() {
    MER_FRESH_DB(fx);
    tours::Tour full = test::sampleTour(u"EU01"_s);
    store(fx.db(), full);
    // Only prices, and only hotels: the other half of each print is empty.
    tours::Tour sparse = test::sampleTour(u"EU02"_s);
    for (TourList l : {TourList::Memo, TourList::City, TourList::Visa, TourList::Reader, TourList::Agency,
                       TourList::Ticket})
        sparse.rows(l).clear();
    store(fx.db(), sparse);

    struct Case {
        QString code;
        int tab;
        int rows; // printed lines; 0: the warning instead
    };
    // rows sums the data-source rows over every detail list of the print. Tab 5 for EU01 gives 2:
    // its one stored ticket and one stored hotel; for EU02 only the hotel, 1. A tab with nothing
    // to print, and an unknown code, both give the notFound warning with no job.
    const Case cases[] = {
        {u"EU01"_s, 1, 4}, {u"EU01"_s, 2, 4}, {u"EU01"_s, 3, 4},
        {u"EU01"_s, 5, 2}, {u"EU01"_s, 6, 2}, {u"EU02"_s, 1, 2}, // head block and prices without an itinerary
        {u"EU02"_s, 3, 0},                                       // nothing for this tab
        {u"EU02"_s, 5, 1},                                       // hotels without tickets
        {u"NONE"_s, 1, 0},
    };
    for (const Case& c : cases) {
        const printing::PrintRequest request{fx.db(), c.code, c.tab, u"บริษัท ทดสอบ จำกัด"_s, {}, {}};
        auto outcome = tours::tourListPrint(request);
        QVERIFY2(outcome.ok(), qPrintable(outcome.error()));
        if (c.rows == 0) {
            QVERIFY(!outcome->job);
            QCOMPARE(outcome->nothingToPrint, tours::tourText::notFound);
            continue;
        }
        // The code and tab are joined into the failure message, so a failed case can be told
        // apart.
        QVERIFY2(outcome->job.has_value(), qPrintable(c.code + QString::number(c.tab)));
        // Each list of the print is a data source of its own, named after its table.
        int printed = 0;
        // Each detail list names its source, which must be bound on the job; its rowCount is that
        // list's printed lines.
        for (const printing::DetailList& list : outcome->job->report.details) {
            const printing::SourceBinding* source = outcome->job->findSource(list.source);
            QVERIFY2(source, qPrintable(list.source));
            printed += source->source->rowCount();
        }
        QCOMPARE(printed, c.rows);
        // Both tours share the sample name, so every printed case must carry it as the tourname
        // variable.
        QCOMPARE(outcome->job->variables.find(u"tourname")->toString(), u"EUROPE CLASSIC 8 วัน"_s);
    }

    // The ticket list carries its status under a heading of its own.
    auto transport = tours::tourListPrint({fx.db(), u"EU01"_s, 5, {}, {}, {}});
    const auto& table = *transport->job->findSource(u"Tourlistticket")->source;
    QCOMPARE(table.value(0, table.columnIndex(u"Transstatus")).toString(), u"CNF"_s);
    QCOMPARE(table.value(0, table.columnIndex(u"Transday")).toDate(), QDate(2024, 3, 1));
    // On this tab the ticket list comes first among the detail lists.
    const printing::DetailList& tickets = transport->job->report.details.front();
    QCOMPARE(tickets.source, u"Tourlistticket"_s);
    // Returns a default object when none has the name, so a missing heading or field fails the
    // text comparisons rather than dereferencing nothing.
    const auto named = [](const printing::Band& band, const QString& name) {
        for (const printing::ReportObject& o : band.objects)
            if (o.name == name)
                return o;
        return printing::ReportObject{};
    };
    // The header's heading and the band's field bound to Tourlistticket."Transstatus" must share
    // an x position, so the status prints under its own heading.
    const printing::ReportObject heading = named(*tickets.header, u"HTransstatus"_s);
    const printing::ReportObject status = named(tickets.band, u"Transstatus"_s);
    QCOMPARE(heading.text, u"สถานะ"_s);
    QCOMPARE(status.text, u"[Tourlistticket.\"Transstatus\"]"_s);
    QCOMPARE(status.geometry.x(), heading.geometry.x());
}

// QTEST_GUILESS_MAIN gives the test a main with a core application only, with no GUI needed.
QTEST_GUILESS_MAIN(TourServicesTest)
#include "test_tourservices.moc"
