#include "kit/dateedit.h"

#include <QFocusEvent>

using namespace Qt::StringLiterals;

namespace mer::kit {

DateEdit::DateEdit(QWidget* parent)
    : QDateEdit(parent) {
    setDisplayFormat(u"dd/MM/yyyy"_s);
    setCalendarPopup(true);
    setDate(QDate::currentDate());
}

void DateEdit::focusOutEvent(QFocusEvent* event) {
    QDateEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        emit left();
}

} // namespace mer::kit
