// Knob drags on a text area. The box is resized in its own turned frame: the drag is measured
// along the box's right and down directions, and afterwards the box is moved so that the knob
// opposite the dragged one has not moved on the canvas. The stretch arrows resize the box and
// fold the size change into the stretch transform, which scales the drawn text; the angle
// handle turns the box about its centre.
#include "text/area/CLVTextArea.h"

#include "foundation/Angles.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GridPairHost.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// How a box knob changes the box: the signs of the width and height changes along the box's
// right and down directions, and the knob that must keep its place on the canvas.
struct TextBoxKnobRule {
    int across;
    int down;
    Index anchor;
};

constexpr TextBoxKnobRule kTextBoxKnobRules[] = {
    {-1, -1, 8}, {0, -1, 7}, {1, -1, 6}, {-1, 0, 5}, {1, 0, 4}, {-1, 1, 3}, {0, 1, 2}, {1, 1, 1},
};

// The stretch arrows never make the box smaller than this on an axis they change.
constexpr double kTextStretchMinimumSide = 5;
constexpr Index kTextUpperMiddleKnob = 2;
constexpr Index kTextStretchAcrossKnob = 9, kTextStretchDownKnob = 10, kTextStretchCornerKnob = 11;
constexpr Index kTextAngleKnob = 12;
// Asks the snapping engine to snap the angle handle's direction about the reference point.
constexpr Index kTextAngleSnapRequest = 4;
constexpr double kTextAngleShiftStepDegrees = 15;

[[nodiscard]] double dotWith(Point vector, Point direction)
{
    return vector.x * direction.x + vector.y * direction.y;
}

[[nodiscard]] bool textShiftHeld(std::uint64_t modifierFlags)
{
    return (modifierFlags & CLVGraphic::kShiftModifierFlag) != 0;
}

} // namespace

Index CLVTextArea::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    Index answer = knob;
    if (const std::shared_ptr<CLVGraphic> container = containingGraphic_.lock()) {
        answer = container->resizeByMovingKnob(knob, vector, modifierFlags);
    } else if (knob >= 1 && knob <= 8) {
        answer = resizeByBoxKnob(knob, vector);
    } else if (knob >= kTextStretchAcrossKnob && knob <= kTextStretchCornerKnob) {
        // The text is scaled, not reflowed: its lines break where they did.
        return resizeStretchWithKnob(knob, vector, modifierFlags);
    } else if (knob == kTextAngleKnob) {
        answer = resizeKnobRotateTextWithKnob(knob, vector, modifierFlags);
    } else {
        return knob;
    }
    // Text that flows on into a linked area reflows with the new box.
    if (postLinkTextConnector() != nullptr) {
        setNeedsReflow(true);
        reflowText();
    }
    return answer;
}

Index CLVTextArea::resizeByBoxKnob(Index knob, Point &vector)
{
    if (knob < 1 || knob > 8)
        return knob;
    const TextBoxKnobRule &rule = kTextBoxKnobRules[knob - 1];
    const Point before = rotatedPointForKnob(knob);
    const Point anchor = rotatedPointForKnob(rule.anchor);
    Rect box = hiddenBounds();

    // The first glyph must still fit; text that cannot be laid out sets no minimum.
    Size minimum;
    double padding = 0;
    (void)firstGlyphSize(&minimum, &padding);
    const double minimumWidth = minimum.width + 2 * padding;
    const double minimumHeight = minimum.height;

    Point target = before + vector;
    if (GridPairHost *grid = graphicController() ? graphicController()->gridPair() : nullptr)
        target = grid->pointSnap(target, *this);
    const Point drag = target - before;
    const double theta = rotateRadiansText_;
    const Point right{std::cos(theta), std::sin(theta)};
    const Point down{-std::sin(theta), std::cos(theta)};

    if (rule.across != 0) {
        const double width = box.size.width + rule.across * dotWith(drag, right);
        box.size.width = width < minimumWidth ? minimumWidth : width;
    }
    if (rule.down != 0) {
        const double height = box.size.height + rule.down * dotWith(drag, down);
        // The upper middle knob refuses a height below the minimum rather than clamping to it.
        if (height >= minimumHeight)
            box.size.height = height;
        else if (knob != kTextUpperMiddleKnob)
            box.size.height = minimumHeight;
    }
    setHiddenBounds(box);
    setHiddenBoundsValid(true);
    const Point moved = rotatedPointForKnob(rule.anchor);
    box.origin = box.origin + (anchor - moved);
    setHiddenBounds(box);
    setHiddenBoundsValid(true);
    setVisibleBoundsValid(false);
    setSelectedBoundsValid(false);
    vector = rotatedPointForKnob(knob) - before;
    return knob;
}

Index CLVTextArea::resizeStretchWithKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    if (knob < kTextStretchAcrossKnob || knob > kTextStretchCornerKnob)
        return knob;
    const Index anchorKnob = knob == kTextStretchAcrossKnob ? 4 : (knob == kTextStretchDownKnob ? 2 : 1);
    const Rect start = hiddenBounds();
    const Point anchor = rotatedPointForKnob(anchorKnob);
    const Point before = rotatedPointForKnob(knob);
    const double theta = rotateRadiansText_;
    const Point right{std::cos(theta), std::sin(theta)};
    const Point down{-std::sin(theta), std::cos(theta)};

    Rect end = start;
    if (knob != kTextStretchDownKnob)
        end.size.width = std::max(kTextStretchMinimumSide, start.size.width + dotWith(vector, right));
    if (knob != kTextStretchAcrossKnob)
        end.size.height = std::max(kTextStretchMinimumSide, start.size.height + dotWith(vector, down));
    stretchWithStartBounds(start, end, modifierFlags);

    setHiddenBounds(end);
    setHiddenBoundsValid(true);
    setVisibleBoundsValid(false);
    setSelectedBoundsValid(false);
    const Point moved = rotatedPointForKnob(anchorKnob);
    end.origin = end.origin + (anchor - moved);
    setHiddenBounds(end);
    setHiddenBoundsValid(true);
    vector = rotatedPointForKnob(knob) - before;
    return knob;
}

void CLVTextArea::stretchWithStartBounds(const Rect &startBounds, const Rect &endBounds, std::uint64_t modifierFlags)
{
    const auto factor = [](double from, double to) { return from == to || !(std::fabs(from) > 0) ? 1.0 : to / from; };
    const double xFactor = factor(startBounds.size.width, endBounds.size.width);
    const double yFactor = factor(startBounds.size.height, endBounds.size.height);
    AffineTransform stretch = combinedTransforms_.value_or(AffineTransform{});
    // The old stretch first, then the new scale.
    stretch.append(AffineTransform::scaling(xFactor, yFactor));
    if (textShiftHeld(modifierFlags)) {
        if (std::fabs(xFactor - 1) > std::fabs(yFactor - 1))
            stretch.m22 = stretch.m11;
        else
            stretch.m11 = stretch.m22;
    }
    combinedTransforms_ = stretch;
}

Index CLVTextArea::resizeKnobRotateTextWithKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    const Point before = pointForKnob(kTextAngleKnob);
    const Point centre = hiddenBounds().center();
    Point target = before + vector;
    GridPairHost *grid = graphicController() ? graphicController()->gridPair() : nullptr;
    if (grid && grid->snappingGuidelines()) {
        setSnapRequest(kTextAngleSnapRequest);
        setReferenceOrientSnap(centre);
        Point snapped = vector;
        grid->snapVectorPointer(&snapped, before, *this, modifierFlags);
        target = before + snapped;
    }
    double radians = angleOfVector(target.x - centre.x, target.y - centre.y);
    if (textShiftHeld(modifierFlags))
        radians = roundAngleToStep(radians, kTextAngleShiftStepDegrees);
    setRotateRadiansText(radians);
    setVisibleBoundsValid(false);
    setSelectedBoundsValid(false);
    vector = pointForKnob(kTextAngleKnob) - before;
    return knob;
}

} // namespace velloran
