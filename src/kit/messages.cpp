#include "kit/messages.h"

#include <QApplication>
#include <QMessageBox>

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
void setHandler(MessageHandler* handler) {
    g_handler = handler ? handler : &g_boxes;
}
} // namespace messages

} // namespace mer::kit
