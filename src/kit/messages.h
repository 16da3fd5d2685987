#pragma once
// Every message box of the program goes through here, so that tests can
// answer questions from a script and read the warnings that were shown.

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace mer::kit {

enum class MessageKind { Warning, Information, Error, Question };

// The answers to "save the changes before closing?".
enum class SaveAnswer { Save, Discard, Cancel };

class MessageHandler {
public:
    virtual ~MessageHandler() = default;
    // Returns true for OK/Yes, false for No.
    virtual bool show(QWidget* parent, MessageKind kind, const QString& text) = 0;
    // Save / don't save / cancel.
    virtual SaveAnswer askToSave(QWidget* parent, const QString& text) = 0;
    // A question with buttons of its own (the first is the default, the last
    // cancels); the index of the button chosen, the last one on Esc.
    virtual int choose(QWidget* parent, const QString& text, const QStringList& buttons) = 0;
};

namespace messages {
void warn(QWidget* parent, const QString& text);
void inform(QWidget* parent, const QString& text);
void error(QWidget* parent, const QString& text);
// Yes/No question; only an explicit No cancels.
bool ask(QWidget* parent, const QString& text);

// Save / don't save / cancel, asked before a screen with unsaved changes closes.
SaveAnswer askToSave(QWidget* parent, const QString& text);
// A question with buttons of its own; see MessageHandler::choose.
int choose(QWidget* parent, const QString& text, const QStringList& buttons);
// The question a screen with unsaved changes asks before it closes.
extern const QString unsavedChanges;

// Replaces the handler (tests); nullptr restores the message boxes.
void setHandler(MessageHandler* handler);
} // namespace messages

} // namespace mer::kit
