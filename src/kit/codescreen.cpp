/*
 * Builds a code screen from a CodeScreenDef: one control per field in a grid, the first being the
 * code field, with search buttons beside the code and beside each reference's code field, and
 * hands every command to the CodeRecords it owns. Values move between controls and services as a
 * record keyed by column, with columns matched case-insensitively. m_unchanged and m_stored hold
 * what the fields showed when last cleared, recalled or picked from the table's lookup, so
 * hasUnsavedChanges compares against it and saveUnsavedChanges chooses between change and add.
 * m_drawn carries a proposed running number until the next add or clear.
 */
#include "kit/codescreen.h"

#include "kit/history.h"

#include "core/documenttext.h"
#include "kit/messages.h"
#include "kit/numericedit.h"
#include "kit/screenhost.h"
#include "kit/upperlineedit.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mer::kit {

CodeScreen::CodeScreen(ScreenHost& host, CodeScreenDef desc, std::unique_ptr<CodeRecords> records)
    : Screen(host, desc.screen, desc.caption)
    , m_desc(std::move(desc))
    , m_records(std::move(records)) {
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(
        commandBar(this, standardCommands({[this] { add(); }, [this] { change(); }, [this] { remove(); },
                                           [this] { print(); }, [this] { clear(); },
                                           [this] {
                                               closeScreen();
                                           }})));

    auto* form = new QGridLayout;
    FormPlacer at(this, form);
    // Controls are appended in field order, so m_controls[i] belongs to m_desc.fields[i];
    // control(), record() and codeField() rely on this.
    for (int i = 0; i < m_desc.fields.size(); ++i) {
        const CodeFieldDef& field = m_desc.fields.at(i);
        QWidget* w = makeControl({field.control, field.kind, field.maxLength, field.choices}, this);
        m_controls.append(w);
        QList<QWidget*> beside;
        // Only the first field, the code, gets BtnSeek and, with running numbers, the "R" button.
        if (i == 0) {
            auto* seekButton = commandButton(this, u"BtnSeek"_s, u"..."_s, u"ค้นหา"_s);
            connect(seekButton, &QPushButton::clicked, this, [this] { seek(); });
            markLookupButton(seekButton);
            beside << seekButton;
            if (m_desc.runningNumber) {
                auto* running = commandButton(this, u"BtnRunning"_s, u"R"_s, u"Running"_s);
                connect(running, &QPushButton::clicked, this, &CodeScreen::drawNumber);
                beside << running;
            }
        }
        for (const ReferenceDef& ref : m_desc.references) {
            if (ref.codeColumn.compare(field.column, Qt::CaseInsensitive) != 0)
                continue;
            auto* seekButton = commandButton(this, ref.seekButton, u"..."_s, u"ค้นหา"_s);
            // The button passes its own field so seek opens this reference's lookup instead of the
            // table's.
            connect(seekButton, &QPushButton::clicked, this, [this, w] { seek(w); });
            markLookupButton(seekButton);
            beside << seekButton;
        }
        at.place(field.label, w, beside);
    }
    layout->addLayout(form);
    layout->addStretch();

    // Runs after every control exists, since the lookup fills are declared by the controls' object
    // names.
    declareLookups();
    // F7 in the code field opens the table's lookup, in a reference's code field that reference's
    // lookup, anywhere else nothing.
    bindKey(Qt::Key_F7, [this] {
        QWidget* focus = QApplication::focusWidget();
        if (focus == codeField())
            seek();
        else
            for (const ReferenceDef& ref : m_desc.references)
                if (focus && focus == control(ref.codeColumn))
                    seek(focus);
    });

    // Leaving the code recalls its record, leaving a reference its row.
    onLeave(codeField(), [this] { recall(); });
    for (const ReferenceDef& ref : std::as_const(m_desc.references))
        onLeave(control(ref.codeColumn), [this, ref] { recallReference(ref); });
    // Height grows 34 pixels per field: three fields give 560 by 222.
    resize(560, 120 + 34 * static_cast<int>(m_desc.fields.size()));
}

CodeScreen::~CodeScreen() = default;

void CodeScreen::declareLookups() {
    // The table's own lookup fills every field; a reference's lookup its code
    // and the fields it copies.
    LookupFills::Columns own;
    for (const CodeFieldDef& f : std::as_const(m_desc.fields))
        own.append({f.column, f.control});
    m_lookupFills.fields(m_desc.lookup, objectName(), own);
    for (const ReferenceDef& ref : std::as_const(m_desc.references)) {
        LookupFills::Columns columns;
        // The reference's code column maps to itself, then each copy; a target column with no
        // control is skipped.
        for (const auto& [from, to] :
             QList<QPair<QString, QString>>{{ref.codeColumn, ref.codeColumn}} + ref.copies)
            if (QWidget* w = control(to))
                columns.append({from, w->objectName()});
        m_lookupFills.fields(ref.lookup, objectName(), columns);
    }
}

void CodeScreen::lookupChosen(const LookupChoice& choice) {
    // Fills the controls first, so the snapshot below holds the chosen row's values.
    m_lookupFills.take(this, choice);
    // The table's own lookup shows a stored row.
    if (choice.lookup.compare(m_desc.lookup, Qt::CaseInsensitive) == 0) {
        m_unchanged = record();
        m_stored = true;
    }
}

bool CodeScreen::hasUnsavedChanges() const {
    // Before the first show the fields have not yet been cleared and m_unchanged is still empty,
    // so nothing counts as unsaved.
    return shownOnce() && record() != m_unchanged;
}

bool CodeScreen::saveUnsavedChanges() {
    // A recalled or chosen row is changed, anything else added with its drawn number; on failure
    // the fields stay as typed and closing is held back.
    if (!report(this, m_stored ? m_records->change(record()) : m_records->add(record(), m_drawn)))
        return false;
    clear();
    return true;
}

QWidget* CodeScreen::control(const QString& column) const {
    // Linear scan by column name; nullptr when no field has that column.
    for (int i = 0; i < m_desc.fields.size(); ++i)
        if (m_desc.fields.at(i).column.compare(column, Qt::CaseInsensitive) == 0)
            return m_controls.at(i);
    return nullptr;
}

QLineEdit* CodeScreen::codeField() const {
    // Null when there are no fields or the first control is not a line edit.
    return m_controls.isEmpty() ? nullptr : qobject_cast<QLineEdit*>(m_controls.first());
}

void CodeScreen::firstShown() {
    clear();
}

QVariantMap CodeScreen::record() const {
    QVariantMap r;
    for (int i = 0; i < m_desc.fields.size(); ++i) {
        const CodeFieldDef& field = m_desc.fields.at(i);
        r.insert(field.column, controlValue(m_controls.at(i), field.kind));
    }
    return r;
}

void CodeScreen::setFieldValue(const CodeFieldDef& field, const QVariant& value) {
    setControlValue(control(field.column), field.kind, value);
}

// Each field takes the value of the first key equal to its column ignoring case; fields with no
// matching key keep what they show.
void CodeScreen::setRecord(const QVariantMap& record) {
    for (const CodeFieldDef& field : m_desc.fields) {
        for (auto it = record.constBegin(); it != record.constEnd(); ++it) {
            if (it.key().compare(field.column, Qt::CaseInsensitive) == 0) {
                setFieldValue(field, it.value());
                break;
            }
        }
    }
}

void CodeScreen::emptyField(const CodeFieldDef& field) {
    clearControl(control(field.column), field.kind, QDate());
}

// Snapshots the emptied fields as unchanged, so a freshly cleared screen never asks to save, and
// returns focus to the code.
void CodeScreen::clear() {
    for (const CodeFieldDef& field : m_desc.fields)
        clearControl(control(field.column), field.kind, QDate(), field.clearText);
    m_drawn = 0;
    m_unchanged = record();
    m_stored = false;
    if (QLineEdit* code = codeField()) {
        noteFocus(code);
        code->setFocus();
    }
}

void CodeScreen::recall() {
    // An empty table means the screen's own table.
    auto row = m_records->find({}, codeField()->text());
    if (!row) {
        messages::error(this, row.error());
        return;
    }
    if (row->has_value()) {
        setRecord(**row);
        m_unchanged = record();
        m_stored = true;
        return;
    }
    // For an unknown code only the clearedOnUnknownCode field is emptied; the rest keep what was
    // typed, ready to be added as a new row.
    for (const CodeFieldDef& field : m_desc.fields)
        if (field.column.compare(m_desc.clearedOnUnknownCode, Qt::CaseInsensitive) == 0)
            emptyField(field);
}

void CodeScreen::recallReference(const ReferenceDef& ref) {
    auto* code = qobject_cast<QLineEdit*>(control(ref.codeColumn));
    if (!code)
        return;
    auto row = m_records->find(ref.table, code->text());
    if (!row) {
        messages::error(this, row.error());
        return;
    }
    // Every target starts as an empty string, so an unknown code empties the reference's code and
    // copied fields; a found row overwrites the matching ones. With copies {("Name","Countrydes")}
    // and a found row {"NAME": "Laos"}, Countrydes becomes "Laos".
    QVariantMap values;
    values.insert(ref.codeColumn, QString());
    for (const auto& [from, to] : ref.copies)
        values.insert(to, QString());
    if (row->has_value()) {
        const QVariantMap& found = **row;
        for (auto it = found.constBegin(); it != found.constEnd(); ++it) {
            if (it.key().compare(ref.codeColumn, Qt::CaseInsensitive) == 0)
                values.insert(ref.codeColumn, it.value());
            for (const auto& [from, to] : ref.copies)
                if (it.key().compare(from, Qt::CaseInsensitive) == 0)
                    values.insert(to, it.value());
        }
    }
    setRecord(values);
}

void CodeScreen::seek(QWidget* from) {
    // Defaults to the table's lookup; a reference's lookup only when `from` is that reference's
    // code control.
    QString lookup = m_desc.lookup;
    for (const ReferenceDef& ref : m_desc.references)
        if (from && from == control(ref.codeColumn))
            lookup = ref.lookup;
    openLookup(host(), lookup, this);
}

void CodeScreen::drawNumber() {
    if (!m_desc.runningNumber)
        return;
    auto proposal = m_records->proposeNumber();
    if (!proposal) {
        messages::error(this, proposal.error());
        return;
    }
    // A number of 0 or less means numbering is off: the code field is left as it is.
    if (proposal->n <= 0)
        return;
    codeField()->setText(proposal->number);
    // Kept for the next add, which writes it back; clear resets it to 0.
    m_drawn = proposal->n;
}

bool CodeScreen::runCommand(const QString& question, const std::function<Outcome<>()>& command) {
    // The fields are cleared only when the command was confirmed and succeeded.
    if (!askAndRun(this, question, command))
        return false;
    clear();
    return true;
}

void CodeScreen::add() {
    runCommand(documentText::askSave, [this] { return m_records->add(record(), m_drawn); });
}

void CodeScreen::change() {
    runCommand(documentText::askChange, [this] { return m_records->change(record()); });
}

void CodeScreen::remove() {
    runCommand(documentText::askDelete,
               [this] { return m_records->remove(record().value(m_desc.fields.first().column).toString()); });
}

void CodeScreen::print() {
    report(this, m_records->print(this));
}

} // namespace mer::kit

namespace mer::kit {

HistoryRecord CodeScreen::historyRecord() const {
    const QLineEdit* code = codeField();
    // History is keyed by table and the code trimmed and upper-cased, so " a1" and "A1" are one
    // entry.
    return {m_desc.table, code ? code->text().trimmed().toUpper() : QString()};
}

} // namespace mer::kit
