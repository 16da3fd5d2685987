// The backup, restore and purge screens driven as a user would, on the real
// main window.

#include "maintenancefixture.h"
#include "support/guifixture.h"

#include "core/thaitext.h"
#include "db/restores.h"
#include "kit/session.h"
#include "maintenance/archivescreen.h"
#include "maintenance/maintenancescreens.h"
#include "maintenance/services/purge.h"
#include "maintenance/services/runguard.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QThread>

using namespace Qt::StringLiterals;
using namespace mer;

namespace {

// Status text that a backup or restore shows once it has run to the end; the successful runs below
// compare LabelStatus with it.
const QString kDone = u"การประมวลผลเสร็จสิ้นโดยสมบูรณ์"_s;

// Returns a marked placeholder instead of dereferencing a null child, so a missing label shows up
// as a failed comparison that names it, not as a crash.
QString labelText(QWidget* screen, const QString& name) {
    auto* l = test::child<QLabel>(screen, name);
    return l ? l->text() : u"<missing %1>"_s.arg(name);
}

// Clicks the action button and waits for the run to end.
void runAndWait(QWidget* screen, const QString& button) {
    // The QVERIFY calls here abort only this helper, but they still record the failure for the
    // calling test slot.
    auto* archive = qobject_cast<maintenance::ArchiveScreen*>(screen);
    QVERIFY(archive);
    // The spy is attached before the click, so a finished signal emitted during click() itself is
    // counted; only when it has not arrived yet does the helper wait, for up to 60 seconds.
    QSignalSpy finished(archive, &maintenance::ArchiveScreen::finished);
    test::child<QPushButton>(screen, button)->click();
    QVERIFY(finished.count() == 1 || finished.wait(60000));
}

} // namespace

// Each slot logs in on a real main window and opens a screen by its menu code: M304 is backup,
// M305 is restore and M306 is purge.
class MaintenanceScreensTest : public QObject {
    Q_OBJECT
private slots:
    // Registration runs once before any slot, so openByMenu can find the three maintenance
    // screens.
    void initTestCase() { maintenance::registerMaintenanceScreens(); }
    // Clears any stub chooser after each slot, so a lambda that captured a finished test's locals
    // never answers a later file dialog.
    void cleanup() { maintenance::setArchiveChooser({}); }
    void backupScreen();
    void saveDialogAddsTheEnding_data();
    void saveDialogAddsTheEnding();
    // Runs restoreScreen once for each back end listed by the fixture.
    void restoreScreen_data() { test::addBackendColumn(), test::addBackendRows(); }
    void restoreScreen();
    void purgeScreen();
};

void MaintenanceScreensTest::backupScreen() {
    MER_SQLITE_GUI(gui);
    QVERIFY(gui.loginAsMaintainer());
    QWidget* screen = gui.openByMenu(u"M304"_s);
    QVERIFY(screen);
    QCOMPARE(screen->objectName(), u"Frm_zip"_s);
    QCOMPARE(screen->windowTitle(), u"สำรองข้อมูล"_s);
    // The screen must fit a 1366 by 700 desktop.
    QVERIFY(screen->width() <= 1366 && screen->height() <= 700);

    // The default name in the backups folder, with today in the Buddhist era.
    const QDate today = gui.session().today();
    // Example: on 5 March 2025 the expected name is Backup05-03-2568.ZIP, with day and month
    // zero-padded to two digits and 543 added to the year.
    const QString expected = QDir(gui.session().settings().backupFolder)
                                 .filePath(u"Backup%1-%2-%3.ZIP"_s.arg(today.day(), 2, 10, QChar(u'0'))
                                               .arg(today.month(), 2, 10, QChar(u'0'))
                                               .arg(today.year() + 543));
    auto* path = test::child<QLineEdit>(screen, u"EdPath"_s);
    // Separators are normalised so the comparison also holds where the field shows native
    // backslashes.
    QCOMPARE(QDir::fromNativeSeparators(path->text()), expected);
    QVERIFY(test::child<QLabel>(screen, u"LabelStatus"_s)->isHidden());
    QVERIFY(test::child<QWidget>(screen, u"Animate1"_s)->isHidden());
    for (const QString& time : {u"LabelBegin"_s, u"LabelEnd"_s, u"LabelTotal"_s})
        QCOMPARE(labelText(screen, time), u"xx:xx:xx"_s);

    // With an empty destination the click only shows an error message and starts nothing.
    path->clear();
    test::child<QPushButton>(screen, u"BtnZip"_s)->click();
    QCOMPARE(gui.messages().shown().last().kind, kit::MessageKind::Error);
    QCOMPARE(gui.messages().lastNotice(), u"กรุณาเลือกแฟ้มปลายทาง !"_s);

    // While another backup, restore or purge runs, none starts.
    path->setText(expected);
    {
        // While this guard lives, it stands for a run already in progress; the block ends it
        // before the real backup below.
        maintenance::RunGuard other;
        test::child<QPushButton>(screen, u"BtnZip"_s)->click();
        QCOMPARE(gui.messages().lastNotice(), maintenance::kAnotherRunning);
        QVERIFY(!QFileInfo::exists(expected));
    }

    // The backups folder of the settings is made when it is missing.
    QVERIFY(!QFileInfo::exists(QFileInfo(expected).absolutePath()));
    // The backup folder did not exist just before this, so the run itself has to create it.
    runAndWait(screen, u"BtnZip"_s);
    QCOMPARE(labelText(screen, u"LabelStatus"_s), kDone);
    QVERIFY(QFileInfo(expected).isFile());
    // After a run, each of the three time labels must hold a real HH:mm:ss value in place of the
    // xx:xx:xx placeholder.
    const QRegularExpression time(u"^\\d\\d:\\d\\d:\\d\\d$"_s);
    for (const QString& name : {u"LabelBegin"_s, u"LabelEnd"_s, u"LabelTotal"_s})
        QVERIFY2(time.match(labelText(screen, name)).hasMatch(), qPrintable(labelText(screen, name)));
    QVERIFY(labelText(screen, u"LabelReport"_s).contains(u"ตาราง"_s));
    // The program stayed connected: its own connection still reads.
    QVERIFY(db::scalar(gui.db(), u"SELECT COUNT(*) FROM Company"_s).ok());
}

// Backup adds .ZIP when the chosen name has no ending, keeps an existing ending whatever its case,
// and on cancel (an empty result) leaves the field alone; restore takes the chosen path as it is.
void MaintenanceScreensTest::saveDialogAddsTheEnding_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("expected");
    QTest::newRow("backup, no ending") << u"M304"_s << u"/b/x"_s << u"/b/x.ZIP"_s;
    QTest::newRow("backup, an existing archive") << u"M304"_s << u"/b/x.zip"_s << u"/b/x.zip"_s;
    QTest::newRow("backup, cancelled") << u"M304"_s << QString() << u"<unchanged>"_s;
    QTest::newRow("restore, as chosen") << u"M305"_s << u"/b/x"_s << u"/b/x"_s;
}

void MaintenanceScreensTest::saveDialogAddsTheEnding() {
    QFETCH(QString, screen);
    QFETCH(QString, chosen);
    QFETCH(QString, expected);
    test::GuiFixture gui(u"sqlite"_s);
    QVERIFY(gui.ok() && gui.loginAsMaintainer());
    QWidget* w = gui.openByMenu(screen);
    QVERIFY(w);
    bool asked = false, save = false;
    // The stub records that it was called and in which mode, then returns the row's choice;
    // QString() acts as a cancelled dialog.
    maintenance::setArchiveChooser([&](QWidget*, bool saving, const QString&) {
        asked = true;
        save = saving;
        return chosen;
    });
    auto* path = test::child<QLineEdit>(w, u"EdPath"_s);
    // A known placeholder lets the cancelled row prove the field was not touched.
    path->setText(u"<unchanged>"_s);
    test::child<QPushButton>(w, u"BtnOpen"_s)->click();
    QVERIFY(asked);
    // Only the backup screen asks in saving mode.
    QCOMPARE(save, screen == u"M304");
    QCOMPARE(QDir::fromNativeSeparators(path->text()), expected);
}

void MaintenanceScreensTest::restoreScreen() {
    MER_GUI(gui);
    QVERIFY(gui.loginAsMaintainer());
    const QString archive = gui.session().dataDir() + u"/restore.zip"_s;
    // The archive is taken before the extra Departcode row is inserted, so a real restore must
    // remove that row again.
    test::backUp(gui.db(), archive);
    QVERIFY(db::execute(gui.db(), u"INSERT INTO Departcode VALUES (?, ?)"_s, {u"NEW"_s, u"หลังสำรอง"_s}).ok());

    QWidget* screen = gui.openByMenu(u"M305"_s);
    QVERIFY(screen);
    QCOMPARE(screen->objectName(), u"Frm_unzip"_s);
    auto* path = test::child<QLineEdit>(screen, u"EdPath"_s);
    QVERIFY(path->text().isEmpty());
    // "..." opens on the newest archive of the backups folder.
    const QString backups = gui.session().settings().backupFolder;
    QVERIFY(QDir().mkpath(backups));
    // Backup02 gets a modification time 60 seconds ago and Backup01 one 120 seconds ago, so
    // Backup02, despite its lower-case ending, is the newest archive that the dialog must start
    // from.
    for (const QString& name : {u"Backup01-01-2569.ZIP"_s, u"Backup02-01-2569.zip"_s}) {
        QFile f(QDir(backups).filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // setFileTime acts on an open file; Append reopens it without truncating.
        QVERIFY(f.open(QIODevice::Append));
        f.setFileTime(QDateTime::currentDateTime().addSecs(name.startsWith(u"Backup02") ? -60 : -120),
                      QFileDevice::FileModificationTime);
        f.close();
    }
    QString start;
    // Returning an empty string cancels, so the path stays empty and the next click gives the
    // "choose a file" notice.
    maintenance::setArchiveChooser([&](QWidget*, bool, const QString& from) {
        start = from;
        return QString();
    });
    test::child<QPushButton>(screen, u"BtnOpen"_s)->click();
    QCOMPARE(QDir::fromNativeSeparators(start), QDir(backups).filePath(u"Backup02-01-2569.zip"_s));
    QVERIFY(path->text().isEmpty());
    test::child<QPushButton>(screen, u"BtnUnZip"_s)->click();
    QCOMPARE(gui.messages().lastNotice(), u"กรุณาเลือกแฟ้มข้อมูลที่ต้องการเรียกคืน !"_s);

    // Asked once, naming the archive; No changes nothing.
    path->setText(archive);
    // The next question is answered No; the row count staying at 1 shows that nothing was
    // restored.
    gui.messages().answer({false});
    runAndWait(screen, u"BtnUnZip"_s);
    QVERIFY(gui.messages().questions().last().contains(u"ต้องการเรียกคืนข้อมูลหรือไม่?"_s));
    QVERIFY(gui.messages().questions().last().contains(QDir::toNativeSeparators(archive)));
    QCOMPARE(labelText(screen, u"LabelStatus"_s), u"ไม่ได้เรียกคืนข้อมูล"_s);
    QCOMPARE(db::scalar(gui.db(), u"SELECT COUNT(*) FROM Departcode"_s)->toInt(), 1);

    // While the question is open the bar is gone and the clock stands: the
    // total is the work alone, not the three seconds spent reading.
    gui.messages().answer({true});
    // Starts true so the check fails if the hook never runs.
    bool barWhileAsking = true;
    gui.messages().whileAsking([&](const QString&) {
        barWhileAsking = test::child<QWidget>(screen, u"Animate1"_s)->isVisible();
        QThread::msleep(3000);
    });
    QElapsedTimer wall;
    wall.start();
    runAndWait(screen, u"BtnUnZip"_s);
    const qint64 wallSeconds = wall.elapsed() / 1000;
    gui.messages().whileAsking({});
    QVERIFY(!barWhileAsking);
    const QTime total = QTime::fromString(labelText(screen, u"LabelTotal"_s), u"HH:mm:ss"_s);
    // Wall time is truncated to whole seconds. Example: if the run took 4 s of wall time including
    // the 3 s sleep, the total may be at most 2 s.
    QVERIFY2(total.isValid() && QTime(0, 0).secsTo(total) <= wallSeconds - 2,
             qPrintable(labelText(screen, u"LabelTotal"_s) + u" of %1 s"_s.arg(wallSeconds)));
    QVERIFY(test::child<QWidget>(screen, u"Animate1"_s)->isHidden());
    QCOMPARE(labelText(screen, u"LabelStatus"_s), kDone);
    // Zero rows means the table is back to its state in the archive, without the row added
    // afterwards.
    QCOMPARE(db::scalar(gui.db(), u"SELECT COUNT(*) FROM Departcode"_s)->toInt(), 0);
    QVERIFY(labelText(screen, u"LabelReport"_s).contains(u"เรียกคืนข้อมูลจากแฟ้ม"_s));
    // The program's own connection was left open and is told at its next save.
    const Status save = db::inTransaction(
        gui.db(), [&] { return db::execute(gui.db(), u"INSERT INTO Departcode VALUES ('X', 'x')"_s); });
    QCOMPARE(save.error(), db::kRestoredMessage);

    // A file that is not an archive: told why, nothing changed.
    QFile letter(gui.session().dataDir() + u"/letter.zip"_s);
    QVERIFY(letter.open(QIODevice::WriteOnly));
    letter.write("not an archive");
    letter.close();
    path->setText(letter.fileName());
    runAndWait(screen, u"BtnUnZip"_s);
    QCOMPARE(labelText(screen, u"LabelStatus"_s), u"การประมวลผลไม่สำเร็จ"_s);
    QVERIFY2(gui.messages().lastNotice().contains(u"ไม่ใช่แฟ้ม ZIP"_s), qPrintable(gui.messages().lastNotice()));
}

void MaintenanceScreensTest::purgeScreen() {
    test::GuiFixture gui(u"sqlite"_s);
    QVERIFY(gui.ok() && gui.loginAsMaintainer());
    // Seeds one program user, U1, and one sale, which is what the combo and the purge question
    // count below expect.
    test::seedUserAndSale(gui.db());
    const auto sales = [&] {
        return db::scalar(gui.db(), u"SELECT COUNT(*) FROM Salehead"_s)->toInt();
    };

    QWidget* screen = gui.openByMenu(u"M306"_s);
    QVERIFY(screen);
    QCOMPARE(screen->objectName(), u"Frm_deldata"_s);
    auto* year = test::child<QLineEdit>(screen, u"EdYear"_s);
    auto* user = test::child<QComboBox>(screen, u"ComboUser"_s);
    auto* password = test::child<QLineEdit>(screen, u"EdPass"_s);
    // Defaults to last year in the Buddhist era: in 2025 that is 2568 - 1 = 2567.
    QCOMPARE(year->text(), QString::number(gui.session().today().year() + 543 - 1));
    QCOMPARE(user->count(), 1);
    QCOMPARE(user->currentText(), u"U1:สมชาย"_s);
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    QVERIFY(screen->findChildren<QLabel*>().size() >= 5); // the warning block

    // The password is checked before anything is asked.
    gui.messages().clear();
    year->setText(u"2548"_s);
    password->setText(u"guess"_s);
    year->setFocus();
    // F4 starts the purge from the keyboard; a wrong password gives a notice before any question
    // and moves focus to the password field.
    test::pressKey(screen, Qt::Key_F4);
    QVERIFY(gui.messages().questions().isEmpty());
    QCOMPARE(gui.messages().lastNotice(), maintenance::kPurgeWrongPassword);
    QCOMPARE(QApplication::focusWidget(), password);

    // A Christian-era year is refused as the analyses refuse it, naming the era.
    password->setText(u"secret"_s);
    // 2005 is taken as a Christian-era slip, and the notice names 2548 (2005 + 543); focus goes
    // back to the year field.
    year->setText(u"2005"_s);
    test::pressKey(screen, Qt::Key_F4);
    QVERIFY(gui.messages().questions().isEmpty());
    QVERIFY2(gui.messages().lastNotice().contains(u"พ.ศ. 2548"_s), qPrintable(gui.messages().lastNotice()));
    QCOMPARE(QApplication::focusWidget(), year);

    // The question names the year and what goes; "no" keeps everything.
    year->setText(u"2548"_s);
    // The answer No leaves the seeded sale in place; the question still lists what would go.
    gui.messages().answer({false});
    test::pressKey(screen, Qt::Key_F4);
    const QString question = gui.messages().questions().last();
    QVERIFY2(question.startsWith(u"ลบข้อมูลปี 2548 ทั้งหมด"_s), qPrintable(question));
    QVERIFY2(question.contains(u"การขายสินค้าอื่นๆ 1"_s), qPrintable(question));
    QCOMPARE(sales(), 1);

    // The answer Yes runs the purge, ends with an information message that starts with kPurgeDone,
    // and removes the sale.
    gui.messages().answer({true});
    test::pressKey(screen, Qt::Key_F4);
    QCOMPARE(gui.messages().shown().last().kind, kit::MessageKind::Information);
    QVERIFY(gui.messages().lastNotice().startsWith(maintenance::kPurgeDone));
    QCOMPARE(sales(), 0);
}

QTEST_MAIN(MaintenanceScreensTest)
#include "test_maintenancescreens.moc"
