/*
 * Opens in place of any screen name that has no registered screen. It takes its caption from the
 * menu and offers only a way back, by button or by F9.
 */
#include "shell/placeholderscreen.h"

#include "core/commands.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mer::shell {

// Finds the menu item that opens `screen`; a name that no menu item opens becomes its own caption.
QString PlaceholderScreen::captionOf(const QString& screen) {
    if (const MenuItem* item = itemAt(addressOfScreen(screen)))
        return item->caption;
    return screen;
}

PlaceholderScreen::PlaceholderScreen(kit::ScreenHost& host, const QString& screen)
    : kit::Screen(host, screen, captionOf(screen)) {
    auto* layout = new QVBoxLayout(this);
    auto* note = new QLabel(u"หน้าจอนี้ยังไม่พร้อมใช้งาน"_s, this);
    note->setAlignment(Qt::AlignCenter);
    layout->addWidget(note);
    auto* exit = new QPushButton(u"ออก (F9)"_s, this);
    exit->setObjectName(u"BtnExit"_s);
    exit->setToolTip(u"กลับสู่โปรแกรมหลัก"_s);
    layout->addWidget(exit, 0, Qt::AlignRight);
    connect(exit, &QPushButton::clicked, this, &Screen::closeScreen);
    // The button and F9 both call closeScreen; once the screen is destroyed, the main window
    // closes its frame.
    bindKey(Qt::Key_F9, [this] { closeScreen(); });
    resize(420, 160);
}

} // namespace mer::shell
