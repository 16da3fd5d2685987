// A PostgreSQL server restarted or stopped under a workstation: the save
// that meets the gone server is told in Thai (the server's words under
// "รายละเอียด") with nothing half-written, and the next save, once the server
// answers, opens the connection anew and goes through. A private server is
// started for this, so that the suite's shared one is never restarted.

#include "db/database.h"
#include "db/record.h"
#include "db/schema.h"
#include "db/sql.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace mer;

namespace {

// A throwaway PostgreSQL server of this test's own.
class PrivateServer {
public:
    PrivateServer() {
        const QStringList bins = QDir(u"/usr/lib/postgresql"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        if (bins.isEmpty() || !m_dir.isValid()) {
            m_skip = u"PostgreSQL is not installed"_s;
            return;
        }
        m_bin = u"/usr/lib/postgresql/%1/bin/"_s.arg(bins.last());
        m_port = 40000 + static_cast<int>(QRandomGenerator::global()->bounded(20000));
        if (geteuid() == 0) {
            // The server refuses to run as root.
            QProcess::execute(u"chown"_s, {u"postgres:postgres"_s, m_dir.path()});
            m_runAs = {u"runuser"_s, u"-u"_s, u"postgres"_s, u"--"_s};
        }
        if (run(u"initdb"_s,
                {u"-D"_s, data(), u"-U"_s, u"meridane"_s, u"--auth=trust"_s, u"-E"_s, u"UTF8"_s}) != 0 ||
            !start() ||
            run(u"createdb"_s, {u"-h"_s, u"127.0.0.1"_s, u"-p"_s, QString::number(m_port), u"-U"_s,
                                u"meridane"_s, u"meridane_test"_s}) != 0)
            m_skip = u"the private PostgreSQL server did not start"_s;
    }
    ~PrivateServer() {
        if (m_skip.isEmpty())
            run(u"pg_ctl"_s, {u"-D"_s, data(), u"-m"_s, u"immediate"_s, u"stop"_s});
    }
    QString skip() const { return m_skip; }
    QString conninfo() const {
        return u"host=127.0.0.1 port=%1 user=meridane dbname=meridane_test connect_timeout=3"_s.arg(m_port);
    }
    bool start() {
        return run(u"pg_ctl"_s,
                   {u"-D"_s, data(), u"-l"_s, m_dir.filePath(u"log"_s), u"-w"_s, u"-o"_s,
                    u"-k %1 -p %2 -c listen_addresses=127.0.0.1 -c fsync=off"_s.arg(m_dir.path()).arg(m_port),
                    u"start"_s}) == 0;
    }
    bool stop() { return run(u"pg_ctl"_s, {u"-D"_s, data(), u"-m"_s, u"fast"_s, u"-w"_s, u"stop"_s}) == 0; }

private:
    QString data() const { return m_dir.filePath(u"data"_s); }
    int run(const QString& tool, const QStringList& args) const {
        QStringList command = m_runAs;
        command << m_bin + tool << args;
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(command.takeFirst(), command);
        if (!p.waitForFinished(60000))
            return -1;
        return p.exitCode();
    }

    QTemporaryDir m_dir;
    QString m_bin, m_skip;
    QStringList m_runAs;
    int m_port = 0;
};

Status saveDepartment(const db::Database& db, const QString& code) {
    db::Row row;
    row.set(u"Departcode"_s, code);
    row.set(u"Departdes"_s, QString(u"ฝ่ายขาย "_s + code));
    return db::inTransaction(db, [&] { return db::insertRow(db, db::tableDef("Departcode"), row); });
}

int departments(const db::Database& db) {
    return db::scalar(db, u"SELECT COUNT(*) FROM Departcode"_s)->toInt();
}

} // namespace

class ReconnectTest : public QObject {
    Q_OBJECT
private slots:
    void savesGoOnAfterTheServerRestarts();
};

void ReconnectTest::savesGoOnAfterTheServerRestarts() {
    PrivateServer server;
    if (!server.skip().isEmpty())
        QSKIP(qPrintable(server.skip()));
    auto opened = db::Database::openPostgres(server.conninfo(), u"reconnect"_s);
    QVERIFY2(opened.ok(), qPrintable(opened.error()));
    db::Database db = *opened;
    QVERIFY(db::ensureSchema(db).ok());
    QVERIFY(saveDepartment(db, u"D1"_s).ok());

    // Restarted between two saves: the second goes through as if nothing
    // had happened.
    QVERIFY(server.stop());
    QVERIFY(server.start());
    const Status afterRestart = saveDepartment(db, u"D2"_s);
    QVERIFY2(afterRestart.ok(), qPrintable(afterRestart.error()));
    QCOMPARE(departments(db), 2);

    // Stopped: the save is refused in Thai, with the server's words as its
    // details, and nothing is left half-written; reads say the same.
    QVERIFY(server.stop());
    const Status whileDown = saveDepartment(db, u"D3"_s);
    QVERIFY(!whileDown.ok());
    QVERIFY2(db::isConnectionLostMessage(whileDown.error()), qPrintable(whileDown.error()));
    QVERIFY2(whileDown.error().contains(kDetailsMarker), qPrintable(whileDown.error()));
    auto read = db::scalar(db, u"SELECT COUNT(*) FROM Departcode"_s);
    QVERIFY(!read.ok());
    QVERIFY2(db::isConnectionLostMessage(read.error()), qPrintable(read.error()));

    // Back again: the same save, repeated, is stored once.
    QVERIFY(server.start());
    const Status repeated = saveDepartment(db, u"D3"_s);
    QVERIFY2(repeated.ok(), qPrintable(repeated.error()));
    QCOMPARE(departments(db), 3);
    db.close();
}

QTEST_GUILESS_MAIN(ReconnectTest)
#include "test_reconnect.moc"
