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

// The manager: its repeating timer cleans its cache. Made by the first lookup on the main
// thread, ended by the clean-up that empties the cache, which runs inside the timer's own call:
// the timer is let go later, by the event loop.
class PatternImageCacheManager {
public:
    explicit PatternImageCacheManager(PatternImageCache &cache) : timer_(new QTimer)
    {
        timer_->setInterval(kPatternImageCacheCleanupSeconds * 1000);
        QObject::connect(timer_, &QTimer::timeout, timer_, [&cache] { cache.cleanCachePatternImage(); });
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

namespace {

PatternImageCache &processPatternImageCache()
{
    static PatternImageCache cache;
    return cache;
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

PatternImageCache::PatternImageCache(std::function<double()> clock) : clock_(std::move(clock)) {}

PatternImageCache::~PatternImageCache() = default;

double PatternImageCache::now() const
{
    return clock_ ? clock_() : double(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
}

void PatternImageCache::ensureManager()
{
    const QCoreApplication *application = QCoreApplication::instance();
    if (manager_ || !application || QThread::currentThread() != application->thread())
        return;
    manager_ = std::make_unique<PatternImageCacheManager>(*this);
}

QImage PatternImageCache::cachedPatternImage(const QImage &tile, double areaWidth, double areaHeight)
{
    if (tile.isNull())
        return {};
    // The cache is unlocked: a fill drawn on another thread than the application's gets a
    // picture of its own.
    const QCoreApplication *application = QCoreApplication::instance();
    if (application && QThread::currentThread() != application->thread())
        return createTiledPatternImage(tile, heldArea(areaWidth), heldArea(areaHeight));
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&tile](const Entry &entry) { return imagesAreEqual(entry.tile, tile); });
    if (found != entries_.end())
        found->lastUsed = now();
    ensureManager();
    const double width = heldArea(areaWidth);
    const double height = heldArea(areaHeight);
    if (found != entries_.end()) {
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

void PatternImageCache::storePatternImage(const QImage &tile, QImage tiled)
{
    const double time = now();
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&tile](const Entry &entry) { return imagesAreEqual(entry.tile, tile); });
    if (found != entries_.end()) {
        found->tiled = std::move(tiled);
        found->lastUsed = time;
        return;
    }
    if (entries_.size() < kPatternImageCacheCapacity) {
        entries_.push_back({tile, std::move(tiled), time});
        return;
    }
    // Full: the entry used last gives way (the first of equal times), as the cache always has.
    auto latest = entries_.begin();
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->lastUsed > latest->lastUsed)
            latest = it;
    }
    *latest = {tile, std::move(tiled), time};
}

void PatternImageCache::cleanCachePatternImage()
{
    const double time = now();
    std::erase_if(entries_, [time](const Entry &entry) { return time - entry.lastUsed > kPatternImageCacheExpirySeconds; });
    if (entries_.empty())
        manager_.reset();
}

std::size_t PatternImageCache::count() const { return entries_.size(); }

bool PatternImageCache::hasManager() const { return bool(manager_); }

void PatternImageCache::clear()
{
    entries_.clear();
    manager_.reset();
}

QImage cachedPatternImage(const QImage &tile, double areaWidth, double areaHeight)
{
    return processPatternImageCache().cachedPatternImage(tile, areaWidth, areaHeight);
}

std::size_t patternImageCacheCount() { return processPatternImageCache().count(); }

bool patternImageCacheHasManager() { return processPatternImageCache().hasManager(); }

} // namespace velloran
