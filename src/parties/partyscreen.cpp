/*
 * A generic maintenance screen for a customer or supplier, driven wholly by a PartyScreenDef.
 * build() lays out tabbed pages of fields and embedded lists. It also wires up the code
 * references, copy buttons, the seek button and the running-number button. record() collects the
 * widgets into a PartyRecord, and showRecord() puts one back on screen. add, edit and remove ask
 * first through askAndRun, save through the party services, and then clear. The stored code and
 * version remember which party was loaded, so that a save or delete of that same code carries its
 * version. contents() is compared with a baseline taken by markUnchanged() to detect unsaved
 * changes.
 */
#include "parties/partyscreen.h"

#include "core/documenttext.h"
#include "core/password.h"
#include "kit/dateedit.h"
#include "kit/documentscreen.h"
#include "kit/fields.h"
#include "kit/grid.h"
#include "kit/messages.h"
#include "kit/numericedit.h"
#include "kit/screenhost.h"
#include "kit/session.h"
#include "kit/upperlineedit.h"
#include "kit/workingset.h"
#include "parties/partylookup.h"
#include "parties/pictureview.h"
#include "parties/sheets/partysheets.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;
using mer::kit::commandButton;

namespace mer::parties {

namespace {

// Beyond this many fields a page lays them out in two columns.
constexpr int kFieldsPerColumn = 9;

// This gives 0 when the column is not in the table's definition.
int maxLengthOf(const db::TableDef& table, const QString& column) {
    const db::ColumnDef* c = db::findColumn(table, column);
    return c ? c->length : 0;
}

} // namespace

// A lookup choice's value is read from its row by column name.
QVariant choiceValue(const db::Row& row, const QString& column) {
    return row.value(column);
}

PartyScreen::PartyScreen(kit::ScreenHost& host, PartyScreenDef desc)
    : Screen(host, desc.screen, desc.caption)
    , m_desc(std::move(desc)) {
    build();
    // The afterBuild hook runs before clear(), so whatever it adds is also cleared and taken into
    // the unchanged baseline.
    if (m_desc.afterBuild)
        m_desc.afterBuild(*this);
    clear();
}

void PartyScreen::build() {
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(kit::commandBar(
        this, kit::standardCommands({[this] { add(); }, [this] { edit(); }, [this] { remove(); },
                                     [this] { print(); }, [this] { clear(); },
                                     [this] {
                                         closeScreen();
                                     }})));

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(u"PageControl1"_s);
    m_pages->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(m_pages);
    // A page with many fields spreads them over columns side by side, so the
    // screen uses the width of the window instead of running off its foot.
    // Fields run down the first column, then the next, keeping the order of
    // the Enter walk.
    // A page with many fields spreads them over two columns side by side, so
    // the screen uses the width of the window instead of running off its foot.
    // Fields run down the first column, then the next, keeping the order of
    // the Enter walk and a field's second line under its first.
    QList<QList<kit::FormPlacer>> placers;
    // Fields are counted per page first, because choosing a field's column needs the page's total.
    // Each f.page must index into pages.
    QList<int> fieldsOnPage(m_desc.pages.size(), 0);
    for (const FieldDef& f : m_desc.fields)
        ++fieldsOnPage[f.page];
    for (qsizetype p = 0; p < m_desc.pages.size(); ++p) {
        auto* page = new QWidget(m_pages);
        auto* pageLayout = new QVBoxLayout(page);
        auto* columns = new QHBoxLayout;
        columns->setSpacing(24);
        pageLayout->addLayout(columns);
        QList<kit::FormPlacer> pagePlacers;
        // A page with more than kFieldsPerColumn fields gets two grid columns; otherwise it gets
        // one.
        for (int c = 0, count = fieldsOnPage.at(p) > kFieldsPerColumn ? 2 : 1; c < count; ++c) {
            auto* form = new QGridLayout;
            columns->addLayout(form, 1);
            pagePlacers.append(kit::FormPlacer(page, form));
        }
        placers << pagePlacers;
        m_pages->addTab(page, m_desc.pages.at(p));
    }

    QList<int> placedOnPage(m_desc.pages.size(), 0);
    for (const FieldDef& f : m_desc.fields) {
        QWidget* page = m_pages->widget(f.page);
        kit::FormPlacer& at =
            placers[f.page][placedOnPage[f.page]++ * placers[f.page].size() / fieldsOnPage[f.page]];
        QWidget* w = makeField(f, page);
        QList<QWidget*> beside;
        for (const FieldButton& fb : f.buttons) {
            QPushButton* b = commandButton(page, fb.name, fb.caption, fb.hint);
            // The search buttons ("ค้นหา") open the field's lookup; F7 in the field presses them.
            if (fb.hint == u"ค้นหา")
                kit::markLookupButton(b);
            beside << b;
        }
        if (f.kind == FieldKind::Picture) {
            // A picture field gets a "..." chooser button, named "Btn" plus the column unless the
            // definition names it.
            auto* choose = commandButton(page, f.chooserName.isEmpty() ? u"Btn"_s + f.column : f.chooserName,
                                         u"..."_s, f.chooserHint);
            connect(choose, &QPushButton::clicked, this, [this, f] { choosePictureFor(f); });
            beside << choose;
        }
        at.place(f.label, w, beside);
        if (f.kind == FieldKind::Picture) {
            auto* view = new PictureView(page);
            view->setObjectName(f.picture);
            // The picture view takes its own row under the field, with no label.
            at.place(QString(), view);
        }
    }

    for (const CodeReference& ref : m_desc.references) {
        auto* edit = qobject_cast<QLineEdit*>(control(ref.control));
        if (edit)
            onLeave(edit, Leave::AfterEdit, [this, ref] { leaveReference(ref); });
        if (auto* b = findChild<QPushButton*>(ref.button))
            connect(b, &QPushButton::clicked, this,
                    [this, ref] { kit::openLookup(host(), ref.lookup, this); });
    }
    for (const CopyButton& c : m_desc.copies) {
        auto* b = findChild<QPushButton*>(c.name);
        if (!b)
            continue;
        connect(b, &QPushButton::clicked, this, [this, c] {
            // Pairs are copied by position and stop at the shorter list. A name that is not a line
            // edit is skipped.
            for (qsizetype i = 0; i < c.from.size() && i < c.to.size(); ++i) {
                auto* from = qobject_cast<QLineEdit*>(control(c.from.at(i)));
                auto* to = qobject_cast<QLineEdit*>(control(c.to.at(i)));
                if (from && to)
                    to->setText(from->text());
            }
        });
    }
    if (auto* seek = findChild<QPushButton*>(m_desc.seekButton))
        connect(seek, &QPushButton::clicked, this,
                [this] { kit::openLookup(host(), m_desc.ownLookup, this); });
    if (auto* running = findChild<QPushButton*>(u"BtnRunning"_s))
        connect(running, &QPushButton::clicked, this, &PartyScreen::drawNumber);

    for (const ListDef& l : m_desc.lists) {
        auto* set = new kit::WorkingSet(tableDef(l.table), this);
        const QString dateColumn = l.dateColumn;
        // Each new blank row in the list gets the session's today in its date column, if the list
        // has one.
        set->setBlankRow([this, dateColumn](kit::WorkingSet& s, int row) {
            if (!dateColumn.isEmpty())
                s.setValue(row, dateColumn, session().today());
        });
        kit::GridOptions options;
        auto* grid = new kit::Grid(set, l.columns, options, m_pages->widget(l.page));
        grid->setObjectName(u"Grid"_s + QString::fromLatin1(l.table));
        auto* box = new QVBoxLayout;
        auto* head = new QHBoxLayout;
        head->addWidget(new QLabel(l.caption));
        head->addStretch();
        box->addLayout(head);
        box->addWidget(grid);
        // The list sits under the fields on its page, with stretch 1, so it takes the spare
        // height.
        qobject_cast<QVBoxLayout*>(m_pages->widget(l.page)->layout())->addLayout(box, 1);
        // Lists are keyed by lowercased table name, the same key list() uses.
        m_lists.insert(QString::fromLatin1(l.table).toLower(), grid);
        connect(set, &kit::WorkingSet::committed, this, [this, l](int row, const QString& column) {
            // Only a commit to the code column fills the row's other columns, from the code table.
            if (column.compare(l.codeColumn, Qt::CaseInsensitive) == 0)
                commitListCode(l, row);
        });
        connect(grid, &kit::Grid::lookupRequested, this, [this, l, grid](int row, const QString&) {
            // The code cell is made current first, because lookupChosen() fills the grid's current
            // row.
            grid->setCurrentCell(row, l.codeColumn);
            kit::openLookup(host(), l.lookup, this);
        });
    }
    // A page without a list keeps its fields together at the top.
    for (int p = 0; p < m_pages->count(); ++p) {
        // Pages that hold a list get no stretch, so the list keeps the spare height.
        const bool hasList = std::any_of(m_desc.lists.begin(), m_desc.lists.end(),
                                         [p](const ListDef& l) { return l.page == p; });
        if (!hasList)
            qobject_cast<QVBoxLayout*>(m_pages->widget(p)->layout())->addStretch(1);
        // The columns measured their forms while still empty; measure again
        // so that the screen opens at the size of its fields.
        m_pages->widget(p)->layout()->activate();
    }
}

QWidget* PartyScreen::makeField(const FieldDef& f, QWidget* page) {
    const db::TableDef& table = tableDef(partyDef(m_desc.party).table);
    // Whole numbers are limited to 11 characters and passwords to kPasswordMaxLength. Other fields
    // take the table's length, which is 0 for a column the table does not have.
    int maxLength = maxLengthOf(table, f.column);
    if (f.kind == FieldKind::Whole)
        maxLength = 11;
    else if (f.kind == FieldKind::Password)
        maxLength = kPasswordMaxLength;
    QWidget* w = kit::makeControl({f.control, f.kind, maxLength, f.choices}, page);
    if (f.kind == FieldKind::Password)
        static_cast<QLineEdit*>(w)->setPlaceholderText(u"เว้นว่างไว้หากไม่เปลี่ยนรหัสผ่าน"_s);
    // Fields are keyed by lowercased column, so fieldWidget() finds them whatever the case.
    m_fields.insert(f.column.toLower(), w);
    if (f.kind == FieldKind::Picture) {
        // Leaving an edited picture field shows the picture named by the new text.
        onLeave(w, Leave::AfterEdit, [this, f] { showPicture(f); });
    }
    return w;
}

QWidget* PartyScreen::control(const QString& name) const {
    return findChild<QWidget*>(name);
}

const FieldDef* PartyScreen::field(const QString& column) const {
    // The search is case-insensitive and returns the first matching field definition.
    for (const FieldDef& f : m_desc.fields)
        if (f.column.compare(column, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

QWidget* PartyScreen::fieldWidget(const QString& column) const {
    return m_fields.value(column.toLower());
}

kit::Grid* PartyScreen::list(const QString& table) const {
    return m_lists.value(table.toLower());
}

QString PartyScreen::fieldText(const QString& column) const {
    const FieldDef* f = field(column);
    QWidget* w = fieldWidget(column);
    if (!f || !w)
        return {};
    // The head travels as text: dates as "dd/mm/yyyy", money as its decimals.
    const QVariant v = kit::controlValue(w, f->kind);
    switch (f->kind) {
    case FieldKind::Date:
        // A date is sent as text in "dd/MM/yyyy" form; for example, 5 March 2024 becomes
        // "05/03/2024".
        return v.toDate().toString(u"dd/MM/yyyy"_s);
    case FieldKind::Money:
        return v.value<Money>().toDecimalString();
    case FieldKind::Whole:
        return QString::number(v.toLongLong());
    case FieldKind::Code:
        // A code is taken as typed, without going through controlValue.
        return static_cast<QLineEdit*>(w)->text();
    default:
        return v.toString();
    }
}

QDate PartyScreen::fieldDate(const QString& column) const {
    // Only a DateEdit gives a date. Any other widget, or a missing one, gives a null QDate.
    if (auto* d = qobject_cast<kit::DateEdit*>(fieldWidget(column)))
        return d->dateOrNull();
    return {};
}

void PartyScreen::setFieldValue(const QString& column, const QVariant& value) {
    const FieldDef* f = field(column);
    if (QWidget* w = fieldWidget(column); f && w)
        kit::setControlValue(w, f->kind, value);
}

QString PartyScreen::code() const {
    // The code is the key field's text after normalisedCode, so it compares equal to m_storedCode.
    return normalisedCode(fieldText(QString::fromLatin1(partyDef(m_desc.party).key)));
}

PartyRecord PartyScreen::record() const {
    PartyRecord rec;
    for (const FieldDef& f : m_desc.fields) {
        if (f.kind == FieldKind::Date)
            rec.head.set(f.column, fieldDate(f.column));
        else
            rec.head.set(f.column, fieldText(f.column));
    }
    for (const ListDef& l : m_desc.lists) {
        const char* contactTable = partyDef(m_desc.party).contactTable;
        // The list whose table is the party's contact table fills contacts, and every other list
        // fills options.
        QList<Row>& into = contactTable && qstrcmp(contactTable, l.table) == 0 ? rec.contacts : rec.options;
        into << list(QString::fromLatin1(l.table))->set()->rows();
    }
    // The version the party was read with goes with its own code only: a
    // code typed over it names another party.
    if (m_storedVersion.isValid() && code() == m_storedCode)
        rec.head.set(QString::fromLatin1(db::kStampVersion), m_storedVersion);
    return rec;
}

void PartyScreen::showRecord(const PartyRecord& rec) {
    // The version and normalised code are kept so that record() and remove() can pass the version
    // for this same party.
    m_storedVersion = db::versionOf(rec.head);
    m_storedCode = normalisedCode(rec.head.text(QString::fromLatin1(partyDef(m_desc.party).key)));
    for (const FieldDef& f : m_desc.fields) {
        setFieldValue(f.column, rec.head.value(f.column));
        if (f.kind == FieldKind::Picture)
            showPicture(f);
    }
    const PartyDef& def = partyDef(m_desc.party);
    for (const ListDef& l : m_desc.lists) {
        kit::WorkingSet* set = list(QString::fromLatin1(l.table))->set();
        const bool contacts = def.contactTable && qstrcmp(def.contactTable, l.table) == 0;
        // Each list is emptied, then gets one row per record row, with every column of the table
        // copied across.
        set->reopenEmpty();
        const db::TableDef& t = tableDef(l.table);
        for (const Row& r : contacts ? rec.contacts : rec.options) {
            const int row = set->appendBlankRow();
            for (const db::ColumnDef& c : t.columns) {
                const QString name = QString::fromLatin1(c.name);
                set->setValue(row, name, r.value(name));
            }
        }
    }
}

bool PartyScreen::recall(const QString& code) {
    auto loaded = loadParty(session().database(), m_desc.party, code);
    // There are three outcomes. A read error shows a message and returns false. A missing party
    // returns false silently. A found party is shown, focus goes to its code, and it becomes the
    // unchanged baseline.
    if (!loaded) {
        kit::messages::error(this, loaded.error());
        return false;
    }
    if (!loaded->has_value())
        return false;
    showRecord(**loaded);
    m_pages->setCurrentIndex(0);
    kit::focusInScreen(fieldWidget(QString::fromLatin1(partyDef(m_desc.party).key)));
    markUnchanged();
    return true;
}

QVariantList PartyScreen::contents() const {
    const PartyRecord rec = record();
    // The head comes first, then contacts, then options. The same order each time makes two
    // snapshots comparable as lists.
    QVariantList all{rec.head.toMap()};
    for (const QList<Row>* rows : {&rec.contacts, &rec.options})
        for (const Row& r : *rows)
            all << r.toMap();
    return all;
}

void PartyScreen::markUnchanged() {
    m_unchanged = contents();
}

bool PartyScreen::hasUnsavedChanges() const {
    // An empty baseline means markUnchanged() has not run yet, and counts as no changes.
    return !m_unchanged.isEmpty() && contents() != m_unchanged;
}

bool PartyScreen::saveUnsavedChanges() {
    // A code equal to the loaded party's code saves as a change. Any other code saves as a new
    // party, using the drawn number.
    const bool stored = !m_storedCode.isEmpty() && code() == m_storedCode;
    const Outcome<> out = stored ? changeParty(session().database(), m_desc.party, record())
                                 : addParty(session().database(), m_desc.party, record(), m_drawn);
    return kit::report(this, out);
}

void PartyScreen::resetLists() {
    for (const ListDef& l : m_desc.lists) {
        kit::WorkingSet* set = list(QString::fromLatin1(l.table))->set();
        set->reopenEmpty();
        // Each list reopens with its definition's number of blank rows ready for entry.
        set->appendBlankRows(l.blankRows);
    }
}

void PartyScreen::clear() {
    for (const FieldDef& f : m_desc.fields) {
        QVariant clearText;
        // Choice fields clear to their definition's clearChoice, and DateText fields clear to
        // today's text.
        if (f.kind == FieldKind::Choice || f.kind == FieldKind::ChoiceWhole)
            clearText = f.clearChoice; // "" chooses no item
        else if (f.kind == FieldKind::DateText)
            clearText = session().todayText();
        kit::clearControl(fieldWidget(f.column), f.kind, session().today(), clearText);
        if (f.kind == FieldKind::Picture)
            showPicture(f);
    }
    // Clearing forgets the drawn number and the loaded party, so the next save is an add.
    m_drawn = 0;
    m_storedVersion = {};
    m_storedCode.clear();
    resetLists();
    m_pages->setCurrentIndex(0);
    if (m_desc.afterClear)
        m_desc.afterClear(*this);
    if (QWidget* codeField = fieldWidget(QString::fromLatin1(partyDef(m_desc.party).key)))
        codeField->setFocus();
    markUnchanged();
}

void PartyScreen::add() {
    if (!kit::askAndRun(this, documentText::askSave,
                        [this] { return addParty(session().database(), m_desc.party, record(), m_drawn); }))
        return;
    // After an add, the drawn number has been used. The party is now stored at version 1, so a
    // later save of the same code is a change.
    m_drawn = 0;
    m_storedVersion = qint64(1);
    m_storedCode = code();
    if (!m_desc.keepAfterAdd)
        clear();
    else
        markUnchanged();
}

void PartyScreen::edit() {
    if (kit::askAndRun(this, documentText::askChange,
                       [this] { return changeParty(session().database(), m_desc.party, record()); }))
        clear();
}

void PartyScreen::remove() {
    if (kit::askAndRun(this, documentText::askDelete, [this] {
            // The version is sent only when the code on screen is still the loaded party's code.
            return deleteParty(session().database(), m_desc.party, code(),
                               code() == m_storedCode ? m_storedVersion : QVariant());
        }))
        clear();
}

void PartyScreen::print() {
    // The screen's print target is named as the screen is, without "Frm_".
    kit::report(this, kit::printThrough(*this, objectName().mid(4), {code()}));
}

void PartyScreen::drawNumber() {
    auto proposal = numbering::propose(session().database(), partyDef(m_desc.party).numbering);
    if (!proposal) {
        kit::messages::error(this, proposal.error());
        return;
    }
    // A proposal of zero or less leaves the code field as it is.
    if (proposal->n <= 0)
        return;
    // The drawn number is remembered so that addParty receives it with the record.
    m_drawn = proposal->n;
    setFieldValue(QString::fromLatin1(partyDef(m_desc.party).key), proposal->number);
}

void PartyScreen::leaveReference(const CodeReference& ref) {
    auto* edit = qobject_cast<QLineEdit*>(control(ref.control));
    if (!edit)
        return;
    // On a read error, a message is shown and the target fields are left as they were.
    auto found = findCode(session().database(), ref.table, edit->text());
    if (!found) {
        kit::messages::error(this, found.error());
        return;
    }
    for (qsizetype i = 0; i < ref.copies.size(); ++i) {
        auto* target = qobject_cast<QLineEdit*>(control(ref.copies.at(i).second));
        if (!target)
            continue;
        if (found->has_value())
            target->setText((*found)->text(ref.copies.at(i).first));
        else if (i > 0 || ref.emptyCodeWhenUnknown)
            target->clear();
    }
}

void PartyScreen::fillListRow(const ListDef& l, int row, const db::Row& values) {
    kit::WorkingSet* set = list(QString::fromLatin1(l.table))->set();
    for (const auto& [from, to] : l.copies)
        set->setValue(row, to, choiceValue(values, from).toString());
}

void PartyScreen::commitListCode(const ListDef& l, int row) {
    kit::WorkingSet* set = list(QString::fromLatin1(l.table))->set();
    auto found = findCode(session().database(), l.codeTable, set->text(row, l.codeColumn));
    if (!found) {
        kit::messages::error(this, found.error());
        return;
    }
    db::Row values;
    if (found->has_value()) {
        for (const auto& [from, to] : l.copies)
            values.set(from, (*found)->text(from));
    }
    fillListRow(l, row, values);
}

void PartyScreen::showPicture(const FieldDef& f) {
    if (auto* view = findChild<PictureView*>(f.picture))
        view->showFile(fieldText(f.column), session().settings().pictureFolder);
}

void PartyScreen::choosePictureFor(const FieldDef& f) {
    const QString folder = session().settings().pictureFolder;
    const QString chosen = choosePicture(this, folder);
    // A cancelled choice gives an empty name and changes nothing.
    if (chosen.isEmpty())
        return;
    setFieldValue(f.column, storedPictureName(chosen, folder));
    showPicture(f);
}

void PartyScreen::lookupChosen(const kit::LookupChoice& choice) {
    // The takeChoice hook goes first. If it returns true, it has handled the choice and nothing
    // else runs.
    if (m_desc.takeChoice && m_desc.takeChoice(*this, choice))
        return;
    if (choice.lookup.compare(m_desc.ownLookup, Qt::CaseInsensitive) == 0) {
        // A choice from this screen's own lookup loads the chosen party by its key.
        recall(choiceValue(choice.row, QString::fromLatin1(partyDef(m_desc.party).key)).toString());
        return;
    }
    for (const ListDef& l : m_desc.lists) {
        if (choice.lookup.compare(l.lookup, Qt::CaseInsensitive) != 0)
            continue;
        kit::Grid* grid = list(QString::fromLatin1(l.table));
        int row = grid->currentRow();
        // With no current row, the first row is filled. An empty list ignores the choice.
        if (row < 0 && grid->set()->rowCount() > 0)
            row = 0;
        if (row < 0)
            return;
        fillListRow(l, row, choice.row);
        kit::focusInScreen(grid->view());
        grid->setCurrentCell(row, l.codeColumn);
        return;
    }
    // A choice that matches no lookup of this screen is ignored.
    for (const CodeReference& ref : m_desc.references) {
        if (choice.lookup.compare(ref.lookup, Qt::CaseInsensitive) != 0)
            continue;
        for (const auto& [from, to] : ref.copies)
            if (auto* e = qobject_cast<QLineEdit*>(control(to)))
                e->setText(choiceValue(choice.row, from).toString());
        kit::focusInScreen(control(ref.control));
        return;
    }
}

kit::HistoryRecord PartyScreen::historyRecord() const {
    const QString key = QString::fromLatin1(partyDef(m_desc.party).key);
    const QWidget* code = fieldWidget(key);
    const auto* edit = qobject_cast<const QLineEdit*>(code);
    // The code is trimmed and uppercased. If the key field is not a line edit, the code is empty.
    return {QString::fromLatin1(partyDef(m_desc.party).table),
            edit ? edit->text().trimmed().toUpper() : QString()};
}

} // namespace mer::parties
