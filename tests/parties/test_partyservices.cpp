// The party services on both back ends: saving a party with its rows in one
// transaction, the employee's password, and the lookups' searches.

#include "support/dbfixture.h"
#include "support/seed.h"

#include "core/password.h"
#include "db/record.h"
#include "db/sql.h"
#include "parties/services/codes.h"
#include "parties/services/parties.h"
#include "parties/services/passport.h"
#include "parties/services/search.h"
#include "shell/services/loginservice.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace mer;
using namespace mer::parties;

namespace {

// Builds one contact row. Each call passes the position code in lowercase "mgr", and the round
// trip expects "MGR" back, so the save upper-cases it. If the phone or birthday is left out, the
// column is set to an empty value rather than left unset.
Row contact(const QString& title, const QString& name, const QString& tel = {}, QDate birthday = {}) {
    Row r;
    r.set(u"Arcontacttitle"_s, title);
    r.set(u"Arcontactname"_s, name);
    r.set(u"Arcontacttel"_s, tel);
    r.set(u"Arcontactpositioncode"_s, u"mgr"_s);
    r.set(u"Arcontactbirthday"_s, birthday);
    return r;
}

// Builds one option row. The description is derived from the code ("A" gives "des A"). With an
// empty code the description is empty too, so a code-less option carries only a comment.
Row option(const QString& code, const QString& comment) {
    Row r;
    r.set(u"Optioncode"_s, code);
    r.set(u"Optiondes"_s, code.isEmpty() ? QString() : u"des "_s + code);
    r.set(u"Optioncomments"_s, comment);
    return r;
}

// Builds a customer head with every field that the round trip reads back. The birthday stays text
// in day/month/year form: customerSearches finds "05/03/1980" by day 5. The passport issue date is
// the leap day 29 Feb 2020.
PartyRecord customer(const QString& code, const QString& name, const QString& birthday = u"05/03/1980"_s) {
    PartyRecord rec;
    rec.head.set(u"Arcode"_s, code);
    rec.head.set(u"Artitle"_s, u"คุณ"_s);
    rec.head.set(u"Arname"_s, name);
    rec.head.set(u"Arcallname"_s, QString(u"call "_s + name));
    rec.head.set(u"Artype"_s, u"2"_s);
    // Credit is given as the text "1234.5" and loads as Money::fromUnits(12345000). That is 1234.5
    // × 10000, so money is held to four decimal places.
    rec.head.set(u"Arcreditmoney"_s, u"1234.5"_s);
    rec.head.set(u"Arcreditday"_s, 30);
    rec.head.set(u"Arbirthday"_s, birthday);
    rec.head.set(u"Pricetype"_s, u"C"_s);
    rec.head.set(u"Gender"_s, u"Female"_s);
    rec.head.set(u"Marries"_s, u"Marry"_s);
    rec.head.set(u"Passportissue"_s, QDate(2020, 2, 29));
    rec.head.set(u"Passportexpire"_s, QDate(2025, 2, 28));
    return rec;
}

// The table name is joined straight into the SQL, so it is only ever called with fixed table names
// from this file.
qint64 count(db::Database& db, const QString& table) {
    return db::scalar(db, u"SELECT COUNT(*) FROM "_s + table).value().toLongLong();
}

// Collects one field's text from each row in row order, so each comparison also checks the order
// of the rows.
QStringList column(const QList<Row>& rows, const QString& name) {
    QStringList out;
    for (const Row& r : rows)
        out << r.text(name);
    return out;
}

} // namespace

// Each _data slot runs its test once per back end. The comma operator calls addBackendColumn
// before addBackendRows. passportExpiry needs no database and has its own rows.
class PartyServicesTest : public QObject {
    Q_OBJECT
private slots:
    void customerRoundTrip_data() { test::addBackendColumn(), test::addBackendRows(); }
    void customerRoundTrip();
    void aCustomerDeletedOrChangedElsewhere_data() { test::addBackendColumn(), test::addBackendRows(); }
    void aCustomerDeletedOrChangedElsewhere();
    void refusalsChangeNothing_data() { test::addBackendColumn(), test::addBackendRows(); }
    void refusalsChangeNothing();
    void failedChangeKeepsContacts_data() { test::addBackendColumn(), test::addBackendRows(); }
    void failedChangeKeepsContacts();
    void drawnNumberIsWrittenWithTheAdd_data() { test::addBackendColumn(), test::addBackendRows(); }
    void drawnNumberIsWrittenWithTheAdd();
    void employeePasswordIsOnlyAHash_data() { test::addBackendColumn(), test::addBackendRows(); }
    void employeePasswordIsOnlyAHash();
    void customerSearches_data() { test::addBackendColumn(), test::addBackendRows(); }
    void customerSearches();
    void supplierAndStaffSearches_data() { test::addBackendColumn(), test::addBackendRows(); }
    void supplierAndStaffSearches();
    void codeTablesAreReadByCode_data() { test::addBackendColumn(), test::addBackendRows(); }
    void codeTablesAreReadByCode();
    void passportExpiry_data();
    void passportExpiry();
};

// The party code is entered as " c001 " but loaded as "C001", so the add trims the code and
// upper-cases it. The delete at the end is given "c001", which shows that the delete does the
// same.
void PartyServicesTest::customerRoundTrip() {
    MER_FRESH_DB(fx);
    PartyRecord rec = customer(u" c001 "_s, u"สมศรี"_s);
    // The second contact has neither a title nor a name and should be dropped. The third has only
    // a name and should be kept.
    rec.contacts << contact(u"นาย"_s, u"ก"_s, u"0811"_s, QDate(1970, 1, 2))
                 << contact({}, {}, u"only a phone"_s) << contact({}, u"ข"_s);
    rec.options << option(u"A"_s, u"x"_s) << option({}, u"comment without a code"_s) << option(u"B"_s, {})
                << option(u"C"_s, u"z"_s);
    // No drawn number is passed, so no counter is written.
    QVERIFY(addParty(fx.db(), Party::Customer, rec).ok());

    // The result wraps an optional: ok() means the query ran, and has_value() means the code was
    // found.
    auto loaded = loadParty(fx.db(), Party::Customer, u"C001"_s);
    QVERIFY2(loaded.ok(), qPrintable(loaded.error()));
    QVERIFY(loaded->has_value());
    const PartyRecord& got = **loaded;
    QCOMPARE(got.head.text(u"Arcode"_s), u"C001"_s);
    QCOMPARE(got.head.text(u"Arname"_s), u"สมศรี"_s);
    QCOMPARE(got.head.money(u"Arcreditmoney"_s), Money::fromUnits(12345000));
    QCOMPARE(got.head.whole(u"Arcreditday"_s), 30);
    QCOMPARE(got.head.text(u"Arbirthday"_s), u"05/03/1980"_s);
    QCOMPARE(got.head.date(u"Passportissue"_s), QDate(2020, 2, 29));
    QCOMPARE(got.head.text(u"Marries"_s), u"Marry"_s);
    // Rows without a title and a name, and extra details without a code, are not kept.
    QCOMPARE(column(got.contacts, u"Arcontactname"_s), (QStringList{u"ก"_s, u"ข"_s}));
    // Both kept contacts come back with "MGR" from the "mgr" that was entered.
    QCOMPARE(column(got.contacts, u"Arcontactpositioncode"_s), (QStringList{u"MGR"_s, u"MGR"_s}));
    QCOMPARE(got.contacts.first().date(u"Arcontactbirthday"_s), QDate(1970, 1, 2));
    QCOMPARE(column(got.options, u"Optioncode"_s), (QStringList{u"A"_s, u"B"_s, u"C"_s}));

    // A change replaces the head and both lists.
    PartyRecord changed = got;
    changed.head.set(u"Arname"_s, u"สมศรี ใหม่"_s);
    changed.contacts = {contact(u"นาง"_s, u"ค"_s)};
    changed.options = {option(u"D"_s, {})};
    // The stored record has two contacts and three options. After the change only the one new
    // contact and the one new option remain, so the old rows are removed, not merged.
    QVERIFY(changeParty(fx.db(), Party::Customer, changed).ok());
    loaded = loadParty(fx.db(), Party::Customer, u"C001"_s);
    QCOMPARE((*loaded)->head.text(u"Arname"_s), u"สมศรี ใหม่"_s);
    QCOMPARE(column((*loaded)->contacts, u"Arcontactname"_s), QStringList{u"ค"_s});
    QCOMPARE(column((*loaded)->options, u"Optioncode"_s), QStringList{u"D"_s});

    QVERIFY(deleteParty(fx.db(), Party::Customer, u"c001"_s).ok());
    // All three tables are empty after the delete, so contacts and options go with the head.
    for (const QString& table : {u"Arcode"_s, u"Arcontact"_s, u"Aroption"_s})
        QCOMPARE(count(fx.db(), table), 0);
    QVERIFY(!loadParty(fx.db(), Party::Customer, u"C001"_s)->has_value());
}

// Each refused call returns a warning and writes nothing. The counts and the stored name are
// checked afterwards.
void PartyServicesTest::refusalsChangeNothing() {
    MER_FRESH_DB(fx);
    PartyRecord rec = customer(u"C1"_s, u"A"_s);
    rec.contacts << contact(u"นาย"_s, u"ก"_s);
    QVERIFY(addParty(fx.db(), Party::Customer, rec).ok());

    PartyRecord again = customer(u"C1"_s, u"B"_s);
    again.contacts << contact(u"นาง"_s, u"ข"_s);
    // The second add reuses code C1 and is refused as a duplicate. The contact count stays 1, so
    // its contact "ข" was never written.
    QCOMPARE(addParty(fx.db(), Party::Customer, again).warning(), u"ข้อมูลซ้ำโปรดตรวจสอบ"_s);
    QCOMPARE(count(fx.db(), u"Arcontact"_s), 1);

    // A code of two spaces counts as blank once trimmed. The expected text ends in a space, and
    // QCOMPARE checks it exactly.
    QCOMPARE(addParty(fx.db(), Party::Customer, customer(u"  "_s, u"X"_s)).warning(),
             u"ไม่มีการป้อนรหัสลูกค้าโปรดตรวจสอบ "_s);
    // C2 was never added, so the change finds nothing to update.
    QCOMPARE(changeParty(fx.db(), Party::Customer, customer(u"C2"_s, u"X"_s)).warning(),
             u"ไม่พบข้อมูลโปรดตรวจสอบ"_s);
    // This not-found text has a trailing space that the one at 155 lacks, so the change and delete
    // warnings are separate strings.
    QCOMPARE(deleteParty(fx.db(), Party::Supplier, u"NONE"_s).warning(), u"ไม่พบข้อมูลโปรดตรวจสอบ "_s);
    // The blank-code warning is chosen by party kind: the employee text differs from the customer
    // text at 153.
    QCOMPARE(deleteParty(fx.db(), Party::Employee, {}).warning(), u"ไม่มีการป้อนรหัสพนักงานโปรดตรวจสอบ "_s);
    QCOMPARE((*loadParty(fx.db(), Party::Customer, u"C1"_s))->head.text(u"Arname"_s), u"A"_s);
}

void PartyServicesTest::failedChangeKeepsContacts() {
    // An edit used to delete the contacts and then fail on the extra details,
    // leaving the customer without contacts. Now all of it is one transaction.
    MER_FRESH_DB(fx);
    // Stores a customer with one contact and one option, so a failed change has rows to lose.
    PartyRecord rec = customer(u"C1"_s, u"A"_s);
    rec.contacts << contact(u"นาย"_s, u"ก"_s);
    rec.options << option(u"A"_s, {});
    QVERIFY(addParty(fx.db(), Party::Customer, rec).ok());
    // With Aroption gone, writing the options fails after the head and contacts of the change have
    // been written inside the transaction.
    QVERIFY(db::execute(fx.db(), u"DROP TABLE Aroption"_s).ok());

    PartyRecord changed = customer(u"C1"_s, u"B"_s);
    changed.contacts << contact(u"นาง"_s, u"ข"_s);
    const auto out = changeParty(fx.db(), Party::Customer, changed);
    // A failed query is an error, not a refusal, so the result carries no warning text.
    QVERIFY(!out.ok());
    QVERIFY(out.warning().isEmpty());
    // The old name "A" and the old contact "ก" are still stored, so the whole change was rolled
    // back.
    QCOMPARE(db::scalar(fx.db(), u"SELECT Arname FROM Arcode"_s).value().toString(), u"A"_s);
    QCOMPARE(db::scalar(fx.db(), u"SELECT Arcontactname FROM Arcontact"_s).value().toString(), u"ก"_s);
}

// The supplier counter is set to 41, and the add passes the number 42 that it drew. After the add,
// Docno holds 42, so the counter moves in the same write as the supplier.
void PartyServicesTest::drawnNumberIsWrittenWithTheAdd() {
    MER_FRESH_DB(fx);
    test::setCounter(fx.db(), numbering::Kind::Supplier, u"AP"_s, 41);
    PartyRecord rec;
    rec.head.set(u"Apcode"_s, u"AP042"_s);
    rec.head.set(u"Apname"_s, u"โรงแรม"_s);
    QVERIFY(addParty(fx.db(), Party::Supplier, rec, 42).ok());
    QCOMPARE(db::scalar(fx.db(), u"SELECT Apcoderun FROM Docno"_s).value().toLongLong(), 42);
    // A refused add leaves the counter where it was.
    QVERIFY(!addParty(fx.db(), Party::Supplier, rec, 43).ok());
    QCOMPARE(db::scalar(fx.db(), u"SELECT Apcoderun FROM Docno"_s).value().toLongLong(), 42);
}

void PartyServicesTest::employeePasswordIsOnlyAHash() {
    MER_FRESH_DB(fx);
    PartyRecord rec;
    rec.head.set(u"Personcode"_s, u"P1"_s);
    rec.head.set(u"Personname"_s, u"สมชาย"_s);
    rec.head.set(u"Prguser"_s, u"Y"_s);
    rec.head.set(u"Password"_s, u"secret"_s);
    QVERIFY(addParty(fx.db(), Party::Employee, rec).ok());
    auto stored = [&] {
        return db::scalar(fx.db(), u"SELECT Password FROM Personcode"_s).value().toString();
    };
    // The stored value is a hash rather than "secret", and checkPassword still matches the typed
    // word against it.
    QVERIFY(isPasswordHash(stored()));
    QCOMPARE(checkPassword(u"secret"_s, stored()), PasswordCheck::Match);

    auto loaded = loadParty(fx.db(), Party::Employee, u"P1"_s);
    // Neither the load nor the employee search returns the Password column, so the hash never
    // reaches a screen.
    QVERIFY(!(*loaded)->head.has(u"Password"_s));
    // first() needs at least one hit. P1 is the only employee, found with empty search text.
    QVERIFY(!searchEmployees(fx.db(), 1, {})->first().has(u"Password"_s));

    // An empty password field keeps the stored one; a typed one replaces it.
    PartyRecord changed = **loaded;
    // Each change is made on the employee as last stored, as the screen
    // reads him again after its own save.
    const auto change = [&] {
        const bool ok = changeParty(fx.db(), Party::Employee, changed).ok();
        // After each save the version is read again from the database. Without this, the next save
        // would carry a stale Rowversion and be refused as changed elsewhere.
        changed.head.set(u"Rowversion"_s,
                         db::versionOf((*loadParty(fx.db(), Party::Employee, u"P1"_s))->head));
        return ok;
    };
    // The loaded head has no Password field at all, so this change sends none and the stored hash
    // stays as it was.
    changed.head.set(u"Personname"_s, u"สมชาย ใจดี"_s);
    QVERIFY(change());
    QCOMPARE(checkPassword(u"secret"_s, stored()), PasswordCheck::Match);
    // A typed password is hashed and replaces the old hash: "secret" no longer matches, and "new"
    // does.
    changed.head.set(u"Password"_s, u"new"_s);
    QVERIFY(change());
    QCOMPARE(checkPassword(u"secret"_s, stored()), PasswordCheck::Mismatch);
    QCOMPARE(checkPassword(u"new"_s, stored()), PasswordCheck::Match);

    // "N" takes him off the login list.
    auto users = [&] {
        QStringList codes;
        // programUsers lists the employees allowed to log in. Its result is unwrapped with
        // value(), so a failed query is not handled here.
        for (const shell::ProgramUser& u : shell::programUsers(fx.db()).value())
            codes << u.code;
        return codes;
    };
    QCOMPARE(users(), QStringList{u"P1"_s});
    // Setting Prguser to "N" is the only change here, and the login list becomes empty.
    changed.head.set(u"Prguser"_s, u"N"_s);
    QVERIFY(change());
    QCOMPARE(users(), QStringList());
}

void PartyServicesTest::customerSearches() {
    MER_FRESH_DB(fx);
    struct Stored {
        const char16_t* code;
        const char16_t* name;
        const char16_t* birthday;
        QDate contactBirthday;
    };
    // Contact birthdays are swapped against customer birthdays. C2's contact shares C3's day and
    // month (5 Dec), and C3's contact shares C2's (15 May). Each birthday case can then tell the
    // two lists apart.
    const Stored stored[] = {
        {u"C1", u"Somsri", u"05/03/1980", QDate(1975, 3, 5)},
        {u"C2", u"Somchai", u"15/05/1990", QDate(1980, 12, 5)},
        {u"C3", u"Anan", u"05/12/1985", QDate(1990, 5, 15)},
    };
    for (const Stored& s : stored) {
        PartyRecord rec =
            customer(QString::fromUtf16(s.code), QString::fromUtf16(s.name), QString::fromUtf16(s.birthday));
        rec.contacts << contact(u"K"_s, u"contact of "_s + QString::fromUtf16(s.name), {}, s.contactBirthday);
        QVERIFY(addParty(fx.db(), Party::Customer, rec).ok());
    }

    struct Case {
        CustomerSearch search;
        QStringList customers;
        QStringList contactsOf;
    };
    // A day or month of 0 matches any value. Example: day 5 finds customers C1 (05/03) and C3
    // (05/12), and contacts of C1 (5 Mar) and C2 (5 Dec). Month 5 finds customer C2 (15/05) and
    // the contact of C3 (15 May). 31 Feb finds nothing.
    const QList<Case> cases = {
        {{SearchMode::Name, u"som"_s}, {u"C1"_s, u"C2"_s}, {}},
        {{SearchMode::Name, u"contact of A"_s}, {}, {u"C3"_s}},
        {{SearchMode::CallName, u"call A"_s}, {u"C3"_s}, {}},
        {{SearchMode::Code, u"c2"_s}, {u"C2"_s}, {u"C2"_s}},
        {{SearchMode::Birthday, {}, 0, 0}, {u"C1"_s, u"C2"_s, u"C3"_s}, {u"C1"_s, u"C2"_s, u"C3"_s}},
        {{SearchMode::Birthday, {}, 5, 0}, {u"C1"_s, u"C3"_s}, {u"C1"_s, u"C2"_s}},
        {{SearchMode::Birthday, {}, 0, 5}, {u"C2"_s}, {u"C3"_s}},
        {{SearchMode::Birthday, {}, 5, 12}, {u"C3"_s}, {u"C2"_s}},
        {{SearchMode::Birthday, {}, 31, 2}, {}, {}},
    };
    for (const Case& c : cases) {
        auto hits = searchCustomers(fx.db(), c.search);
        QVERIFY2(hits.ok(), qPrintable(hits.error()));
        QCOMPARE(column(hits->parties, u"Arcode"_s), c.customers);
        QCOMPARE(column(hits->contacts, u"Arcode"_s), c.contactsOf);
    }
    // The lowercase code "c3" finds the same contacts as "C3".
    QCOMPARE(column(*contactsOf(fx.db(), Party::Customer, u"c3"_s), u"Arcontactname"_s),
             QStringList{u"contact of Anan"_s});
    QCOMPARE(column(*partyRows(fx.db(), Party::Customer, u"C3"_s), u"Arname"_s), QStringList{u"Anan"_s});
}

void PartyServicesTest::supplierAndStaffSearches() {
    MER_FRESH_DB(fx);
    const QDate day(1990, 6, 1);
    // Adds three suppliers: "Hotel 0", "Hotel 1" and "Other". Every contact is named "Hotel desk
    // n". Birthdays are 1 to 3 June 1990. Three employees are added alongside.
    for (int i = 0; i < 3; ++i) {
        PartyRecord rec;
        rec.head.set(u"Apcode"_s, u"S%1"_s.arg(i));
        rec.head.set(u"Apname"_s, i == 2 ? u"Other"_s : u"Hotel %1"_s.arg(i));
        rec.head.set(u"Apbirthday"_s, day.addDays(i));
        Row c;
        c.set(u"Apcontactname"_s, u"Hotel desk %1"_s.arg(i));
        c.set(u"Apcontactbirthday"_s, day.addDays(i));
        rec.contacts << c;
        QVERIFY(addParty(fx.db(), Party::Supplier, rec).ok());

        PartyRecord person;
        person.head.set(u"Personcode"_s, u"P%1"_s.arg(i));
        person.head.set(u"Personname"_s, QStringList{u"Anan Dee"_s, u"Dee Anan"_s, u"Somchai"_s}.at(i));
        QVERIFY(addParty(fx.db(), Party::Employee, person).ok());
    }
    // Contacts whose name matches are listed even when their supplier does not.
    auto byName = searchSuppliers(fx.db(), {SearchMode::Name, u"hotel"_s});
    QVERIFY2(byName.ok(), qPrintable(byName.error()));
    // S2's name "Other" does not match "hotel", but its contact "Hotel desk 2" does. So S2 is
    // missing from parties and present in contacts.
    QCOMPARE(column(byName->parties, u"Apcode"_s), (QStringList{u"S0"_s, u"S1"_s}));
    QCOMPARE(column(byName->contacts, u"Apcode"_s), (QStringList{u"S0"_s, u"S1"_s, u"S2"_s}));
    // Supplier birthdays are searched by a from/to date range. Here both ends are 2 June 1990,
    // which only S1 and its contact have.
    auto oneDay = searchSuppliers(fx.db(), {SearchMode::Birthday, {}, day.addDays(1), day.addDays(1)});
    QVERIFY2(oneDay.ok(), qPrintable(oneDay.error()));
    QCOMPARE(column(oneDay->parties, u"Apcode"_s), QStringList{u"S1"_s});
    QCOMPARE(column(oneDay->contacts, u"Apcode"_s), QStringList{u"S1"_s});
    // The lowercase code "s2" finds S2, whose name is "Other".
    QCOMPARE(column(searchSuppliers(fx.db(), {SearchMode::Code, u"s2"_s})->parties, u"Apname"_s),
             QStringList{u"Other"_s});

    const QList<std::pair<int, QStringList>> staff = {
        {1, {u"P0"_s}}, {2, {u"P1"_s}}, {3, {u"P0"_s, u"P1"_s}}, {4, {u"P2"_s}}};
    for (const auto& [mode, expected] : staff) {
        // The same text "anan" finds only P0 ("Anan Dee") in mode 1 and only P1 ("Dee Anan") in
        // mode 2. "dee" in mode 3 finds both, and "p2" in mode 4 finds P2 by code. Mode 1 falls
        // through to the final "anan".
        const QString text = mode == 2 ? u"anan"_s : mode == 4 ? u"p2"_s : mode == 3 ? u"dee"_s : u"anan"_s;
        QCOMPARE(column(*searchEmployees(fx.db(), mode, text), u"Personcode"_s), expected);
    }
}

void PartyServicesTest::codeTablesAreReadByCode() {
    MER_FRESH_DB(fx);
    test::seedRows(fx.db(),
                   test::cityRows({{u"BKK"_s, u"Bangkok"_s, u"TH"_s, u"Thailand"_s, u"AS"_s, u"Asia"_s}}));
    // The code " bkk" is trimmed and upper-cased before the lookup. The row returned carries the
    // seeded "countdes" value.
    auto city = findCode(fx.db(), CodeTable::City, u" bkk"_s);
    QVERIFY(city.ok() && city->has_value());
    QCOMPARE((*city)->text(u"countdes"_s), u"Asia"_s);
    QVERIFY(!findCode(fx.db(), CodeTable::City, u"XXX"_s)->has_value());
    // An empty code gives a successful result with no row, not an error.
    QVERIFY(!findCode(fx.db(), CodeTable::Level, {})->has_value());
}

void PartyServicesTest::passportExpiry_data() {
    QTest::addColumn<QDate>("issue");
    QTest::addColumn<QDate>("expiry");
    // Each expected expiry is the day before the issue date, five years on. 1 Mar 2021 gives 28
    // Feb 2026. The leap day 29 Feb 2024 gives 28 Feb 2029, not the 27th. An invalid issue date
    // gives an invalid expiry.
    QTest::newRow("ordinary") << QDate(2006, 3, 15) << QDate(2011, 3, 14);
    QTest::newRow("first of month") << QDate(2021, 3, 1) << QDate(2026, 2, 28);
    QTest::newRow("leap day") << QDate(2024, 2, 29) << QDate(2029, 2, 28);
    QTest::newRow("no issue date") << QDate() << QDate();
}

void PartyServicesTest::passportExpiry() {
    QFETCH(QDate, issue);
    QFETCH(QDate, expiry);
    QCOMPARE(parties::passportExpiry(issue), expiry);
}

// Clerk B has customer C1 open while clerk A changes it, then deletes it:
// B's save and delete are refused, saying what happened, and write nothing.
void PartyServicesTest::aCustomerDeletedOrChangedElsewhere() {
    MER_FRESH_DB(fx);
    QVERIFY(addParty(fx.db(), Party::Customer, customer(u"C1"_s, u"สมศรี"_s)).ok());
    // Two copies of the same stored customer stand for the two clerks. Both start at version 1.
    PartyRecord a = **loadParty(fx.db(), Party::Customer, u"C1"_s);
    PartyRecord b = **loadParty(fx.db(), Party::Customer, u"C1"_s);
    QCOMPARE(db::versionOf(b.head), QVariant(qint64(1)));

    a.head.set(u"Artel"_s, u"02-111-1111"_s);
    // A saves first, which moves the stored version past the 1 that B still holds.
    QVERIFY(changeParty(fx.db(), Party::Customer, a).ok());
    b.head.set(u"Arcallname"_s, u"ศรี"_s);
    const QString changed = u"เอกสารนี้ถูกแก้ไขโดยเครื่องอื่น"_s;
    // startsWith is used because the refusal text may carry more after the fixed opening.
    QVERIFY(changeParty(fx.db(), Party::Customer, b).warning().startsWith(changed));
    // Deleting with B's stale version is refused in the same way.
    QVERIFY(
        deleteParty(fx.db(), Party::Customer, u"C1"_s, db::versionOf(b.head)).warning().startsWith(changed));
    // A's phone number is still stored, so B's refused save wrote nothing.
    QCOMPARE((*loadParty(fx.db(), Party::Customer, u"C1"_s))->head.text(u"Artel"_s), u"02-111-1111"_s);

    // B reads the customer again and now holds the current version. A's version is now the stale
    // one.
    b = **loadParty(fx.db(), Party::Customer, u"C1"_s);
    // The delete with A's stale version is refused, and the following delete with the current
    // version succeeds.
    QVERIFY(deleteParty(fx.db(), Party::Customer, u"C1"_s, db::versionOf(a.head)).isRefused());
    QVERIFY(deleteParty(fx.db(), Party::Customer, u"C1"_s, db::versionOf(b.head)).ok());
    const QString gone = u"เอกสารนี้ถูกลบโดยเครื่องอื่นแล้ว กรุณาเปิดใหม่"_s;
    // Once the customer is gone, both a save and a delete get the exact deleted-elsewhere text,
    // whatever version they carry.
    QCOMPARE(changeParty(fx.db(), Party::Customer, b).warning(), gone);
    QCOMPARE(deleteParty(fx.db(), Party::Customer, u"C1"_s, db::versionOf(b.head)).warning(), gone);
    QCOMPARE(count(fx.db(), u"Arcode"_s), 0);
}

QTEST_GUILESS_MAIN(PartyServicesTest)
#include "test_partyservices.moc"
