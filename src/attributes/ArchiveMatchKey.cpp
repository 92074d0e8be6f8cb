#include "attributes/ArchiveMatchKey.h"

#include <QHashFunctions>
#include <QString>

#include <bit>
#include <cmath>

namespace velloran {

namespace {

// A cell is this many tolerances wide: a number lies within a tolerance of the next cell, and
// so is looked for in two cells, once in 32 times.
constexpr double kArchiveKeyCellTolerances = 64;
// The cell of a number that is no number.
constexpr std::uint64_t kArchiveKeyNoNumberCell = 0x7ff8000000000001ULL;

// The cell that holds x, for cells of the width whose middle is at 0: the grid starts half a
// cell off, so that the round values styles use most (0, 1/4, 1/2, 1, whole widths) lie well
// inside their cells. Monotonic in x, so a number between two others lies in a cell between
// theirs.
std::uint64_t archiveKeyCell(double x, double width)
{
    const double cell = std::floor(x / width + 0.5);
    if (std::isnan(cell))
        return kArchiveKeyNoNumberCell;
    return std::bit_cast<std::uint64_t>(cell + 0.0);
}

std::uint64_t archiveKeyStep(std::uint64_t key, std::uint64_t value)
{
    return archiveKeyMix(key ^ (value + 0x9e3779b97f4a7c15ULL + (key << 6) + (key >> 2)));
}

} // namespace

std::uint64_t archiveKeyMix(std::uint64_t value)
{
    value ^= value >> 30;
    value *= 0xbf58476d1ce4e5b9ULL;
    value ^= value >> 27;
    value *= 0x94d049bb133111ebULL;
    value ^= value >> 31;
    return value;
}

void ArchiveMatchKey::addWhole(std::uint64_t value)
{
    whole_ = archiveKeyStep(whole_, value);
}

void ArchiveMatchKey::addWhole(const QString &text)
{
    addWhole(std::uint64_t(qHash(text, 0)));
}

void ArchiveMatchKey::addExactNumber(double value)
{
    if (std::isnan(value)) {
        addWhole(kArchiveKeyNoNumberCell);
        return;
    }
    addWhole(std::bit_cast<std::uint64_t>(value + 0.0));
}

void ArchiveMatchKey::addNear(double value, double tolerance)
{
    if (nearCount_ >= kMaxNearNumbers || !(tolerance > 0) || !std::isfinite(tolerance))
        return;
    const double width = tolerance * kArchiveKeyCellTolerances;
    // A number within the tolerance lies between value - tolerance and value + tolerance, and
    // the rounded ends still hold it between them.
    near_[nearCount_++] = {archiveKeyCell(value, width), archiveKeyCell(value - tolerance, width),
                           archiveKeyCell(value + tolerance, width)};
}

std::uint64_t ArchiveMatchKey::filedKey() const
{
    std::uint64_t key = whole_;
    for (std::size_t i = 0; i < nearCount_; ++i)
        key = archiveKeyStep(key, near_[i].own);
    return key;
}

void ArchiveMatchKey::probeKeys(std::vector<std::uint64_t> &keys) const
{
    keys.clear();
    keys.push_back(whole_);
    for (std::size_t i = 0; i < nearCount_; ++i) {
        const NearCells &cells = near_[i];
        const std::size_t count = keys.size();
        if (cells.low != cells.high) {
            // The cells are next to each other (a cell is far wider than twice the tolerance):
            // every key so far goes on in both.
            for (std::size_t k = 0; k < count; ++k)
                keys.push_back(archiveKeyStep(keys[k], cells.high));
        }
        for (std::size_t k = 0; k < count; ++k)
            keys[k] = archiveKeyStep(keys[k], cells.low);
    }
}

} // namespace velloran
