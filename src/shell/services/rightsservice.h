#pragma once
// Maintaining the menu commands each program user is denied: the catalogue,
// one user's denied list, and replacing that list under the user's password.

#include "core/outcome.h"
#include "db/database.h"
#include "shell/services/loginservice.h"

#include <QList>
#include <QString>
#include <optional>

namespace mer::shell {

struct MenuEntry {
    QString code; // "M" + group digit + two-digit position
    QString description;
    friend bool operator==(const MenuEntry&, const MenuEntry&) = default;
};

// Every command that can be denied, in code order.
Outcome<QList<MenuEntry>> menuCatalogue(const db::Database& db);

// The commands denied to `userCode`, in code order.
Outcome<QList<MenuEntry>> deniedEntries(const db::Database& db, const QString& userCode);

// The user code in a user list's text "code:name" (the whole text when it
// has no colon), trimmed.
QString userCodeOf(const QString& selectorText);

// The employee with this code, or nullopt when there is none.
Outcome<std::optional<ProgramUser>> findUser(const db::Database& db, const QString& userCode);

struct RightsSaved {
    bool unrestricted = false; // no command is denied any more
};

// Replaces the denied list of `userCode` with `denied` after checking
// `password` against the user's own. One transaction: a refusal (no user,
// wrong password) or a database failure keeps the old list.
Outcome<RightsSaved> saveRights(const db::Database& db, const QString& userCode, const QString& password,
                                const QList<MenuEntry>& denied);

} // namespace mer::shell
