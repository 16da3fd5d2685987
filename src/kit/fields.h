#pragma once
// The pieces every maintenance screen is made of, written once: the controls
// of the head by kind (made, read, written and cleared by one routine each),
// the form placer that lays label and field pairs out in columns, the command
// toolbar with its function keys, and the ask → store → report flow.
//
// The code screens, the party screens and the document screens are built on
// these; see docs/architecture.md, "Adding a document screen".

#include "core/fieldkind.h"
#include "core/money.h"
#include "core/outcome.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QWidget;

namespace mer::kit {

class Screen;

// What a head field holds and how its control shows it.
using mer::FieldKind;

struct FieldSpec {
    QString control; // object name: "EdDepartdes"
    FieldKind kind = FieldKind::Text;
    int maxLength = 0;   // 0: no limit (codes: 15)
    QStringList choices; // Choice kinds: the items
};

// One routine each for every kind of head control.
QWidget* makeControl(const FieldSpec& spec, QWidget* parent);
QVariant controlValue(const QWidget* control, FieldKind kind);
// A date field given no valid date shows empty (reads as an invalid date).
void setControlValue(QWidget* control, FieldKind kind, const QVariant& value);
// Empties a control: texts empty, numbers 0, dates `today`, drop-downs their
// first item. A valid `clearText` is what Clear shows instead: the item of a
// drop-down with that text (none for ""), or the text of a line.
void clearControl(QWidget* control, FieldKind kind, QDate today, const QVariant& clearText = {});
// The password field "EdPass" of the login and the screens that check a
// user's password: hidden, at most as long as a stored password may be.
QLineEdit* passwordField(QWidget* parent);
// A value for a money field, whatever shape it came in (Money, text, number).
Money moneyOf(const QVariant& value);

// Lays label and field pairs across `columns` pairs per row. A field may
// span several pairs; one that does not fit what is left of a row starts
// the next. Buttons beside a field share its cell.
class FormPlacer {
public:
    FormPlacer(QWidget* parent, QGridLayout* form, int columns = 1);
    // `label` empty: no label (a second line of the field above).
    void place(const QString& label, QWidget* field, const QList<QWidget*>& beside = {}, int span = 1);
    // Continues on a new row.
    void newRow();

private:
    QWidget* m_parent;
    QGridLayout* m_form;
    int m_columns;
    int m_at = 0;
};

// A toolbar command: its button (named, captioned with its key, out of the
// Enter walk) and the function key that runs it anywhere on the screen.
struct CommandSpec {
    QString name;    // "BtnAdd"
    QString caption; // "เพิ่ม (F2)"
    QString hint;    // "เพิ่มข้อมูล"
    int key = 0;     // Qt::Key_F2; 0: button only
    std::function<void()> run;
    // Out of the Enter walk unless a screen asks otherwise (the shell's
    // settings screens walk through their buttons too).
    Qt::FocusPolicy focus = Qt::NoFocus;
};
// The row of command buttons of `screen`, their keys bound, ending in a stretch.
QHBoxLayout* commandBar(Screen* screen, const QList<CommandSpec>& commands);

// The six commands of every maintenance screen: add (F2), change (F3),
// delete (F4), print (F5), clear (F6) and exit (F9), with their captions and
// hints. The delete button is "BtnDel" on the code and party screens and
// "BtnDelete" on the document screens. A screen without one of them (the
// report screens have print, clear and exit) leaves its action empty and gets
// no button for it.
struct StandardCommands {
    std::function<void()> add = {}, change = {}, remove = {}, print = {}, clear = {}, exit = {};
    QString deleteButton = QStringLiteral("BtnDel");
    QString changeCaption = QStringLiteral("แก้ไข (F3)");
    // The settings screens store with F2 as "save" rather than "add".
    QString addCaption = QStringLiteral("เพิ่ม (F2)");
    QString addHint = QStringLiteral("เพิ่มข้อมูล");
    Qt::FocusPolicy focus = Qt::NoFocus;
};
QList<CommandSpec> standardCommands(const StandardCommands& actions);

// Shows `outcome` when it is not done (a warning box, or the database's error
// box; nothing for a refusal without a text, which the clerk answered No to);
// returns outcome.ok().
bool report(QWidget* parent, const Outcome<>& outcome);
// Asks `question` (only an explicit No cancels), runs `command` and reports
// how it ended; true when it was done.
bool askAndRun(QWidget* parent, const QString& question, const std::function<Outcome<>()>& command);

} // namespace mer::kit
