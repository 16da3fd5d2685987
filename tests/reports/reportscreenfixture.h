#pragma once
// Driving a report screen as a user does, on the report and package books.

#include "packagebook.h"
#include "reportfixture.h"
#include "support/guifixture.h"

#include "kit/dateedit.h"
#include "reports/reportscreen.h"

#include <QComboBox>
#include <QLineEdit>

namespace mer::test {

// Opens the report screen of menu item `item` on the books, logged in.
inline reports::ReportScreen* openReportScreen(GuiFixture& gui, const QString& item) {
    seedReportBook(gui.db());
    seedPackageBook(gui.db());
    if (!gui.loginAsMaintainer())
        return nullptr;
    return qobject_cast<reports::ReportScreen*>(gui.openByMenu(item));
}

// Whether the control is shown, as the user would see it with the screen.
inline bool shown(QWidget* screen, const QString& name) {
    QWidget* w = child<QWidget>(screen, name);
    return w && w->isVisibleTo(screen);
}

// The text of a criterion field or drop-down.
inline QString text(QWidget* screen, const QString& name) {
    if (auto* combo = child<QComboBox>(screen, name))
        return combo->currentText();
    return child<QLineEdit>(screen, name)->text();
}

inline void setDates(QWidget* screen, const QDate& begin, const QDate& end) {
    child<kit::DateEdit>(screen, QStringLiteral("EdDaybegin"))->setDate(begin);
    child<kit::DateEdit>(screen, QStringLiteral("EdDayend"))->setDate(end);
}

} // namespace mer::test
