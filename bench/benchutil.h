#pragma once
// Shared by the benchmark programs: timing, the bare-statement runners of the
// sqlite3 and psql shells, and the tab-separated result lines run.sh reads.

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace bench {

// The median of `runs` timed runs of `body`, after one untimed run that warms
// the caches as the bare statement's first run does (`warm` false: none, for
// a run so long that one is all there is time for).
inline double medianMs(int runs, const std::function<void()>& body, bool warm = true) {
    if (warm)
        body();
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        body();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// Runs `script` in the back end's own shell and sums the times it reports
// for the statements (not the shell's start-up). Median of `runs`.
inline double shellMs(const QString& address, const QString& script, int runs = 5) {
    std::vector<double> ms;
    for (int i = 0; i <= runs; ++i) {
        QProcess p;
        QString program;
        QStringList args;
        QString input;
        QRegularExpression time;
        if (address.startsWith(QStringLiteral("sqlite:"))) {
            program = QStringLiteral("sqlite3");
            args << address.mid(7);
            input = QStringLiteral(".output /dev/null\n.timer on\n") + script + QStringLiteral("\n");
            time.setPattern(QStringLiteral("Run Time: real ([0-9.]+)"));
        } else {
            program = QStringLiteral("psql");
            args << QStringLiteral("-X") << QStringLiteral("-q") << address.mid(11);
            input = QStringLiteral("\\o /dev/null\n\\timing on\n") + script + QStringLiteral("\n");
            time.setPattern(QStringLiteral("Time: ([0-9.]+) ms"));
        }
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, args);
        p.write(input.toUtf8());
        p.closeWriteChannel();
        p.waitForFinished(600000);
        const QString out = QString::fromUtf8(p.readAll());
        double total = 0;
        auto it = time.globalMatch(out);
        int found = 0;
        while (it.hasNext()) {
            total += it.next().captured(1).toDouble();
            ++found;
        }
        if (found == 0) {
            std::fprintf(stderr, "no timing from %s: %s\n", qPrintable(program), qPrintable(out.left(400)));
            return -1;
        }
        if (address.startsWith(QStringLiteral("sqlite:")))
            total *= 1000.0;    // sqlite3 reports seconds
        if (i > 0 || runs == 0) // the first run warms the caches
            ms.push_back(total);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// One result line: case, program figure, limit figure, unit.
inline void result(const QString& name, double program, double limit, const char* unit) {
    std::printf("RESULT\t%s\t%.3f\t%.3f\t%s\n", qPrintable(name), program, limit, unit);
    std::fflush(stdout);
}

inline QString sqlText(const QString& s) {
    QString e = s;
    e.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + e + QLatin1Char('\'');
}

} // namespace bench
