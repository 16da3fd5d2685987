#include "maintenance/services/tablecopy.h"

#include "db/sql.h"

#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace mer::maintenance {

namespace {

using db::ColumnType;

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

// A value read on one back end, as the program writes it on the other.
QVariant convert(const QVariant& value, ColumnType type) {
    if (value.isNull())
        return nullOf(type);
    switch (type) {
    case ColumnType::Money:
        return db::param(db::money(value));
    case ColumnType::Date:
        return db::param(db::date(value));
    case ColumnType::Integer:
        return value.toLongLong();
    case ColumnType::Quantity:
        return value.toDouble();
    case ColumnType::Code:
    case ColumnType::Text:
        break;
    }
    return value.toString();
}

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

QString documentLabel(const QString& table) {
    for (const DocumentCount& kind : documentKinds())
        if (kind.table.compare(table, Qt::CaseInsensitive) == 0)
            return kind.label;
    return table;
}

const QList<CarriedTable>& carriedTables() {
    static const QList<CarriedTable> all = [] {
        QList<CarriedTable> out;
        for (const db::TableDef& t : db::tables()) {
            CarriedTable c{QString::fromLatin1(t.name), db::columnNames(t), {}};
            for (const db::ColumnDef& column : t.columns)
                c.types << column.type;
            out << c;
        }
        out << CarriedTable{u"Meridane_schema"_s, {u"Version"_s}, {ColumnType::Integer}};
        out << CarriedTable{u"Meridane_restore"_s,
                            {u"Generation"_s, u"Restoredat"_s, u"Archive"_s},
                            {ColumnType::Integer, ColumnType::Text, ColumnType::Text}};
        return out;
    }();
    return all;
}

Result<qint64> copyRows(const db::Database& from, const db::Database& to, const CarriedTable& table) {
    using R = Result<qint64>;
    QSqlQuery source(from.sql());
    source.setForwardOnly(true);
    if (!source.exec(u"SELECT "_s + table.columns.join(u", "_s) + u" FROM "_s + table.name))
        return R::failure(table.name + u": "_s + db::errorMessage(source.lastError(), from.backend()));
    // Many rows per statement: a round trip to the server per row would
    // make a restore onto PostgreSQL take many times as long.
    const int columns = static_cast<int>(table.columns.size());
    const int batch = qBound(1, 2000 / qMax(1, columns), 100);
    QSqlQuery full(to.sql());
    bool prepared = false;
    QVariantList pending;
    qint64 copied = 0;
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
        for (int c = 0; c < columns; ++c)
            pending << convert(source.value(c), table.types.at(c));
        if (pending.size() < static_cast<qsizetype>(batch) * columns)
            continue;
        if (!prepared && !(prepared = full.prepare(insertStatement(table, batch))))
            return R::failure(table.name + u": "_s + db::errorMessage(full.lastError(), to.backend()));
        if (Status s = write(full); !s)
            return R::failure(s.error());
    }
    if (source.lastError().isValid())
        return R::failure(table.name + u": "_s + db::errorMessage(source.lastError(), from.backend()));
    if (!pending.isEmpty()) {
        QSqlQuery rest(to.sql());
        if (!rest.prepare(insertStatement(table, static_cast<int>(pending.size() / columns))))
            return R::failure(table.name + u": "_s + db::errorMessage(rest.lastError(), to.backend()));
        if (Status s = write(rest); !s)
            return R::failure(s.error());
    }
    return copied;
}

Result<Contents> countContents(SqliteFile& file) {
    Contents contents;
    QHash<QString, qint64> counts;
    for (const db::TableDef& t : db::tables()) {
        const QString name = QString::fromLatin1(t.name);
        auto n = file.integer(u"SELECT COUNT(*) FROM "_s + name);
        if (!n)
            return Result<Contents>::failure(name + u": "_s + n.error());
        counts.insert(name.toLower(), *n);
        ++contents.tables;
        contents.rows += *n;
    }
    for (DocumentCount kind : documentKinds()) {
        kind.count = counts.value(kind.table.toLower());
        contents.documents << kind;
    }
    return contents;
}

QString describe(const Contents& contents) {
    const QLocale thai(QLocale::Thai, QLocale::Thailand);
    QStringList documents;
    for (const DocumentCount& d : contents.documents)
        documents << u"%1 %2"_s.arg(d.label, thai.toString(d.count));
    return u"%1 ตาราง %2 รายการ\n"_s.arg(contents.tables).arg(thai.toString(contents.rows)) +
           documents.join(u", "_s);
}

} // namespace mer::maintenance
