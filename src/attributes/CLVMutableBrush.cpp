/*
 * Builds an editable brush from another brush, a change of type or a dictionary, and hands out
 * immutable copies through brush(). Whichever of these sources is used, the path direction check
 * for a cycle brush runs last, once the type and paths are in place.
 */
#include "attributes/CLVMutableBrush.h"

#include <algorithm>
#include <cmath>

namespace velloran {

CLVMutableBrush::CLVMutableBrush() = default;

CLVMutableBrush::CLVMutableBrush(const CLVMutableBrush &other) : CLVBrush(other, FieldCopy{}) {}

CLVMutableBrush &CLVMutableBrush::operator=(const CLVMutableBrush &other)
{
    CLVBrush::operator=(other);
    return *this;
}

CLVMutableBrush::CLVMutableBrush(const CLVBrush &source)
{
    brushType_ = source.brushType();
    // Leaving here keeps every other field at its default instead of the source's value.
    if (brushType_ == BrushType::None)
        return;
    CLVBrush::operator=(source);
    if (brushType_ == BrushType::Cycle)
        runCheckPathDirection();
}

CLVMutableBrush::CLVMutableBrush(const CLVBrush &source, BrushType type, CLVBrushPathsPtr paths)
{
    brushType_ = type;
    if (type == BrushType::None)
        return;
    // The default count is saved now because the assignment below overwrites it with the source's;
    // the type is set again afterwards for the same reason.
    const double count = countSequenceBrush_;
    CLVBrush::operator=(source);
    brushType_ = type;
    brushPaths_ = std::move(paths);
    if (type == BrushType::Interval)
        countSequenceBrush_ = count;
    if (type == BrushType::Cycle)
        runCheckPathDirection();
}

CLVMutableBrush::CLVMutableBrush(const CLVBrush &source, BrushType type) : CLVMutableBrush(source, type, source.brushPaths())
{
    if (type == BrushType::Interval || type == BrushType::RepeatSequence || type == BrushType::ReflectSequence) {
        // Paths measuring 20 by 10 give an interval of 3 * 20 = 60; an interval already at the
        // smallest or above is kept.
        if (intervalSequenceBrush_ < kBrushSmallestInterval) {
            const Rect bounds = brushPaths_ ? brushPaths_->boundsBrushPaths() : Rect{};
            const double interval = kBrushDefaultIntervalSides * std::max(bounds.size.width, bounds.size.height);
            // Brush paths too large to measure leave the interval as it was.
            if (std::isfinite(interval))
                intervalSequenceBrush_ = interval;
        }
    }
    if (type == BrushType::Sequence || type == BrushType::RepeatSequence || type == BrushType::ReflectSequence) {
        // Only a count of exactly 0 is replaced.
        if (countSequenceBrush_ == 0)
            countSequenceBrush_ = double(kBrushDefaultSequenceCount);
    }
}

CLVMutableBrush::CLVMutableBrush(const PlistDictionary &propertyList, const CLVArchiveStore *store)
{
    readPropertyList(propertyList, store, true);
    if (brushType_ == BrushType::Cycle)
        runCheckPathDirection();
}

void CLVMutableBrush::setNameBrush(const QString &name)
{
    // The set is const and may be shared, so renaming makes a new one and other holders keep the
    // old name.
    if (brushPaths_)
        brushPaths_ = std::make_shared<const CLVBrushPaths>(*brushPaths_, name);
}

std::shared_ptr<const CLVBrush> CLVMutableBrush::brush() const
{
    return std::make_shared<const CLVBrush>(static_cast<const CLVBrush &>(*this));
}

} // namespace velloran
