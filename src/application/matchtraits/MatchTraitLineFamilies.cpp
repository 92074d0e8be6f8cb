// Hatch, Dash, Arrow and Shadow: the families of what decorates a graphic's outline and area.
#include "application/matchtraits/MatchTraitFamilies.h"

#include "attributes/CLVAlongArrowShape.h"
#include "attributes/CLVArrow.h"
#include "attributes/CLVArrowShape.h"
#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVHatch.h"
#include "attributes/CLVHatchPath.h"
#include "attributes/CLVShadow.h"
#include "attributes/Color.h"
#include "foundation/Angles.h"
#include "foundation/PlaneGeometry.h"
#include "model/graphic/CLVGraphic.h"
#include "model/roles/PathRole.h"

#include <cmath>

namespace velloran {

namespace {

// Pairs of hatch paths, position by position; the counts are equal.
template <typename Test>
bool everyHatchPathPair(const CLVHatch &a, const CLVHatch &b, Test test)
{
    // pathsB is indexed by the size of pathsA, so a shorter pathsB would be read past its end.
    // hatchTraitsMatch compares the two sizes before it gets here, and a new caller must do the
    // same.
    const HatchPaths &pathsA = a.pathsHatch();
    const HatchPaths &pathsB = b.pathsHatch();
    for (std::size_t i = 0; i < pathsA.size(); ++i) {
        if (!pathsA[i] || !pathsB[i]) {
            // At least one side is null here, so the pointers are equal just when both are null.
            // Two empty slots agree and the loop goes on, while an empty slot against a path ends
            // the comparison.
            if (pathsA[i] != pathsB[i])
                return false;
            continue;
        }
        if (!test(*pathsA[i], *pathsB[i]))
            return false;
    }
    // Two hatches without paths reach this point at once and match.
    return true;
}

// Seed and offset are compared as points by their distance, so the tolerance is a circle around
// the point and not a separate limit for x and y. All three conditions must hold.
bool hatchPathGeometryMatches(const CLVHatchPath &a, const CLVHatchPath &b)
{
    return distanceBetweenPoints(a.seedVectorHatchPath(), b.seedVectorHatchPath()) <= kMatchHatchPointTolerance &&
           distanceBetweenPoints(a.offsetVectorHatchPath(), b.offsetVectorHatchPath()) <= kMatchHatchPointTolerance &&
           matchAnglesWithin(a.angleHatchPath(), b.angleHatchPath(), kMatchHatchPathAngleTolerance);
}

bool hatchPathDashMatches(const CLVHatchPath &a, const CLVHatchPath &b)
{
    const auto &dashA = a.dashPatternHatchPath();
    const auto &dashB = b.dashPatternHatchPath();
    // With one pattern missing the equality is true just when both are missing, so a solid path
    // does not match a dashed one. This also guards the dereferences below.
    if (!dashA || !dashB)
        return dashA == dashB;
    return dashA->matchesPattern(*dashB, false);
}

// Width has a tolerance, but the cap style must be identical.
bool hatchPathStyleMatches(const CLVHatchPath &a, const CLVHatchPath &b)
{
    return matchWithin(a.linewidthHatchPath(), b.linewidthHatchPath(), kMatchHatchLineWidthTolerance) &&
           colorsAreEqual(a.colorHatchPath(), b.colorHatchPath()) && a.lineCapStyleHatchPath() == b.lineCapStyleHatchPath();
}

// The dash lengths (even positions) or the spaces (odd positions) of two patterns of one count.
bool dashEntriesMatch(const CLVDashPattern &a, const CLVDashPattern &b, std::size_t first)
{
    // The entries are compared up to the smaller of the stored length and the declared count, and
    // a negative count is taken as 0. With 5 entries and a count of 3, positions 0 and 2 are
    // compared for first = 0 and position 1 for first = 1; entries 3 and 4 play no part.
    const std::vector<double> &entriesA = a.patternDash();
    const std::vector<double> &entriesB = b.patternDash();
    const std::size_t count = std::size_t(std::max<Index>(a.countDash(), 0));
    // After this check one bound serves both vectors, which keeps entriesB[i] in range in the
    // loop.
    if (std::min(entriesA.size(), count) != std::min(entriesB.size(), count))
        return false;
    for (std::size_t i = first; i < std::min(entriesA.size(), count); i += 2) {
        if (!matchWithin(entriesA[i], entriesB[i], kMatchDashTolerance))
            return false;
    }
    return true;
}

// Serves group 0 of arrowTraitsMatch. The other groups there go by arrowIsOn() instead, so
// changing this function alters just the whole-trait test.
bool hasArrowAnywhere(const CLVArrow &arrow)
{
    return arrow.arrowAtFrontEnd() || arrow.arrowAtBackEnd() || arrow.arrowForEachSegment();
}

// A shape that is present but switched off counts as no custom shape.
bool customShape(const std::optional<CLVArrowShape> &shape) { return shape && shape->onArrowShape(); }

bool arrowFormsMatch(const CLVArrow &a, const CLVArrow &b)
{
    const bool startA = a.arrowAtFrontEnd() && customShape(a.startArrowShape());
    const bool startB = a.arrowAtFrontEnd() && customShape(b.startArrowShape());
    const bool endA = a.arrowAtBackEnd() && customShape(a.endArrowShape());
    const bool endB = a.arrowAtBackEnd() && customShape(b.endArrowShape());
    if (startA != startB || endA != endB)
        return false;
    if (!startA)
        return a.arrowForm() == b.arrowForm();
    // startA and startB are equal and true here, so both optionals hold a shape and may be
    // dereferenced.
    if (!a.startArrowShape()->matchesArrowShapePath(b.startArrowShape()->arrowShapePath()))
        return false;
    return !endA || a.endArrowShape()->matchesArrowShapePath(b.endArrowShape()->arrowShapePath());
}

bool alongShapeOn(const CLVArrow &arrow)
{
    return arrow.alongArrowShape() && arrow.alongArrowShape()->onArrowShape();
}

} // namespace

// --- Hatch --------------------------------------------------------------------------------------

MatchTraitObject CLVMatchTrait_Hatch::traits(const CLVGraphic &graphic) const
{
    // A graphic without a hatch yields a default MatchTraitObject.
    if (const auto &hatch = graphic.graphicHatch())
        return hatch;
    return {};
}

// Group 0 asks whether both graphics show a hatch at all. The other groups compare one property
// each, and there two hatches that are switched off match without a look at their remaining
// values, while on against off fails whatever the item. Group or item numbers not handled here
// return true, so they do not narrow the selection. The dash, arrow and shadow functions below
// follow the same scheme.
bool hatchTraitsMatch(const CLVHatch &a, const CLVHatch &b, std::uint32_t groupTag, std::uint32_t traitTag)
{
    const int group = matchTagGroup(groupTag);
    const int item = matchTagItem(traitTag);
    if (group == 0)
        return a.onHatch() && b.onHatch();
    if (a.onHatch() != b.onHatch())
        return false;
    if (!a.onHatch())
        return true;
    switch (group) {
    case 1:
        switch (item) {
        case 1:
            // The double setting counts just when both hatches allow it. If neither does, they
            // match even when doubleHatch() differs; if one does, they do not match.
            if (a.allowDouble() && b.allowDouble())
                return a.doubleHatch() == b.doubleHatch();
            return a.allowDouble() == b.allowDouble();
        case 2:
            return a.seedHatch() == b.seedHatch();
        case 3:
            return a.gridRefPositionHatch() == b.gridRefPositionHatch();
        default:
            return true;
        }
    case 2:
        if (item == 1)
            return matchWithin(a.scaleHatch(), b.scaleHatch(), kMatchHatchScaleTolerance);
        // Items other than 1 and 2 pass here without a comparison.
        return item != 2 || matchAnglesWithin(a.angleHatch(), b.angleHatch(), kMatchHatchAngleTolerance);
    case 3:
        // The count is tested before the item is looked at, for two reasons: everyHatchPathPair
        // needs equal sizes, and for an item without a case of its own, such as 1, the equal count
        // is the whole answer.
        if (a.pathsHatch().size() != b.pathsHatch().size())
            return false;
        switch (item) {
        case 2:
            return everyHatchPathPair(a, b, hatchPathGeometryMatches);
        case 3:
            return everyHatchPathPair(a, b, hatchPathDashMatches);
        case 4:
            return everyHatchPathPair(a, b, hatchPathStyleMatches);
        default:
            return true;
        }
    default:
        return true;
    }
}

// --- Dash ---------------------------------------------------------------------------------------

MatchTraitObject CLVMatchTrait_Dash::traits(const CLVGraphic &graphic) const
{
    // A dash pattern is offered for graphics with a path role alone; any other graphic gives an
    // empty result even if it has a pattern.
    if (!graphic.role<PathRole>())
        return {};
    if (auto dash = graphic.dashPattern())
        return dash;
    return {};
}

bool dashTraitsMatch(const CLVDashPattern &a, const CLVDashPattern &b, std::uint32_t groupTag, std::uint32_t traitTag)
{
    const int group = matchTagGroup(groupTag);
    const int item = matchTagItem(traitTag);
    // In group 0 two patterns that are both off do not match, whereas in the groups below they do.
    if (group == 0)
        return a.dash() && b.dash();
    if (a.dash() != b.dash())
        return false;
    if (!a.dash())
        return true;
    if (group == 1) {
        switch (item) {
        case 1:
            return matchWithin(a.phaseDash(), b.phaseDash(), kMatchDashTolerance);
        case 2:
            return a.countDash() == b.countDash();
        case 3:
        case 4:
            // The item picks the starting position: item 3 gives 0, the dash lengths, and item 4
            // gives 1, the spaces. The counts are compared first because dashEntriesMatch looks
            // just at entries that are really stored, so patterns with different counts but
            // equally many entries could otherwise pass.
            return a.countDash() == b.countDash() && dashEntriesMatch(a, b, std::size_t(item - 3));
        default:
            return true;
        }
    }
    // Every group other than 0 and 1 ends up here.
    switch (item) {
    case 1:
        return a.useColorSpaceDash() == b.useColorSpaceDash();
    case 2:
        // The colours are compared when both patterns use one. If one or neither does, this item
        // passes and leaves the difference in the flag to item 1.
        if (a.useColorSpaceDash() && b.useColorSpaceDash())
            return colorsAreEqual(a.colorSpaceDash(), b.colorSpaceDash());
        return true;
    default:
        return true;
    }
}

// --- Arrow --------------------------------------------------------------------------------------

MatchTraitObject CLVMatchTrait_Arrow::traits(const CLVGraphic &graphic) const
{
    const PathRole *path = graphic.role<PathRole>();
    // The path role is checked first because a graphic of another kind has none to ask for an
    // arrow.
    if (path && path->arrow())
        return path->arrow();
    return {};
}

bool arrowTraitsMatch(const CLVArrow &a, const CLVArrow &b, std::uint32_t groupTag, std::uint32_t traitTag)
{
    const int group = matchTagGroup(groupTag);
    const int item = matchTagItem(traitTag);
    // This comes before the arrowIsOn() checks, so the whole-trait test depends on the ends and
    // segments alone.
    if (group == 0)
        return hasArrowAnywhere(a) && hasArrowAnywhere(b);
    if (a.arrowIsOn() != b.arrowIsOn())
        return false;
    if (!a.arrowIsOn())
        return true;
    switch (group) {
    case 1:
        switch (item) {
        case 1:
            return a.arrowAtFrontEnd() == b.arrowAtFrontEnd();
        case 2:
            return a.arrowAtBackEnd() == b.arrowAtBackEnd();
        case 3:
            // Just the on state of the shape along the path is compared, not its outline.
            return alongShapeOn(a) == alongShapeOn(b);
        case 4:
            return arrowFormsMatch(a, b);
        default:
            return true;
        }
    case 2:
        switch (item) {
        case 1:
            return matchWithin(a.arrowSize(), b.arrowSize(), kMatchArrowSizeTolerance);
        case 2:
            // The pitch is kept in degrees, so both values are converted before the angle
            // comparison. The hatch angles go to matchAnglesWithin without this step.
            return matchAnglesWithin(radiansFromDegrees(a.arrowPitchInDegrees()), radiansFromDegrees(b.arrowPitchInDegrees()),
                              kMatchArrowAngleTolerance);
        case 3:
            return matchWithin(a.arrowOffset(), b.arrowOffset(), kMatchArrowLocationTolerance);
        case 4:
            return a.referenceArrow() == b.referenceArrow();
        case 5:
            return a.arrowForEachSegment() == b.arrowForEachSegment();
        default:
            return true;
        }
    case 3:
        if (item == 1)
            return a.useCurveFillAndStrokeColor() == b.useCurveFillAndStrokeColor();
        return item != 2 || matchWithin(a.arrowLineWidthFraction(), b.arrowLineWidthFraction(), kMatchArrowLineWidthTolerance);
    case 4: {
        // Group 4 concerns the arrow's own style. An arrow drawn in the curve's colours does not
        // match one with its own; if both follow the curve, or either has no style, there is
        // nothing to compare and the item passes.
        if (a.useCurveFillAndStrokeColor() != b.useCurveFillAndStrokeColor())
            return false;
        const auto &styleA = a.arrowGraphicStyle();
        const auto &styleB = b.arrowGraphicStyle();
        if (a.useCurveFillAndStrokeColor() || !styleA || !styleB)
            return true;
        switch (item) {
        case 1:
            return styleA->lineCapStyle() == styleB->lineCapStyle();
        case 2:
            return styleA->lineJoinStyle() == styleB->lineJoinStyle();
        case 3:
            // A miter limit has an effect on miter joins alone, so it is compared just when both
            // styles use them. Miter against round passes here and is told apart by item 2.
            if (styleA->lineJoinStyle() != styleB->lineJoinStyle() || styleA->lineJoinStyle() != LineJoin::Miter)
                return true;
            return matchWithin(styleA->miterLimit(), styleB->miterLimit(), kMatchMiterLimitTolerance);
        default:
            return true;
        }
    }
    default:
        return true;
    }
}

// --- Shadow -------------------------------------------------------------------------------------

MatchTraitObject CLVMatchTrait_Shadow::traits(const CLVGraphic &graphic) const
{
    if (const auto &shadow = graphic.graphicShadow())
        return shadow;
    return {};
}

bool shadowTraitsMatch(const CLVShadow &a, const CLVShadow &b, std::uint32_t groupTag, std::uint32_t traitTag)
{
    const int group = matchTagGroup(groupTag);
    const int item = matchTagItem(traitTag);
    if (group == 0)
        return a.shadowOn() && b.shadowOn();
    if (a.shadowOn() != b.shadowOn())
        return false;
    if (!a.shadowOn())
        return true;
    if (group == 1) {
        switch (item) {
        case 1:
            return colorsAreEqual(a.shadowColor(), b.shadowColor());
        case 2:
            return matchWithin(a.shadowBlurRadius(), b.shadowBlurRadius(), kMatchShadowTolerance);
        case 3:
            return a.shadowMethod() == b.shadowMethod();
        default:
            return true;
        }
    }
    // Every group other than 0 and 1 gets here; items other than 1 and 2 pass.
    if (item == 1)
        return matchWithin(a.shadowDrop(), b.shadowDrop(), kMatchShadowTolerance);
    // The shadow angle is in degrees too and is converted like the arrow pitch.
    return item != 2 || matchAnglesWithin(radiansFromDegrees(a.shadowAngleDegrees()), radiansFromDegrees(b.shadowAngleDegrees()),
                                   kMatchShadowAngleTolerance);
}

} // namespace velloran
