/*
 * Turns one party, or the whole staff, into a print job. It queries the party table for every
 * column but Password and marks the money and date columns for the printer. It then loads the
 * party's template and binds the query under the alias frxDBDataset together with the CompanyName
 * variable. registerPartyPrintTargets exposes the same function under the screens' names, so the
 * command line prints through it.
 */
#include "parties/sheets/partysheets.h"

#include "db/sql.h"
#include "printing/templatelibrary.h"
#include "printtargets/sqlsource.h"

using namespace Qt::StringLiterals;

namespace mer::parties {

namespace {

const char* templateOf(Party party) {
    switch (party) {
    case Party::Customer:
        return "customersheet.xml";
    case Party::Supplier:
        return "suppliersheet.xml";
    case Party::Employee:
        return "staffsheet.xml";
    }
    // Reached only for a value outside the enum, which gets the customer template.
    return "customersheet.xml";
}

// Every column of the party's table but the password.
QString printedColumns(const db::TableDef& table) {
    QStringList columns;
    for (const db::ColumnDef& c : table.columns)
        if (QLatin1StringView(c.name) != "Password"_L1)
            columns << QString::fromLatin1(c.name);
    return columns.join(u", "_s);
}

} // namespace

Outcome<printing::PrintOutcome> partySheet(const db::Database& db, Party party, const QString& code,
                                           const SheetContext& context) {
    using R = Outcome<printing::PrintOutcome>;
    const PartyDef& def = partyDef(party);
    const db::TableDef& table = tableDef(def.table);
    const QString select =
        u"SELECT "_s + printedColumns(table) + u" FROM "_s + QString::fromLatin1(def.table);
    // Employees print as one sheet of all staff in code order and ignore the code; customers and
    // suppliers select only the normalised code.
    auto query = party == Party::Employee
                     ? db::run(db, select + u" ORDER BY Personcode"_s)
                     : db::run(db, select + u" WHERE "_s + QString::fromLatin1(def.key) + u" = ?"_s,
                               {normalisedCode(code)});
    if (!query)
        return R::failed(query.error());
    printing::TypeHints hints;
    // Only money and date columns get hints; every other column is left to readQuery.
    for (const db::ColumnDef& c : table.columns) {
        if (c.type == db::ColumnType::Money)
            hints.insert(QString::fromLatin1(c.name), printing::FieldType::Number);
        else if (c.type == db::ColumnType::Date)
            hints.insert(QString::fromLatin1(c.name), printing::FieldType::Date);
    }
    auto data = printing::readQuery(*query, hints);
    if (!data)
        return R::failed(data.error());
    // An empty result is a "nothing" outcome carrying a message, not a failure.
    if ((*data)->rowCount() == 0)
        return printing::PrintOutcome::nothing(u"ไม่พบข้อมูลโปรดตรวจสอบ "_s);
    auto report = printing::loadTemplate(QString::fromLatin1(templateOf(party)), context.dataFolder);
    if (!report)
        return R::failed(report.error());
    printing::PrintJob job(*report);
    job.addSource(u"frxDBDataset"_s, *data);
    job.setVariable(u"CompanyName"_s, context.companyName);
    job.pictureFolder = context.pictureFolder;
    // The document number is set only for customers and suppliers, whose sheet is for one code.
    if (party != Party::Employee)
        job.documentNumber = normalisedCode(code);
    return printing::PrintOutcome::of(std::move(job));
}

void registerPartyPrintTargets() {
    auto& targets = printing::PrintTargets::instance();
    const std::pair<const char16_t*, Party> screens[] = {
        {u"arcode", Party::Customer}, {u"apcode", Party::Supplier}, {u"personcode", Party::Employee}};
    for (const auto& [name, party] : screens) {
        // Structured bindings cannot be captured by a lambda before C++20, so the party is copied
        // into p first.
        const Party p = party;
        targets.add(
            QString::fromUtf16(name),
            [p](const printing::PrintRequest& r) {
                return partySheet(r.db, p, r.key, {r.companyName, r.dataFolder, r.pictureFolder});
            },
            p != Party::Employee);
    }
}

} // namespace mer::parties
