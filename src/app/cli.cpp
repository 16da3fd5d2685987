// meridane-cli: the work that needs no window (schema set-up, printing to
// files, sample data, backup, restore and the yearly purge).
//
// This file reads the options and hands the command to its file (cli.h).

#include "app/cli.h"
#include "app/registration.h"
#include "core/outputfile.h"
#include "db/database.h"
#include "db/history.h"
#include "db/record.h"
#include "db/schema.h"
#include "db/settings.h"
#include "maintenance/services/upgradebackup.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <csignal>
#include <cstdio>
#include <optional>

using namespace Qt::StringLiterals;

namespace mer::cli {

// Built on first use and shared by every command file, so all output to standard output goes
// through one buffer. Callers flush it when the text must show before input is read or the program
// ends.
QTextStream& out() {
    static QTextStream s(stdout);
    return s;
}
// Standard error gets messages, warnings, progress and prompts, so standard output carries only
// what a command produced.
QTextStream& err() {
    static QTextStream s(stderr);
    return s;
}

// The print queue from --printer and --copies, which main fills before any command runs. An empty
// name means the output goes to a file. The print commands read it to choose between a file and
// the queue.
Queue& queue() {
    static Queue q;
    return q;
}

// The usage text is written even when the message is empty. main's plain --help passes an empty
// string, ignores the returned Usage and exits with 0 itself.
int usage(const QString& message) {
    if (!message.isEmpty())
        err() << message << '\n';
    err() << "usage: meridane-cli [--data-dir D] init\n"
             "       meridane-cli [--data-dir D] print <screen> [<key> [<key2>]] [--tab N] [--thai]\n"
             "                    (--pdf FILE | --xlsx FILE | --printer QUEUE [--copies N])\n"
             "       meridane-cli [--data-dir D] print repimm --template FILE [--name TEXT |\n"
             "                    --codebegin C --codeend C] (--pdf FILE | --xlsx FILE)\n"
             "       meridane-cli [--data-dir D] report <screen> --choice N [criteria] (--pdf FILE | --xlsx "
             "FILE |\n"
             "                    --printer QUEUE [--copies N])\n"
             "       meridane-cli report <screen> --help    the screen's reports and criteria\n"
             "       meridane-cli [--data-dir D] report sendmail [--artype T] [--levelcode L]\n"
             "                    [--with-address-only] (--pdf FILE | --xlsx FILE)\n"
             "       meridane-cli [--data-dir D] chart repanalysis --choice N --year Y [--line]\n"
             "                    (--png FILE | --pdf FILE)\n"
             "       meridane-cli [--data-dir D] demo [--scale small|large] [--seed N]\n"
             "       meridane-cli [--data-dir D] backup FILE\n"
             "       meridane-cli [--data-dir D] restore FILE [--yes]\n"
             "       meridane-cli [--data-dir D] purge --year YEAR --user CODE   (YEAR in the Buddhist era;\n"
             "                    the password is read from the terminal, or from standard input)\n"
             "       meridane-cli [--data-dir D] history [--table T] [--key K] [--user U]\n"
             "                    [--daybegin D --dayend D] (--pdf FILE | --xlsx FILE | --csv FILE)\n"
             "       meridane-cli --version\n";
    // Flushed so the whole text shows before the caller returns the exit code.
    err().flush();
    return Usage;
}

// The steps run in a fixed order: the folder, the settings, the database, the damage check (init
// only), the backup before upgrade, then the schema. Any failure prints why, closes a database
// that was opened, and returns nullopt, so the caller only returns Failure.
std::optional<Opened> openData(const QString& dataDirOption, Purpose purpose) {
    Opened o;
    // The option is resolved into a folder path once, and every later step uses o.dataDir.
    o.dataDir = mer::db::resolveDataDir(dataDirOption);
    if (!mer::db::ensureDataDir(o.dataDir)) {
        err() << "cannot create the data folder " << o.dataDir << '\n';
        return std::nullopt;
    }
    // Settings warnings are printed, but they do not stop the command.
    o.settings = mer::db::Settings::loadOrCreate(o.dataDir);
    for (const QString& w : std::as_const(o.settings.warnings))
        err() << "settings: " << w << '\n';
    // The settings' own files are registered before any command gets to write a file.
    mer::setProtectedFiles(o.settings.ownFiles(o.dataDir));
    // Only `init` makes a database where a configured one is missing.
    const auto create = purpose == Purpose::Init ? mer::db::Database::Create::Yes
                                                 : mer::db::Database::Create::IfFirstConfiguration;
    // A failure to open says why and stops here; nothing has been checked or changed yet.
    auto db = mer::db::Database::open(o.settings, o.dataDir, u"cli"_s, create);
    if (!db) {
        err() << "cannot open the database: " << db.error() << '\n';
        return std::nullopt;
    }
    // Damage anywhere in the file, before anything reads or writes it.
    if (purpose == Purpose::Init) {
        // The result has two layers. An error means the check could not run at all. Otherwise it
        // is a list of damage lines, which is empty when nothing was found.
        auto damage = mer::db::checkIntegrity(*db);
        if (!damage) { // so damaged that the check itself cannot read it
            err() << "the database " << o.settings.sqlitePath(o.dataDir) << " is damaged: " << damage.error()
                  << '\n';
            db->close();
            return std::nullopt;
        }
        // Each damage line is indented under the database path, and the database is closed without
        // being touched.
        if (!damage->isEmpty()) {
            err() << "the database " << o.settings.sqlitePath(o.dataDir) << " is damaged:\n";
            for (const QString& line : std::as_const(*damage))
                err() << "  " << line << '\n';
            db->close();
            return std::nullopt;
        }
    }
    // A database of an earlier version is backed up before it is upgraded.
    auto before =
        mer::maintenance::backupBeforeUpgrade(*db, o.settings.backupFolder, o.settings.ownFiles(o.dataDir));
    // The backup must succeed before ensureSchema may change the file. On failure the database is
    // closed as it was found.
    if (!before) {
        err() << before.message() << '\n';
        db->close();
        return std::nullopt;
    }
    // ensureSchema brings the schema up to date and lists what it did in actions. Only init prints
    // that list.
    auto schema = mer::db::ensureSchema(*db);
    if (!schema) {
        err() << "cannot prepare the schema: " << schema.error() << '\n';
        db->close();
        return std::nullopt;
    }
    // The upgrade message is printed only after the schema step has succeeded. init shows it as
    // part of its output; the other commands put it on standard error so their standard output
    // stays the command's result.
    if (const QString upgraded = mer::maintenance::upgradeBackupMessage(*before); !upgraded.isEmpty())
        (purpose == Purpose::Init ? out() : err()) << upgraded << '\n';
    // init's report is the folder, then either "up to date" or each schema action. The integrity
    // line is printed only for the SQLite backend, although the check ran above for every backend.
    if (purpose == Purpose::Init) {
        out() << "data folder: " << o.dataDir << '\n';
        if (schema->actions.isEmpty())
            out() << "schema version " << schema->toVersion << " is up to date\n";
        for (const QString& a : schema->actions)
            out() << a << '\n';
        if (o.settings.backend == mer::db::Backend::SQLite)
            out() << "integrity check: ok\n";
    }
    // The database goes into the result only once every step has succeeded.
    o.db = *db;
    return o;
}

} // namespace mer::cli

// The process environment is set before QApplication exists. Then every option of every command is
// registered on one parser, and the first positional argument picks the command function, whose
// return value is the exit code.
int main(int argc, char** argv) {
    using namespace mer::cli;
    // A file-size limit then fails the write, which is reported, instead of
    // ending the program with the file half written.
    std::signal(SIGXFSZ, SIG_IGN);
    // Printing needs fonts and a paint engine, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Run from cron or ssh there is no session's runtime folder, and Qt says
    // so on standard error at every start; a folder of this run's own keeps
    // standard error for the program's messages.
    std::optional<QTemporaryDir> runtime;
    // Only when the variable is missing; a runtime folder the caller already has is used as it is.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        // QTemporaryDir replaces the X characters with unique ones. The optional lives until main
        // returns, so the folder lasts for the whole run.
        runtime.emplace(QDir::tempPath() + u"/meridane-cli-runtime-XXXXXX"_s);
        // If the folder could not be made, the variable stays unset and Qt's notice comes back on
        // standard error.
        if (runtime->isValid())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime->path()));
    }
    // The charts are drawn by widgets' graphics items, which need the full application.
    QApplication app(argc, argv);
    // The print targets are registered before any command looks them up through
    // PrintTargets::instance().
    mer::app::registerPrintTargets();
    mer::db::setSavedBy(u"meridane-cli"_s);

    QCommandLineParser parser;
    // main later asks for --help and --version by name, so those options come from here.
    const QCommandLineOption dataDir = mer::app::startParser(parser, u"Kestrune Meridane without a window"_s);
    parser.addPositionalArgument(
        u"command"_s, u"init | print | report | chart | demo | backup | restore | purge | history"_s);
    // All commands share these options. Each command checks which ones apply to it and refuses the
    // wrong mix itself.
    parser.addOption({u"pdf"_s, u"Write a PDF file."_s, u"file"_s});
    parser.addOption({u"xlsx"_s, u"Write a spreadsheet file."_s, u"file"_s});
    parser.addOption({u"printer"_s, u"Send a print or report to this print queue."_s, u"queue"_s});
    parser.addOption({u"copies"_s, u"How many copies the print queue prints (with --printer)."_s, u"n"_s});
    parser.addOption({u"tab"_s, u"The tab of the screen to print from."_s, u"n"_s});
    parser.addOption({u"thai"_s, u"The Thai form of a print that has one (the rooming list)."_s});
    parser.addOption({u"scale"_s, u"Sample data size: small or large."_s, u"size"_s});
    parser.addOption({u"seed"_s, u"Seed of the sample data (same seed, same data)."_s, u"n"_s});
    parser.addOption({u"yes"_s, u"Restore without asking."_s});
    parser.addOption({u"year"_s, u"The year in the Buddhist era (purge; a report's year)."_s, u"year"_s});
    parser.addOption({u"user"_s, u"The program user who purges; whose changes (history)."_s, u"code"_s});
    parser.addOption({u"table"_s, u"The table whose records' history is printed (history)."_s, u"table"_s});
    parser.addOption({u"key"_s, u"The record's key or document number (history)."_s, u"key"_s});
    parser.addOption({u"csv"_s, u"Write comma-separated values (history)."_s, u"file"_s});
    parser.addOption(
        {u"choice"_s, u"The report of the screen, its radio button's number from the top."_s, u"n"_s});
    parser.addOption({u"template"_s, u"The card template file (print repimm)."_s, u"file"_s});
    parser.addOption({u"name"_s, u"Customers whose names contain the text (print repimm)."_s, u"text"_s});
    // Report screens may name the same criteria; each option is added once.
    for (const QString& name : {u"codebegin"_s, u"codeend"_s})
        if (!criterionOptions().contains(name))
            parser.addOption({name, u"The customer code range (print repimm)."_s, u"code"_s});
    // Like codebegin and codeend above, artype and levelcode are added only when no report screen
    // already names them as a criterion.
    parser.addOption({u"png"_s, u"Write a PNG picture (chart)."_s, u"file"_s});
    parser.addOption({u"line"_s, u"The line chart instead of the bar chart (chart)."_s});
    parser.addOption({u"with-address-only"_s, u"Only customers with an address (report sendmail)."_s});
    for (const QString& name : {u"artype"_s, u"levelcode"_s})
        if (!criterionOptions().contains(name))
            parser.addOption({name, u"The customer type or level (report sendmail)."_s, u"value"_s});
    for (const QString& name : criterionOptions())
        if (name != u"year" && name != u"name" && name != u"template")
            parser.addOption(
                {name, u"A criterion of a report screen (report <screen> --help)."_s, u"value"_s});
    // Parsing happens only after every criterion option exists. year, name and template are
    // skipped in the loop above because they were already added with their own help. An unknown
    // option or a missing value ends here with Usage.
    if (!parser.parse(QCoreApplication::arguments()))
        return usage(parser.errorText());
    // --version is answered before any other check, even when no command is given.
    if (parser.isSet(u"version"_s)) {
        out() << "meridane-cli " << MERIDANE_VERSION << '\n';
        return 0;
    }
    // Trimmed so that a queue name made only of spaces counts as no queue.
    queue().name = parser.value(u"printer"_s).trimmed();
    // Both are checked only when --copies is given. For example, "--copies 3" without --printer is
    // refused, and "--printer q --copies 0" or "--copies x" is refused too.
    if (parser.isSet(u"copies"_s)) {
        bool copiesOk = false;
        queue().copies = parser.value(u"copies"_s).toInt(&copiesOk);
        if (queue().name.isEmpty())
            return usage(u"--copies goes with --printer QUEUE"_s);
        if (!copiesOk || queue().copies < 1 || queue().copies > 999)
            return usage(u"--copies is a number from 1 to 999"_s);
    }
    const QStringList args = parser.positionalArguments();
    // --help alone prints the usage and exits with 0. "report <screen> --help" is left to
    // report(), which lists that screen's reports and criteria instead.
    if (parser.isSet(u"help"_s) && !(args.size() > 1 && args.first() == u"report")) {
        (void)usage(QString());
        return 0;
    }
    if (args.isEmpty())
        return usage(u"no command given"_s);
    const QString command = args.first();
    // What the command writes is recorded as done by it.
    const mer::db::history::Source source(u"meridane-cli "_s + command);
    // source lives until main returns, so it covers everything the command below writes.
    if (command == u"init")
        return init(parser.value(dataDir));
    if (command == u"demo")
        return demo(parser, parser.value(dataDir));
    if (command == u"print")
        return print(parser, args, parser.value(dataDir));
    if (command == u"report")
        return report(parser, args, parser.value(dataDir));
    if (command == u"chart")
        return chart(parser, args, parser.value(dataDir));
    if (command == u"backup")
        return backup(args, parser.value(dataDir));
    if (command == u"restore")
        return restore(parser, args, parser.value(dataDir));
    if (command == u"purge")
        return purge(parser, parser.value(dataDir));
    if (command == u"history")
        return history(parser, args, parser.value(dataDir));
    // An unknown command gets the usage text and exit code 2.
    return usage(u"unknown command: "_s + command);
}
