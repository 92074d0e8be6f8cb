// The one buffer a DXF output is written into. The writer's length pass sizes it; the write pass
// fills it. A write that would pass the sized end writes nothing and marks the buffer failed, so
// an undercounting length pass fails the output instead of writing beyond it.
//
// Given a sink, the buffer holds only a chunk and hands every full chunk on as it fills, so that
// a large file never stands in memory whole; the length pass still bounds what may be written.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>

namespace velloran {

class ByteSink;

class DXFOutputBuffer {
public:
    // A zero-filled buffer of the given capacity; failed at once when that cannot be had.
    explicit DXFOutputBuffer(std::uint64_t capacity);
    // A buffer that writes through to the sink; it fails when the sink does.
    DXFOutputBuffer(std::uint64_t capacity, ByteSink &sink);

    // Appends the bytes at the offset, or fails the buffer when they do not fit.
    void write(QByteArrayView bytes);
    void writeByte(char byte);
    // Marks the buffer failed (a part written before it went past what it counted).
    void failWrite() { failed_ = true; }
    // Hands what the chunk holds to the sink; false when the buffer or the sink failed. A buffer
    // without a sink has nothing to hand on.
    bool flush();

    [[nodiscard]] bool failed() const { return failed_; }
    [[nodiscard]] std::uint64_t offset() const { return offset_; }
    [[nodiscard]] std::uint64_t capacity() const { return capacity_; }
    // The bytes written, the buffer trimmed to them; none once failed or when written to a sink.
    [[nodiscard]] QByteArray takeBytes();

private:
    QByteArray bytes_;
    std::uint64_t capacity_ = 0;
    std::uint64_t offset_ = 0;
    ByteSink *sink_ = nullptr;
    // With a sink: how much of bytes_ is waiting to be handed on.
    qsizetype pending_ = 0;
    bool failed_ = false;
};

} // namespace velloran
