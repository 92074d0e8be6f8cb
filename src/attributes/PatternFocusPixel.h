// The pixel of each pattern that the pattern palette and the pixel editor point at, and the
// names of the pattern palette's open and save targets. Main thread only.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <deque>

namespace velloran {

class CLVPattern;

inline constexpr int kPatternFocusPixelMemorySize = 19;

struct PatternPixel {
    std::int64_t across = 0;
    std::int64_t down = 0;
    friend bool operator==(const PatternPixel &, const PatternPixel &) = default;
};

// The focus pixels the pattern palette remembers: a list, newest first, of at most
// kPatternFocusPixelMemorySize patterns, each known by its identity (CLVPattern::patternIdentity;
// every edit makes a new pattern, so each gets its own entry, and a pattern made at a freed one's
// address starts afresh). A pattern without an entry has its focus on the tile's first column
// and row. The palette holds it; its pixel editor and actions read it through the palette.
class PatternFocusPixels {
public:
    // Replaces the pixel of a remembered pattern where its entry stands; otherwise remembers the
    // pattern first in the list, forgetting the oldest beyond the limit.
    void remember(const CLVPattern *pattern, PatternPixel pixel);
    // The remembered pixel, or 0, 0.
    [[nodiscard]] PatternPixel pixelOf(const CLVPattern *pattern) const;

private:
    struct Entry {
        std::uint64_t pattern;
        PatternPixel pixel;
    };
    std::deque<Entry> entries_;
};

// The two things the pattern palette's open and save buttons work on.
enum class PatternAccessTarget : std::int32_t { Lists = 8732, ImageFiles = 8733 };
// "Lists" and "Image Files", passed through the localised-string lookup when asked; a null
// string for any other code.
[[nodiscard]] QString accessPatternTargetName(std::int32_t code, bool localize);
// The code whose name (localised or not, as asked) the text is; Lists for any other text.
[[nodiscard]] PatternAccessTarget accessPatternTargetFromString(const QString &name, bool localize);
// The localised names of Lists and Image Files, in that order: the pattern palette's pop-up.
// Made on first use and kept for the process.
[[nodiscard]] const QStringList &accessPatternTargetNameStrings();

} // namespace velloran
