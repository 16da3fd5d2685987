// Keys pressed inside a dialog a screen opened belong to that dialog: the
// function keys of the screen underneath never fire, the screen cannot close
// under its dialog, and Enter in a file dialog saves.

#include "support/guifixture.h"
#include "support/seed.h"

#include "app/registration.h"
#include "db/sql.h"
#include "kit/preview/previewwindow.h"
#include "tours/services/tourprogramme.h"
#include "tours/tourfixture.h"
#include "tours/tourlistscreen.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace mer;

namespace {

// Runs `step` as soon as a modal window of type T is up (from inside its
// event loop), failing the wait after a while.
template <typename T> void whenModal(std::function<void(T*)> step) {
    // The timer is parented to qApp and deletes itself once it either runs the step or gives up.
    // It therefore outlives the caller's scope, and the caller's blocking call can start the modal
    // loop it is waiting for.
    auto* poll = new QTimer(qApp);
    // The lambda is copied into the connection, so the try count lives in a shared_ptr that every
    // tick increments.
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, qApp, [poll, tries, step] {
        // The widget is checked for both type and visibility, so the step only runs once the
        // dialog is actually shown. It runs inside the dialog's own event loop.
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget()); w && w->isVisible()) {
            poll->stop();
            poll->deleteLater();
            step(w);
        } else if (++*tries > 200) {
            qWarning("no modal %s; active modal: %s", T::staticMetaObject.className(),
                     QApplication::activeModalWidget()
                         ? QApplication::activeModalWidget()->metaObject()->className()
                         : "none");
            poll->stop();
            poll->deleteLater();
        }
    });
    poll->start(25);
}

// Sends the key where a real key press would land: the focused child if there is one, otherwise
// the window itself.
QWidget* keyTarget(QWidget* window) {
    QWidget* f = window->focusWidget();
    return f ? f : window;
}

// The window comes back to the front after a dialog, as a window manager
// would bring it, and the key goes to the screen's field.
void pressIn(QLineEdit* field, Qt::Key key) {
    QApplication::setActiveWindow(field->window());
    field->setFocus();
    QTest::keyClick(field, key);
}

// Returns a single integer result, such as a COUNT(*).
int count(const db::Database& db, const QString& sql) {
    return db::scalar(db, sql).value().toInt();
}

} // namespace

class DialogKeysTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { app::registerScreens(); }
    void functionKeysInThePreviewStayThere_data();
    void functionKeysInThePreviewStayThere();
    void enterInTheExportDialogSaves();
};

// Three kinds of screen, each with its key field, a stored key and the table whose row count must
// not change while the preview is up.
void DialogKeysTest::functionKeysInThePreviewStayThere_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("keyField");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("table");
    QTest::newRow("code screen") << u"Frm_departcode"_s << u"EdDepartcode"_s << u"D01"_s << u"Departcode"_s;
    QTest::newRow("party screen") << u"Frm_arcode"_s << u"EdArcode"_s << u"C001"_s << u"Arcode"_s;
    QTest::newRow("document screen") << u"Frm_tourlist"_s << u"EdTourcode"_s << u"EU01"_s
                                     << u"Tourlistmain"_s;
}

void DialogKeysTest::functionKeysInThePreviewStayThere() {
    QFETCH(QString, screen);
    QFETCH(QString, keyField);
    QFETCH(QString, key);
    QFETCH(QString, table);
    MER_SQLITE_GUI(gui);
    QVERIFY(gui.loginAsMaintainer());
    const db::Database& db = gui.db();
    // Seeds a department, a customer, codes and a tour, so each screen's key refers to a stored
    // record.
    test::seedCodeTable(db, "Departcode", {{u"D01"_s, u"บัญชี"_s}});
    test::seedRows(db, {{"Arcode", {{u"Arcode"_s, u"C001"_s}, {u"Arname"_s, u"สมศรี ใจดี"_s}}}});
    test::seedCodes(db);
    const auto stored = tours::saveNewTour(db, test::sampleTour(u"EU01"_s));
    QVERIFY(stored.ok());
    const QString countSql = u"SELECT COUNT(*) FROM %1"_s.arg(table);
    const int before = count(db, countSql);

    QPointer<QWidget> w = gui.window().openScreen(screen);
    QVERIFY(w);
    test::typeInto(w, keyField, key);
    auto* field = test::child<QLineEdit>(w, keyField);
    // Return in the key field loads the record. The document screen is also loaded explicitly
    // through loadDocument so it has a document to preview.
    pressIn(field, Qt::Key_Return);
    if (auto* document = qobject_cast<tours::TourListScreen*>(w))
        QVERIFY(document->loadDocument(key));
    // Messages are cleared so that the later checks see only what happened around the preview.
    gui.messages().clear();

    bool previewSeen = false;
    bool stayedUp = false, closedByF9 = false;
    // The watcher is armed before F5 because F5 opens the preview modally, and pressIn returns
    // only after that modal loop ends.
    whenModal<kit::PreviewWindow>([&](kit::PreviewWindow* preview) {
        previewSeen = true;
        // F9 is left out here because it closes the preview; it is pressed last, on its own.
        for (int k = Qt::Key_F1; k <= Qt::Key_F12; ++k)
            if (k != Qt::Key_F9)
                QTest::keyClick(keyTarget(preview), Qt::Key(k));
        QTest::keyClick(keyTarget(preview), Qt::Key_Return);
        // Still up: none of those keys closed it or the screen under it.
        stayedUp = QApplication::activeModalWidget() == preview;
        // F9 closes it, as it closes every screen.
        QTest::keyClick(keyTarget(preview), Qt::Key_F9);
        closedByF9 = !preview->isVisible();
        // If F9 failed, the preview is rejected anyway, so pressIn can return and the failed flag
        // is reported.
        if (QApplication::activeModalWidget() == preview)
            preview->reject();
    });
    pressIn(field, Qt::Key_F5);
    QVERIFY2(previewSeen, qPrintable(gui.messages().notices().join(u" | ")));
    QVERIFY(stayedUp);
    QVERIFY(closedByF9);
    QVERIFY2(w, "the screen under the preview was closed");
    // No question was asked, no row was added or removed, and the key is still in the field, so no
    // function key reached the screen underneath.
    QCOMPARE(gui.messages().questions(), QStringList());
    QCOMPARE(count(db, countSql), before);
    QCOMPARE(test::child<QLineEdit>(w, keyField)->text(), key);

    // The screen refuses to close while its preview runs, and closes after.
    bool refused = false;
    whenModal<kit::PreviewWindow>([&](kit::PreviewWindow* preview) {
        // close() on the screen's subwindow returns false when the screen refuses to close.
        refused = !qobject_cast<QMdiSubWindow*>(w->parentWidget())->close();
        preview->reject();
    });
    pressIn(field, Qt::Key_F5);
    QVERIFY(refused);
    QVERIFY(w);
    qobject_cast<QMdiSubWindow*>(w->parentWidget())->close();
    // Deletion may happen later in the event loop, so QTRY_VERIFY waits for the QPointer to become
    // null.
    QTRY_VERIFY(w.isNull());
}

void DialogKeysTest::enterInTheExportDialogSaves() {
    MER_SQLITE_GUI(gui);
    QVERIFY(gui.loginAsMaintainer());
    test::seedCodeTable(gui.db(), "Departcode", {{u"D01"_s, u"บัญชี"_s}});
    QTemporaryDir dir;
    const QString target = dir.filePath(u"departments.pdf"_s);

    QPointer<QWidget> w = gui.window().openScreen(u"Frm_departcode"_s);
    QVERIFY(w);
    bool dialogSeen = false;
    whenModal<kit::PreviewWindow>([&](kit::PreviewWindow* preview) {
        // The file dialog watcher is armed before the export action is triggered, because the
        // trigger runs the dialog modally inside the preview's own loop.
        whenModal<QFileDialog>([&](QFileDialog* dialog) {
            dialogSeen = true;
            // Uses the file name line edit inside the Qt file dialog, found by its object name
            // fileNameEdit.
            auto* name = dialog->findChild<QLineEdit*>(u"fileNameEdit"_s);
            QVERIFY(name);
            name->setFocus();
            name->setText(target);
            QTest::keyClick(name, Qt::Key_Return);
        });
        preview->findChild<QAction*>(u"ActExportPdf"_s)->trigger();
        // Export has returned by now, so the preview is rejected to let the F5 press finish.
        preview->reject();
    });
    pressIn(test::child<QLineEdit>(w, u"EdDepartcode"_s), Qt::Key_F5);
    QVERIFY2(dialogSeen, qPrintable(gui.messages().notices().join(u" | ")));
    QVERIFY(w);
    // A non-empty file at the typed path shows that Return accepted the dialog and the PDF was
    // written.
    QVERIFY(QFileInfo(target).size() > 0);
}

QTEST_MAIN(DialogKeysTest)
#include "test_dialogkeys.moc"
