/*
 * Looks up a staff member by code, optionally limited to program users, and checks the typed
 * password against the stored value. A match in the older stored form is rewritten as a fresh
 * hash. staffCodeOf cuts a selector entry down to the bare code that the check expects.
 */
#include "services/staffpassword.h"

#include "core/password.h"
#include "db/sql.h"

using namespace Qt::StringLiterals;

namespace mer::services {

QString staffCodeOf(const QString& selectorText) {
    // Example: "A01 : name" has its colon at index 4, so left(4) gives "A01 " and trimming gives
    // "A01". Text without a colon is only trimmed.
    const qsizetype colon = selectorText.indexOf(u':');
    return (colon >= 0 ? selectorText.left(colon) : selectorText).trimmed();
}

Outcome<PasswordVerdict> verifyStaffPassword(const db::Database& db, const QString& code,
                                             const QString& password, StaffScope scope) {
    using R = Outcome<PasswordVerdict>;
    PasswordVerdict verdict;
    // A blank code returns the default verdict, UnknownUser, without a query.
    if (code.trimmed().isEmpty())
        return verdict;
    QString sql = u"SELECT Personcode, Personname, Password FROM Personcode WHERE Personcode = ?"_s;
    QVariantList params{code.trimmed()};
    // With ProgramUsers, a staff member whose Prguser is not "Y" finds no row and reads as
    // unknown, not as a wrong password.
    if (scope == StaffScope::ProgramUsers) {
        sql += u" AND Prguser = ?"_s;
        params << u"Y"_s;
    }
    auto q = db::run(db, sql, params);
    if (!q)
        return R::failed(q.error());
    if (!q->next())
        return verdict;
    verdict.code = db::text(q->value(0));
    verdict.name = db::text(q->value(1));
    const QString stored = db::text(q->value(2));
    // Ends the SELECT before the UPDATE below runs on the same table.
    q->finish();
    const PasswordCheck check = checkPassword(password, stored);
    if (check == PasswordCheck::Mismatch) {
        verdict.kind = PasswordVerdict::Kind::WrongPassword;
        return verdict;
    }
    // An empty hash skips the update and the login is still accepted. A failed update fails the
    // whole check.
    if (check == PasswordCheck::MatchNeedsRehash) {
        const QString hash = hashPassword(password);
        if (!hash.isEmpty())
            if (Status s = db::execute(db, u"UPDATE Personcode SET Password = ? WHERE Personcode = ?"_s,
                                       {hash, verdict.code});
                !s)
                return R::failed(s.error());
    }
    verdict.kind = PasswordVerdict::Kind::Accepted;
    return verdict;
}

} // namespace mer::services
