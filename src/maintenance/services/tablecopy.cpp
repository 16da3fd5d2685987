/*
 * Copies rows between two database back ends table by table, converting each value to the form its
 * target column's type is written in, and counts what an SQLite file holds so a backup can be
 * described. carriedTables builds the table list once, from the catalogue plus two tables of the
 * program's own. copyDatabase empties every carried table inside one transaction on the target,
 * then calls copyRows for each table in list order. copyRows reads with a forward-only query,
 * passes each value through convert, and inserts rows in multi-row batches. countContents counts
 * only the catalogue tables the file has and fills the document kinds from those counts, which
 * describe and countedLabel format with Thai-locale digits.
 */
#include "maintenance/services/tablecopy.h"

#include "db/restores.h"
#include "db/schema.h"
#include "db/sql.h"

#include <QLocale>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <cmath>

using namespace Qt::StringLiterals;

namespace mer::maintenance {

namespace {

using db::ColumnType;

// A null QVariant whose type matches the column's kind; Money, Code and Text columns get a null
// string.
QVariant nullOf(ColumnType type) {
    switch (type) {
    case ColumnType::Date:
        return QVariant(QMetaType::fromType<QDate>());
    case ColumnType::Quantity:
        return QVariant(QMetaType::fromType<double>());
    case ColumnType::Integer:
        return QVariant(QMetaType::fromType<qlonglong>());
    default:
        return QVariant(QMetaType::fromType<QString>());
    }
}

// The largest amount NUMERIC(19,4) holds, in whole baht.
constexpr double kMoneyLimit = 1e15;

// A value read on one back end as the program writes it on the other, in
// `out`; or why it does not fit a column of `type`. Empty text in a column
// that is not text is taken as no value.
QString convert(const QVariant& value, ColumnType type, QVariant& out) {
    // Only a QString can be blank, such as "" or "  "; a QByteArray never is.
    const bool blank = value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty();
    // A null stays null for every type, but blank text becomes null only outside Code and Text
    // columns, so "" in a Text column is copied as "".
    if (value.isNull() || (blank && type != ColumnType::Code && type != ColumnType::Text)) {
        out = nullOf(type);
        return {};
    }
    // Covers QByteArray as well as QString, so byte values are parsed as text below.
    const bool isText = value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray;
    bool ok = true;
    switch (type) {
    case ColumnType::Money: {
        // A number that is not text is checked against the limit before db::money sees it; text
        // can only be checked once it has been parsed.
        if (!isText && std::abs(value.toDouble()) >= kMoneyLimit)
            return u"ไม่ใช่จำนวนเงิน"_s;
        // Text that Money::fromString cannot parse gives nullopt and is refused just below.
        const std::optional<Money> m =
            isText ? Money::fromString(value.toString().trimmed()) : std::optional<Money>(db::money(value));
        if (!m || std::abs(m->toDouble()) >= kMoneyLimit)
            return u"ไม่ใช่จำนวนเงิน"_s;
        out = db::param(*m);
        return {};
    }
    case ColumnType::Date: {
        const QDate d = db::date(value);
        // "yyyy-mm-dd", perhaps with a time after it, four figures of the
        // year, as both back ends write dates.
        const QString text = isText ? value.toString().trimmed() : QString();
        // Values that are not text skip the shape test: "2024-01-05" and "2024-01-05 10:00:00"
        // pass, while "2024-1-5" (8 characters) is refused even if db::date reads it.
        const bool shaped = !isText || text.size() == 10 ||
                            (text.size() > 10 && (text.at(10) == u'T' || text.at(10) == u' '));
        if (!shaped || !d.isValid() || d.year() < 1 || d.year() > 9999)
            return u"ไม่ใช่วันที่"_s;
        out = db::param(d);
        return {};
    }
    case ColumnType::Integer:
        out = value.toLongLong(&ok);
        if (!ok && isText) { // "12.0" from a number kept as text
            const double d = value.toDouble(&ok);
            // Only whole numbers under 9.2e18 in magnitude pass, which keeps the cast within
            // qlonglong: "12.0" gives 12, "12.5" is refused.
            ok = ok && d == std::trunc(d) && std::abs(d) < 9.2e18;
            out = static_cast<qlonglong>(d);
        }
        return ok ? QString() : u"ไม่ใช่จำนวนเต็ม"_s;
    case ColumnType::Quantity: {
        const double d = value.toDouble(&ok);
        if (!ok || !std::isfinite(d))
            return u"ไม่ใช่ตัวเลข"_s;
        out = d;
        return {};
    }
    case ColumnType::Code:
    case ColumnType::Text:
        break;
    }
    // Code and Text columns take the value's string form, with no trimming.
    out = value.toString();
    return {};
}

// Builds one INSERT with `rows` tuples of placeholders: 3 columns and 2 rows give "INSERT INTO T
// (a, b, c) VALUES (?, ?, ?), (?, ?, ?)".
QString insertStatement(const CarriedTable& table, int rows) {
    QStringList marks;
    for (qsizetype i = 0; i < table.columns.size(); ++i)
        marks << u"?"_s;
    const QString one = u'(' + marks.join(u", "_s) + u')';
    QStringList values;
    for (int i = 0; i < rows; ++i)
        values << one;
    return u"INSERT INTO "_s + table.name + u" ("_s + table.columns.join(u", "_s) + u") VALUES "_s +
           values.join(u", "_s);
}

// The kinds of document, as the menu names them.
const QList<DocumentCount>& documentKinds() {
    // Built once on first use; its order is the order of Contents::documents.
    static const QList<DocumentCount> kinds = {
        {u"รายการทัวร์"_s, u"Tourlistmain"_s},
        {u"การขายรายการทัวร์"_s, u"Saletourhead"_s},
        {u"ต้นทุนทัวร์"_s, u"Costhead"_s},
        {u"Rooming List"_s, u"Roomlisthead"_s},
        {u"การขาย Package"_s, u"Salepackagehead"_s},
        {u"การขายสินค้าอื่นๆ"_s, u"Salehead"_s},
        {u"การนำของชำร่วยเข้าสต็อก"_s, u"Surinhead"_s},
        {u"การเบิกของชำร่วย"_s, u"Surouthead"_s},
    };
    return kinds;
}

} // namespace

QString countedLabel(const QString& label, qint64 count) {
    return u"%1 %2"_s.arg(label, QLocale(QLocale::Thai, QLocale::Thailand).toString(count));
}

QString documentLabel(const QString& table) {
    // Matched without regard to case; a table that is no document kind gives back its own name.
    for (const DocumentCount& kind : documentKinds())
        if (kind.table.compare(table, Qt::CaseInsensitive) == 0)
            return kind.label;
    return table;
}

const QList<CarriedTable>& carriedTables() {
    // Built once on first call: catalogue tables in db::tables() order, then the program's two
    // tables.
    static const QList<CarriedTable> all = [] {
        QList<CarriedTable> out;
        for (const db::TableDef& t : db::tables()) {
            // copyRows reads types.at(c) at the same index as columns.at(c), so one type is
            // appended per ColumnDef, in column order.
            CarriedTable c{QString::fromLatin1(t.name), db::columnNames(t), {}, {}};
            for (const char* k : t.key)
                c.key << QString::fromLatin1(k);
            for (const db::ColumnDef& column : t.columns)
                c.types << column.type;
            out << c;
        }
        // An empty key means a refusal here names the row by its number.
        out << CarriedTable{u"Meridane_schema"_s, {u"Version"_s}, {ColumnType::Integer}, {}};
        out << CarriedTable{u"Meridane_restore"_s,
                            {u"Generation"_s, u"Restoredat"_s, u"Archive"_s},
                            {ColumnType::Integer, ColumnType::Text, ColumnType::Text},
                            {}};
        return out;
    }();
    return all;
}

Outcome<qint64> copyRows(const db::Database& from, const db::Database& to, const CarriedTable& table) {
    using R = Outcome<qint64>;
    // Forward-only, because rows are read once, in order.
    QSqlQuery source(from.sql());
    source.setForwardOnly(true);
    if (!source.exec(u"SELECT "_s + table.columns.join(u", "_s) + u" FROM "_s + table.name))
        return R::failed(table.name + u": "_s + db::errorMessage(source.lastError(), from.backend()));
    // Many rows per statement: a round trip to the server per row would
    // make a restore onto PostgreSQL take many times as long.
    const int columns = static_cast<int>(table.columns.size());
    // About 2000 values per statement, between 1 and 100 rows: 12 columns give 166, capped to 100;
    // 40 columns give 50; more than 2000 columns give 0, raised to 1.
    const int batch = qBound(1, 2000 / qMax(1, columns), 100);
    // Position of each key column in the select list, used only to name a refused row.
    QList<int> keyAt;
    for (const QString& k : table.key)
        keyAt << static_cast<int>(table.columns.indexOf(k));
    // Prepared once, for full batches only; a short tail gets its own statement further down.
    QSqlQuery full(to.sql());
    bool prepared = false;
    QVariantList pending;
    qint64 read = 0;
    qint64 copied = 0;
    // pending holds the values row after row, so positional binding follows the statement's
    // placeholders; copied grows by pending.size() / columns rows.
    auto write = [&](QSqlQuery& q) -> Status {
        for (qsizetype i = 0; i < pending.size(); ++i)
            q.bindValue(static_cast<int>(i), pending.at(i));
        if (!q.exec())
            return Status::failure(table.name + u": "_s + db::errorMessage(q.lastError(), to.backend()));
        copied += pending.size() / columns;
        pending.clear();
        return {};
    };
    while (source.next()) {
        ++read;
        for (int c = 0; c < columns; ++c) {
            QVariant value;
            const QVariant stored = source.value(c);
            // The first value that does not fit ends the whole copy as a refusal, not a failure;
            // batches already written stay in the caller's transaction.
            if (const QString why = convert(stored, table.types.at(c), value); !why.isEmpty()) {
                QStringList key;
                for (int k = 0; k < keyAt.size(); ++k)
                    key << table.key.at(k) + u" = "_s + source.value(keyAt.at(k)).toString();
                // Names the row by its key, as in "Code = A1, Line = 2", or by its read count when
                // the table has no key.
                const QString row = key.isEmpty() ? u"แถวที่ %1"_s.arg(read) : u"แถว "_s + key.join(u", "_s);
                return R::refused(u"ตาราง %1 %2 คอลัมน์ %3: \"%4\" %5"_s.arg(
                    table.name, row, table.columns.at(c), stored.toString().left(40), why));
            }
            pending << value;
        }
        // The statement runs only once pending holds exactly batch rows: with batch 100 and 10
        // columns, at 1000 values.
        if (pending.size() < static_cast<qsizetype>(batch) * columns)
            continue;
        // Prepared on the first full batch, so a table with fewer rows than batch never prepares
        // it.
        if (!prepared && !(prepared = full.prepare(insertStatement(table, batch))))
            return R::failed(table.name + u": "_s + db::errorMessage(full.lastError(), to.backend()));
        if (Status s = write(full); !s)
            return R::failed(s.error());
    }
    // next() also returns false on a read error, which this tells apart from the end of the rows.
    if (source.lastError().isValid())
        return R::failed(table.name + u": "_s + db::errorMessage(source.lastError(), from.backend()));
    if (!pending.isEmpty()) {
        QSqlQuery rest(to.sql());
        // The tail is sized to what is left: 250 rows at batch 100 make two full writes, then one
        // 50-row statement.
        if (!rest.prepare(insertStatement(table, static_cast<int>(pending.size() / columns))))
            return R::failed(table.name + u": "_s + db::errorMessage(rest.lastError(), to.backend()));
        if (Status s = write(rest); !s)
            return R::failed(s.error());
    }
    return copied;
}

Outcome<> copyDatabase(const db::Database& from, db::Database& file,
                       const std::function<void(qsizetype, qsizetype)>& step) {
    // The schema is made before the transaction opens.
    if (auto schema = db::ensureSchema(file); !schema)
        return Outcome<>::failed(schema.error());
    db::forgetRestores(file.connectionName());
    // Every early return below comes before commit, so nothing done in this transaction is
    // committed.
    db::Transaction tx(file);
    if (!tx.started())
        return Outcome<>::failed(tx.started().error());
    const QList<CarriedTable>& tables = carriedTables();
    // Every carried table is emptied before any copy, so the file ends up with only `from`'s rows.
    for (const CarriedTable& t : tables)
        if (Status s = db::execute(file, u"DELETE FROM "_s + t.name); !s)
            return Outcome<>::carry(s);
    for (qsizetype i = 0; i < tables.size(); ++i) {
        if (auto copied = copyRows(from, file, tables.at(i)); !copied)
            return Outcome<>::carry(copied);
        // After each table: (1, N), then (2, N), up to (N, N).
        if (step)
            step(i + 1, tables.size());
    }
    if (Status s = tx.commit(); !s)
        return Outcome<>::carry(s);
    return Outcome<>::done();
}

Outcome<Contents> countContents(SqliteFile& file) {
    Contents contents;
    QHash<QString, qint64> counts;
    // A database of an earlier version, backed up before its upgrade, lacks
    // the tables that came later (the change history): they hold nothing.
    auto stored = file.texts(u"SELECT name FROM sqlite_master WHERE type = 'table'"_s);
    if (!stored)
        return Outcome<Contents>::failed(stored.error());
    QSet<QString> present;
    for (const QString& name : std::as_const(*stored))
        present.insert(name.toLower());
    for (const db::TableDef& t : db::tables()) {
        const QString name = QString::fromLatin1(t.name);
        // A missing table is counted in neither tables nor rows, and its document kind shows 0.
        if (!present.contains(name.toLower()))
            continue;
        auto n = file.integer(u"SELECT COUNT(*) FROM "_s + name);
        if (!n)
            return Outcome<Contents>::failed(name + u": "_s + n.error());
        counts.insert(name.toLower(), *n);
        ++contents.tables;
        contents.rows += *n;
    }
    // Taken by value, so the static list is never changed; QHash::value gives 0 for a table not
    // counted.
    for (DocumentCount kind : documentKinds()) {
        kind.count = counts.value(kind.table.toLower());
        contents.documents << kind;
    }
    return contents;
}

QString describe(const Contents& contents) {
    QStringList documents;
    for (const DocumentCount& d : contents.documents)
        documents << countedLabel(d.label, d.count);
    // The table count is written plainly and the row count with Thai grouping, as in "58 … 1,234",
    // with the documents on a second line.
    return u"%1 ตาราง %2 รายการ\n"_s.arg(contents.tables)
               .arg(QLocale(QLocale::Thai, QLocale::Thailand).toString(contents.rows)) +
           documents.join(u", "_s);
}

} // namespace mer::maintenance
