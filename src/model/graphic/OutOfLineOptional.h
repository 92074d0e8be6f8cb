// An optional value held out of line: a pointer's room while empty, the value in a block of its
// own once set. For state that most graphics never have, so that a drawing of many plain
// graphics does not pay the value's whole size in each of them. Copies copy the value.
//
// A value that most graphics hold but never change from T() (the identity transform every graphic
// read from a file has) can be held as the default instead: the holders share one process-wide
// T() and get a block of their own only when something asks to change it, through the non-const
// access. Reading through a const holder never makes the block.
#pragma once

#include <optional>
#include <utility>

namespace velloran {

template <typename T>
class OutOfLineOptional {
public:
    OutOfLineOptional() = default;
    OutOfLineOptional(const OutOfLineOptional &other) : value_(other.ownsValue() ? new T(*other.value_) : other.value_) {}
    OutOfLineOptional(OutOfLineOptional &&other) noexcept : value_(std::exchange(other.value_, nullptr)) {}
    ~OutOfLineOptional() { release(); }
    OutOfLineOptional &operator=(const OutOfLineOptional &other)
    {
        if (this == &other)
            return *this;
        if (!other.ownsValue()) {
            release();
            value_ = other.value_;
        } else if (ownsValue()) {
            *ownedValue() = *other.value_;
        } else {
            value_ = new T(*other.value_);
        }
        return *this;
    }
    OutOfLineOptional &operator=(OutOfLineOptional &&other) noexcept
    {
        if (this != &other) {
            release();
            value_ = std::exchange(other.value_, nullptr);
        }
        return *this;
    }
    OutOfLineOptional &operator=(std::optional<T> value)
    {
        if (!value)
            reset();
        else if (ownsValue())
            *ownedValue() = std::move(*value);
        else
            value_ = new T(std::move(*value));
        return *this;
    }

    // Holds T(), shared with every other holder of the default until it is changed.
    void emplaceDefault()
    {
        release();
        value_ = &sharedDefault();
    }
    // Whether the value is the shared default, held without a block of its own.
    [[nodiscard]] bool holdsSharedDefault() const { return value_ && !ownsValue(); }

    [[nodiscard]] explicit operator bool() const { return value_ != nullptr; }
    [[nodiscard]] bool has_value() const { return value_ != nullptr; }
    // The mutable access takes a block of its own first: the shared default is never changed.
    [[nodiscard]] T &operator*() { return *mutableValue(); }
    [[nodiscard]] const T &operator*() const { return *value_; }
    [[nodiscard]] T *operator->() { return mutableValue(); }
    [[nodiscard]] const T *operator->() const { return value_; }
    void reset()
    {
        release();
        value_ = nullptr;
    }

private:
    static const T &sharedDefault()
    {
        static const T value{};
        return value;
    }
    [[nodiscard]] bool ownsValue() const { return value_ && value_ != &sharedDefault(); }
    // Only for a value this holder owns, which it made itself and may change.
    [[nodiscard]] T *ownedValue() { return const_cast<T *>(value_); }
    T *mutableValue()
    {
        if (holdsSharedDefault())
            value_ = new T(*value_);
        return ownedValue();
    }
    void release()
    {
        if (ownsValue())
            delete value_;
    }

    // None, the shared default, or a value of this holder's own.
    const T *value_ = nullptr;
};

} // namespace velloran
