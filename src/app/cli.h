#pragma once
// Private to meridane-cli: what its command files share. cli.cpp reads the
// options and hands the command to its file: cli_print.cpp prints, reports and
// draws charts; cli_maintenance.cpp sets up the schema, fills the sample data,
// backs up, restores and purges.

#include "db/database.h"
#include "db/settings.h"

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <optional>

class QCommandLineParser;

namespace mer::cli {

// Refused: a check said no (an unsafe archive, a wrong password, the
// question answered no); nothing was changed.
enum Exit { Written = 0, Failure = 1, Usage = 2, NothingToPrint = 3, Refused = 4 };

QTextStream& out();
QTextStream& err();

// --printer QUEUE [--copies N]: a print or report goes to a print queue instead
// of a file, with the paper of its template and the document's name as the job's.
struct Queue {
    QString name;
    int copies = 1;
};
Queue& queue();

// Says `message`, when there is one, and how the program is called; returns Usage.
int usage(const QString& message);

struct Opened {
    QString dataDir;
    mer::db::Settings settings;
    mer::db::Database db;
};

enum class Purpose { Init, Print, Demo, Maintain };

// The settings and the database of the data folder, the schema brought up to
// date; nullopt (and said why) when they cannot be opened. Only `init` creates a
// configured database that is missing, checks the file for damage first and says
// what it did.
std::optional<Opened> openData(const QString& dataDirOption, Purpose purpose);

// Every criterion of every report screen is an option of the command line.
QStringList criterionOptions();

// The commands; each returns the program's exit code.
int print(const QCommandLineParser& parser, const QStringList& args, const QString& dataDirOption);
int report(const QCommandLineParser& parser, const QStringList& args, const QString& dataDirOption);
int chart(const QCommandLineParser& parser, const QStringList& args, const QString& dataDirOption);
int init(const QString& dataDirOption);
int demo(const QCommandLineParser& parser, const QString& dataDirOption);
int backup(const QStringList& args, const QString& dataDirOption);
int restore(const QCommandLineParser& parser, const QStringList& args, const QString& dataDirOption);
int purge(const QCommandLineParser& parser, const QString& dataDirOption);
int history(const QCommandLineParser& parser, const QStringList& args, const QString& dataDirOption);

} // namespace mer::cli
