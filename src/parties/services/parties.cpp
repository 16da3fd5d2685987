/*
 * Runs the customer, supplier and employee commands through one code path driven by the kParties
 * descriptor table. Each public command picks its PartyDef through partyDef and normalises the
 * code. It then runs its check-then-write steps inside db::inTransaction, so the head row, the
 * detail rows and any running number are written in the same transaction. On change, detail lists
 * are replaced wholesale by deleteDetails followed by saveDetails, and only rows with a filled
 * title, name or option code are stored.
 */
#include "parties/services/parties.h"
#include "core/code.h"

#include "core/password.h"
#include "db/record.h"
#include "db/sql.h"

using namespace Qt::StringLiterals;

namespace mer::parties {

namespace {

// Turns the descriptor's Latin-1 column names into the QString keys that Row lookups take.
QString latin(const char* s) {
    return QString::fromLatin1(s);
}

const QString kDuplicate = u"ข้อมูลซ้ำโปรดตรวจสอบ"_s;
const QString kMissing = u"ไม่พบข้อมูลโปรดตรวจสอบ "_s;

// One descriptor per Party, searched in order by partyDef. A nullptr table or column switches that
// detail list off for the party: the supplier's option fields and all of the employee's contact
// and option fields are nullptr.
const PartyDef kParties[] = {
    {Party::Customer, "Arcode", "Arcode", "Arname", "Arcontact", "Arcontacttitle", "Arcontactname",
     "Aroption", "Optioncode", numbering::Kind::Customer, u"ไม่มีการป้อนรหัสลูกค้าโปรดตรวจสอบ "_s, kDuplicate,
     u"ไม่พบข้อมูลโปรดตรวจสอบ"_s, kMissing},
    {Party::Supplier, "Apcode", "Apcode", "Apname", "Apcontact", "Apcontacttitle", "Apcontactname", nullptr,
     nullptr, numbering::Kind::Supplier, u"ไม่มีการป้อนรหัสผู้จำหน่ายโปรดตรวจสอบ "_s, kDuplicate,
     u"ไม่พบข้อมูลโปรดตรวจสอบ"_s, kMissing},
    {Party::Employee, "Personcode", "Personcode", "Personname", nullptr, nullptr, nullptr, nullptr, nullptr,
     numbering::Kind::Person, u"ไม่มีการป้อนรหัสพนักงานโปรดตรวจสอบ "_s, kDuplicate + u' ', kMissing, kMissing},
};

const QString kPassword = u"Password"_s;

// Looks the head table up by its key with an already normalised code; every caller here passes
// normalisedCode output.
Outcome<bool> exists(const db::Database& db, const PartyDef& def, const QString& code) {
    return db::existsByKey(db, tableDef(def.table), {code});
}

// Inserts the filled rows of one detail list under `code`.
Status insertRows(const db::Database& db, const char* table, const QList<Row>& rows, const QString& code,
                  const PartyDef& def, const char* filled1, const char* filled2) {
    const db::TableDef& t = tableDef(table);
    // The row is taken by value, so setting the key column on it leaves the caller's list
    // untouched.
    for (Row row : rows) {
        // A row is filled when the first column, or the optional second one, holds non-blank text.
        // A contact with only spaces in title and name is dropped; one with just a name is kept.
        const bool filled = !row.text(latin(filled1)).trimmed().isEmpty() ||
                            (filled2 && !row.text(latin(filled2)).trimmed().isEmpty());
        if (!filled)
            continue;
        // The key column is overwritten with the head's code, so stored detail rows always carry
        // the head's key, whatever the grid held.
        row.set(latin(def.key), code);
        // The first failing insert stops the loop and its Status is returned; rows after it are
        // not attempted.
        if (Status s = db::insertRow(db, t, row); !s)
            return s;
    }
    return {};
}

Status saveDetails(const db::Database& db, const PartyDef& def, const PartyRecord& record,
                   const QString& code) {
    if (def.contactTable) {
        if (Status s = insertRows(db, def.contactTable, record.contacts, code, def, def.contactTitle,
                                  def.contactName);
            !s)
            return s;
    }
    if (def.optionTable) {
        if (Status s = insertRows(db, def.optionTable, record.options, code, def, def.optionCode, nullptr);
            !s)
            return s;
    }
    return {};
}

Status deleteDetails(const db::Database& db, const PartyDef& def, const QString& code) {
    // Removes every contact and option row under the code, skipping tables the descriptor leaves
    // out. changeParty calls this before saveDetails so edited lists replace the stored ones
    // rather than add to them.
    for (const char* table : {def.contactTable, def.optionTable}) {
        if (!table)
            continue;
        if (Status s = db::deleteWhere(db, tableDef(table), def.key, code); !s)
            return s;
    }
    return {};
}

} // namespace

// An unknown Party value falls back to the first entry, the customer, instead of failing.
const PartyDef& partyDef(Party party) {
    for (const PartyDef& d : kParties)
        if (d.party == party)
            return d;
    return kParties[0];
}

Outcome<bool> partyExists(const db::Database& db, Party party, const QString& code) {
    // The code is normalised here as in every command, so a typed code and the stored key are
    // compared in the same form.
    return exists(db, partyDef(party), normalisedCode(code));
}

Outcome<std::optional<PartyRecord>> loadParty(const db::Database& db, Party party, const QString& code) {
    using R = Outcome<std::optional<PartyRecord>>;
    const PartyDef& def = partyDef(party);
    const QString key = normalisedCode(code);
    // The record layer never reads the password hash.
    auto head = db::findByKey(db, tableDef(def.table), {key});
    // A query error becomes a failed outcome; a missing head row, an empty inner optional, becomes
    // nullopt and is not an error.
    if (!head)
        return R::failed(head.error());
    if (!*head)
        return std::optional<PartyRecord>();
    PartyRecord record;
    record.head = **head;
    // Fills one detail list from the rows matching the key; a table the descriptor lacks leaves
    // the list empty and succeeds.
    auto details = [&](const char* table, QList<Row>& into) -> Status {
        if (!table)
            return {};
        auto rows = db::selectWhere(db, tableDef(table), def.key, key);
        if (!rows)
            return Status::failure(rows.error());
        into = *rows;
        return {};
    };
    if (Status s = details(def.contactTable, record.contacts); !s)
        return R::failed(s.error());
    if (Status s = details(def.optionTable, record.options); !s)
        return R::failed(s.error());
    return std::optional<PartyRecord>(std::move(record));
}

Outcome<> addParty(const db::Database& db, Party party, const PartyRecord& record, qint64 drawn) {
    const PartyDef& def = partyDef(party);
    // The code comes from the head row's key column; an empty normalised code is refused with the
    // descriptor's emptyCode text before any transaction starts.
    const QString code = normalisedCode(record.head.text(latin(def.key)));
    if (code.isEmpty())
        return Outcome<>::refused(def.emptyCode);
    return db::inTransaction(db, [&]() -> Outcome<> {
        // The existence check runs inside the transaction before the insert; an existing code is
        // refused with def.duplicate rather than reported as a failure.
        auto found = exists(db, def, code);
        if (!found)
            return Outcome<>::failed(found.error());
        if (*found)
            return Outcome<>::refused(def.duplicate);
        Row head = record.head;
        head.set(latin(def.key), code);
        // Only employees carry a password column; the typed value is replaced by its hash before
        // the insert.
        if (party == Party::Employee)
            head.set(kPassword, hashPassword(record.head.text(kPassword)));
        if (Status st = db::insertRow(db, tableDef(def.table), head); !st)
            return st;
        // A drawn running number is written back only when positive; 0 means the code was typed,
        // so the counter is not touched.
        if (drawn > 0) {
            if (Status st = numbering::writeBack(db, def.numbering, drawn); !st)
                return st;
        }
        return saveDetails(db, def, record, code);
    });
}

Outcome<> changeParty(const db::Database& db, Party party, const PartyRecord& record) {
    const PartyDef& def = partyDef(party);
    const QString code = normalisedCode(record.head.text(latin(def.key)));
    if (code.isEmpty())
        return Outcome<>::refused(def.emptyCode);
    return db::inTransaction(db, [&]() -> Outcome<> {
        auto found = exists(db, def, code);
        if (!found)
            return Outcome<>::failed(found.error());
        // A code no longer stored becomes a refusal built from the head row's version and the
        // missingOnEdit text.
        if (!*found)
            return Outcome<>::carry(db::goneRefusal(db::versionOf(record.head), def.missingOnEdit));
        Row head = record.head;
        head.set(latin(def.key), code);
        // Collects the columns handed to updateRow as ones to keep; for an employee with an empty
        // password field it holds Password.
        QStringList keep;
        if (party == Party::Employee) {
            // An empty field means "unchanged": the screen never shows the stored hash.
            const QString typedPassword = record.head.text(kPassword);
            if (typedPassword.isEmpty())
                keep << kPassword;
            else
                head.set(kPassword, hashPassword(typedPassword));
        }
        if (Status st = db::updateRow(db, tableDef(def.table), head, keep); !st)
            return st;
        // Details are replaced in full: every stored row under the code is deleted, then the
        // record's filled rows are inserted.
        if (Status st = deleteDetails(db, def, code); !st)
            return st;
        return saveDetails(db, def, record, code);
    });
}

Outcome<> deleteParty(const db::Database& db, Party party, const QString& rawCode, const QVariant& version) {
    const PartyDef& def = partyDef(party);
    const QString code = normalisedCode(rawCode);
    if (code.isEmpty())
        return Outcome<>::refused(def.emptyCode);
    return db::inTransaction(db, [&]() -> Outcome<> {
        auto found = exists(db, def, code);
        if (!found)
            return Outcome<>::failed(found.error());
        // Delete takes the version from the caller and uses the missing text, whereas change takes
        // the version from the record head.
        if (!*found)
            return Outcome<>::carry(db::goneRefusal(version, def.missing));
        // Detail rows are removed first, then the head row by key and version.
        if (Status st = deleteDetails(db, def, code); !st)
            return st;
        return db::deleteByKey(db, tableDef(def.table), {code}, version);
    });
}

} // namespace mer::parties
