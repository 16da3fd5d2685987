#include "db/settings.h"

#include "core/password.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace mer::db {

namespace {
// The maintainer's factory password; only its hash is ever written.
constexpr auto kDefaultMaintainerPassword = "463529";
constexpr auto kHashPrefix = "$argon2id$";

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The file exists, empty and private, before QSettings writes into it, so
// that the hash is never readable by others even for a moment.
void createPrivately(const QString& file) {
    QFile f(file);
    if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        f.close();
    restrictToOwner(file);
}

// Writes one key, leaving the rest of the file as the user wrote it.
bool writeKey(const QString& file, const QString& key, const QVariant& value) {
    QSettings ini(file, QSettings::IniFormat);
    ini.setValue(key, value);
    ini.sync();
    restrictToOwner(file);
    return ini.status() == QSettings::NoError;
}

// A value as written. The INI format reads an unquoted value with commas
// (every argon2 hash has them: "m=65536,t=2,p=1") as a list.
QString textOf(const QVariant& value) {
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(u',');
    return value.toString();
}

} // namespace

std::optional<bool> parseSwitch(const QString& value) {
    const QString v = value.trimmed().toLower();
    if (v == u"yes" || v == u"on" || v == u"true" || v == u"1")
        return true;
    if (v == u"no" || v == u"off" || v == u"false" || v == u"0")
        return false;
    return std::nullopt;
}

QString Settings::fileName(const QString& dataDir) {
    return QDir(dataDir).filePath(u"meridane.ini"_s);
}

QString Settings::sqlitePath(const QString& dataDir) const {
    return QDir::isAbsolutePath(sqliteFile) ? sqliteFile : QDir(dataDir).filePath(sqliteFile);
}

QStringList Settings::ownFiles(const QString& dataDir) const {
    QStringList files{fileName(dataDir)};
    if (backend == Backend::SQLite && !sqliteFile.trimmed().isEmpty()) {
        const QString db = sqlitePath(dataDir);
        files << db << db + u"-wal"_s << db + u"-shm"_s << db + u"-journal"_s;
    }
    return files;
}

Settings Settings::loadOrCreate(const QString& dataDir) {
    Settings s;
    const QString file = fileName(dataDir);
    const bool existed = QFileInfo::exists(file);
    if (!existed) {
        ensureDataDir(dataDir);
        createPrivately(file);
    }
    s.firstConfiguration = !existed;
    QSettings ini(file, QSettings::IniFormat);
    // Only the two names are understood: anything else (a near miss such as
    // "postgres") must not quietly open this workstation's own SQLite file.
    const QString backend = textOf(ini.value(u"database/backend"_s, u"sqlite"_s)).trimmed();
    if (backend.compare(u"postgresql"_s, Qt::CaseInsensitive) == 0)
        s.backend = Backend::PostgreSQL;
    else if (backend.compare(u"sqlite"_s, Qt::CaseInsensitive) != 0)
        s.backendError = u"แฟ้มตั้งค่า %1 ระบุ backend=\"%2\" ซึ่งไม่รู้จัก ใช้ได้เพียง sqlite หรือ postgresql"_s.arg(
            QDir::toNativeSeparators(file), backend);
    s.sqliteFile = ini.value(u"database/file"_s, s.sqliteFile).toString();
    s.pgHost = ini.value(u"database/host"_s, s.pgHost).toString();
    s.pgPort = ini.value(u"database/port"_s, s.pgPort).toInt();
    s.pgDatabase = ini.value(u"database/name"_s, s.pgDatabase).toString();
    s.pgUser = ini.value(u"database/user"_s, s.pgUser).toString();
    s.pgOptions = ini.value(u"database/options"_s, s.pgOptions).toString();
    const auto seconds = [&](const QString& key, int& value) {
        bool ok = false;
        const int read = ini.value(key, value).toInt(&ok);
        if (ok && read > 0)
            value = read;
        else
            s.warnings << u"%1 is not a number of seconds; %2 s are used"_s.arg(key).arg(value);
    };
    seconds(u"database/connect_timeout"_s, s.pgConnectTimeout);
    seconds(u"database/save_timeout"_s, s.pgSaveTimeout);
    seconds(u"database/report_timeout"_s, s.pgReportTimeout);
    const auto megabytes = [&](const QString& key, int& value, int least) {
        bool ok = false;
        const int read = ini.value(key, value).toInt(&ok);
        if (ok && read >= least)
            value = read;
        else
            s.warnings
                << u"%1 is not a number of MiB (at least %2); %3 MiB are used"_s.arg(key).arg(least).arg(
                       value);
    };
    megabytes(u"database/cache_mb"_s, s.sqliteCacheMb, 1);
    megabytes(u"database/map_mb"_s, s.sqliteMapMb, 0);
    s.pictureFolder = ini.value(u"folders/pictures"_s, QDir(dataDir).filePath(u"pictures"_s)).toString();
    s.backupFolder = ini.value(u"folders/backups"_s, QDir(dataDir).filePath(u"backups"_s)).toString();

    // The account is on only when the file says so in a way we understand:
    // a switch we cannot read is taken as off, never as on.
    const QVariant enabled = ini.value(u"maintainer/enabled"_s);
    // A file that exists but says nothing of the account (emptied, or
    // written by hand without the section) keeps it off: only the very
    // first start gives it the factory password.
    ini.beginGroup(u"maintainer"_s);
    const bool sectionGiven = !ini.childKeys().isEmpty();
    ini.endGroup();
    if (existed && !sectionGiven) {
        s.maintainerEnabled = false;
        s.warnings << u"แฟ้มตั้งค่า %1 ไม่มีหมวด [maintainer] จึงปิดบัญชีผู้ดูแลระบบไว้"_s.arg(
            QDir::toNativeSeparators(file));
        return s;
    }
    if (enabled.isValid()) {
        const auto on = parseSwitch(textOf(enabled));
        s.maintainerEnabled = on.value_or(false);
        if (!on)
            s.warnings
                << u"maintainer/enabled=\"%1\" is not yes or no; the maintainer account is switched off"_s
                       .arg(textOf(enabled));
    }
    s.maintainerName = ini.value(u"maintainer/name"_s, s.maintainerName).toString();
    s.maintainerHash = textOf(ini.value(u"maintainer/hash"_s)).trimmed();
    if (!existed) {
        s.maintainerHash = mer::hashPassword(QString::fromLatin1(kDefaultMaintainerPassword));
        s.save(dataDir);
        return s;
    }
    if (!s.maintainerEnabled)
        return s; // nothing to mend for an account that cannot log in

    QString replacement;
    if (s.maintainerHash.isEmpty()) {
        replacement = mer::hashPassword(QString::fromLatin1(kDefaultMaintainerPassword));
    } else if (s.maintainerHash.startsWith(QLatin1StringView(kHashPrefix))) {
        return s;
    } else if (s.maintainerHash.startsWith(u'$')) {
        // Some other kind of hash: taking it as a password would make the
        // hash text itself the password.
        s.maintainerEnabled = false;
        s.warnings << u"maintainer/hash is not an argon2id hash; the maintainer account is switched off"_s;
        return s;
    } else {
        // A password written in the clear: keep only its hash.
        replacement = mer::hashPassword(s.maintainerHash);
    }
    if (replacement.isEmpty() || !writeKey(file, u"maintainer/hash"_s, replacement)) {
        s.maintainerEnabled = false;
        s.maintainerHash.clear();
        s.warnings << u"maintainer/hash could not be replaced by an argon2id hash in %1; the maintainer "
                      u"account is switched off"_s.arg(QDir::toNativeSeparators(file));
        return s;
    }
    s.maintainerHash = replacement;
    return s;
}

bool Settings::save(const QString& dataDir) const {
    ensureDataDir(dataDir);
    const QString file = fileName(dataDir);
    createPrivately(file);
    QSettings ini(file, QSettings::IniFormat);
    ini.setValue(u"database/backend"_s, backend == Backend::PostgreSQL ? u"postgresql"_s : u"sqlite"_s);
    ini.setValue(u"database/file"_s, sqliteFile);
    ini.setValue(u"database/host"_s, pgHost);
    ini.setValue(u"database/port"_s, pgPort);
    ini.setValue(u"database/name"_s, pgDatabase);
    ini.setValue(u"database/user"_s, pgUser);
    ini.setValue(u"database/options"_s, pgOptions);
    ini.setValue(u"database/connect_timeout"_s, pgConnectTimeout);
    ini.setValue(u"database/save_timeout"_s, pgSaveTimeout);
    ini.setValue(u"database/report_timeout"_s, pgReportTimeout);
    ini.setValue(u"database/cache_mb"_s, sqliteCacheMb);
    ini.setValue(u"database/map_mb"_s, sqliteMapMb);
    ini.setValue(u"folders/pictures"_s, pictureFolder);
    ini.setValue(u"folders/backups"_s, backupFolder);
    // An account switched off stays off as the user wrote it.
    const QVariant raw = ini.value(u"maintainer/enabled"_s);
    const auto stored = parseSwitch(textOf(raw));
    if (maintainerEnabled ? stored != true : (!raw.isValid() || stored == true))
        ini.setValue(u"maintainer/enabled"_s, maintainerEnabled);
    ini.setValue(u"maintainer/name"_s, maintainerName);
    if (!maintainerHash.isEmpty())
        ini.setValue(u"maintainer/hash"_s, maintainerHash);
    ini.sync();
    restrictToOwner(file);
    return ini.status() == QSettings::NoError;
}

QString resolveDataDir(const QString& fromCommandLine) {
    if (!fromCommandLine.isEmpty())
        return QDir(fromCommandLine).absolutePath();
    const QString env = qEnvironmentVariable("MERIDANE_DATA_DIR");
    if (!env.isEmpty())
        return QDir(env).absolutePath();
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

bool ensureDataDir(const QString& dataDir) {
    const QDir dir(dataDir);
    if (dir.exists())
        return true;
    const QString parent = QFileInfo(dir.absolutePath()).absolutePath();
    if (!QDir().mkpath(parent))
        return false;
    // Settings and the embedded database hold password hashes and passports.
    return QDir().mkdir(dir.absolutePath(),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner) ||
           dir.exists();
}

void restrictToOwner(const QString& file) {
    if (QFileInfo::exists(file))
        QFile::setPermissions(file, kOwnerOnly);
}

} // namespace mer::db
