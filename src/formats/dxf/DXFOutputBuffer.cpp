/*
 * Checks each write against the capacity first, then copies it straight to its final place or,
 * with a sink, gathers it in a chunk that goes out once a later byte finds it full. The last chunk
 * therefore stays behind until the caller calls flush after its final write. A failure sticks:
 * later writes do nothing, flush answers false and takeBytes gives nothing.
 */
#include "formats/dxf/DXFOutputBuffer.h"

#include "platform/ByteSink.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace velloran {

DXFOutputBuffer::DXFOutputBuffer(std::uint64_t capacity) : capacity_(capacity)
{
    // Compared before the cast to a signed size, which a huge capacity would not survive.
    if (capacity > std::uint64_t(std::numeric_limits<qsizetype>::max() / 2)) {
        failed_ = true;
        return;
    }
    try {
        bytes_ = QByteArray(qsizetype(capacity), '\0');
    } catch (const std::bad_alloc &) {
        failed_ = true;
    }
}

DXFOutputBuffer::DXFOutputBuffer(std::uint64_t capacity, ByteSink &sink) : capacity_(capacity), sink_(&sink)
{
    const std::size_t chunk = std::max<std::size_t>(sink.chunkBytes(), 4096);
    try {
        bytes_ = QByteArray(qsizetype(std::min<std::uint64_t>(chunk, std::max<std::uint64_t>(capacity, 1))), '\0');
    } catch (const std::bad_alloc &) {
        failed_ = true;
    }
}

void DXFOutputBuffer::write(QByteArrayView bytes)
{
    if (failed_)
        return;
    const auto count = std::uint64_t(bytes.size());
    // Written as a subtraction because offset_ + count could overflow, while offset_ never passes
    // capacity_. With capacity 10 and offset 8, 2 bytes fit and 3 fail with nothing copied.
    if (count > capacity_ - offset_) {
        failed_ = true;
        return;
    }
    if (count == 0)
        return;
    offset_ += count;
    if (!sink_) {
        std::memcpy(bytes_.data() + (offset_ - count), bytes.data(), count);
        return;
    }
    const char *from = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const qsizetype room = bytes_.size() - pending_;
        if (room == 0) {
            if (!flush())
                return;
            continue;
        }
        const qsizetype taken = std::min(room, left);
        std::memcpy(bytes_.data() + pending_, from, std::size_t(taken));
        pending_ += taken;
        from += taken;
        left -= taken;
    }
}

void DXFOutputBuffer::writeByte(char byte)
{
    write(QByteArrayView(&byte, 1));
}

bool DXFOutputBuffer::flush()
{
    if (failed_)
        return false;
    if (!sink_ || pending_ == 0)
        return true;
    if (!sink_->write(bytes_.constData(), std::size_t(pending_)))
        failed_ = true;
    // Emptied after a failed hand-over too, since the failed flag already keeps the chunk from
    // being used again.
    pending_ = 0;
    return !failed_;
}

QByteArray DXFOutputBuffer::takeBytes()
{
    if (failed_ || sink_)
        return {};
    bytes_.truncate(qsizetype(offset_));
    QByteArray result = std::move(bytes_);
    bytes_ = QByteArray();
    offset_ = 0;
    return result;
}

} // namespace velloran
