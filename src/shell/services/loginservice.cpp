/*
 * Lists the employees who may log in, checks a login, and turns a user's denied rights codes into
 * hidden menu items and refused screens. tryLogin tries the maintainer account from the settings
 * before the staff password check, and deniedCodes supplies the codes that rightsFromCodes maps
 * onto the menu.
 */
#include "shell/services/loginservice.h"

#include "core/password.h"
#include "db/sql.h"
#include "services/staffpassword.h"

using namespace Qt::StringLiterals;

namespace mer::shell {

Outcome<QList<ProgramUser>> programUsers(const db::Database& db) {
    // Only rows whose Prguser column is "Y" are listed; when there are none the result is an empty
    // list, not a failure.
    auto q =
        db::run(db, u"SELECT Personcode, Personname FROM Personcode WHERE Prguser = ? ORDER BY Personcode"_s,
                {u"Y"_s});
    if (!q)
        return Outcome<QList<ProgramUser>>::failed(q.error());
    QList<ProgramUser> users;
    while (q->next())
        users.append({db::text(q->value(0)), db::text(q->value(1))});
    return users;
}

Outcome<LoginResult> tryLogin(const db::Database& db, const db::Settings& settings,
                              const QString& selectorText, const QString& password) {
    // Starts refused: an unknown user or a wrong password returns it unchanged, and callers can
    // tell that apart from a failed Outcome.
    LoginResult r;
    // Only an argon2id hash opens the maintainer account: a value in the
    // clear is hashed when the settings are read, never compared as it is.
    if (settings.maintainerEnabled && selectorText == settings.maintainerName &&
        settings.maintainerHash.startsWith(u"$argon2id$"_s) &&
        checkPassword(password, settings.maintainerHash) == PasswordCheck::Match) {
        r.accepted = true;
        r.maintainer = true;
        r.code = u"Admin"_s;
        r.name = u"Kestrune"_s;
        return r;
    }
    auto verdict = services::verifyStaffPassword(db, services::staffCodeOf(selectorText), password,
                                                 services::StaffScope::ProgramUsers);
    if (!verdict)
        return Outcome<LoginResult>::failed(verdict.error());
    if (!verdict->accepted())
        return r;
    const QString storedCode = verdict->code;
    const QString name = verdict->name;
    r.accepted = true;
    r.code = storedCode;
    r.name = name;
    return r;
}

Outcome<QStringList> deniedCodes(const db::Database& db, const QString& userCode) {
    return db::texts(db, u"SELECT Menucode FROM Usercode WHERE Usercode = ? ORDER BY Menucode"_s, {userCode});
}

Outcome<QStringList> catalogueCodes(const db::Database& db) {
    return db::texts(db, u"SELECT Menucode FROM Menucode ORDER BY Menucode"_s);
}

Rights rightsFromCodes(const QStringList& denied) {
    Rights rights;
    for (const QString& code : denied) {
        const MenuAddress address = parseMenuCode(code);
        const MenuItem* item = itemAt(address);
        // Codes naming no item or a separator are skipped. Every other item is hidden, and a
        // screen item also puts its lower-cased screen name in the set the gate checks, so a code
        // listed twice adds its address twice but its screen once.
        if (!item || item->kind == CommandKind::Separator)
            continue;
        rights.hidden.append(address);
        if (item->kind == CommandKind::Screen)
            rights.deniedScreens.insert(QString::fromLatin1(item->screen).toLower());
    }
    return rights;
}

} // namespace mer::shell
