#pragma once
// Answers the program's questions from a script and records every message,
// so that screen tests can read the warnings a user would have seen.

#include "kit/messages.h"

#include <QList>
#include <QQueue>
#include <QStringList>
#include <functional>

namespace mer::test {

struct ShownMessage {
    kit::MessageKind kind;
    QString text;
};

class ScriptedMessages final : public kit::MessageHandler {
public:
    ScriptedMessages() { kit::messages::setHandler(this); }
    ~ScriptedMessages() override { kit::messages::setHandler(nullptr); }

    // The next questions are answered in this order; when the script runs
    // out, questions are answered Yes.
    void answer(std::initializer_list<bool> answers) {
        for (bool a : answers)
            m_answers.enqueue(a);
    }

    // The next "save before closing?" questions are answered in this order;
    // when the script runs out they are answered "don't save", so that a
    // test closing its screens stores nothing by the way.
    void answerSave(std::initializer_list<kit::SaveAnswer> answers) {
        for (kit::SaveAnswer a : answers)
            m_saveAnswers.enqueue(a);
    }

    kit::SaveAnswer askToSave(QWidget*, const QString& text) override {
        m_shown.append({kit::MessageKind::Question, text});
        return m_saveAnswers.isEmpty() ? kit::SaveAnswer::Discard : m_saveAnswers.dequeue();
    }

    // The next questions with buttons of their own are answered with these
    // button indexes; when the script runs out, with the first button.
    void answerChoice(std::initializer_list<int> answers) {
        for (int a : answers)
            m_choices.enqueue(a);
    }

    int choose(QWidget*, const QString& text, const QStringList&) override {
        m_shown.append({kit::MessageKind::Question, text});
        return m_choices.isEmpty() ? 0 : m_choices.dequeue();
    }

    // Runs while each question is open, before it is answered: what the
    // screen shows behind it can be looked at then.
    void whileAsking(std::function<void(const QString& question)> look) { m_whileAsking = std::move(look); }

    bool show(QWidget*, kit::MessageKind kind, const QString& text) override {
        m_shown.append({kind, text});
        if (kind != kit::MessageKind::Question)
            return true;
        if (m_whileAsking)
            m_whileAsking(text);
        return m_answers.isEmpty() ? true : m_answers.dequeue();
    }

    const QList<ShownMessage>& shown() const { return m_shown; }
    // Texts of warnings, information and errors (not questions).
    QStringList notices() const {
        QStringList out;
        for (const ShownMessage& m : m_shown)
            if (m.kind != kit::MessageKind::Question)
                out << m.text;
        return out;
    }
    QStringList questions() const {
        QStringList out;
        for (const ShownMessage& m : m_shown)
            if (m.kind == kit::MessageKind::Question)
                out << m.text;
        return out;
    }
    QString lastNotice() const {
        const QStringList n = notices();
        return n.isEmpty() ? QString() : n.last();
    }
    void clear() { m_shown.clear(); }

private:
    QQueue<bool> m_answers;
    QQueue<int> m_choices;
    QQueue<kit::SaveAnswer> m_saveAnswers;
    std::function<void(const QString&)> m_whileAsking;
    QList<ShownMessage> m_shown;
};

} // namespace mer::test
