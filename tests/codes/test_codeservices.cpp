// The code table services on both back ends: the descriptors against the
// catalogue, the add/change/delete checks of every table, the lookups' searches,
// the goods running number and the printed lists.

#include "codesamples.h"
#include "support/dbfixture.h"
#include "support/seed.h"

#include "codes/services/codeservice.h"
#include "core/commands.h"
#include "db/catalogue.h"
#include "db/sql.h"
#include "printing/layout.h"
#include "printing/templatelibrary.h"
#include "services/codelookup.h"
#include "services/numbering.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace mer;

namespace {

// Turns the catalogue's char* names into QString as Latin-1; every descriptor name goes through it
// before it is compared or looked up.
QString latin(const char* s) {
    return QString::fromLatin1(s);
}

// Keeps the rows' order, so the QCOMPARE in searchModes checks the order of the codes as well as
// which codes came back.
QStringList codesOf(const QList<db::Row>& rows, const codes::CodeTable& t) {
    QStringList out;
    for (const db::Row& r : rows)
        out << r.value(latin(t.codeColumn())).toString();
    return out;
}

// Walks pages in order and the items of each page in order, skipping every non-text item;
// everyListPrints relies on this order when it compares the positions of the A1 and B2 lines.
QStringList allTexts(const printing::Document& doc) {
    QStringList out;
    for (const printing::Page& page : doc.pages)
        for (const printing::PageItem& item : page.items)
            if (item.kind == printing::PageItem::Kind::Text)
                out << item.text;
    return out;
}

// Looks a table up by its screen name; the assertion stops a debug run at once when the name is
// not found.
const codes::CodeTable& member(const char* screen) {
    const codes::CodeTable* t = codes::findCodeTable(latin(screen));
    Q_ASSERT(t);
    return *t;
}

// QVERIFY2 records a failure and returns from this helper only, so the calling test carries on
// after a failed add.
void add(const db::Database& db, const codes::CodeTable& t, const codes::Record& r) {
    const mer::Outcome<> o = codes::addCode(db, t, r);
    QVERIFY2(o.ok(), qPrintable(o.message()));
}

} // namespace

// The slots whose _data function adds the backend rows run their body once per back end;
// searchModes and failedAdd build those rows themselves.
class CodeServicesTest : public QObject {
    Q_OBJECT
private slots:
    void descriptorsFollowTheCatalogue();
    // The comma operator runs addBackendColumn before addBackendRows, so the column exists before
    // rows are added to it.
    void everyTableAddsChangesAndDeletes_data() { test::addBackendColumn(), test::addBackendRows(); }
    void everyTableAddsChangesAndDeletes();
    void searchModes_data();
    void searchModes();
    void goodsAddWritesTheRunningNumberBack_data() { test::addBackendColumn(), test::addBackendRows(); }
    void goodsAddWritesTheRunningNumberBack();
    void failedAddLeavesRowAndCounterAsTheyWere_data();
    void failedAddLeavesRowAndCounterAsTheyWere();
    void everyListPrints_data() { test::addBackendColumn(), test::addBackendRows(); }
    void everyListPrints();
    void listsWithColumnsOfTheirOwn();
};

// Needs no database: it checks each of the 17 descriptors against the catalogue's table
// definitions, templates, menu addresses and the other descriptors.
void CodeServicesTest::descriptorsFollowTheCatalogue() {
    QCOMPARE(codes::codeTables().size(), size_t(17));
    QSet<QString> screens;
    for (const codes::CodeTable& t : codes::codeTables()) {
        const QString screen = latin(t.screen);
        // Screens are stored lower-cased, so two screen names that differ only in case count as
        // duplicates.
        QVERIFY2(!screens.contains(screen.toLower()), t.screen);
        screens.insert(screen.toLower());
        const db::TableDef* def = db::findTable(latin(t.table));
        QVERIFY2(def, t.table);
        // The screen keeps every column, in the order of the table.
        QCOMPARE(t.fields.size(), def->columns.size());
        QSet<QString> controls;
        for (size_t i = 0; i < t.fields.size(); ++i) {
            // Field i must name column i of the table, compared without regard to case, which
            // together with the size check above fixes both the set and the order.
            QVERIFY2(latin(t.fields[i].column).compare(latin(def->columns[i].name), Qt::CaseInsensitive) == 0,
                     t.fields[i].column);
            QVERIFY2(!controls.contains(latin(t.fields[i].control)), t.fields[i].control);
            controls.insert(latin(t.fields[i].control));
        }
        QCOMPARE(t.fields.front().kind, codes::FieldKind::Code);
        // The empty-code message must end with a blank, as the duplicate and not-found messages
        // checked in the next test do.
        QVERIFY(t.emptyCodeMessage.endsWith(u' '));
        QVERIFY2(addressOfScreen(screen).valid(), t.screen); // a menu item opens it
        QVERIFY2(printing::loadTemplate(latin(t.reportTemplate)).ok(), t.reportTemplate);
        for (const auto& [templateColumn, column] : t.reportColumns)
            QVERIFY2(db::findColumn(*def, latin(column)), column);
        if (t.clearedOnUnknownCode)
            QVERIFY2(db::findColumn(*def, latin(t.clearedOnUnknownCode)), t.clearedOnUnknownCode);
        for (const codes::Reference& r : t.references) {
            QVERIFY2(db::findColumn(*def, latin(r.codeColumn)), r.codeColumn);
            const codes::CodeTable* other = codes::findCodeTable(latin(r.table));
            // A reference must name a code table whose lookup screen is the one the reference
            // opens.
            QVERIFY2(other && latin(other->lookup.screen) == latin(r.lookup), r.lookup);
        }

        const codes::Lookup& l = t.lookup;
        QVERIFY2(latin(l.screen).startsWith(u"Frm_seek"), l.screen);
        QVERIFY2(db::findColumn(*def, latin(l.searchColumn)), l.searchColumn);
        for (const auto& [column, caption] : l.columns)
            QVERIFY2(db::findColumn(*def, latin(column)), column);
        // findCodeTable must accept the upper-cased screen, table or lookup screen name and return
        // this very descriptor, so lookups are by any of the three names and ignore case.
        for (const char* name : {t.screen, t.table, l.screen})
            QCOMPARE(codes::findCodeTable(latin(name).toUpper()), &t);
    }
}

// One database serves all 17 tables in turn; each pass ends by deleting its only row, so the next
// table starts from an empty table of its own.
void CodeServicesTest::everyTableAddsChangesAndDeletes() {
    MER_FRESH_DB(fx);
    const db::Database& db = fx.db();
    for (const codes::CodeTable& t : codes::codeTables()) {
        const QString code = latin(t.codeColumn());
        const QString table = latin(t.table);
        const char* what = t.screen;
        // The stored row, as a code screen recalls it.
        const auto findCode = [&](const QString& c) -> mer::Outcome<std::optional<codes::Record>> {
            auto row = services::findCode(db, codes::tableDef(t), c);
            if (!row)
                return mer::Outcome<std::optional<codes::Record>>::failed(row.error());
            // An error from the lookup becomes a failed Outcome; a found row becomes its column
            // map so it can be compared with a sample record.
            return *row ? std::optional<codes::Record>((*row)->toMap()) : std::nullopt;
        };

        // A code typed in lower case, with blanks around it, is stored as the screens store codes.
        QVERIFY2(codes::addCode(db, t, test::sampleRecord(t, u" k1 "_s)).ok(), what);
        // " k1 " was stored as "K1": the code is trimmed and upper-cased, and the lookup with "k1"
        // still finds it.
        auto stored = findCode(u"k1"_s);
        QVERIFY2(stored && stored->has_value(), what);
        QCOMPARE(stored->value(), test::sampleRecord(t, u"K1"_s));

        // A second add of the same code is refused and changes nothing.
        const mer::Outcome<> again = codes::addCode(db, t, test::sampleRecord(t, u"K1"_s, 1));
        QCOMPARE(again.kind(), mer::Outcome<>::Kind::Refused);
        QCOMPARE(again.message(), u"ข้อมูลซ้ำโปรดตรวจสอบ "_s);
        QCOMPARE(findCode(u"K1"_s)->value(), test::sampleRecord(t, u"K1"_s));

        QVERIFY2(codes::changeCode(db, t, test::sampleRecord(t, u"K1"_s, 1)).ok(), what);
        QCOMPARE(findCode(u"K1"_s)->value(), test::sampleRecord(t, u"K1"_s, 1));

        // Every command refuses an empty code with the table's own message.
        codes::Record blank = test::sampleRecord(t, u"  "_s);
        for (const mer::Outcome<>& o : {codes::addCode(db, t, blank), codes::changeCode(db, t, blank),
                                        codes::deleteCode(db, t, u""_s)}) {
            QCOMPARE(o.kind(), mer::Outcome<>::Kind::Refused);
            QCOMPARE(o.message(), t.emptyCodeMessage);
        }
        // K2 was never added, so change and delete both refuse with the not-found message, and the
        // change must not have created the row.
        for (const mer::Outcome<>& o :
             {codes::changeCode(db, t, test::sampleRecord(t, u"K2"_s)), codes::deleteCode(db, t, u"K2"_s)}) {
            QCOMPARE(o.kind(), mer::Outcome<>::Kind::Refused);
            QCOMPARE(o.message(), u"ไม่พบข้อมูลโปรดตรวจสอบ "_s);
        }
        QVERIFY(!findCode(u"K2"_s)->has_value());

        // Delete also takes the code in lower case; the COUNT afterwards confirms the table holds
        // no row at all.
        QVERIFY2(codes::deleteCode(db, t, u"k1"_s).ok(), what);
        QVERIFY2(!findCode(u"K1"_s)->has_value(), what);
        QCOMPARE(db::scalar(db, u"SELECT COUNT(*) FROM "_s + table)->toInt(), 0);
        Q_UNUSED(code);
    }
    // A table that is not in the code catalogue yields no descriptor.
    QVERIFY(!codes::findCodeTable(u"Arcode"_s)); // not a code table: nothing to recall from
}

// Each case is paired with both back ends, giving 26 rows named like "sqlite front"; the mode
// travels as an int and is cast back in searchModes.
void CodeServicesTest::searchModes_data() {
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    using M = codes::SearchMode;
    struct Case {
        const char* name;
        const char* table;
        M mode;
        QString text;
        QStringList expected;
    };
    // Descriptions are seeded in searchModes: FromFront "ABC" matches only "ABC tour" (D1),
    // FromBack only "tour ABC" (D2), Anywhere "abc" matches all three Latin ones. ByCode compares
    // the whole code, so "D_" finds nothing while "d_4" finds D_4 after upper-casing, and % and _
    // are plain characters.
    const Case cases[] = {
        {"front", "Departcode", M::FromFront, u"ABC"_s, {u"D1"_s}},
        {"back", "Departcode", M::FromBack, u"ABC"_s, {u"D2"_s}},
        {"anywhere ignores case", "Departcode", M::Anywhere, u"abc"_s, {u"D1"_s, u"D2"_s, u"D3"_s}},
        {"empty text lists all", "Departcode", M::FromFront, u""_s, {u"D1"_s, u"D2"_s, u"D3"_s, u"D_4"_s}},
        {"thai text", "Departcode", M::Anywhere, u"บัญชี"_s, {u"D_4"_s}},
        {"code in lower case", "Departcode", M::ByCode, u"d2"_s, {u"D2"_s}},
        {"code is not a pattern", "Departcode", M::ByCode, u"D_"_s, {}},
        {"code with a wildcard character", "Departcode", M::ByCode, u"d_4"_s, {u"D_4"_s}},
        {"commission by type digit", "commitcode", M::FromFront, u"1"_s, {u"C1"_s, u"X1"_s}},
        {"commission code: % is a plain character", "commitcode", M::ByCode, u"c%"_s, {}},
        {"commission code in any case", "commitcode", M::ByCode, u"c1"_s, {u"C1"_s}},
        {"description: % is a plain character", "Departcode", M::Anywhere, u"%"_s, {}},
        {"nothing found", "Departcode", M::FromFront, u"zzz"_s, {}},
    };
    for (const char* backend : {"sqlite", "postgresql"})
        for (const Case& c : cases)
            QTest::newRow(qPrintable(u"%1 %2"_s.arg(latin(backend), latin(c.name))))
                << latin(backend) << latin(c.table) << int(c.mode) << c.text << c.expected;
}

// Each row gets a fresh database seeded with four departments and three commission codes.
void CodeServicesTest::searchModes() {
    MER_FRESH_DB(fx);
    QFETCH(QString, table);
    QFETCH(int, mode);
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    const db::Database& db = fx.db();
    const codes::CodeTable& depart = member("Frm_departcode");
    // D3 is added first, yet the expected lists start with D1, so results come back in code order;
    // "D3" sorts before "D_4" because '3' precedes '_'.
    for (const auto& [code, des] : {std::pair{u"D3"_s, u"the abc way"_s},
                                    {u"D1"_s, u"ABC tour"_s},
                                    {u"D2"_s, u"tour ABC"_s},
                                    {u"D_4"_s, u"ฝ่ายบัญชี"_s}})
        add(db, depart, {{u"Departcode"_s, code}, {u"Departdes"_s, des}});
    const codes::CodeTable& commit = member("Frm_commitcode");
    for (const auto& [code, type] : {std::pair{u"C1"_s, u"1"_s}, {u"C2"_s, u"2"_s}, {u"X1"_s, u"1"_s}})
        add(db, commit, {{u"commitcode"_s, code}, {u"committype"_s, type}});

    const codes::CodeTable& t = *codes::findCodeTable(table);
    auto rows = codes::searchCodes(db, t, static_cast<codes::SearchMode>(mode), text);
    QVERIFY2(rows, qPrintable(rows.error()));
    QCOMPARE(codesOf(*rows, t), expected);
}

// With the goods counter at 41 and prefix ST, the next number is 41 + 1 = 42, padded to four
// digits: "ST0042".
void CodeServicesTest::goodsAddWritesTheRunningNumberBack() {
    MER_FRESH_DB(fx);
    const db::Database& db = fx.db();
    test::setNumbering(db, u"Y"_s, 4);
    test::setCounter(db, numbering::Kind::Goods, u"ST"_s, 41);
    auto counter = [&] {
        return db::scalar(db, u"SELECT Stcoderun FROM Docno"_s)->toInt();
    };
    const codes::CodeTable& goods = member("Frm_stcode");

    // propose returns both the formatted number and its value n, which addCode is handed so it can
    // write n back.
    auto first = numbering::propose(db, numbering::Kind::Goods);
    QVERIFY2(first, qPrintable(first.error()));
    QCOMPARE(first->number, u"ST0042"_s);
    // Proposing writes nothing: the same number comes again.
    QCOMPARE(numbering::propose(db, numbering::Kind::Goods)->number, u"ST0042"_s);

    // Only a successful add writes n (42) into Docno.Stcoderun, so the next proposal becomes
    // ST0043.
    QVERIFY(codes::addCode(db, goods, test::sampleRecord(goods, first->number), first->n).ok());
    QCOMPARE(counter(), 42);
    QCOMPARE(numbering::propose(db, numbering::Kind::Goods)->number, u"ST0043"_s);

    // A refused add leaves the counter alone.
    QCOMPARE(codes::addCode(db, goods, test::sampleRecord(goods, u"ST0042"_s), 43).kind(),
             mer::Outcome<>::Kind::Refused);
    QCOMPARE(counter(), 42);
    // A table without numbering ignores a drawn number.
    QVERIFY(codes::addCode(db, member("Frm_departcode"), {{u"Departcode"_s, u"D1"_s}}, 99).ok());
    QCOMPARE(counter(), 42);
}

// Four rows: for each back end, one refuses the INSERT into stcode and one the UPDATE of Docno.
void CodeServicesTest::failedAddLeavesRowAndCounterAsTheyWere_data() {
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("event");
    // The row is inserted first and the counter written back after it: a
    // refusal of either undoes both.
    for (const char* backend : {"sqlite", "postgresql"}) {
        QTest::addRow("%s row", backend) << QString::fromLatin1(backend) << u"stcode"_s << u"INSERT"_s;
        QTest::addRow("%s counter", backend) << QString::fromLatin1(backend) << u"Docno"_s << u"UPDATE"_s;
    }
}

void CodeServicesTest::failedAddLeavesRowAndCounterAsTheyWere() {
    QFETCH(QString, table);
    QFETCH(QString, event);
    MER_FRESH_DB(fx);
    const db::Database& db = fx.db();
    test::setNumbering(db, u"Y"_s, 4);
    test::setCounter(db, numbering::Kind::Goods, u"ST"_s, 41);
    const codes::CodeTable& goods = member("Frm_stcode");
    auto drawn = numbering::propose(db, numbering::Kind::Goods);
    QVERIFY2(drawn, qPrintable(drawn.error()));

    // After this the chosen table rejects the chosen write, so addCode hits a database error and
    // reports Failed, not Refused.
    QVERIFY(test::refuseWrites(db, table, event).ok());
    const mer::Outcome<> o = codes::addCode(db, goods, test::sampleRecord(goods, drawn->number), drawn->n);
    QCOMPARE(o.kind(), mer::Outcome<>::Kind::Failed);
    // Neither the row nor the counter survives, and proposing again gives the same number, so the
    // failed add used up no number.
    QVERIFY(!services::findCode(db, codes::tableDef(goods), drawn->number)->has_value());
    QCOMPARE(db::scalar(db, u"SELECT Stcoderun FROM Docno"_s)->toInt(), 41);
    QCOMPARE(numbering::propose(db, numbering::Kind::Goods)->number, drawn->number);
}

// For each table the list is first asked for while the table is empty, which yields an empty job,
// then printed with two rows.
void CodeServicesTest::everyListPrints() {
    MER_FRESH_DB(fx);
    const db::Database& db = fx.db();
    for (const codes::CodeTable& t : codes::codeTables()) {
        auto empty = codes::codeListJob(db, latin(t.screen), u"บริษัท ทดสอบ จำกัด"_s);
        QVERIFY2(empty, qPrintable(empty.error()));
        QVERIFY2(empty->isEmpty(), t.screen);

        // B2 is added before A1, so finding A1 above B2 shows the list is sorted by code, not by
        // insertion order.
        add(db, t, test::sampleRecord(t, u"B2"_s));
        add(db, t, test::sampleRecord(t, u"A1"_s, 1));
        // mid(4) drops the first four characters of the screen name, so the job must also be found
        // by the shorter name.
        auto job = codes::codeListJob(db, latin(t.screen).mid(4), u"บริษัท ทดสอบ จำกัด"_s);
        QVERIFY2(job, qPrintable(job.error()));
        QVERIFY(!job->isEmpty());
        // 215.9 × 279.4 mm is US Letter paper.
        QCOMPARE(job->report.page.paperSizeMm, QSizeF(215.9, 279.4));
        QCOMPARE(job->dateStyle, DateStyle::BuddhistEra);
        // A fixed print time makes the date predictable: Buddhist era year 2024 + 543 = 2567,
        // printed day first as 05/03/2567.
        job->printedAt = QDateTime(QDate(2024, 3, 5), QTime(9, 0));
        auto doc = printing::layoutReport(*job);
        QVERIFY2(doc, qPrintable(doc.error()));
        const QStringList texts = allTexts(*doc);
        QVERIFY2(texts.contains(u"บริษัท ทดสอบ จำกัด"_s), t.screen);
        QVERIFY2(texts.contains(t.reportTitle), t.screen);
        QVERIFY2(texts.contains(u"05/03/2567"_s), qPrintable(texts.join(u'|')));
        QVERIFY2(texts.contains(u"Page:1 of 1 "_s), t.screen);
        // One line per row, in code order.
        const auto a =
            std::find_if(texts.begin(), texts.end(), [](const QString& s) { return s.startsWith(u"A1"); });
        const auto b =
            std::find_if(texts.begin(), texts.end(), [](const QString& s) { return s.startsWith(u"B2"); });
        QVERIFY2(a != texts.end() && b != texts.end() && a < b, qPrintable(texts.join(u'|')));
    }
}

// Runs on SQLite only; a back end that cannot be opened is reported through skipReason.
void CodeServicesTest::listsWithColumnsOfTheirOwn() {
    test::FreshDatabase fx(u"sqlite"_s);
    QVERIFY2(fx.ok(), qPrintable(fx.skipReason()));
    const db::Database& db = fx.db();
    // A failed job is turned into a failed document so one path logs the error and returns an
    // empty list, and the contains checks below then fail showing the joined texts.
    auto texts = [&](const char* screen) {
        auto job = codes::codeListJob(db, latin(screen), u"Co"_s);
        auto doc = job ? printing::layoutReport(*job) : Outcome<printing::Document>::failed(job.error());
        if (!doc)
            qWarning("%s", qPrintable(doc.error()));
        return doc ? allTexts(*doc) : QStringList();
    };

    const codes::CodeTable& commit = member("Frm_commitcode");
    // The rate 1234.5 must print with a thousands separator and two decimals as 1,234.50; the
    // third row's type 9 must also appear as written.
    add(db, commit, {{u"commitcode"_s, u"C1"_s}, {u"committype"_s, u"1"_s}, {u"commitrate"_s, 1234.5}});
    add(db, commit, {{u"commitcode"_s, u"C2"_s}, {u"committype"_s, u"2"_s}});
    add(db, commit, {{u"commitcode"_s, u"C3"_s}, {u"committype"_s, u"9"_s}});
    const QStringList c = texts("Frm_commitcode");
    for (const QString& s : {u"จำนวนเงิน / หัว"_s, u" % / หัว"_s, u"9"_s, u"1,234.50"_s, u"ส่วนแบ่งกลาง"_s})
        QVERIFY2(c.contains(s), qPrintable(s + u" in "_s + c.join(u'|')));

    add(db, member("Frm_citycode"),
        {{u"citycode"_s, u"BKK"_s},
         {u"citydes"_s, u"กรุงเทพ"_s},
         {u"countrycode"_s, u"TH"_s},
         {u"countrydes"_s, u"ไทย"_s},
         {u"countcode"_s, u"AS"_s},
         {u"countdes"_s, u"เอเชีย"_s}});
    const QStringList city = texts("Frm_citycode");
    // City, country and continent each print as code and description joined by " - ", under a
    // header of the same form.
    for (const QString& s : {u"BKK - กรุงเทพ"_s, u"TH - ไทย"_s, u"AS - เอเชีย"_s, u"รหัส - ชื่อประเทศ"_s})
        QVERIFY2(city.contains(s), qPrintable(s + u" in "_s + city.join(u'|')));

    add(db, member("Frm_stcode"),
        {{u"stcode"_s, u"G1"_s},
         {u"stcount"_s, u"ชิ้น"_s},
         {u"stcost"_s, QVariant::fromValue(*Money::fromString(u"1234.5"))},
         {u"stprice"_s, QVariant::fromValue(*Money::fromString(u"2000"))}});
    const QStringList goods = texts("Frm_stcode");
    for (const QString& s : {u"ชิ้น"_s, u"1,234.50"_s, u"2,000.00"_s, u"ราคาขาย"_s})
        QVERIFY2(goods.contains(s), qPrintable(s + u" in "_s + goods.join(u'|')));

    // The whole-number quantity 1500 prints with two decimals as 1,500.00, and the cost 12.5 as
    // 12.50.
    add(db, member("Frm_surcode"),
        {{u"surcode"_s, u"S1"_s},
         {u"surquan"_s, qint64(1500)},
         {u"surcost"_s, QVariant::fromValue(*Money::fromString(u"12.5"))}});
    const QStringList souvenir = texts("Frm_surcode");
    for (const QString& s : {u"1,500.00"_s, u"12.50"_s, u"จำนวนคงเหลือ"_s})
        QVERIFY2(souvenir.contains(s), qPrintable(s + u" in "_s + souvenir.join(u'|')));
}

QTEST_MAIN(CodeServicesTest)
#include "test_codeservices.moc"
