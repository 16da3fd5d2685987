/*
 * A modal dialog with build and version labels and a credit label that cycles through a fixed
 * list, fading each line in and out. A 40 ms timer drives the fade. showEvent restarts the cycle
 * and starts the timer, and starts a sound object when a sound file exists and the sound module
 * exports its entry point. hideEvent stops the timer and deletes that object, so each showing
 * starts from the first line with a new sound.
 */
#include "shell/aboutbox.h"

#include "kit/modules.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

using namespace Qt::StringLiterals;

namespace mer::shell {

namespace {
// The list is built once, on first use. stepFade shows the lines in this order and wraps after the
// last.
const QStringList& creditLines() {
    static const QStringList lines = {
        u"Kestrune Meridane"_s,
        u"ระบบงานบริษัทนำเที่ยว"_s,
        u"ทัวร์ · แพ็คเกจ · ของชำร่วย · รายงาน"_s,
        u"ขอบคุณที่ใช้งานโปรแกรม"_s,
    };
    return lines;
}
} // namespace

AboutBox::AboutBox(QWidget* parent)
    : QDialog(parent) {
    setObjectName(u"Frm_about"_s);
    setWindowTitle(u"เกี่ยวกับผู้จัดทำ"_s);
    setModal(true);
    auto* build = new QLabel(u"Build : 02/09/2006"_s, this);
    build->setObjectName(u"LabelBuild"_s);
    auto* version = new QLabel(u"Version "_s + QStringLiteral(MERIDANE_VERSION), this);
    m_credits = new QLabel(creditLines().first(), this);
    m_credits->setObjectName(u"LabelCredits"_s);
    m_credits->setAlignment(Qt::AlignCenter);
    m_credits->setMinimumSize(360, 60);
    QFont f = m_credits->font();
    f.setPointSize(f.pointSize() + 4);
    m_credits->setFont(f);
    // The effect sits on the credit label only, so the fade never touches the other labels or the
    // button.
    m_opacity = new QGraphicsOpacityEffect(m_credits);
    m_credits->setGraphicsEffect(m_opacity);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(u"BtnOK"_s);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // F9 closes, as on every screen.
    connect(new QShortcut(QKeySequence(Qt::Key_F9), this), &QShortcut::activated, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_credits);
    layout->addWidget(build);
    layout->addWidget(version);
    layout->addWidget(buttons);

    m_fade = new QTimer(this);
    // stepFade adds 0.04 per tick, which matches this 40 ms interval.
    m_fade->setInterval(40);
    connect(m_fade, &QTimer::timeout, this, &AboutBox::stepFade);
}

// When the file is not beside the program and the data-folder variable is unset, the missing path
// beside the program comes back, and showEvent's exists check then skips the sound.
QString AboutBox::soundFile() {
    const QString besideProgram = QDir(QCoreApplication::applicationDirPath()).filePath(u"sound.wav"_s);
    if (QFile::exists(besideProgram))
        return besideProgram;
    const QString dataDir = qEnvironmentVariable("MERIDANE_DATA_DIR");
    return dataDir.isEmpty() ? besideProgram : QDir(dataDir).filePath(u"sound.wav"_s);
}

void AboutBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_line = 0;
    m_phase = 0.0;
    m_credits->setText(creditLines().first());
    m_fade->start();
    // A missing or unplayable sound, or a program installed without its sound
    // module, is skipped without a word.
    const QString file = soundFile();
    if (!QFile::exists(file))
        return;
    using SoundLoop = QObject* (*)(const QString&, QObject*);
    // The symbol is resolved once per process. A null result, from a missing module or symbol,
    // leaves m_sound null.
    static const auto start =
        reinterpret_cast<SoundLoop>(kit::modules::resolve(u"meridane_sound"_s, "meridaneSoundLoop"));
    if (start)
        m_sound = start(file, this);
}

void AboutBox::hideEvent(QHideEvent* event) {
    m_fade->stop();
    // Deleting null is harmless when no sound was started.
    delete m_sound;
    m_sound = nullptr;
    QDialog::hideEvent(event);
}

void AboutBox::stepFade() {
    // Each line fades in and out over about three seconds, then the next.
    m_phase += 0.04 / 3.0;
    if (m_phase >= 1.0) {
        m_phase = 0.0;
        // With the four lines, the index runs 0, 1, 2, 3 and back to 0.
        m_line = (m_line + 1) % creditLines().size();
        m_credits->setText(creditLines().at(m_line));
    }
    m_opacity->setOpacity(std::sin(m_phase * M_PI));
}

} // namespace mer::shell
