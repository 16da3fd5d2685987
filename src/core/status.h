#pragma once
// The end of a plain step that hands nothing back: passed, failed (the message
// to show) or refused by a check of the data. Steps with a value return
// mer::Outcome (core/outcome.h).

#include <QString>
#include <utility>

namespace mer {

template <typename T> class Outcome;

// For operations that return nothing but may fail.
class [[nodiscard]] Status {
public:
    Status() = default;
    static Status failure(QString message) {
        Status s;
        s.m_failed = true;
        s.m_error = std::move(message);
        return s;
    }
    // A check of the data refused the step (a record changed on another
    // workstation since it was read): the command is refused, not failed.
    static Status refusal(QString warning) {
        Status s = failure(std::move(warning));
        s.m_refused = true;
        return s;
    }
    // Another command's end without its value (defined in core/outcome.h).
    template <typename T> static Status from(const Outcome<T>& outcome);
    bool ok() const { return !m_failed; }
    bool isRefusal() const { return m_refused; }
    explicit operator bool() const { return ok(); }
    const QString& error() const { return m_error; }

private:
    bool m_failed = false;
    bool m_refused = false;
    QString m_error;
};

} // namespace mer
