// An optional value held out of line: a pointer's room while empty, the value in a block of its
// own once set. For state that most graphics never have, so that a drawing of many plain
// graphics does not pay the value's whole size in each of them. Copies copy the value.
#pragma once

#include <memory>
#include <optional>
#include <utility>

namespace velloran {

template <typename T>
class OutOfLineOptional {
public:
    OutOfLineOptional() = default;
    OutOfLineOptional(const OutOfLineOptional &other) : value_(other.value_ ? std::make_unique<T>(*other.value_) : nullptr) {}
    OutOfLineOptional(OutOfLineOptional &&) noexcept = default;
    OutOfLineOptional &operator=(const OutOfLineOptional &other)
    {
        if (this != &other)
            assign(other.value_.get());
        return *this;
    }
    OutOfLineOptional &operator=(OutOfLineOptional &&) noexcept = default;
    OutOfLineOptional &operator=(std::optional<T> value)
    {
        if (!value)
            value_.reset();
        else if (value_)
            *value_ = std::move(*value);
        else
            value_ = std::make_unique<T>(std::move(*value));
        return *this;
    }

    [[nodiscard]] explicit operator bool() const { return value_ != nullptr; }
    [[nodiscard]] bool has_value() const { return value_ != nullptr; }
    [[nodiscard]] T &operator*() { return *value_; }
    [[nodiscard]] const T &operator*() const { return *value_; }
    [[nodiscard]] T *operator->() { return value_.get(); }
    [[nodiscard]] const T *operator->() const { return value_.get(); }
    void reset() { value_.reset(); }

private:
    void assign(const T *value)
    {
        if (!value)
            value_.reset();
        else if (value_)
            *value_ = *value;
        else
            value_ = std::make_unique<T>(*value);
    }

    std::unique_ptr<T> value_;
};

} // namespace velloran
