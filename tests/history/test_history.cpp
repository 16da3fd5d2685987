// The change history as the services write it, on both back ends: each kind
// of command writes one entry with exactly the columns it changed; nothing
// for a change that changes nothing, a refusal or a failure; never a
// password; two workstations saving at once each get their own entries.

#include "support/dbfixture.h"
#include "support/seed.h"

#include "codes/services/codeservice.h"
#include "db/history.h"
#include "db/sql.h"
#include "goods/goodsfixture.h"
#include "parties/services/parties.h"
#include "saletour/salefixture.h"
#include "services/company.h"
#include "tours/saletour/services/saletourservice.h"
#include "tours/services/tourprogramme.h"
#include "tours/tourfixture.h"

#include <QMutex>
#include <QTest>
#include <functional>
#include <thread>

using namespace Qt::StringLiterals;
using namespace mer;
namespace history = db::history;

namespace {

// Turns each line into "table|row|column|old|new|note" and sorts the result, so comparisons ignore
// the order in which lines were written.
QStringList linesOf(const history::Entry& e) {
    QStringList out;
    for (const history::Line& l : e.lines)
        out << QStringList{l.table, l.rowKey, l.column, l.oldValue, l.newValue, l.note}.join(u'|');
    out.sort();
    return out;
}

// Logs a read failure and returns an empty list. The test then fails on the count or comparison
// that follows.
QList<history::Entry> entries(const db::Database& db, const history::Filter& filter = {}) {
    auto read = history::read(db, filter);
    if (!read) {
        qWarning() << read.error();
        return {};
    }
    return *read;
}

// The entries of one record, or of all when `table` is empty; at most `limit`.
history::Filter about(const QString& table, const QString& key = {}, int limit = 0) {
    history::Filter f;
    f.table = table;
    f.key = key;
    f.limit = limit;
    return f;
}

// Counts Historyhead rows directly, without going through history::read and its filters.
qint64 entryCount(const db::Database& db) {
    return db::scalar(db, u"SELECT COUNT(*) FROM Historyhead"_s)->toLongLong();
}

void check(const Outcome<>& outcome) {
    QVERIFY2(outcome.ok(), qPrintable(outcome.message()));
}
// Drops the value so commands with different result types fit Case::command.
template <typename T> Outcome<> plain(const Outcome<T>& outcome) {
    return withoutValue(outcome);
}

const codes::CodeTable& departments() {
    return *codes::findCodeTable(u"Departcode"_s);
}

// C1 with two contacts. Contacts show up in history as "C1 #n" by position, so the one added later
// is #3.
parties::PartyRecord customer() {
    parties::PartyRecord r;
    r.head = {{u"Arcode"_s, u"C1"_s}, {u"Artitle"_s, u"คุณ"_s}, {u"Arname"_s, u"สมศรี มีสุข"_s}};
    r.contacts = {{{u"Arcontacttitle"_s, u"คุณ"_s}, {u"Arcontactname"_s, u"สมชาย"_s}},
                  {{u"Arcontacttitle"_s, u"คุณ"_s}, {u"Arcontactname"_s, u"สมหญิง"_s}}};
    return r;
}

db::Row saleLine(const QString& code, const char* price, double quan, const char* amount) {
    return {{u"Recvcode"_s, code},
            {u"Recvdes"_s, code == u"ADT" ? u"ผู้ใหญ่"_s : u"เด็ก"_s},
            {u"Tourprice"_s, test::amount(price)},
            {u"Quan"_s, quan},
            {u"Amount"_s, test::amount(amount)}};
}

// Lines total 2 × 10700 + 8500.50 = 29900.50. Tax included at 7 % is 29900.50 × 7 / 107 = 1956.11,
// leaving 27944.39, and the 5000 paid leaves 24900.50. These are the old values the tour sale case
// expects.
tours::TourSale tourSale() {
    tours::TourSale s;
    s.head = {{u"Docno"_s, u"TS1"_s},     {u"Days"_s, QDate(2026, 12, 12)},
              {u"Tourcode"_s, u"EU01"_s}, {u"Arcode"_s, u"C001"_s},
              {u"Salequan"_s, 3.0},       {u"Salestatus"_s, u"CNF"_s},
              {u"Saletaxtype"_s, u"1"_s}, {u"Taxrate"_s, 7.0}};
    s.lines = {saleLine(u"ADT"_s, "10700", 2.0, "21400"), saleLine(u"CHD"_s, "8500.5", 1.0, "8500.5")};
    s.payments = {{QDate(2026, 12, 12), u"RC1"_s, u"มัดจำ"_s, test::money("5000")}};
    return s;
}

// One kind of command: the rows and commands before it (their history is not
// looked at), the command, and the one entry it must write.
struct Case {
    // Runs before the command; the history it writes is left out of the check.
    std::function<void(const db::Database&)> before;
    std::function<Outcome<>(const db::Database&)> command;
    QString table;
    QString key;
    history::Kind kind;
    // Expected lines in linesOf form, in any order; they are sorted before comparing.
    QStringList lines;
};

// Built once. Its keys are also the data-row names, and they run in the map's sorted order.
const QMap<QString, Case>& cases() {
    static const QMap<QString, Case> all = {
        {u"code table: add"_s,
         {[](const db::Database&) {},
          [](const db::Database& db) {
              // "d1" is stored as D1. An add writes each column with an empty old value.
              return codes::addCode(db, departments(),
                                    {{u"Departcode"_s, u"d1"_s}, {u"Departdes"_s, u"บัญชี"_s}});
          },
          u"Departcode"_s,
          u"D1"_s,
          history::Kind::Add,
          {u"Departcode|D1|Departcode||D1|"_s, u"Departcode|D1|Departdes||บัญชี|"_s}}},
        {u"code table: change"_s,
         {[](const db::Database& db) {
              test::seedCodeTable(db, "Departcode", {{u"D1"_s, u"บัญชี"_s}});
          },
          [](const db::Database& db) {
              return codes::changeCode(db, departments(),
                                       {{u"Departcode"_s, u"D1"_s}, {u"Departdes"_s, u"การเงิน"_s}});
          },
          u"Departcode"_s,
          u"D1"_s,
          history::Kind::Change,
          {u"Departcode|D1|Departdes|บัญชี|การเงิน|"_s}}},
        {u"code table: delete"_s,
         {[](const db::Database& db) {
              // A delete writes each column with an empty new value.
              test::seedCodeTable(db, "Departcode", {{u"D1"_s, u"บัญชี"_s}});
          },
          [](const db::Database& db) { return codes::deleteCode(db, departments(), u"D1"_s); },
          u"Departcode"_s,
          u"D1"_s,
          history::Kind::Delete,
          {u"Departcode|D1|Departcode|D1||"_s, u"Departcode|D1|Departdes|บัญชี||"_s}}},
        {u"company settings: the VAT rate"_s,
         {[](const db::Database&) {},
          [](const db::Database& db) {
              // Only the rate is set by hand. The seat-limit line comes from the save itself.
              services::CompanyRecord company = *services::loadCompany(db).value();
              company.taxRate = 10;
              return services::saveCompany(db, company);
          },
          u"Company"_s,
          QString(),
          history::Kind::Change,
          // The first row left the seat limit empty; the screen stores its "N".
          {u"Company||Taxrate|7|10|"_s, u"Company||Seatlimit||N|"_s}}},
        {u"party: name, a contact changed, one added"_s,
         {[](const db::Database& db) { check(parties::addParty(db, parties::Party::Customer, customer())); },
          [](const db::Database& db) {
              // Only the changed name and the new phone on contact #2 are recorded. The added
              // contact #3 writes each column it sets, including the Arcode it is given.
              parties::PartyRecord r = customer();
              r.head.set(u"Arname"_s, u"สมศรี ใจดี"_s);
              r.contacts[1].set(u"Arcontacttel"_s, u"081-111-2222"_s);
              r.contacts << db::Row{{u"Arcontacttitle"_s, u"ด.ญ."_s}, {u"Arcontactname"_s, u"มะลิ"_s}};
              return parties::changeParty(db, parties::Party::Customer, r);
          },
          u"Arcode"_s,
          u"C1"_s,
          history::Kind::Change,
          {u"Arcode|C1|Arname|สมศรี มีสุข|สมศรี ใจดี|"_s, u"Arcontact|C1 #2|Arcontacttel||081-111-2222|"_s,
           u"Arcontact|C1 #3|Arcode||C1|"_s, u"Arcontact|C1 #3|Arcontacttitle||ด.ญ.|"_s,
           u"Arcontact|C1 #3|Arcontactname||มะลิ|"_s}}},
        {u"tour programme: a price changed, a city removed"_s,
         {[](const db::Database& db) { check(tours::saveNewTour(db, test::sampleTour())); },
          [](const db::Database& db) {
              // The changed price is written with two decimals. Clearing the city list writes one
              // removal line per column of the one stored city.
              tours::Tour t = *tours::loadTour(db, u"EU01"_s).value();
              t.rows(tours::TourList::Price)[1].set(u"Tourprice"_s, 41000.0);
              t.rows(tours::TourList::City).clear();
              return tours::saveTourChanges(db, t, t.head.remaining);
          },
          u"Tourlistmain"_s,
          u"EU01"_s,
          history::Kind::Change,
          {u"Tourlistprice|EU01 #2|Tourprice|39900.50|41000.00|"_s, u"Tourlistcity|EU01 #1|Tourcode|EU01||"_s,
           u"Tourlistcity|EU01 #1|Citycode|PAR||"_s, u"Tourlistcity|EU01 #1|Citydes|ปารีส||"_s,
           u"Tourlistcity|EU01 #1|Countrycode|FR||"_s, u"Tourlistcity|EU01 #1|Countrydes|ฝรั่งเศส||"_s,
           u"Tourlistcity|EU01 #1|Countcode|EU||"_s, u"Tourlistcity|EU01 #1|Countdes|ยุโรป||"_s}}},
        {u"tour sale: a line's quantity, a payment added"_s,
         {[](const db::Database& db) {
              test::seedSaleCodes(db);
              test::numberByHand(db);
              check(plain(tours::saveNew(db, tourSale())));
          },
          [](const db::Database& db) {
              // 21400 + 2 × 8500.50 = 38401.00. Tax is 38401 × 7 / 107 = 2512.21, leaving
              // 35888.79. Paid is 5000 + 10000 = 15000, leaving 23401.00.
              tours::TourSale s = tourSale();
              s.lines[1].set(u"Quan"_s, 2.0);
              s.lines[1].set(u"Amount"_s, test::amount("17001"));
              s.payments << sales::SalePayment{QDate(2026, 12, 20), u"RC2"_s, u"งวดสอง"_s,
                                               test::money("10000")};
              return plain(tours::saveChanges(db, s));
          },
          u"Saletourhead"_s,
          u"TS1"_s,
          history::Kind::Change,
          // The head's figures follow the line and the payment; the seats stay.
          {u"Saletourdetail|TS1 #2|Quan|1|2|"_s, u"Saletourdetail|TS1 #2|Amount|8500.50|17001.00|"_s,
           u"Saletourhead|TS1|Totalamount|29900.50|38401.00|"_s,
           u"Saletourhead|TS1|Totalall|29900.50|38401.00|"_s, u"Saletourhead|TS1|Totaltax|1956.11|2512.21|"_s,
           u"Saletourhead|TS1|Totaltrade|27944.39|35888.79|"_s,
           u"Saletourhead|TS1|Totalpay|5000.00|15000.00|"_s, u"Saletourhead|TS1|Remain|24900.50|23401.00|"_s,
           u"Saletourpay|TS1 #2|Docno||TS1|"_s, u"Saletourpay|TS1 #2|Daypay||2026-12-20|"_s,
           u"Saletourpay|TS1 #2|Refdoc||RC2|"_s, u"Saletourpay|TS1 #2|Part||งวดสอง|"_s,
           u"Saletourpay|TS1 #2|Paymoney||10000.00|"_s}}},
        {u"souvenir receipt: a quantity changed"_s,
         {[](const db::Database& db) {
              test::seedGoods(db);
              check(
                  plain(goods::saveNew(db, goods::documentDef(goods::DocumentKind::Receipt),
                                       test::souvenirDocument(u"SI1"_s, {test::souvenirLine(u"S1"_s, 2),
                                                                         test::souvenirLine(u"S2"_s, 1)}))));
          },
          [](const db::Database& db) {
              // S1 goes from 2 to 5 at 10 each, so the total goes from (2 + 1) × 10 = 30 to (5 +
              // 1) × 10 = 60. The stock goes from 5 + 2 = 7 to 10.
              return plain(
                  goods::saveChanges(db, goods::documentDef(goods::DocumentKind::Receipt),
                                     test::souvenirDocument(u"SI1"_s, {test::souvenirLine(u"S1"_s, 5),
                                                                       test::souvenirLine(u"S2"_s, 1)})));
          },
          u"Surinhead"_s,
          u"SI1"_s,
          history::Kind::Change,
          // The unchanged line writes nothing; the stock moves by the difference.
          {u"Surindetail|SI1 #1|Surquan|2|5|"_s, u"Surindetail|SI1 #1|Suramount|20.00|50.00|"_s,
           u"Surinhead|SI1|Totalamount|30.00|60.00|"_s, u"surcode|S1|surquan|7|10|"_s}}},
    };
    return all;
}

} // namespace

class HistoryTest : public QObject {
    Q_OBJECT
private slots:
    void commandWritesWhatItChanged_data();
    void commandWritesWhatItChanged();
    void unchangedRefusedOrFailedWriteNothing_data() { test::addBackendColumn(), test::addBackendRows(); }
    void unchangedRefusedOrFailedWriteNothing();
    void passwordsNeverAppear_data() { test::addBackendColumn(), test::addBackendRows(); }
    void passwordsNeverAppear();
    void twoWorkstationsGetTheirOwnEntries_data() { test::addBackendColumn(), test::addBackendRows(); }
    void twoWorkstationsGetTheirOwnEntries();
    void entrySaysWhoWhereAndWhen_data() { test::addBackendColumn(), test::addBackendRows(); }
    void entrySaysWhoWhereAndWhen();
};

void HistoryTest::commandWritesWhatItChanged_data() {
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("name");
    for (const char* backend : {"sqlite", "postgresql"})
        for (const QString& name : cases().keys())
            QTest::addRow("%s: %s", backend, qPrintable(name)) << QString::fromLatin1(backend) << name;
}

void HistoryTest::commandWritesWhatItChanged() {
    MER_FRESH_DB(fx);
    QFETCH(QString, name);
    // A case that runs once per back end, on a fresh database each time.
    const Case& c = cases()[name];
    c.before(fx.db());
    const qint64 before = entryCount(fx.db());
    check(c.command(fx.db()));
    QCOMPARE(entryCount(fx.db()), before + 1);
    // Reads only the newest entry; the count check above makes sure it is the command's single
    // entry.
    const history::Entry e = entries(fx.db(), about({}, {}, 1)).value(0);
    QCOMPARE(e.table, c.table);
    QCOMPARE(e.key, c.key);
    QCOMPARE(e.kind, c.kind);
    QStringList expected = c.lines;
    expected.sort();
    // Prints the lines actually written, so a mismatch can be compared with the expected list.
    if (linesOf(e) != expected)
        qWarning().noquote() << linesOf(e).join(u'\n');
    QCOMPARE(linesOf(e), expected);
}

void HistoryTest::unchangedRefusedOrFailedWriteNothing() {
    MER_FRESH_DB(fx);
    const db::Database& db = fx.db();
    check(parties::addParty(db, parties::Party::Customer, customer()));
    const qint64 stored = entryCount(db);
    // Adding the customer writes exactly one entry, the baseline for what follows.
    QCOMPARE(stored, 1);
    // The same record saved again changes nothing.
    check(parties::changeParty(db, parties::Party::Customer, customer()));
    QCOMPARE(entryCount(db), stored);
    // Refused: a record that is not stored.
    parties::PartyRecord other = customer();
    other.head.set(u"Arcode"_s, u"C9"_s);
    // C9 is not stored, so the change is refused; no entry is expected.
    QVERIFY(parties::changeParty(db, parties::Party::Customer, other).isRefused());
    // Failed part-way: the head is written, a contact refused.
    QVERIFY(test::refuseWrites(db, u"Arcontact"_s, u"INSERT"_s).ok());
    parties::PartyRecord changed = customer();
    changed.head.set(u"Arname"_s, u"ไม่ถูกบันทึก"_s);
    QVERIFY(parties::changeParty(db, parties::Party::Customer, changed).isFailed());
    QCOMPARE(entryCount(db), stored);
    // Checks the detail table directly, so no line with the new name is left behind.
    QCOMPARE(db::scalar(db, u"SELECT COUNT(*) FROM Historydetail WHERE Newvalue = ?"_s, {u"ไม่ถูกบันทึก"_s})
                 ->toLongLong(),
             0);
}

void HistoryTest::passwordsNeverAppear() {
    MER_FRESH_DB(fx);
    const db::Database& db = fx.db();
    parties::PartyRecord staff;
    staff.head = {{u"Personcode"_s, u"P1"_s},
                  {u"Personname"_s, u"ประเสริฐ"_s},
                  {u"Password"_s, u"ลับมาก123"_s},
                  {u"Prguser"_s, u"Y"_s}};
    check(parties::addParty(db, parties::Party::Employee, staff));
    staff.head.set(u"Password"_s, u"ใหม่456"_s);
    check(parties::changeParty(db, parties::Party::Employee, staff));
    // Left empty on the screen: the stored hash is kept, nothing to record.
    staff.head.set(u"Password"_s, QString());
    staff.head.set(u"Personname"_s, u"ประเสริฐ ขยัน"_s);
    check(parties::changeParty(db, parties::Party::Employee, staff));
    const QList<history::Entry> all = entries(db, about(u"Personcode"_s, u"P1"_s));
    QCOMPARE(all.size(), 3);
    // A password line has empty old and new values and carries only the kPasswordChanged note.
    const QStringList expected{u"Personcode|P1|Password|||"_s + history::kPasswordChanged};
    QCOMPARE(linesOf(all.at(1)).filter(u"|Password|"_s), expected); // changed
    QVERIFY(linesOf(all.at(0)).filter(u"|Password|"_s).isEmpty());  // kept
    QCOMPARE(linesOf(all.at(2)).filter(u"|Password|"_s), expected); // set on the new record
    // Looks for text of an argon2 hash and for the digits of either plain password anywhere in the
    // history.
    auto leaked =
        db::scalar(db, u"SELECT COUNT(*) FROM Historydetail WHERE Oldvalue LIKE '%argon2%' OR Newvalue "
                       u"LIKE '%argon2%' OR Newvalue LIKE '%123%' OR Newvalue LIKE '%456%'"_s);
    QCOMPARE(leaked->toLongLong(), 0);
}

// Two connections saving documents at the same time, each in its own
// thread: every save gets one entry, holding only its own document's lines.
void HistoryTest::twoWorkstationsGetTheirOwnEntries() {
    MER_FRESH_DB(fx);
    test::seedGoods(fx.db());
    constexpr int kSaves = 15;
    const QString address = fx.address();
    QStringList failures;
    QMutex failed;
    // Each thread opens its own connection by address and names itself with a Source. Failures are
    // gathered under the mutex and checked after both threads join.
    const auto workstation = [&](const QString& name, const QString& prefix) {
        auto db = test::openAddress(address, name);
        if (!db) {
            QMutexLocker lock(&failed);
            failures << db.error();
            return;
        }
        const history::Source source(name);
        for (int i = 0; i < kSaves; ++i) {
            auto saved = goods::saveNew(
                *db, goods::documentDef(goods::DocumentKind::Receipt),
                test::souvenirDocument(prefix + QString::number(i), {test::souvenirLine(u"S1"_s, 1 + i)}));
            if (!saved) {
                QMutexLocker lock(&failed);
                failures << saved.message();
            }
        }
        db->close();
    };
    std::thread first(workstation, u"station-a"_s, u"A"_s);
    std::thread second(workstation, u"station-b"_s, u"B"_s);
    first.join();
    second.join();
    // Fifteen saves per station should give thirty Add entries, each carrying the source of the
    // thread that saved it.
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'\n')));
    const QList<history::Entry> all = entries(fx.db());
    QCOMPARE(all.size(), 2 * kSaves);
    for (const history::Entry& e : all) {
        QCOMPARE(e.kind, history::Kind::Add);
        QCOMPARE(e.source, e.key.startsWith(u'A') ? u"station-a"_s : u"station-b"_s);
        // surcode lines are keyed by the souvenir code, so only document lines are checked against
        // the entry's number.
        for (const history::Line& l : e.lines)
            if (l.table != u"surcode")
                QVERIFY2(l.rowKey.startsWith(e.key), qPrintable(e.key + u": "_s + l.rowKey));
    }
}

void HistoryTest::entrySaysWhoWhereAndWhen() {
    MER_FRESH_DB(fx);
    const db::Database& db = fx.db();
    // Keeps the current user so it can be put back after the entry is written under U7.
    const QString savedBy = db::savedBy();
    db::setSavedBy(u"U7"_s);
    // Starts one second early so an entry time rounded down still falls in the range.
    const QDateTime from = QDateTime::currentDateTimeUtc().addSecs(-1);
    {
        const history::Source source(u"Frm_departcode"_s);
        check(codes::addCode(db, departments(), {{u"Departcode"_s, u"D1"_s}, {u"Departdes"_s, u"บัญชี"_s}}));
    }
    db::setSavedBy(savedBy);
    const history::Entry e = entries(db).value(0);
    QCOMPARE(e.user, u"U7"_s);
    QCOMPARE(e.source, u"Frm_departcode"_s);
    QCOMPARE(e.host, history::hostName());
    const QDateTime at = QDateTime::fromString(e.at, Qt::ISODateWithMs);
    QVERIFY(at >= from && at <= QDateTime::currentDateTimeUtc());
    // The local time is the same moment, to the second, with the workstation's offset.
    const QDateTime local = QDateTime::fromString(e.local, Qt::ISODate);
    QCOMPARE(local.toSecsSinceEpoch(), at.toSecsSinceEpoch());
    QCOMPARE(local.offsetFromUtc(), at.toLocalTime().offsetFromUtc());
    // Found by its day, user and record; not by another day.
    const QDate today = QDate::currentDate();
    // The lower-case table and key still find the entry; a filter on tomorrow finds nothing.
    history::Filter found = about(u"departcode"_s, u"d1"_s);
    found.user = u"U7"_s;
    found.from = found.to = today;
    QCOMPARE(entries(db, found).size(), 1);
    history::Filter tomorrow;
    tomorrow.from = today.addDays(1);
    QCOMPARE(entries(db, tomorrow).size(), 0);
}

QTEST_GUILESS_MAIN(HistoryTest)
#include "test_history.moc"
