#pragma once
// The date editor of every screen: day/month/year with a calendar drop-down.

#include <QDateEdit>

namespace mer::kit {

class DateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

signals:
    // The user left the field (the screen's exit action runs on this).
    void left();

protected:
    void focusOutEvent(QFocusEvent* event) override;
};

} // namespace mer::kit
