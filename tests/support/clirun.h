#pragma once
// Runs meridane-cli as a script of the agency would, for the end-to-end
// tests; the test's CMakeLists defines MERIDANE_CLI as the program's path.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace mer::test {

struct CliRun {
    int exitCode = -1; // -1: it crashed or did not finish
    QString out, err;
};

// `input` is what the program reads on its standard input.
inline CliRun runCli(const QString& program, const QStringList& args, const QByteArray& input = {}) {
    QProcess p;
    p.start(program, args);
    p.write(input);
    p.closeWriteChannel();
    CliRun r;
    if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.exitCode = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

} // namespace mer::test
