/*
 * Hashes passwords into libsodium's argon2 strings and checks a typed password against a stored
 * value. Libsodium is set up once, on the first call that needs it; if that fails, hashing gives
 * an empty text and every check against a hash gives a mismatch.
 */
#include "core/password.h"

#include <sodium.h>

namespace mer {

namespace {
bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}
} // namespace

QString hashPassword(const QString& password) {
    if (!sodiumReady())
        return {};
    const QByteArray utf8 = password.toUtf8();
    // Sized for the zero-terminated text that crypto_pwhash_str writes, salt and parameters
    // included.
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return QString::fromLatin1(out);
}

bool isPasswordHash(const QString& stored) {
    return stored.startsWith(QLatin1StringView("$argon2"));
}

PasswordCheck checkPassword(const QString& typed, const QString& stored) {
    // Any stored value that does not begin with "$argon2" is taken as plain text, and an empty one
    // never matches.
    if (!isPasswordHash(stored)) {
        // A password kept in the clear by an older database: accept it once so
        // that the caller can replace it by its hash.
        if (!stored.isEmpty() && typed == stored)
            return PasswordCheck::MatchNeedsRehash;
        return PasswordCheck::Mismatch;
    }
    if (!sodiumReady())
        return PasswordCheck::Mismatch;
    const QByteArray hash = stored.toLatin1();
    const QByteArray utf8 = typed.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), utf8.constData(),
                                    static_cast<unsigned long long>(utf8.size())) == 0
               ? PasswordCheck::Match
               : PasswordCheck::Mismatch;
}

} // namespace mer
