#include "kit/dateedit.h"

#include "kit/thaiqt.h"

#include <QCalendarWidget>
#include <QFocusEvent>

using namespace Qt::StringLiterals;

namespace mer::kit {

DateEdit::DateEdit(QWidget* parent)
    : QDateEdit(parent) {
    setDisplayFormat(u"dd/MM/yyyy"_s);
    setCalendarPopup(true);
    useThaiNames(calendarWidget());
    setDate(QDate::currentDate());
}

void DateEdit::focusOutEvent(QFocusEvent* event) {
    QDateEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        emit left();
}

} // namespace mer::kit
