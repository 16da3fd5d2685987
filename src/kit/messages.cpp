/*
 * Sends every message box through one MessageHandler pointer, g_handler, which starts at a
 * file-local BoxHandler that builds real QMessageBox dialogs. The free functions in messages only
 * forward to whichever handler is set, so a handler installed with setHandler receives each call
 * in place of a modal box. Warnings, information and errors share noticeBox, which splits the text
 * into the part shown and the expandable details. Questions, save prompts and custom choices build
 * their own boxes.
 */
#include "kit/messages.h"

#include "core/outcome.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace mer::kit {

namespace {

// A notice with the words after kDetailsMarker under "รายละเอียด", and
// never an empty box.
bool noticeBox(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text) {
    QString shown = text;
    QString details;
    // Only the first marker splits. Text before it is shown and text after it goes to the details
    // area, so "Failed", the marker and "disk full" show "Failed" with "disk full" under details.
    if (const qsizetype at = text.indexOf(kDetailsMarker); at >= 0) {
        shown = text.left(at);
        details = text.mid(at + kDetailsMarker.size());
    }
    // An empty or whitespace-only shown part, including text that starts with the marker, gets a
    // fixed fallback sentence.
    if (shown.trimmed().isEmpty())
        shown = u"เกิดข้อผิดพลาดที่ไม่ทราบสาเหตุ"_s;
    QMessageBox box(icon, title, shown, QMessageBox::Ok, parent);
    if (!details.isEmpty())
        box.setDetailedText(details);
    box.exec();
    return true;
}

class BoxHandler final : public MessageHandler {
public:
    bool show(QWidget* parent, MessageKind kind, const QString& text) override {
        // The program's name; not Qt's display name, which would also be
        // appended to the main window's caption, itself starting with it.
        const QString title = u"Kestrune Meridane"_s;
        switch (kind) {
        case MessageKind::Warning:
            return noticeBox(parent, QMessageBox::Warning, title, text);
        case MessageKind::Information:
            return noticeBox(parent, QMessageBox::Information, title, text);
        case MessageKind::Error:
            return noticeBox(parent, QMessageBox::Critical, title, text);
        case MessageKind::Question:
            // Yes is the default button, so Enter answers yes. Any result other than No returns
            // true.
            return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No,
                                         QMessageBox::Yes) != QMessageBox::No;
        }
        // Reached only for a MessageKind value outside the four cases, which is treated as OK.
        return true;
    }

    SaveAnswer askToSave(QWidget* parent, const QString& text) override {
        QMessageBox box(QMessageBox::Question, u"Kestrune Meridane"_s, text, QMessageBox::NoButton, parent);
        QPushButton* save = box.addButton(u"บันทึก"_s, QMessageBox::AcceptRole);
        QPushButton* discard = box.addButton(u"ไม่บันทึก"_s, QMessageBox::DestructiveRole);
        QPushButton* cancel = box.addButton(u"ยกเลิก"_s, QMessageBox::RejectRole);
        box.setDefaultButton(save);
        // Esc and closing the window press Cancel. Any click that is neither Save nor Discard also
        // falls through to Cancel below.
        box.setEscapeButton(cancel);
        box.exec();
        if (box.clickedButton() == save)
            return SaveAnswer::Save;
        if (box.clickedButton() == discard)
            return SaveAnswer::Discard;
        return SaveAnswer::Cancel;
    }

    int choose(QWidget* parent, const QString& text, const QStringList& buttons) override {
        QMessageBox box(QMessageBox::Question, u"Kestrune Meridane"_s, text, QMessageBox::NoButton, parent);
        QList<QPushButton*> shown;
        // Every button but the last gets AcceptRole, and the last gets RejectRole. With
        // {"A","B","C"}, "C" is the reject button and the escape button.
        for (qsizetype i = 0; i < buttons.size(); ++i)
            shown << box.addButton(buttons.at(i), i + 1 == buttons.size() ? QMessageBox::RejectRole
                                                                          : QMessageBox::AcceptRole);
        if (!shown.isEmpty()) {
            box.setDefaultButton(shown.first());
            box.setEscapeButton(shown.last());
        }
        box.exec();
        const auto chosen = shown.indexOf(qobject_cast<QPushButton*>(box.clickedButton()));
        // When no listed button was clicked, the last index is returned, as if the cancelling
        // button were pressed. For an empty list this is -1.
        return chosen >= 0 ? static_cast<int>(chosen) : static_cast<int>(buttons.size()) - 1;
    }
};

BoxHandler g_boxes;
MessageHandler* g_handler = &g_boxes;

} // namespace

namespace messages {
void warn(QWidget* parent, const QString& text) {
    g_handler->show(parent, MessageKind::Warning, text);
}
void inform(QWidget* parent, const QString& text) {
    g_handler->show(parent, MessageKind::Information, text);
}
void error(QWidget* parent, const QString& text) {
    g_handler->show(parent, MessageKind::Error, text);
}
bool ask(QWidget* parent, const QString& text) {
    return g_handler->show(parent, MessageKind::Question, text);
}
SaveAnswer askToSave(QWidget* parent, const QString& text) {
    return g_handler->askToSave(parent, text);
}
int choose(QWidget* parent, const QString& text, const QStringList& buttons) {
    return g_handler->choose(parent, text, buttons);
}
const QString unsavedChanges = u"ข้อมูลบนหน้าจอยังไม่ได้บันทึก ต้องการบันทึกก่อนปิดหรือไม่?"_s;
void setHandler(MessageHandler* handler) {
    // Null falls back to g_boxes rather than leaving g_handler null, so the forwarding functions
    // always have a handler to call.
    g_handler = handler ? handler : &g_boxes;
}
} // namespace messages

} // namespace mer::kit
