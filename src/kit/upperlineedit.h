#pragma once
// A code field: what is typed appears in upper case, at most `maxLength`
// characters. Codes are compared as stored, so they are always stored this way.

#include <QLineEdit>

namespace mer::kit {

class UpperLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit UpperLineEdit(QWidget* parent = nullptr, int maxLength = 15);
};

} // namespace mer::kit
