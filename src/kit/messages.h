#pragma once
// Every message box of the program goes through here, so that tests can
// answer questions from a script and read the warnings that were shown.

#include <QString>
#include <functional>

class QWidget;

namespace mer::kit {

enum class MessageKind { Warning, Information, Error, Question };

class MessageHandler {
public:
    virtual ~MessageHandler() = default;
    // Returns true for OK/Yes, false for No.
    virtual bool show(QWidget* parent, MessageKind kind, const QString& text) = 0;
};

namespace messages {
void warn(QWidget* parent, const QString& text);
void inform(QWidget* parent, const QString& text);
void error(QWidget* parent, const QString& text);
// Yes/No question; only an explicit No cancels.
bool ask(QWidget* parent, const QString& text);

// Replaces the handler (tests); nullptr restores the message boxes.
void setHandler(MessageHandler* handler);
} // namespace messages

} // namespace mer::kit
