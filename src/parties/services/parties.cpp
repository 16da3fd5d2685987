#include "parties/services/parties.h"

#include "core/password.h"
#include "db/sql.h"

using namespace Qt::StringLiterals;

namespace mer::parties {

namespace {

QString latin(const char* s) {
    return QString::fromLatin1(s);
}

const QString kDuplicate = u"ข้อมูลซ้ำโปรดตรวจสอบ"_s;
const QString kMissing = u"ไม่พบข้อมูลโปรดตรวจสอบ "_s;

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

Result<bool> exists(const db::Database& db, const PartyDef& def, const QString& code) {
    auto v = db::scalar(
        db, u"SELECT COUNT(*) FROM "_s + latin(def.table) + u" WHERE "_s + latin(def.key) + u" = ?"_s,
        {code});
    if (!v)
        return Result<bool>::failure(v.error());
    return v->toLongLong() > 0;
}

Status deleteRows(const db::Database& db, const char* table, const PartyDef& def, const QString& code) {
    return db::execute(db, u"DELETE FROM "_s + latin(table) + u" WHERE "_s + latin(def.key) + u" = ?"_s,
                       {code});
}

// Inserts the filled rows of one detail list under `code`.
Status insertRows(const db::Database& db, const char* table, const QList<Row>& rows, const QString& code,
                  const PartyDef& def, const char* filled1, const char* filled2) {
    const db::TableDef& t = tableDef(table);
    const QString sql = insertStatement(t);
    for (Row row : rows) {
        const bool filled = !row.text(latin(filled1)).trimmed().isEmpty() ||
                            (filled2 && !row.text(latin(filled2)).trimmed().isEmpty());
        if (!filled)
            continue;
        row.set(latin(def.key), code);
        if (Status s = db::execute(db, sql, bindValues(t, row)); !s)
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

Outcome fromStatus(const Status& s) {
    return s ? Outcome{} : Outcome::failed(s.error());
}

} // namespace

const PartyDef& partyDef(Party party) {
    for (const PartyDef& d : kParties)
        if (d.party == party)
            return d;
    return kParties[0];
}

QString normalisedCode(const QString& code) {
    return code.trimmed().toUpper();
}

Result<bool> partyExists(const db::Database& db, Party party, const QString& code) {
    return exists(db, partyDef(party), normalisedCode(code));
}

Result<std::optional<PartyRecord>> loadParty(const db::Database& db, Party party, const QString& code) {
    using R = Result<std::optional<PartyRecord>>;
    const PartyDef& def = partyDef(party);
    const QString key = normalisedCode(code);
    auto heads =
        selectRows(db, tableDef(def.table),
                   u"SELECT * FROM "_s + latin(def.table) + u" WHERE "_s + latin(def.key) + u" = ?"_s, {key});
    if (!heads)
        return R::failure(heads.error());
    if (heads->isEmpty())
        return std::optional<PartyRecord>();
    PartyRecord record;
    record.head = heads->first();
    record.head.remove(kPassword);
    auto details = [&](const char* table, QList<Row>& into) -> Status {
        if (!table)
            return {};
        auto rows =
            selectRows(db, tableDef(table),
                       u"SELECT * FROM "_s + latin(table) + u" WHERE "_s + latin(def.key) + u" = ?"_s, {key});
        if (!rows)
            return Status::failure(rows.error());
        into = *rows;
        return {};
    };
    if (Status s = details(def.contactTable, record.contacts); !s)
        return R::failure(s.error());
    if (Status s = details(def.optionTable, record.options); !s)
        return R::failure(s.error());
    return std::optional<PartyRecord>(std::move(record));
}

Outcome addParty(const db::Database& db, Party party, const PartyRecord& record, qint64 drawn) {
    const PartyDef& def = partyDef(party);
    const QString code = normalisedCode(record.head.text(latin(def.key)));
    if (code.isEmpty())
        return Outcome::refused(def.emptyCode);
    QString refusal;
    const Status s = db::inTransaction(db, [&]() -> Status {
        auto found = exists(db, def, code);
        if (!found)
            return Status::failure(found.error());
        if (*found) {
            refusal = def.duplicate;
            return Status::failure(refusal);
        }
        Row head = record.head;
        head.set(latin(def.key), code);
        if (party == Party::Employee)
            head.set(kPassword, hashPassword(record.head.text(kPassword)));
        const db::TableDef& t = tableDef(def.table);
        if (Status st = db::execute(db, insertStatement(t), bindValues(t, head)); !st)
            return st;
        if (drawn > 0) {
            if (Status st = numbering::writeBack(db, def.numbering, drawn); !st)
                return st;
        }
        return saveDetails(db, def, record, code);
    });
    if (!refusal.isEmpty())
        return Outcome::refused(refusal);
    return fromStatus(s);
}

Outcome changeParty(const db::Database& db, Party party, const PartyRecord& record) {
    const PartyDef& def = partyDef(party);
    const QString code = normalisedCode(record.head.text(latin(def.key)));
    if (code.isEmpty())
        return Outcome::refused(def.emptyCode);
    QString refusal;
    const Status s = db::inTransaction(db, [&]() -> Status {
        auto found = exists(db, def, code);
        if (!found)
            return Status::failure(found.error());
        if (!*found) {
            refusal = def.missingOnEdit;
            return Status::failure(refusal);
        }
        const db::TableDef& t = tableDef(def.table);
        const QString typedPassword = record.head.text(kPassword);
        QStringList sets;
        QVariantList params;
        const QVariantList all = bindValues(t, record.head);
        for (size_t i = 0; i < t.columns.size(); ++i) {
            const QString column = latin(t.columns[i].name);
            if (column.compare(latin(def.key), Qt::CaseInsensitive) == 0)
                continue;
            QVariant value = all.at(static_cast<qsizetype>(i));
            if (party == Party::Employee && column == kPassword) {
                // An empty field means "unchanged": the screen never shows the stored hash.
                if (typedPassword.isEmpty())
                    continue;
                value = hashPassword(typedPassword);
            }
            sets << column + u" = ?"_s;
            params << value;
        }
        params << code;
        if (Status st = db::execute(db,
                                    u"UPDATE "_s + latin(def.table) + u" SET "_s + sets.join(u", "_s) +
                                        u" WHERE "_s + latin(def.key) + u" = ?"_s,
                                    params);
            !st)
            return st;
        for (const char* table : {def.contactTable, def.optionTable}) {
            if (!table)
                continue;
            if (Status st = deleteRows(db, table, def, code); !st)
                return st;
        }
        return saveDetails(db, def, record, code);
    });
    if (!refusal.isEmpty())
        return Outcome::refused(refusal);
    return fromStatus(s);
}

Outcome deleteParty(const db::Database& db, Party party, const QString& rawCode) {
    const PartyDef& def = partyDef(party);
    const QString code = normalisedCode(rawCode);
    if (code.isEmpty())
        return Outcome::refused(def.emptyCode);
    QString refusal;
    const Status s = db::inTransaction(db, [&]() -> Status {
        auto found = exists(db, def, code);
        if (!found)
            return Status::failure(found.error());
        if (!*found) {
            refusal = def.missing;
            return Status::failure(refusal);
        }
        for (const char* table : {def.contactTable, def.optionTable, def.table}) {
            if (!table)
                continue;
            if (Status st = deleteRows(db, table, def, code); !st)
                return st;
        }
        return Status();
    });
    if (!refusal.isEmpty())
        return Outcome::refused(refusal);
    return fromStatus(s);
}

} // namespace mer::parties
