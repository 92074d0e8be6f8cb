#include "attributes/PatternImageCache.h"

#include <deque>
#include <utility>

namespace velloran {

namespace {

// Enough for every pattern of a busy drawing and the toolbar's lists at once.
constexpr std::size_t kPatternImageCacheSize = 64;

std::deque<std::pair<qint64, QImage>> &patternImageCacheEntries()
{
    static std::deque<std::pair<qint64, QImage>> entries;
    return entries;
}

} // namespace

QImage cachedPatternImage(const QImage &tile)
{
    if (tile.isNull())
        return {};
    if (tile.format() == QImage::Format_ARGB32_Premultiplied)
        return tile;
    auto &entries = patternImageCacheEntries();
    const qint64 key = tile.cacheKey();
    for (const auto &entry : entries) {
        if (entry.first == key)
            return entry.second;
    }
    QImage drawable = tile.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (drawable.isNull())
        return {};
    if (entries.size() >= kPatternImageCacheSize)
        entries.pop_back();
    entries.emplace_front(key, drawable);
    return drawable;
}

void clearPatternImageCache() { patternImageCacheEntries().clear(); }

} // namespace velloran
