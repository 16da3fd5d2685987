/*
 * Builds the yearly purge screen: a year field, a list of program users read from the database, a
 * password field and the F4 and F9 commands. purge() holds the run guard for the whole call. It
 * first counts what would go through countPurge and asks the user with those counts, and only then
 * calls purgeYear under a wait cursor. A refusal from either step is reported, and focus moves by
 * its warning. The work runs on the GUI thread through the session's own database connection.
 */
#include "maintenance/deldatascreen.h"

#include "kit/fields.h"
#include "kit/messages.h"
#include "kit/session.h"
#include "maintenance/services/purge.h"
#include "maintenance/services/runguard.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mer::maintenance {

namespace {

// Each line becomes its own label under the bold heading.
const QStringList kWarning = {
    u"การลบข้อมูลนี้จะเป็นการลบข้อมูลที่ได้ทำการบันทึกไปแล้ว เช่น บันทึกรายการทัวร์ , บันทึกการขายทัวร์"_s,
    u"บันทึกต้นทุน , บันทึกการขายสินค้า  และ บันทึกอื่นๆ ในโปรแกรม แต่จะไม่มีการลบรหัสต่างๆที่ตั้งไว้"_s,
    u"เช่น รหัสสินค้า , รหัสเจ้าหนี้ , รหัสลูกหนี้เป็นต้น ก่อนการลบโปรแกรมควรจะสำรองข้อมูลเดิมไว้ก่อน"_s,
    u"โดยสามารถสำรองข้อมูลเดิมจาก เมนู สำรอง/เรียกคืน ข้อมูล"_s,
};

} // namespace

DeldataScreen::DeldataScreen(kit::ScreenHost& host, QWidget* parent)
    : kit::Screen(host, u"Frm_deldata"_s, u"ลบข้อมูลประจำปี"_s, parent) {
    auto* bar = kit::commandBar(this, {{u"BtnOk"_s, u"ตกลง (F4)"_s, u"ลบข้อมูลประจำปี"_s, Qt::Key_F4,
                                        [this] {
                                            purge();
                                        }},
                                       {u"BtnExit"_s, u"ออก (F9)"_s, u"กลับสู่โปรแกรมหลัก"_s, Qt::Key_F9, [this] {
                                            closeScreen();
                                        }}});

    m_year = new QLineEdit(this);
    m_year->setObjectName(u"EdYear"_s);
    // Accepts up to four digits, and also an empty field, which toInt later turns into 0.
    m_year->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]{0,4}"_s), this));
    m_year->setAlignment(Qt::AlignRight);
    m_year->setMaximumWidth(80);
    m_user = new QComboBox(this);
    m_user->setObjectName(u"ComboUser"_s);
    m_user->setEditable(true);
    m_user->setMinimumWidth(260);
    m_password = kit::passwordField(this);
    m_password->setMaximumWidth(200);

    auto* form = new QGridLayout;
    kit::FormPlacer placer(this, form);
    placer.place(u"ลบข้อมูลประจำปี"_s, m_year);
    placer.place(u"User Name"_s, m_user);
    placer.place(u"Password"_s, m_password);
    form->setColumnStretch(2, 1);

    auto* warning = new QVBoxLayout;
    auto* heading = new QLabel(u"คำเตือน !"_s, this);
    heading->setObjectName(u"LabelWarning"_s);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    warning->addWidget(heading);
    for (const QString& line : kWarning)
        warning->addWidget(new QLabel(line, this));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addLayout(form);
    layout->addSpacing(12);
    layout->addLayout(warning);
    layout->addStretch();

    // Last year of the Buddhist era, and the program users.
    m_year->setText(QString::number(session().today().year() + 543 - 1));
    // When the users cannot be read, the error is shown and the list gets a single "-" so it is
    // never empty.
    auto users = purgeUsers(session().database());
    if (!users)
        kit::messages::error(this, users.error());
    m_user->addItems(users ? *users : QStringList{u"-"_s});
    m_user->setCurrentIndex(0);
    m_year->setFocus();
}

void DeldataScreen::purge() {
    // A local guard: it is released when purge() returns, on every path.
    RunGuard guard;
    if (!guard.acquired()) {
        kit::messages::warn(this, kAnotherRunning);
        return;
    }
    const PurgeRequest request{m_year->text().toInt(), m_user->currentText(), m_password->text()};
    // The year and the password first; then the question names the year and
    // what will go.
    const auto refused = [this](const mer::Outcome<>& outcome, const QString& warning) {
        kit::report(this, outcome);
        if (warning == kPurgeWrongPassword)
            m_password->setFocus();
        else if (!warning.isEmpty())
            m_year->setFocus();
    };
    auto counts = countPurge(session().database(), request);
    if (!counts) {
        refused(withoutValue(counts), counts.warning());
        return;
    }
    // Declining ends quietly, with nothing purged.
    if (!kit::messages::ask(this, purgeQuestion(*counts)))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto purged = purgeYear(session().database(), request);
    // Restored before any message, so the error or the summary is shown with the normal cursor.
    QApplication::restoreOverrideCursor();
    if (!purged) {
        refused(withoutValue(purged), purged.warning());
        return;
    }
    kit::messages::inform(this, purgeSummary(*purged));
}

} // namespace mer::maintenance
