// A sink that asks for chunks of the size a test chooses, keeps what it is given and how many
// writes that took, and refuses every write that would take it past its capacity (a disk that
// fills up).
#pragma once

#include "platform/ByteSink.h"

#include <QByteArray>

#include <cstddef>
#include <limits>

namespace velloran::test {

class RecordingByteSink final : public ByteSink {
public:
    explicit RecordingByteSink(std::size_t chunk, std::size_t capacity = std::numeric_limits<std::size_t>::max())
        : chunk_(chunk)
        , capacity_(capacity)
    {
    }

    [[nodiscard]] std::size_t chunkBytes() const override { return chunk_; }

    QByteArray bytes;
    int writes = 0;

protected:
    bool take(const char *data, std::size_t size) override
    {
        if (std::size_t(bytes.size()) + size > capacity_)
            return false;
        bytes.append(data, qsizetype(size));
        ++writes;
        return true;
    }
    bool startOver() override
    {
        bytes.clear();
        return true;
    }

private:
    std::size_t chunk_;
    std::size_t capacity_;
};

} // namespace velloran::test
