/*
 * The report designer's main window: it keeps the template being edited in m_template, draws it in
 * a DesignScene through a view scaled to millimetres, and places a field list and a PropertyPanel
 * on either side. Every edit, from a tool bar action, the panel or a drag in the scene, is made on
 * a copy of m_template and pushed as a Snapshot. Pushing runs the Snapshot's redo, which hands the
 * copy to setTemplate, so the scene is rebuilt from each new state and undo restores an earlier
 * one the same way. The undo stack's clean state decides whether there is anything to save, and
 * saving marks it clean again. openFile builds the window, and runModal shows it and waits until
 * it has closed and deleted itself.
 */
#include "designer/designerwindow.h"

#include "designer/designscene.h"
#include "designer/propertypanel.h"
#include "kit/messages.h"
#include "kit/preview/previewwindow.h"
#include "printing/templatelibrary.h"
#include "printing/templatereader.h"

#include <QAction>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsView>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUndoStack>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace mer::designer {

namespace {

// Scene units are millimetres, and the view's base transform draws one millimetre as 3.2 pixels,
// so a 210 mm wide page is 672 pixels across before zooming.
constexpr double kPixelsPerMm = 3.2;

} // namespace

// One step of the undo stack: the whole template before and after. Templates
// are a few kilobytes, so a copy is simpler and safer than an inverse of
// every kind of edit.
class Snapshot : public QUndoCommand {
public:
    // Both templates and both selections are taken by value and moved in. Each step therefore owns
    // full copies that later edits to the window cannot change.
    Snapshot(DesignerWindow* window, const QString& what, ReportTemplate before, ReportTemplate after,
             std::vector<ObjectRef> selBefore, std::vector<ObjectRef> selAfter)
        : QUndoCommand(what)
        , m_window(window)
        , m_before(std::move(before))
        , m_after(std::move(after))
        , m_selBefore(std::move(selBefore))
        , m_selAfter(std::move(selAfter)) {}
    // QUndoStack::push calls redo at once, so this line is also what first puts an edit in place,
    // not only what repeats it after an undo.
    void redo() override { m_window->setTemplate(m_after, m_selAfter); }
    void undo() override { m_window->setTemplate(m_before, m_selBefore); }

private:
    // The undo stack is a child of the window and owns its commands, so a step cannot outlive the
    // window it points to.
    DesignerWindow* m_window;
    ReportTemplate m_before, m_after;
    std::vector<ObjectRef> m_selBefore, m_selAfter;
};

// An existing file that cannot be read gives nullptr and, when `error` is given, a message with
// the reader's reason, and the file is left untouched. A path that does not exist yet gets a new
// template named after the file.
DesignerWindow* DesignerWindow::openFile(const QString& path, DesignContext context, QWidget* parent,
                                         QString* error) {
    ReportTemplate report;
    if (QFileInfo::exists(path)) {
        auto read = printing::readTemplateFile(path);
        if (!read) {
            if (error)
                *error =
                    u"แฟ้ม \"%1\" ไม่ใช่แบบฟอร์มรายงานของโปรแกรม หรือเสียหาย จึงไม่ได้เปิด และไม่ได้แก้ไขแฟ้ม\n%2"_s.arg(
                        path, read.error());
            return nullptr;
        }
        report = std::move(read).value();
    } else {
        // With no sources in the context the new master band repeats kDefaultSource. Otherwise it
        // repeats the first source offered, for example "Orders" when that is the first alias.
        const QString source = context.sources.empty() ? kDefaultSource : context.sources.front().alias;
        report = newTemplate(QFileInfo(path).fileName(), source);
    }
    return new DesignerWindow(std::move(report), path, std::move(context), parent);
}

DesignerWindow::DesignerWindow(ReportTemplate report, QString path, DesignContext context, QWidget* parent)
    : QMainWindow(parent)
    , m_template(std::move(report))
    , m_path(std::move(path))
    , m_context(std::move(context)) {
    setObjectName(u"Frm_designer"_s);
    // The window deletes itself when closed, and runModal's event loop ends on the resulting
    // destroyed signal.
    setAttribute(Qt::WA_DeleteOnClose);
    // With a parent the designer still opens as its own top-level window rather than inside the
    // parent.
    if (parent)
        setWindowFlag(Qt::Window);
    m_undo = new QUndoStack(this);
    m_scene = new DesignScene(this);
    m_view = new QGraphicsView(m_scene, this);
    m_view->setObjectName(u"DesignView"_s);
    m_view->setDragMode(QGraphicsView::RubberBandDrag);
    // A rubber band selects every object it touches, not only the ones it fully encloses.
    m_view->setRubberBandSelectionMode(Qt::IntersectsItemShape);
    m_view->setAcceptDrops(true);
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setTransform(QTransform::fromScale(kPixelsPerMm, kPixelsPerMm));
    m_view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_panel = new PropertyPanel(this);
    // buildFieldList creates m_fields, and this must run before the widget is added to the left
    // column below.
    buildFieldList();

    auto* splitter = new QSplitter(this);
    auto* left = new QWidget(splitter);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    auto* fieldsLabel = new QLabel(u"ฟิลด์และตัวแปร (ลากไปวาง หรือดับเบิลคลิก)"_s, left);
    fieldsLabel->setWordWrap(true);
    leftLayout->addWidget(fieldsLabel);
    leftLayout->addWidget(m_fields);
    splitter->addWidget(left);
    splitter->addWidget(m_view);
    splitter->addWidget(m_panel);
    // Only the view, at index 1, takes extra width when the window grows. The field list starts at
    // 180 pixels and the panel at its minimum width, and the panel cannot be collapsed away.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({180, 700, m_panel->minimumWidth()});
    splitter->setCollapsible(2, false);
    setCentralWidget(splitter);
    buildActions();

    // Moves and resizes dragged in the scene reach the template only through takeSceneChanges, as
    // one undo step per edit signal.
    connect(m_scene, &DesignScene::edited, this, &DesignerWindow::takeSceneChanges);
    connect(m_scene, &DesignScene::selectionChanged, this, &DesignerWindow::showSelection);
    connect(m_scene, &DesignScene::currentBandChanged, this, &DesignerWindow::showSelection);
    connect(m_scene, &DesignScene::fieldDropped, this, &DesignerWindow::insertField);
    connect(m_scene, &DesignScene::bandResized, this, [this](const BandRef& band, double height) {
        edit(u"ความสูงแถบ"_s, [&](ReportTemplate& t) {
            if (printing::Band* b = findBand(t, band))
                b->height = std::round(height * 10) / 10;
        });
    });
    connect(m_panel, &PropertyPanel::objectsEdited, this,
            [this](const QString& what, const std::function<void(ReportObject&)>& change) {
                // The selection is read once, before the edit. The panel's change then runs on
                // each selected object still found in the copy, and refs that no longer resolve
                // are skipped.
                const std::vector<ObjectRef> selected = selection();
                edit(what, [&](ReportTemplate& t) {
                    for (const ObjectRef& ref : selected)
                        if (ReportObject* o = findObject(t, ref))
                            change(*o);
                });
            });
    connect(m_panel, &PropertyPanel::bandEdited, this,
            [this](const QString& what, const std::function<void(printing::Band&)>& change) {
                // Band properties apply to the band targetBand picks. With no band at all the edit
                // is dropped.
                const auto band = targetBand();
                if (!band)
                    return;
                edit(what, [&](ReportTemplate& t) {
                    if (printing::Band* b = findBand(t, *band))
                        change(*b);
                });
            });
    connect(m_panel, &PropertyPanel::reportEdited, this, &DesignerWindow::edit);
    // The caption's " *" follows the stack's clean state, which changes on save, on undo back to
    // the saved step, and on the first edit after it.
    connect(m_undo, &QUndoStack::cleanChanged, this, &DesignerWindow::updateCaption);

    // The first build of the scene passes through setTemplate but not through the undo stack, so
    // the window opens clean.
    setTemplate(m_template, {});
    updateCaption();
    resize(1300, 720);
    m_view->setFocus();
}

DesignerWindow::~DesignerWindow() {
    // The scene, the panel and the undo stack are children: QWidget deletes
    // them after this destructor has run, and the scene announces its cleared
    // selection as it goes. Nothing of this window may answer by then.
    for (QObject* sender : std::initializer_list<QObject*>{m_scene, m_panel, m_undo})
        if (sender)
            sender->disconnect(this);
}

void DesignerWindow::buildActions() {
    auto* bar = addToolBar(u"ออกแบบ"_s);
    bar->setObjectName(u"DesignerToolBar"_s);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Builds one tool bar action. A key, when given, works anywhere in this window and is shown in
    // the tool tip in the platform's own notation.
    auto action = [this, bar](const QString& name, const QString& text, const QKeySequence& key,
                              std::function<void()> run) {
        auto* a = new QAction(text, this);
        a->setObjectName(name);
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WindowShortcut);
            a->setToolTip(u"%1 (%2)"_s.arg(text, key.toString(QKeySequence::NativeText)));
        }
        connect(a, &QAction::triggered, this, std::move(run));
        bar->addAction(a);
        return a;
    };
    action(u"ActSave"_s, u"บันทึก"_s, QKeySequence::Save, [this] { save(); });
    action(u"ActSaveAs"_s, u"บันทึกเป็น"_s, {}, [this] {
        const QString path =
            QFileDialog::getSaveFileName(this, u"บันทึกเป็น"_s, m_path, u"Report files (*.xml)"_s);
        if (!path.isEmpty())
            saveAs(path);
    });
    action(u"ActPreview"_s, u"ดูตัวอย่าง"_s, QKeySequence(Qt::Key_F5), [this] { preview(); });
    bar->addSeparator();
    // Undo and redo keep their short captions on the tool bar, so that the
    // bar does not grow with the step's name and push "ปิด" out of sight;
    // the step they undo or redo is their hint.
    const auto stepAction = [this, bar](const QString& name, const QString& caption, bool undoing) {
        auto* a = new QAction(caption, this);
        a->setObjectName(name);
        // The enabled state is set here because the can-undo and can-redo signals below only
        // report later changes.
        a->setEnabled(undoing ? m_undo->canUndo() : m_undo->canRedo());
        connect(a, &QAction::triggered, m_undo, undoing ? &QUndoStack::undo : &QUndoStack::redo);
        connect(m_undo, undoing ? &QUndoStack::canUndoChanged : &QUndoStack::canRedoChanged, a,
                &QAction::setEnabled);
        connect(m_undo, undoing ? &QUndoStack::undoTextChanged : &QUndoStack::redoTextChanged, a,
                [a, caption](const QString& step) {
                    a->setToolTip(step.isEmpty() ? caption : caption + u" "_s + step);
                });
        bar->addAction(a);
        return a;
    };
    stepAction(u"ActUndo"_s, u"ย้อนกลับ"_s, true)->setShortcut(QKeySequence::Undo);
    // Redo answers both the platform's redo key and Ctrl+Y.
    stepAction(u"ActRedo"_s, u"ทำซ้ำ"_s, false)
        ->setShortcuts({QKeySequence::Redo, QKeySequence(Qt::CTRL | Qt::Key_Y)});
    action(u"ActCopy"_s, u"คัดลอก"_s, QKeySequence::Copy, [this] { copySelected(); });
    action(u"ActPaste"_s, u"วาง"_s, QKeySequence::Paste, [this] { paste(); });
    action(u"ActDelete"_s, u"ลบ"_s, QKeySequence::Delete, [this] { deleteSelected(); });
    bar->addSeparator();
    action(u"ActInsertText"_s, u"ข้อความ"_s, QKeySequence(Qt::CTRL | Qt::Key_T),
           [this] { insertObject(ObjectKind::Text); });
    action(u"ActInsertLine"_s, u"เส้น"_s, QKeySequence(Qt::CTRL | Qt::Key_L),
           [this] { insertObject(ObjectKind::Line); });
    action(u"ActInsertRect"_s, u"กรอบ"_s, QKeySequence(Qt::CTRL | Qt::Key_R),
           [this] { insertObject(ObjectKind::Rectangle); });
    action(u"ActInsertRoundRect"_s, u"กรอบมุมมน"_s, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R),
           [this] { insertObject(ObjectKind::Rectangle, true); });
    action(u"ActInsertPicture"_s, u"รูปภาพ"_s, QKeySequence(Qt::CTRL | Qt::Key_I),
           [this] { insertObject(ObjectKind::Picture); });
    // From the keyboard: the next object down the page, then the arrows move it.
    action(u"ActSelectNext"_s, u"ชิ้นถัดไป"_s, QKeySequence(Qt::CTRL | Qt::Key_Tab), [this] { selectNext(); });
    bar->addSeparator();

    auto* bands = new QMenu(this);
    // The plain bands use the captions the rest of the designer shows. The group and detail
    // entries get their own wording because each adds a set of bands.
    const std::pair<BandKind, QString> kinds[] = {
        {BandKind::Title, bandCaption({BandKind::Title})},
        {BandKind::PageHeader, bandCaption({BandKind::PageHeader})},
        {BandKind::GroupHeader, u"กลุ่ม (ส่วนหัวและส่วนท้าย)"_s},
        {BandKind::Master, bandCaption({BandKind::Master})},
        {BandKind::Detail, u"รายการย่อย (แหล่งข้อมูลอื่น)"_s},
        {BandKind::Summary, bandCaption({BandKind::Summary})},
        {BandKind::PageFooter, bandCaption({BandKind::PageFooter})}};
    for (const auto& entry : kinds) {
        const BandKind kind = entry.first;
        QAction* a = bands->addAction(entry.second);
        // Each menu action is named after the band kind's numeric value.
        a->setObjectName(u"ActAddBand%1"_s.arg(static_cast<int>(kind)));
        connect(a, &QAction::triggered, this, [this, kind] { addBand(kind); });
    }
    auto* addBandButton = new QToolButton(bar);
    addBandButton->setObjectName(u"BtnAddBand"_s);
    addBandButton->setText(u"เพิ่มแถบ"_s);
    addBandButton->setMenu(bands);
    addBandButton->setPopupMode(QToolButton::InstantPopup);
    bar->addWidget(addBandButton);
    action(u"ActRemoveBand"_s, u"ลบแถบ"_s, {}, [this] { removeCurrentBand(); });
    bar->addSeparator();
    // The snap action does nothing when triggered. Its check mark holds the state, and each toggle
    // passes it on to the scene.
    QAction* snap = action(u"ActSnap"_s, u"ยึดเส้นตาราง"_s, {}, [] {});
    snap->setCheckable(true);
    snap->setChecked(true);
    connect(snap, &QAction::toggled, this, [this](bool on) { m_scene->setSnaps(on); });
    // Zoom multiplies the view's current scale, so one zoom in followed by one zoom out (1.25 ×
    // 0.8) returns exactly to the previous scale.
    action(u"ActZoomIn"_s, u"ขยาย"_s, QKeySequence::ZoomIn, [this] { m_view->scale(1.25, 1.25); });
    action(u"ActZoomOut"_s, u"ย่อ"_s, QKeySequence::ZoomOut, [this] { m_view->scale(0.8, 0.8); });
    bar->addSeparator();
    action(u"ActClose"_s, u"ปิด"_s, QKeySequence(Qt::Key_F9), [this] { close(); });
    statusBar()->showMessage(u"Ctrl+Tab: เลือกชิ้นถัดไป  ลูกศร: เลื่อน  Shift+ลูกศร: ปรับขนาด  Ctrl+Z: ย้อนกลับ"_s);
}

// Undoing back to the step that was saved makes the template unmodified again.
bool DesignerWindow::isModified() const {
    return !m_undo->isClean();
}

void DesignerWindow::updateCaption() {
    // A built-in report is shown by its built-in name, a file-based one by its path.
    const QString what = m_context.builtInName.isEmpty() ? m_path : m_context.builtInName;
    setWindowTitle(u"ออกแบบรายงาน - %1%2"_s.arg(what, isModified() ? u" *"_s : QString()));
}

void DesignerWindow::setTemplate(const ReportTemplate& t, const std::vector<ObjectRef>& selected) {
    m_template = t;
    // Rebuilding the scene replaces its items and emits selection signals on the way. m_rebuilding
    // mutes showSelection until the scene is complete, and then the panel is updated once.
    m_rebuilding = true;
    m_scene->show(m_template, selected);
    m_rebuilding = false;
    showSelection();
}

void DesignerWindow::showSelection() {
    if (m_rebuilding)
        return;
    const std::vector<ObjectRef> selected = selection();
    // The current band follows the first selected object, so inserts and pastes go where the user
    // last selected.
    if (!selected.empty())
        m_scene->setCurrentBand(selected.front().band);
    m_panel->showSelection(m_template, selected, targetBand());
}

std::vector<ObjectRef> DesignerWindow::selection() const {
    return m_scene->selectedObjects();
}

void DesignerWindow::select(const std::vector<ObjectRef>& objects) {
    m_scene->clearSelection();
    for (const ObjectRef& ref : objects)
        if (ObjectItem* item = m_scene->itemOf(ref))
            item->setSelected(true);
}

// Falls back in order: the scene's current band if the template still has it (an undo may have
// removed it), then the master band, then the first band down the page. Nullopt only when the
// template has no bands.
std::optional<BandRef> DesignerWindow::targetBand() const {
    if (auto current = m_scene->currentBand(); current && findBand(m_template, *current))
        return current;
    if (m_template.master)
        return BandRef{BandKind::Master};
    const std::vector<BandRef> bands = bandsInOrder(m_template);
    if (bands.empty())
        return std::nullopt;
    return bands.front();
}

void DesignerWindow::edit(const QString& what, const std::function<void(ReportTemplate&)>& change) {
    ReportTemplate after = m_template;
    change(after);
    // A change that leaves the template equal pushes no step, so an edit that changes nothing
    // neither adds to undo nor marks the window modified.
    if (after == m_template)
        return;
    std::vector<ObjectRef> selected = selection();
    m_undo->push(new Snapshot(this, what, m_template, std::move(after), selected, selected));
}

void DesignerWindow::takeSceneChanges() {
    ReportTemplate after = m_template;
    // The scene writes its items' current positions and sizes into the copy.
    m_scene->collect(after);
    if (after == m_template)
        return;
    const std::vector<ObjectRef> selected = selection();
    m_undo->push(new Snapshot(this, u"ย้าย"_s, m_template, std::move(after), selected, selected));
}

void DesignerWindow::insertObject(ObjectKind kind, bool rounded) {
    const auto band = targetBand();
    if (!band) {
        kit::messages::warn(this, u"ยังไม่มีแถบให้วาง โปรดเพิ่มแถบก่อน"_s);
        return;
    }
    ReportTemplate after = m_template;
    // The name is taken from m_template before placing, and it also labels the undo step, for
    // example "เพิ่ม Text3".
    ReportObject o = newObject(m_template, kind, rounded);
    const QString what = u"เพิ่ม %1"_s.arg(o.name);
    const auto ref = placeObject(after, *band, std::move(o));
    // After the step only the new object is selected, while undo restores the selection as it was
    // before the insert.
    m_undo->push(new Snapshot(this, what, m_template, std::move(after), selection(), {*ref}));
}

void DesignerWindow::insertField(const QString& expression, const BandRef& band, const QPointF& at) {
    ReportTemplate after = m_template;
    const auto ref = placeObject(after, band, fieldObject(m_template, expression, at));
    // A drop on a band the template no longer has adds nothing.
    if (!ref)
        return;
    m_scene->setCurrentBand(band);
    m_undo->push(
        new Snapshot(this, u"เพิ่ม %1"_s.arg(expression), m_template, std::move(after), selection(), {*ref}));
}

void DesignerWindow::selectNext() {
    const std::vector<ObjectRef> selected = selection();
    // The search starts after the last selected object and wraps round to the first. With nothing
    // selected it starts from the top.
    const auto next =
        objectAfter(m_template, selected.empty() ? std::nullopt : std::optional<ObjectRef>(selected.back()));
    if (!next)
        return;
    select({*next});
    // Focus returns to the view so the arrow keys move the newly selected object.
    m_view->setFocus();
    if (ObjectItem* item = m_scene->itemOf(*next))
        m_view->ensureVisible(item);
}

void DesignerWindow::deleteSelected() {
    std::vector<ObjectRef> selected = selection();
    if (selected.empty())
        return;
    ReportTemplate after = m_template;
    removeObjects(after, selected);
    m_undo->push(new Snapshot(this, u"ลบ"_s, m_template, std::move(after), selection(), {}));
}

// The clipboard belongs to this window, not to the system, and holds copies of the objects as they
// were when copied. A new copy restarts the paste offset.
void DesignerWindow::copySelected() {
    m_clipboard.clear();
    m_pastes = 0;
    for (const ObjectRef& ref : selection())
        if (const ReportObject* o = findObject(m_template, ref))
            m_clipboard.push_back(*o);
}

void DesignerWindow::paste() {
    const auto band = targetBand();
    if (m_clipboard.empty() || !band)
        return;
    ++m_pastes;
    ReportTemplate after = m_template;
    // Each paste since the last copy lands further away: 2 mm for the first, then 4 mm, then 6 mm,
    // so repeated pastes do not cover each other.
    std::vector<ObjectRef> pasted = pasteObjects(after, *band, m_clipboard, 2 * m_pastes);
    m_undo->push(new Snapshot(this, u"วาง"_s, m_template, std::move(after), selection(), pasted));
}

void DesignerWindow::addBand(BandKind kind) {
    ReportTemplate after = m_template;
    // addBandFor fills in the group column or the detail source from the context's sources, and it
    // also adds a master band when the template has none.
    if (!addBandFor(after, kind, m_context.sources)) {
        kit::messages::warn(this, u"รายงานมีแถบ \"%1\" อยู่แล้ว"_s.arg(bandCaption({kind})));
        return;
    }
    m_undo->push(new Snapshot(this, u"เพิ่มแถบ"_s, m_template, std::move(after), selection(), {}));
}

void DesignerWindow::removeCurrentBand() {
    // Only the scene's current band is removed, never targetBand's fallback, so nothing is removed
    // unless the user has picked a band.
    const auto band = m_scene->currentBand();
    if (!band || !findBand(m_template, *band))
        return;
    if (!kit::messages::ask(this, u"ลบแถบ \"%1\" และทุกอย่างในแถบหรือไม่"_s.arg(
                                      bandCaption(*band, bandSource(m_template, *band)))))
        return;
    ReportTemplate after = m_template;
    designer::removeBand(after, *band);
    // No selection is kept on either side, because the refs of objects in later bands may point
    // elsewhere once a band is gone.
    m_undo->push(new Snapshot(this, u"ลบแถบ"_s, m_template, std::move(after), {}, {}));
}

// Save refuses while checkTemplate reports an unreadable expression. A built-in report is saved as
// an override in the data folder, and any other template to its own path.
bool DesignerWindow::save() {
    if (const QString problem = checkTemplate(m_template); !problem.isEmpty()) {
        kit::messages::warn(this, u"ยังบันทึกไม่ได้: "_s + problem);
        return false;
    }
    const Status written =
        m_context.builtInName.isEmpty()
            ? printing::saveTemplateFile(m_template, m_path)
            : printing::saveTemplateOverride(m_template, m_context.builtInName, m_context.dataFolder);
    if (!written) {
        kit::messages::error(this, written.error());
        return false;
    }
    m_undo->setClean();
    // m_saved and the saved signal record that a save happened at least once, whatever the stack's
    // state is later.
    m_saved = true;
    updateCaption();
    statusBar()->showMessage(u"บันทึกแล้ว"_s, 5000);
    emit saved();
    return true;
}

bool DesignerWindow::saveAs(const QString& path) {
    const QString before = m_path;
    const QString builtIn = m_context.builtInName;
    m_path = path;
    // Saving as a file turns a built-in report into a plain file: its built-in name is dropped and
    // the template takes the new file's name.
    m_context.builtInName.clear();
    m_template.name = QFileInfo(path).fileName();
    if (!save()) {
        // On failure the window returns to the path and built-in name it had before.
        m_path = before;
        m_context.builtInName = builtIn;
        return false;
    }
    return true;
}

void DesignerWindow::preview() {
    // Without a preview job from the context, preview does nothing.
    if (!m_context.previewJob)
        return;
    auto job = m_context.previewJob(m_template);
    if (!job) {
        kit::messages::warn(this, job.error());
        return;
    }
    if (Status shown = kit::PreviewWindow::showPreview(*job, this); !shown)
        kit::messages::warn(this, shown.error());
}

void DesignerWindow::closeEvent(QCloseEvent* event) {
    if (isModified()) {
        // Saving first closes only when the save succeeds. Cancel keeps the window open.
        switch (kit::messages::askToSave(this, u"แบบฟอร์มมีการแก้ไข ต้องการบันทึกหรือไม่"_s)) {
        case kit::SaveAnswer::Save:
            if (!save()) {
                event->ignore();
                return;
            }
            break;
        case kit::SaveAnswer::Discard:
            break;
        case kit::SaveAnswer::Cancel:
            event->ignore();
            return;
        }
    }
    event->accept();
}

// Shows the window modal to the whole application and blocks in a local event loop until the
// window is destroyed. The result says whether any save happened while it was open.
bool DesignerWindow::runModal() {
    QPointer<DesignerWindow> self(this);
    bool saved = false;
    connect(this, &DesignerWindow::saved, this, [&saved] { saved = true; });
    setWindowModality(Qt::ApplicationModal);
    show();
    QEventLoop loop;
    // The loop ends on destroyed rather than on close, because WA_DeleteOnClose deletes the window
    // once it closes.
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
    return saved;
}

} // namespace mer::designer
