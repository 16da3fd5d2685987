#pragma once
// A value or the message to show: the return of every operation that can fail
// for reasons the user should read (bad input, a database refusal).

#include <QString>
#include <optional>
#include <utility>

namespace mer {

template <typename T> class [[nodiscard]] Result {
public:
    Result(T value)
        : m_value(std::move(value)) {} // NOLINT(google-explicit-constructor)
    static Result failure(QString message) { return Result(std::move(message), 0); }

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& value() const& { return *m_value; }
    T& value() & { return *m_value; }
    // By value: `for (x : f().value())` must not iterate a destroyed temporary.
    T value() && { return std::move(*m_value); }
    const T* operator->() const { return &*m_value; }
    T* operator->() { return &*m_value; }
    const T& operator*() const { return *m_value; }
    T& operator*() { return *m_value; }
    const QString& error() const { return m_error; }

private:
    Result(QString error, int)
        : m_error(std::move(error)) {}
    std::optional<T> m_value;
    QString m_error;
};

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
    template <typename T> static Status from(const Result<T>& r) { return r ? Status() : failure(r.error()); }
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
