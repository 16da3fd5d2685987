/*
 * Loads, checks and saves the single Docno row, which holds a prefix and a counter for each
 * numbering kind. docnoColumns lists these in numbering::allKinds order, prefix before counter.
 * Both load and save index that list as 2i and 2i+1, so DocnoSettings follows the same kind order.
 */
#include "shell/services/docnoservice.h"

#include "core/code.h"
#include "db/record.h"
#include "db/sql.h"

using namespace Qt::StringLiterals;

namespace mer::shell {

namespace {

QStringList docnoColumns() {
    QStringList columns;
    for (numbering::Kind kind : numbering::allKinds()) {
        const numbering::KindInfo& k = numbering::info(kind);
        columns << QString::fromLatin1(k.prefixColumn) << QString::fromLatin1(k.counterColumn);
    }
    return columns;
}

} // namespace

Outcome<DocnoSettings> loadDocno(const db::Database& db) {
    DocnoSettings settings;
    auto q = db::run(db, u"SELECT "_s + docnoColumns().join(u", "_s) + u" FROM Docno"_s);
    if (!q)
        return Outcome<DocnoSettings>::failed(q.error());
    // A missing row leaves the empty defaults, and only the first row is read; the kind at index
    // 2, for example, reads columns 4 and 5.
    if (q->next()) {
        for (std::size_t i = 0; i < settings.size(); ++i) {
            const int column = static_cast<int>(2 * i);
            settings[i].prefix = db::text(q->value(column)).trimmed();
            settings[i].last = qRound64(db::number(q->value(column + 1)));
        }
    }
    return settings;
}

QString checkDocno(const DocnoSettings& settings) {
    for (const DocnoSetting& s : settings) {
        // Length is measured after trimming, so spaces around a 15-character prefix do not count.
        // Checking stops at the first setting that breaks a rule.
        if (s.prefix.trimmed().size() > kMaxPrefixLength)
            return u"รหัสนำหน้าเลขที่ยาวเกิน 15 ตัวอักษรโปรดตรวจสอบ "_s;
        if (s.last < 0)
            return u"เลขที่ต้องไม่ติดลบโปรดตรวจสอบ "_s;
    }
    return {};
}

Outcome<> saveDocno(const db::Database& db, const DocnoSettings& settings) {
    if (const QString problem = checkDocno(settings); !problem.isEmpty())
        return Outcome<>::refused(problem);
    db::Row row;
    const QStringList columns = docnoColumns();
    for (std::size_t i = 0; i < settings.size(); ++i) {
        row.set(columns.at(static_cast<qsizetype>(2 * i)), normalisedCode(settings[i].prefix));
        row.set(columns.at(static_cast<qsizetype>(2 * i + 1)), settings[i].last);
    }
    return db::inTransaction(db, [&]() -> Outcome<> {
        // The row is created inside the same transaction when it is missing, so the create and the
        // update succeed or fail together.
        if (Status s = numbering::ensureDocnoRow(db); !s)
            return s;
        return db::updateEveryRow(db, db::tableDef("Docno"), row);
    });
}

} // namespace mer::shell
