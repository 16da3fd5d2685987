/*
 * Settings screen for the agency's stored company record. It lays out a grid of labelled
 * particulars and defaults next to a payment group, fills them from loadCompany, and on save reads
 * them back and stores them through saveCompany. If the save succeeds, the record is handed to the
 * session. Plain text fields are kept in m_texts as pairs of an edit and a pointer to the record
 * member it shows, so fill and read each copy them in one loop. The VAT rate, the combos and the
 * payment numbers are handled field by field.
 */
#include "shell/companyscreen.h"

#include "core/documenttext.h"
#include "kit/artwork.h"
#include "kit/fields.h"
#include "kit/messages.h"
#include "kit/session.h"
#include "shell/shellscreens.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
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

// Each item begins with the one-character code stored in the record. fill matches a stored code by
// prefix, and read keeps the first character. Example: stored "2" selects the second item, and
// saving it stores "2" again.
const QStringList kTaxTypes = {u"1 : รวมใน"_s, u"2 : แยกนอก"_s, u"3 : ปลอดภาษี"_s};

} // namespace

CompanyScreen::CompanyScreen(kit::ScreenHost& host, QWidget* parent)
    : kit::Screen(host, u"Frm_company"_s, u"บันทึกการตั้งชื่อกิจการและค่าเริ่มต้นระบบ"_s, parent) {
    // The tool row receives the save callback here. The company picture is appended to it further
    // down.
    QHBoxLayout* tools = settingsCommands(this, [this] { save(); });

    auto* grid = new QGridLayout;
    int row = 0;
    // Puts a label and an edit in the next grid row and advances the row. A maxLength of 0 leaves
    // the edit's default limit.
    auto line = [&](const QString& name, const QString& label, int maxLength = 0) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        grid->addWidget(new QLabel(label, this), row, 0);
        grid->addWidget(e, row++, 1);
        return e;
    };
    // Same row handling as line, with the combo left-aligned so it keeps its natural width.
    auto combo = [&](const QString& name, const QString& label, const QStringList& items) {
        auto* c = new QComboBox(this);
        c->setObjectName(name);
        c->addItems(items);
        grid->addWidget(new QLabel(label, this), row, 0);
        grid->addWidget(c, row++, 1, Qt::AlignLeft);
        return c;
    };
    // The texts, shown and read as they stand.
    const auto text = [&](const QString& name, const QString& label, QString CompanyRecord::*value,
                          int maxLength = 0) {
        // Registration order is the order of m_texts. The widening loop below relies on name,
        // address 1 and address 2 being the first three entries.
        m_texts.append({line(name, label, maxLength), value});
    };
    text(u"EdCompanyname"_s, u"ชื่อกิจการ"_s, &CompanyRecord::name);
    text(u"EdCompanyaddr1"_s, u"ที่อยู่"_s, &CompanyRecord::addr1);
    // The empty label lets the second address line read as the continuation of the address row
    // above.
    text(u"EdCompanyaddr2"_s, QString(), &CompanyRecord::addr2);
    text(u"EdCompanytel"_s, u"โทรศัพท์"_s, &CompanyRecord::tel);
    text(u"EdCompanyfax"_s, u"แฟกซ์"_s, &CompanyRecord::fax);
    text(u"EdCompanyweb"_s, u"Website"_s, &CompanyRecord::web);
    text(u"EdCompanymail"_s, u"E-Mail"_s, &CompanyRecord::mail);
    text(u"EdCompanytax"_s, u"เลขประจำตัวผู้เสียภาษี"_s, &CompanyRecord::tax);
    text(u"EdCompanyreg"_s, u"เลขทะเบียนนิติบุคคล"_s, &CompanyRecord::reg);
    m_taxRate = line(u"EdTaxrate"_s, u"อัตราภาษีมูลค่าเพิ่ม"_s);
    m_taxRate->setAlignment(Qt::AlignRight);
    m_taxRate->setMaximumWidth(120);
    // Accepts digits and commas, an optional point and up to two decimals, for example "1,234.50".
    // read strips the commas before converting.
    m_taxRate->setValidator(
        new QRegularExpressionValidator(QRegularExpression(u"[0-9,]*\\.?[0-9]{0,2}"_s), this));
    grid->setAlignment(m_taxRate, Qt::AlignLeft);
    // read converts only the first character of the chosen item, so every item here must be a
    // single digit.
    m_runningDigit =
        combo(u"ComboRunningdigit"_s, u"จน.หลักการเรียงเลขที่เอกสาร"_s, {u"3"_s, u"4"_s, u"5"_s, u"7"_s});
    m_rundoc = combo(u"ComboRundoc"_s, u"เรียงเลขที่เอกสารอัตโนมัติ"_s, {u"Y"_s, u"N"_s});
    // The short name joins m_texts after the first three, so it is not widened.
    text(u"EdCompanyshortname"_s, u"ชื่อย่อกิจการ"_s, &CompanyRecord::shortName, 50);
    m_taxType = combo(u"ComboCompanytaxtype"_s, u"ค่าเริ่มต้นระบบภาษี"_s, kTaxTypes);
    // Item order N, Y makes index 0 false and index 1 true, which is the mapping fill and read
    // use.
    m_seatLimit = combo(u"ComboSeatlimit"_s, u"ห้ามยืนยันการขายเกินที่นั่งคงเหลือ"_s, {u"N"_s, u"Y"_s});
    grid->setColumnStretch(1, 1);

    // How the agency is paid, beside the particulars so the screen keeps to
    // the height of a small display.
    auto* payment = new QGroupBox(u"การรับชำระเงิน"_s, this);
    payment->setObjectName(u"GroupPayment"_s);
    auto* paymentGrid = new QGridLayout(payment);
    int paymentRow = 0;
    // A non-empty pattern marks a numeric field: it gets a validator owned by the edit, right
    // alignment and a narrow width. An empty pattern gives a plain text field.
    auto paymentLine = [&](const QString& name, const QString& label, int maxLength, const QString& pattern) {
        auto* e = new QLineEdit(payment);
        e->setObjectName(name);
        e->setMaxLength(maxLength);
        if (!pattern.isEmpty()) {
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), e));
            e->setAlignment(Qt::AlignRight);
            e->setMaximumWidth(120);
        }
        paymentGrid->addWidget(new QLabel(label, payment), paymentRow, 0);
        paymentGrid->addWidget(e, paymentRow++, 1, Qt::AlignLeft);
        return e;
    };
    // The PromptPay and biller ids go into m_texts, so they load and save with the other texts.
    m_texts.append({paymentLine(u"EdPromptpayid"_s, u"พร้อมเพย์ (มือถือ/เลขภาษี/วอลเล็ต)"_s, 20, QString()),
                    &CompanyRecord::promptpayId});
    m_texts.append(
        {paymentLine(u"EdBillerid"_s, u"รหัสผู้รับชำระ (Biller ID)"_s, 15, QString()), &CompanyRecord::billerId});
    // The rate allows up to three integer digits and two decimals ("100.00" fits the length of 6).
    // The day counts allow up to four digits.
    m_depositRate = paymentLine(u"EdDepositrate"_s, u"อัตรามัดจำ (%)"_s, 6, u"[0-9]{0,3}\\.?[0-9]{0,2}"_s);
    m_depositDays = paymentLine(u"EdDepositdays"_s, u"ชำระมัดจำภายใน (วันหลังวันขาย)"_s, 4, u"[0-9]{0,4}"_s);
    m_balanceDays = paymentLine(u"EdBalancedays"_s, u"ชำระส่วนที่เหลือ (วันก่อนเดินทาง)"_s, 4, u"[0-9]{0,4}"_s);
    // The stretch in the row after the last field keeps the fields at the top of the group.
    paymentGrid->setRowStretch(paymentRow, 1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(grid, 3);
    columns->addWidget(payment, 2, Qt::AlignTop);

    // The name and the two address lines.
    for (int i = 0; i < 3; ++i)
        m_texts.at(i).first->setMinimumWidth(380);

    auto* picture = new QLabel(this);
    picture->setObjectName(u"ImageCompany"_s);
    picture->setPixmap(kit::artwork::badge(u"ก"_s, QColor(0x2e, 0x86, 0xab)).pixmap(48, 48));

    tools->addWidget(picture);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addLayout(columns);
    layout->addStretch();

    // The record is loaded before focus is set, so the name field gets focus already holding its
    // stored value.
    load();
    m_texts.first().first->setFocus();
}

void CompanyScreen::load() {
    auto stored = loadCompany(session().database());
    // On a read error the form is filled from a default record, so every field still shows a
    // value.
    if (!stored) {
        kit::messages::error(this, stored.error());
        fill(CompanyRecord());
        return;
    }
    // Without a row the form keeps its defaults: numbering on, width 3, no tax type.
    fill(stored->value_or(CompanyRecord()));
}

void CompanyScreen::fill(const CompanyRecord& r) {
    // Each pair's member pointer selects which record string the edit shows.
    for (const auto& [edit, value] : std::as_const(m_texts))
        edit->setText(r.*value);
    // Two fixed decimals, for example 7 shows as "7.00".
    m_taxRate->setText(QString::number(r.taxRate, 'f', 2));
    // A width or switch outside the lists (a hand-edited row) shows unchosen,
    // so the save asks for a real choice instead of storing it again.
    m_runningDigit->setCurrentIndex(m_runningDigit->findText(QString::number(r.runningDigit)));
    m_rundoc->setCurrentIndex(m_rundoc->findText(r.rundoc));
    // An empty stored type leaves the index at -1, showing nothing chosen. Example: "3" matches "3
    // : …", giving index 2.
    int taxType = -1;
    for (int i = 0; i < m_taxType->count(); ++i)
        if (!r.taxType.isEmpty() && m_taxType->itemText(i).startsWith(r.taxType))
            taxType = i;
    m_taxType->setCurrentIndex(taxType);
    m_seatLimit->setCurrentIndex(r.seatLimit ? 1 : 0);
    m_depositRate->setText(QString::number(r.depositRate, 'f', 2));
    m_depositDays->setText(QString::number(r.depositDays));
    m_balanceDays->setText(QString::number(r.balanceDays));
}

std::optional<CompanyRecord> CompanyScreen::read() {
    CompanyRecord r;
    for (const auto& [edit, value] : std::as_const(m_texts))
        r.*value = edit->text();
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
    // An unchosen combo has empty text, so the width reads 0 and the switch reads empty.
    r.runningDigit = m_runningDigit->currentText().left(1).toInt();
    r.rundoc = m_rundoc->currentText().left(1);
    r.taxType = m_taxType->currentIndex() < 0 ? QString() : m_taxType->currentText().left(1);
    r.seatLimit = m_seatLimit->currentText() == u"Y";
    r.depositRate = m_depositRate->text().trimmed().toDouble();
    r.depositDays = m_depositDays->text().trimmed().toInt();
    r.balanceDays = m_balanceDays->text().trimmed().toInt();
    return r;
}

void CompanyScreen::save() {
    std::optional<CompanyRecord> record;
    // record is captured by reference, so the value read inside the run is still there for
    // setCompany afterwards.
    const bool saved = kit::askAndRun(this, documentText::askSave, [this, &record]() -> Outcome<> {
        record = read();
        // A value read() refused was warned of there.
        return record ? saveCompany(session().database(), *record) : Outcome<>::refused({});
    });
    if (!saved)
        return;
    // Every screen and report reads the shared copy; the main window rewrites
    // its caption when it changes.
    session().setCompany(*record);
    // Closes only after the shared copy is replaced. A refused or failed save returned earlier and
    // kept the screen open.
    closeScreen();
}

} // namespace mer::shell
