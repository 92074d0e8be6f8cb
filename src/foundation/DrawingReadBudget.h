// What reading one drawing (or one paste) may build beyond what its bytes spell out. A few bytes
// can ask for a great deal: a polygon of 100,000 sides is one number, and a pattern tile of 64 MB
// decoded is a few kilobytes of image data. So every count read from outside that makes the
// reader build geometry, and every picture it decodes, is charged here before it is built or
// decoded; once the budget is spent the drawing is refused with a clear error, rather than left
// to exhaust the machine's memory.
//
// The budget scales with the file, so that large honest drawings open as they always have: a
// floor for small files, plus a multiple of the file's size, never above half the memory the
// document may use. One object serves one read: the document holds it while its layers are
// built, and the threads that build them share it.
#pragma once

#include "foundation/CLVError.h"

#include <atomic>
#include <cstdint>

namespace velloran {

class DrawingReadBudget {
public:
    // What every read may build, whatever the file's size.
    static constexpr std::uint64_t kFloorBytes = std::uint64_t{128} << 20;
    // And per byte of the file on top of it.
    static constexpr std::uint64_t kBytesPerFileByte = 64;
    // What one built path element (a side, a point, a step) is charged.
    static constexpr std::uint64_t kBytesPerPathElement = 48;

    explicit DrawingReadBudget(std::uint64_t bytes) : total_(bytes) {}
    DrawingReadBudget(const DrawingReadBudget &) = delete;
    DrawingReadBudget &operator=(const DrawingReadBudget &) = delete;

    // The budget of a file of this many bytes under this memory limit (saturating).
    [[nodiscard]] static std::uint64_t bytesForFile(std::uint64_t fileBytes, std::uint64_t memoryLimitBytes);

    // Takes the bytes when that many are left and answers true; otherwise takes nothing, marks
    // the budget spent (every later take fails too) and answers false. Safe from any thread.
    [[nodiscard]] bool take(std::uint64_t bytes);
    // As take, for what a read still under way builds once it has read bytesRead bytes of its
    // file: never more in all than the budget of a file of bytesRead bytes, so that a file whose
    // start already asks for far more than its share is refused there rather than at its end.
    [[nodiscard]] bool takeAfterBytesRead(std::uint64_t bytes, std::uint64_t bytesRead);
    // As take, for a count of path elements.
    [[nodiscard]] bool takePathElements(std::uint64_t count);
    // As take, for a decoded picture of that size and depth.
    [[nodiscard]] bool takeImage(std::uint64_t width, std::uint64_t height, std::uint64_t bitsPerPixel);
    // What is left to take (nothing once spent).
    [[nodiscard]] std::uint64_t remainingBytes() const;
    [[nodiscard]] bool spent() const { return spent_.load(std::memory_order_relaxed); }
    [[nodiscard]] std::uint64_t totalBytes() const { return total_; }
    [[nodiscard]] std::uint64_t usedBytes() const { return used_.load(std::memory_order_relaxed); }

    // The error a refused drawing reports.
    [[nodiscard]] CLVError exceededError() const;
    // The error a refused SVG drawing reports: its elements, and the graphics they make.
    [[nodiscard]] CLVError elementsExceededError() const;
    // The error a refused paste reports.
    [[nodiscard]] CLVError pasteExceededError() const;

private:
    [[nodiscard]] bool takeWithin(std::uint64_t bytes, std::uint64_t allowed);

    const std::uint64_t total_;
    std::atomic<std::uint64_t> used_{0};
    std::atomic<bool> spent_{false};
};

} // namespace velloran
