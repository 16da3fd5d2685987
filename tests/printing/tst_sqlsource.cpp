// Reading a database result into a data source.

#include "printtargets/sqlsource.h"

#include "db/database.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace mer::printing;

// The slots share one in-memory SQLite connection named "sqlsource", made in initTestCase and
// dropped in cleanupTestCase; readsAStatementOfTheConnection opens a separate file-backed
// connection of its own.
class TestSqlSource : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The connection is named so later slots can fetch it with QSqlDatabase::database; with
        // ":memory:" the table exists only while this connection stays open, so every slot that
        // reads it must run before cleanupTestCase.
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"sqlsource"_s);
        db.setDatabaseName(u":memory:"_s);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(u"CREATE TABLE Saletourhead (Docno VARCHAR(15), Days DATE, Totalall NUMERIC(19,4), "
                       "Salequan INTEGER, Comments VARCHAR(80))"_s));
        // The rows are chosen for type guessing: ST002 is NULL in every typed column and has a
        // Comments value shaped like a date with month 13, and ST003 has an empty comment and a
        // leap day. The column types checked below rest on these values.
        QVERIFY(q.exec(u"INSERT INTO Saletourhead VALUES ('ST001', '2024-01-31', 1234.5, 3, 'ok'), "
                       "('ST002', NULL, NULL, NULL, '2024-13-01'), ('ST003', '2024-02-29', 10, 1, '')"_s));
    }
    // Each slot's QSqlQuery is local to that slot, so no query still uses the connection when it
    // is removed here.
    void cleanupTestCase() { QSqlDatabase::removeDatabase(u"sqlsource"_s); }

    void readsColumnsTypesAndRows() {
        QSqlQuery q(QSqlDatabase::database(u"sqlsource"_s));
        // A forward-only query can be walked once, so this checks that readQuery gets both types
        // and values from a single pass over the rows.
        q.setForwardOnly(true);
        QVERIFY(q.exec(u"SELECT * FROM Saletourhead"_s));
        const auto read = readQuery(q);
        QVERIFY2(read.ok(), qPrintable(read.error()));
        const DataTable& t = *read.value();
        QCOMPARE(t.rowCount(), 3);
        // The table declares "Docno" but the lookup uses "DOCNO", so column names are matched
        // without regard to case.
        QCOMPARE(t.columnIndex(u"DOCNO"), 0);
        QCOMPARE(t.columnType(0), FieldType::Text);
        // SQLite keeps dates as text; they still print as dates.
        QCOMPARE(t.columnType(1), FieldType::Date);
        QCOMPARE(t.value(0, 1), QVariant(QDate(2024, 1, 31)));
        // ST002's NULL date stays a null QVariant in a Date column rather than turning into an
        // invalid date or empty text.
        QVERIFY(t.value(1, 1).isNull());
        QCOMPARE(t.columnType(2), FieldType::Number);
        QCOMPARE(t.value(0, 2).toDouble(), 1234.5);
        QCOMPARE(t.columnType(3), FieldType::Integer);
        // A text column with one value that is not a date stays text.
        QCOMPARE(t.columnType(4), FieldType::Text);
    }

    void hintsOverrideTheGuess() {
        QSqlQuery q(QSqlDatabase::database(u"sqlsource"_s));
        QVERIFY(q.exec(u"SELECT Docno, Days FROM Saletourhead"_s));
        // The hint key "days" is lower case while the column is "Days"; forcing Text returns
        // SQLite's stored string unchanged instead of a QDate.
        const auto read = readQuery(q, {{u"days"_s, FieldType::Text}});
        QVERIFY(read.ok());
        QCOMPARE(read.value()->columnType(1), FieldType::Text);
        QCOMPARE(read.value()->value(0, 1), QVariant(u"2024-01-31"_s));
    }

    // A statement of our own connection reads SQLite's rows straight from its
    // handle; the columns are typed by their values as the driver types them.
    void readsAStatementOfTheConnection() {
        // The inner block ends the lives of db and q before removeDatabase is called, since Qt
        // warns when a connection still in use is removed.
        QTemporaryDir dir;
        {
            auto db = mer::db::Database::openSqliteFile(dir.filePath(u"t.db"_s), u"statement"_s);
            QVERIFY2(db.ok(), qPrintable(db.error()));
            QSqlQuery q(db->sql());
            // This table differs from the shared one: Salequan is DOUBLE PRECISION, Item is
            // INTEGER, and a fourth row ST004 is dated exactly 2024-03-01.
            QVERIFY(
                q.exec(u"CREATE TABLE Saletourhead (Docno VARCHAR(15), Days DATE, Totalall NUMERIC(19,4), "
                       "Salequan DOUBLE PRECISION, Item INTEGER, Comments VARCHAR(80))"_s));
            QVERIFY(q.exec(
                u"INSERT INTO Saletourhead VALUES ('ST001', '2024-01-31', 1234.5, 2.5, 3, 'ok'), "
                "('ST002', NULL, NULL, NULL, NULL, '2024-13-01'), ('ST003', '2024-02-29', 10, 1, 1, ''), "
                "('ST004', '2024-03-01', 5, 1, 1, 'x')"_s));
            // The bound date excludes ST004 (2024-03-01 is not earlier than itself) and keeps
            // ST002 through IS NULL; ORDER BY Docno makes row 1 the NULL row and row 2 ST003. The
            // last argument forces Comments to Text.
            const auto read = readStatement(
                *db, u"SELECT * FROM Saletourhead WHERE Days IS NULL OR Days < ? ORDER BY Docno"_s,
                {QDate(2024, 3, 1)}, {{u"comments"_s, FieldType::Text}});
            QVERIFY2(read.ok(), qPrintable(read.error()));
            const DataTable& t = *read.value();
            QCOMPARE(t.rowCount(), 3);
            QCOMPARE(t.columnType(0), FieldType::Text);
            QCOMPARE(t.columnType(1), FieldType::Date);
            QCOMPARE(t.value(2, 1), QVariant(QDate(2024, 2, 29)));
            QVERIFY(t.value(1, 1).isNull());
            // An amount stored whole among fractions is still a number.
            QCOMPARE(t.columnType(2), FieldType::Number);
            QCOMPARE(t.value(2, 2).toDouble(), 10.0);
            // Salequan holds 2.5, NULL and 1, so it is a Number; Item holds 3, NULL and 1, so it
            // is an Integer.
            QCOMPARE(t.columnType(3), FieldType::Number);
            QCOMPARE(t.columnType(4), FieldType::Integer);
            QCOMPARE(t.columnType(5), FieldType::Text);
            // A statement that fails to run yields a failed result, not an empty table.
            QVERIFY(!readStatement(*db, u"SELECT * FROM Nosuchtable"_s, {}).ok());

            // Past its limit a read stops with a message, on both paths; at the
            // limit it reads every row.
            const QString all = u"SELECT Docno FROM Saletourhead"_s;
            // The fifth argument is the row limit; with four rows in the table, a limit of 4 reads
            // them all.
            QCOMPARE(readStatement(*db, all, {}, {}, 4).value()->rowCount(), 4);
            QCOMPARE(readRows(*db, all, {}, {}, 4).value()->rowCount(), 4);
            // Comparing against tooManyRowsMessage(3) pins both reads to the same message text
            // without repeating that text in the test.
            for (const auto& read : {readStatement(*db, all, {}, {}, 3), readRows(*db, all, {}, {}, 3)}) {
                QVERIFY(!read.ok());
                QCOMPARE(read.error(), tooManyRowsMessage(3));
            }
            // The message groups thousands with commas, so 1000000 appears as "1,000,000".
            QVERIFY(tooManyRowsMessage(1'000'000).contains(u"1,000,000"_s));
            db->close();
        }
        QSqlDatabase::removeDatabase(u"statement"_s);
    }

    // readQuery refuses a query whose exec failed, and also an UPDATE that ran but returned no
    // result set.
    void statementsThatHaveNotRunAreRefused() {
        QSqlQuery q(QSqlDatabase::database(u"sqlsource"_s));
        QVERIFY(!q.exec(u"SELECT * FROM Nosuchtable"_s));
        QVERIFY(!readQuery(q).ok());
        QVERIFY(q.exec(u"UPDATE Saletourhead SET Comments = 'x' WHERE 1 = 0"_s));
        QVERIFY(!readQuery(q).ok());
    }
};

// QTEST_GUILESS_MAIN runs the tests without a GUI application; the .moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestSqlSource)
#include "tst_sqlsource.moc"
