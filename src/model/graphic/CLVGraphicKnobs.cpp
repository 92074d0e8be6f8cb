// The knob model of graphics with rectangular bounds: where the eight knobs sit, which one a
// point hits, and the resize a knob drag performs on the geometric bounds (plain, symmetric
// about the centre, or keeping the aspect ratio), with grid snapping and the renumbering of the
// knob when the bounds turn inside out. Also the node selection of rectangle-like kinds.
#include "model/graphic/CLVGraphic.h"

#include "attributes/CLVLock.h"
#include "foundation/Angles.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GridPairHost.h"
#include "model/roles/HandleRectRole.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace velloran {

namespace {

// The hit square of a knob is this many half handle widths across.
constexpr double kKnobHitSquareFactor = 3;
// The drawn handle is this many half handle widths across.
constexpr double kKnobHandleSquareFactor = 2;

// Snap requests: both axes, only the vertical position, only the horizontal position.
constexpr Index kSnapRequestBoth = 0;
constexpr Index kSnapRequestVertical = 2;
constexpr Index kSnapRequestHorizontal = 3;

// The order in which node selection tests the knobs: corners first.
constexpr Index kNodeSelectionKnobOrder[] = {kTopLeftKnob,    kTopRightKnob,    kBottomLeftKnob, kBottomRightKnob,
                                             kTopCenterKnob,  kRightCenterKnob, kBottomCenterKnob, kLeftCenterKnob};

Rect knobSquareAtPoint(Point point, double side)
{
    return {point.x - side / 2, point.y - side / 2, side, side};
}

bool isCornerKnob(Index knob)
{
    return knob == kTopLeftKnob || knob == kTopRightKnob || knob == kBottomLeftKnob || knob == kBottomRightKnob;
}

// The lock in force: a graphic without one behaves as the default lock.
const CLVLock &lockInForce(const std::shared_ptr<const CLVLock> &lock)
{
    return lock ? *lock : *CLVLock::sharedDefaultDefault();
}

// Puts the graphic's own lock back when a resize that borrowed the centre lock ends.
class KnobsBorrowedLock {
public:
    explicit KnobsBorrowedLock(CLVGraphic &graphic) : graphic_(graphic), own_(graphic.clvLock()) {}
    ~KnobsBorrowedLock() { graphic_.setCLVLock(std::move(own_)); }
    KnobsBorrowedLock(const KnobsBorrowedLock &) = delete;
    KnobsBorrowedLock &operator=(const KnobsBorrowedLock &) = delete;

private:
    CLVGraphic &graphic_;
    std::shared_ptr<const CLVLock> own_;
};

} // namespace

Point CLVGraphic::knobPointOnRect(Index knob, const Rect &r)
{
    const double x = r.origin.x;
    const double y = r.origin.y;
    const double w = r.size.width;
    const double h = r.size.height;
    switch (knob) {
    case kTopCenterKnob:
        return {x + w / 2, y};
    case kTopRightKnob:
        return {x + w, y};
    case kLeftCenterKnob:
        return {x, y + h / 2};
    case kRightCenterKnob:
        return {x + w, y + h / 2};
    case kBottomLeftKnob:
        return {x, y + h};
    case kBottomCenterKnob:
        return {x + w / 2, y + h};
    case kBottomRightKnob:
        return {x + w, y + h};
    default:
        return {x, y};
    }
}

Point CLVGraphic::graphicPointForKnob(Index knob)
{
    return knobPointOnRect(knob, hiddenBounds());
}

Index CLVGraphic::graphicKnobUnderPoint(Point point)
{
    const Rect bounds = hiddenBounds();
    const std::uint32_t mask = knobMask();
    const double side = handleHitRectAtPoint(point).width();
    for (Index knob = kTopLeftKnob; knob <= kBottomRightKnob; ++knob) {
        if (!(mask & (std::uint32_t(1) << knob)))
            continue;
        if (rectContainsPoint(knobSquareAtPoint(knobPointOnRect(knob, bounds), side), point))
            return knob;
    }
    return kNoKnob;
}

Rect CLVGraphic::handleRectAtPoint(Point point) const
{
    const double halfHandle = controller_ ? controller_->graphicHalfHandleWidth() : 0;
    const Rect usual = knobSquareAtPoint(point, kKnobHandleSquareFactor * halfHandle);
    const auto *own = role<HandleRectRole>();
    return own ? own->handleRectForPoint(point, usual) : usual;
}

Rect CLVGraphic::handleHitRectAtPoint(Point point) const
{
    const double halfHandle = controller_ ? controller_->graphicHalfHandleWidth() : 0;
    return knobSquareAtPoint(point, kKnobHitSquareFactor * halfHandle);
}

Index CLVGraphic::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    Rect bounds = hiddenBounds();
    const Index held = resizeBounds(bounds, knob, vector, modifierFlags);
    setHiddenBounds(bounds);
    setHiddenBoundsValid(true);
    return held;
}

Index CLVGraphic::resizeBounds(Rect &bounds, Index knob, Point &vector, std::uint64_t modifierFlags)
{
    if (lockInForce(attributes_->lock).centerLockWithModifier(modifierFlags))
        return symmetricResizeBounds(bounds, knob, vector, modifierFlags);
    if ((modifierFlags & (kShiftModifierFlag | kCommandModifierFlag)) && isCornerKnob(knob)
        && bounds.size.width > kAspectResizeMinimumSize)
        return holdAspectRationAndResizeBounds(bounds, knob, vector, modifierFlags);

    const Point knobPoint = knobPointOnRect(knob, hiddenBounds());
    setSnapRequest(kSnapRequestBoth);
    if (knob == kTopCenterKnob || knob == kBottomCenterKnob)
        setSnapRequest(kSnapRequestVertical);
    else if (knob == kLeftCenterKnob || knob == kRightCenterKnob)
        setSnapRequest(kSnapRequestHorizontal);
    Point s = vector;
    if (GridPairHost *grid = controller_ ? controller_->gridPair() : nullptr)
        grid->snapVectorPointer(&s, knobPoint, *this, modifierFlags);

    double &x = bounds.origin.x;
    double &y = bounds.origin.y;
    double &w = bounds.size.width;
    double &h = bounds.size.height;
    switch (knob) {
    case kTopLeftKnob:
        x += s.x, y += s.y, w -= s.x, h -= s.y;
        vector = s;
        break;
    case kTopCenterKnob:
        y += s.y, h -= s.y;
        vector.y = s.y;
        break;
    case kTopRightKnob:
        w += s.x, y += s.y, h -= s.y;
        vector = s;
        break;
    case kLeftCenterKnob:
        x += s.x, w -= s.x;
        vector.x = s.x;
        break;
    case kRightCenterKnob:
        w += s.x;
        vector.x = s.x;
        break;
    case kBottomLeftKnob:
        x += s.x, w -= s.x, h += s.y;
        vector = s;
        break;
    case kBottomCenterKnob:
        h += s.y;
        vector.y = s.y;
        break;
    case kBottomRightKnob:
        w += s.x, h += s.y;
        vector = s;
        break;
    default:
        return knob;
    }

    // Dragged across the opposite side: the same corner of the visible shape is now another knob.
    if (w < 0) {
        knob = flipKnob(knob, true);
        x += w;
        w = -w;
    }
    if (h < 0) {
        knob = flipKnob(knob, false);
        y += h;
        h = -h;
    }
    return knob;
}

Index CLVGraphic::symmetricResizeBounds(Rect &bounds, Index knob, Point &vector, std::uint64_t modifierFlags)
{
    const Rect original = bounds;
    const Point c = original.center();
    const std::uint64_t reducedFlags = modifierFlags & ~kOptionModifierFlag;

    Index held = knob;
    {
        // With the centre lock on, the dispatcher would come straight back here.
        KnobsBorrowedLock restore(*this);
        if (attributes_->lock && attributes_->lock->centerLock()) {
            auto unlocked = std::make_shared<CLVMutableLock>(*attributes_->lock);
            unlocked->setCenterLock(false);
            setCLVLock(std::move(unlocked));
        }
        held = resizeBounds(bounds, knob, vector, reducedFlags);
    }

    // Keep the dragged side where the inner resize put it and mirror the opposite one about c.
    double &x = bounds.origin.x;
    double &y = bounds.origin.y;
    double &w = bounds.size.width;
    double &h = bounds.size.height;
    if (knob == kTopLeftKnob || knob == kLeftCenterKnob || knob == kBottomLeftKnob) {
        w = 2 * (c.x - x);
    } else if (knob == kTopRightKnob || knob == kRightCenterKnob || knob == kBottomRightKnob) {
        const double d = x + w - c.x;
        x = c.x - d;
        w = 2 * d;
    }
    if (knob == kTopLeftKnob || knob == kTopCenterKnob || knob == kTopRightKnob) {
        h = 2 * (c.y - y);
    } else if (knob == kBottomLeftKnob || knob == kBottomCenterKnob || knob == kBottomRightKnob) {
        const double d = y + h - c.y;
        y = c.y - d;
        h = 2 * d;
    }

    // The knob crossed the opposite side (the dispatcher renumbered it) or the centre (the
    // mirrored size is negative): a symmetric drag stops at the centre.
    if (held != knob || w < 0 || h < 0) {
        bounds = original;
        vector = {0, 0};
    }
    return knob;
}

Index CLVGraphic::holdAspectRationAndResizeBounds(Rect &bounds, Index knob, Point &vector, std::uint64_t modifierFlags)
{
    if (!isCornerKnob(knob))
        return knob;
    const double x = bounds.origin.x;
    const double y = bounds.origin.y;
    const double w = bounds.size.width;
    const double h = bounds.size.height;
    // The corner held still, and the signs that lead from it to the dragged corner.
    const double sx = (knob == kTopLeftKnob || knob == kBottomLeftKnob) ? -1 : 1;
    const double sy = (knob == kTopLeftKnob || knob == kTopRightKnob) ? -1 : 1;
    const Point fixed{sx > 0 ? x : x + w, sy > 0 ? y : y + h};
    const Point dragged = knobPointOnRect(knob, bounds);

    double newWidth = 0;
    double newHeight = 0;
    GridPairHost *grid = controller_ ? controller_->gridPair() : nullptr;
    if (grid && grid->snapsToGrid()) {
        // The snapped corner wins over the ratio: the grid decides where the corner goes.
        setSnapRequest(kSnapRequestBoth);
        grid->snapVectorPointer(&vector, dragged, *this, modifierFlags);
        newWidth = w + sx * vector.x;
        newHeight = h + sy * vector.y;
    } else {
        if (!(w > 0)) {
            vector = {0, 0};
            return knob;
        }
        // Shift and Command alike hold the shape's own proportions; a square would jump the
        // far corner off the line the tracking shows.
        const double ratio = h / w;
        const double a = angleDifference(angleOfVector(vector.x, vector.y), angleOfVector(sx * w, sy * h));
        newWidth = w + std::hypot(vector.x, vector.y) * std::cos(a);
        newHeight = ratio * newWidth;
    }
    if (!(newWidth >= kAspectResizeMinimumSize) || !(newHeight >= kAspectResizeMinimumSize)) {
        vector = {0, 0};
        return knob;
    }
    const Rect resized{sx > 0 ? fixed.x : fixed.x - newWidth, sy > 0 ? fixed.y : fixed.y - newHeight, newWidth,
                       newHeight};
    const Point moved = knobPointOnRect(knob, resized);
    vector = moved - dragged;
    bounds = resized;
    return knob;
}

Index CLVGraphic::flipKnob(Index knob, bool horizontal)
{
    static constexpr Index acrossVertical[] = {0, 3, 2, 1, 5, 4, 8, 7, 6};
    static constexpr Index acrossHorizontal[] = {0, 6, 7, 8, 4, 5, 1, 2, 3};
    if (knob < 0 || knob > kBottomRightKnob)
        return knob;
    return horizontal ? acrossVertical[knob] : acrossHorizontal[knob];
}

void CLVGraphic::rectSelectNodes(std::vector<CLVNode> &nodes, const Rect &rect)
{
    for (const Index knob : kNodeSelectionKnobOrder) {
        if (rectContainsPoint(rect, pointForKnob(knob))) {
            nodes.emplace_back(graphicTag_, knob);
            return;
        }
    }
}

void CLVGraphic::check(std::vector<CLVNode> &nodes, Index knob) const
{
    const CLVNode node(graphicTag_, knob);
    if (std::find(nodes.begin(), nodes.end(), node) == nodes.end())
        nodes.push_back(node);
}

bool CLVGraphic::rectBoundsEditKnob(Index knob, std::span<const CLVNode> nodes, std::optional<CLVNode> *conflict) const
{
    if (!conflict)
        return true;
    for (const CLVNode &node : nodes) {
        if (node.graphicTagNode() == graphicTag_ && node.knobNode() != knob) {
            *conflict = node;
            break;
        }
    }
    return true;
}

} // namespace velloran
