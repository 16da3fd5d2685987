/*
 * Turns each CodeTable descriptor into the kit's code-screen and lookup definitions, and registers
 * one factory under each screen name. Descriptor identifiers are C strings read as Latin-1; field
 * lengths come from the database catalogue. TableRecords is the CodeRecords adapter that a
 * CodeScreen calls to find, add, change, remove, print and propose numbers, and it forwards each
 * call to the codeservice functions. The factories and the search lambda capture each CodeTable by
 * reference, so the tables that codeTables() hands out must outlive the registry.
 */
#include "codes/codescreens.h"

#include "codes/services/codeservice.h"
#include "db/catalogue.h"
#include "kit/print.h"
#include "kit/screenhost.h"
#include "kit/screenregistry.h"
#include "kit/session.h"
#include "services/codelookup.h"

using namespace Qt::StringLiterals;

namespace mer::codes {

namespace {

QString name(const char* identifier) {
    return QString::fromLatin1(identifier);
}

// Keeps the descriptor's (from, to) order; an empty list gives an empty result.
QList<QPair<QString, QString>> pairs(const ColumnPairs& list) {
    QList<QPair<QString, QString>> out;
    for (const auto& [from, to] : list)
        out.append({name(from), name(to)});
    return out;
}

// The services of one code table for its screen, on the session's connection of
// the moment (a restore reopens it).
class TableRecords final : public kit::CodeRecords {
public:
    // Holds references only: the session and the table descriptor must outlive this object.
    TableRecords(kit::Session& session, const CodeTable& table)
        : m_session(session)
        , m_table(table) {}

    // The stored row of `code` in this table or in `table` (a table, screen or
    // lookup name), recalled as every screen recalls a typed code.
    Outcome<std::optional<QVariantMap>> find(const QString& table, const QString& code) override {
        using R = Outcome<std::optional<QVariantMap>>;
        // An empty name means this screen's own table. Any other name has to resolve through
        // findCodeTable, or the call fails.
        const CodeTable* t = table.isEmpty() ? &m_table : findCodeTable(table);
        if (!t)
            return R::failed(u"There is no code table \"%1\"."_s.arg(table));
        // Three results: a failed query passes its error on, an unknown code gives an empty
        // optional, and a found row is returned as a QVariantMap.
        auto row = services::findCode(db(), tableDef(*t), code);
        if (!row)
            return R::failed(row.error());
        if (!*row)
            return std::optional<QVariantMap>();
        return std::optional<QVariantMap>((*row)->toMap());
    }
    mer::Outcome<> add(const QVariantMap& record, qint64 drawn) override {
        // `drawn` is passed through so that the running counter is written in the same transaction
        // as the insert.
        return addCode(db(), m_table, record, drawn);
    }
    mer::Outcome<> change(const QVariantMap& record) override { return changeCode(db(), m_table, record); }
    mer::Outcome<> remove(const QString& code) override { return deleteCode(db(), m_table, code); }
    // The table's print target, as the command line prints it.
    mer::Outcome<> print(QWidget* parent) override {
        // The target name is the screen name without its first four characters, the same key that
        // registerCodePrintTargets uses. For example, a screen named "Frm_stcode" prints through
        // "stcode".
        return kit::printThrough(parent, m_session, name(m_table.screen).mid(4));
    }
    Outcome<kit::RunningProposal> proposeNumber() override {
        // A table without numbering answers with an empty proposal, not a failure.
        if (!m_table.numbering)
            return kit::RunningProposal{};
        auto p = numbering::propose(db(), *m_table.numbering);
        if (!p)
            return Outcome<kit::RunningProposal>::failed(p.error());
        return kit::RunningProposal{p->number, p->n};
    }

private:
    const db::Database& db() const { return m_session.database(); }

    kit::Session& m_session;
    const CodeTable& m_table;
};

} // namespace

kit::CodeScreenDef screenDef(const CodeTable& t) {
    kit::CodeScreenDef desc;
    desc.screen = name(t.screen);
    desc.table = name(t.table);
    desc.caption = t.caption;
    desc.lookup = name(t.lookup.screen);
    // A null clearedOnUnknownCode pointer becomes an empty QString.
    desc.clearedOnUnknownCode = t.clearedOnUnknownCode ? name(t.clearedOnUnknownCode) : QString();
    desc.runningNumber = t.numbering.has_value();
    // The catalogue is looked up once for all fields. If the table or a column is missing there,
    // that field's maxLength is 0.
    const db::TableDef* def = db::findTable(QString::fromLatin1(t.table));
    for (const Field& f : t.fields) {
        kit::CodeFieldDef field;
        field.column = name(f.column);
        field.control = name(f.control);
        field.label = f.label;
        field.kind = f.kind;
        const db::ColumnDef* column = def ? db::findColumn(*def, field.column) : nullptr;
        field.maxLength = column ? column->length : 0;
        field.choices = f.choices;
        field.clearText = f.clearText;
        desc.fields.append(field);
    }
    // Each reference carries its code column, table, lookup, seek button and the column pairs it
    // copies.
    for (const Reference& r : t.references)
        desc.references.append(
            {name(r.codeColumn), name(r.table), name(r.lookup), name(r.seekButton), pairs(r.copies)});
    return desc;
}

kit::LookupDef lookupDef(const CodeTable& t) {
    kit::LookupDef desc;
    desc.screen = name(t.lookup.screen);
    desc.caption = t.lookup.caption;
    desc.maintenance = name(t.screen);
    for (const auto& [column, caption] : t.lookup.columns)
        desc.columns.append({name(column), caption});
    // The dialog's mode is clamped to 0..3, the range of SearchMode from FromFront to ByCode. For
    // example, mode 7 searches by code and -1 searches from the front.
    desc.search = [&t](const db::Database& db, const kit::LookupQuery& q) -> Outcome<kit::LookupRows> {
        return searchCodes(db, t, static_cast<SearchMode>(qBound(0, q.mode, 3)), q.text);
    };
    return desc;
}

std::unique_ptr<kit::CodeRecords> records(kit::Session& session, const CodeTable& table) {
    return std::make_unique<TableRecords>(session, table);
}

// Each table adds two names to the registry. Every time a screen opens, its factory builds a new
// widget from the descriptor.
void registerCodeScreens() {
    auto& registry = kit::ScreenRegistry::instance();
    for (const CodeTable& t : codeTables()) {
        registry.add(name(t.screen), [&t](kit::ScreenHost& host) -> QWidget* {
            return new kit::CodeScreen(host, screenDef(t), records(host.session(), t));
        });
        registry.add(name(t.lookup.screen), [&t](kit::ScreenHost& host) -> QWidget* {
            return new kit::LookupDialog(host, lookupDef(t));
        });
    }
}

} // namespace mer::codes
