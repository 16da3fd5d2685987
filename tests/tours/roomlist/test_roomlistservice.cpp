// The rooming list's commands, picks and searches, and its two printed lists,
// on both back ends.

#include "roomfixture.h"
#include "support/dbfixture.h"

#include "db/sql.h"
#include "printing/layout.h"
#include "printing/printjob.h"
#include "tours/roomlist/services/roomlistprint.h"
#include "tours/roomlist/services/roomlistservice.h"
#include "tours/services/tourdocuments.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace mer;
namespace rl = tours::roomlist;

namespace {

// Reads the single value as text and converts it to an int, giving -1 when the query returns no
// value.
int count(const db::Database& db, const QString& sql, const QVariantList& params = {}) {
    auto v = db::scalar(db, sql, params);
    return v ? db::text(*v).toInt() : -1;
}

// The texts of the items named `name` in the order they print, page after page.
QStringList printed(const printing::Document& doc, const QString& name) {
    QStringList out;
    for (const printing::Page& page : doc.pages)
        for (const printing::PageItem& item : page.items)
            if (item.name == name)
                out << item.text;
    return out;
}

// Builds a print request for the number and language, under a fixed company name. It fails with
// the service's error; when there is no job it copies the service's nothingToPrint message into
// `nothing` (when given) and fails. Otherwise it lays out the job.
Outcome<printing::Document> printList(const db::Database& db, const QString& docno, bool thai,
                                      QString* nothing = nullptr) {
    printing::PrintRequest request{db, docno, 0, u"บริษัท ทดสอบทัวร์ จำกัด"_s, {}, {}, {}, thai};
    auto outcome = rl::roomListPrint(request);
    if (!outcome)
        return Outcome<printing::Document>::failed(outcome.error());
    if (!outcome->job) {
        if (nothing)
            *nothing = outcome->nothingToPrint;
        return Outcome<printing::Document>::failed(u"nothing to print"_s);
    }
    printing::PrintJob job = *outcome->job;
    // A fixed print time makes the printed date predictable: 21/02/2024, or 21/02/2567 in the Thai
    // list's Buddhist era.
    job.printedAt = QDateTime(QDate(2024, 2, 21), QTime(9, 0));
    return printing::layoutReport(job);
}

} // namespace

class RoomListServiceTest : public QObject {
    Q_OBJECT
private slots:
    void storedAsTypedAndLoadedInLineOrder_data() { test::addBackendColumn(), test::addBackendRows(); }
    void storedAsTypedAndLoadedInLineOrder();
    void refusals_data();
    void refusals();
    void failedCommandsLeaveEverythingAsItWas_data() { test::addBackendColumn(), test::addBackendRows(); }
    void failedCommandsLeaveEverythingAsItWas();
    void picksCopyTheRecordOrEmpty_data() { test::addBackendColumn(), test::addBackendRows(); }
    void picksCopyTheRecordOrEmpty();
    void lookupSearches_data();
    void lookupSearches();
    void roomsCompareAsAReaderExpects_data();
    void roomsCompareAsAReaderExpects();
    void listsPrintByRoom_data();
    void listsPrintByRoom();
    void nothingToPrint_data() { test::addBackendColumn(), test::addBackendRows(); }
    void nothingToPrint();
};

void RoomListServiceTest::storedAsTypedAndLoadedInLineOrder() {
    MER_FRESH_DB(fx);
    test::seedRoomCodes(fx.db());
    const db::Database& db = fx.db();
    rl::RoomList list = test::sampleList(db, u"typed"_s);
    // Lines past the ninth: a whole-number line number orders 9 before 10.
    list.lines << test::travellerLine(db, 10, u"C001"_s, u"103"_s)
               << test::travellerLine(db, 9, u"C002"_s, u"103"_s);
    list.lines << db::Row::fromMap(
        {{u"Itemcode"_s, qint64(11)}, {u"Roomno"_s, u"999"_s}}); // blank: not stored

    // Numbering on: the number drawn at save time replaces the typed one.
    auto saved = rl::saveNew(db, list);
    QVERIFY2(saved.ok(), qPrintable(saved.message()));
    QCOMPARE(*saved, u"RL001"_s);
    // The number counter moved once, from the draw that gave RL001.
    QCOMPARE(count(db, u"SELECT Roomlistrun FROM Docno"_s), 1);
    QCOMPARE(count(db, u"SELECT COUNT(*) FROM Roomlisthead WHERE Docno = 'typed'"_s), 0);

    // The number is looked up in lower case and still finds RL001.
    auto loaded = rl::load(db, u"rl001"_s);
    QVERIFY2(loaded.ok() && loaded->has_value(), "RL001 was not stored");
    const rl::RoomList& back = **loaded;
    QCOMPARE(back.head.text(u"Docno"_s), u"RL001"_s);
    QCOMPARE(back.head.text(u"Tourtype"_s), u"2"_s);
    QCOMPARE(back.head.number(u"Totalperson"_s), 18.0);
    QCOMPARE(back.head.number(u"Totalday"_s), 8.0);
    QCOMPARE(back.head.number(u"Adult"_s), 3.0);
    QCOMPARE(back.head.date(u"Beginday"_s), QDate(2024, 3, 1));
    QCOMPARE(back.head.date(u"Days"_s), QDate(2024, 2, 20));
    QCOMPARE(back.head.text(u"Agencyname"_s), u"Alpine Partner Travel"_s);
    QCOMPARE(back.head.text(u"Agencyfax"_s), u"+41 44 123 45 68"_s);
    QCOMPARE(back.head.text(u"Tourreadername"_s), u"วิไล นำเที่ยว"_s);
    QStringList order;
    for (const db::Row& l : back.lines)
        order << u"%1:%2:%3"_s.arg(l.whole(u"Itemcode"_s)).arg(l.text(u"Arcode"_s), l.text(u"Roomno"_s));
    QCOMPARE(order, (QStringList{u"1:C001:101"_s, u"2:C002:102"_s, u"3:C003:101"_s, u"9:C002:103"_s,
                                 u"10:C001:103"_s}));
    const db::Row& first = back.lines.first();
    QCOMPARE(first.text(u"ArnameT"_s), u"สมชาย ใจดี"_s);
    // The customer's birthday is stored on the line as Dateofbirth and the passport expiry as
    // text, 2029-06-30 becoming "30/06/2029".
    QCOMPARE(first.text(u"Dateofbirth"_s), u"05/01/1980"_s);
    QCOMPARE(first.text(u"Passportexpire"_s), u"30/06/2029"_s);

    // A second save under the stored number is a duplicate, with numbering off as on.
    test::numberByHand(db);
    rl::RoomList again = list;
    again.head.set(u"Docno"_s, u"rl001"_s);
    // "rl001" clashes with the stored RL001: numbers are compared regardless of case.
    QCOMPARE(rl::saveNew(db, again).warning(), documentText::duplicate);
    // Numbering off: the typed number is stored, no counter moves.
    again.head.set(u"Docno"_s, u"by-hand"_s);
    // A number typed by hand is stored in upper case, and the counter stays at 1.
    QCOMPARE(rl::saveNew(db, again).value(), u"BY-HAND"_s);
    QCOMPARE(count(db, u"SELECT Roomlistrun FROM Docno"_s), 1);

    // Save changes replaces the travellers and rewrites the head.
    rl::RoomList changed = back;
    // Spaces around the number and lower case still address RL001.
    changed.head.set(u"Docno"_s, u" rl001 "_s);
    changed.head.set(u"Child"_s, 1.0);
    changed.lines = {test::travellerLine(db, 1, u"C002"_s, u"201"_s)};
    auto change = rl::saveChanges(db, changed);
    QVERIFY2(change.ok(), qPrintable(change.message()));
    QCOMPARE(count(db, u"SELECT COUNT(*) FROM Roomlistdetail WHERE Docno = 'RL001'"_s), 1);
    QCOMPARE(count(db, u"SELECT COUNT(*) FROM Roomlistdetail WHERE Docno = 'RL001' AND Roomno = '201'"_s), 1);
    QCOMPARE(db::number(*db::scalar(db, u"SELECT Child FROM Roomlisthead WHERE Docno = 'RL001'"_s)), 1.0);
    // BY-HAND is untouched by the change of RL001: it keeps the three sample lines and the two
    // added ones, still without the blank line.
    QCOMPARE(count(db, u"SELECT COUNT(*) FROM Roomlistdetail WHERE Docno = 'BY-HAND'"_s), 5);

    // Delete takes the head and its travellers, and no other list's.
    QVERIFY(rl::remove(db, u"rl001"_s).ok());
    QVERIFY(rl::load(db, u"RL001"_s)->has_value() == false);
    QCOMPARE(count(db, u"SELECT COUNT(*) FROM Roomlistdetail WHERE Docno = 'RL001'"_s), 0);
    // The five remaining lines all belong to BY-HAND.
    QCOMPARE(count(db, u"SELECT COUNT(*) FROM Roomlistdetail"_s), 5);
}

void RoomListServiceTest::refusals_data() {
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("docno");
    QTest::addColumn<int>("lines"); // -1: ten blank lines
    // In each case, lines is the number of sample lines kept, from the start; -1 stands for ten
    // lines whose customer code is only spaces.
    QTest::addColumn<QString>("warning");
    const QList<std::tuple<const char*, QString, QString, int, QString>> cases{
        {"new without a number", u"new"_s, u"  "_s, 3, documentText::noNumber},
        {"new without any line", u"new"_s, u"N1"_s, 0, rl::noTravellers},
        {"new duplicate", u"new"_s, u"s1"_s, 3, documentText::duplicate},
        {"change without a number", u"change"_s, QString(), 3, documentText::noNumber},
        {"change of ten blank lines", u"change"_s, u"S1"_s, -1, rl::noTravellers},
        {"change without any line", u"change"_s, u"S1"_s, 0, rl::noTravellers},
        {"change of a number not stored", u"change"_s, u"S9"_s, 3, documentText::notStoredForChange},
        {"delete without a number", u"delete"_s, QString(), 0, documentText::noNumber},
        {"delete of a number not stored", u"delete"_s, u"S9"_s, 0, documentText::notStoredForDelete},
    };
    for (const char* backend : {"sqlite", "postgresql"})
        for (const auto& [name, command, docno, lines, warning] : cases)
            QTest::newRow(qPrintable(QLatin1StringView(backend) + u": "_s + QLatin1StringView(name)))
                << QString::fromLatin1(backend) << command << docno << lines << warning;
}

void RoomListServiceTest::refusals() {
    MER_FRESH_DB(fx);
    QFETCH(QString, command);
    QFETCH(QString, docno);
    QFETCH(int, lines);
    QFETCH(QString, warning);
    const db::Database& db = fx.db();
    test::seedRoomCodes(db);
    test::numberByHand(db);
    // A stored S1 with three lines gives the duplicate and change cases something to hit; the
    // final checks prove that no refusal touched it.
    QVERIFY(rl::saveNew(db, test::sampleList(db, u"S1"_s)).ok());

    rl::RoomList list = test::sampleList(db, docno);
    if (lines < 0) {
        list.lines.clear();
        for (qint64 i = 1; i <= 10; ++i)
            list.lines << db::Row::fromMap({{u"Itemcode"_s, i}, {u"Arcode"_s, u"  "_s}});
    } else {
        // mid keeps the first `lines` sample lines; zero keeps none.
        list.lines = list.lines.mid(0, lines);
    }
    // Delete takes only the number; the list built above is used only by new and change.
    Outcome<QString> r = command == u"new"      ? rl::saveNew(db, list)
                         : command == u"change" ? rl::saveChanges(db, list)
                                                : rl::remove(db, docno);
    QCOMPARE(r.warning(), warning);
    QCOMPARE(count(db, u"SELECT COUNT(*) FROM Roomlisthead"_s), 1);
    QCOMPARE(count(db, u"SELECT COUNT(*) FROM Roomlistdetail WHERE Docno = 'S1'"_s), 3);
}

void RoomListServiceTest::failedCommandsLeaveEverythingAsItWas() {
    MER_FRESH_DB(fx);
    const db::Database& db = fx.db();
    test::seedRoomCodes(db);
    QVERIFY(rl::saveNew(db, test::sampleList(db, u"x"_s)).ok()); // RL001
    // From here on, every insert into Roomlistdetail fails, so each command fails partway through.
    QVERIFY(test::refuseWrites(db, u"Roomlistdetail"_s, u"INSERT"_s).ok());

    // A new list fails on its travellers: no head, and the number is not used up.
    auto saved = rl::saveNew(db, test::sampleList(db, u"x"_s));
    QVERIFY(saved.isFailed());
    QCOMPARE(count(db, u"SELECT COUNT(*) FROM Roomlisthead"_s), 1);
    // The head is not left behind, and the counter stays at 1: the drawn number is not used up by
    // the failed save.
    QCOMPARE(count(db, u"SELECT Roomlistrun FROM Docno"_s), 1);
    // A change fails after deleting the travellers: they are all still there.
    rl::RoomList changed = test::sampleList(db, u"RL001"_s);
    changed.head.set(u"Tourname"_s, u"เปลี่ยนชื่อ"_s);
    // A change deletes the old travellers before it inserts new ones; the failure must undo both
    // the deletion and the new tour name on the head.
    QVERIFY(rl::saveChanges(db, changed).isFailed());
    QCOMPARE(count(db, u"SELECT COUNT(*) FROM Roomlistdetail WHERE Docno = 'RL001'"_s), 3);
    QCOMPARE(rl::load(db, u"RL001"_s).value()->head.text(u"Tourname"_s), u"ยุโรปตะวันตก 8 วัน"_s);
}

void RoomListServiceTest::picksCopyTheRecordOrEmpty() {
    MER_FRESH_DB(fx);
    const db::Database& db = fx.db();
    test::seedRoomCodes(db);

    // 30 seats with 12 remaining: 18 travellers; type "2" is intensive.
    auto tour = rl::tourPick(db, u" eu01"_s);
    QVERIFY(tour.ok());
    QCOMPARE(tour->text(u"Tourcode"_s), u"EU01"_s);
    QCOMPARE(tour->text(u"Tourname"_s), u"ยุโรปตะวันตก 8 วัน"_s);
    QCOMPARE(tour->number(u"Totalperson"_s), 18.0);
    QCOMPARE(tour->text(u"Tourtype"_s), u"2"_s);
    QCOMPARE(tour->date(u"Endday"_s), QDate(2024, 3, 8));
    QCOMPARE(tour->number(u"Totalday"_s), 8.0);
    // An unknown code and an empty one both succeed and give the same seven columns, holding
    // defaults: no code, tour type "1", no start date and zero travellers.
    for (const QString& unknown : {u"ZZ"_s, QString()}) {
        auto none = rl::tourPick(db, unknown);
        QVERIFY(none.ok());
        QCOMPARE(none->toMap().size(), 7);
        QCOMPARE(none->text(u"Tourcode"_s), QString());
        QCOMPARE(none->text(u"Tourtype"_s), u"1"_s);
        QVERIFY(!none->date(u"Beginday"_s).isValid());
        QCOMPARE(none->number(u"Totalperson"_s), 0.0);
    }

    auto agency = rl::agencyPick(db, u"ag01"_s);
    QVERIFY(agency.ok());
    // The agency pick returns the supplier's Ap columns under Agency names; an unknown code gives
    // all six of them empty.
    QCOMPARE(agency->text(u"Agencycode"_s), u"AG01"_s);
    QCOMPARE(agency->text(u"Agencyaddr2"_s), u"8001 Zurich"_s);
    QCOMPARE(agency->text(u"Agencytel"_s), u"+41 44 123 45 67"_s);
    auto noAgency = rl::agencyPick(db, u"AG99"_s);
    QCOMPARE(noAgency->toMap().size(), 6);
    for (const QVariant& v : noAgency->toMap())
        QCOMPARE(v.toString(), QString());

    auto traveller = rl::travellerPick(db, u"c002"_s);
    QVERIFY(traveller.ok());
    const QVariantMap expected{{u"Arcode"_s, u"C002"_s},
                               {u"ArnameT"_s, u"สมศรี ใจดี"_s},
                               {u"Artitleeng"_s, u"MRS."_s},
                               {u"Arfirstname"_s, u"SOMSRI"_s},
                               {u"Arfamilyname"_s, u"JAIDEE"_s},
                               {u"Nationality"_s, u"THAI"_s},
                               {u"Dateofbirth"_s, u"17/09/1982"_s},
                               {u"Placeofbirth"_s, u"BANGKOK"_s},
                               {u"Passportno"_s, u"AA7654321"_s},
                               {u"Passportexpire"_s, u"15/01/2028"_s}};
    // The traveller pick returns exactly ten columns: Arname as ArnameT, Arbirthday as
    // Dateofbirth, and the expiry date written as dd/MM/yyyy, so 2028-01-15 becomes "15/01/2028".
    QCOMPARE(traveller->toMap(), expected);
    // A customer without a passport expiry gives an empty one.
    QCOMPARE(rl::travellerPick(db, u"C003"_s)->text(u"Passportexpire"_s), QString());
    auto nobody = rl::travellerPick(db, u"C999"_s);
    QCOMPARE(nobody->toMap().size(), 10);
    for (const QVariant& v : nobody->toMap())
        QCOMPARE(v.toString(), QString());
}

void RoomListServiceTest::lookupSearches_data() {
    QTest::addColumn<QString>("backend");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");
    using S = tours::TourDocumentSearch;
    // A1 and A2 are EU01 lists dated 20 February 2024; B1 is a JP01 list. A % or _ the user types
    // is matched as a plain character, a name is matched from its start, and a code must match
    // whole.
    const QList<std::tuple<const char*, S, QString, QStringList>> cases{
        {"by date", S::ByDate, QString(), {u"A1"_s, u"A2"_s}},
        {"tour name starts with", S::ByTourName, u"ยุโรป"_s, {u"A1"_s, u"A2"_s}},
        {"tour name not at its start", S::ByTourName, u"ตะวันตก"_s, {}},
        {"tour code as typed", S::ByTourCode, u"jp01"_s, {u"B1"_s}},
        {"tour code: the user's % is a plain character", S::ByTourCode, u"EU%"_s, {}},
        {"tour name: the user's _ is a plain character", S::ByTourName, u"ยุ_รป"_s, {}},
        {"tour code is not a prefix", S::ByTourCode, u"EU"_s, {}},
        {"number", S::ByNumber, u" a2"_s, {u"A2"_s}},
    };
    for (const char* backend : {"sqlite", "postgresql"})
        for (const auto& [name, mode, text, found] : cases)
            QTest::newRow(qPrintable(QLatin1StringView(backend) + u": "_s + QLatin1StringView(name)))
                << QString::fromLatin1(backend) << int(mode) << text << found;
}

void RoomListServiceTest::lookupSearches() {
    MER_FRESH_DB(fx);
    QFETCH(int, mode);
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    const db::Database& db = fx.db();
    test::seedRoomCodes(db);
    test::numberByHand(db);
    // A2 is saved before A1, yet the searches expect A1 before A2, so the results do not come back
    // in the order the lists were saved.
    for (const char* docno : {"A2", "A1"})
        QVERIFY(rl::saveNew(db, test::sampleList(db, QString::fromLatin1(docno))).ok());
    rl::RoomList other = test::sampleList(db, u"B1"_s);
    other.head.set(u"Tourcode"_s, u"JP01"_s);
    other.head.set(u"Tourname"_s, u"ญี่ปุ่น ซากุระ"_s);
    other.head.set(u"Days"_s, QDate(2024, 4, 1)); // outside the dates searched
    QVERIFY(rl::saveNew(db, other).ok());

    // Searches Roomlisthead in February 2024 only, so B1, dated 1 April, is found by no mode, not
    // even by its own tour code.
    auto rows = services::searchDocuments(db, db::tableDef(u"Roomlisthead"),
                                          tours::tourDocumentSearch(tours::TourDocumentSearch(mode)), text,
                                          QDate(2024, 2, 1), QDate(2024, 2, 29));
    QVERIFY2(rows.ok(), qPrintable(rows.error()));
    QStringList numbers;
    for (const QVariantMap r : *rows)
        numbers << r.value(u"Docno"_s).toString();
    QCOMPARE(numbers, found);
    // The Days column must come back as a date value on both back ends, not as text.
    if (!rows->isEmpty())
        QVERIFY(rows->first().value(u"Days"_s).toDate().isValid()); // read back as a date
}

// Rooms made of digits compare by value, with surrounding spaces ignored, even when the number is
// too long for any integer type; rooms with other characters compare as text ("A10" before "A9");
// an empty room sorts first.
void RoomListServiceTest::roomsCompareAsAReaderExpects_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("order");
    QTest::newRow("same length") << u"101"_s << u"102"_s << -1;
    QTest::newRow("by value, not by text") << u"9"_s << u"10"_s << -1;
    QTest::newRow("leading zeros") << u"010"_s << u"9"_s << 1;
    QTest::newRow("equal values") << u" 101"_s << u"101 "_s << 0;
    QTest::newRow("longer than any number type") << u"123456789012345678901"_s << u"99"_s << 1;
    QTest::newRow("names as text") << u"A10"_s << u"A9"_s << -1;
    QTest::newRow("no room first") << QString() << u"1"_s << -1;
}

void RoomListServiceTest::roomsCompareAsAReaderExpects() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, order);
    const int c = rl::compareRooms(a, b);
    // compareRooms may return any magnitude, so only its sign is compared. The reversed call must
    // give the opposite sign.
    QCOMPARE((c > 0) - (c < 0), order);
    const int reverse = rl::compareRooms(b, a);
    QCOMPARE((reverse > 0) - (reverse < 0), -order);
}

// Each back end gets a Thai and an English row. The Thai list shows four dates, including the
// document date Days, in the Buddhist era (2024 + 543 = 2567); the English list shows no Days
// item, so it has three dates.
void RoomListServiceTest::listsPrintByRoom_data() {
    QTest::addColumn<QString>("backend");
    QTest::addColumn<bool>("thai");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("dates");
    const QString company = u"บริษัท ทดสอบทัวร์ จำกัด"_s;
    for (const char* backend : {"sqlite", "postgresql"}) {
        // The Thai list takes title, name and telephone from the customer record
        // as it is now (the name stored on the list when the record has gone);
        // the English one what the list stored.
        QTest::newRow(qPrintable(QLatin1StringView(backend) + u": Thai"_s))
            << QString::fromLatin1(backend) << true << u"รายชื่อลูกทัวร์"_s
            << QStringList{u"นายสมชาย ใจดี (ย้ายบ้าน)"_s, u"นางสาวฝ้ายคำ ปิ่นศักดิ์"_s, u"สมศรี ใจดี"_s}
            << QStringList{u"20/02/2567"_s, u"01/03/2567"_s, u"08/03/2567"_s, u"21/02/2567"_s};
        QTest::newRow(qPrintable(QLatin1StringView(backend) + u": English"_s))
            << QString::fromLatin1(backend) << false << u"Rooming list"_s
            << QStringList{u"SOMCHAI"_s, u"FAIKHAM"_s, u"SOMSRI"_s}
            << QStringList{u"01/03/2024"_s, u"08/03/2024"_s, u"21/02/2024"_s};
    }
}

void RoomListServiceTest::listsPrintByRoom() {
    MER_FRESH_DB(fx);
    QFETCH(bool, thai);
    QFETCH(QString, title);
    QFETCH(QStringList, names);
    QFETCH(QStringList, dates);
    const db::Database& db = fx.db();
    test::seedRoomCodes(db);
    QVERIFY(rl::saveNew(db, test::sampleList(db, u"x"_s)).ok()); // RL001
    // The customer records are changed after the list is stored: C001 is renamed and C002 is
    // deleted, so the printed names show which source each language reads.
    QVERIFY(
        db::execute(db, u"UPDATE Arcode SET Arname = ? WHERE Arcode = 'C001'"_s, {u"สมชาย ใจดี (ย้ายบ้าน)"_s})
            .ok());
    QVERIFY(db::execute(db, u"DELETE FROM Arcode WHERE Arcode = 'C002'"_s).ok());

    // The number is padded and in lower case and still finds RL001.
    auto doc = printList(db, u" rl001"_s, thai);
    QVERIFY2(doc.ok(), qPrintable(doc.error()));
    QCOMPARE(doc->pageCount(), 1);
    QCOMPARE(printed(*doc, u"Title"_s), QStringList{title});
    // Two travellers in room 101 and one in 102: two groups, 101 first, each
    // in line order (C001 is line 1, C003 line 3), numbered within its room.
    QCOMPARE(printed(*doc, u"Room"_s).size(), 2);
    QVERIFY(printed(*doc, u"Room"_s).first().endsWith(u"101"_s));
    QCOMPARE(printed(*doc, u"Roomno"_s), (QStringList{u"101"_s, u"101"_s, u"102"_s}));
    // Line is counted within each room: 1 and 2 in room 101, then 1 again in 102.
    QCOMPARE(printed(*doc, u"Line"_s), (QStringList{u"1"_s, u"2"_s, u"1"_s}));
    // The names follow room order: C001 and C003 in 101, then C002 in 102. The Thai list puts the
    // title before the customer name.
    QCOMPARE(printed(*doc, thai ? u"Arname"_s : u"Arfirstname"_s), names);
    QStringList shownDates = printed(*doc, u"Days"_s) + printed(*doc, u"Beginday"_s) +
                             printed(*doc, u"Endday"_s) + printed(*doc, u"BDay"_s) +
                             printed(*doc, u"EDay"_s) + printed(*doc, u"Printdate"_s);
    QCOMPARE(shownDates, dates);
    QCOMPARE(printed(*doc, u"Tourtype"_s), QStringList{u"Intensive"_s});
    // 18.00 is the stored count of 30 seats minus 12 remaining.
    QCOMPARE(printed(*doc, thai ? u"Totalperson"_s : u"Total"_s), QStringList{u"18.00"_s});
    if (thai) {
        QCOMPARE(printed(*doc, u"Artel"_s).first(), u"081-111-1111"_s);
        QCOMPARE(printed(*doc, u"Dateofbirth"_s).first(), u"05/01/1980"_s);
        // The tour leader's title and name print joined, with no space between them.
        QCOMPARE(printed(*doc, u"Tourreader"_s), QStringList{u"คุณวิไล นำเที่ยว"_s});
    } else {
        QCOMPARE(printed(*doc, u"Passportexpire"_s).first(), u"30/06/2029"_s);
        QCOMPARE(printed(*doc, u"LTourreader"_s), QStringList{u"Tour Leader"_s});
    }
}

void RoomListServiceTest::nothingToPrint() {
    MER_FRESH_DB(fx);
    const db::Database& db = fx.db();
    test::seedRoomCodes(db);
    rl::RoomList empty = test::sampleList(db, u"x"_s);
    for (db::Row& line : empty.lines)
        line.set(u"Arcode"_s, QString());
    // Clearing every customer code makes all three lines blank, so saveNew stores RL001 as a head
    // alone.
    QCOMPARE(rl::saveNew(db, empty).value(), u"RL001"_s); // a head without travellers
    // Printing with no number gives noNumber. An unknown number and a head without travellers both
    // give notStoredForPrint, in both languages.
    const QList<QPair<QString, QString>> cases{{QString(), documentText::noNumber},
                                               {u"RL999"_s, documentText::notStoredForPrint},
                                               {u"RL001"_s, documentText::notStoredForPrint}};
    for (const auto& [docno, warning] : cases)
        for (bool thai : {false, true}) {
            QString said;
            QVERIFY(!printList(db, docno, thai, &said).ok());
            QCOMPARE(said, warning);
        }
}

QTEST_MAIN(RoomListServiceTest)
#include "test_roomlistservice.moc"
