// meridane-cli: the work that needs no window (schema set-up, printing to
// files, sample data, backup, restore and the yearly purge).

#include "app/registration.h"
#include "core/outputfile.h"
#include "core/thaitext.h"
#include "db/database.h"
#include "db/schema.h"
#include "db/settings.h"
#include "db/sql.h"
#include "demo/demodata.h"
#include "maintenance/services/backup.h"
#include "maintenance/services/purge.h"
#include "maintenance/services/restore.h"
#include "maintenance/services/upgradebackup.h"
#include "printing/printersetup.h"
#include "printing/printtargets.h"
#include "printing/render.h"
#include "reports/analysischart.h"
#include "reports/services/analysisreports.h"
#include "reports/services/reportscreens.h"
#include "reports/services/sendmail.h"
#include "tours/repimm/immigration.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextStream>
#include <csignal>
#include <cstdio>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <termios.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Refused: a check said no (an unsafe archive, a wrong password, the
// question answered no); nothing was changed.
enum Exit { Written = 0, Failure = 1, Usage = 2, NothingToPrint = 3, Refused = 4 };

QTextStream& out() {
    static QTextStream s(stdout);
    return s;
}
QTextStream& err() {
    static QTextStream s(stderr);
    return s;
}

// --printer QUEUE [--copies N]: a print or report goes to a print queue instead
// of a file, with the paper of its template and the document's name as the job's.
struct Queue {
    QString name;
    int copies = 1;
};
Queue& queue() {
    static Queue q;
    return q;
}

// Exactly one of --pdf, --xlsx and --printer.
bool oneOutput(const QString& pdf, const QString& xlsx) {
    return int(!pdf.isEmpty()) + int(!xlsx.isEmpty()) + int(!queue().name.isEmpty()) == 1;
}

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
             "       meridane-cli --version\n";
    err().flush();
    return Usage;
}

struct Opened {
    QString dataDir;
    mer::db::Settings settings;
    mer::db::Database db;
};

enum class Purpose { Init, Print, Demo, Maintain };

std::optional<Opened> openData(const QString& dataDirOption, Purpose purpose) {
    Opened o;
    o.dataDir = mer::db::resolveDataDir(dataDirOption);
    if (!mer::db::ensureDataDir(o.dataDir)) {
        err() << "cannot create the data folder " << o.dataDir << '\n';
        return std::nullopt;
    }
    o.settings = mer::db::Settings::loadOrCreate(o.dataDir);
    for (const QString& w : std::as_const(o.settings.warnings))
        err() << "settings: " << w << '\n';
    mer::setProtectedFiles(o.settings.ownFiles(o.dataDir));
    // Only `init` makes a database where a configured one is missing.
    const auto create = purpose == Purpose::Init ? mer::db::Database::Create::Yes
                                                 : mer::db::Database::Create::IfFirstConfiguration;
    auto db = mer::db::Database::open(o.settings, o.dataDir, u"cli"_s, create);
    if (!db) {
        err() << "cannot open the database: " << db.error() << '\n';
        return std::nullopt;
    }
    // Damage anywhere in the file, before anything reads or writes it.
    if (purpose == Purpose::Init) {
        auto damage = mer::db::checkIntegrity(*db);
        if (!damage) { // so damaged that the check itself cannot read it
            err() << "the database " << o.settings.sqlitePath(o.dataDir) << " is damaged: " << damage.error()
                  << '\n';
            db->close();
            return std::nullopt;
        }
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
    if (!before) {
        err() << before.message() << '\n';
        db->close();
        return std::nullopt;
    }
    auto schema = mer::db::ensureSchema(*db);
    if (!schema) {
        err() << "cannot prepare the schema: " << schema.error() << '\n';
        db->close();
        return std::nullopt;
    }
    if (const QString upgraded = mer::maintenance::upgradeBackupMessage(*before); !upgraded.isEmpty())
        (purpose == Purpose::Init ? out() : err()) << upgraded << '\n';
    if (purpose == Purpose::Init) {
        out() << "data folder: " << o.dataDir << '\n';
        if (schema->actions.isEmpty())
            out() << "schema version " << schema->toVersion << " is up to date\n";
        for (const QString& a : schema->actions)
            out() << a << '\n';
        if (o.settings.backend == mer::db::Backend::SQLite)
            out() << "integrity check: ok\n";
    }
    o.db = *db;
    return o;
}

// Opens the data for a print or a report to `output`; nullopt (and said why)
// when it cannot, or when `output` names the database or the settings, or the
// print queue asked for is not there.
std::optional<Opened> openForOutput(const QString& dataDirOption, const QString& output) {
    if (!queue().name.isEmpty()) {
        if (const mer::Status there = mer::printing::checkQueue(queue().name); !there) {
            err() << there.error() << '\n';
            return std::nullopt;
        }
    }
    auto opened = openData(dataDirOption, Purpose::Print);
    if (!opened)
        return std::nullopt;
    // Before any work: the database or the settings named as the output.
    // A print queue is no file.
    if (const QString refused = queue().name.isEmpty() ? mer::refusedOutput(output) : QString();
        !refused.isEmpty()) {
        err() << refused << '\n';
        return std::nullopt;
    }
    return opened;
}

QString companyName(const mer::db::Database& db) {
    auto v = mer::db::scalar(db, u"SELECT Companyname FROM Company"_s);
    return v ? mer::db::text(*v) : QString();
}

int write(const mer::Result<mer::printing::PrintOutcome>& outcome, const QString& pdf, const QString& xlsx);

// Immigration cards: the customers whose names contain --name, or whose
// codes lie from --codebegin to --codeend, one card each from --template.
int printCards(const QCommandLineParser& parser, const QString& dataDirOption, const QString& pdf,
               const QString& xlsx) {
    namespace im = mer::tours::immigration;
    const QString templateFile = parser.value(u"template"_s);
    if (templateFile.isEmpty())
        return usage(u"print repimm: which card template? --template FILE"_s);
    const bool byName = parser.isSet(u"name"_s);
    const bool byCode = parser.isSet(u"codebegin"_s) || parser.isSet(u"codeend"_s);
    if (byName == byCode)
        return usage(u"print repimm: give either --name TEXT or --codebegin C --codeend C"_s);
    im::Search search;
    search.mode = byName ? im::SearchMode::Contains : im::SearchMode::CodeRange;
    search.text = parser.value(u"name"_s);
    search.codeBegin = parser.value(u"codebegin"_s);
    search.codeEnd = parser.value(u"codeend"_s);
    auto opened = openForOutput(dataDirOption, pdf.isEmpty() ? xlsx : pdf);
    if (!opened)
        return Failure;
    auto customers = im::searchCustomers(opened->db, search);
    if (!customers) {
        err() << customers.error() << '\n';
        return Failure;
    }
    return write(im::printCards(**customers, templateFile, opened->settings.pictureFolder, opened->dataDir),
                 pdf, xlsx);
}

int print(const QCommandLineParser& parser, const QStringList& args, const QString& dataDirOption) {
    if (args.size() < 2)
        return usage(u"print: which screen?"_s);
    const QString screen =
        args.at(1).startsWith(u"Frm_"_s, Qt::CaseInsensitive) ? args.at(1).mid(4) : args.at(1);
    const QString pdf = parser.value(u"pdf"_s);
    const QString xlsx = parser.value(u"xlsx"_s);
    if (!oneOutput(pdf, xlsx))
        return usage(u"print: give exactly one of --pdf FILE, --xlsx FILE or --printer QUEUE"_s);
    if (screen.compare(u"repimm"_s, Qt::CaseInsensitive) == 0) {
        if (args.size() > 2)
            return usage(u"print repimm: the customers are options (--name, --codebegin, --codeend)"_s);
        return printCards(parser, dataDirOption, pdf, xlsx);
    }
    auto& targets = mer::printing::PrintTargets::instance();
    const mer::printing::PrintTarget* target = targets.find(screen);
    if (!target)
        return usage(
            u"print: no printed list for '%1'; known: %2"_s.arg(screen, targets.names().join(u", "_s)));
    const QString key = args.size() > 2 ? args.at(2) : QString();
    if (targets.needsKey(screen) && key.isEmpty())
        return usage(u"print %1: which code or document number?"_s.arg(screen));
    const QString secondKey = args.size() > 3 ? args.at(3) : QString();
    if (targets.needsKey(screen) && targets.keyCount(screen) > 1 && secondKey.isEmpty())
        return usage(u"print %1: the key has two parts; give both"_s.arg(screen));
    bool tabOk = true;
    const int tab = parser.isSet(u"tab"_s) ? parser.value(u"tab"_s).toInt(&tabOk) : 0;
    if (!tabOk)
        return usage(u"print: --tab takes a number"_s);
    const int tabs = targets.tabCount(screen);
    if (parser.isSet(u"tab"_s) && (tab < 1 || tab > tabs))
        return usage(
            tabs == 1
                ? u"print %1: the screen has no tab %2 (it has one page)"_s.arg(screen).arg(tab)
                : u"print %1: the screen has no tab %2 (its tabs are 1 to %3)"_s.arg(screen).arg(tab).arg(
                      tabs));
    const bool thai = parser.isSet(u"thai"_s);
    if (thai && !targets.hasThaiForm(screen))
        return usage(u"print %1: the screen has no separate Thai form (--thai)"_s.arg(screen));

    auto opened = openForOutput(dataDirOption, pdf.isEmpty() ? xlsx : pdf);
    if (!opened)
        return Failure;
    const mer::printing::PrintRequest request{
        opened->db,      key,       tab, companyName(opened->db), opened->settings.pictureFolder,
        opened->dataDir, secondKey, thai};
    return write((*target)(request), pdf, xlsx);
}

// Sends the job to the print queue asked for.
int toQueue(const mer::printing::PrintJob& job) {
    QPrinter printer(QPrinter::HighResolution);
    auto printed = mer::printing::renderToPrinter(job, printer, {queue().name, {}, queue().copies});
    if (!printed) {
        err() << printed.error() << '\n';
        return Failure;
    }
    for (const QString& w : printed->warnings)
        err() << w << '\n';
    out() << queue().name << ": " << printed->pages << " page(s), " << queue().copies << " copy(ies), job \""
          << printer.docName() << "\"\n";
    return Written;
}

// Writes the job of `outcome` to the one file asked for, or tells why not:
// the screen's warning when there is nothing to print.
int write(const mer::Result<mer::printing::PrintOutcome>& outcome, const QString& pdf, const QString& xlsx) {
    if (!outcome) {
        err() << outcome.error() << '\n';
        return Failure;
    }
    if (!outcome->job) {
        err() << outcome->nothingToPrint << '\n';
        return NothingToPrint;
    }
    if (!queue().name.isEmpty())
        return toQueue(*outcome->job);
    auto written = pdf.isEmpty() ? mer::printing::renderToXlsx(*outcome->job, xlsx)
                                 : mer::printing::renderToPdf(*outcome->job, pdf);
    if (!written) {
        err() << written.error() << '\n';
        return Failure;
    }
    for (const QString& w : written->warnings)
        err() << w << '\n';
    out() << (pdf.isEmpty() ? xlsx : pdf) << ": " << written->pages << " page(s)\n";
    return Written;
}

QStringList reportScreenNames() {
    QStringList names;
    for (const mer::reports::ReportScreenDef* def : mer::reports::reportScreens())
        names << def->screen;
    return names;
}

// Every criterion of every report screen is an option of the command line.
QStringList criterionOptions() {
    QStringList names;
    for (const mer::reports::ReportScreenDef* def : mer::reports::reportScreens())
        for (const mer::reports::Criterion& c : def->criteria)
            if (!names.contains(c.name))
                names << c.name;
    return names;
}

// The envelope labels of every customer of a type and level; with
// --with-address-only, of those with an address.
int sendmail(const QCommandLineParser& parser, const QStringList& args, const QString& dataDirOption) {
    if (args.size() > 2)
        return usage(u"report sendmail: criteria are options, not '%1'"_s.arg(args.at(2)));
    if (parser.isSet(u"help"_s)) {
        out() << "Frm_sendmail \"พิมพ์จ่าหน้าซองจดหมาย\": envelope labels, two across\n\n"
                 "  --artype T            customer type: 0 all (default), 1 to 5\n"
                 "  --levelcode L         customer level, exactly this code (default: every level)\n"
                 "  --with-address-only   leave out customers without an address\n";
        return Written;
    }
    const QString pdf = parser.value(u"pdf"_s);
    const QString xlsx = parser.value(u"xlsx"_s);
    if (!oneOutput(pdf, xlsx))
        return usage(u"report: give exactly one of --pdf FILE, --xlsx FILE or --printer QUEUE"_s);
    QString type = u"0"_s;
    if (parser.isSet(u"artype"_s)) {
        const QString given = parser.value(u"artype"_s).trimmed();
        type.clear();
        for (const QString& item : mer::reports::customerTypeItems())
            if (item.trimmed() == given || item.left(1) == given)
                type = item.left(1);
        if (type.isEmpty())
            return usage(
                u"report sendmail: --artype is a customer type from 0 (all) to 5, not '%1'"_s.arg(given));
    }
    auto opened = openForOutput(dataDirOption, pdf.isEmpty() ? xlsx : pdf);
    if (!opened)
        return Failure;
    auto found = mer::reports::searchCustomers(opened->db, type, parser.value(u"levelcode"_s));
    if (!found) {
        err() << found.error() << '\n';
        return Failure;
    }
    mer::reports::ChosenCustomers chosen;
    chosen.replace(*found);
    if (parser.isSet(u"with-address-only"_s))
        chosen.keepWithAddress();
    return write(mer::reports::labelJob(chosen.customers(), companyName(opened->db), opened->dataDir), pdf,
                 xlsx);
}

// The chart of a yearly analysis as a picture or a one-page PDF.
int chart(const QCommandLineParser& parser, const QStringList& args, const QString& dataDirOption) {
    if (args.size() != 2 || args.at(1).compare(u"repanalysis"_s, Qt::CaseInsensitive) != 0 &&
                                args.at(1).compare(u"Frm_repanalysis"_s, Qt::CaseInsensitive) != 0)
        return usage(u"chart: the charts are those of repanalysis"_s);
    const QString png = parser.value(u"png"_s);
    const QString pdf = parser.value(u"pdf"_s);
    if (png.isEmpty() == pdf.isEmpty())
        return usage(u"chart: give exactly one of --png FILE or --pdf FILE"_s);
    const mer::reports::ReportScreenDef& def = mer::reports::analysisReports();
    bool choiceOk = false;
    const int choice = parser.value(u"choice"_s).toInt(&choiceOk);
    if (!choiceOk || choice < 1 || choice > def.choices.size())
        return usage(u"chart repanalysis: --choice is a number from 1 to %1"_s.arg(def.choices.size()));
    QList<QPair<QString, QString>> given;
    if (parser.isSet(u"year"_s))
        given.append({u"year"_s, parser.value(u"year"_s)});
    auto criteria = mer::reports::criteriaFromOptions(def, choice - 1, given, QDate::currentDate());
    if (!criteria)
        return usage(u"chart repanalysis: %1"_s.arg(criteria.error()));
    auto opened = openForOutput(dataDirOption, png.isEmpty() ? pdf : png);
    if (!opened)
        return Failure;
    auto outcome = mer::reports::analysisChartOf(opened->db, choice - 1, *criteria);
    if (!outcome) {
        err() << outcome.error() << '\n';
        return Failure;
    }
    if (!outcome->warning.isEmpty()) {
        err() << outcome->warning << '\n';
        return NothingToPrint;
    }
    const bool bars = !parser.isSet(u"line"_s);
    const mer::Status written = png.isEmpty() ? mer::reports::saveChartPdf(*outcome->chart, bars, pdf)
                                              : mer::reports::saveChartPng(*outcome->chart, bars, png);
    if (!written) {
        err() << written.error() << '\n';
        return Failure;
    }
    out() << (png.isEmpty() ? pdf : png) << ": " << outcome->chart->points.size() << " point(s)\n";
    return Written;
}

int report(const QCommandLineParser& parser, const QStringList& args, const QString& dataDirOption) {
    if (args.size() >= 2 && (args.at(1).compare(u"sendmail"_s, Qt::CaseInsensitive) == 0 ||
                             args.at(1).compare(u"Frm_sendmail"_s, Qt::CaseInsensitive) == 0))
        return sendmail(parser, args, dataDirOption);
    if (args.size() < 2)
        return usage(u"report: which screen? known: %1"_s.arg(reportScreenNames().join(u", "_s)));
    const mer::reports::ReportScreenDef* def = mer::reports::findReportScreen(args.at(1));
    if (!def)
        return usage(
            u"report: no report screen '%1'; known: %2"_s.arg(args.at(1), reportScreenNames().join(u", "_s)));
    if (args.size() > 2)
        return usage(
            u"report: criteria are options (see report %1 --help), not '%2'"_s.arg(def->screen, args.at(2)));
    if (parser.isSet(u"help"_s)) {
        out() << mer::reports::reportHelp(*def);
        return Written;
    }
    const QString pdf = parser.value(u"pdf"_s);
    const QString xlsx = parser.value(u"xlsx"_s);
    if (!oneOutput(pdf, xlsx))
        return usage(u"report: give exactly one of --pdf FILE, --xlsx FILE or --printer QUEUE"_s);
    if (!parser.isSet(u"choice"_s))
        return usage(
            u"report %1: which report? --choice N, from 1 to %2"_s.arg(def->screen).arg(def->choices.size()));
    bool choiceOk = false;
    const int choice = parser.value(u"choice"_s).toInt(&choiceOk);
    if (!choiceOk || choice < 1 || choice > def->choices.size())
        return usage(
            u"report %1: --choice is a number from 1 to %2"_s.arg(def->screen).arg(def->choices.size()));
    QList<QPair<QString, QString>> given;
    for (const QString& name : criterionOptions())
        if (parser.isSet(name))
            given.append({name, parser.value(name)});
    auto criteria = mer::reports::criteriaFromOptions(*def, choice - 1, given, QDate::currentDate());
    if (!criteria)
        return usage(u"report %1: %2"_s.arg(def->screen, criteria.error()));

    auto opened = openForOutput(dataDirOption, pdf.isEmpty() ? xlsx : pdf);
    if (!opened)
        return Failure;
    return write(mer::reports::reportJob(*def, choice - 1, *criteria,
                                         {opened->db, companyName(opened->db), opened->dataDir}),
                 pdf, xlsx);
}
// Progress on standard error: on a terminal each stage's count is rewritten
// in place; into a file or a pipe every report is a line of its own. The
// line is always ended before anything else is written.
class ProgressLines {
public:
    void operator()(const QString& stage, qint64 done, qint64 total) {
        if (m_terminal) {
            if (stage != m_last && !m_last.isEmpty())
                err() << '\n';
            err() << '\r' << stage << ' ' << done << '/' << total;
        } else {
            err() << stage << ' ' << done << '/' << total << '\n';
        }
        m_last = stage;
        err().flush();
    }
    void finish() {
        if (m_terminal && !m_last.isEmpty())
            err() << '\n';
        m_last.clear();
        err().flush();
    }

private:
    bool m_terminal = ::isatty(::fileno(stderr)) == 1;
    QString m_last;
};

int demo(const QCommandLineParser& parser, const QString& dataDirOption) {
    const QString scale = parser.value(u"scale"_s).isEmpty() ? u"small"_s : parser.value(u"scale"_s);
    if (scale != u"small" && scale != u"large")
        return usage(u"demo: --scale is small or large"_s);
    bool seedOk = true;
    const quint32 seed = parser.isSet(u"seed"_s) ? parser.value(u"seed"_s).toUInt(&seedOk) : 2569;
    if (!seedOk)
        return usage(u"demo: --seed takes a whole number"_s);
    auto opened = openData(dataDirOption, Purpose::Demo);
    if (!opened)
        return Failure;
    mer::demo::DemoOptions options;
    options.scale = scale == u"large" ? mer::demo::Scale::Large : mer::demo::Scale::Small;
    options.seed = seed;
    ProgressLines progress;
    auto report = mer::demo::fillDemo(opened->db, options, std::ref(progress));
    progress.finish();
    if (!report) {
        err() << "demo: " << report.error() << '\n';
        return Failure;
    }
    if (report->startedOver)
        out() << "an unfinished demo was emptied and filled again\n";
    auto card = mer::demo::writeCardTemplate(opened->dataDir);
    if (!card) {
        err() << "demo: " << card.error() << '\n';
        return Failure;
    }
    out() << "demo data in " << opened->dataDir << '\n'
          << "  customers " << report->counts.customers << ", suppliers " << report->counts.suppliers
          << ", staff " << report->counts.staff << ", tours " << report->counts.tours << ", tour sales "
          << report->counts.sales << '\n'
          << "  packages " << report->counts.packages << ", package sales " << report->counts.packageSales
          << ", goods sales " << report->counts.goodsSales << ", souvenir receipts and issues "
          << report->counts.souvenirDocs << '\n'
          << "  immigration card template " << *card << '\n'
          << "log in as (user / password):\n";
    for (const QString& login : report->logins)
        out() << "  " << login << '\n';
    return 0;
}

// How a maintenance command ended, on the streams and as the exit code.
template <typename T> int finish(const mer::Outcome<T>& outcome) {
    if (outcome.ok())
        return Written;
    err() << outcome.message() << '\n';
    return outcome.isRefused() ? Refused : Failure;
}

int backup(const QStringList& args, const QString& dataDirOption) {
    if (args.size() != 2)
        return usage(u"backup: which archive file?"_s);
    auto opened = openData(dataDirOption, Purpose::Maintain);
    if (!opened)
        return Failure;
    ProgressLines progress;
    auto report = mer::maintenance::backupDatabase(
        opened->db, {args.at(1), opened->settings.ownFiles(opened->dataDir)}, std::ref(progress));
    progress.finish();
    if (report)
        out() << mer::maintenance::backupSummary(*report) << '\n';
    return finish(report);
}

// One line from standard input; nullopt at its end.
std::optional<QString> readLine() {
    std::string line;
    if (!std::getline(std::cin, line))
        return std::nullopt;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromStdString(line);
}

// A password from the terminal without echo, or a line of standard input.
std::optional<QString> readPassword(const QString& prompt) {
    if (::isatty(STDIN_FILENO) != 1)
        return readLine();
    err() << prompt;
    err().flush();
    termios old{};
    const bool quiet = ::tcgetattr(STDIN_FILENO, &old) == 0;
    if (quiet) {
        termios noEcho = old;
        noEcho.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &noEcho);
    }
    auto line = readLine();
    if (quiet)
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &old);
    err() << '\n';
    err().flush();
    return line;
}

int restore(const QCommandLineParser& parser, const QStringList& args, const QString& dataDirOption) {
    if (args.size() != 2)
        return usage(u"restore: which archive file?"_s);
    auto opened = openData(dataDirOption, Purpose::Maintain);
    if (!opened)
        return Failure;
    ProgressLines progress;
    auto prepared = mer::maintenance::prepareRestore({args.at(1), opened->dataDir}, std::ref(progress));
    progress.finish();
    if (!prepared)
        return finish(prepared);
    out() << mer::maintenance::restoreQuestion((*prepared)->summary()) << '\n';
    out().flush();
    if (!parser.isSet(u"yes"_s)) {
        out() << "(y/n) ";
        out().flush();
        const QString answer = readLine().value_or(QString()).trimmed().toLower();
        if (answer != u"y" && answer != u"yes") {
            err() << "nothing was restored\n";
            return Refused;
        }
    }
    auto report = mer::maintenance::applyRestore(opened->db, **prepared, std::ref(progress));
    progress.finish();
    if (report)
        out() << mer::maintenance::restoreSummary(*report) << '\n';
    return finish(report);
}

int purge(const QCommandLineParser& parser, const QString& dataDirOption) {
    bool yearOk = false;
    const int year = parser.value(u"year"_s).trimmed().toInt(&yearOk);
    if (!yearOk || !mer::christianYear(year)) {
        QString why = u"purge: --year takes a year of the Buddhist era from %1 to %2, for example 2548"_s
                          .arg(mer::kFirstBuddhistYear)
                          .arg(mer::kLastBuddhistYear);
        if (yearOk && mer::christianYear(year + 543))
            why +=
                u" (%1 is a year of the Christian era: %2 in the Buddhist era)"_s.arg(year).arg(year + 543);
        return usage(why);
    }
    const QString user = parser.value(u"user"_s);
    if (user.isEmpty())
        return usage(u"purge: --user takes the code of a program user"_s);
    auto opened = openData(dataDirOption, Purpose::Maintain);
    if (!opened)
        return Failure;
    const auto password = readPassword(u"password of %1: "_s.arg(user));
    if (!password) {
        err() << "purge: no password was given\n";
        return Usage;
    }
    auto report = mer::maintenance::purgeYear(opened->db, {year, user, *password});
    if (report)
        out() << mer::maintenance::purgeSummary(*report) << '\n';
    return finish(report);
}

} // namespace

int main(int argc, char** argv) {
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
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        runtime.emplace(QDir::tempPath() + u"/meridane-cli-runtime-XXXXXX"_s);
        if (runtime->isValid())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime->path()));
    }
    // The charts are drawn by widgets' graphics items, which need the full application.
    QApplication app(argc, argv);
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
    parser.addPositionalArgument(u"command"_s,
                                 u"init | print | report | chart | demo | backup | restore | purge"_s);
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
    parser.addOption({u"user"_s, u"The program user who purges."_s, u"code"_s});
    parser.addOption(
        {u"choice"_s, u"The report of the screen, its radio button's number from the top."_s, u"n"_s});
    parser.addOption({u"template"_s, u"The card template file (print repimm)."_s, u"file"_s});
    parser.addOption({u"name"_s, u"Customers whose names contain the text (print repimm)."_s, u"text"_s});
    // Report screens may name the same criteria; each option is added once.
    for (const QString& name : {u"codebegin"_s, u"codeend"_s})
        if (!criterionOptions().contains(name))
            parser.addOption({name, u"The customer code range (print repimm)."_s, u"code"_s});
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
    if (!parser.parse(QCoreApplication::arguments()))
        return usage(parser.errorText());
    if (parser.isSet(u"version"_s)) {
        out() << "meridane-cli " << MERIDANE_VERSION << '\n';
        return 0;
    }
    queue().name = parser.value(u"printer"_s).trimmed();
    if (parser.isSet(u"copies"_s)) {
        bool copiesOk = false;
        queue().copies = parser.value(u"copies"_s).toInt(&copiesOk);
        if (queue().name.isEmpty())
            return usage(u"--copies goes with --printer QUEUE"_s);
        if (!copiesOk || queue().copies < 1 || queue().copies > 999)
            return usage(u"--copies is a number from 1 to 999"_s);
    }
    const QStringList args = parser.positionalArguments();
    if (parser.isSet(u"help"_s) && !(args.size() > 1 && args.first() == u"report")) {
        (void)usage(QString());
        return 0;
    }
    if (args.isEmpty())
        return usage(u"no command given"_s);
    const QString command = args.first();
    if (command == u"init") {
        auto opened = openData(parser.value(dataDir), Purpose::Init);
        return opened ? 0 : Failure;
    }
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
    return usage(u"unknown command: "_s + command);
}
