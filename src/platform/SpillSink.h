// Output that has to wait for something written after it: the bytes stay in memory up to a
// limit, and past it they go into an unnamed temporary file, so that a large output never stands
// in memory whole while its writer makes what goes before it. Where no temporary file can be made
// the bytes stay in memory. copyInto hands everything on, a piece at a time, in the order taken.
#pragma once

#include "platform/ByteSink.h"

#include <QByteArray>

#include <cstdint>
#include <memory>

class QTemporaryFile;

namespace velloran {

// Small outputs (a window's export of a few graphics) never touch the disk.
inline constexpr std::size_t kSpillSinkMemoryBytes = std::size_t{1} << 20;

class SpillSink final : public ByteSink {
public:
    explicit SpillSink(std::size_t memoryBytes = kSpillSinkMemoryBytes);
    ~SpillSink() override;
    SpillSink(const SpillSink &) = delete;
    SpillSink &operator=(const SpillSink &) = delete;

    // Every byte taken, in order, into the sink; false when a piece cannot be read back or the
    // sink refuses one.
    bool copyInto(ByteSink &sink);
    [[nodiscard]] std::uint64_t length() const { return spilledLength_ + std::uint64_t(memory_.size()); }
    // Whether the bytes went into a file.
    [[nodiscard]] bool spilled() const { return spill_ != nullptr; }

protected:
    bool take(const char *data, std::size_t size) override;
    bool startOver() override;

private:
    bool spillMemory();

    std::size_t memoryBytes_;
    // The bytes after those of the file.
    QByteArray memory_;
    std::unique_ptr<QTemporaryFile> spill_;
    std::uint64_t spilledLength_ = 0;
    bool spillRefused_ = false;
};

} // namespace velloran
