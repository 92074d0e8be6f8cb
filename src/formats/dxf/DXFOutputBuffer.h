// The one buffer a DXF output is written into. The writer's length pass sizes it; the write pass
// fills it. A write that would pass the sized end writes nothing and marks the buffer failed, so
// an undercounting length pass fails the output instead of writing beyond it.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>

namespace velloran {

class DXFOutputBuffer {
public:
    // A zero-filled buffer of the given capacity; failed at once when that cannot be had.
    explicit DXFOutputBuffer(std::uint64_t capacity);

    // Appends the bytes at the offset, or fails the buffer when they do not fit.
    void write(QByteArrayView bytes);
    void writeByte(char byte);
    // Marks the buffer failed (a part written before it went past what it counted).
    void failWrite() { failed_ = true; }

    [[nodiscard]] bool failed() const { return failed_; }
    [[nodiscard]] std::uint64_t offset() const { return offset_; }
    [[nodiscard]] std::uint64_t capacity() const { return std::uint64_t(bytes_.size()); }
    // The bytes written, the buffer trimmed to them; none once failed.
    [[nodiscard]] QByteArray takeBytes();

private:
    QByteArray bytes_;
    std::uint64_t offset_ = 0;
    bool failed_ = false;
};

} // namespace velloran
