#pragma once

#include "Verify.h"

#include <optional>
#include <string>
#include <utility>

namespace gv {

// The outcome of an operation that can fail for reasons outside the program
// (a window the window system would not create, a picture that would not
// decode). Failures carry a sentence for the report.
class [[nodiscard]] Status {
public:
    static Status ok() { return Status {}; }
    static Status failure(std::string message) { return Status { std::move(message) }; }

    bool is_ok() const { return !m_failed; }
    explicit operator bool() const { return is_ok(); }
    const std::string& error() const { return m_message; }

private:
    Status() = default;
    explicit Status(std::string message)
        : m_failed(true)
        , m_message(std::move(message)) {}
    bool m_failed { false };
    std::string m_message;
};

// A value, or the failure that kept it from being made: the one way an
// operation that can fail answers. A function returning one stops at the
// first failure with `if (!x) return x.status();` and goes on with
// `x.release_value()`.
template <typename T> class [[nodiscard]] ErrorOr {
public:
    ErrorOr(T value)
        : m_value(std::move(value)) {}
    // From a failed Status: its sentence carried over.
    ErrorOr(Status failure)
        : m_error(failure.error()) {
        VERIFY(!failure.is_ok());
    }

    bool is_error() const { return !m_value.has_value(); }
    explicit operator bool() const { return !is_error(); }
    const std::string& error() const { return m_error; }
    Status status() const { return is_error() ? Status::failure(m_error) : Status::ok(); }
    T& value() {
        VERIFY(m_value.has_value());
        return *m_value;
    }
    T release_value() {
        VERIFY(m_value.has_value());
        return std::move(*m_value);
    }

private:
    std::optional<T> m_value;
    std::string m_error;
};

} // namespace gv
