#include "db/settings.h"

#include "core/password.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace mer::db {

namespace {
// The maintainer's factory password; only its hash is ever written.
constexpr auto kDefaultMaintainerPassword = "463529";
} // namespace

QString Settings::fileName(const QString& dataDir) {
    return QDir(dataDir).filePath(u"meridane.ini"_s);
}

Settings Settings::loadOrCreate(const QString& dataDir) {
    Settings s;
    const QString file = fileName(dataDir);
    const bool existed = QFileInfo::exists(file);
    QSettings ini(file, QSettings::IniFormat);
    s.backend = ini.value(u"database/backend"_s, u"sqlite"_s)
                            .toString()
                            .compare(u"postgresql"_s, Qt::CaseInsensitive) == 0
                    ? Backend::PostgreSQL
                    : Backend::SQLite;
    s.sqliteFile = ini.value(u"database/file"_s, s.sqliteFile).toString();
    s.pgHost = ini.value(u"database/host"_s, s.pgHost).toString();
    s.pgPort = ini.value(u"database/port"_s, s.pgPort).toInt();
    s.pgDatabase = ini.value(u"database/name"_s, s.pgDatabase).toString();
    s.pgUser = ini.value(u"database/user"_s, s.pgUser).toString();
    s.pgOptions = ini.value(u"database/options"_s, s.pgOptions).toString();
    s.pictureFolder = ini.value(u"folders/pictures"_s, QDir(dataDir).filePath(u"pictures"_s)).toString();
    s.backupFolder = ini.value(u"folders/backups"_s, QDir(dataDir).filePath(u"backups"_s)).toString();
    s.maintainerEnabled = ini.value(u"maintainer/enabled"_s, true).toBool();
    s.maintainerName = ini.value(u"maintainer/name"_s, s.maintainerName).toString();
    s.maintainerHash = ini.value(u"maintainer/hash"_s).toString();
    if (!existed || s.maintainerHash.isEmpty()) {
        if (s.maintainerHash.isEmpty())
            s.maintainerHash = mer::hashPassword(QString::fromLatin1(kDefaultMaintainerPassword));
        s.save(dataDir);
    }
    return s;
}

bool Settings::save(const QString& dataDir) const {
    QDir().mkpath(dataDir);
    QSettings ini(fileName(dataDir), QSettings::IniFormat);
    ini.setValue(u"database/backend"_s, backend == Backend::PostgreSQL ? u"postgresql"_s : u"sqlite"_s);
    ini.setValue(u"database/file"_s, sqliteFile);
    ini.setValue(u"database/host"_s, pgHost);
    ini.setValue(u"database/port"_s, pgPort);
    ini.setValue(u"database/name"_s, pgDatabase);
    ini.setValue(u"database/user"_s, pgUser);
    ini.setValue(u"database/options"_s, pgOptions);
    ini.setValue(u"folders/pictures"_s, pictureFolder);
    ini.setValue(u"folders/backups"_s, backupFolder);
    ini.setValue(u"maintainer/enabled"_s, maintainerEnabled);
    ini.setValue(u"maintainer/name"_s, maintainerName);
    ini.setValue(u"maintainer/hash"_s, maintainerHash);
    ini.sync();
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

} // namespace mer::db
