#pragma once
// What the backup, restore and purge tests share: every table's rows in a
// form that compares across back ends, archives built entry by entry (hostile
// ones included), and a database filled with the sample data plus a row in
// every table the sample data leaves empty.

#include "support/dbfixture.h"
#include "support/seed.h"

#include "core/password.h"
#include "db/catalogue.h"
#include "db/record.h"
#include "db/sql.h"
#include "demo/demodata.h"
#include "maintenance/services/backup.h"
#include "maintenance/services/restore.h"
#include "maintenance/services/tablecopy.h"

#include <QFile>
#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <sys/stat.h>
#include <zip.h>

namespace mer::test {

using namespace Qt::StringLiterals;

// One value as text, by its column's type, so that SQLite's doubles and
// PostgreSQL's decimal text of the same amount read alike.
inline QString normalised(const QVariant& v, db::ColumnType type) {
    if (v.isNull())
        return u"<null>"_s;
    switch (type) {
    case db::ColumnType::Money:
        return db::money(v).toDecimalString();
    case db::ColumnType::Quantity:
        return QString::number(v.toDouble(), 'g', 17);
    case db::ColumnType::Date:
        return db::date(v).toString(Qt::ISODate);
    case db::ColumnType::Integer:
        return QString::number(v.toLongLong());
    default:
        return v.toString();
    }
}

// Table → its rows (every column, the secret ones too), sorted. The count of
// restores is left out: a restore moves it by design; so are the history's
// entries of restores, which a restore adds by design.
using Tables = QMap<QString, QStringList>;

inline Tables readTables(const db::Database& db) {
    Tables out;
    for (const maintenance::CarriedTable& t : maintenance::carriedTables()) {
        if (t.name == u"Meridane_restore")
            continue;
        QSqlQuery q(db.sql());
        q.setForwardOnly(true);
        if (!q.exec(u"SELECT "_s + t.columns.join(u", "_s) + u" FROM "_s + t.name)) {
            out.insert(t.name.toLower(), {u"<unreadable: %1>"_s.arg(q.lastError().text())});
            continue;
        }
        QStringList rows;
        const qsizetype kind = t.name == u"Historyhead" ? t.columns.indexOf(u"Histkind"_s) : -1;
        while (q.next()) {
            if (kind >= 0 && q.value(static_cast<int>(kind)).toString() == u"R")
                continue;
            QStringList cells;
            for (qsizetype c = 0; c < t.columns.size(); ++c)
                cells << normalised(q.value(static_cast<int>(c)), t.types.at(c));
            rows << cells.join(u" | "_s);
        }
        rows.sort();
        out.insert(t.name.toLower(), rows);
    }
    return out;
}

// Fails naming the first table and row that differ.
inline void compareTables(const Tables& actual, const Tables& expected) {
    QCOMPARE(actual.keys(), expected.keys());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const QStringList& got = actual.value(it.key());
        for (qsizetype i = 0; i < qMin(got.size(), it->size()); ++i)
            QVERIFY2(got.at(i) == it->at(i),
                     qPrintable(u"%1, row %2:\n  got      %3\n  expected %4"_s.arg(it.key()).arg(i).arg(
                         got.at(i), it->at(i))));
        QVERIFY2(got.size() == it->size(),
                 qPrintable(u"%1: %2 rows, expected %3"_s.arg(it.key()).arg(got.size()).arg(it->size())));
    }
}

// A value for every type, with what could go wrong on the way: four
// decimals of money, a fraction of a quantity, Thai text, quotes.
inline QVariant sample(const db::ColumnDef& c, int row) {
    switch (c.type) {
    case db::ColumnType::Code:
        return u"Z%1"_s.arg(row);
    case db::ColumnType::Text:
        return u"ข้อความ 'ทดสอบ' %1"_s.arg(row);
    case db::ColumnType::Money:
        return db::param(*Money::fromString(u"-1234567.8901"_s));
    case db::ColumnType::Quantity:
        return 2.125;
    case db::ColumnType::Date:
        return row % 2 ? QVariant(QMetaType::fromType<QDate>()) : QVariant(QDate(2005, 2, 28));
    case db::ColumnType::Integer:
        return 7;
    }
    return {};
}

// The sample data, and two rows in each table it leaves empty.
inline void fillEveryTable(const db::Database& db, quint32 seed = 2569) {
    demo::DemoOptions options;
    options.seed = seed;
    options.today = QDate(2026, 6, 1);
    auto filled = demo::fillDemo(db, options);
    QVERIFY2(filled.ok(), qPrintable(filled.error()));
    for (const db::TableDef& t : db::tables()) {
        const QString name = QString::fromLatin1(t.name);
        auto count = db::scalar(db, u"SELECT COUNT(*) FROM "_s + name);
        QVERIFY(count.ok());
        if (count->toInt() > 0)
            continue;
        for (int row = 1; row <= 2; ++row) {
            QVariantList values;
            for (const db::ColumnDef& c : t.columns)
                values << sample(c, row);
            const Status s = db::execute(db, db::statements(t).insert, values);
            QVERIFY2(s.ok(), qPrintable(name + u": "_s + s.error()));
        }
    }
}

struct Entry {
    QByteArray name;
    QByteArray data;
    mode_t mode = S_IFREG | 0600;
};

// Writes an archive holding `entries` as given, names unchecked.
inline void writeArchive(const QString& path, const QList<Entry>& entries) {
    QFile::remove(path);
    int error = 0;
    zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    QVERIFY(za);
    for (const Entry& e : entries) {
        zip_source_t* src =
            zip_source_buffer(za, e.data.constData(), static_cast<zip_uint64_t>(e.data.size()), 0);
        QVERIFY(src);
        const zip_int64_t at = zip_file_add(za, e.name.constData(), src, ZIP_FL_ENC_RAW);
        QVERIFY2(at >= 0, zip_strerror(za));
        QVERIFY(zip_file_set_external_attributes(za, static_cast<zip_uint64_t>(at), 0, ZIP_OPSYS_UNIX,
                                                 static_cast<zip_uint32_t>(e.mode) << 16) == 0);
    }
    QVERIFY2(zip_close(za) == 0, zip_strerror(za));
}

inline QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The database entry of an archive this program wrote.
inline QByteArray databaseOf(const QString& archive) {
    int error = 0;
    zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &error);
    if (!za)
        return {};
    QByteArray out;
    zip_stat_t st;
    if (zip_stat(za, maintenance::kDatabaseEntry, 0, &st) == 0) {
        if (zip_file_t* f = zip_fopen(za, maintenance::kDatabaseEntry, 0)) {
            out.resize(static_cast<qsizetype>(st.size));
            if (zip_fread(f, out.data(), st.size) != static_cast<zip_int64_t>(st.size))
                out.clear();
            zip_fclose(f);
        }
    }
    zip_discard(za);
    return out;
}

// Backs `db` up into `archive` and fails the test if it cannot.
inline void backUp(const db::Database& db, const QString& archive) {
    auto report = maintenance::backupDatabase(db, {archive, {}});
    QVERIFY2(report.ok(), qPrintable(report.message()));
}

// Restores `archive` onto `db` through both steps.
inline Outcome<maintenance::RestoreReport> restoreOnto(const db::Database& db, const QString& archive,
                                                       const QString& workFolder) {
    auto prepared = maintenance::prepareRestore({archive, workFolder});
    if (!prepared)
        return Outcome<maintenance::RestoreReport>::carry(prepared);
    return maintenance::applyRestore(db, **prepared);
}

// A program user U1 (password "secret") and one goods sale of 2005 (S1): the
// least a purge needs to show whether it ran.
inline void seedUserAndSale(const db::Database& db) {
    addStaff(db, u"U1"_s, u"สมชาย"_s, hashPassword(u"secret"_s));
    seedRows(db, {{"Salehead", {{u"Docno"_s, u"S1"_s}, {u"Days"_s, QDate(2005, 6, 1)}}}});
}

} // namespace mer::test
