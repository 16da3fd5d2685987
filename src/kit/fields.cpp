/*
 * Builds, reads, writes and clears the head controls of a screen by FieldKind. makeControl picks
 * each kind's widget type, and controlValue, setControlValue and clearControl cast back to that
 * same type by the same switch, so the kind given to those three must be the one the control was
 * made with. FormPlacer keeps a running count of label and field slots and turns it into grid rows
 * and columns. commandBar and standardCommands turn command specs into buttons with keys bound on
 * the screen, and report and askAndRun show how a store ended.
 */
#include "kit/fields.h"

#include "core/password.h"
#include "db/history.h"
#include "db/sql.h"
#include "kit/dateedit.h"
#include "kit/history.h"
#include "kit/messages.h"
#include "kit/numericedit.h"
#include "kit/screen.h"
#include "kit/selectorcombo.h"
#include "kit/upperlineedit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace mer::kit {

namespace {

// Only ChoiceWhole keeps the whole item text; Choice, the other kind passed here, stores the
// item's first character.
SelectorCombo::Stores storesOf(FieldKind kind) {
    return kind == FieldKind::ChoiceWhole ? SelectorCombo::Stores::WholeItem
                                          : SelectorCombo::Stores::FirstCharacter;
}

} // namespace

// A Money variant passes through unchanged; any other shape, such as text or a plain number, is
// converted by db::money.
Money moneyOf(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<Money>())
        return value.value<Money>();
    return db::money(value);
}

// The widget made here decides which cast the read, write and clear routines below apply for the
// same kind; every control gets spec.control as its object name, so screens and tests can find it
// by name.
QWidget* makeControl(const FieldSpec& spec, QWidget* parent) {
    QWidget* w = nullptr;
    switch (spec.kind) {
    case FieldKind::Code:
        // A code field with no length given takes 15 characters.
        w = new UpperLineEdit(parent, spec.maxLength > 0 ? spec.maxLength : 15);
        break;
    case FieldKind::Text:
    case FieldKind::Picture:
    case FieldKind::DateText:
    case FieldKind::Password: {
        auto* e = new QLineEdit(parent);
        if (spec.maxLength > 0)
            e->setMaxLength(spec.maxLength);
        if (spec.kind == FieldKind::DateText)
            e->setInputMask(u"99/99/0000"_s);
        if (spec.kind == FieldKind::Password)
            e->setEchoMode(QLineEdit::Password);
        w = e;
        break;
    }
    case FieldKind::UpperText: {
        auto* e = new QLineEdit(parent);
        if (spec.maxLength > 0)
            e->setMaxLength(spec.maxLength);
        // Upper-cases what is typed while keeping the cursor where it was, since setText alone
        // moves it to the end; textEdited fires only for user edits, so the setText here does not
        // call this again.
        QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            const int pos = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(pos);
        });
        w = e;
        break;
    }
    case FieldKind::Money:
    case FieldKind::Number:
        // Money and Number both edit with two decimals; Whole below uses none.
        w = new NumericEdit(parent, 2);
        break;
    case FieldKind::Whole: {
        auto* e = new NumericEdit(parent, 0);
        if (spec.maxLength > 0)
            e->setMaxLength(spec.maxLength);
        w = e;
        break;
    }
    case FieldKind::Date:
        w = new DateEdit(parent);
        break;
    case FieldKind::Choice:
    case FieldKind::ChoiceWhole:
        w = new SelectorCombo(spec.choices, storesOf(spec.kind), parent);
        break;
    case FieldKind::EditableChoice: {
        auto* combo = new QComboBox(parent);
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->addItems(spec.choices);
        w = combo;
        break;
    }
    }
    w->setObjectName(spec.control);
    return w;
}

// The Password kind always makes a QLineEdit, so the static_cast matches what makeControl returns.
QLineEdit* passwordField(QWidget* parent) {
    return static_cast<QLineEdit*>(
        makeControl({u"EdPass"_s, FieldKind::Password, kPasswordMaxLength, {}}, parent));
}

QVariant controlValue(const QWidget* control, FieldKind kind) {
    switch (kind) {
    case FieldKind::Code:
        // Codes read trimmed and upper-cased, whatever was typed or pasted.
        return static_cast<const QLineEdit*>(control)->text().trimmed().toUpper();
    case FieldKind::Text:
    case FieldKind::Picture:
    case FieldKind::UpperText:
    case FieldKind::Password:
        return static_cast<const QLineEdit*>(control)->text();
    case FieldKind::DateText: {
        const QString t = static_cast<const QLineEdit*>(control)->text();
        // An untouched mask reads "//"; that is no date at all.
        return t.trimmed() == u"//" ? QString() : t;
    }
    case FieldKind::Money:
        return QVariant::fromValue(static_cast<const NumericEdit*>(control)->value());
    case FieldKind::Number:
        return static_cast<const NumericEdit*>(control)->number();
    case FieldKind::Whole:
        // Whole rounds the edited number to a 64-bit integer, e.g. 12.5 reads as 13.
        return qRound64(static_cast<const NumericEdit*>(control)->number());
    case FieldKind::Date:
        return static_cast<const DateEdit*>(control)->dateOrNull();
    case FieldKind::Choice:
    case FieldKind::ChoiceWhole:
        return static_cast<const SelectorCombo*>(control)->code();
    case FieldKind::EditableChoice:
        // Only the first character of the editable combo's text is returned, e.g. an item whose
        // text starts with "2" reads as "2".
        return static_cast<const QComboBox*>(control)->currentText().left(1);
    }
    return {};
}

void setControlValue(QWidget* control, FieldKind kind, const QVariant& value) {
    switch (kind) {
    case FieldKind::Code:
    case FieldKind::Text:
    case FieldKind::Picture:
    case FieldKind::UpperText:
    case FieldKind::DateText:
        static_cast<QLineEdit*>(control)->setText(value.toString());
        break;
    case FieldKind::Password:
        // A stored password is a hash: it never comes back into the field.
        static_cast<QLineEdit*>(control)->clear();
        break;
    case FieldKind::Money:
    case FieldKind::Number:
    case FieldKind::Whole:
        // All three numeric kinds take the value through moneyOf, so a stored text or number shows
        // as an amount.
        static_cast<NumericEdit*>(control)->setValue(moneyOf(value));
        break;
    case FieldKind::Date: {
        // A date stored as NULL shows empty and stays so until one is typed:
        // showing today's date would store it at the next save.
        const QDate d = value.metaType() == QMetaType::fromType<QDate>() ? value.toDate() : QDate();
        static_cast<DateEdit*>(control)->setDateOrEmpty(d);
        break;
    }
    case FieldKind::Choice:
    case FieldKind::ChoiceWhole:
        static_cast<SelectorCombo*>(control)->setCode(value.toString());
        break;
    case FieldKind::EditableChoice:
        static_cast<QComboBox*>(control)->setCurrentText(value.toString());
        break;
    }
}

// Unlike setControlValue, a Date is set to `today` rather than emptied, and clearText is ignored
// for dates and numbers.
void clearControl(QWidget* control, FieldKind kind, QDate today, const QVariant& clearText) {
    switch (kind) {
    case FieldKind::Date:
        static_cast<DateEdit*>(control)->setDate(today);
        break;
    case FieldKind::Choice:
    case FieldKind::ChoiceWhole: {
        auto* c = static_cast<SelectorCombo*>(control);
        // With no clearText the first item is chosen; with one, the item whose text matches it,
        // and findText gives -1, no item, when none does.
        c->setCurrentIndex(clearText.isValid() ? c->findText(clearText.toString()) : 0);
        break;
    }
    case FieldKind::EditableChoice:
        static_cast<QComboBox*>(control)->setCurrentText(clearText.toString());
        break;
    case FieldKind::Money:
    case FieldKind::Number:
    case FieldKind::Whole:
        static_cast<NumericEdit*>(control)->setValue(Money());
        break;
    default:
        // The default covers every line-edit kind, Code, Password and DateText included, which
        // show clearText or nothing.
        static_cast<QLineEdit*>(control)->setText(clearText.toString());
        break;
    }
}

// Each pair takes two grid columns, the label at an even one and the field at the odd one after
// it, so only field columns 1, 3, … stretch; a column count below 1 is taken as 1.
FormPlacer::FormPlacer(QWidget* parent, QGridLayout* form, int columns)
    : m_parent(parent)
    , m_form(form)
    , m_columns(qMax(1, columns)) {
    for (int c = 0; c < m_columns; ++c)
        m_form->setColumnStretch(c * 2 + 1, 1);
    m_form->setVerticalSpacing(4);
}

// Rounds m_at up to the next multiple of m_columns, e.g. 3 with two columns becomes 4; at the
// start of a row it does nothing.
void FormPlacer::newRow() {
    if (m_at % m_columns != 0)
        m_at += m_columns - m_at % m_columns;
}

void FormPlacer::place(const QString& label, QWidget* field, const QList<QWidget*>& beside, int span) {
    span = qBound(1, span, m_columns);
    // Example with two columns: m_at 1 and span 2 gives 1 + 2 > 2, so the field moves to row 1
    // with its label at grid column 0 and the field spanning grid columns 1 to 3.
    if (m_at % m_columns + span > m_columns)
        newRow();
    const int row = m_at / m_columns;
    const int col = (m_at % m_columns) * 2;
    if (!label.isEmpty()) {
        auto* l = new QLabel(label, m_parent);
        l->setBuddy(field);
        m_form->addWidget(l, row, col);
    }
    // A lookup button beside the field: F7 in the field presses it.
    for (QWidget* b : beside) {
        // Each beside widget, or a button inside it, is searched for a lookup button; only the
        // first one found is linked, and only while the field has none yet.
        QList<QAbstractButton*> buttons = b->findChildren<QAbstractButton*>();
        if (auto* own = qobject_cast<QAbstractButton*>(b))
            buttons.prepend(own);
        for (QAbstractButton* button : std::as_const(buttons))
            if (isLookupButton(button) && !lookupButtonOf(field)) {
                linkLookupButton(field, button);
                break;
            }
    }
    if (beside.isEmpty()) {
        // A field spanning n pairs covers its own column plus the n - 1 label and field column
        // pairs after it, hence span * 2 - 1.
        m_form->addWidget(field, row, col + 1, 1, span * 2 - 1);
    } else {
        auto* box = new QHBoxLayout;
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(field, 1);
        for (QWidget* b : beside)
            box->addWidget(b);
        m_form->addLayout(box, row, col + 1, 1, span * 2 - 1);
    }
    m_at += span;
}

// Buttons come in list order, each with its key bound on the whole screen, and a stretch ends the
// row so they keep to the left.
QHBoxLayout* commandBar(Screen* screen, const QList<CommandSpec>& commands) {
    auto* bar = new QHBoxLayout;
    QList<CommandSpec> all = commands;
    // Every screen of stored records shows their history, before its exit.
    if (screen->keepsHistory()) {
        // With no BtnExit, find_if returns end and the history command is appended last; it takes
        // the focus policy of the first command, or NoFocus for an empty list.
        const auto exit =
            std::find_if(all.begin(), all.end(), [](const CommandSpec& c) { return c.name == u"BtnExit"; });
        const Qt::FocusPolicy focus = all.isEmpty() ? Qt::NoFocus : all.first().focus;
        all.insert(exit, CommandSpec{u"BtnHistory"_s, u"ประวัติ (Ctrl+H)"_s, u"ประวัติการแก้ไข"_s,
                                     QKeyCombination(Qt::ControlModifier, Qt::Key_H).toCombined(),
                                     [screen] { showHistory(*screen); }, focus});
    }
    for (const CommandSpec& c : all) {
        QPushButton* b = commandButton(screen, c.name, c.caption, c.hint);
        b->setFocusPolicy(c.focus);
        QObject::connect(b, &QPushButton::clicked, screen, c.run);
        if (c.key)
            screen->bindKey(c.key, c.run);
        bar->addWidget(b);
    }
    bar->addStretch();
    return bar;
}

QList<CommandSpec> standardCommands(const StandardCommands& a) {
    QList<CommandSpec> commands{{u"BtnAdd"_s, a.addCaption, a.addHint, Qt::Key_F2, a.add},
                                {u"BtnEdit"_s, a.changeCaption, u"แก้ไขข้อมูล"_s, Qt::Key_F3, a.change},
                                {a.deleteButton, u"ลบ (F4)"_s, u"ลบข้อมูล"_s, Qt::Key_F4, a.remove},
                                {u"BtnPrint"_s, u"พิมพ์ (F5)"_s, u"พิมพ์ข้อมูล"_s, Qt::Key_F5, a.print},
                                {u"BtnClear"_s, u"ล้าง (F6)"_s, u"ล้างข้อความ"_s, Qt::Key_F6, a.clear},
                                {u"BtnExit"_s, u"ออก (F9)"_s, u"กลับสู่โปรแกรมหลัก"_s, Qt::Key_F9, a.exit}};
    // Commands whose action is empty are dropped, so a screen without a delete action gets no
    // delete button or F4 binding; the focus of every kept command is then set to a.focus.
    commands.removeIf([](const CommandSpec& c) { return !c.run; });
    for (CommandSpec& c : commands)
        c.focus = a.focus;
    return commands;
}

bool report(QWidget* parent, const Outcome<>& outcome) {
    switch (outcome.kind()) {
    case Outcome<>::Kind::Done:
        return true;
    case Outcome<>::Kind::Refused:
        // A refusal without a text is the clerk's own No to a last question.
        if (!outcome.message().isEmpty())
            messages::warn(parent, outcome.message());
        return false;
    case Outcome<>::Kind::Failed:
        messages::error(parent, outcome.message());
        return false;
    }
    return false;
}

// A No to the question returns false without running the command or showing anything.
bool askAndRun(QWidget* parent, const QString& question, const std::function<Outcome<>()>& command) {
    if (!messages::ask(parent, question))
        return false;
    // What the command writes is recorded as done from this screen.
    const Screen* screen = Screen::of(parent);
    // source stays in scope until command() and report have returned, so it is alive for
    // everything the command writes; without a screen above parent the current source is kept.
    const db::history::Source source(screen ? screen->objectName() : db::history::currentSource());
    return report(parent, command());
}

} // namespace mer::kit
