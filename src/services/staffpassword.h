#pragma once
// The one check of a staff member's password against the stored hash, for
// the login, the rights screen and the yearly purge.

#include "core/outcome.h"
#include "db/database.h"

#include <QString>

namespace mer::services {

// Who may be checked: program users only (Prguser "Y": the login, the purge)
// or any staff member (the rights screen, which grants the use).
enum class StaffScope { ProgramUsers, AnyStaff };

struct PasswordVerdict {
    enum class Kind { UnknownUser, WrongPassword, Accepted };
    Kind kind = Kind::UnknownUser;
    QString code; // as stored
    QString name;
    bool accepted() const { return kind == Kind::Accepted; }
};

// The code as the login's selector gives it: the text before the first ":",
// or the whole text typed by hand, trimmed.
QString staffCodeOf(const QString& selectorText);

// Checks `password` for the staff member `code` in `scope`. A password stored
// in the clear that matches is replaced by its hash on the way (in the
// caller's transaction when it has one). The hash never leaves this check.
Outcome<PasswordVerdict> verifyStaffPassword(const db::Database& db, const QString& code,
                                             const QString& password, StaffScope scope);

} // namespace mer::services
