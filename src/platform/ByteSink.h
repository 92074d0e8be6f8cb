// Where a writer puts its output as it goes: bytes in memory, or a file being saved. Writers
// gather their text in a buffer of about chunkBytes() and hand each full buffer over, so that a
// drawing's file never stands in memory whole while it is saved.
//
// The first refused write marks the sink failed; every later write is refused too, so a writer
// may check after each write or only at its end.
#pragma once

#include <QByteArray>

#include <cstddef>
#include <utility>

namespace velloran {

// Large enough that a write costs next to nothing per byte, small enough to stay in the caches.
inline constexpr std::size_t kByteSinkChunkBytes = std::size_t{256} << 10;

class ByteSink {
public:
    virtual ~ByteSink() = default;

    bool write(const char *data, std::size_t size)
    {
        if (!failed_ && size > 0 && !take(data, size))
            failed_ = true;
        return !failed_;
    }
    // Throws away everything written so far and clears a failure; false when the sink cannot.
    bool restart()
    {
        failed_ = !startOver();
        return !failed_;
    }
    [[nodiscard]] bool failed() const { return failed_; }
    // How many bytes a writer gathers before it writes them.
    [[nodiscard]] virtual std::size_t chunkBytes() const { return kByteSinkChunkBytes; }

protected:
    virtual bool take(const char *data, std::size_t size) = 0;
    virtual bool startOver() = 0;
    void markFailed() { failed_ = true; }

private:
    bool failed_ = false;
};

// Collects the output in memory.
class ByteArraySink final : public ByteSink {
public:
    [[nodiscard]] const QByteArray &bytes() const { return bytes_; }
    [[nodiscard]] QByteArray takeBytes() { return std::exchange(bytes_, QByteArray()); }

protected:
    bool take(const char *data, std::size_t size) override;
    bool startOver() override
    {
        bytes_.clear();
        return true;
    }

private:
    QByteArray bytes_;
};

} // namespace velloran
