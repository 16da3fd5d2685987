// meridane-cli: the work that needs no window (schema set-up, printing to
// files, sample data).

#include "app/registration.h"
#include "db/database.h"
#include "db/schema.h"
#include "db/settings.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

enum Exit { Written = 0, Failure = 1, Usage = 2, NothingToPrint = 3 };

QTextStream& out() {
    static QTextStream s(stdout);
    return s;
}
QTextStream& err() {
    static QTextStream s(stderr);
    return s;
}

int usage(const QString& message) {
    if (!message.isEmpty())
        err() << message << '\n';
    err() << "usage: meridane-cli [--data-dir D] init\n"
             "       meridane-cli --version\n";
    err().flush();
    return Usage;
}

struct Opened {
    QString dataDir;
    mer::db::Settings settings;
    mer::db::Database db;
};

std::optional<Opened> openData(const QString& dataDirOption, bool reportSchema) {
    Opened o;
    o.dataDir = mer::db::resolveDataDir(dataDirOption);
    if (!QDir().mkpath(o.dataDir)) {
        err() << "cannot create the data folder " << o.dataDir << '\n';
        return std::nullopt;
    }
    o.settings = mer::db::Settings::loadOrCreate(o.dataDir);
    auto db = mer::db::Database::open(o.settings, o.dataDir, u"cli"_s);
    if (!db) {
        err() << "cannot open the database: " << db.error() << '\n';
        return std::nullopt;
    }
    auto schema = mer::db::ensureSchema(*db);
    if (!schema) {
        err() << "cannot prepare the schema: " << schema.error() << '\n';
        return std::nullopt;
    }
    if (reportSchema) {
        out() << "data folder: " << o.dataDir << '\n';
        if (schema->actions.isEmpty())
            out() << "schema version " << schema->toVersion << " is up to date\n";
        for (const QString& a : schema->actions)
            out() << a << '\n';
    }
    o.db = *db;
    return o;
}

} // namespace

int main(int argc, char** argv) {
    // Printing needs fonts and a paint engine, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"meridane"_s);
    QCoreApplication::setOrganizationName(u"Kestrune"_s);
    QCoreApplication::setApplicationVersion(QStringLiteral(MERIDANE_VERSION));
    mer::app::registerPrintTargets();

    QCommandLineParser parser;
    parser.setApplicationDescription(u"Kestrune Meridane without a window"_s);
    parser.addHelpOption();
    parser.addVersionOption();
    QCommandLineOption dataDir(u"data-dir"_s, u"Folder of the settings file and the embedded database."_s,
                               u"folder"_s);
    parser.addOption(dataDir);
    parser.addPositionalArgument(u"command"_s, u"init"_s);
    if (!parser.parse(QCoreApplication::arguments()))
        return usage(parser.errorText());
    if (parser.isSet(u"version"_s)) {
        out() << "meridane-cli " << MERIDANE_VERSION << '\n';
        return 0;
    }
    if (parser.isSet(u"help"_s))
        return usage(QString()) == Usage ? 0 : 0;
    const QStringList args = parser.positionalArguments();
    if (args.isEmpty())
        return usage(u"no command given"_s);
    const QString command = args.first();
    if (command == u"init") {
        auto opened = openData(parser.value(dataDir), true);
        return opened ? 0 : Failure;
    }
    return usage(u"unknown command: "_s + command);
}
