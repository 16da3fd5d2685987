#include "codes/services/codeservice.h"

#include "db/catalogue.h"
#include "db/cursor.h"
#include "db/sql.h"
#include "printing/printtargets.h"
#include "printing/sqlsource.h"
#include "printing/templatelibrary.h"

using namespace Qt::StringLiterals;

// The list templates live in this static library; naming the initialiser keeps the
// linker from dropping them. Q_INIT_RESOURCE may not be used inside a namespace.
static void initCodeTemplates() {
    Q_INIT_RESOURCE(codetemplates);
}

namespace mer::codes {

namespace {

// Statements are put together from the names of the catalogue and the descriptors
// only: fixed identifiers of this program, never anything the user typed.

const db::TableDef& tableDef(const CodeTable& t) {
    const db::TableDef* def = db::findTable(QString::fromLatin1(t.table));
    Q_ASSERT_X(def, "codes", t.table);
    return *def;
}

QString name(const char* identifier) {
    return QString::fromLatin1(identifier);
}

QString normalisedCode(const QVariant& code) {
    return db::text(code).trimmed().toUpper();
}

QVariant valueOf(const Record& record, const char* column) {
    const QString key = name(column);
    if (auto it = record.constFind(key); it != record.constEnd())
        return it.value();
    for (auto it = record.constBegin(); it != record.constEnd(); ++it)
        if (it.key().compare(key, Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}

Money moneyOf(const QVariant& v) {
    if (v.metaType() == QMetaType::fromType<Money>())
        return v.value<Money>();
    return db::money(v);
}

QVariant bindValue(const db::ColumnDef& column, const QVariant& v) {
    switch (column.type) {
    case db::ColumnType::Code:
        return normalisedCode(v);
    case db::ColumnType::Text:
        return db::text(v);
    case db::ColumnType::Money:
        return db::param(moneyOf(v));
    case db::ColumnType::Quantity:
        return db::number(v);
    case db::ColumnType::Integer:
        return qRound64(db::number(v));
    case db::ColumnType::Date:
        return db::param(db::date(v));
    }
    return v;
}

// Every row a "SELECT *" on the code table returns, each column read as its
// declared type; positions are resolved once per statement.
Result<QList<Record>> readRecords(const db::Database& db, const db::TableDef& def, const QString& sql,
                                  const QVariantList& params) {
    auto c = db::Cursor::open(db, sql, params);
    if (!c)
        return Result<QList<Record>>::failure(c.error());
    QList<QPair<const db::ColumnDef*, int>> columns;
    for (const db::ColumnDef& column : def.columns)
        columns.append({&column, c->indexOf(name(column.name))});
    QList<Record> rows;
    while (c->next()) {
        Record r;
        for (const auto& [column, at] : std::as_const(columns)) {
            const QVariant v = c->value(at);
            QVariant typed;
            switch (column->type) {
            case db::ColumnType::Code:
            case db::ColumnType::Text:
                typed = db::text(v);
                break;
            case db::ColumnType::Money:
                typed = QVariant::fromValue(db::money(v));
                break;
            case db::ColumnType::Quantity:
                typed = db::number(v);
                break;
            case db::ColumnType::Integer:
                typed = qRound64(db::number(v));
                break;
            case db::ColumnType::Date:
                typed = db::date(v);
                break;
            }
            r.insert(name(column->name), typed);
        }
        rows.append(r);
    }
    if (!c->error().isEmpty())
        return Result<QList<Record>>::failure(c->error());
    return rows;
}

QString selectByCode(const CodeTable& t) {
    return u"SELECT * FROM %1 WHERE %2 = ?"_s.arg(name(t.table), name(t.codeColumn()));
}

// Whether the row of `code` is stored; nullopt with `failure` set when the database refused.
std::optional<bool> stored(const db::Database& db, const CodeTable& t, const QString& code,
                           QString& failure) {
    auto q = db::run(db, selectByCode(t), {code});
    if (!q) {
        failure = q.error();
        return std::nullopt;
    }
    return q->next();
}

// Runs `write` in one transaction after checking the code: present when it must
// exist, absent when it must not.
template <typename Write>
Outcome checkedWrite(const db::Database& db, const CodeTable& t, const QString& code, bool mustExist,
                     Write&& write) {
    if (code.isEmpty())
        return Outcome::refused(t.emptyCodeMessage);
    db::Transaction tx(db);
    if (!tx.started())
        return Outcome::failed(tx.started().error());
    QString failure;
    const std::optional<bool> exists = stored(db, t, code, failure);
    if (!exists)
        return Outcome::failed(failure);
    if (*exists != mustExist)
        return Outcome::refused(mustExist ? text::notFound : text::duplicate);
    if (Status s = write(); !s)
        return Outcome::failed(s.error());
    if (Status c = tx.commit(); !c)
        return Outcome::failed(c.error());
    return Outcome::done();
}

QString escapedPattern(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_')
            out += u'\\';
        out += c;
    }
    return out;
}

} // namespace

Result<std::optional<Record>> findCode(const db::Database& db, QStringView table, const QString& code) {
    using R = Result<std::optional<Record>>;
    const CodeTable* t = findCodeTable(table);
    if (!t)
        return R::failure(u"There is no code table \"%1\"."_s.arg(table));
    auto rows = readRecords(db, tableDef(*t), selectByCode(*t), {normalisedCode(code)});
    if (!rows)
        return R::failure(rows.error());
    if (rows->isEmpty())
        return std::optional<Record>();
    return std::optional<Record>(rows->first());
}

Outcome addCode(const db::Database& db, const CodeTable& t, const Record& record, qint64 drawn) {
    const db::TableDef& def = tableDef(t);
    const QString code = normalisedCode(valueOf(record, t.codeColumn()));
    return checkedWrite(db, t, code, false, [&]() -> Status {
        QStringList columns, marks;
        QVariantList values;
        for (const db::ColumnDef& c : def.columns) {
            columns << name(c.name);
            marks << u"?"_s;
            values << bindValue(c, valueOf(record, c.name));
        }
        const QString sql = u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(name(t.table), columns.join(u", "_s),
                                                                     marks.join(u", "_s));
        if (Status s = db::execute(db, sql, values); !s)
            return s;
        if (t.numbering && drawn > 0)
            return numbering::writeBack(db, *t.numbering, drawn);
        return {};
    });
}

Outcome changeCode(const db::Database& db, const CodeTable& t, const Record& record) {
    const db::TableDef& def = tableDef(t);
    const QString code = normalisedCode(valueOf(record, t.codeColumn()));
    return checkedWrite(db, t, code, true, [&]() -> Status {
        QStringList sets;
        QVariantList values;
        for (const db::ColumnDef& c : def.columns) {
            if (name(c.name).compare(name(t.codeColumn()), Qt::CaseInsensitive) == 0)
                continue;
            sets << name(c.name) + u" = ?"_s;
            values << bindValue(c, valueOf(record, c.name));
        }
        values << code;
        return db::execute(
            db,
            u"UPDATE %1 SET %2 WHERE %3 = ?"_s.arg(name(t.table), sets.join(u", "_s), name(t.codeColumn())),
            values);
    });
}

Outcome deleteCode(const db::Database& db, const CodeTable& t, const QString& code) {
    const QString key = normalisedCode(code);
    return checkedWrite(db, t, key, true, [&] {
        return db::execute(db, u"DELETE FROM %1 WHERE %2 = ?"_s.arg(name(t.table), name(t.codeColumn())),
                           {key});
    });
}

Result<QList<Record>> searchCodes(const db::Database& db, const CodeTable& t, SearchMode mode,
                                  const QString& text) {
    const db::Dialect& dialect = db.dialect();
    QString condition;
    QString pattern;
    switch (mode) {
    case SearchMode::FromFront:
        condition = dialect.like(name(t.lookup.searchColumn));
        pattern = text + u'%';
        break;
    case SearchMode::FromBack:
        condition = dialect.like(name(t.lookup.searchColumn));
        pattern = u'%' + text;
        break;
    case SearchMode::Anywhere:
        condition = dialect.like(name(t.lookup.searchColumn));
        pattern = u'%' + text + u'%';
        break;
    case SearchMode::ByCode:
        if (t.lookup.codeByPattern) {
            condition = dialect.like(name(t.codeColumn()));
            pattern = text;
        } else {
            // The whole code, in any case: wildcards typed by the user are plain characters.
            condition = dialect.like(name(t.codeColumn())) + uR"( ESCAPE '\')"_s;
            pattern = escapedPattern(text);
        }
        break;
    }
    return readRecords(
        db, tableDef(t),
        u"SELECT * FROM %1 WHERE %2 ORDER BY %3"_s.arg(name(t.table), condition, name(t.codeColumn())),
        {pattern});
}

Result<printing::PrintJob> codeListJob(const db::Database& db, QStringView table, const QString& companyName,
                                       const QString& dataDir) {
    using R = Result<printing::PrintJob>;
    const CodeTable* t = findCodeTable(table);
    if (!t)
        return R::failure(u"There is no code table \"%1\"."_s.arg(table));
    auto q = db::run(db, u"SELECT * FROM %1 ORDER BY %2"_s.arg(name(t->table), name(t->codeColumn())));
    if (!q)
        return R::failure(q.error());
    printing::TypeHints hints;
    for (const db::ColumnDef& c : tableDef(*t).columns) {
        if (c.type == db::ColumnType::Money || c.type == db::ColumnType::Quantity)
            hints.insert(name(c.name), printing::FieldType::Number);
        else if (c.type == db::ColumnType::Integer)
            hints.insert(name(c.name), printing::FieldType::Integer);
    }
    auto rows = printing::readQuery(*q, hints);
    if (!rows)
        return R::failure(rows.error());
    static const bool resources = (initCodeTemplates(), true);
    Q_UNUSED(resources);
    auto report = printing::loadTemplate(name(t->reportTemplate), dataDir);
    if (!report)
        return R::failure(report.error());
    printing::ColumnAliases aliases;
    for (const auto& [templateColumn, column] : t->reportColumns)
        aliases.insert(name(templateColumn), name(column));
    printing::PrintJob job(std::move(report).value());
    job.addSource(u"frxDBDataset"_s, std::move(rows).value(), aliases);
    job.setVariable(u"CompanyName"_s, companyName);
    job.setVariable(u"Title"_s, t->reportTitle);
    return job;
}

void registerCodePrintTargets() {
    for (const CodeTable& t : codeTables()) {
        printing::PrintTargets::instance().add(
            name(t.screen).mid(4),
            [&t](const printing::PrintRequest& request) -> Result<printing::PrintOutcome> {
                auto job = codeListJob(request.db, name(t.screen), request.companyName, request.dataFolder);
                if (!job)
                    return Result<printing::PrintOutcome>::failure(job.error());
                if (job->isEmpty())
                    return printing::PrintOutcome::nothing(text::notFound);
                return printing::PrintOutcome::of(std::move(job).value());
            });
    }
}

} // namespace mer::codes
