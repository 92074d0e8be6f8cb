// What the archive store files a stored value under inside its bin, so that a value finds its
// equal among thousands of stored ones without being compared with each of them. The 16 bins
// are part of the stored form and tell values apart by a few flags only; the key is the store's
// own, never written.
//
// A kind that makes keys adds everything its tolerant equality compares: what must be equal
// goes in whole (addWhole), and each number compared within a tolerance goes in with that
// tolerance (addNear). A number is filed under a cell many tolerances wide; a value asking for
// its equal looks in every cell a number within the tolerance of its own may fall in: one, or
// two near a cell's edge. So two values that the equality calls equal always meet under one
// key, and values that share a key are still compared by the equality itself: a key that
// leaves something out only makes the store compare more.
//
// The rule the kinds keep: whatever their equality compares exactly goes in whole or not at
// all; a number it compares as |a - b| < t (or <= t) goes in with addNear(value, t) or not at
// all. A number that is no number (or infinite) is filed apart; it equals nothing within a
// tolerance, so where it goes changes no answer.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

class QString;

namespace velloran {

class ArchiveMatchKey {
public:
    void addWhole(std::uint64_t value);
    void addWhole(const QString &text);
    // The exact bits of a number compared with == (minus zero as zero).
    void addExactNumber(double value);
    // A number its equality compares within the tolerance, which must be positive. Only the
    // first kMaxNearNumbers count; later ones are left out, which stays correct.
    void addNear(double value, double tolerance);

    // The key the value is filed under.
    [[nodiscard]] std::uint64_t filedKey() const;
    // Every key that a value equal to this one may be filed under, the filed key among them; at
    // most 2 to the power of the near numbers, and one for most values.
    void probeKeys(std::vector<std::uint64_t> &keys) const;

    static constexpr std::size_t kMaxNearNumbers = 12;

private:
    struct NearCells {
        std::uint64_t own;
        std::uint64_t low;
        std::uint64_t high;
    };

    std::uint64_t whole_ = 0x9e3779b97f4a7c15ULL;
    std::array<NearCells, kMaxNearNumbers> near_{};
    std::size_t nearCount_ = 0;
};

// The bits mixed the way the keys mix them (a 64-bit finaliser): for the tables that hold keys.
[[nodiscard]] std::uint64_t archiveKeyMix(std::uint64_t value);

} // namespace velloran
