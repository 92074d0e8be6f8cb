/*
 * Cuts each proposed line to the container's rectangle, and has the layout manager, if there is
 * one, drop its layout whenever a changed size or padding could alter those answers.
 */
#include "text/layout/TextContainer.h"

#include "text/layout/TextLayoutManager.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

double containerExtent(double value)
{
    return std::isfinite(value) && value > 0 ? value : 0.0;
}

} // namespace

TextContainer::TextContainer(Size size)
{
    setContainerSize(size);
}

TextContainer::~TextContainer() = default;

void TextContainer::setContainerSize(Size size)
{
    const Size checked{containerExtent(size.width), containerExtent(size.height)};
    // Compared after clamping, so a width going from 0 to -5 keeps the layout.
    if (checked == size_)
        return;
    size_ = checked;
    invalidateContainerLayout();
}

void TextContainer::setLineFragmentPadding(double padding)
{
    const double checked = containerExtent(padding);
    if (checked == padding_)
        return;
    padding_ = checked;
    invalidateContainerLayout();
}

Rect TextContainer::lineFragmentRectForProposedRect(const Rect &proposed, Rect *remaining)
{
    if (remaining != nullptr)
        *remaining = kZeroRect;
    return containerLineFragmentRect(proposed);
}

Rect TextContainer::containerLineFragmentRect(const Rect &proposed) const
{
    // The negated comparison also turns away a NaN bottom edge. In a container 100 high, a line at
    // y 90 of height 20 ends at 110 and gets zero.
    if (!isFinitePoint(proposed.origin) || !(proposed.maxY() <= size_.height) || proposed.minY() < 0)
        return kZeroRect;
    const double left = std::max(0.0, proposed.minX());
    const double right = std::min(size_.width, proposed.maxX());
    if (!(right > left) || !(proposed.height() > 0))
        return kZeroRect;
    // Only the width is cut: at width 200, a proposal from -10 to 250 becomes 0 to 200.
    return {left, proposed.minY(), right - left, proposed.height()};
}

void TextContainer::invalidateContainerLayout()
{
    if (layoutManager_ != nullptr)
        layoutManager_->invalidateLayout();
}

} // namespace velloran
