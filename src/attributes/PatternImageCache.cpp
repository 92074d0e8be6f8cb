#include "attributes/PatternImageCache.h"

#include "attributes/ImageColorSpace.h"

#include <QColorSpace>
#include <QCoreApplication>
#include <QDateTime>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace velloran {

namespace {

struct PatternImageEntry {
    QImage tile;
    QImage tiled;
    double lastUsed = 0;
};

// The manager: its repeating timer cleans the cache. Made by the first lookup on the main
// thread, ended by the clean-up that empties the cache, which runs inside the timer's own call:
// the timer is let go later, by the event loop.
class PatternImageCacheManager {
public:
    PatternImageCacheManager() : timer_(new QTimer)
    {
        timer_->setInterval(kPatternImageCacheCleanupSeconds * 1000);
        QObject::connect(timer_, &QTimer::timeout, timer_, [] { cleanCachePatternImage(); });
        timer_->start();
    }
    ~PatternImageCacheManager()
    {
        // At the process's end the application is gone and the timer with its thread's timers.
        if (QCoreApplication::instance()) {
            timer_->stop();
            timer_->deleteLater();
        }
    }
    PatternImageCacheManager(const PatternImageCacheManager &) = delete;
    PatternImageCacheManager &operator=(const PatternImageCacheManager &) = delete;

private:
    QTimer *timer_;
};

struct PatternImageCacheState {
    std::vector<PatternImageEntry> entries;
    std::unique_ptr<PatternImageCacheManager> manager;
    std::function<double()> clock;
};

PatternImageCacheState &cacheState()
{
    static PatternImageCacheState state;
    return state;
}

double cacheNow()
{
    const PatternImageCacheState &state = cacheState();
    return state.clock ? state.clock() : double(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
}

void ensureManager()
{
    PatternImageCacheState &state = cacheState();
    const QCoreApplication *application = QCoreApplication::instance();
    if (state.manager || !application || QThread::currentThread() != application->thread())
        return;
    state.manager = std::make_unique<PatternImageCacheManager>();
}

double heldArea(double area)
{
    return std::isfinite(area) ? std::clamp(area, 0.0, double(kLargestTiledPatternSide)) : 0.0;
}

// How many copies of a tile side cover the area side and one more, held to the side limit.
int copiesAcross(double area, int side)
{
    int copies = int(std::floor(heldArea(area) / side)) + 2;
    while (copies > 1 && qint64(copies) * side > kLargestTiledPatternSide)
        --copies;
    return copies;
}

} // namespace

QImage createTiledPatternImage(const QImage &tile, double areaWidth, double areaHeight)
{
    if (tile.isNull() || tile.width() <= 0 || tile.height() <= 0)
        return {};
    const QImage drawable = tile.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int across = copiesAcross(areaWidth, drawable.width());
    const int down = copiesAcross(areaHeight, drawable.height());
    QImage tiled(drawable.width() * across, drawable.height() * down, QImage::Format_ARGB32_Premultiplied);
    if (drawable.isNull() || tiled.isNull())
        return {};
    tiled.setColorSpace(drawable.colorSpace());
    // Row k of the tile is row k of each copy: row 0 is the top in the painter's space too.
    const auto rowBytes = std::size_t(drawable.width()) * 4;
    for (int y = 0; y < tiled.height(); ++y) {
        const uchar *from = drawable.constScanLine(y % drawable.height());
        uchar *to = tiled.scanLine(y);
        for (int copy = 0; copy < across; ++copy)
            std::memcpy(to + std::size_t(copy) * rowBytes, from, rowBytes);
    }
    return tiled;
}

QImage cachedPatternImage(const QImage &tile, double areaWidth, double areaHeight)
{
    if (tile.isNull())
        return {};
    // The cache is unlocked: a fill drawn on another thread than the application's gets a
    // picture of its own.
    const QCoreApplication *application = QCoreApplication::instance();
    if (application && QThread::currentThread() != application->thread())
        return createTiledPatternImage(tile, heldArea(areaWidth), heldArea(areaHeight));
    PatternImageCacheState &state = cacheState();
    const auto found = std::find_if(state.entries.begin(), state.entries.end(),
                                    [&tile](const PatternImageEntry &entry) { return imagesAreEqual(entry.tile, tile); });
    if (found != state.entries.end())
        found->lastUsed = cacheNow();
    ensureManager();
    const double width = heldArea(areaWidth);
    const double height = heldArea(areaHeight);
    if (found != state.entries.end()) {
        const QImage &kept = found->tiled;
        // A picture already as large as the limit allows covers any area: the brush repeats it.
        const bool wideEnough = kept.width() >= width || kept.width() + tile.width() > kLargestTiledPatternSide;
        const bool highEnough = kept.height() >= height || kept.height() + tile.height() > kLargestTiledPatternSide;
        if (wideEnough && highEnough)
            return kept;
    }
    QImage tiled = createTiledPatternImage(tile, width, height);
    if (tiled.isNull())
        return {};
    storePatternImage(tile, tiled);
    return tiled;
}

void storePatternImage(const QImage &tile, QImage tiled)
{
    PatternImageCacheState &state = cacheState();
    const double now = cacheNow();
    const auto found = std::find_if(state.entries.begin(), state.entries.end(),
                                    [&tile](const PatternImageEntry &entry) { return imagesAreEqual(entry.tile, tile); });
    if (found != state.entries.end()) {
        found->tiled = std::move(tiled);
        found->lastUsed = now;
        return;
    }
    if (state.entries.size() < kPatternImageCacheCapacity) {
        state.entries.push_back({tile, std::move(tiled), now});
        return;
    }
    // Full: the entry used last gives way (the first of equal times), as the cache always has.
    auto latest = state.entries.begin();
    for (auto it = state.entries.begin(); it != state.entries.end(); ++it) {
        if (it->lastUsed > latest->lastUsed)
            latest = it;
    }
    *latest = {tile, std::move(tiled), now};
}

void cleanCachePatternImage()
{
    PatternImageCacheState &state = cacheState();
    const double now = cacheNow();
    std::erase_if(state.entries, [now](const PatternImageEntry &entry) {
        return now - entry.lastUsed > kPatternImageCacheExpirySeconds;
    });
    if (state.entries.empty())
        state.manager.reset();
}

std::size_t patternImageCacheCount() { return cacheState().entries.size(); }

bool patternImageCacheHasManager() { return bool(cacheState().manager); }

void setPatternImageCacheClock(std::function<double()> clock) { cacheState().clock = std::move(clock); }

void clearPatternImageCache()
{
    PatternImageCacheState &state = cacheState();
    state.entries.clear();
    state.manager.reset();
}

} // namespace velloran
