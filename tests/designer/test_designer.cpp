// Frm_repimm and the report designer, driven as a user drives them: the
// screen's warnings and searches, a card designed from an empty file with
// fields dragged from the field list, saved, printed one card per customer,
// an item moved with the mouse and the move undone; files the designer must
// not open or change; every built-in template saved back without loss.

#include "cardfixture.h"
#include "support/guifixture.h"

#include "app/registration.h"
#include "designer/designerwindow.h"
#include "designer/designscene.h"
#include "kit/documentscreen.h"
#include "kit/preview/previewwindow.h"
#include "printing/layout.h"
#include "printing/pagedump.h"
#include "printing/templatelibrary.h"
#include "printing/templatereader.h"
#include "tours/repimm/repimmscreen.h"
#include "tours/repimm/services/immigration.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QGraphicsView>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QUndoStack>

using namespace Qt::StringLiterals;
using namespace mer;
using designer::BandRef;
using designer::DesignerWindow;
using designer::ObjectRef;
using printing::BandKind;
namespace im = mer::tours::immigration;

namespace {

tours::RepimmScreen* openScreen(test::GuiFixture& gui) {
    if (!test::seedCardCustomers(gui.db()) || !gui.loginAsMaintainer())
        return nullptr;
    return qobject_cast<tours::RepimmScreen*>(gui.openByMenu(u"N4"_s));
}

DesignerWindow* openDesigner() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<DesignerWindow*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

void trigger(QWidget* window, const QString& action) {
    auto* a = window->findChild<QAction*>(action);
    QVERIFY2(a, qPrintable(action));
    a->trigger();
    QCoreApplication::processEvents();
}

// Drops `expression` from the field list at `at` (millimetres) of the master band.
void dropField(DesignerWindow* d, const QString& expression, QPointF at) {
    const QPointF scenePos = d->scene()->bandOrigin({BandKind::Master}) + at;
    const QPoint pos = d->view()->mapFromScene(scenePos);
    QMimeData mime;
    mime.setData(QLatin1StringView(designer::kFieldMime), expression.toUtf8());
    QDragEnterEvent enter(pos, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(d->view()->viewport(), &enter);
    QDragMoveEvent move(pos, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(d->view()->viewport(), &move);
    QDropEvent drop(pos, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(d->view()->viewport(), &drop);
    QCoreApplication::processEvents();
}

const printing::ReportObject* objectNamed(const printing::ReportTemplate& t, const QString& name) {
    for (const BandRef& ref : designer::bandsInOrder(t))
        for (const printing::ReportObject& o : designer::findBand(t, ref)->objects)
            if (o.name == name)
                return &o;
    return nullptr;
}

QStringList texts(const printing::ReportTemplate& t) {
    QStringList out;
    for (const printing::ReportObject& o : t.master->objects)
        out << o.text;
    return out;
}

void forgetLines(printing::ReportTemplate& t) {
    for (const BandRef& ref : designer::bandsInOrder(t)) {
        printing::Band* b = designer::findBand(t, ref);
        b->line = 0;
        for (printing::ReportObject& o : b->objects)
            o.line = 0;
    }
    for (printing::Group& g : t.groups)
        g.line = 0;
    for (printing::DetailList& d : t.details)
        d.line = 0;
}

} // namespace

class DesignerTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        app::registerScreens();
        app::registerPrintTargets();
    }
    void cleanup() {
        kit::setPrintPresenter({});
        if (DesignerWindow* d = openDesigner()) {
            d->undoStack()->setClean();
            d->close();
        }
    }
    void screenWarningsAndFileChoice();
    void designSaveSearchPrintUndo();
    void editsAreUndoable();
    void foreignFilesAreLeftAlone_data();
    void foreignFilesAreLeftAlone();
    void builtInTemplatesSaveWithoutLoss();
    void builtInTemplatesShowNamedFieldsWhereTheyPrint();
    void detailListsAreBandsOfTheirOwn();
    void fieldListShowsCaptionsAndPlacesColumns();
};

void DesignerTest::screenWarningsAndFileChoice() {
    test::GuiFixture gui(u"sqlite"_s);
    QVERIFY(gui.ok());
    tours::RepimmScreen* screen = openScreen(gui);
    QVERIFY(screen);
    QCOMPARE(screen->windowTitle(), u"พิมพ์ใบเข้าเมือง"_s);
    // Right after opening, with a file named: nobody to print.
    test::typeInto(screen, u"EdReportfile"_s, u"card.xml"_s);
    test::pressKey(screen, Qt::Key_F5);
    QCOMPARE(gui.messages().notices(), QStringList{im::kNothingFound});
    // With customers found but no file, the file warning comes first; F3 too.
    gui.messages().clear();
    screen->setMode(im::SearchMode::Ends);
    test::typeInto(screen, u"EdSeek"_s, u"son"_s);
    test::pressKey(screen, Qt::Key_F7);
    QCOMPARE(screen->customerCount(), 1);
    test::child<QLineEdit>(screen, u"EdReportfile"_s)->clear();
    test::pressKey(screen, Qt::Key_F5);
    test::pressKey(screen, Qt::Key_F3);
    QCOMPARE(gui.messages().notices(), (QStringList{im::kEmptyFileWarning, im::kEmptyFileWarning}));
    QVERIFY(!openDesigner());
    // Mode 4 shows the code range instead of the text.
    screen->setMode(im::SearchMode::CodeRange);
    QVERIFY(test::child<QWidget>(screen, u"EdCodebegin"_s)->isVisibleTo(screen));
    QVERIFY(!test::child<QWidget>(screen, u"EdSeek"_s)->isVisibleTo(screen));
    // A cancelled file dialog puts back the file chosen before, over what was typed.
    screen->takeChosenFile(u"/data/a.xml"_s);
    test::typeInto(screen, u"EdReportfile"_s, u"/data/typed.xml"_s);
    screen->takeChosenFile(QString());
    QCOMPARE(test::child<QLineEdit>(screen, u"EdReportfile"_s)->text(), u"/data/a.xml"_s);
    // F6 empties everything.
    test::pressKey(screen, Qt::Key_F6);
    QCOMPARE(screen->customerCount(), 0);
    QCOMPARE(test::child<QLineEdit>(screen, u"EdReportfile"_s)->text(), QString());
    QCOMPARE(screen->mode(), im::SearchMode::Begins);
}

void DesignerTest::designSaveSearchPrintUndo() {
    test::GuiFixture gui(u"sqlite"_s);
    QVERIFY(gui.ok());
    tours::RepimmScreen* screen = openScreen(gui);
    QVERIFY(screen);
    QTemporaryDir dir;
    const QString file = dir.filePath(u"card.xml"_s);
    test::typeInto(screen, u"EdReportfile"_s, file);
    test::pressKey(screen, Qt::Key_F3);
    DesignerWindow* d = openDesigner();
    QVERIFY(d);
    QVERIFY(QTest::qWaitForWindowExposed(d));
    QVERIFY(!QFileInfo::exists(file)); // a new design writes nothing until saved
    QVERIFY(d->reportTemplate().master);

    // A title: a text placed from the toolbar, its words typed in the panel.
    trigger(d, u"ActInsertText"_s);
    QCOMPARE(d->selection().size(), size_t(1));
    test::typeInto(d, u"EdText"_s, u"IMMIGRATION CARD"_s);
    test::pressKey(d, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(d->reportTemplate().master->objects.at(0).text, u"IMMIGRATION CARD"_s);

    // The English names, the birthday variables, the passport and its expiry
    // dragged from the field list.
    const QStringList fields{u"[frxDBDataset.\"Arfirstname\"]"_s,
                             u"[frxDBDataset.\"Arfamilyname\"]"_s,
                             u"[dd]"_s,
                             u"[mm]"_s,
                             u"[yyyy]"_s,
                             u"[frxDBDataset.\"Passportno\"]"_s,
                             u"[frxDBDataset.\"Passportexpire\"]"_s};
    QVERIFY(d->fieldList()->findItems(u"วันหมดอายุหนังสือเดินทาง (Passportexpire)"_s, Qt::MatchRecursive).size() ==
            1);
    QVERIFY(d->fieldList()->findItems(u"yy"_s, Qt::MatchRecursive).size() == 1);
    for (int i = 0; i < fields.size(); ++i)
        dropField(d, fields.at(i), QPointF(5 + 45 * (i % 3), 10 + 10 * (i / 3)));
    QCOMPARE(texts(d->reportTemplate()).mid(1), fields);
    const printing::ReportObject* dropped = objectNamed(d->reportTemplate(), u"Text2"_s);
    QVERIFY(dropped);
    QCOMPARE(dropped->geometry.topLeft(), QPointF(5, 10));

    // A frame around it all.
    trigger(d, u"ActInsertRect"_s);
    QCOMPARE(d->reportTemplate().master->objects.back().kind, printing::ObjectKind::Rectangle);

    trigger(d, u"ActSave"_s);
    QVERIFY(!d->isModified());
    auto saved = printing::readTemplateFile(file);
    QVERIFY2(saved.ok(), qPrintable(saved.error()));
    QCOMPARE(texts(saved.value()), texts(d->reportTemplate()));

    // Search C001 to C010 and print: one card each, in code order.
    screen->setMode(im::SearchMode::CodeRange);
    test::typeInto(screen, u"EdCodebegin"_s, u"C001"_s);
    test::typeInto(screen, u"EdCodeend"_s, u"C010"_s);
    // The designer stays open beside the screen; the user clicks the buttons.
    QTest::mouseClick(test::child<QPushButton>(screen, u"BtnFind"_s), Qt::LeftButton);
    QCOMPARE(screen->customerCount(), 3);
    QList<printing::PrintJob> printed;
    kit::setPrintPresenter([&](QWidget*, const printing::PrintJob& job) { printed << job; });
    QTest::mouseClick(test::child<QPushButton>(screen, u"BtnPrint"_s), Qt::LeftButton);
    QCOMPARE(gui.messages().notices(), QStringList());
    QCOMPARE(printed.size(), 1);
    auto doc = printing::layoutReport(printed.front());
    QVERIFY2(doc.ok(), qPrintable(doc.error()));
    const QString pages = printing::dumpPages(*doc);
    for (const QString& expected : {u"IMMIGRATION CARD"_s, u"Somchai"_s, u"Jaidee"_s, u"1980"_s, u"PC001"_s,
                                    u"02/04/2573"_s, u"Johnson"_s})
        QVERIFY2(pages.contains(expected), qPrintable(expected + u" not in\n"_s + pages));
    QVERIFY(pages.indexOf(u"Somchai"_s) < pages.indexOf(u"Johnson"_s));

    // The designer's preview shows the customers found, one card each.
    QString previewed;
    QTimer::singleShot(0, this, [&] {
        if (auto* preview = qobject_cast<kit::PreviewWindow*>(QApplication::activeModalWidget())) {
            previewed = printing::dumpPages(preview->document());
            preview->reject();
        }
    });
    trigger(d, u"ActPreview"_s);
    QCOMPARE(previewed.count(u"PC0"_s), 3);
    QVERIFY(previewed.contains(u"Johnson"_s));

    // Move the title with the mouse, then undo the move, and save again.
    const printing::ReportObject before = d->reportTemplate().master->objects.at(0);
    const QPointF origin = d->scene()->bandOrigin({BandKind::Master});
    const QPoint from = d->view()->mapFromScene(origin + before.geometry.center());
    const QPoint to = d->view()->mapFromScene(origin + before.geometry.center() + QPointF(20, 15));
    QTest::mousePress(d->view()->viewport(), Qt::LeftButton, {}, from);
    // A move with the button held, as a drag sends it.
    QMouseEvent drag(QEvent::MouseMove, QPointF(to), d->view()->viewport()->mapToGlobal(QPointF(to)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(d->view()->viewport(), &drag);
    QTest::mouseRelease(d->view()->viewport(), Qt::LeftButton, {}, to);
    QCoreApplication::processEvents();
    QCOMPARE(d->reportTemplate().master->objects.at(0).geometry.topLeft(),
             before.geometry.topLeft() + QPointF(20, 15));
    QVERIFY(d->isModified());
    trigger(d, u"ActUndo"_s);
    QCOMPARE(d->reportTemplate().master->objects.at(0).geometry, before.geometry);
    trigger(d, u"ActSave"_s);
    auto again = printing::readTemplateFile(file);
    QVERIFY(again.ok());
    QCOMPARE(again->master->objects.at(0).geometry, before.geometry);
    QCOMPARE(texts(again.value()), texts(d->reportTemplate()));

    // An unsaved change: "cancel" keeps the designer open with it, "save"
    // stores it. Closing the screen closes its designer, which asks first.
    trigger(d, u"ActInsertLine"_s);
    gui.messages().answerSave({kit::SaveAnswer::Cancel, kit::SaveAnswer::Save});
    QVERIFY(!d->close());
    QVERIFY(d->isModified());
    screen->closeScreen();
    QCoreApplication::processEvents();
    QVERIFY(!openDesigner());
    QCOMPARE(gui.messages().questions().size(), 2);
    QCOMPARE(printing::readTemplateFile(file)->master->objects.back().kind, printing::ObjectKind::Line);
}

void DesignerTest::editsAreUndoable() {
    QTemporaryDir dir;
    designer::DesignContext context;
    context.sources.push_back({u"frxDBDataset"_s, {u"Arcode"_s}});
    QString error;
    DesignerWindow* d = DesignerWindow::openFile(dir.filePath(u"x.xml"_s), context, nullptr, &error);
    QVERIFY(d);
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    const printing::ReportTemplate empty = d->reportTemplate();
    d->insertObject(printing::ObjectKind::Text);
    d->insertObject(printing::ObjectKind::Line);
    QCOMPARE(d->reportTemplate().master->objects.size(), size_t(2));
    // Ctrl+Tab walks the objects from the keyboard.
    d->select({});
    QTest::keyClick(d->view(), Qt::Key_Tab, Qt::ControlModifier);
    QVERIFY(d->selection() == (std::vector<ObjectRef>{{{BandKind::Master}, 0}}));
    QTest::keyClick(d->view(), Qt::Key_Tab, Qt::ControlModifier);
    QVERIFY(d->selection() == (std::vector<ObjectRef>{{{BandKind::Master}, 1}}));
    // Both selected, moved with the arrow keys and resized with Shift.
    d->select({{{BandKind::Master}, 0}, {{BandKind::Master}, 1}});
    d->view()->setFocus();
    QTest::keyClick(d->view(), Qt::Key_Right);
    QTest::keyClick(d->view(), Qt::Key_Down, Qt::ShiftModifier);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    const auto& moved = d->reportTemplate().master->objects;
    QCOMPARE(moved.at(0).geometry, QRectF(1, 0, 40, 7));
    QCOMPARE(moved.at(1).geometry.topLeft(), QPointF(1, 0));
    // A property changed for both at once.
    test::child<QDoubleSpinBox>(d, u"EdY"_s)->setValue(4);
    QCOMPARE(d->reportTemplate().master->objects.at(1).geometry.y(), 4.0);
    QCOMPARE(d->reportTemplate().master->objects.at(0).geometry.y(), 4.0);
    // Copy, paste, delete.
    trigger(d, u"ActCopy"_s);
    trigger(d, u"ActPaste"_s);
    QCOMPARE(d->reportTemplate().master->objects.size(), size_t(4));
    QCOMPARE(d->reportTemplate().master->objects.at(2).geometry.topLeft(), QPointF(3, 6));
    QCOMPARE(d->reportTemplate().master->objects.at(2).name, u"Text2"_s);
    trigger(d, u"ActDelete"_s);
    QCOMPARE(d->reportTemplate().master->objects.size(), size_t(2));
    // Every step comes back off the stack, to the empty template.
    while (d->undoStack()->canUndo())
        trigger(d, u"ActUndo"_s);
    QVERIFY(d->reportTemplate() == empty);
    trigger(d, u"ActRedo"_s);
    QCOMPARE(d->reportTemplate().master->objects.size(), size_t(1));

    // The handle at the lower right corner resizes with the mouse.
    d->select({{{BandKind::Master}, 0}});
    const QPointF origin = d->scene()->bandOrigin({BandKind::Master});
    const QRectF g = d->reportTemplate().master->objects.at(0).geometry;
    const QPoint handle = d->view()->mapFromScene(origin + g.bottomRight());
    const QPoint to = d->view()->mapFromScene(origin + g.bottomRight() + QPointF(10, 4));
    QTest::mousePress(d->view()->viewport(), Qt::LeftButton, {}, handle);
    QMouseEvent drag(QEvent::MouseMove, QPointF(to), d->view()->viewport()->mapToGlobal(QPointF(to)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(d->view()->viewport(), &drag);
    QTest::mouseRelease(d->view()->viewport(), Qt::LeftButton, {}, to);
    QCoreApplication::processEvents();
    QCOMPARE(d->reportTemplate().master->objects.at(0).geometry,
             QRectF(g.topLeft(), g.size() + QSizeF(10, 4)));

    // The band's lower edge is dragged to make it taller; undo takes it back.
    const double height = d->reportTemplate().master->height;
    const QPointF edge = origin + QPointF(150, height);
    const QPoint edgeAt = d->view()->mapFromScene(edge);
    const QPoint lower = d->view()->mapFromScene(edge + QPointF(0, 12));
    QTest::mousePress(d->view()->viewport(), Qt::LeftButton, {}, edgeAt);
    QMouseEvent pull(QEvent::MouseMove, QPointF(lower), d->view()->viewport()->mapToGlobal(QPointF(lower)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(d->view()->viewport(), &pull);
    QTest::mouseRelease(d->view()->viewport(), Qt::LeftButton, {}, lower);
    QCoreApplication::processEvents();
    QCOMPARE(d->reportTemplate().master->height, height + 12);
    trigger(d, u"ActUndo"_s);
    QCOMPARE(d->reportTemplate().master->height, height);
    d->undoStack()->setClean();
    d->close();
}

void DesignerTest::foreignFilesAreLeftAlone_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("place");
    QTest::newRow("another program's report")
        << QByteArray("<?xml version=\"1.0\"?>\n<TfrxReport Version=\"6\"/>") << u"line 2"_s;
    QTest::newRow("damaged") << QByteArray("<report>\n<master height=\"x\"/>\n</report>") << u"line 2"_s;
    QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10) << u"line 1"_s;
}

void DesignerTest::foreignFilesAreLeftAlone() {
    QFETCH(QByteArray, content);
    QFETCH(QString, place);
    QTemporaryDir dir;
    const QString file = dir.filePath(u"foreign.fr3"_s);
    QVERIFY(test::writeFile(file, content));
    QString error;
    QVERIFY(!DesignerWindow::openFile(file, {}, nullptr, &error));
    QVERIFY2(error.contains(file) && error.contains(place), qPrintable(error));
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), content);

    // Through the screen: the message, no designer.
    test::GuiFixture gui(u"sqlite"_s);
    QVERIFY(gui.ok());
    tours::RepimmScreen* screen = openScreen(gui);
    QVERIFY(screen);
    test::typeInto(screen, u"EdReportfile"_s, file);
    test::pressKey(screen, Qt::Key_F3);
    QVERIFY(!openDesigner());
    QCOMPARE(gui.messages().notices().size(), 1);
    QVERIFY(gui.messages().notices().first().contains(file));
}

void DesignerTest::builtInTemplatesSaveWithoutLoss() {
    QTemporaryDir dir;
    const QStringList names = printing::builtInTemplates();
    QVERIFY(names.contains(u"saletour.xml"_s));
    for (const QString& name : names) {
        auto loaded = printing::loadBuiltInTemplate(name);
        QVERIFY2(loaded.ok(), qPrintable(loaded.error()));
        const QString path = dir.filePath(name);
        auto* d = new DesignerWindow(loaded.value(), path, {});
        QVERIFY2(d->save(), qPrintable(name));
        delete d;
        auto back = printing::readTemplateFile(path);
        QVERIFY2(back.ok(), qPrintable(back.error()));
        printing::ReportTemplate a = loaded.value();
        printing::ReportTemplate b = back.value();
        forgetLines(a);
        forgetLines(b);
        QVERIFY2(a == b, qPrintable(name));
    }
}

// Every built-in template as the designer shows it: each field where it
// prints, in each band no field over another (the clerk could not pick one
// out), and none of the generic cells H1, C1 ... that stand for a different
// column in each list.
void DesignerTest::builtInTemplatesShowNamedFieldsWhereTheyPrint() {
    static const QRegularExpression generic(u"^[HC]\\d+$"_s);
    static const QRegularExpression genericColumn(u"\\.\\s*\"?[HC]\\d+\"?\\s*\\]"_s);
    QTemporaryDir dir;
    QStringList faults;
    const QStringList names = printing::builtInTemplates();
    QVERIFY(names.contains(u"costsheet.xml"_s) && names.contains(u"package.xml"_s));
    for (const QString& name : names) {
        auto loaded = printing::loadBuiltInTemplate(name);
        QVERIFY2(loaded.ok(), qPrintable(loaded.error()));
        DesignerWindow d(loaded.value(), dir.filePath(name), {});
        for (const BandRef& band : designer::bandsInOrder(d.reportTemplate())) {
            std::vector<designer::ObjectItem*> fields;
            for (int i = 0; i < int(designer::findBand(d.reportTemplate(), band)->objects.size()); ++i) {
                designer::ObjectItem* item = d.scene()->itemOf({band, i});
                QVERIFY2(item, qPrintable(name));
                const printing::ReportObject& o = designer::findBand(d.reportTemplate(), band)->objects[i];
                if (o.kind != printing::ObjectKind::Text && o.kind != printing::ObjectKind::Picture)
                    continue;
                const QString who = u"%1, %2: %3"_s.arg(name, designer::bandCaption(band), o.name);
                if (generic.match(o.name).hasMatch() || genericColumn.match(o.text).hasMatch())
                    faults << who + u" is a generic cell"_s;
                if (item->geometryMm() != o.geometry)
                    faults << who + u" is shown at %1, %2, it prints at %3, %4"_s.arg(item->geometryMm().x())
                                        .arg(item->geometryMm().y())
                                        .arg(o.geometry.x())
                                        .arg(o.geometry.y());
                for (designer::ObjectItem* other : fields) {
                    const QRectF common = item->geometryMm().intersected(other->geometryMm());
                    if (common.width() > 0.01 && common.height() > 0.01)
                        faults << who + u" lies over "_s + other->objectName();
                }
                fields.push_back(item);
            }
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

// The field list names each column by its caption on the screens, the column
// beside it; what it places is the column's expression, as before.
void DesignerTest::fieldListShowsCaptionsAndPlacesColumns() {
    QTemporaryDir dir;
    designer::DesignContext context;
    context.sources.push_back({u"Costdetail"_s, {u"Costcode"_s, u"Amountcost"_s, u"Sortkey"_s}});
    context.sources.push_back({u"frxDBDataset"_s, {u"arcode"_s, u"Amountcost"_s}});
    QString error;
    DesignerWindow* d = DesignerWindow::openFile(dir.filePath(u"x.xml"_s), context, nullptr, &error);
    QVERIFY(d);
    struct Case {
        QString shown;
        QString expression;
    };
    const Case cases[] = {
        {u"รหัสค่าใช้จ่าย (Costcode)"_s, u"[Costdetail.\"Costcode\"]"_s},
        // The cost sheet's own caption; elsewhere the column's.
        {u"รวมเงิน (Amountcost)"_s, u"[Costdetail.\"Amountcost\"]"_s},
        {u"รวมต้นทุน (Amountcost)"_s, u"[frxDBDataset.\"Amountcost\"]"_s},
        // Without regard to case, as the column came from the database.
        {u"รหัสลูกค้า (arcode)"_s, u"[frxDBDataset.\"arcode\"]"_s},
        // A column no screen shows keeps its bare name.
        {u"Sortkey"_s, u"[Costdetail.\"Sortkey\"]"_s},
    };
    for (const Case& c : cases) {
        const QList<QTreeWidgetItem*> found = d->fieldList()->findItems(c.shown, Qt::MatchRecursive);
        QVERIFY2(found.size() == 1, qPrintable(c.shown));
        QTreeWidgetItem* item = found.first();
        QCOMPARE(item->data(0, Qt::UserRole).toString(), c.expression);
        // Dragged: the expression is what the drag carries.
        const QModelIndex index = d->fieldList()->indexFromItem(item);
        std::unique_ptr<QMimeData> mime(d->fieldList()->model()->mimeData({index}));
        QVERIFY(mime);
        QCOMPARE(QString::fromUtf8(mime->data(QLatin1StringView(designer::kFieldMime))), c.expression);
        // Double-clicked: a field with the expression lands in the master band.
        emit d->fieldList()->itemActivated(item, 0);
        QCOMPARE(d->reportTemplate().master->objects.back().text, c.expression);
    }
    d->undoStack()->setClean();
    d->close();
}

// A list of its own: added over a source no band repeats yet, shown as
// header, row and footer in print order, its source edited in the panel,
// removed whole with its row band.
void DesignerTest::detailListsAreBandsOfTheirOwn() {
    QTemporaryDir dir;
    designer::DesignContext context;
    context.sources.push_back({u"frxDBDataset"_s, {u"Docno"_s}});
    context.sources.push_back({u"Costdetail"_s, {u"Costcode"_s}});
    QString error;
    DesignerWindow* d = DesignerWindow::openFile(dir.filePath(u"x.xml"_s), context, nullptr, &error);
    QVERIFY(d);
    d->addBand(BandKind::Detail);
    QCOMPARE(d->reportTemplate().details.size(), size_t(1));
    QCOMPARE(d->reportTemplate().details[0].source, u"Costdetail"_s);
    const BandRef header{BandKind::DetailHeader, -1, 0}, row{BandKind::Detail, -1, 0},
        footer{BandKind::DetailFooter, -1, 0};
    QVERIFY(designer::bandsInOrder(d->reportTemplate()) ==
            (std::vector<BandRef>{{BandKind::Master}, header, row, footer}));
    QCOMPARE(designer::bandCaption(row, u"Costdetail"_s), u"รายการย่อย Costdetail"_s);
    // A field placed in the row band, the list's source changed in the panel.
    d->insertField(u"[Costdetail.\"Costcode\"]"_s, row, QPointF(2, 0));
    QCOMPARE(d->reportTemplate().details[0].band.objects.at(0).text, u"[Costdetail.\"Costcode\"]"_s);
    d->scene()->setCurrentBand(row);
    d->select({});
    auto* source = test::child<QLineEdit>(d, u"EdSource"_s);
    QVERIFY(source->isEnabled());
    QCOMPARE(source->text(), u"Costdetail"_s);
    source->setText(u"Pricedetail"_s);
    emit source->editingFinished();
    QCOMPARE(d->reportTemplate().details[0].source, u"Pricedetail"_s);
    QCOMPARE(d->reportTemplate().masterSource, u"frxDBDataset"_s);
    // Saved and read back as it stands.
    QVERIFY(d->save());
    auto saved = printing::readTemplateFile(d->path());
    QVERIFY2(saved.ok(), qPrintable(saved.error()));
    QCOMPARE(saved->details.size(), size_t(1));
    QCOMPARE(saved->details[0].band.objects.size(), size_t(1));
    // Removing the header keeps the list; removing its row band removes it.
    printing::ReportTemplate t = d->reportTemplate();
    designer::removeBand(t, header);
    QVERIFY(!t.details[0].header && t.details[0].footer);
    designer::removeBand(t, row);
    QVERIFY(t.details.empty());
    d->undoStack()->setClean();
    d->close();
}

QTEST_MAIN(DesignerTest)
#include "test_designer.moc"
