/*
 * Gives a QLineEdit for amounts. A per-character validator limits what can be typed, value()
 * parses the text back into Money rounded to the field's decimals, and setValue writes a value
 * through format. Entering the field selects the whole text once the focusing click has settled.
 * Leaving it rewrites the text in formatted form and emits left.
 */
#include "kit/numericedit.h"

#include <QFocusEvent>
#include <QTimer>
#include <QValidator>

using namespace Qt::StringLiterals;

namespace mer::kit {

namespace {

// Accepts what a user may type into a numeric field: digits, the separators the
// field itself shows, at most one decimal point (none for whole numbers) and a
// minus sign in front only.
class NumericValidator final : public QValidator {
public:
    NumericValidator(bool allowPoint, QObject* parent)
        : QValidator(parent)
        , m_allowPoint(allowPoint) {}

    // Checks each character on its own, so the result is only Acceptable or Invalid, never
    // Intermediate. An empty text, a lone "-" or "1,2,3" all pass, and value() reads them.
    State validate(QString& input, int&) const override {
        bool point = false;
        for (qsizetype i = 0; i < input.size(); ++i) {
            const QChar c = input.at(i);
            // Only ASCII digits pass: digits of other scripts are refused even though isDigit
            // accepts them.
            if (c.isDigit() && c.unicode() < 128)
                continue;
            if (c == u',' || c == u' ')
                continue;
            if (c == u'-' && i == 0)
                continue;
            if (c == u'.' && m_allowPoint && !point) {
                point = true;
                continue;
            }
            return Invalid;
        }
        return Acceptable;
    }

private:
    bool m_allowPoint;
};

} // namespace

NumericEdit::NumericEdit(QWidget* parent, int decimals)
    : QLineEdit(parent)
    , m_decimals(qBound(0, decimals, 4)) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new NumericValidator(m_decimals > 0, this));
    setValue(Money());
}

Money NumericEdit::rounded(Money value) const {
    return value.scaled(1.0, 1.0, m_decimals);
}

QString NumericEdit::format(Money value, int decimals) {
    if (decimals == 2)
        return value.roundedTo2().toDisplay();
    const Money r = value.scaled(1.0, 1.0, decimals);
    const qint64 units = r.units();
    // Uses the absolute units so the sign is added once, at the end.
    const qint64 whole = (units < 0 ? -units : units) / Money::Scale;
    const qint64 fraction = (units < 0 ? -units : units) % Money::Scale;
    QString digits = QString::number(whole);
    // Inserts a comma every three digits from the right: "1234567" becomes "1234,567" at 4, then
    // "1,234,567" at 1.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u',');
    if (decimals > 0) {
        // Pads the fraction to four digits and keeps the first `decimals`, so a fraction of 50
        // with three decimals becomes "0050", then "005".
        QString f = QString::number(fraction).rightJustified(4, u'0');
        digits += u'.' + f.left(decimals);
    }
    return units < 0 ? u'-' + digits : digits;
}

Money NumericEdit::value() const {
    QString t = text();
    t.remove(u',');
    t.remove(u' ');
    // Leftovers the validator allows but that hold no number read as zero.
    if (t.isEmpty() || t == u"-" || t == u"." || t == u"-.")
        return Money();
    return rounded(Money::fromString(t).value_or(Money()));
}

void NumericEdit::setValue(Money value) {
    setText(format(value, m_decimals));
}

void NumericEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // After the mouse press that brought the focus has placed the cursor.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus())
            selectAll();
    });
}

void NumericEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A popup such as a context menu taking the focus leaves the text alone. Every other exit
    // reformats and signals left.
    if (event->reason() != Qt::PopupFocusReason) {
        setValue(value());
        emit left();
    }
}

} // namespace mer::kit
