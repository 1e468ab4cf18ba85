// The outcome of a step that the caller expects may be refused: the value, or the reason
// it was refused (someone else holds the record, a name would leave its folder ...).
// Faults are exceptions, never a Result; see README.md, "Errors".
//
//   Result<std::string> r = record_lock(c);
//   if (!r) show_read_only(r.reason()); else stamp = *r;
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace acc::frame {

template <class T>
class Result {
public:
    Result(T value) : value_(std::move(value)) {}
    static Result refused(std::string reason) {
        Result r;
        r.reason_ = std::move(reason);
        return r;
    }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    // The value; asking a refused result for it is a fault.
    const T& value() const {
        if (!value_) throw std::logic_error("no value: " + reason_);
        return *value_;
    }
    const T& operator*() const { return value(); }
    const T* operator->() const { return &value(); }
    // Why it was refused; empty when ok.
    const std::string& reason() const { return reason_; }

private:
    Result() = default;
    std::optional<T> value_;
    std::string reason_;
};

}  // namespace acc::frame
