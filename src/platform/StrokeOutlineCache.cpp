#include "platform/StrokeOutlineCache.h"

#include <QPainterPathStroker>

#include <algorithm>
#include <bit>
#include <cmath>

namespace velloran {

namespace {

constexpr std::size_t kEntryOverheadBytes = 160;

std::uint64_t mixed(std::uint64_t hash, std::uint64_t value)
{
    hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
    return hash;
}

std::uint64_t mixed(std::uint64_t hash, double value)
{
    // 0 and -0 draw alike; every other value by its bits.
    return mixed(hash, value == 0 ? std::uint64_t(0) : std::bit_cast<std::uint64_t>(value));
}

// What the engine takes for the length of one repeat of the pen's dashes, in the path's units.
double dashPatternLength(const QPen &pen)
{
    const QList<qreal> pattern = pen.dashPattern();
    const qsizetype count = std::min<qsizetype>(pattern.size(), 32);
    double length = 0;
    for (qsizetype i = 0; i < count; ++i)
        length += std::max(pattern.at(i), qreal(0));
    return pen.widthF() != 0 ? length * pen.widthF() : length;
}

// A path of separate straight lines, each a move and a line: the engine draws such a stroke as
// lines of its own, not as an outline.
bool separateLines(const QPainterPath &path)
{
    const int count = path.elementCount();
    if (count % 2 != 0)
        return false;
    for (int i = 0; i < count; i += 2)
        if (path.elementAt(i).type != QPainterPath::MoveToElement || path.elementAt(i + 1).type != QPainterPath::LineToElement)
            return false;
    return true;
}

} // namespace

double StrokeOutlineCache::deviceScale(const QTransform &transform, bool *keepsAngles)
{
    const QTransform::TransformationType type = transform.type();
    const auto keeps = [keepsAngles](bool value) {
        if (keepsAngles)
            *keepsAngles = value;
    };
    if (type <= QTransform::TxTranslate) {
        keeps(true);
        return 1;
    }
    if (type == QTransform::TxScale) {
        const double x = std::abs(transform.m11());
        const double y = std::abs(transform.m22());
        keeps(qFuzzyCompare(x, y));
        return std::max(x, y);
    }
    // Scaled then turned, or turned then scaled: the order whose lengths differ the more.
    const double columnX = transform.m11() * transform.m11() + transform.m21() * transform.m21();
    const double columnY = transform.m12() * transform.m12() + transform.m22() * transform.m22();
    const double rowX = transform.m11() * transform.m11() + transform.m12() * transform.m12();
    const double rowY = transform.m21() * transform.m21() + transform.m22() * transform.m22();
    if (std::abs(columnX - columnY) > std::abs(rowX - rowY)) {
        keeps(type == QTransform::TxRotate && qFuzzyCompare(columnX, columnY));
        return std::sqrt(std::max(columnX, columnY));
    }
    keeps(type == QTransform::TxRotate && qFuzzyCompare(rowX, rowY));
    return std::sqrt(std::max(rowX, rowY));
}

const QPainterPath *StrokeOutlineCache::outlineFor(const QPainterPath &path, const QPen &pen,
                                                   const QTransform &toDevice)
{
    if (path.isEmpty() || pen.style() == Qt::NoPen || pen.isCosmetic() || pen.brush().style() == Qt::NoBrush)
        return nullptr;
    const double width = pen.widthF();
    bool keepsAngles = false;
    const double scale = deviceScale(toDevice, &keepsAngles);
    if (!(width > 0) || !std::isfinite(width) || !(scale > 0) || !std::isfinite(scale))
        return nullptr;
    // A pen a pixel wide or thinner, under a transform that keeps angles, the engine draws as a
    // line of pixels rather than as an outline.
    if ((keepsAngles && width * scale <= 1) || separateLines(path))
        return nullptr;
    if (pen.style() != Qt::SolidLine) {
        // Dashes too many to see the engine draws as a faded solid line; those are left to it.
        const double pattern = dashPatternLength(pen);
        const QRectF box = path.controlPointRect();
        const double extent = std::max(box.width(), box.height());
        if (qFuzzyIsNull(pattern) || qFuzzyIsNull(extent) || extent / pattern > 10000)
            return nullptr;
    }

    std::uint64_t hash = mixed(std::uint64_t(path.elementCount()), scale);
    hash = mixed(hash, width);
    hash = mixed(hash, std::uint64_t(pen.style()) | std::uint64_t(pen.capStyle()) << 8 | std::uint64_t(pen.joinStyle()) << 16);
    hash = mixed(hash, pen.miterLimit());
    if (pen.style() != Qt::SolidLine) {
        hash = mixed(hash, pen.dashOffset());
        for (const qreal dash : pen.dashPattern())
            hash = mixed(hash, double(dash));
    }
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element &element = path.elementAt(i);
        hash = mixed(mixed(mixed(hash, std::uint64_t(element.type)), element.x), element.y);
    }

    PenKey key{width, pen.miterLimit(), 0, pen.style(), pen.capStyle(), pen.joinStyle(), {}};
    if (pen.style() != Qt::SolidLine) {
        key.dashOffset = pen.dashOffset();
        key.dashes = pen.dashPattern();
    }
    for (auto [at, end] = index_.equal_range(hash); at != end; ++at) {
        Entry &entry = *at->second;
        if (entry.scale == scale && entry.pen == key && sameSource(entry, path)) {
            ++found_;
            return &entries_.use(at->second).outline;
        }
    }

    // A solid stroke met for the first time is left to the engine: on a banded image the band
    // threads stroke it, side by side, where its outline made here would cost the painter's
    // thread, which paces the drawing (after a zoom every stroke is new). Its outline is made
    // when it is drawn again. Dashes are outlined at once: the engine's dashed strokes are
    // rasterised in one band over the whole image.
    if (pen.style() == Qt::SolidLine && metOnce_.firstTime(hash))
        return nullptr;

    // The engine flattens a stroke's curves to a quarter of a pixel on the device, whatever the
    // transform: stroked at the device's scale and brought back, the outline is the one it makes.
    ++made_;
    QPainterPathStroker stroker(pen);
    stroker.setWidth(width * scale);
    const QTransform up = QTransform::fromScale(scale, scale);
    const QTransform down = QTransform::fromScale(1 / scale, 1 / scale);
    QPainterPath outline = down.map(stroker.createStroke(up.map(path)));
    outline.setFillRule(Qt::WindingFill);

    Entry entry;
    entry.hash = hash;
    entry.scale = scale;
    entry.pen = std::move(key);
    entry.source.reserve(std::size_t(path.elementCount()));
    for (int i = 0; i < path.elementCount(); ++i)
        entry.source.push_back(path.elementAt(i));
    entry.bytes = kEntryOverheadBytes
                  + (entry.source.size() + std::size_t(outline.elementCount())) * sizeof(QPainterPath::Element);
    entry.outline = std::move(outline);
    // The outline just made stays, whatever it takes, until the next call.
    const Entries::Iterator kept = entries_.add(std::move(entry), [this](const Entry &dropped) { forget(dropped); });
    index_.emplace(hash, kept);
    return &kept->outline;
}

bool StrokeOutlineCache::sameSource(const Entry &entry, const QPainterPath &path)
{
    if (entry.source.size() != std::size_t(path.elementCount()))
        return false;
    for (std::size_t i = 0; i < entry.source.size(); ++i) {
        const QPainterPath::Element &element = path.elementAt(int(i));
        const QPainterPath::Element &kept = entry.source[i];
        if (element.type != kept.type || element.x != kept.x || element.y != kept.y)
            return false;
    }
    return true;
}

void StrokeOutlineCache::forget(const Entry &entry)
{
    for (auto [at, end] = index_.equal_range(entry.hash); at != end; ++at) {
        if (&*at->second == &entry) {
            index_.erase(at);
            return;
        }
    }
}

void StrokeOutlineCache::clear()
{
    metOnce_.clear();
    index_.clear();
    entries_.clear();
}

void StrokeOutlineCache::setBudget(std::size_t bytes)
{
    entries_.setBudget(bytes, [this](const Entry &dropped) { forget(dropped); });
}

} // namespace velloran
