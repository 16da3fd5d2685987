#include "kit/messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace mer::kit {

namespace {

class BoxHandler final : public MessageHandler {
public:
    bool show(QWidget* parent, MessageKind kind, const QString& text) override {
        // The program's name; not Qt's display name, which would also be
        // appended to the main window's caption, itself starting with it.
        const QString title = u"Kestrune Meridane"_s;
        switch (kind) {
        case MessageKind::Warning:
            QMessageBox::warning(parent, title, text);
            return true;
        case MessageKind::Information:
            QMessageBox::information(parent, title, text);
            return true;
        case MessageKind::Error:
            QMessageBox::critical(parent, title, text);
            return true;
        case MessageKind::Question:
            return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No,
                                         QMessageBox::Yes) != QMessageBox::No;
        }
        return true;
    }

    SaveAnswer askToSave(QWidget* parent, const QString& text) override {
        QMessageBox box(QMessageBox::Question, u"Kestrune Meridane"_s, text, QMessageBox::NoButton, parent);
        QPushButton* save = box.addButton(u"บันทึก"_s, QMessageBox::AcceptRole);
        QPushButton* discard = box.addButton(u"ไม่บันทึก"_s, QMessageBox::DestructiveRole);
        QPushButton* cancel = box.addButton(u"ยกเลิก"_s, QMessageBox::RejectRole);
        box.setDefaultButton(save);
        box.setEscapeButton(cancel);
        box.exec();
        if (box.clickedButton() == save)
            return SaveAnswer::Save;
        if (box.clickedButton() == discard)
            return SaveAnswer::Discard;
        return SaveAnswer::Cancel;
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
const QString unsavedChanges = u"ข้อมูลบนหน้าจอยังไม่ได้บันทึก ต้องการบันทึกก่อนปิดหรือไม่?"_s;
void setHandler(MessageHandler* handler) {
    g_handler = handler ? handler : &g_boxes;
}
} // namespace messages

} // namespace mer::kit
