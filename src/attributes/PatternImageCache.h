// The tiled pictures pattern fills are painted from: a pattern's tile repeated often enough to
// cover the area filled, with a spare copy each way, kept by tile (equal pixels, row padding
// ignored) so that a redraw of many graphics sharing a pattern builds nothing. At most 255 are
// kept, each with the time it was last used; a full cache replaces the entry used last. A
// manager made by the first lookup cleans the cache every 300 seconds on a repeating timer,
// dropping pictures unused for an hour, and goes when the cache is empty.
//
// The process keeps one cache, which pattern fills draw through (cachedPatternImage and the free
// functions below); it reads the system clock. A cache of one's own reads the clock it is made
// with (tests move the clock). Unlocked: lookups come from drawing on the main thread, where the
// timer runs (a fill drawn on another thread is given a tiled picture of its own, kept by nobody).
// The tiled pictures are laid out in the program's y-down space, row 0 at the top, so a pattern
// draws upright. A tiled picture, and the area it is made for, stop at 4096 pixels a side; the
// brush repeats it beyond.
#pragma once

#include <QImage>

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace velloran {

inline constexpr std::size_t kPatternImageCacheCapacity = 255;
inline constexpr double kPatternImageCacheExpirySeconds = 3600;
inline constexpr int kPatternImageCacheCleanupSeconds = 300;
inline constexpr int kLargestTiledPatternSide = 4096;

// The tile repeated floor(w / tile width) + 2 times across and floor(h / tile height) + 2 times
// down (fewer when that passes the side limit, never fewer than one), in the layout the painter
// tiles fastest (32-bit premultiplied ARGB); w and h are pixels, held to the side limit first.
// A null picture for a null tile or one that cannot be allocated.
[[nodiscard]] QImage createTiledPatternImage(const QImage &tile, double areaWidth, double areaHeight);

class PatternImageCacheManager;

class PatternImageCache {
public:
    // Last-use times read from the clock, in seconds; none: the system clock.
    explicit PatternImageCache(std::function<double()> clock = {});
    ~PatternImageCache();
    PatternImageCache(const PatternImageCache &) = delete;
    PatternImageCache &operator=(const PatternImageCache &) = delete;

    // The kept tiled picture of an equal tile when it is at least w by h pixels (after the side
    // limit), else one made anew and kept in its place; a null picture for a null tile.
    [[nodiscard]] QImage cachedPatternImage(const QImage &tile, double areaWidth, double areaHeight);
    // Keeps the tiled picture for the tile: in place of an equal tile's, else appended while
    // fewer than 255 are kept, else in place of the entry used last (the first of equal times).
    void storePatternImage(const QImage &tile, QImage tiled);
    // The clean-up the manager's timer runs: entries last used more than an hour ago go, the
    // others keep their order; an empty cache then ends the manager.
    void cleanCachePatternImage();
    [[nodiscard]] std::size_t count() const;
    // Whether a manager (and its repeating timer) is there.
    [[nodiscard]] bool hasManager() const;
    // Forgets every kept picture and ends the manager.
    void clear();

private:
    struct Entry {
        QImage tile;
        QImage tiled;
        double lastUsed = 0;
    };
    [[nodiscard]] double now() const;
    void ensureManager();

    std::function<double()> clock_;
    std::vector<Entry> entries_;
    std::unique_ptr<PatternImageCacheManager> manager_;
};

// The process's cache, which pattern fills draw through: its lookup, its count and whether its
// manager runs. It empties itself an hour after its last use.
[[nodiscard]] QImage cachedPatternImage(const QImage &tile, double areaWidth, double areaHeight);
[[nodiscard]] std::size_t patternImageCacheCount();
[[nodiscard]] bool patternImageCacheHasManager();

} // namespace velloran
