// CLVCorner: the curved corner piece of a frame, a quarter ellipse from knob 1 to knob 8 centred
// on knob 3 (the corner point), optionally closed through knob 3 into a quarter disc that fills
// the corner. Its smoothness s (within [0.5, 1]) runs from the true quarter ellipse (1) to a
// squarer corner (0.5): the control arms are (1 - s) + 0.55228 of the sides. It keeps the
// exponential curve's smoothness value, knob 10 and its drawing, and replaces the path, the
// value's range and the knob's track, its creation, flips (in place, keeping the class) and
// converts to an arc or a pie. It is always one cubic segment.
#pragma once

#include "model/math/CLVExponentMath.h"
#include "model/math/CornerRoles.h"

namespace velloran {

class CLVDocument;

// The frame a creation drag from F to P gives (canvas y downward): which quadrant P lies in
// chooses the angle and which of dx and dy is the width; Shift makes both sides (dx + dy) / 2,
// Control adds 180 degrees, Command makes the smoothness 0.75, else Option 0.5, else 1.
struct CornerCreationFrame {
    Point center;
    double angleDegrees = 0;
    double width = 0;
    double height = 0;
    double smoothness = 1;
};
[[nodiscard]] CornerCreationFrame cornerCreationFrame(Point point, Point first, std::uint64_t modifierFlags);

class CLVCorner final : public CLVExponentMath, public CornerShapeRole, public DxfCornerExportRole {
public:
    static constexpr double kCornerArm = 0.55228;
    // Below this share of w + h between the sides, the corner converts to a circular arc.
    static constexpr double kCircularConversionLimit = 0.005;

    CLVCorner();
    explicit CLVCorner(const CLVGraphic &source);

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] const CLVGraphicClass &mirrorClassMathRotRect() const override { return staticGraphicClass(); }
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;
    void initWithMathGraphic(const CLVMathRotRect &source) override;

    // The frame and the smoothness, for both roles.
    [[nodiscard]] double widthRotatedRect() const override { return CLVRotatedRect::widthRotatedRect(); }
    [[nodiscard]] double heightRotatedRect() const override { return CLVRotatedRect::heightRotatedRect(); }
    [[nodiscard]] double angleRotatedRect() const override { return CLVRotatedRect::angleRotatedRect(); }
    [[nodiscard]] double minYShift() const override { return kCornerMinYShift; }
    [[nodiscard]] double maxYShift() const override { return kCornerMaxYShift; }
    [[nodiscard]] double yShiftExpMath() const override { return CLVExponentMath::yShiftExpMath(); }
    [[nodiscard]] double mathVariable1() const override { return CLVExponentMath::mathVariable1(); }
    void setMathVariable1(double smoothness) override { CLVExponentMath::setMathVariable1(smoothness); }
    [[nodiscard]] QString mathVariable1Text() const override;
    [[nodiscard]] std::optional<QString> titleVariable1() const override;
    // One segment, whatever is asked; so the drawer offers no count to type.
    [[nodiscard]] Index cubicSegments() const override { return 1; }
    void setCubicSegments(Index) override { CLVExponentMath::setCubicSegments(1); }
    [[nodiscard]] bool acceptsCubicSegmentsInput() const override { return false; }
    void bezCreate() override { CLVExponentMath::bezCreate(); }

    // NO: the open arc; YES: closed through knob 3. Only stores.
    [[nodiscard]] bool frameCorner() const override { return frameCorner_; }
    void setFrameCorner(bool frame) override { frameCorner_ = frame; }
    // Knob 1 and knob 8, the arc's ends; setting one moves the whole shape (its centre only).
    [[nodiscard]] Point startCornerArc() const override;
    [[nodiscard]] Point endCornerArc() const;
    void setStartCornerArc(Point start) override;
    void setEndCornerArc(Point end);
    // Knob 3, the corner point, where the centre mark is drawn.
    [[nodiscard]] Point cornerKnobPoint() const override;
    [[nodiscard]] bool acceptsMarkCenter() const override { return true; }
    [[nodiscard]] Point markCenterPoint() override { return cornerKnobPoint(); }

    BezierPath &masterRotatedRectPath() override;
    // Knob 10 runs on the own y axis from the centre (0.5) to knob 2 (1); the control line goes
    // to the middle of the curve.
    [[nodiscard]] Point yShiftHandlePoint() const override;
    [[nodiscard]] Point yShiftCurveIntersectPoint() const override;
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;

    // In place, keeping the class.
    std::shared_ptr<CLVGraphic> flipWithFlipSpec(int flipSpec) override { return mathFlipWithFlipSpec(flipSpec); }
    [[nodiscard]] bool flipRequiesSwap(int) const override { return false; }
    [[nodiscard]] bool acceptsConvertToClass(const CLVGraphicClass &graphicClass) const override;
    // An arc or a pie centred on knob 3: circular (radius w) when the sides differ by less than
    // kCircularConversionLimit of their sum, else elliptical; none for a frame without a side.
    [[nodiscard]] GraphicList convertToClass(const CLVGraphicClass &graphicClass) override;

    // --- creation: the press F, then each drag point (cornerCreationFrame) ---
    void beginCornerCreation(CLVDocument *document, Point first);
    void cornerCreationTo(Point point, std::uint64_t modifierFlags);
    [[nodiscard]] Point cornerCreationFirst() const { return creationFirst_; }

    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) override;
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;

private:
    void setUpCorner();

    bool frameCorner_ = false;
    Point creationFirst_;
};

} // namespace velloran
