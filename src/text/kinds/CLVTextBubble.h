// CLVTextBubble: a speech bubble, a text area whose outline carries a pointer (the tip) leaving
// one edge of its box. The base class holds what every kind shares: the seven tip parameters and
// their stored keys, the edge the tip leaves from, the handle points, the turn of the whole bubble
// about its box's centre, the outline cache, bounds, hit testing, conversion to plain paths and
// the four tip knobs with their drags. The kinds (CLVRoundedTextBubble, CLVCloudTextBubble,
// CLVOvalTextBubble, CLVShoutTextBubble) build the outline; on its own the base keeps the box.
//
// Geometry is stated in the bubble's own unturned frame (its hidden bounds); every point shown on
// the canvas is mapped through the bubble transform (loadBubbleTransform, combinedBubbleTrans).
// Tip fractions are kept finite and in range whatever a file or a drag brings, so the outline
// never gets coordinates that are not numbers.
#pragma once

#include "model/roles/KnobEditingRole.h"
#include "text/area/CLVTextArea.h"

#include <cstdint>

namespace velloran {

class CLVBezSegment;

inline constexpr char kCLVTextBubbleClassName[] = "CLVTextBubble";
inline constexpr char kCLVRoundedTextBubbleClassName[] = "CLVRoundedTextBubble";
inline constexpr char kCLVCloudTextBubbleClassName[] = "CLVCloudTextBubble";
inline constexpr char kCLVOvalTextBubbleClassName[] = "CLVOvalTextBubble";
inline constexpr char kCLVShoutTextBubbleClassName[] = "CLVShoutTextBubble";

// Stored keys of the tip parameters.
inline constexpr char kPositionAcrossFractKey[] = "PositionAcrossFract";
inline constexpr char kPositionFractDownKey[] = "PositionFractDown";
inline constexpr char kBaseWidthFractKey[] = "BaseWidthFract";
inline constexpr char kLengthFractTipKey[] = "LengthFractTip";
inline constexpr char kAngleFromNormalKey[] = "AngleFromNormal";
inline constexpr char kAngleBendDegreesKey[] = "AngleBendDegrees";
inline constexpr char kRadiusTextBubbleKey[] = "RadiusTextBubble";

// Knob numbers of the bubble's own handles (the box's 1 to 8 and the angle handle 12 stay the
// text area's). A base drag answers the base knob with kBubbleBaseDragBit set, so that the canvas
// undoes it by restoring its copy of the whole bubble.
inline constexpr Index kBubbleTipKnob = 0x100000;
inline constexpr Index kBubbleBaseKnob = 0x100001;
inline constexpr Index kBubbleBaseWidthKnob = 0x100002;
inline constexpr Index kBubbleBendKnob = 0x100003;
inline constexpr Index kBubbleRadiusKnob = 0x100004;
inline constexpr Index kBubbleBaseDragBit = 0x10000000;
inline constexpr Index kBubbleBaseDraggingKnob = kBubbleBaseKnob | kBubbleBaseDragBit;

// Modifier bits that knob drags read.
inline constexpr std::uint64_t kBubbleShiftFlag = 0x20000;
inline constexpr std::uint64_t kBubbleControlFlag = 0x40000;
inline constexpr std::uint64_t kBubbleCommandFlag = 0x100000;

// The edge the tip leaves from.
enum TextBubbleEdge : std::uint64_t {
    kTextBubbleEdgeLeft = 0,
    kTextBubbleEdgeTop = 1,
    kTextBubbleEdgeRight = 2,
    kTextBubbleEdgeBottom = 3,
};

// The details drawer's text bubble value fields.
enum TxtBubbleField : std::int32_t {
    kTxtBubbleFieldBend = 9924,
    kTxtBubbleFieldAcross = 9925,
    kTxtBubbleFieldDown = 9926,
    kTxtBubbleFieldBase = 9927,
    kTxtBubbleFieldTip = 9928,
    kTxtBubbleFieldAngle = 9929,
    kTxtBubbleFieldCorner = 9930,
};

// Theme colours of the bubble's handles.
inline constexpr Index kBubbleArcThemeColor = 37;
inline constexpr Index kBubbleBaseWidthThemeColor = 9;
// Above this turn (radians) the bubble's bounds are those of its turned box.
inline constexpr double kBubbleRotationThreshold = 0.015;

class CLVTextBubble : public CLVTextArea, public KnobEditingRole {
public:
    CLVTextBubble();
    ~CLVTextBubble() override;

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    // A bubble's tail and shape knobs are selected as nodes; everything else as a text area.
    [[nodiscard]] GraphicRole *roleFor(RoleId role) override;
    // A new bubble of the class with the application's default bubble properties; a width of
    // exactly 0 gives 100 x 50 at the origin.
    [[nodiscard]] static std::shared_ptr<CLVGraphic> defaultGraphicOfClass(const CLVGraphicClass &graphicClass,
                                                                          const Rect &bounds);

    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyIncludingConnectionsWithZone() const override;

    // --- tip parameters (setters store the value; callers recompute the edge and invalidate) ---
    [[nodiscard]] double positionAcrossFractTip() const { return positionAcrossFractTip_; }
    void setPositionAcrossFractTip(double value) { positionAcrossFractTip_ = value; }
    [[nodiscard]] double positionDownFractTip() const { return positionDownFractTip_; }
    void setPositionDownFractTip(double value) { positionDownFractTip_ = value; }
    [[nodiscard]] double baseWidthFractTip() const { return baseWidthFractTip_; }
    void setBaseWidthFractTip(double value) { baseWidthFractTip_ = value; }
    [[nodiscard]] double lengthFractTip() const { return lengthFractTip_; }
    void setLengthFractTip(double value) { lengthFractTip_ = value; }
    [[nodiscard]] double angleFromNormalDegreesTip() const { return angleFromNormalDegreesTip_; }
    void setAngleFromNormalDegreesTip(double value) { angleFromNormalDegreesTip_ = value; }
    [[nodiscard]] double angleBendDegreesTip() const { return angleBendDegreesTip_; }
    void setAngleBendDegreesTip(double value) { angleBendDegreesTip_ = value; }
    [[nodiscard]] double radiusTextBubble() const { return radiusTextBubble_; }
    void setRadiusTextBubble(double value) { radiusTextBubble_ = value; }

    [[nodiscard]] std::uint64_t edgeForTip() const { return edgeForTip_; }
    void updateEdgeForTip();
    // The outward normal of an edge (0 for an edge outside 0 to 3).
    [[nodiscard]] static double edgeNormalRadians(std::uint64_t edge);

    // S = (w + h) / 2 of the hidden bounds; the tip's length and base width in points.
    [[nodiscard]] double sizeMeasure();
    [[nodiscard]] double tipHeight() { return lengthFractTip_ * sizeMeasure(); }
    [[nodiscard]] double tipBase() { return baseWidthFractTip_ * sizeMeasure(); }
    // Whether the bubble has a corner radius to show and set (the rounded bubble alone).
    [[nodiscard]] virtual bool takesCornerRadius() const { return false; }

    // --- handle points, unturned ----------------------------------------------------------------
    [[nodiscard]] virtual Point baseHandlePoint();
    [[nodiscard]] Point tipHandlePointWithLength(double length, double degrees);
    [[nodiscard]] virtual Point tipHandlePoint();
    [[nodiscard]] virtual Point bendHandlePoint();
    [[nodiscard]] virtual Point baseWidthHandlePoint();
    [[nodiscard]] Point radiusHandlePoint();
    // The controller's half handle width, 4 without a window.
    [[nodiscard]] double bubbleHalfHandleWidth() const;

    // --- outline and transform ------------------------------------------------------------------
    // The box rectangle (the shout kind answers its ellipse).
    [[nodiscard]] virtual BezierPath coreTextBoxPath();
    // The bounds of the outline; the zero rectangle for an empty one.
    [[nodiscard]] virtual Rect coreTextBubbleRect();
    // The kind's outline, rebuilt only while the cache is invalid.
    [[nodiscard]] BezierPath textBoxPath() override;
    // Extra closed shapes drawn, hit and converted with the outline (the thought bubble's
    // circles); none for the other kinds.
    [[nodiscard]] virtual std::vector<BezierPath> bubbleExtraPaths() { return {}; }
    [[nodiscard]] bool textBubblePathValid() const { return textBubblePathValid_; }
    void invalidateBubblePath() { textBubblePathValid_ = false; }
    void loadBubbleTransform();
    [[nodiscard]] const AffineTransform &combinedBubbleTrans() const { return combinedBubbleTrans_; }
    // A point of the unturned frame mapped onto the canvas (loads the transform).
    [[nodiscard]] Point mappedBubblePoint(Point point);
    [[nodiscard]] std::optional<BezierPath> bezPathForGradientFill() override { return textBoxPath(); }
    [[nodiscard]] BezierPath svgBoxPath() override { return textBoxPath(); }

    // --- graphic protocol -------------------------------------------------------------------
    void didChange() override;
    void moveBoundsWithVector(double dx, double dy) override;
    Rect generateVisibleBounds() override;
    Rect generateSelectedBounds() override;
    [[nodiscard]] bool graphicIsUnderPoint(Point point) override;
    void generateBezPathForRubberbandSelect() override;
    [[nodiscard]] bool acceptsConvertToClass(const CLVGraphicClass &graphicClass) const override;
    [[nodiscard]] GraphicList convertToClass(const CLVGraphicClass &graphicClass) override;
    [[nodiscard]] bool acceptsHatch() const override { return false; }
    [[nodiscard]] bool acceptsFlowAround() const override { return false; }
    [[nodiscard]] bool acceptsTextLink() const override { return false; }
    [[nodiscard]] bool requiresImageIcon() const override { return false; }
    void fitTextBox() override {}
    void loadNullProperties() override;
    DragCreation beginDragCreation(CLVDocument *document, GraphicViewHost *view, Point press, const Rect &visibleRect,
                                   const std::function<Point(Point)> &snap) override;

    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) override;
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;

    // --- knobs (CLVTextBubbleKnobs.cpp) ----------------------------------------------------------
    [[nodiscard]] Point pointForKnob(Index knob) override;
    [[nodiscard]] Point cursorPointForKnob(Index knob) override { return pointForKnob(knob); }
    [[nodiscard]] Index textBoxKnobUnderPoint(Point point) override;
    [[nodiscard]] bool requireReplaceForTrackingKnob(Index knob) const override { return knob == kBubbleBaseKnob; }
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    void selectNodes(std::vector<CLVNode> &nodes, const Rect &rect) override;
    void highlightSelectedNodes(std::span<const CLVNode> nodes) override;
    [[nodiscard]] Rect selectedBoundsRectForNode(const CLVNode &node) override { return nodeKnobRepaintRect(node); }
    // The plain bubble edits no knob while nodes are selected; the rounded and cloud bubbles do.
    [[nodiscard]] bool editKnobAllowedWithNodes(Index, std::span<const CLVNode>, std::optional<CLVNode> *) const override
    {
        return false;
    }
    void checkKnobTrackingWithModifiers(std::uint64_t) override {}
    [[nodiscard]] bool hasLastTickledVertex() const override { return false; }
    void drawHandlesInView(GraphicViewHost *view) override;
    // The 45-degree arc through the bend handle, about the base handle point.
    [[nodiscard]] const BezierPath &bendHandleArcPath();

    // Where the base sits, clockwise from the top-left corner, each side a quarter.
    [[nodiscard]] double baseFractionAround() const;
    void setBaseFractionAround(double fraction);

    // The value field the details drawer was last switched to by a drag.
    [[nodiscard]] std::int32_t inspectingTxtBubbleIndex() const { return inspectingTxtBubbleIndex_; }
    void setInspectingTxtBubbleIndex(std::int32_t index) { inspectingTxtBubbleIndex_ = index; }

protected:
    // Builds the kind's outline into `path` (the base: the box).
    virtual void buildBubblePath(BezierPath &path);
    // A move takes the caches that came with the outline along (circles, cached points).
    virtual void translateBubbleCaches(Point vector) { (void)vector; }
    // The drags; each changes the tip parameters only.
    virtual void tipDrag(Point vector, std::uint64_t modifierFlags);
    virtual void baseDrag(Point vector, std::uint64_t modifierFlags);
    virtual void baseWidthDrag(Point vector, std::uint64_t modifierFlags);
    virtual void bendDrag(Point vector, std::uint64_t modifierFlags);
    // The unturned point of one of the bubble's own knobs (the drag bit ignored); none for the
    // text area's knobs.
    [[nodiscard]] virtual std::optional<Point> handlePointForKnob(Index knob);
    // Drawing the handles: the box fill and outline stroke that precede the box handles.
    virtual void drawBubbleFrame(GraphicsContext &context);
    // The box edge midpoints drawn; the tip's edge is left out.
    [[nodiscard]] virtual std::vector<Index> edgeMidpointKnobs() const;
    virtual void drawTipHandles(GraphicViewHost *view);
    // The details drawer shows the field; a tip drag keeps "Tip" or "Angle" when one shows.
    void showTxtBubbleField(std::int32_t field, bool keepTipOrAngle = false);
    // The grid pair's snap of a canvas point; the point itself without one.
    [[nodiscard]] Point snapBubblePoint(Point point);
    // Rounds the angle (radians) half up to whole 15-degree steps.
    [[nodiscard]] static double roundToFifteenDegrees(double radians);
    void setCachedBubblePath(BezierPath path);
    [[nodiscard]] BezierPath &cachedBubblePath() { return textBubblePath_; }
    [[nodiscard]] CLVBezSegment &scratchSegment();
    void drawStrokedFrame(GraphicsContext &context, const BezierPath &path);
    void fillCoreBoxFrame(GraphicsContext &context);

private:
    // The seven tip values through their setters; the copy's caches stay its own.
    void copyTipInto(CLVTextBubble &copy) const;
    Index dragBubbleKnob(Index knob, Point &vector, std::uint64_t modifierFlags);
    void clampTipValues();

    bool textBubblePathValid_ = false;
    double positionAcrossFractTip_ = 0;
    double positionDownFractTip_ = 0.3;
    double baseWidthFractTip_ = 0.1;
    double lengthFractTip_ = 0.25;
    double angleFromNormalDegreesTip_ = 15;
    double angleBendDegreesTip_ = 0;
    double radiusTextBubble_ = 10;
    std::uint64_t edgeForTip_ = kTextBubbleEdgeLeft;
    std::int32_t inspectingTxtBubbleIndex_ = 0;
    BezierPath textBubblePath_;
    BezierPath bendHandleArcPath_;
    AffineTransform backToOriginBubbleTrans_;
    AffineTransform spinBubbleTrans_;
    AffineTransform backFromOriginBubbleTrans_;
    AffineTransform combinedBubbleTrans_;
    std::shared_ptr<CLVBezSegment> tmpBezSeg_;
};

// The tip set into an outline from its current point (the base start) to the base end: a cubic to
// the tip point and one back, with the bend pulling both sides (the shared tip of the rounded,
// oval and shout kinds). Answers the tip point.
struct BubbleTipShape {
    Point baseEnd;
    Point baseCentre;
    double baseWidth = 0;
    double length = 0;
    double thetaRadians = 0;
    double bendDegrees = 0;
};
Point appendBubbleTip(BezierPath &path, const BubbleTipShape &tip);

} // namespace velloran
