#include "shell/companyscreen.h"

#include "kit/artwork.h"
#include "kit/fields.h"
#include "kit/messages.h"
#include "kit/session.h"
#include "shell/shellscreens.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mer::shell {

using services::checkCompany;
using services::CompanyRecord;
using services::loadCompany;
using services::saveCompany;

namespace {

const QStringList kTaxTypes = {u"1 : รวมใน"_s, u"2 : แยกนอก"_s, u"3 : ปลอดภาษี"_s};

} // namespace

CompanyScreen::CompanyScreen(kit::ScreenHost& host, QWidget* parent)
    : kit::Screen(host, u"Frm_company"_s, u"บันทึกการตั้งชื่อกิจการและค่าเริ่มต้นระบบ"_s, parent) {
    auto* save = toolButton(this, u"BtnAdd"_s, u"บันทึก (F2)"_s, u"บันทึกข้อมูล"_s);
    auto* exit = toolButton(this, u"BtnExit"_s, u"ออก (F9)"_s, u"กลับสู่โปรแกรมหลัก"_s);
    connect(save, &QPushButton::clicked, this, &CompanyScreen::save);
    connect(exit, &QPushButton::clicked, this, &Screen::closeScreen);
    bindKey(Qt::Key_F2, [this] { this->save(); });
    bindKey(Qt::Key_F9, [this] { closeScreen(); });

    auto* grid = new QGridLayout;
    int row = 0;
    auto line = [&](const QString& name, const QString& label, int maxLength = 0) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        grid->addWidget(new QLabel(label, this), row, 0);
        grid->addWidget(e, row++, 1);
        return e;
    };
    auto combo = [&](const QString& name, const QString& label, const QStringList& items) {
        auto* c = new QComboBox(this);
        c->setObjectName(name);
        c->addItems(items);
        grid->addWidget(new QLabel(label, this), row, 0);
        grid->addWidget(c, row++, 1, Qt::AlignLeft);
        return c;
    };
    m_name = line(u"EdCompanyname"_s, u"ชื่อกิจการ"_s);
    m_addr1 = line(u"EdCompanyaddr1"_s, u"ที่อยู่"_s);
    m_addr2 = line(u"EdCompanyaddr2"_s, QString());
    m_tel = line(u"EdCompanytel"_s, u"โทรศัพท์"_s);
    m_fax = line(u"EdCompanyfax"_s, u"แฟกซ์"_s);
    m_web = line(u"EdCompanyweb"_s, u"Website"_s);
    m_mail = line(u"EdCompanymail"_s, u"E-Mail"_s);
    m_tax = line(u"EdCompanytax"_s, u"เลขประจำตัวผู้เสียภาษี"_s);
    m_reg = line(u"EdCompanyreg"_s, u"เลขทะเบียนนิติบุคคล"_s);
    m_taxRate = line(u"EdTaxrate"_s, u"อัตราภาษีมูลค่าเพิ่ม"_s);
    m_taxRate->setAlignment(Qt::AlignRight);
    m_taxRate->setMaximumWidth(120);
    m_taxRate->setValidator(
        new QRegularExpressionValidator(QRegularExpression(u"[0-9,]*\\.?[0-9]{0,2}"_s), this));
    grid->setAlignment(m_taxRate, Qt::AlignLeft);
    m_runningDigit =
        combo(u"ComboRunningdigit"_s, u"จน.หลักการเรียงเลขที่เอกสาร"_s, {u"3"_s, u"4"_s, u"5"_s, u"7"_s});
    m_rundoc = combo(u"ComboRundoc"_s, u"เรียงเลขที่เอกสารอัตโนมัติ"_s, {u"Y"_s, u"N"_s});
    m_shortName = line(u"EdCompanyshortname"_s, u"ชื่อย่อกิจการ"_s, 50);
    m_taxType = combo(u"ComboCompanytaxtype"_s, u"ค่าเริ่มต้นระบบภาษี"_s, kTaxTypes);
    m_seatLimit = combo(u"ComboSeatlimit"_s, u"ห้ามยืนยันการขายเกินที่นั่งคงเหลือ"_s, {u"N"_s, u"Y"_s});
    grid->setColumnStretch(1, 1);
    for (QLineEdit* e : {m_name, m_addr1, m_addr2})
        e->setMinimumWidth(380);

    auto* picture = new QLabel(this);
    picture->setObjectName(u"ImageCompany"_s);
    picture->setPixmap(kit::artwork::badge(u"ก"_s, QColor(0x2e, 0x86, 0xab)).pixmap(48, 48));

    auto* tools = new QHBoxLayout;
    tools->addWidget(save);
    tools->addWidget(exit);
    tools->addStretch();
    tools->addWidget(picture);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addLayout(grid);
    layout->addStretch();

    load();
    m_name->setFocus();
}

void CompanyScreen::load() {
    auto stored = loadCompany(session().database());
    if (!stored) {
        kit::messages::error(this, stored.error());
        fill(CompanyRecord());
        return;
    }
    // Without a row the form keeps its defaults: numbering on, width 3, no tax type.
    fill(stored->value_or(CompanyRecord()));
}

void CompanyScreen::fill(const CompanyRecord& r) {
    m_name->setText(r.name);
    m_addr1->setText(r.addr1);
    m_addr2->setText(r.addr2);
    m_tel->setText(r.tel);
    m_fax->setText(r.fax);
    m_web->setText(r.web);
    m_mail->setText(r.mail);
    m_tax->setText(r.tax);
    m_reg->setText(r.reg);
    m_taxRate->setText(QString::number(r.taxRate, 'f', 2));
    // A width or switch outside the lists (a hand-edited row) shows unchosen,
    // so the save asks for a real choice instead of storing it again.
    m_runningDigit->setCurrentIndex(m_runningDigit->findText(QString::number(r.runningDigit)));
    m_rundoc->setCurrentIndex(m_rundoc->findText(r.rundoc));
    m_shortName->setText(r.shortName);
    int taxType = -1;
    for (int i = 0; i < m_taxType->count(); ++i)
        if (!r.taxType.isEmpty() && m_taxType->itemText(i).startsWith(r.taxType))
            taxType = i;
    m_taxType->setCurrentIndex(taxType);
    m_seatLimit->setCurrentIndex(r.seatLimit ? 1 : 0);
}

std::optional<CompanyRecord> CompanyScreen::read() {
    CompanyRecord r;
    r.name = m_name->text();
    r.addr1 = m_addr1->text();
    r.addr2 = m_addr2->text();
    r.tel = m_tel->text();
    r.fax = m_fax->text();
    r.web = m_web->text();
    r.mail = m_mail->text();
    r.tax = m_tax->text();
    r.reg = m_reg->text();
    QString rate = m_taxRate->text();
    rate.remove(u',');
    rate = rate.trimmed();
    bool ok = true;
    r.taxRate = rate.isEmpty() ? 0.0 : rate.toDouble(&ok);
    if (!ok) {
        kit::messages::warn(this, u"อัตราภาษีมูลค่าเพิ่มไม่ถูกต้องโปรดตรวจสอบ "_s);
        m_taxRate->setFocus();
        return std::nullopt;
    }
    r.runningDigit = m_runningDigit->currentText().left(1).toInt();
    r.rundoc = m_rundoc->currentText().left(1);
    r.shortName = m_shortName->text();
    r.taxType = m_taxType->currentIndex() < 0 ? QString() : m_taxType->currentText().left(1);
    r.seatLimit = m_seatLimit->currentText() == u"Y";
    return r;
}

void CompanyScreen::save() {
    if (!kit::messages::ask(this, u"ต้องการบันทึกข้อมูลนี้หรือไม่?"_s))
        return;
    const std::optional<CompanyRecord> record = read();
    if (!record)
        return;
    if (!kit::report(this, saveCompany(session().database(), *record)))
        return;
    // Every screen and report reads the shared copy; the main window rewrites
    // its caption when it changes.
    session().setCompany(*record);
    closeScreen();
}

} // namespace mer::shell
