// The arithmetic of the canvas's arranging commands, apart from the graphics they move: where an
// alignment puts a graphic, the even spacing of a distribution, how make-same-size scales, the
// reference points of a graphic's rectangle, and the angles and flip codes of orienting and
// flipping. Document points on the flipped canvas: y grows downward, so growing angles turn
// clockwise on screen.
#pragma once

#include "foundation/CLVAffineTrans.h"
#include "platform/Geometry.h"

#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CLVGridRef;

// --- alignment ----------------------------------------------------------------------------------

enum class AlignKind { LeftEdges, RightEdges, TopEdges, BottomEdges, HorizontalCenters, VerticalCenters, Centers };

// The vector that aligns a graphic (its alignment rectangle and centre) with the reference's:
// only the aligned coordinate changes.
[[nodiscard]] Point alignmentVector(AlignKind kind, const Rect &reference, Point referenceCenter, const Rect &bounds,
                                    Point center);

// --- even distribution --------------------------------------------------------------------------

enum class DistributeKind { LeftEdges, CentersAcross, RightEdges, Tops, CentersDown, Bottoms };

// The coordinate of the rectangle that the distribution spaces evenly.
[[nodiscard]] double distributeKey(DistributeKind kind, const Rect &rect);
// Whether the key runs along x.
[[nodiscard]] bool distributeKeyIsHorizontal(DistributeKind kind);
// The key of graphic i of count (sorted) when the first and the last stay where they are.
[[nodiscard]] double evenDistributionKey(double firstKey, double lastKey, std::size_t count, std::size_t i);
// The vector that brings the rectangle's key to the target, along the key's axis only.
[[nodiscard]] Point distributionVector(DistributeKind kind, const Rect &rect, double targetKey);

// Sort keys of the edge-to-edge chain; any other value takes the selection order.
enum ChainSortKey : int {
    kChainSortLeftEdges = 91126,
    kChainSortRightEdges = 91127,
    kChainSortCentersAcross = 91128,
    kChainSortCentersDown = 91129,
    kChainSortTops = 91130,
    kChainSortBottoms = 91131,
    kChainSortPaintingOrder = 91132,
    kChainSortSelectionOrder = 91133,
};
// The distribution kind whose comparator a chain key sorts by; none for the two unsorted orders.
[[nodiscard]] std::optional<DistributeKind> chainSortKind(int key);
// The new origin of a chained graphic: after the previous graphic (plus the gap) along each axis
// whose flag is set, its own coordinate along the others.
[[nodiscard]] Point chainOrigin(const Rect &previous, const Rect &own, bool across, bool down, double gapAcross,
                                double gapDown);

// --- make same size -----------------------------------------------------------------------------

// How make-same-width (or height) changes one graphic.
struct SameSizeScaling {
    enum class Kind { None, OneAxis, Uniform } kind = Kind::None;
    double factor = 1;
};
[[nodiscard]] SameSizeScaling sameSizeScaling(double referenceSize, double ownSize, bool acceptsScaling,
                                              bool acceptsUniformScaling);
// Scales by the factors about the centre.
[[nodiscard]] CLVAffineTrans scaleAboutPoint(Point center, double widthFactor, double heightFactor);

// --- reference points ---------------------------------------------------------------------------

enum ReferencePointCode : int {
    kReferenceCenter = 2212,
    kReferenceTopLeft = 2213,
    kReferenceTopRight = 2214,
    kReferenceBottomRight = 2215,
    kReferenceBottomLeft = 2216,
    kReferenceRightCenter = 2217,
    kReferenceLeftCenter = 2218,
    kReferenceTopCenter = 2219,
    kReferenceBottomCenter = 2220,
    kReferenceGridReference = 2221,
};
// The point of the rectangle that the code names; the top left for any code it does not know
// (the grid reference needs the graphic and is answered by the canvas).
[[nodiscard]] Point referencePointOfRect(int code, const Rect &rect);

// The point of the rectangle that a grid reference names: a named point, a user-defined
// fraction of the rectangle, the centre for any other reference or none.
[[nodiscard]] Point gridReferencePointOfRect(const CLVGridRef *gridRef, const Rect &rect);

// --- orienting and flipping ---------------------------------------------------------------------

// Flip codes a graphic takes.
enum FlipSpec : int { kFlipHorizontal = 1, kFlipVertical = 2, kFlipPlus90 = 3, kFlipMinus90 = 4, kFlipMirror = 5 };
// Two directions this close count as one; a turn this small is none.
inline constexpr double kOrientRadianLimit = 0.001;
// Beyond this the pivot of an orient lies away from the graphic's centre.
inline constexpr double kOrientPivotDistance = 0.01;

// The flip that undoes the flip: the two quarter turns swap, the others undo themselves.
[[nodiscard]] int complimentFlipSpec(int flipSpec);
// The canvas angle of a command named "N degrees", which count counter-clockwise: 360 - N.
[[nodiscard]] double canvasRadiansForCounterClockwiseDegrees(double degrees);
// The flip that turns a graphic of the direction by the angle, when a flip can: a quarter turn
// either way, or a half turn of a horizontal or vertical graphic. None otherwise, and none for a
// turn within the limit.
[[nodiscard]] std::optional<int> orientFlipSpec(double angle, double orientation);
// The point turned about the pivot by the angle.
[[nodiscard]] Point turnAboutPivot(Point point, Point pivot, double angle);
// The turn about the pivot, marked as a pure pivot rotation.
[[nodiscard]] CLVAffineTrans rotationAboutPivot(double angle, Point pivot);
// The transform of a flip code about the centre of the rectangle, for grid references.
[[nodiscard]] CLVAffineTrans flipTransformAboutRect(int flipSpec, const Rect &rect);

} // namespace velloran
