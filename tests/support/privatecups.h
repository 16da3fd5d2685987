#pragma once
// A print server of the test's own: cupsd on a private socket and configuration
// folder, with one queue whose paper list is a real PDF printer's and whose
// device keeps what it is sent (the document as the program sent it, the job's
// title, copies and options) instead of printing it. Starting it needs cupsd,
// the PDF printer's description and root (cupsd runs its backends as root); a
// test skips when any is missing. Every wait is bounded.
//
// libcups reads CUPS_SERVER once, at its first use: start the server before
// anything asks for printers, in the test process and in the programs it runs.

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>

#include <optional>
#include <unistd.h>

namespace mer::test {

using namespace Qt::StringLiterals;

class PrivateCups {
public:
    static constexpr const char* kQueue = "MeridaneTest";

    // What the queue's device received for one job.
    struct Job {
        QString title;
        int copies = 0;
        QHash<QString, QString> options; // "landscape" has the value ""
        QByteArray document;             // the PDF as the program sent it
    };

    ~PrivateCups() { stop(); }

    // "" when the server runs with its queue, else why it cannot.
    QString start() {
        const QString cupsd = u"/usr/sbin/cupsd"_s;
        const QString lpadmin = u"/usr/sbin/lpadmin"_s;
        const QString ppd = u"/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"_s;
        const QString lib = u"/usr/lib/cups"_s;
        if (!QFileInfo::exists(cupsd) || !QFileInfo::exists(lpadmin))
            return u"cupsd is not installed"_s;
        if (!QFileInfo::exists(ppd))
            return u"the PDF printer's description (printer-driver-cups-pdf) is not installed"_s;
        if (geteuid() != 0)
            return u"cupsd runs its backends as root"_s;
        if (!m_dir.isValid())
            return u"no temporary folder"_s;
        // Filters and backends run as another user, who must reach the folders.
        QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                QFileDevice::ExeOther);
        const QDir root(m_dir.path());
        for (const char* sub : {"etc/ppd", "lib/backend", "spool/tmp", "cache", "run", "log", "out"})
            root.mkpath(QString::fromLatin1(sub));
        // The system's filters and helpers, the test's own backend.
        for (const QString& entry : QDir(lib).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (entry != u"backend")
                QFile::link(lib + u'/' + entry, root.filePath(u"lib/"_s + entry));
        const QString backend = root.filePath(u"lib/backend/capture"_s);
        write(backend,
              "#!/bin/sh\n"
              "if [ $# -eq 0 ]; then echo 'direct capture \"Unknown\" \"Capture\"'; exit 0; fi\n"
              "dir=${DEVICE_URI#capture:}\n"
              "printf 'title=%s\\ncopies=%s\\noptions=%s\\n' \"$3\" \"$4\" \"$5\" > \"$dir/job-$1.tmp\"\n"
              "if [ -n \"$6\" ]; then cat \"$6\"; else cat; fi > \"$dir/job-$1.pdf\"\n"
              "mv \"$dir/job-$1.tmp\" \"$dir/job-$1.txt\"\n");
        // Owner-only: cupsd runs such a backend as root.
        QFile::setPermissions(backend,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const QString d = m_dir.path();
        write(
            root.filePath(u"etc/cups-files.conf"_s),
            QStringLiteral("ServerRoot %1/etc\nServerBin %1/lib\nRequestRoot %1/spool\nTempDir %1/spool/tmp\n"
                           "CacheDir %1/cache\nStateDir %1/run\nErrorLog %1/log/error_log\n"
                           "AccessLog %1/log/access_log\nPageLog %1/log/page_log\nSandboxing Relaxed\n"
                           "SystemGroup root\nPrintcap %1/run/printcap\n")
                .arg(d)
                .toUtf8());
        write(root.filePath(u"etc/cupsd.conf"_s),
              QStringLiteral("Listen %1/cups.sock\nLogLevel info\nWebInterface No\nBrowsing No\n"
                             "DefaultAuthType None\n"
                             "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                             "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                  .arg(d)
                  .toUtf8());
        // The PDF printer's paper list, taking PDF as it comes: no filter runs, so
        // the device keeps the program's own document.
        QFile description(ppd);
        if (!description.open(QIODevice::ReadOnly))
            return u"cannot read "_s + ppd;
        QByteArray text = description.readAll();
        text.replace("*% cupsFilter:", "*cupsFilter: \"application/pdf 0 -\"\n*% was:");
        write(root.filePath(u"queue.ppd"_s), text);

        m_server.setProcessChannelMode(QProcess::MergedChannels);
        m_server.start(cupsd, {u"-f"_s, u"-c"_s, root.filePath(u"etc/cupsd.conf"_s), u"-s"_s,
                               root.filePath(u"etc/cups-files.conf"_s)});
        if (!m_server.waitForStarted(5000))
            return u"cupsd did not start"_s;
        const QString socket = root.filePath(u"cups.sock"_s);
        for (QDeadlineTimer until(10000); !QFileInfo::exists(socket); QThread::msleep(50))
            if (until.hasExpired() || m_server.state() != QProcess::Running)
                return u"cupsd did not open its socket: "_s + QString::fromLocal8Bit(m_server.readAll());
        m_socket = socket;
        // A job the device fails aborts; it never stops the queue for the next.
        QProcess add;
        add.start(lpadmin, {u"-h"_s, socket, u"-p"_s, QString::fromLatin1(kQueue), u"-E"_s, u"-v"_s,
                            u"capture:"_s + root.filePath(u"out"_s), u"-P"_s, root.filePath(u"queue.ppd"_s),
                            u"-o"_s, u"printer-error-policy=abort-job"_s});
        if (!add.waitForFinished(10000) || add.exitCode() != 0)
            return u"lpadmin could not add the queue: "_s +
                   QString::fromLocal8Bit(add.readAllStandardError());
        return {};
    }

    // For CUPS_SERVER.
    QString socket() const { return m_socket; }

    // The jobs the device has finished, by job number.
    QStringList finishedJobs() const {
        QStringList jobs =
            QDir(m_dir.filePath(u"out"_s)).entryList({u"job-*.txt"_s}, QDir::Files, QDir::Name);
        return jobs;
    }

    // Waits up to `ms` for the job after the `seen` finished ones, and reads it.
    std::optional<Job> nextJob(int seen, int ms = 20000) const {
        for (QDeadlineTimer until(ms); finishedJobs().size() <= seen; QThread::msleep(50))
            if (until.hasExpired())
                return std::nullopt;
        QStringList jobs = finishedJobs();
        std::sort(jobs.begin(), jobs.end(), [](const QString& a, const QString& b) {
            return a.mid(4).chopped(4).toInt() < b.mid(4).chopped(4).toInt();
        });
        const QString name = m_dir.filePath(u"out/"_s + jobs.at(seen));
        Job job;
        QFile info(name);
        if (!info.open(QIODevice::ReadOnly))
            return std::nullopt;
        for (const QByteArray& line : info.readAll().split('\n')) {
            const QString text = QString::fromUtf8(line);
            if (text.startsWith(u"title="))
                job.title = text.mid(6);
            else if (text.startsWith(u"copies="))
                job.copies = text.mid(7).toInt();
            else if (text.startsWith(u"options="))
                for (const QString& option : text.mid(8).split(u' ', Qt::SkipEmptyParts))
                    job.options.insert(option.section(u'=', 0, 0), option.section(u'=', 1));
        }
        QFile document(name.chopped(4) + u".pdf"_s);
        if (document.open(QIODevice::ReadOnly))
            job.document = document.readAll();
        return job;
    }

    // The server's log, for a failure's message.
    QString log() const {
        QFile f(m_dir.filePath(u"log/error_log"_s));
        return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll().right(4000)) : QString();
    }

    void stop() {
        if (m_server.state() == QProcess::NotRunning)
            return;
        m_server.terminate();
        if (!m_server.waitForFinished(5000)) {
            m_server.kill();
            m_server.waitForFinished(2000);
        }
    }

private:
    static void write(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(bytes);
    }

    QTemporaryDir m_dir;
    QProcess m_server;
    QString m_socket;
};

} // namespace mer::test
