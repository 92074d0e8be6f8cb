// The fat arrow family: block arrows in a frame, a straight shaft from the tail edge to a
// triangular head that spans the frame across the arrow's axis and ends in a tip at the middle of
// the tip edge. Two fractions shape it: the tip T (parameter A, "Tip", default 0.3), the head's
// length along the axis as a fraction of the frame's extent along it, and the base B (parameter
// B, "Base", default 0.4), the shaft's width across the axis as a fraction of the extent across.
// Both are stored unchecked; only the knob drags keep them in [0, 1].
//
// The same frame, fractions, knobs, flips and stored keys serve the curved tips and the nose
// rectangles (CLVArrowTips.h): each member names its direction and its tip, and this class builds
// every form from those two. The tip step of an outline goes through one hook
// (drawTipForPath), which appends the tip from the head corner it starts at and leaves the other
// head corner in the point it is handed.
//
// Knobs 9, 10 and 11 (theme colour 13): 9 on the shaft corner at the head base (it sets both
// fractions; with Command alone only T, with Control only B), 10 on the head corner on that side
// (T), 11 on the tail corner of the shaft on that side (B). Their drags snap the moved point with
// the grid pair, hand back the knob's real displacement and leave the change notice to the canvas;
// a drag in a frame of no extent keeps the former fraction.
//
// Stored: the rectangle's keys, "CLVTipWidthFraction" and "CLVBaseHeightFraction".
#pragma once

#include "model/chart/CLVRectGraphic.h"

#include <cstdint>
#include <optional>

namespace velloran {

inline constexpr char kTipWidthFractionKey[] = "CLVTipWidthFraction";
inline constexpr char kBaseHeightFractionKey[] = "CLVBaseHeightFraction";

// The direction a member of a four-direction chart family points in; for drums the edge of the
// frame its near face lies on.
enum class ArrowDirection { None, Down, Left, Right, Up };

// What a fat-arrow member draws at the head.
enum class ArrowTip { Straight, Flame, Mushroom, Nose };

// The direction a flip of the code (1 to 5) turns a four-direction member into; none where the flip
// is refused (a left-right mirror of an up or down member, a top-bottom mirror of a left or right
// one, codes outside 1-5).
[[nodiscard]] std::optional<ArrowDirection> flippedArrowDirection(ArrowDirection direction, int flipSpec);
// The orientation angle of a direction (right for none).
[[nodiscard]] double arrowOrientationAngle(ArrowDirection direction);

// The positions a member's outline, knobs and snapping are built from: the frame's edges, the head
// base across the axis (y0 down, y1 up, x0 left, x1 right), the shaft's sides (xa, xb for down and
// up; ya, yb for left and right) and the tip, the middle of the tip edge.
struct FatArrowFrame {
    FatArrowFrame(ArrowDirection direction, const Rect &frame, double t, double b);

    double x, y, w, h, right, bottom;
    double y0, y1, x0, x1, xa, xb, ya, yb;
    Point tip;
};

class CLVFatArrow : public CLVRectGraphic {
public:
    static constexpr double kDefaultTip = 0.3;
    static constexpr double kDefaultBase = 0.4;
    static constexpr Index kBothKnob = 9;
    static constexpr Index kTipKnob = 10;
    static constexpr Index kBaseKnob = 11;
    static constexpr Index kKnobThemeColor = 13;
    // The curved tips' snapping points: the shaft's and head's corners and middles, and the
    // shaft's centre (twelve).
    static constexpr Index kCurvedTipSnappingPoints = 12;

    CLVFatArrow() = default;
    explicit CLVFatArrow(const CLVGraphic &source) : CLVRectGraphic(source) {}

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;
    [[nodiscard]] virtual ArrowDirection arrowDirection() const { return ArrowDirection::None; }
    [[nodiscard]] virtual ArrowTip arrowTip() const { return ArrowTip::Straight; }

    // --- the geometry of every member, from its direction, tip, frame and fractions ---------------

    // The outline: one closed subpath in the order of its table (the tip step through
    // appendArrowTip); none for the abstract form.
    [[nodiscard]] static BezierPath arrowOutline(ArrowDirection direction, ArrowTip tip, const Rect &frame, double t,
                                                 double b);
    // The nose rectangle's outline, left open.
    static void appendNoseOutline(BezierPath &path, ArrowDirection direction, const Rect &frame, double t, double b);
    // The tip step: from the head corner in *corner (the path's current point), the tip to the
    // other head corner, which is left in *corner. The nose draws no tip step.
    static void appendArrowTip(BezierPath &path, ArrowDirection direction, ArrowTip tip, const Rect &frame, double t,
                               Point *corner);
    // Knob 9, 10 or 11; the frame's origin for any other.
    [[nodiscard]] static Point arrowKnobPoint(ArrowDirection direction, Index knob, const Rect &frame, double t, double b);
    // The fraction a knob at the point gives, the coordinate that matters clamped to the frame
    // (half of it for B); the former value in a frame of no extent along it.
    [[nodiscard]] static double tipFromKnobPoint(ArrowDirection direction, const Rect &frame, Point point, double former);
    [[nodiscard]] static double baseFromKnobPoint(ArrowDirection direction, const Rect &frame, Point point, double former);
    // Snapping line i of the straight arrow (nine) and of the nose (seven); index 0 past the end.
    static void fatArrowSnappingLine(ArrowDirection direction, const Rect &frame, double t, double b, Index index,
                                     Point *from, Point *to);
    static void noseSnappingLine(ArrowDirection direction, const Rect &frame, double t, double b, Index index,
                                 Point *from, Point *to);
    // The curved tips' snapping point i of kCurvedTipSnappingPoints; the zero point past them.
    [[nodiscard]] static Point curvedTipSnappingPoint(ArrowDirection direction, const Rect &frame, double t, double b,
                                                      Index index);
    // The member class of a tip and a direction; none for no direction.
    [[nodiscard]] static const CLVGraphicClass *arrowMemberClass(ArrowTip tip, ArrowDirection direction);

    // --- the fractions --------------------------------------------------------------------------

    [[nodiscard]] double tipWidthFraction() const { return tip_; }
    void setTipWidthFraction(double value) { tip_ = value; }
    [[nodiscard]] double baseHeightFraction() const { return base_; }
    void setBaseHeightFraction(double value) { base_ = value; }

    [[nodiscard]] std::optional<QString> aParameterName() const override;
    [[nodiscard]] std::optional<QString> bParameterName() const override;
    [[nodiscard]] double aParameterValue() const override { return tip_; }
    [[nodiscard]] double bParameterValue() const override { return base_; }
    void setAParameterValue(double value) override { tip_ = value; }
    void setBParameterValue(double value) override { base_ = value; }
    [[nodiscard]] double defaultAParameterValue() const override { return kDefaultTip; }
    [[nodiscard]] double defaultBParameterValue() const override { return kDefaultBase; }
    void initWithCLVRectGraphic(const CLVRectGraphic &other) override;

    // --- outline, orientation, flips, conversions -----------------------------------------------

    void bezCreateWithRect(const Rect &rect) override;
    // The hook of the tip step: appendArrowTip with this member's direction and tip.
    virtual void drawTipForPath(BezierPath &path, const Rect &frame, Point *corner);
    [[nodiscard]] double orientationGraphic() const override { return arrowOrientationAngle(arrowDirection()); }
    // The same tip's member of the flipped direction.
    [[nodiscard]] const CLVGraphicClass *classWithFlipSpec(int flipSpec) const override;
    // Off with an arrow end or a dash; otherwise whether the line is drawn.
    [[nodiscard]] bool acceptsConvertToFilledShape() const override;
    // Only the straight arrows and the noses fillet, as closed paths.
    [[nodiscard]] bool acceptsFillet() const override;
    [[nodiscard]] GraphicList filletWithRadius(double radius, int type, bool addCircles) override;
    // Polygons; the curved tips a general path.
    [[nodiscard]] std::optional<CLVXMLElement> svgElement() override;

    // --- knobs ----------------------------------------------------------------------------------

    [[nodiscard]] Point pointForKnob(Index knob) override;
    [[nodiscard]] Index knobUnderPoint(Point point) override;
    void drawHandlesInView(GraphicViewHost *view) override;
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;

    // --- snapping ---------------------------------------------------------------------------------

    // Straight arrow: the frame's edges, the shaft's sides, the head base and the head's sides;
    // nose: the frame's edges, the head base and the nose's sides; curved tips: the first seven of
    // the straight arrow's (no head sides).
    [[nodiscard]] Index nSnappingLines() const override;
    void snappingLineAtIndex(Index index, Point *a, Point *b) override;
    // The head's (or the nose's) two sides; none for the curved tips.
    [[nodiscard]] Index orientSegments() const override;
    void loadOrientWithIndex(Index index, Point *a, Point *b) override;
    // The outline's midpoint snapping points without the centre; the curved tips their own.
    [[nodiscard]] Index nSnappingPoints() const override;
    [[nodiscard]] Point snappingPointAtIndex(Index index) const override;

    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) override;
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;

private:
    [[nodiscard]] bool curvedTip() const { return arrowTip() == ArrowTip::Flame || arrowTip() == ArrowTip::Mushroom; }
    [[nodiscard]] Rect arrowFrame() const { return const_cast<CLVFatArrow *>(this)->hiddenBounds(); }

    double tip_ = kDefaultTip;
    double base_ = kDefaultBase;
};

VELLORAN_CHART_MEMBER(CLVDownFatArrow, CLVFatArrow, ArrowDirection, arrowDirection, Down)
VELLORAN_CHART_MEMBER(CLVLeftFatArrow, CLVFatArrow, ArrowDirection, arrowDirection, Left)
VELLORAN_CHART_MEMBER(CLVRightFatArrow, CLVFatArrow, ArrowDirection, arrowDirection, Right)
VELLORAN_CHART_MEMBER(CLVUpFatArrow, CLVFatArrow, ArrowDirection, arrowDirection, Up)

} // namespace velloran
