// meridane-cli: setting up the schema, the sample data, backup, restore and the
// yearly purge.

#include "app/cli.h"
#include "core/thaitext.h"
#include "demo/demodata.h"
#include "maintenance/services/backup.h"
#include "maintenance/services/purge.h"
#include "maintenance/services/restore.h"

#include <QCommandLineParser>
#include <cstdio>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <termios.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace mer::cli {

namespace {

// Progress on standard error: on a terminal each stage's count is rewritten
// in place; into a file or a pipe every report is a line of its own. The
// line is always ended before anything else is written.
class ProgressLines {
public:
    // On a terminal each report starts with a carriage return and overwrites the count. For
    // example, "tours 10/50" becomes "tours 20/50" on the same line. A new stage first ends the
    // old stage's line, so its last count stays on screen.
    void operator()(const QString& stage, qint64 done, qint64 total) {
        if (m_terminal) {
            if (stage != m_last && !m_last.isEmpty())
                err() << '\n';
            err() << '\r' << stage << ' ' << done << '/' << total;
        } else {
            // Into a file or a pipe there is no rewriting, so each call adds one full line.
            err() << stage << ' ' << done << '/' << total << '\n';
        }
        m_last = stage;
        err().flush();
    }
    // Called after each long operation, whether it worked or not, so the message that follows
    // starts on a fresh line. Clearing m_last lets one object serve a second operation.
    void finish() {
        if (m_terminal && !m_last.isEmpty())
            err() << '\n';
        m_last.clear();
        err().flush();
    }

private:
    // Decided once, when the object is built.
    bool m_terminal = ::isatty(::fileno(stderr)) == 1;
    QString m_last;
};

// How a maintenance command ended, on the streams and as the exit code.
template <typename T> int finish(const mer::Outcome<T>& outcome) {
    // Success gives exit 0. A failure prints its message, and a refusal (where nothing was
    // changed) is kept apart from other failures as exit 4 versus 1.
    if (outcome.ok())
        return Written;
    err() << outcome.message() << '\n';
    return outcome.isRefused() ? Refused : Failure;
}

// One line from standard input; nullopt at its end.
std::optional<QString> readLine() {
    std::string line;
    // End of input or a read error gives nullopt; an empty line gives an empty string.
    if (!std::getline(std::cin, line))
        return std::nullopt;
    // Drops the carriage return of a CRLF line end, so "yes\r" compares as "yes".
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromStdString(line);
}

// A password from the terminal without echo, or a line of standard input.
std::optional<QString> readPassword(const QString& prompt) {
    // When standard input is not a terminal, the line is read as it is, with no prompt and no
    // change to echo.
    if (::isatty(STDIN_FILENO) != 1)
        return readLine();
    err() << prompt;
    err().flush();
    termios old{};
    // If the terminal settings cannot be read, echo is left as it is, but the password is still
    // read.
    const bool quiet = ::tcgetattr(STDIN_FILENO, &old) == 0;
    if (quiet) {
        termios noEcho = old;
        // Only ECHO is cleared; line editing stays, so the read still ends at Enter.
        noEcho.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &noEcho);
    }
    auto line = readLine();
    // The old settings come back right after the read, even when it reached end of input.
    if (quiet)
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &old);
    // The Enter key was not echoed, so the newline is written here.
    err() << '\n';
    err().flush();
    return line;
}

} // namespace

// All of init's work and reporting happens inside openData with Purpose::Init.
int init(const QString& dataDirOption) {
    auto opened = openData(dataDirOption, Purpose::Init);
    return opened ? 0 : Failure;
}

int demo(const QCommandLineParser& parser, const QString& dataDirOption) {
    // An empty or missing --scale means small; any value other than small or large is refused.
    const QString scale = parser.value(u"scale"_s).isEmpty() ? u"small"_s : parser.value(u"scale"_s);
    if (scale != u"small" && scale != u"large")
        return usage(u"demo: --scale is small or large"_s);
    bool seedOk = true;
    // Without --seed a fixed seed is used, so runs repeat the same data. toUInt refuses negatives
    // and text, so "--seed -1" is a usage error.
    const quint32 seed = parser.isSet(u"seed"_s) ? parser.value(u"seed"_s).toUInt(&seedOk) : 2569;
    if (!seedOk)
        return usage(u"demo: --seed takes a whole number"_s);
    // The options are checked before the data is opened, so a usage error leaves the data folder
    // untouched.
    auto opened = openData(dataDirOption, Purpose::Demo);
    if (!opened)
        return Failure;
    mer::demo::DemoOptions options;
    options.scale = scale == u"large" ? mer::demo::Scale::Large : mer::demo::Scale::Small;
    options.seed = seed;
    ProgressLines progress;
    // std::ref hands fillDemo this very object, so the m_last that finish reads is the one the
    // progress reports updated.
    auto report = mer::demo::fillDemo(opened->db, options, std::ref(progress));
    progress.finish();
    // finish has already ended the progress line, so the error prints on a line of its own.
    if (!report) {
        err() << "demo: " << report.error() << '\n';
        return Failure;
    }
    if (report->startedOver)
        out() << "an unfinished demo was emptied and filled again\n";
    // The card template is written into the data folder only after the data was filled; its path
    // is printed below.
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
    // One line per login that the filled data provides.
    for (const QString& login : report->logins)
        out() << "  " << login << '\n';
    return 0;
}

// Backup and restore name one archive file and open the data to maintain
// it; when they cannot, nullopt and the exit code in `refused`.
std::optional<Opened> openForArchive(const QStringList& args, const QString& dataDirOption, int& refused) {
    // The arguments must be exactly the command and one file. Both "backup" and "backup a b" are
    // refused, and refused takes Usage from usage().
    if (args.size() != 2) {
        refused = usage(args.at(0) + u": which archive file?"_s);
        return std::nullopt;
    }
    // From here on, the only way to fail is openData, whose exit code is Failure.
    refused = Failure;
    return openData(dataDirOption, Purpose::Maintain);
}

int backup(const QStringList& args, const QString& dataDirOption) {
    int refused = Failure;
    auto opened = openForArchive(args, dataDirOption, refused);
    if (!opened)
        return refused;
    ProgressLines progress;
    auto report = mer::maintenance::backupDatabase(
        opened->db, {args.at(1), opened->settings.ownFiles(opened->dataDir)}, std::ref(progress));
    progress.finish();
    // The summary is printed only on success; finish prints the message of a failure.
    if (report)
        out() << mer::maintenance::backupSummary(*report) << '\n';
    return finish(report);
}

int restore(const QCommandLineParser& parser, const QStringList& args, const QString& dataDirOption) {
    int refused = Failure;
    auto opened = openForArchive(args, dataDirOption, refused);
    if (!opened)
        return refused;
    ProgressLines progress;
    // The archive is read and prepared before the question is asked. If preparing fails or is
    // refused, finish returns without asking anything.
    auto prepared = mer::maintenance::prepareRestore({args.at(1), opened->dataDir}, std::ref(progress));
    progress.finish();
    if (!prepared)
        return finish(prepared);
    // Flushed so the question is on screen before the program waits for an answer.
    out() << mer::maintenance::restoreQuestion((*prepared)->summary()) << '\n';
    out().flush();
    // --yes skips the question. Otherwise only "y" or "yes" in any case and with spaces around it
    // counts as yes, so " Yes " passes. End of input counts as no and returns Refused.
    if (!parser.isSet(u"yes"_s)) {
        out() << "(y/n) ";
        out().flush();
        const QString answer = readLine().value_or(QString()).trimmed().toLower();
        if (answer != u"y" && answer != u"yes") {
            err() << "nothing was restored\n";
            return Refused;
        }
    }
    // The same progress object is reused; the finish above cleared its stage.
    auto report = mer::maintenance::applyRestore(opened->db, **prepared, std::ref(progress));
    progress.finish();
    if (report)
        out() << mer::maintenance::restoreSummary(*report) << '\n';
    return finish(report);
}

int purge(const QCommandLineParser& parser, const QString& dataDirOption) {
    bool yearOk = false;
    // The year must be a Buddhist-era year that christianYear accepts, for example 2548. A
    // Christian-era year such as 2005 fails, but because 2005 + 543 = 2548 is accepted, the
    // message adds that hint.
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
    // The data is opened before the password prompt, so a folder or database that cannot be opened
    // fails without asking.
    auto opened = openData(dataDirOption, Purpose::Maintain);
    if (!opened)
        return Failure;
    // nullopt means only end of input. An empty line is passed on as an empty password.
    const auto password = readPassword(u"password of %1: "_s.arg(user));
    if (!password) {
        err() << "purge: no password was given\n";
        // A missing password is a usage error, not a failed purge.
        return Usage;
    }
    // The year, the user code and the password go together, and purgeYear decides whether the user
    // may purge.
    auto report = mer::maintenance::purgeYear(opened->db, {year, user, *password});
    if (report)
        out() << mer::maintenance::purgeSummary(*report) << '\n';
    return finish(report);
}

} // namespace mer::cli
