/*
 * Extends QDateEdit so whole dates can be typed as digits and separators instead of stepping
 * through day, month and year, treats the least date as "no date" shown blank, and emits left when
 * focus goes anywhere but its calendar popup. Typed keys collect in m_typed while m_typing is set;
 * typing starts only when the whole text is selected or the field is empty, shows the raw text
 * with signals blocked, and becomes the field's date as soon as it forms a valid one. Any other
 * key, a click, Tab or losing focus ends typing through finishTyping, which keeps a last valid
 * date and redraws the shown text.
 */
#include "kit/dateedit.h"

#include "kit/thaiqt.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace mer::kit {

namespace {

// The first year of the Buddhist era a date field takes: a year typed from
// here on is Christian year + 543.
constexpr int kFirstBuddhistYear = 2400;
// A year of 2400 or more is reduced by this: 2567 becomes 2024, while 2399 is taken as it stands.
constexpr int kBuddhistOffset = 543;

// Only one digit or one of "/", "." and "-" without Ctrl or Alt counts as typing; other keys get
// the normal handling.
bool typedCharacter(const QKeyEvent* event) {
    const QString t = event->text();
    if (t.size() != 1 || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const QChar c = t.at(0);
    return c.isDigit() || c == u'/' || c == u'.' || c == u'-';
}

} // namespace

DateEdit::DateEdit(QWidget* parent)
    : QDateEdit(parent) {
    setDisplayFormat(u"dd/MM/yyyy"_s);
    setCalendarPopup(true);
    useThaiNames(calendarWidget());
    // The least date stands for "no date" and shows as a blank.
    setSpecialValueText(u" "_s);
    // A new field shows today; clearDate sets it to the least date to make it empty.
    setDate(QDate::currentDate());
    lineEdit()->installEventFilter(this);
}

void DateEdit::clearDate() {
    m_typing = false;
    setDate(minimumDate());
}

bool DateEdit::isEmpty() const {
    return date() == minimumDate();
}

void DateEdit::setDateOrEmpty(QDate date) {
    if (date.isValid())
        setDate(date);
    else
        clearDate();
}

QDate DateEdit::dateOrNull() const {
    return isEmpty() ? QDate() : date();
}

QDate DateEdit::parseTyped(const QString& text) {
    // Accepts d/m/yyyy with "/", "." or "-" and one- or two-digit day and month, or eight digits
    // ddmmyyyy. "5.11.2567" and "05112567" both give 5 November 2024; an impossible day or month
    // gives an invalid date.
    static const QRegularExpression separated(u"^(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{4})$"_s);
    static const QRegularExpression digits(u"^(\\d{2})(\\d{2})(\\d{4})$"_s);
    const QString t = text.trimmed();
    QRegularExpressionMatch m = separated.match(t);
    if (!m.hasMatch())
        m = digits.match(t);
    if (!m.hasMatch())
        return {};
    int year = m.captured(3).toInt();
    if (year >= kFirstBuddhistYear)
        year -= kBuddhistOffset;
    return QDate(year, m.captured(2).toInt(), m.captured(1).toInt());
}

bool DateEdit::wholeTextSelected() const {
    const QLineEdit* e = lineEdit();
    return e->hasSelectedText() && e->selectedText() == e->text();
}

void DateEdit::showTyped() {
    const QSignalBlocker quiet(lineEdit());
    lineEdit()->setText(m_typed);
    lineEdit()->setCursorPosition(static_cast<int>(m_typed.size()));
}

void DateEdit::showDate() {
    const QSignalBlocker quiet(lineEdit());
    lineEdit()->setText(isEmpty() ? specialValueText() : textFromDateTime(dateTime()));
}

void DateEdit::finishTyping() {
    if (!m_typing)
        return;
    m_typing = false;
    // A date not after the least date is refused, since that date means empty; refused text falls
    // back to the date the field already held.
    if (const QDate d = parseTyped(m_typed); d.isValid() && d > minimumDate() && d <= maximumDate())
        setDate(d);
    showDate();
}

void DateEdit::keyPressEvent(QKeyEvent* event) {
    if (typedCharacter(event)) {
        // Typing starts afresh only over a fully selected or empty field; otherwise the key edits
        // the current section as usual.
        if (!m_typing && (wholeTextSelected() || isEmpty())) {
            m_typing = true;
            m_typed.clear();
        }
        if (m_typing) {
            // Ten characters is the length of "dd/mm/yyyy"; further keys are dropped.
            if (m_typed.size() < 10)
                m_typed += event->text();
            showTyped();
            // A whole date is the field's date at once, so that a command
            // key pressed next reads it.
            if (const QDate d = parseTyped(m_typed); d.isValid() && d > minimumDate() && d <= maximumDate()) {
                setDate(d);
                // setDate rewrote the text in the field's own format, so the raw typing is put
                // back while typing goes on.
                showTyped();
            }
            event->accept();
            return;
        }
    }
    if (m_typing) {
        switch (event->key()) {
        case Qt::Key_Backspace:
            m_typed.chop(1);
            showTyped();
            event->accept();
            return;
        case Qt::Key_Escape:
            // With the buffer emptied finishTyping parses nothing and the field shows its earlier
            // date again.
            m_typed.clear();
            finishTyping();
            event->accept();
            return;
        default:
            finishTyping();
            break;
        }
    }
    QDateEdit::keyPressEvent(event);
}

void DateEdit::focusInEvent(QFocusEvent* event) {
    QDateEdit::focusInEvent(event);
    selectAll();
}

void DateEdit::focusOutEvent(QFocusEvent* event) {
    finishTyping();
    QDateEdit::focusOutEvent(event);
    // Opening the calendar moves focus to its popup; that is not leaving the field.
    if (event->reason() != Qt::PopupFocusReason)
        emit left();
}

void DateEdit::mousePressEvent(QMouseEvent* event) {
    finishTyping();
    QDateEdit::mousePressEvent(event);
    // An empty field's calendar opens on this month, not on the least date.
    if (isEmpty() && calendarWidget()) {
        const QDate today = QDate::currentDate();
        calendarWidget()->setCurrentPage(today.year(), today.month());
    }
}

bool DateEdit::focusNextPrevChild(bool next) {
    finishTyping();
    // Tab leaves the field; the day, month and year are not stops of their own.
    return QWidget::focusNextPrevChild(next);
}

bool DateEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lineEdit()) {
        if (event->type() == QEvent::MouseButtonPress) {
            finishTyping();
            // The press position tells a click from a drag on release.
            m_pressedAt = static_cast<QMouseEvent*>(event)->position().toPoint();
        }
        // One click selects the whole date, so that typing replaces it. A
        // drag still selects what it covers.
        if (event->type() == QEvent::MouseButtonRelease &&
            (static_cast<QMouseEvent*>(event)->position().toPoint() - m_pressedAt).manhattanLength() <
                QApplication::startDragDistance())
            QTimer::singleShot(0, this, [self = QPointer<DateEdit>(this)] {
                if (self && self->hasFocus())
                    self->selectAll();
            });
    }
    return QDateEdit::eventFilter(watched, event);
}

} // namespace mer::kit
