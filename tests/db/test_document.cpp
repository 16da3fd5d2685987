// A document's head with its lines: loaded together, changed and deleted in
// one go, on both back ends.

#include "support/dbfixture.h"

#include "db/document.h"
#include "db/select.h"
#include "db/sql.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace mer;

namespace {

// Passed to the document calls as their refusal texts; the tests only compare a refusal's message
// with them, so what matters is that the two differ, which tells a missing key from a missing
// head.
const QString kNotStored = u"not stored"_s;
const QString kNoKey = u"no key"_s;

// A package with its description lines (by item) and cities (by code).
db::DocumentShape packageShape() {
    // The tests expect each line table's lines back ordered by the column paired with it,
    // Packagememo by Item and Packagecity by Citycode. Line tables are reached by index, so
    // lines[0] is the memo and lines[1] the cities.
    return {&db::tableDef("Packagemain"),
            "Packagecode",
            {{&db::tableDef("Packagememo"), u"Item"_s}, {&db::tableDef("Packagecity"), u"Citycode"_s}}};
}

db::Row row(const QVariantMap& values) {
    return db::Row::fromMap(values);
}

// Writes the head first, then the memo lines and the city lines under the same code, and returns
// the first failing status so that nothing after a failed insert is tried.
Status storePackage(const db::Database& db, const QString& code, const QStringList& memo,
                    const QStringList& cities) {
    const db::DocumentShape shape = packageShape();
    if (Status s = db::insertRow(db, *shape.head, row({{u"Packagecode"_s, code}, {u"Packagename"_s, code}}));
        !s)
        return s;
    QList<db::Row> memoRows, cityRows;
    // Items count down, so the first text given gets the highest item: {third, second, first}
    // stores third as 3 and first as 1, which lets a load show that its order comes from Item and
    // not from insertion.
    for (int i = 0; i < memo.size(); ++i)
        memoRows << row({{u"Item"_s, memo.size() - i}, {u"Packagememo"_s, memo.at(i)}});
    for (const QString& c : cities)
        cityRows << row({{u"Citycode"_s, c}});
    if (Status s = db::insertLines(db, *shape.lines[0].table, "Packagecode", code, memoRows); !s)
        return s;
    return db::insertLines(db, *shape.lines[1].table, "Packagecode", code, cityRows);
}

QStringList column(const QList<db::Row>& rows, const QString& name) {
    QStringList out;
    for (const db::Row& r : rows)
        out << r.text(name);
    return out;
}

QStringList stored(const db::Database& db, const char* table, const QString& name) {
    // The column and Packagecode go in as the last argument so several rows come in a fixed order;
    // a failed read becomes a one-entry list carrying the error, which makes the comparison fail
    // with the error in its output.
    auto rows = db::selectFrom(db, db::tableDef(table), {}, {}, u"Packagecode, "_s + name);
    return rows ? column(*rows, name) : QStringList{u"failed: "_s + rows.error()};
}

} // namespace

// Each test has a _data twin that adds the back-end column and one row per back end, so QtTest
// runs every test once on each.
class DocumentTest : public QObject {
    Q_OBJECT
private slots:
    void loadsTheHeadWithItsOwnLinesInOrder_data() { test::addBackendColumn(), test::addBackendRows(); }
    void loadsTheHeadWithItsOwnLinesInOrder();
    void changeReplacesTheLinesOrRefusesAMissingHead_data() {
        test::addBackendColumn(), test::addBackendRows();
    }
    void changeReplacesTheLinesOrRefusesAMissingHead();
    void deleteTakesTheLinesAlongAndNoOtherDocument_data() {
        test::addBackendColumn(), test::addBackendRows();
    }
    void deleteTakesTheLinesAlongAndNoOtherDocument();
};

void DocumentTest::loadsTheHeadWithItsOwnLinesInOrder() {
    MER_FRESH_DB(fx);
    QVERIFY(storePackage(fx.db(), u"P1"_s, {u"third"_s, u"second"_s, u"first"_s}, {u"TYO"_s, u"BKK"_s}).ok());
    QVERIFY(storePackage(fx.db(), u"P2"_s, {u"other"_s}, {u"SEL"_s}).ok());

    // The key as typed: trimmed and upper case, as the record layer compares codes.
    auto loaded = db::loadDocument(fx.db(), packageShape(), u" p1 "_s);
    QVERIFY2(loaded.ok(), qPrintable(loaded.message()));
    // ok() means the query ran; the inner optional is empty when no head has the key, as the P9
    // case below shows.
    QVERIFY(loaded->has_value());
    const db::StoredDocument& d = **loaded;
    QCOMPARE(d.head.text(u"Packagecode"_s), u"P1"_s);
    QCOMPARE(d.lines.size(), size_t(2));
    // Memo lines come back by Item ascending, the reverse of how they were given; cities come back
    // by code, so BKK precedes TYO though TYO was stored first.
    QCOMPARE(column(d.lines[0], u"Packagememo"_s), (QStringList{u"first"_s, u"second"_s, u"third"_s}));
    QCOMPARE(column(d.lines[1], u"Citycode"_s), (QStringList{u"BKK"_s, u"TYO"_s}));

    auto missing = db::loadDocument(fx.db(), packageShape(), u"P9"_s);
    QVERIFY(missing.ok());
    QVERIFY(!missing->has_value());
    // A service's own value is built only for a stored document.
    int built = 0;
    // Handing over an empty result keeps it ok and empty without calling the builder, which the
    // counter proves.
    auto none = db::documentAs(std::move(missing), [&](db::StoredDocument&&) { return ++built; });
    QVERIFY(none.ok() && !none->has_value());
    QCOMPARE(built, 0);
}

void DocumentTest::changeReplacesTheLinesOrRefusesAMissingHead() {
    MER_FRESH_DB(fx);
    QVERIFY(storePackage(fx.db(), u"P1"_s, {u"old memo"_s}, {u"TYO"_s, u"BKK"_s}).ok());
    const db::DocumentShape shape = packageShape();
    const auto writeCity = [&](const QString& city) {
        // The writer gets the key changeDocument settled on; it offers one city and one blank row,
        // and the filter drops rows whose Citycode is empty.
        return [&, city](const QString& key) {
            // An empty grid row is left out.
            return db::insertLines(fx.db(), *shape.lines[1].table, "Packagecode", key,
                                   {row({{u"Citycode"_s, city}}), row({{u"Citycode"_s, QString()}})},
                                   [](const db::Row& r) { return !r.text(u"Citycode"_s).isEmpty(); });
        };
    };

    // The key is given lower case with a leading space and comes back below as P1, its stored
    // form.
    db::Row head = row({{u"Packagecode"_s, u" p1"_s}, {u"Packagename"_s, u"renamed"_s}});
    auto changed = db::changeDocument(fx.db(), shape, head, kNotStored, writeCity(u"SEL"_s));
    QVERIFY2(changed.ok(), qPrintable(changed.message()));
    QCOMPARE(*changed, u"P1"_s);
    QCOMPARE(stored(fx.db(), "Packagemain", u"Packagename"_s), QStringList{u"renamed"_s});
    QCOMPARE(stored(fx.db(), "Packagecity", u"Citycode"_s), QStringList{u"SEL"_s});
    // The writer only writes cities, yet the old memo lines are gone too, so the change clears
    // every line table's lines before the writer adds new ones.
    QCOMPARE(stored(fx.db(), "Packagememo", u"Packagememo"_s), QStringList());

    // A head that is not stored is refused, and the lines it would have had
    // are not written.
    db::Row gone = row({{u"Packagecode"_s, u"P9"_s}});
    auto refused = db::changeDocument(fx.db(), shape, gone, kNotStored, writeCity(u"HKG"_s));
    // A missing head is a refusal, not an error, and carries the caller's text; the writer's HKG
    // never reaches the table.
    QVERIFY(refused.isRefused());
    QCOMPARE(refused.message(), kNotStored);
    QCOMPARE(stored(fx.db(), "Packagecity", u"Citycode"_s), QStringList{u"SEL"_s});
}

void DocumentTest::deleteTakesTheLinesAlongAndNoOtherDocument() {
    MER_FRESH_DB(fx);
    QVERIFY(storePackage(fx.db(), u"P1"_s, {u"one"_s}, {u"TYO"_s}).ok());
    QVERIFY(storePackage(fx.db(), u"P2"_s, {u"two"_s}, {u"BKK"_s}).ok());
    const db::DocumentShape shape = packageShape();

    // A blank key is refused with the no-key text and an unknown one with the not-stored text, so
    // a caller can tell the two apart.
    auto noKey = db::deleteDocument(fx.db(), shape, u"  "_s, {}, kNoKey, kNotStored);
    QVERIFY(noKey.isRefused());
    QCOMPARE(noKey.message(), kNoKey);
    auto notStored = db::deleteDocument(fx.db(), shape, u"P9"_s, {}, kNoKey, kNotStored);
    QVERIFY(notStored.isRefused());
    QCOMPARE(notStored.message(), kNotStored);

    // The lower-case key finds P1 and the stored code is returned; P2's head, memo and city are
    // left untouched.
    auto removed = db::deleteDocument(fx.db(), shape, u"p1"_s, {}, kNoKey, kNotStored);
    QVERIFY2(removed.ok(), qPrintable(removed.message()));
    QCOMPARE(*removed, u"P1"_s);
    QCOMPARE(stored(fx.db(), "Packagemain", u"Packagecode"_s), QStringList{u"P2"_s});
    QCOMPARE(stored(fx.db(), "Packagememo", u"Packagememo"_s), QStringList{u"two"_s});
    QCOMPARE(stored(fx.db(), "Packagecity", u"Citycode"_s), QStringList{u"BKK"_s});
}

QTEST_GUILESS_MAIN(DocumentTest)
#include "test_document.moc"
