// A vector held out of line: a pointer's room while it has never held anything, the vector in a
// block of its own once it has. For lists that most graphics never have (the graphics connected
// to them), so that a drawing of many plain graphics does not pay a vector's size in each of them.
// Reading goes through the vector itself (an empty one while there is none); changing through
// edit(), which makes it. Copies copy the elements.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace velloran {

template <typename T>
class OutOfLineVector {
public:
    OutOfLineVector() = default;
    OutOfLineVector(const OutOfLineVector &other) { *this = other; }
    OutOfLineVector(OutOfLineVector &&) noexcept = default;
    OutOfLineVector &operator=(const OutOfLineVector &other)
    {
        if (this != &other)
            *this = other.get();
        return *this;
    }
    OutOfLineVector &operator=(OutOfLineVector &&) noexcept = default;
    OutOfLineVector &operator=(const std::vector<T> &elements)
    {
        if (elements.empty())
            values_.reset();
        else
            edit() = elements;
        return *this;
    }

    [[nodiscard]] const std::vector<T> &get() const { return values_ ? *values_ : none(); }
    // The vector to change, made when there is none.
    [[nodiscard]] std::vector<T> &edit()
    {
        if (!values_)
            values_ = std::make_unique<std::vector<T>>();
        return *values_;
    }

    [[nodiscard]] bool empty() const { return !values_ || values_->empty(); }
    [[nodiscard]] std::size_t size() const { return values_ ? values_->size() : 0; }
    [[nodiscard]] const T &operator[](std::size_t index) const { return (*values_)[index]; }
    [[nodiscard]] typename std::vector<T>::const_iterator begin() const { return get().begin(); }
    [[nodiscard]] typename std::vector<T>::const_iterator end() const { return get().end(); }
    // Lets the vector go, elements and room.
    void clear() { values_.reset(); }

private:
    static const std::vector<T> &none()
    {
        static const std::vector<T> empty;
        return empty;
    }

    std::unique_ptr<std::vector<T>> values_;
};

} // namespace velloran
