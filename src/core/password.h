#pragma once
// Salted argon2id password hashes. Stored passwords are only ever these hashes.

#include <QString>

namespace mer {

// The longest password the login, the rights screen and the staff screen
// take: one limit, so a password that can be set can also be typed at login.
inline constexpr int kPasswordMaxLength = 15;

QString hashPassword(const QString& password);

bool isPasswordHash(const QString& stored);

enum class PasswordCheck {
    Mismatch,
    Match,
    MatchNeedsRehash // the stored value was still plain text; replace it by its hash
};

PasswordCheck checkPassword(const QString& typed, const QString& stored);

} // namespace mer
