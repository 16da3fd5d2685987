/*
 * Reads the menu catalogue and one user's denied commands, finds the user chosen in a list, and
 * replaces that user's denied list. Callers read through menuCatalogue and deniedEntries and
 * identify the user with userCodeOf and then findUser. saveRights checks the password and rewrites
 * the rows inside one transaction.
 */
#include "shell/services/rightsservice.h"

#include "db/record.h"
#include "db/sql.h"
#include "services/staffpassword.h"

using namespace Qt::StringLiterals;

namespace mer::shell {

namespace {

// Column 0 becomes the trimmed code and column 1 the description as stored. A query failure is
// returned instead of a partial list.
Outcome<QList<MenuEntry>> entries(const db::Database& db, const QString& sql, const QVariantList& params) {
    auto q = db::run(db, sql, params);
    if (!q)
        return Outcome<QList<MenuEntry>>::failed(q.error());
    QList<MenuEntry> out;
    while (q->next())
        out.append({db::text(q->value(0)).trimmed(), db::text(q->value(1))});
    return out;
}

} // namespace

Outcome<QList<MenuEntry>> menuCatalogue(const db::Database& db) {
    return entries(db, u"SELECT Menucode, Menudes FROM Menucode ORDER BY Menucode"_s, {});
}

Outcome<QList<MenuEntry>> deniedEntries(const db::Database& db, const QString& userCode) {
    return entries(db, u"SELECT Menucode, Menudes FROM Usercode WHERE Usercode = ? ORDER BY Menucode"_s,
                   {userCode});
}

QString userCodeOf(const QString& selectorText) {
    const qsizetype colon = selectorText.indexOf(u':');
    // "E01:name" has its colon at index 3 and gives "E01"; " E01 " has no colon and gives "E01".
    return (colon >= 0 ? selectorText.left(colon) : selectorText).trimmed();
}

Outcome<std::optional<ProgramUser>> findUser(const db::Database& db, const QString& userCode) {
    using R = Outcome<std::optional<ProgramUser>>;
    // An empty code returns nullopt without a query, the same answer as a code with no employee.
    // Unlike programUsers, this finds any employee, whether or not they are a program user.
    if (userCode.isEmpty())
        return std::optional<ProgramUser>();
    auto q = db::run(db, u"SELECT Personcode, Personname FROM Personcode WHERE Personcode = ?"_s, {userCode});
    if (!q)
        return R::failed(q.error());
    if (!q->next())
        return std::optional<ProgramUser>();
    return std::optional<ProgramUser>(ProgramUser{db::text(q->value(0)), db::text(q->value(1))});
}

Outcome<RightsSaved> saveRights(const db::Database& db, const QString& userCode, const QString& password,
                                const QList<MenuEntry>& denied) {
    using O = Outcome<RightsSaved>;
    const QString noUser = u"ไม่มีการป้อนรหัสผู้ใช้โปรดตรวจสอบ "_s;
    // Checked before the transaction opens, so a blank code or an empty password is refused
    // without touching the database.
    if (userCode.trimmed().isEmpty())
        return O::refused(noUser);
    if (password.isEmpty())
        return O::refused(u"ไม่มีการป้อนรหัสผ่านโปรดตรวจสอบ "_s);
    return db::inTransaction(db, [&]() -> O {
        auto verdict = services::verifyStaffPassword(db, userCode, password, services::StaffScope::AnyStaff);
        if (!verdict)
            return O::failed(verdict.error());
        if (verdict->kind == services::PasswordVerdict::Kind::UnknownUser)
            return O::refused(noUser);
        if (verdict->kind == services::PasswordVerdict::Kind::WrongPassword)
            return O::refused(u"รหัสผ่านไม่ถูกต้องโปรดตรวจสอบ "_s);
        const QString code = verdict->code;
        const QString name = verdict->name;
        // The old rows are deleted by the code the password check returned, not by the text passed
        // in. Then one row is inserted per entry, carrying the user's stored name. Any failed step
        // returns from the transaction at once.
        const db::TableDef& rights = db::tableDef(u"Usercode");
        if (Status s = db::deleteWhere(db, rights, "Usercode", code); !s)
            return O::carry(s);
        for (const MenuEntry& e : denied) {
            db::Row row;
            row.set(u"Usercode"_s, code);
            row.set(u"Username"_s, name);
            row.set(u"Menucode"_s, e.code);
            row.set(u"Menudes"_s, e.description);
            if (Status s = db::insertRow(db, rights, row); !s)
                return O::carry(s);
        }
        // Unrestricted is true exactly when the new list is empty.
        return RightsSaved{denied.isEmpty()};
    });
}

} // namespace mer::shell
