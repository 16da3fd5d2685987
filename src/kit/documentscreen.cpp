/*
 * Implements the shared document frame. The constructor builds the toolbar, and subclasses then
 * declare their head fields, lists and key field through the helpers here. Head fields are kept in
 * m_fields with their kind, so head(), showHead() and clearDocument() walk one list; each control
 * maps to a column by dropping its "Ed" or "Combo" prefix. Every save and delete passes through
 * checked(), which tests the key, the empty dates, validate() and confirmStore() before the store
 * hook runs. m_storedKey and m_storedVersion tie the screen to the document it loaded or stored,
 * and m_unchanged holds a contents() snapshot that hasUnsavedChanges() compares against.
 */
#include "kit/documentscreen.h"

#include "db/catalogue.h"
#include "kit/dateedit.h"
#include "kit/grid.h"
#include "kit/lookup.h"
#include "kit/lookupnames.h"
#include "kit/messages.h"
#include "kit/numericedit.h"
#include "kit/print.h"
#include "kit/screenhost.h"
#include "kit/selectorcombo.h"
#include "kit/session.h"
#include "kit/workingset.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mer::kit {

DocumentScreen::DocumentScreen(ScreenHost& host, const QString& objectName, const QString& caption,
                               QWidget* parent)
    : Screen(host, objectName, caption, parent) {
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    auto* outer = new QVBoxLayout(this);
    // The six lambdas are the toolbar's actions in order: save as new, save changes, delete,
    // print, clear and close. They are handed to standardCommands together with the object name
    // "BtnDelete".
    QHBoxLayout* bar = commandBar(
        this, standardCommands({[this] { saveAsNew(); }, [this] { saveChanges(); },
                                [this] { deleteDocument(); }, [this] { printDocument(); },
                                [this] { clearDocument(); }, [this] { closeScreen(); }, u"BtnDelete"_s}));
    m_status = new QLabel(this);
    m_status->setObjectName(u"LabelStatus"_s);
    bar->addWidget(m_status);
    outer->addLayout(bar);
    m_body = new QVBoxLayout;
    // Stretch factor 1 gives the body all spare height, so the toolbar row keeps its natural
    // height above whatever the screen adds to body().
    outer->addLayout(m_body, 1);
}

// Makes one empty page per caption, in the captions' order. Pages are reached with tab(index) and
// laid out with pageForm.
QTabWidget* DocumentScreen::addTabs(const QStringList& captions) {
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(u"PageControl1"_s);
    for (const QString& c : captions)
        m_tabs->addTab(new QWidget(m_tabs), c);
    m_body->addWidget(m_tabs, 1);
    // A page's lists are fitted to their rows while the page is hidden, when
    // its layout does not count yet: shown, the window grows to what the page
    // needs (never past the main window's work area), so no column is cut.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] {
        // The resize is queued so that it runs after the tab switch has been processed and the
        // newly shown page counts in the frame's size hint.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // This applies only when the screen sits in a sub-window of an MDI area that is
                // not maximized; otherwise nothing is resized.
                auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
                if (!frame || !frame->mdiArea() || frame->isMaximized())
                    return;
                const QSize room = frame->mdiArea()->viewport()->size();
                // Example: a hint of 900×700 in an 800×600 viewport is bounded to 800×600. A
                // 700×500 frame then grows to 800×600, while an 850×550 frame becomes 850×600,
                // because expandedTo never shrinks either side.
                const QSize need = frame->sizeHint().boundedTo(room);
                if (need.width() > frame->width() || need.height() > frame->height())
                    frame->resize(frame->size().expandedTo(need));
            },
            Qt::QueuedConnection);
    });
    return m_tabs;
}

// The grid form comes first in the page's vertical layout, so whatever the caller adds to `layout`
// afterwards lands below the form. The FormPlacer fills `form` with `columns` label-and-field
// pairs per row.
DocumentScreen::PageForm DocumentScreen::pageForm(QWidget* page, int columns) {
    auto* layout = new QVBoxLayout(page);
    auto* form = new QGridLayout;
    layout->addLayout(form);
    return {page, layout, FormPlacer(page, form, columns)};
}

// Null before addTabs has run; after that, an index out of range gives whatever QTabWidget::widget
// returns for it, which is null.
QWidget* DocumentScreen::tab(int index) const {
    return m_tabs ? m_tabs->widget(index) : nullptr;
}

void DocumentScreen::setKeyField(QLineEdit* field, const QString& emptyWarning) {
    m_keyField = field;
    m_keyEmptyWarning = emptyWarning;
}

// Every typed field helper comes through here, so each field is registered in m_fields with its
// kind for head(), showHead() and Clear. The static_casts in the helpers expect makeControl to
// build the widget class that matches the kind.
QWidget* DocumentScreen::headField(const FieldSpec& spec) {
    QWidget* w = makeControl(spec, this);
    m_fields.append({w, spec.kind});
    return w;
}

QLineEdit* DocumentScreen::textField(const QString& name, int maxLength, bool upperCase) {
    return static_cast<QLineEdit*>(
        headField({name, upperCase ? FieldKind::UpperText : FieldKind::Text, maxLength, {}}));
}

// A decimals value of 0 gives a Whole field and any other value gives Money; the count of decimals
// itself is not passed on.
NumericEdit* DocumentScreen::numericField(const QString& name, int decimals) {
    auto* e = static_cast<NumericEdit*>(
        headField({name, decimals == 0 ? FieldKind::Whole : FieldKind::Money, 0, {}}));
    return e;
}

DateEdit* DocumentScreen::dateField(const QString& name) {
    return static_cast<DateEdit*>(headField({name, FieldKind::Date, 0, {}}));
}

SelectorCombo* DocumentScreen::selectorField(const QString& name, const QStringList& items, bool whole) {
    return static_cast<SelectorCombo*>(
        headField({name, whole ? FieldKind::ChoiceWhole : FieldKind::Choice, 0, items}));
}

namespace {

// Example: "EdArname" gives "Arname", "ComboStatus" gives "Status", and a name with neither prefix
// is used whole. The match is case-sensitive, and "Combo" is tried before "Ed".
QString columnOfControl(const QString& name) {
    for (QStringView prefix : {u"Combo", u"Ed"})
        if (name.startsWith(prefix))
            return name.mid(prefix.size());
    return name;
}

} // namespace

db::Row DocumentScreen::head() const {
    db::Row row;
    for (const auto& [w, kind] : m_fields)
        row.set(columnOfControl(w->objectName()), controlValue(w, kind));
    // The version rides along only while the key field still shows the stored key (see
    // storedVersion), so saving a renumbered document carries no version.
    if (const QVariant version = storedVersion(); version.isValid())
        row.set(QString::fromLatin1(db::kStampVersion), version);
    return row;
}

QVariant DocumentScreen::storedVersion() const {
    // Only for the document it was read with: a number typed over it names
    // another document.
    if (m_keyField && m_keyField->text().trimmed().compare(m_storedKey, Qt::CaseInsensitive) != 0)
        return {};
    return m_storedVersion;
}

void DocumentScreen::showStoredHead(const db::Row& row) {
    showHead(row);
    const QVariant version = row.value(QString::fromLatin1(db::kStampVersion));
    // The version is normalised to a 64-bit integer. A row without the stamp column leaves
    // m_storedVersion invalid, and head() then adds no version.
    m_storedVersion = version.isValid() ? QVariant(version.toLongLong()) : QVariant();
}

void DocumentScreen::showHead(const db::Row& row) {
    for (const auto& [w, kind] : std::as_const(m_fields))
        if (const QVariant v = row.value(columnOfControl(w->objectName())); v.isValid())
            setControlValue(w, kind, v);
}

void DocumentScreen::setDocumentLookup(const QString& lookupScreen, const QString& keyColumn) {
    m_documentLookup = lookupScreen;
    m_documentKey = keyColumn;
}

QToolButton* DocumentScreen::runningButton(std::function<void()> propose) {
    QToolButton* b = smallButton(this, u"BtnRunning"_s, u"R"_s, u"Running"_s);
    // The wrapper records what the key field shows after `propose` has run. saveAsNew can then
    // tell whether the number shown is still the one "R" proposed, and calling m_propose repeats
    // both steps.
    m_propose = [this, propose = std::move(propose)] {
        propose();
        m_proposedKey = m_keyField ? m_keyField->text().trimmed() : QString();
    };
    connect(b, &QToolButton::clicked, this, [this] { m_propose(); });
    return b;
}

QLineEdit* DocumentScreen::placeNumberField(FormPlacer& at, const QString& lookupScreen, const QString& tag,
                                            numbering::Kind kind) {
    QLineEdit* docno = textField(u"EdDocno"_s, 15, true);
    // The lookup and "R" buttons share one margin-free widget, so together they fill the single
    // extra slot beside the field.
    auto* buttons = new QWidget(this);
    auto* box = new QHBoxLayout(buttons);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(lookupButton(u"BtnSeekDocno"_s, lookupScreen, tag, docno));
    box->addWidget(runningButton([this, docno, kind] {
        auto p = numbering::propose(session().database(), kind);
        // On an error, the message is shown and the field is left as it was. The wrapper still
        // records whatever the field then shows as proposed.
        if (!p) {
            messages::error(this, p.error());
            return;
        }
        // Only a positive n writes the proposed number; a proposal with n of 0 leaves the field
        // untouched.
        if (p->n > 0)
            docno->setText(p->number);
    }));
    at.place(u"เลขที่เอกสาร"_s, docno, {buttons});
    setKeyField(docno);
    setDocumentLookup(lookupScreen, u"Docno"_s);
    return docno;
}

QToolButton* DocumentScreen::lookupButton(const QString& name, const QString& lookupScreen,
                                          const QString& tag, QWidget* field) {
    QToolButton* b = seekButton(this, name);
    connect(b, &QToolButton::clicked, this, [this, lookupScreen, tag] { openLookup(lookupScreen, tag); });
    // F7 in the field beside it presses it (FormPlacer links the field it is
    // placed with; `field` names one placed elsewhere).
    linkLookupButton(field, b);
    return b;
}

Grid* DocumentScreen::listGrid(const QString& table, QList<GridColumn> columns, const GridOptions& options,
                               QWidget* parent) {
    // findTable's result is dereferenced without a check, so `table` must name a catalogue table.
    // The working set is parented to the screen, not to the grid.
    auto* grid = new Grid(new WorkingSet(*db::findTable(table), this), std::move(columns), options, parent);
    grid->setObjectName(table + u"Grid"_s);
    return grid;
}

void DocumentScreen::addList(const ListDecl& declared) {
    // Works on a copy so that addCodeCells can fill in lookupScreen and lookupTag before the list
    // is stored; the connected lambda captures that completed copy.
    ListDecl list = declared;
    if (!list.codeCells.isEmpty())
        addCodeCells(list);
    m_lists.append(list);
    Grid* grid = list.grid;
    connect(grid, &Grid::lookupRequested, this, [this, list](int row, const QString& column) {
        // The grid's current cell moves to the requested cell first, so a chosen row fills that
        // line. Nothing opens when the list has no lookupScreen, and openLookup ignores an empty
        // screen name.
        list.grid->setCurrentCell(row, column);
        if (list.lookupScreen)
            openLookup(list.lookupScreen(column), list.lookupTag ? list.lookupTag(column) : objectName());
    });
}

void DocumentScreen::addCodeCells(ListDecl& list) {
    const QList<CodeCell> cells = list.codeCells;
    // Columns match case-insensitively. cellOf returns pointers into its own captured copy of the
    // cells, and each lambda that copies cellOf carries that copy along. Functions the list
    // already declares win over the ones derived here.
    const auto cellOf = [cells](const QString& column) -> const CodeCell* {
        for (const CodeCell& c : cells)
            if (c.column.compare(column, Qt::CaseInsensitive) == 0)
                return &c;
        return nullptr;
    };
    if (!list.lookupScreen)
        list.lookupScreen = [cellOf](const QString& column) {
            const CodeCell* c = cellOf(column);
            // A column without a code cell gets an empty screen name, so no lookup opens; its tag
            // falls back to the screen's object name.
            return c ? c->lookup : QString();
        };
    if (!list.lookupTag)
        list.lookupTag = [this, cellOf](const QString& column) {
            const CodeCell* c = cellOf(column);
            return c ? c->tag : objectName();
        };
    Grid* grid = list.grid;
    const std::function<void(int)> after = list.afterCode;
    // Each cell registers its lookup and tag with lookupFills, so a row chosen there is copied
    // into the grid as `copy` says, and `after` runs afterwards.
    for (const CodeCell& c : cells)
        lookupFills().cells(c.lookup, c.tag, grid, c.copy, after);
    // A code typed into a cell is checked when the working set commits the edit. Only the first
    // cell whose column matches is handled.
    connect(grid->set(), &WorkingSet::committed, this,
            [this, grid, cells, after](int row, const QString& column) {
                for (const CodeCell& c : cells) {
                    if (c.column.compare(column, Qt::CaseInsensitive) != 0)
                        continue;
                    WorkingSet* set = grid->set();
                    // Example: with copy {Name → Itemname}, a found code writes the row's Name
                    // into Itemname, while an unknown code sets Itemname to an empty string. A
                    // database error shows its message and changes nothing.
                    auto found = services::findCode(session().database(), c.table, set->text(row, column));
                    if (!found) {
                        messages::error(this, found.error());
                        return;
                    }
                    for (const auto& [from, to] : c.copy)
                        set->setValue(row, to, *found ? (*found)->value(from) : QVariant(QString()));
                    // afterCode runs for a found and an unknown code alike, but not after a
                    // database error.
                    if (after)
                        after(row);
                    return;
                }
            });
}

void DocumentScreen::recallOnLeave(QLineEdit* field, services::CodeTable table,
                                   const LookupFills::Columns& copy) {
    // Controls are looked up by object name among the screen's descendants at the moment the field
    // is left, and a pair whose control is missing is skipped. The typed text goes to findCode
    // untrimmed.
    onLeave(field, Leave::AfterEdit, [this, field, table, copy] {
        auto found = services::findCode(session().database(), table, field->text());
        if (!found) {
            messages::error(this, found.error());
            return;
        }
        for (const auto& [column, control] : copy)
            if (auto* w = findChild<QWidget*>(control))
                writeControl(w, *found ? (*found)->value(column) : QVariant(QString()));
    });
}

void DocumentScreen::codeField(QLineEdit* field, services::CodeTable table, const QString& lookup,
                               const LookupFills::Columns& copy, const QString& tag) {
    // Two paths fill the same controls: leaving the field recalls the typed code, and a row chosen
    // in `lookup` under the tag is copied with the same `copy`.
    recallOnLeave(field, table, copy);
    m_lookupFills.fields(lookup, tag.isEmpty() ? objectName() : tag, copy);
}

QLineEdit* DocumentScreen::placeCustomer(FormPlacer& at, const QString& tag, bool withMail) {
    QLineEdit* code = textField(u"EdArcode"_s, 15, true);
    at.place(u"รหัสลูกค้า"_s, code, {lookupButton(u"BtnSeekArcode"_s, lookupNames::customer, tag)});
    // Column, control, label (none: the field's second line), length and
    // the pairs of columns it spans.
    struct Particular {
        QString column, control, label;
        int maxLength, span;
    };
    QList<Particular> particulars{{u"Artitle"_s, u"EdArtitle"_s, u"คำนำหน้าชื่อ"_s, 30, 1},
                                  {u"Arname"_s, u"EdArname"_s, u"ชื่อ"_s, 80, 2},
                                  {u"Araddr1"_s, u"EdAraddr1"_s, u"ที่อยู่"_s, 100, 2},
                                  {u"Araddr2"_s, u"EdAraddr2"_s, QString(), 100, 2},
                                  {u"Artel"_s, u"EdArtel"_s, u"โทรศัพท์"_s, 30, 1},
                                  {u"Arfax"_s, u"EdArfax"_s, u"แฟกซ์"_s, 30, 1}};
    if (withMail)
        particulars.append({u"Aremail"_s, u"EdArmail"_s, u"E-Mail"_s, 80, 2});
    // The code itself heads the copy list, so a lookup row also writes the code into the field. An
    // unknown code typed in empties the code field as well as the particulars.
    LookupFills::Columns copy{{u"Arcode"_s, code->objectName()}};
    for (const Particular& p : std::as_const(particulars)) {
        at.place(p.label, textField(p.control, p.maxLength), {}, p.span);
        copy.append({p.column, p.control});
    }
    codeField(code, services::CodeTable::Customer, lookupNames::customer, copy, tag);
    return code;
}

LookupFills::Columns DocumentScreen::staffCopy() {
    return {{u"Personcode"_s, u"EdPersoncode"_s}, {u"Personname"_s, u"EdPersonname"_s}};
}

LookupFills::Columns DocumentScreen::commissionCopy() {
    return {{u"commitcode"_s, u"EdCommitcode"_s}};
}

void DocumentScreen::openLookup(const QString& lookupScreen, const QString& tag) {
    if (!lookupScreen.isEmpty())
        kit::openLookup(host(), lookupScreen, this, tag);
}

void DocumentScreen::lookupChosen(const LookupChoice& choice) {
    // The document lookup is recognised by name, ignoring case, and a chosen row without the key
    // column does nothing. After a load, the stored key is what the key field now shows, or the
    // row's key when the screen has no key field.
    if (!m_documentLookup.isEmpty() && choice.lookup.compare(m_documentLookup, Qt::CaseInsensitive) == 0) {
        if (const QVariant key = choice.row.value(m_documentKey); key.isValid())
            if (loadDocument(key.toString()))
                showingStored(m_keyField ? m_keyField->text() : key.toString());
        return;
    }
    // Rows that no lookupFills declaration takes go to acceptLookup; its result is not used here.
    if (!m_lookupFills.take(this, choice))
        acceptLookup(choice);
}

Outcome<> DocumentScreen::checked(Command command, const std::function<Outcome<>()>& store) {
    // The order is fixed: key, then empty dates for the two saves only, then validate, then
    // confirmStore. A cancel from confirmStore is a refusal without text. Print does not come
    // through here.
    if (m_keyField && m_keyField->text().trimmed().isEmpty())
        return Outcome<>::refused(m_keyEmptyWarning);
    if (command == Command::SaveNew || command == Command::SaveChanges)
        if (const QString w = emptyDateWarning(); !w.isEmpty())
            return Outcome<>::refused(w);
    if (const QString w = validate(command); !w.isEmpty())
        return Outcome<>::refused(w);
    if (!confirmStore(command))
        return Outcome<>::refused({});
    return store();
}

QString DocumentScreen::emptyDateWarning() const {
    // A date shows empty only when it was stored as NULL; it is stored again
    // only once the user typed one.
    for (const auto& [w, kind] : m_fields) {
        // Filled dates and disabled dates are skipped, so a date the screen has switched off never
        // blocks a save. Only the first empty date is reported, in the order the fields were
        // declared.
        if (kind != FieldKind::Date || !static_cast<const DateEdit*>(w)->isEmpty() || !w->isEnabled())
            continue;
        QString label;
        // The label is the QLabel whose buddy is the field. If several name it, the last one found
        // wins; with none, a generic word is used.
        for (const QLabel* l : findChildren<QLabel*>())
            if (l->buddy() == w)
                label = l->text();
        return documentText::noDate.arg(label.isEmpty() ? u"วันที่"_s : label);
    }
    return {};
}

void DocumentScreen::fillDocument(const db::Row& head, const QList<ShownList>& lists) {
    showStoredHead(head);
    // Each grid's rows are replaced as given, with no blank rows appended.
    for (const ShownList& list : lists)
        list.grid->set()->assignRows(list.rows);
}

void DocumentScreen::showDocument(const db::Row& head, const QList<ShownList>& lists) {
    fillDocument(head, lists);
    if (m_tabs)
        m_tabs->setCurrentIndex(0);
    focusInScreen(m_keyField);
}

void DocumentScreen::showRows(Grid* grid, const QList<db::Row>& rows) {
    grid->set()->assignRows(rows);
}

QList<db::Row> DocumentScreen::rowsOf(const Grid* grid) {
    return grid->set()->rows();
}

void DocumentScreen::showingStored(const QString& key) {
    // The key is stored trimmed, matching the trimmed key-field text it is later compared with.
    // The stored version is left untouched.
    m_storedKey = key.trimmed();
    markUnchanged();
}

QString DocumentScreen::storedKey() const {
    return m_storedKey;
}

QVariantList DocumentScreen::contents() const {
    // The head map comes first, then every row of every declared list in order. The comparison
    // goes element by element, so reordering rows counts as a change.
    QVariantList all{head().toMap()};
    for (const ListDecl& list : m_lists)
        for (const db::Row& row : list.grid->set()->rows())
            all << row.toMap();
    return all;
}

void DocumentScreen::markUnchanged() {
    m_unchanged = contents();
}

bool DocumentScreen::hasUnsavedChanges() const {
    return contents() != m_unchanged;
}

bool DocumentScreen::saveUnsavedChanges() {
    // The screen counts as showing a stored document only while a key is stored and the key field
    // still matches it; otherwise it is saved as new. Unlike saveAsNew, this path leaves the
    // stored key, version, snapshot and status line as they were and does not propose again.
    const bool stored = !m_storedKey.isEmpty() && m_keyField &&
                        m_keyField->text().trimmed().compare(m_storedKey, Qt::CaseInsensitive) == 0;
    const Outcome<> outcome = stored ? checked(Command::SaveChanges, [this] { return storeChanges(); })
                                     : checked(Command::SaveNew, [this] { return storeNew(); });
    if (!report(outcome))
        return false;
    if (!stored)
        afterStoreNew();
    return true;
}

void DocumentScreen::saveAsNew() {
    if (!messages::ask(this, documentText::askSave))
        return;
    // A number "R" proposed that another workstation took meanwhile gives way
    // to the next free one (proposed again now); the clerk is told which.
    const QString shown = m_keyField ? m_keyField->text().trimmed() : QString();
    // Example: "R" put INV001 in the field, and it is not the stored key, so m_propose runs again
    // and may show INV002 if INV001 was taken meanwhile. A typed number is saved as shown. If the
    // new proposal fails, its error is shown and the save still goes ahead.
    const bool proposed = m_propose && !shown.isEmpty() &&
                          shown.compare(m_proposedKey, Qt::CaseInsensitive) == 0 &&
                          shown.compare(m_storedKey, Qt::CaseInsensitive) != 0;
    if (proposed)
        m_propose();
    Outcome<> outcome = checked(Command::SaveNew, [this] { return storeNew(); });
    if (!report(outcome))
        return;
    afterStoreNew();
    m_storedVersion = qint64(1);
    // The number drawn at the save is on screen by now.
    m_storedKey = m_keyField ? m_keyField->text().trimmed() : QString();
    markUnchanged();
    m_status->setText(documentText::storedAs.arg(m_storedKey));
    m_proposedKey.clear();
    // The clerk is told only when the saved number differs from the one shown before saving, that
    // is, when proposing again moved it.
    if (proposed && shown.compare(m_storedKey, Qt::CaseInsensitive) != 0)
        messages::inform(this, documentText::storedUnderNext.arg(shown, m_storedKey));
}

void DocumentScreen::saveChanges() {
    runThenClear(Command::SaveChanges, documentText::askChange, documentText::changesStored,
                 [this] { return storeChanges(); });
}

void DocumentScreen::deleteDocument() {
    runThenClear(Command::Delete, documentText::askDelete, documentText::removed,
                 [this] { return removeStored(); });
}

void DocumentScreen::runThenClear(Command command, const QString& question, const QString& doneText,
                                  const std::function<Outcome<>()>& store) {
    // The key is read before the command runs, because Clear empties the field before the status
    // line names it. Clear runs only when askAndRun returns true.
    const QString key = m_keyField ? m_keyField->text().trimmed() : QString();
    if (!askAndRun(this, question, [&] { return checked(command, store); }))
        return;
    clearDocument();
    m_status->setText(doneText.arg(key));
}

Outcome<> DocumentScreen::removeStored() {
    if (!m_keyed.remove)
        return Outcome<>::refused(documentText::notStoredForDelete);
    // Without a remover the delete is refused. Otherwise the remover gets the untrimmed key text
    // and storedVersion(), which is empty if the key was changed since the load.
    return m_keyed.remove(session().database(), m_keyField ? m_keyField->text() : QString(), storedVersion());
}

Outcome<> DocumentScreen::print() {
    if (m_keyed.print.isEmpty())
        return Outcome<>::refused(documentText::notStoredForPrint);
    // Example: with printByTab set and the second tab shown, the job gets tab 2; without tabs or
    // without printByTab it gets 0.
    const int tab = m_keyed.printByTab && m_tabs ? m_tabs->currentIndex() + 1 : 0;
    return kit::printThrough(*this, m_keyed.print,
                             {.key = m_keyField ? m_keyField->text() : QString(), .tab = tab});
}

void DocumentScreen::printDocument() {
    report(print());
}

void DocumentScreen::clearDocument() {
    // Fields reset first (dates to the session's today), then the lists refill, then clearExtra
    // runs, so the subclass works on an already-emptied screen. The snapshot is taken last, after
    // the key and version are forgotten, so a cleared screen counts as unchanged.
    const QDate today = session().today();
    for (const auto& [w, kind] : std::as_const(m_fields))
        clearControl(w, kind, today);
    for (const ListDecl& list : std::as_const(m_lists)) {
        list.grid->set()->reopenEmpty();
        list.grid->set()->appendBlankRows(list.blankRows);
    }
    clearExtra();
    if (m_tabs)
        m_tabs->setCurrentIndex(0);
    // Focus goes to the field set with setFocusAfterClear, else to the key field, else it stays
    // where it was.
    if (QWidget* focus = m_clearFocus ? m_clearFocus : m_keyField)
        focus->setFocus(Qt::OtherFocusReason);
    m_storedKey.clear();
    m_storedVersion = {};
    m_proposedKey.clear();
    markUnchanged();
}

} // namespace mer::kit
