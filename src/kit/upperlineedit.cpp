#include "kit/upperlineedit.h"

#include <QValidator>

namespace mer::kit {

namespace {

// Raising the case in the validator covers typing, pasting and input methods alike,
// and keeps the cursor where the user left it.
class UpperCaseValidator final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
    void fixup(QString& input) const override { input = input.toUpper(); }
};

} // namespace

UpperLineEdit::UpperLineEdit(QWidget* parent, int maxLength)
    : QLineEdit(parent) {
    setMaxLength(maxLength);
    setValidator(new UpperCaseValidator(this));
}

} // namespace mer::kit
