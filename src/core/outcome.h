#pragma once
// How a command or a step ended: done (with its value), refused by a check
// (the warning to show), or failed (the message to show: bad input, the
// database's refusal). The transaction guard
// (db::inTransaction) commits only a done command; a refusal rolls back like a
// failure but stays a refusal, so screens warn instead of reporting an error.

#include "core/status.h"

#include <QString>
#include <concepts>
#include <optional>
#include <utility>

namespace mer {

// A message may carry the database's or the system's own words after this
// marker: the message box shows them under "รายละเอียด", the command line
// prints them as they stand.
inline const QString kDetailsMarker = QStringLiteral("\n\nรายละเอียด: ");

// The value of a command that hands nothing back.
struct Done {
    friend bool operator==(Done, Done) = default;
};

template <typename T = Done> class [[nodiscard]] Outcome {
public:
    enum class Kind { Done, Refused, Failed };

    Outcome() requires std::default_initializable<T> : m_value(T{}) {}
    Outcome(T value) // NOLINT(google-explicit-constructor)
        : m_value(std::move(value)) {}
    // A plain step's failure carried up: an ok status is done.
    Outcome(const Status& status) // NOLINT(google-explicit-constructor)
        requires std::same_as<T, Done> {
        if (status)
            m_value = Done{};
        else
            *this = carry(status);
    }

    static Outcome done() requires std::default_initializable<T> { return Outcome(); }
    static Outcome refused(QString warning) { return Outcome(Kind::Refused, std::move(warning)); }
    static Outcome failed(QString error) { return Outcome(Kind::Failed, std::move(error)); }
    // The refusal or failure of another command, carried over; a done one is
    // not carried (the caller builds its own value).
    template <typename U> static Outcome carry(const Outcome<U>& other) {
        return Outcome(other.isRefused() ? Kind::Refused : Kind::Failed, other.message());
    }
    // A plain step that did not pass: refused when a check of the data
    // refused it (Status::refusal), failed otherwise.
    static Outcome carry(const Status& status) {
        return Outcome(status.isRefusal() ? Kind::Refused : Kind::Failed, status.error());
    }

    Kind kind() const { return m_kind; }
    bool ok() const { return m_kind == Kind::Done; }
    explicit operator bool() const { return ok(); }
    bool isRefused() const { return m_kind == Kind::Refused; }
    bool isFailed() const { return m_kind == Kind::Failed; }
    // The warning of a refusal or the database's message of a failure.
    const QString& message() const { return m_message; }
    // The warning of a refusal; empty otherwise.
    QString warning() const { return isRefused() ? m_message : QString(); }
    // The database's message of a failure; empty otherwise.
    QString error() const { return isFailed() ? m_message : QString(); }

    const T& value() const& { return *m_value; }
    T& value() & { return *m_value; }
    T value() && { return std::move(*m_value); }
    const T* operator->() const { return &*m_value; }
    T* operator->() { return &*m_value; }
    const T& operator*() const { return *m_value; }
    T& operator*() { return *m_value; }

private:
    Outcome(Kind kind, QString message)
        : m_kind(kind)
        , m_message(std::move(message)) {}
    Kind m_kind = Kind::Done;
    QString m_message;
    std::optional<T> m_value;
};

template <typename T> Status Status::from(const Outcome<T>& outcome) {
    if (outcome.ok())
        return Status();
    return outcome.isRefused() ? refusal(outcome.message()) : failure(outcome.message());
}

// A command's outcome without its value: what a screen reports.
template <typename T> Outcome<> withoutValue(const Outcome<T>& outcome) {
    return outcome.ok() ? Outcome<>() : Outcome<>::carry(outcome);
}

} // namespace mer
