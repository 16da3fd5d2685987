#pragma once
// Salted argon2id password hashes. Stored passwords are only ever these hashes.

#include <QString>

namespace mer {

QString hashPassword(const QString& password);

bool isPasswordHash(const QString& stored);

enum class PasswordCheck {
    Mismatch,
    Match,
    MatchNeedsRehash // the stored value was still plain text; replace it by its hash
};

PasswordCheck checkPassword(const QString& typed, const QString& stored);

} // namespace mer
