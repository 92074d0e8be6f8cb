// The braces: an open curly bracket in its frame, one member per direction its tip points in.
// Two straight arms run from the open side to the spine, rounded corners join them to it, and a
// pointed tip on the spine reaches the far side of the frame.
//
// Each member has a length axis (along which the tip moves, of extent L) and a depth axis (from
// the open side to the tip, extent D): down and up braces run along the width, left and right
// ones along the height. A point (s, d) is s along the length from the side where the path starts
// and d across the depth from the open side.
//
// Three fractions shape it, each with a knob and the details drawer's one field (the parameter
// last adjusted, which the drawer's stepper cycles): the tip (knob 9, parameter A "Tip") along the
// length, the approach (knob 10, parameter B "Side") the spine's depth, and the radius (knob 11) of
// the corners, both fractions of D. They are stored unchecked; knobs and the drawer keep them
// within the brace's reach for the frame (the tip clear of both ends by the tip and corner
// radii). Knobs 9 and 10 snap through the grid pair, knob 11 does not; a drag in a frame of no
// extent keeps the parameter. The outline's straight runs are cubics and its miter limit is the
// stored "MiterBraceDegrees", taken as it is. A flip makes the member of the flipped direction
// with the tip and approach and the radius and miter of a new brace. Only the right brace fits
// its radii to a resized frame.
//
// Stored: the rectangle's keys and "TipBraceFraction", "ApproachBraceFraction",
// "RadiusBraceFraction" (a brace read without it takes its approach as radius) and
// "MiterBraceDegrees". The current parameter is neither stored nor copied.
#pragma once

#include "model/chart/BraceParametersRole.h"
#include "model/chart/CLVRectGraphic.h"

#include <vector>

namespace velloran {

inline constexpr char kTipBraceFractionKey[] = "TipBraceFraction";
inline constexpr char kApproachBraceFractionKey[] = "ApproachBraceFraction";
inline constexpr char kRadiusBraceFractionKey[] = "RadiusBraceFraction";
inline constexpr char kMiterBraceDegreesKey[] = "MiterBraceDegrees";

enum class BraceForm { None, Down, Left, Right, Up };

// The tip and corner radii of a brace's outline for its fractions and the extents L and D.
struct BraceRadii {
    double tip = 0;
    double corner = 0;
};

class CLVBrace : public CLVRectGraphic, public BraceParametersRole {
public:
    static constexpr double kDefaultTip = 0.5;
    static constexpr double kDefaultApproach = 0.9;
    static constexpr double kDefaultRadius = 0.1;
    static constexpr double kDefaultMiter = 30;
    static constexpr Index kTipKnob = 9;
    static constexpr Index kSideKnob = 10;
    static constexpr Index kRadiusKnob = 11;
    static constexpr std::int64_t kBraceParameterCount = 3;

    CLVBrace() = default;
    explicit CLVBrace(const CLVGraphic &source) : CLVRectGraphic(source) {}

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override
    {
        return id == BraceParametersRole::kRoleId ? roleAs<BraceParametersRole>(this) : CLVRectGraphic::roleFor(id);
    }
    [[nodiscard]] virtual BraceForm braceForm() const { return BraceForm::None; }

    // --- the fractions: plain stores ------------------------------------------------------------

    [[nodiscard]] double tipBraceFraction() const { return tip_; }
    void setTipBraceFraction(double value) { tip_ = value; }
    [[nodiscard]] double approachBraceFraction() const { return approach_; }
    void setApproachBraceFraction(double value) { approach_ = value; }
    [[nodiscard]] double radiusBraceFraction() const { return radius_; }
    void setRadiusBraceFraction(double value) { radius_ = value; }
    [[nodiscard]] double miterLimitBraceDegrees() const { return miter_; }
    void setMiterLimitBraceDegrees(double value) { miter_ = value; }

    // --- the details drawer's parameters ---------------------------------------------------------

    [[nodiscard]] std::int64_t currentBraceParameter() const override { return current_; }
    void setCurrentBraceParameter(std::int64_t index) override { current_ = index; }
    [[nodiscard]] double parameterValueWithIndex(std::int64_t index) const override;
    [[nodiscard]] QString parameterNameWithIndex(std::int64_t index) const override;
    void setParameterValueWithIndex(double value, std::int64_t index) override;

    [[nodiscard]] std::optional<QString> aParameterName() const override;
    [[nodiscard]] std::optional<QString> bParameterName() const override;
    [[nodiscard]] double aParameterValue() const override { return tip_; }
    [[nodiscard]] double bParameterValue() const override { return approach_; }
    void setAParameterValue(double value) override { tip_ = value; }
    void setBParameterValue(double value) override { approach_ = value; }
    [[nodiscard]] double defaultAParameterValue() const override { return kDefaultTip; }
    [[nodiscard]] double defaultBParameterValue() const override { return kDefaultApproach; }
    // A flip's copy: the tip and approach; radius and miter stay a new brace's.
    void initWithCLVRectGraphic(const CLVRectGraphic &other) override;

    // --- limits: the value kept within the brace's reach in its frame, then within [0, 1]; only
    // [0, 1] for the abstract form or a frame of no extent. The approach's limit may first shrink
    // the radius so that the corner fits beside the tip. ------------------------------------------

    [[nodiscard]] double limitTipBraceFraction(double value) const;
    [[nodiscard]] double limitApproachBraceFraction(double value);
    [[nodiscard]] double limitRadiusBraceFraction(double value) const;

    // --- geometry ---------------------------------------------------------------------------------

    // The length and depth extents of the frame for the form.
    [[nodiscard]] static Size braceExtents(BraceForm form, const Rect &frame);
    // The canvas point of (s, d) in the frame.
    [[nodiscard]] static Point bracePoint(BraceForm form, const Rect &frame, double s, double d);
    // The (s, d) of a canvas point in the frame.
    [[nodiscard]] static Point braceCoordinates(BraceForm form, const Rect &frame, Point point);
    [[nodiscard]] static BraceRadii braceRadii(double tip, double approach, double radius, Size extents);
    [[nodiscard]] Point pointForBraceKnob(Index knob);

    // --- orientation, flips, outline -----------------------------------------------------------

    [[nodiscard]] double orientationGraphic() const override;
    [[nodiscard]] const CLVGraphicClass *classWithFlipSpec(int flipSpec) const override;
    // The open outline; its straight runs are cubics.
    void bezCreateWithRect(const Rect &rect) override;
    // After a frame resize; only the right brace fits its radius and approach to the new frame.
    void checkAndFixRadiiWithBounds(const Rect &rect);

    [[nodiscard]] bool acceptsCombine() const override { return false; }
    [[nodiscard]] bool acceptsConvertToClosed() const override { return true; }
    void loadPathsForTangentCheck(std::vector<BezierPath> &paths) const override;

    // --- knobs --------------------------------------------------------------------------------------

    [[nodiscard]] Index nKnobs() const override { return 10; }
    [[nodiscard]] Index maxKnobIndex() const override { return kRadiusKnob; }
    [[nodiscard]] Point pointForKnob(Index knob) override;
    [[nodiscard]] Index knobUnderPoint(Point point) override;
    void drawHandlesInView(GraphicViewHost *view) override;
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;

    // --- snapping -------------------------------------------------------------------------------------

    // The frame's edges, the spine at the approach, and the tip's line from the spine to the tip.
    [[nodiscard]] Index nSnappingLines() const override { return 6; }
    void snappingLineAtIndex(Index index, Point *a, Point *b) override;
    // The outline's two ends and the tip.
    [[nodiscard]] Index nSnappingPoints() const override { return 3; }
    [[nodiscard]] Point snappingPointAtIndex(Index index) const override;
    [[nodiscard]] double bestDistanceFromPoint(Point p, Point *pointFound, const Rect &watchBox,
                                               const CLVGraphic *callingGraphic) override;
    [[nodiscard]] Index guidelinePoints() const override { return 3; }
    [[nodiscard]] Point guideLinePointWithIndex(Index index, CLVSnap *snap) override;
    // 3 for the outline's two ends, 1 for the tip.
    [[nodiscard]] Index snapFoundWithIndex(Index index) override { return index == 1 || index == 2 ? 3 : 1; }

    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) override;
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;

private:
    // The outline's first or last point, the zero point for no outline.
    [[nodiscard]] Point braceEndPoint(bool last) const;
    [[nodiscard]] Rect braceFrame() const { return const_cast<CLVBrace *>(this)->hiddenBounds(); }

    double tip_ = kDefaultTip;
    double approach_ = kDefaultApproach;
    double radius_ = kDefaultRadius;
    double miter_ = kDefaultMiter;
    std::int64_t current_ = 0;
};

VELLORAN_CHART_MEMBER(CLVDownBrace, CLVBrace, BraceForm, braceForm, Down)
VELLORAN_CHART_MEMBER(CLVLeftBrace, CLVBrace, BraceForm, braceForm, Left)
VELLORAN_CHART_MEMBER(CLVRightBrace, CLVBrace, BraceForm, braceForm, Right)
VELLORAN_CHART_MEMBER(CLVUpBrace, CLVBrace, BraceForm, braceForm, Up)

} // namespace velloran
