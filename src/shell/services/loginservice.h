#pragma once
// Who may log in, checking a login, and turning a user's rights rows into the
// menu items to hide and the screens to refuse.

#include "core/commands.h"
#include "core/outcome.h"
#include "db/database.h"
#include "db/settings.h"

#include <QList>
#include <QSet>
#include <QStringList>

namespace mer::shell {

struct ProgramUser {
    QString code;
    QString name;
    QString entry() const { return code + u':' + name; } // as the login list shows it
};

// Employees marked as program users, in code order.
Outcome<QList<ProgramUser>> programUsers(const db::Database& db);

struct LoginResult {
    bool accepted = false;
    bool maintainer = false;
    QString code;
    QString name;
};

// `selectorText` is the login list's text ("code:name", or typed). Only an
// employee marked as a program user, or the maintainer account of the
// settings, is accepted. A password still stored in the clear is replaced by
// its hash on a successful login.
Outcome<LoginResult> tryLogin(const db::Database& db, const db::Settings& settings,
                              const QString& selectorText, const QString& password);

// The rights codes denied to a user, in code order.
Outcome<QStringList> deniedCodes(const db::Database& db, const QString& userCode);

// The catalogued rights codes.
Outcome<QStringList> catalogueCodes(const db::Database& db);

struct Rights {
    QList<MenuAddress> hidden;   // items to hide
    QSet<QString> deniedScreens; // screens the gate refuses (lower case)
};

// Addresses outside the menu are ignored: they name no item.
Rights rightsFromCodes(const QStringList& denied);

} // namespace mer::shell
