/*
 * Offers the connection settings for editing after a failed open. The dialog is built from a
 * Settings value, and setFailure shows why opening failed. Once the user accepts, settings()
 * returns the edited copy and createDatabase() says whether an empty SQLite file may be made.
 * Retry accepts the dialog and Quit rejects it, so the caller tells the two apart by the dialog's
 * result.
 */
#include "shell/settingsdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mer::shell {

SettingsDialog::SettingsDialog(const db::Settings& settings, QWidget* parent)
    : QDialog(parent)
    , m_settings(settings) {
    setObjectName(u"Frm_settings"_s);
    setWindowTitle(u"ตั้งค่าการเชื่อมต่อฐานข้อมูล"_s);
    m_failure = new QLabel(this);
    m_failure->setWordWrap(true);
    m_failure->setObjectName(u"LabelFailure"_s);
    // Stays hidden until setFailure is called, so a dialog with no failure to report shows no
    // empty error line.
    m_failure->hide();
    m_backend = new QComboBox(this);
    m_backend->setObjectName(u"ComboBackend"_s);
    m_backend->addItems({u"SQLite (เครื่องเดียว)"_s, u"PostgreSQL (หลายเครื่อง)"_s});
    // Index 0 is SQLite and index 1 is PostgreSQL. settings() and createDatabase() read the index
    // with the same mapping, so the item order must not change.
    m_backend->setCurrentIndex(settings.backend == db::Backend::PostgreSQL ? 1 : 0);
    m_file = new QLineEdit(settings.sqliteFile, this);
    m_create = new QCheckBox(u"สร้างฐานข้อมูลใหม่ (ว่าง) หากไม่พบแฟ้มนี้"_s, this);
    m_create->setObjectName(u"CheckCreate"_s);
    m_host = new QLineEdit(settings.pgHost, this);
    m_port = new QSpinBox(this);
    // Limited to valid TCP ports, 1 to 65535; QSpinBox clamps a stored value outside that range
    // when it is set.
    m_port->setRange(1, 65535);
    m_port->setValue(settings.pgPort);
    m_database = new QLineEdit(settings.pgDatabase, this);
    m_user = new QLineEdit(settings.pgUser, this);

    auto* form = new QFormLayout;
    form->addRow(u"ฐานข้อมูล"_s, m_backend);
    form->addRow(u"แฟ้ม SQLite"_s, m_file);
    form->addRow(QString(), m_create);
    form->addRow(u"เครื่องแม่ข่าย"_s, m_host);
    form->addRow(u"พอร์ต"_s, m_port);
    form->addRow(u"ชื่อฐานข้อมูล"_s, m_database);
    form->addRow(u"ชื่อผู้ใช้"_s, m_user);
    auto* note = new QLabel(u"รหัสผ่าน PostgreSQL อ่านจาก ~/.pgpass หรือตัวแปร PGPASSWORD"_s, this);
    note->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(u"เชื่อมต่อใหม่"_s, QDialogButtonBox::AcceptRole)->setObjectName(u"BtnRetry"_s);
    buttons->addButton(u"ออกจากโปรแกรม"_s, QDialogButtonBox::RejectRole)->setObjectName(u"BtnQuit"_s);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_failure);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(buttons);
}

void SettingsDialog::setFailure(const QString& message) {
    m_failure->setText(u"เปิดฐานข้อมูลไม่ได้: "_s + message);
    m_failure->show();
}

bool SettingsDialog::createDatabase() const {
    // Ticking the box has no effect while PostgreSQL is chosen.
    return m_create->isChecked() && m_backend->currentIndex() == 0;
}

db::Settings SettingsDialog::settings() const {
    // Starts from the settings passed in, so fields this dialog does not show keep their values.
    // Every text field is trimmed.
    db::Settings s = m_settings;
    s.backend = m_backend->currentIndex() == 1 ? db::Backend::PostgreSQL : db::Backend::SQLite;
    s.backendError.clear(); // chosen here, whatever the file said
    s.sqliteFile = m_file->text().trimmed();
    s.pgHost = m_host->text().trimmed();
    s.pgPort = m_port->value();
    s.pgDatabase = m_database->text().trimmed();
    s.pgUser = m_user->text().trimmed();
    return s;
}

} // namespace mer::shell
