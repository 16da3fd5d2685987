#pragma once
// A numeric field: shows its value with thousands separators and a fixed number
// of decimals ("1,234.50"), accepts only digits, one decimal point and a leading
// minus, selects its whole text on entry and shows the value again in its
// formatted form on leaving. What goes through the field is rounded to its
// decimals, halves away from zero.

#include "core/money.h"

#include <QLineEdit>

namespace mer::kit {

class NumericEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit NumericEdit(QWidget* parent = nullptr, int decimals = 2);

    int decimals() const { return m_decimals; }

    // The value as typed, rounded to the field's decimals; 0 for an empty field.
    Money value() const;
    double number() const { return value().toDouble(); }

    void setValue(Money value);
    void setNumber(double value) { setValue(Money::fromDouble(value)); }

    // The text the field shows for `value`.
    static QString format(Money value, int decimals);

signals:
    // The user left the field: a screen hangs its exit action here (as a rule
    // a recomputation of totals).
    void left();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    Money rounded(Money value) const;
    int m_decimals;
};

} // namespace mer::kit
