// A sequence held out of line: a pointer's room while it has never held anything, the sequence in
// a block of its own once it has. For lists that most graphics never have (the graphics connected
// to them), so that a drawing of many plain graphics does not pay a vector's size in each of them.
// Reading goes through the sequence itself (an empty one while there is none); changing through
// edit(), which makes it. Copies copy the elements. The sequence is a vector unless the list
// grows at its front too (a deque then).
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace velloran {

template <typename T, typename Sequence = std::vector<T>>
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
    OutOfLineVector &operator=(const Sequence &elements)
    {
        if (elements.empty())
            values_.reset();
        else
            edit() = elements;
        return *this;
    }

    [[nodiscard]] const Sequence &get() const { return values_ ? *values_ : none(); }
    // The sequence to change, made when there is none.
    [[nodiscard]] Sequence &edit()
    {
        if (!values_)
            values_ = std::make_unique<Sequence>();
        return *values_;
    }

    [[nodiscard]] bool empty() const { return !values_ || values_->empty(); }
    [[nodiscard]] std::size_t size() const { return values_ ? values_->size() : 0; }
    [[nodiscard]] const T &operator[](std::size_t index) const { return (*values_)[index]; }
    [[nodiscard]] typename Sequence::const_iterator begin() const { return get().begin(); }
    [[nodiscard]] typename Sequence::const_iterator end() const { return get().end(); }
    // Lets the sequence go, elements and room.
    void clear() { values_.reset(); }

private:
    static const Sequence &none()
    {
        static const Sequence empty;
        return empty;
    }

    std::unique_ptr<Sequence> values_;
};

} // namespace velloran
