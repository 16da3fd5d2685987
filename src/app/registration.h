#pragma once
// Tells the kit which screens and print targets the feature folders provide.
// Explicit calls, so that nothing depends on static initialisers surviving
// the link of a static library.

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>

namespace mer::shell {
class MainWindow;
}

namespace mer::app {

void registerScreens();
void registerPrintTargets();
// The window backs a database of an earlier version up into the backups
// folder before it upgrades the schema, and names the archive afterwards.
void backUpBeforeUpgrades(shell::MainWindow& window);
// The main window's status line counts the sales overdue today and opens the dues report.
void showOverdueSales(shell::MainWindow& window);

// What both programs start with: the application's names and version, and a
// parser described by `description` with help, version and --data-dir. The
// data folder option, for the caller to read.
QCommandLineOption startParser(QCommandLineParser& parser, const QString& description);

} // namespace mer::app
