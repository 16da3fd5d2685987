/*
 * A small date-entry screen for a date with a Christian-era year. A caller opens it with start(),
 * which records who asked and for which date (the tag), then fills and selects the text. accept()
 * checks the typed date. If it is valid, it sends the date back to the caller as a lookup choice
 * and closes. F9 closes without sending anything.
 */
#include "parties/calyeardialog.h"

#include "core/thaitext.h"
#include "kit/lookupdialog.h"
#include "kit/messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace mer::parties {

CalYearDialog::CalYearDialog(kit::ScreenHost& host)
    : Screen(host, u"Frm_calyear"_s, u"ป้อนวันที่แบบปีค.ศ"_s) {
    auto* layout = new QHBoxLayout(this);
    m_days = new QLineEdit(this);
    m_days->setObjectName(u"EdDays"_s);
    // The mask accepts digits only in a dd/mm/yyyy shape, but it cannot reject impossible dates
    // such as 31/02; accept() catches those.
    m_days->setInputMask(u"99/99/9999"_s);
    auto* ok = new QPushButton(u"OK"_s, this);
    ok->setObjectName(u"BtnOK"_s);
    layout->addWidget(new QLabel(u"วันที่"_s, this));
    layout->addWidget(m_days);
    layout->addWidget(ok);
    connect(ok, &QPushButton::clicked, this, &CalYearDialog::accept);
    connect(m_days, &QLineEdit::returnPressed, this, &CalYearDialog::accept);
    // F9 closes without delivering, so the caller keeps its old date.
    bindKey(Qt::Key_F9, [this] { closeScreen(); });
}

void CalYearDialog::start(QWidget* caller, const QString& tag, const QString& dateText) {
    m_caller = caller;
    m_tag = tag;
    m_days->setText(dateText);
    m_days->setFocus();
    // The whole text is selected so that typing replaces the date passed in rather than adding to
    // it.
    m_days->selectAll();
}

void CalYearDialog::accept() {
    const auto date = parseDate(m_days->text());
    if (!date) {
        // A date that does not exist is refused here, not turned into an error later.
        kit::messages::warn(this, u"วันที่ไม่ถูกต้องโปรดตรวจสอบ"_s);
        return;
    }
    kit::LookupChoice choice;
    // The choice is named after this screen, so the caller can tell it apart from its other
    // lookups; the tag says which of its dates it fills.
    choice.lookup = objectName();
    choice.tag = m_tag;
    choice.row.set(u"Days"_s, *date);
    // The caller is held by a QPointer. If it was destroyed meanwhile, data() is null, the cast
    // gives null, and the dialog just closes.
    if (auto* target = dynamic_cast<kit::LookupTarget*>(m_caller.data()))
        target->lookupChosen(choice);
    closeScreen();
}

} // namespace mer::parties
