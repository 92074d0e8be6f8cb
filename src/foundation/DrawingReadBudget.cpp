/*
 * Charges what a drawing reader is about to build against a byte allowance and words the errors
 * for a refusal. Path elements and pictures are turned into bytes and go through take, while
 * takeAfterBytesRead puts a tighter ceiling on the same counter; both end in takeWithin, the one
 * place that changes the two atomics. The arithmetic saturates, so a huge count from a file
 * becomes a huge charge rather than wrapping round to a small one.
 */
#include "foundation/DrawingReadBudget.h"

#include "foundation/ErrorCatalogue.h"

#include <algorithm>
#include <limits>

namespace velloran {

namespace {

std::uint64_t saturatingProduct(std::uint64_t a, std::uint64_t b)
{
    // Dividing first detects the overflow without causing it; the zero check keeps the division
    // defined.
    if (a != 0 && b > std::numeric_limits<std::uint64_t>::max() / a)
        return std::numeric_limits<std::uint64_t>::max();
    return a * b;
}

std::uint64_t saturatingSum(std::uint64_t a, std::uint64_t b)
{
    return b > std::numeric_limits<std::uint64_t>::max() - a ? std::numeric_limits<std::uint64_t>::max() : a + b;
}

QString megabytesText(std::uint64_t bytes) { return QString::number(double(bytes) / double(1 << 20), 'f', 0); }

} // namespace

std::uint64_t DrawingReadBudget::bytesForFile(std::uint64_t fileBytes, std::uint64_t memoryLimitBytes)
{
    // A 10 MB file scales to 128 + 640 = 768 MB, but under a 1 GB limit half the limit, 512 MB,
    // wins.
    const std::uint64_t scaled = saturatingSum(kFloorBytes, saturatingProduct(fileBytes, kBytesPerFileByte));
    return std::min(scaled, memoryLimitBytes / 2);
}

bool DrawingReadBudget::take(std::uint64_t bytes) { return takeWithin(bytes, total_); }

bool DrawingReadBudget::takeAfterBytesRead(std::uint64_t bytes, std::uint64_t bytesRead)
{
    // With 1 MB read the ceiling is 128 + 64 = 192 MB for everything taken so far; exceeding it
    // spends the whole budget, even if total_ has room.
    const std::uint64_t share = saturatingSum(kFloorBytes, saturatingProduct(bytesRead, kBytesPerFileByte));
    return takeWithin(bytes, std::min(share, total_));
}

bool DrawingReadBudget::takeWithin(std::uint64_t bytes, std::uint64_t allowed)
{
    if (spent_.load(std::memory_order_relaxed))
        return false;
    std::uint64_t used = used_.load(std::memory_order_relaxed);
    for (;;) {
        // Clamping used keeps the subtraction from wrapping when a smaller ceiling follows larger
        // takes. Passing this test also means used + bytes cannot overflow.
        if (bytes > allowed - std::min(used, allowed)) {
            spent_.store(true, std::memory_order_relaxed);
            return false;
        }
        // A failed exchange reloads used, so the next pass tests the limit against what other
        // threads have taken.
        if (used_.compare_exchange_weak(used, used + bytes, std::memory_order_relaxed))
            return true;
    }
}

bool DrawingReadBudget::takePathElements(std::uint64_t count)
{
    return take(saturatingProduct(count, kBytesPerPathElement));
}

bool DrawingReadBudget::takeImage(std::uint64_t width, std::uint64_t height, std::uint64_t bitsPerPixel)
{
    // Whole bytes a row, as the decoded picture keeps them.
    const std::uint64_t rowBytes = saturatingSum(saturatingProduct(width, bitsPerPixel), 7) / 8;
    // A row of 10 one-bit pixels is charged (10 + 7) / 8 = 2 bytes.
    return take(saturatingProduct(rowBytes, height));
}

std::uint64_t DrawingReadBudget::remainingBytes() const
{
    if (spent())
        return 0;
    return total_ - std::min(used_.load(std::memory_order_relaxed), total_);
}

CLVError DrawingReadBudget::exceededError() const
{
    CLVError catalogue;
    // Borrowed for its description alone; the size of 0 goes into a reason that is dropped.
    setDrawingTooLargeError(&catalogue, 0);
    return CLVError(CLVErrorCode::DrawingTooLarge, catalogue.description(),
                    QStringLiteral("Its graphics ask for more geometry than a drawing of its size may build (%1 MB); "
                                   "a count in the file (sides, points, steps) or a picture's size is far too large.")
                        .arg(megabytesText(total_)),
                    QStringLiteral("The file is probably damaged or made to exhaust memory."));
}

CLVError DrawingReadBudget::elementsExceededError() const
{
    CLVError catalogue;
    setDrawingTooLargeError(&catalogue, 0);
    return CLVError(CLVErrorCode::DrawingTooLarge, catalogue.description(),
                    QStringLiteral("It holds far more elements and graphics for its size than a drawing does: reading "
                                   "them would take more memory than a drawing of its size may build."),
                    QStringLiteral("The file is probably damaged or made to exhaust memory."));
}

CLVError DrawingReadBudget::pasteExceededError() const
{
    return CLVError(CLVErrorCode::DrawingTooLarge, QStringLiteral("The graphics could not be pasted."),
                    QStringLiteral("The pasted data asks for more geometry or larger pictures than data of its size may "
                                   "build (%1 MB).")
                        .arg(megabytesText(total_)),
                    QStringLiteral("Nothing was pasted; the drawing is unchanged."));
}

} // namespace velloran
