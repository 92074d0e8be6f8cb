#include "formats/dxf/DXFOutputBuffer.h"

#include <cstring>
#include <limits>
#include <new>

namespace velloran {

DXFOutputBuffer::DXFOutputBuffer(std::uint64_t capacity)
{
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

void DXFOutputBuffer::write(QByteArrayView bytes)
{
    if (failed_)
        return;
    const auto count = std::uint64_t(bytes.size());
    if (count > capacity() - offset_) {
        failed_ = true;
        return;
    }
    if (count != 0)
        std::memcpy(bytes_.data() + offset_, bytes.data(), count);
    offset_ += count;
}

void DXFOutputBuffer::writeByte(char byte)
{
    write(QByteArrayView(&byte, 1));
}

QByteArray DXFOutputBuffer::takeBytes()
{
    if (failed_)
        return {};
    bytes_.truncate(qsizetype(offset_));
    QByteArray result = std::move(bytes_);
    bytes_ = QByteArray();
    offset_ = 0;
    return result;
}

} // namespace velloran
