/*
 * The generic report window built from a ReportScreenDef. The constructor makes one radio button
 * per report choice and one form row per criterion; each row's label, control, line and optional
 * name field go into m_rows in criterion order. choose shows only the criteria the chosen report
 * lists, relabels them and empties the ones named. reset restores the controls not kept on reset
 * and selects report 0; firstShown calls it. criteria reads every row into a Criteria, hidden or
 * not, and run passes that with the choice to reportJob. Code fields fill from lookups through
 * m_fills and are checked when focus leaves them.
 */
#include "reports/reportscreen.h"

#include "kit/dateedit.h"
#include "kit/fields.h"
#include "kit/messages.h"
#include "kit/print.h"
#include "kit/session.h"
#include "kit/upperlineedit.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mer::reports {

ReportScreen::ReportScreen(kit::ScreenHost& host, const ReportScreenDef& def,
                           const QList<kit::CommandSpec>& extra)
    : Screen(host, def.screen, def.caption)
    , m_def(def) {
    auto* layout = new QVBoxLayout(this);
    // The screen's own commands (the analyses' chart) come after print.
    QList<kit::CommandSpec> commands = kit::standardCommands({.print = [this] { run(); },
                                                              .clear = [this] { reset(); },
                                                              .exit =
                                                                  [this] {
                                                                      closeScreen();
                                                                  }});
    // Extras go in at positions 1, 2, … in their given order, right after the first standard
    // command.
    for (int i = 0; i < extra.size(); ++i)
        commands.insert(1 + i, extra.at(i));
    layout->addLayout(kit::commandBar(this, commands));

    auto* box = new QGroupBox(u"เลือกชนิดรายงาน"_s, this);
    box->setObjectName(u"GroupBox1"_s);
    auto* radios = new QVBoxLayout(box);
    radios->setSpacing(2);
    for (int i = 0; i < m_def.choices.size(); ++i) {
        auto* radio = new QRadioButton(m_def.choices.at(i).caption, box);
        // Object names count from 1, while choice() counts from 0.
        radio->setObjectName(u"RadioButton%1"_s.arg(i + 1));
        connect(radio, &QRadioButton::clicked, this, [this, i] { choose(i); });
        radios->addWidget(radio);
        m_radios << radio;
    }
    layout->addWidget(box);

    auto* form = new QGridLayout;
    form->setColumnStretch(1, 1);
    form->setVerticalSpacing(4);
    for (const Criterion& c : std::as_const(m_def.criteria)) {
        Row row;
        // The pointer targets an element of m_def.criteria, so it stays valid only while that list
        // is left unchanged.
        row.criterion = &c;
        row.label = new QLabel(c.label, this);
        row.label->setObjectName(labelName(c));
        row.line = new QWidget(this);
        auto* line = new QHBoxLayout(row.line);
        line->setContentsMargins(0, 0, 0, 0);
        // Every CriterionKind must set row.control here, because the lines after use it without a
        // check.
        switch (c.kind) {
        case CriterionKind::Date:
            row.control = new kit::DateEdit(row.line);
            break;
        case CriterionKind::Code:
            row.control = new kit::UpperLineEdit(row.line, c.maxLength);
            break;
        case CriterionKind::Choice: {
            auto* combo = new QComboBox(row.line);
            combo->setEditable(c.editable);
            if (c.editable)
                combo->setInsertPolicy(QComboBox::NoInsert);
            combo->addItems(c.items);
            row.control = combo;
            break;
        }
        case CriterionKind::Year: {
            auto* year = new QLineEdit(row.line);
            year->setMaxLength(4);
            // Accepts four-digit years from 2400 to 2999, the range of the session year + 543 that
            // resetControl writes.
            year->setValidator(new QIntValidator(2400, 2999, year));
            row.control = year;
            break;
        }
        }
        row.control->setObjectName(c.control);
        row.label->setBuddy(row.control);
        // A code field with a name field beside it keeps its natural width, so the name field
        // takes the rest of the line.
        line->addWidget(row.control, c.kind == CriterionKind::Code && !c.nameControl.isEmpty() ? 0 : 1);
        if (c.kind == CriterionKind::Code && !c.lookup.isEmpty()) {
            QToolButton* seekButton = kit::seekButton(row.line, c.seekButton);
            const QString name = c.name;
            connect(seekButton, &QToolButton::clicked, this, [this, name] { seek(name); });
            kit::linkLookupButton(row.control, seekButton);
            line->addWidget(seekButton);

            // Every lookup the field opens under one report or another.
            QList<CriterionLook> looks;
            // Collects each distinct lookup once, comparing by lookup name, with the first
            // choice's look kept for duplicates. For example, choices using lookups A, B, A give
            // two entries, and A carries the first choice's columns.
            for (const ReportChoice& choice : std::as_const(m_def.choices)) {
                const CriterionLook look = choice.lookOf(c);
                bool known = false;
                for (const CriterionLook& l : std::as_const(looks))
                    known = known || l.lookup == look.lookup;
                if (!known)
                    looks << look;
            }
            for (const CriterionLook& look : std::as_const(looks)) {
                kit::LookupFills::Columns columns{{look.lookupColumn, c.control}};
                if (!c.nameControl.isEmpty())
                    columns.append({look.nameColumn, c.nameControl});
                // Each lookup maps its code column to the control, and its name column to the name
                // field when there is one. The lookup is filed under the criterion's tag, or under
                // the screen's name when the tag is empty.
                m_fills.fields(look.lookup, c.lookupTag.isEmpty() ? m_def.screen : c.lookupTag, columns,
                               c.control);
            }
        }
        if (!c.nameControl.isEmpty()) {
            row.name = new QLineEdit(row.line);
            row.name->setObjectName(c.nameControl);
            row.name->setReadOnly(true);
            row.name->setMaxLength(80);
            row.name->setFocusPolicy(Qt::NoFocus);
            row.name->setVisible(!c.nameHidden);
            line->addWidget(row.name, 1);
        }
        // Date and year controls get a stretch after them so they stay narrow; an editable combo
        // gets none and fills the line.
        if (c.kind != CriterionKind::Choice || !c.editable)
            line->addStretch(c.kind == CriterionKind::Date || c.kind == CriterionKind::Year ? 1 : 0);
        const int at = form->rowCount();
        form->addWidget(row.label, at, 0);
        form->addWidget(row.line, at, 1);
        m_rows << row;
        // Every value is set once; a reset leaves some of them as they are.
        resetControl(row);
    }
    layout->addLayout(form);
    layout->addStretch();

    // F7 acts only when focus is in a row whose criterion has a lookup.
    bindKey(Qt::Key_F7, [this] {
        if (Row* row = rowOf(QApplication::focusWidget()); row && !row->criterion->lookup.isEmpty())
            seek(row->criterion->name);
    });
    // A typed code is checked on leaving it.
    for (const Row& row : std::as_const(m_rows))
        if (row.criterion->kind == CriterionKind::Code && !row.criterion->checkTable.isEmpty())
            onLeave(row.control, [this, control = row.control] { checkTypedCode(control); });
    // A base of 110 plus 26 per radio and 34 per criterion: for example, 3 reports and 4 criteria
    // give 110 + 78 + 136 = 324.
    resize(640, 110 + 26 * static_cast<int>(m_radios.size()) + 34 * static_cast<int>(m_rows.size()));
}

ReportScreen::~ReportScreen() = default;

void ReportScreen::firstShown() {
    reset();
}

// Returns the first checked radio, or 0 when none is checked or there are no radios.
int ReportScreen::choice() const {
    for (int i = 0; i < m_radios.size(); ++i)
        if (m_radios.at(i)->isChecked())
            return i;
    return 0;
}

// Out-of-range choices are ignored. Each row's visibility follows the chosen report's shows list,
// compared case-insensitively. A row is emptied when either the screen-wide list or the choice's
// own list names it. Focus moves to the row the choice names, if any.
void ReportScreen::choose(int choice) {
    if (choice < 0 || choice >= m_radios.size())
        return;
    m_radios.at(choice)->setChecked(true);
    const ReportChoice& chosen = m_def.choices.at(choice);
    for (const Row& row : std::as_const(m_rows)) {
        const bool shown = chosen.shows.contains(row.criterion->name, Qt::CaseInsensitive);
        row.label->setVisible(shown);
        row.label->setText(chosen.labelOf(*row.criterion));
        row.line->setVisible(shown);
        if (m_def.emptiedOnChoice.contains(row.criterion->name, Qt::CaseInsensitive) ||
            chosen.empties.contains(row.criterion->name, Qt::CaseInsensitive))
            empty(row);
    }
    for (const Row& row : std::as_const(m_rows))
        if (!chosen.focus.isEmpty() && row.criterion->name.compare(chosen.focus, Qt::CaseInsensitive) == 0) {
            noteFocus(row.control);
            row.control->setFocus();
        }
}

// Only line edits (code and year) are cleared; dates and combos keep their values. The name field
// is cleared as well.
void ReportScreen::empty(const Row& row) {
    if (auto* edit = qobject_cast<QLineEdit*>(row.control))
        edit->clear();
    if (row.name)
        row.name->clear();
}

void ReportScreen::resetControl(const Row& row) {
    const Criterion& c = *row.criterion;
    switch (c.kind) {
    case CriterionKind::Date:
        static_cast<kit::DateEdit*>(row.control)->setDate(session().today());
        break;
    case CriterionKind::Code:
        empty(row);
        break;
    case CriterionKind::Choice: {
        auto* combo = static_cast<QComboBox*>(row.control);
        // A resetItem outside the combo's range leaves no item selected; an editable combo with a
        // negative resetItem also loses its typed text.
        combo->setCurrentIndex(c.resetItem >= 0 && c.resetItem < combo->count() ? c.resetItem : -1);
        if (c.resetItem < 0 && combo->isEditable())
            combo->setEditText(QString());
        break;
    }
    case CriterionKind::Year:
        // The year shown is the session's today plus 543.
        static_cast<QLineEdit*>(row.control)->setText(QString::number(session().today().year() + 543));
        break;
    }
}

// choose(0) runs after the controls are restored, so the first report's empties list still
// applies. Focus goes to the criterion named by resetFocus, otherwise to the first radio.
void ReportScreen::reset() {
    for (const Row& row : std::as_const(m_rows))
        if (!row.criterion->keptOnReset)
            resetControl(row);
    choose(0);
    QWidget* focus = m_radios.isEmpty() ? nullptr : m_radios.first();
    for (const Row& row : std::as_const(m_rows))
        if (!m_def.resetFocus.isEmpty() &&
            row.criterion->name.compare(m_def.resetFocus, Qt::CaseInsensitive) == 0)
            focus = row.control;
    if (focus) {
        noteFocus(focus);
        focus->setFocus();
    }
}

// Hidden criteria are read too, so the job receives every criterion's value.
Criteria ReportScreen::criteria() const {
    Criteria values;
    for (const Row& row : m_rows) {
        const Criterion& c = *row.criterion;
        switch (c.kind) {
        case CriterionKind::Date: {
            // A date whose text was erased or left half typed is no date.
            auto* edit = static_cast<kit::DateEdit*>(row.control);
            values.set(c.name, edit->hasAcceptableInput() ? edit->date() : QDate());
            break;
        }
        case CriterionKind::Code:
        case CriterionKind::Year:
            values.set(c.name, static_cast<QLineEdit*>(row.control)->text());
            break;
        case CriterionKind::Choice:
            // currentText returns the typed text for an editable combo, not just a listed item.
            values.set(c.name, static_cast<QComboBox*>(row.control)->currentText());
            break;
        }
    }
    return values;
}

void ReportScreen::run() {
    kit::Session& s = session();
    kit::report(this, kit::presentOutcome(this, reportJob(m_def, choice(), criteria(),
                                                          {s.database(), s.company().name, s.dataDir()})));
}

// The lookup comes from the chosen report's look of the criterion, so one field can open different
// lookups under different reports.
void ReportScreen::seek(const QString& name) {
    const Criterion* c = m_def.criterion(name);
    if (!c || c->lookup.isEmpty())
        return;
    kit::openLookup(host(), m_def.choices.at(choice()).lookOf(*c).lookup, this, c->lookupTag);
}

// m_fills writes the chosen row into the controls registered for that lookup.
void ReportScreen::lookupChosen(const kit::LookupChoice& choice) {
    m_fills.take(this, choice);
}

// A null control matches no row.
ReportScreen::Row* ReportScreen::rowOf(QWidget* control) {
    for (Row& row : m_rows)
        if (control && row.control == control)
            return &row;
    return nullptr;
}

// Three outcomes. On a query error the message is shown and the field is kept. When no code
// matches, the code and name are emptied. On a match the code is replaced by the form returned and
// the name is shown.
void ReportScreen::checkTypedCode(QWidget* field) {
    Row* row = rowOf(field);
    if (!row)
        return;
    auto* edit = static_cast<QLineEdit*>(row->control);
    auto found = checkCode(session().database(), *row->criterion, edit->text());
    if (!found) {
        kit::messages::error(this, found.error());
        return;
    }
    if (!found->has_value()) {
        empty(*row);
        return;
    }
    edit->setText((*found)->code);
    if (row->name)
        row->name->setText((*found)->name);
}

} // namespace mer::reports
