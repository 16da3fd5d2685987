#include "services/numbering.h"

#include "core/code.h"
#include "core/runningnumber.h"
#include "db/cursor.h"
#include "db/record.h"
#include "db/sql.h"

#include <array>

using namespace Qt::StringLiterals;

namespace mer::numbering {

namespace {

// In the order of the Docno row and of the maintenance screen.
const std::array<KindInfo, kindCount> kKinds{{
    {Kind::Person, "Personcoderef", "Personcoderun", "Personcode", "Personcode", false},
    {Kind::Goods, "Stcoderef", "Stcoderun", "stcode", "stcode", false},
    {Kind::Customer, "Arcoderef", "Arcoderun", "Arcode", "Arcode", false},
    {Kind::Supplier, "Apcoderef", "Apcoderun", "Apcode", "Apcode", false},
    {Kind::Sale, "Saleref", "Salerun", "Salehead", "Docno", true},
    {Kind::TourSale, "Saletourref", "Saletourrun", "Saletourhead", "Docno", true},
    {Kind::Cost, "Costref", "Costrun", "Costhead", "Docno", true},
    {Kind::Roomlist, "Roomlistref", "Roomlistrun", "Roomlisthead", "Docno", true},
    {Kind::SouvenirIn, "Surinref", "Surinrun", "Surinhead", "Docno", true},
    {Kind::SouvenirOut, "Suroutref", "Suroutrun", "Surouthead", "Docno", true},
    {Kind::PackageSale, "SalepackRef", "SalepackRun", "Salepackagehead", "Docno", true},
}};

// Past this many numbers in a row already taken, something else is wrong (a
// counter set far back by hand); the user is told rather than kept waiting.
constexpr int kMaxTries = 100000;

QString latin(const char* s) {
    return QString::fromLatin1(s);
}

struct CompanyNumbering {
    int width = 0;
    QString rundoc;
};

// Read at the moment of the draw, so a change saved on another workstation
// counts at once. Without a company row the width is 0 (unpadded) and the
// switch unset.
Outcome<CompanyNumbering> companyNumbering(const db::Database& db) {
    // The two columns alone: every save draws, and the company row is wide.
    auto company =
        db::selectRows(db, db::tableDef(u"Company"), u"SELECT RunningDigit, Rundoc FROM Company"_s);
    if (!company)
        return Outcome<CompanyNumbering>::failed(company.error());
    if (company->isEmpty())
        return CompanyNumbering{};
    const db::Row& row = company->first();
    return CompanyNumbering{static_cast<int>(row.whole(u"RunningDigit"_s)), row.text(u"Rundoc"_s).trimmed()};
}

struct Counter {
    QString prefix;
    qint64 last = 0;
};

Outcome<Counter> readCounter(const db::Database& db, const KindInfo& k) {
    auto q =
        db::Cursor::open(db, u"SELECT %1, %2 FROM Docno"_s.arg(latin(k.prefixColumn), latin(k.counterColumn)),
                         {}, db::Cursor::Fetch::Whole);
    if (!q)
        return Outcome<Counter>::failed(q.error());
    Counter c;
    if (q->next()) {
        c.prefix = q->text(0).trimmed();
        c.last = qRound64(db::number(q->value(1)));
    }
    if (!q->error().isEmpty())
        return Outcome<Counter>::failed(q->error());
    return c;
}

Outcome<bool> taken(const db::Database& db, const KindInfo& k, const QString& number) {
    auto v = db::scalar(db, u"SELECT COUNT(*) FROM %1 WHERE %2 = ?"_s.arg(latin(k.table), latin(k.keyColumn)),
                        {number});
    if (!v)
        return Outcome<bool>::failed(v.error());
    return v->toLongLong() > 0;
}

} // namespace

const KindInfo& info(Kind kind) {
    return kKinds.at(static_cast<std::size_t>(kind));
}

const std::array<Kind, kindCount>& allKinds() {
    static const std::array<Kind, kindCount> all = [] {
        std::array<Kind, kindCount> a{};
        for (std::size_t i = 0; i < kindCount; ++i)
            a[i] = kKinds[i].kind;
        return a;
    }();
    return all;
}

Status ensureDocnoRow(const db::Database& db) {
    auto count = db::scalar(db, u"SELECT COUNT(*) FROM Docno"_s);
    if (!count)
        return Status::failure(count.error());
    if (count->toLongLong() > 0)
        return {};
    db::Row row;
    for (const KindInfo& k : kKinds) {
        row.set(latin(k.prefixColumn), QString());
        row.set(latin(k.counterColumn), qint64(0));
    }
    return db::insertRow(db, db::tableDef(u"Docno"), row);
}

Status holdNumbers(const db::Database& db) {
    if (Status s = ensureDocnoRow(db); !s)
        return s;
    return db::execute(db, u"SELECT Saletourrun FROM Docno"_s + QString::fromLatin1(db.dialect().forUpdate));
}

Outcome<Proposal> propose(const db::Database& db, Kind kind) {
    const KindInfo& k = info(kind);
    auto company = companyNumbering(db);
    if (!company)
        return Outcome<Proposal>::failed(company.error());
    if (!numberingOn(company->rundoc, k.document))
        return Proposal{};
    auto counter = readCounter(db, k);
    if (!counter)
        return Outcome<Proposal>::failed(counter.error());
    // A counter set back by hand must not propose a number that is already in
    // use: the add would only refuse it as a duplicate, again and again.
    Proposal p;
    for (int tries = 0; tries < kMaxTries; ++tries) {
        p.n = counter->last + 1 + tries;
        p.number = formatRunningNumber(counter->prefix, p.n, company->width);
        auto t = taken(db, k, p.number);
        if (!t)
            return Outcome<Proposal>::failed(t.error());
        if (!*t)
            return p;
    }
    return Outcome<Proposal>::failed(u"ไม่พบเลขที่ว่างโปรดตรวจสอบการตั้งเลขที่เอกสาร "_s);
}

Status writeBack(const db::Database& db, Kind kind, qint64 n) {
    if (n <= 0)
        return {};
    if (Status s = ensureDocnoRow(db); !s)
        return s;
    const QString counter = latin(info(kind).counterColumn);
    // Another workstation may have handed out a later number meanwhile.
    return db::execute(db, u"UPDATE Docno SET %1 = ? WHERE %1 IS NULL OR %1 < ?"_s.arg(counter), {n, n});
}

Outcome<QString> drawAtSave(const db::Database& db, Kind kind, const QString& typed) {
    const KindInfo& k = info(kind);
    auto company = companyNumbering(db);
    if (!company)
        return Outcome<QString>::failed(company.error());
    if (!numberingOn(company->rundoc, k.document))
        return typed;
    if (Status s = ensureDocnoRow(db); !s)
        return Outcome<QString>::failed(s.error());
    const QString counter = latin(k.counterColumn);
    const QString bump = u"UPDATE Docno SET %1 = COALESCE(%1, 0) + 1"_s.arg(counter);
    // The relative update locks the row until the caller's transaction ends
    // (SQLite: the write transaction already holds the database), so no other
    // workstation can read the same counter value in between.
    for (int tries = 0; tries < kMaxTries; ++tries) {
        if (Status s = db::execute(db, bump); !s)
            return Outcome<QString>::failed(s.error());
        auto c = readCounter(db, k);
        if (!c)
            return Outcome<QString>::failed(c.error());
        const QString number = formatRunningNumber(c->prefix, c->last, company->width);
        auto t = taken(db, k, number);
        if (!t)
            return Outcome<QString>::failed(t.error());
        if (!*t)
            return number;
    }
    return Outcome<QString>::failed(u"ไม่พบเลขที่ว่างโปรดตรวจสอบการตั้งเลขที่เอกสาร "_s);
}

Outcome<QString> numberForNew(const db::Database& db, Kind kind, const QString& typed,
                              const QString& duplicateWarning) {
    using O = Outcome<QString>;
    if (Status s = holdNumbers(db); !s)
        return O::carry(s);
    auto stored = taken(db, info(kind), typed);
    if (!stored)
        return O::failed(stored.error());
    if (*stored)
        return O::refused(duplicateWarning);
    auto number = drawAtSave(db, kind, typed);
    if (!number)
        return O::failed(number.error());
    return *number;
}

Outcome<QString> storeNew(const db::Database& db, Kind kind, const db::TableDef& table, db::Row& head,
                          const QString& duplicateWarning,
                          const std::function<Status(const QString&)>& insertLines) {
    auto number = numberForNew(db, kind, normalisedCode(head.text(u"Docno"_s)), duplicateWarning);
    if (!number)
        return number;
    head.set(u"Docno"_s, *number);
    if (Status s = db::insertRow(db, table, head); !s)
        return Outcome<QString>::carry(s);
    if (Status s = insertLines(*number); !s)
        return Outcome<QString>::carry(s);
    return number;
}

} // namespace mer::numbering
