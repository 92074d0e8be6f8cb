// CLVLabelText: the "Labels" graphic, numbered labels set out along a straight line from A to B,
// one every interval, all turned by one absolute angle. Its text contents are not shown as a
// block: they are the control string of its label sequence ("1.00:+1" gives 1.00, 2.00, 3.00 ...),
// read again whenever they change other than by writing the sequence back (buildControlString)
// or by loading, both of which keep what the sequence holds beyond the text (a printf format).
//
// The labels are laid out lazily, whenever they are stale and the bounds or the drawing are
// needed; every announced change makes them stale. While selected, the line shows knobs at both
// ends (1, 2), the angle flag (3), the interval flag (4) and the control string in a box beside
// the first interval, whose double click edits it.
#pragma once

#include "model/properties/CLVLabelSequence.h"
#include "model/properties/LabelTextDetailsRole.h"
#include "model/roles/GuidelinePointsRole.h"
#include "model/roles/TapeRole.h"
#include "text/area/CLVTextArea.h"

#include <optional>

namespace velloran {

inline constexpr char kCLVLabelTextClassName[] = "CLVLabelText";
inline constexpr double kLabelTextDefaultInterval = 72;
inline constexpr double kLabelTextDefaultFontSize = 11;
inline constexpr char kLabelTextDefaultControlString[] = "1.00:+1";

// The snap kind of an end point.
inline constexpr Index kLabelTextSnapFoundEnd = 8;

enum LabelTextKnob : Index {
    kLabelTextStartKnob = 1,
    kLabelTextEndKnob = 2,
    kLabelTextOrientKnob = 3,
    kLabelTextIntervalKnob = 4,
};

class CLVLabelText : public CLVTextArea, public LabelTextDetailsRole, public TapeRole, public GuidelinePointsRole {
public:
    CLVLabelText();

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    // A new label text from the rectangle's origin along x: its width, or 3.5 intervals (105 for
    // an interval below 15) when it has none. The box is as wide and 1.5 text lines high.
    [[nodiscard]] static std::shared_ptr<CLVGraphic> makeDefaultLabelText(const Rect &bounds);
    [[nodiscard]] GraphicRole *roleFor(RoleId role) override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;

    // --- the line and the labels ----------------------------------------------------------------
    [[nodiscard]] Point startLabelPoint() const override { return start_; }
    void setStartLabelPoint(Point point) { start_ = point; }
    [[nodiscard]] Point endLabelPoint() const { return end_; }
    void setEndLabelPoint(Point point) { end_ = point; }
    [[nodiscard]] double intervalTicker() const override { return interval_; }
    void setIntervalTicker(double interval) override { interval_ = interval; }
    [[nodiscard]] double tickOrient() const override { return tickOrient_; }
    void setTickOrient(double radians) override { tickOrient_ = radians; }
    [[nodiscard]] CLVLabelSequence &labelSequence() override { return sequence_; }
    [[nodiscard]] const CLVLabelSequence &labelSequence() const { return sequence_; }
    void invalidateLabelSequence() override;
    [[nodiscard]] double lengthLabelText() const override;
    void setLengthLabelText(double length) override;
    [[nodiscard]] double labelLineAngleDegrees() override;
    void setLabelLineAngleDegrees(double degrees) override;
    void primeTmpAlongAngle() override;
    [[nodiscard]] double tmpAlongAngle() const override { return alongAngle_; }
    // The angle knob's place along the first interval: 0 at -180°, 0.5 level, 1 at +180°.
    [[nodiscard]] double orientFraction() const;
    // Shift (0x20000) rounds the angle to 45°.
    void setOrientFraction(double fraction, std::uint64_t modifierFlags);
    // The sequence's first value and step written back into the contents, prefix and suffix kept.
    void buildControlString() override;
    // The labels as last laid out (laid out first when stale).
    [[nodiscard]] const std::vector<CLVLabelElement> &labelElements();
    // The colour the control-string box is filled with (at alpha 0.75).
    [[nodiscard]] GraphicsColor controlStringBoxColor() const;
    [[nodiscard]] Rect controlStringBox();
    [[nodiscard]] Point intervalKnobPoint() const;
    [[nodiscard]] Point orientKnobPoint() const;

    // --- graphic protocol -----------------------------------------------------------------------
    Rect generateHiddenBounds() override;
    Rect generateVisibleBounds() override;
    Rect generateSelectedBounds() override;
    void generateBezPathForRubberbandSelect() override;
    [[nodiscard]] Rect alignmentBounds() override { return hiddenBounds(); }
    void drawWithRect(const Rect &rect, const CLVColorModification *colorModification, int renderTarget) override;
    void drawHandlesInView(GraphicViewHost *view) override;
    [[nodiscard]] bool graphicIsUnderPoint(Point point) override;
    [[nodiscard]] CLVGraphic *editableContentAtPoint(Point point) override;
    [[nodiscard]] bool isGraphicEditable() const override { return false; }
    [[nodiscard]] Index nKnobs() const override { return 4; }
    [[nodiscard]] Index knobUnderPoint(Point point) override;
    [[nodiscard]] Point pointForKnob(Index knob) override;
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    [[nodiscard]] Index doubleClickClearStretchWithHitPoint(Point) override { return 0; }
    void moveBy(double, double) override {}
    void moveBoundsWithVector(double dx, double dy) override;
    void didMoveWithVector(double dx, double dy) override;
    void transformGraphic(const CLVAffineTrans &transform) override;
    void didChange() override;
    void fitTextBox() override {}
    void startEditingAtPoint(std::optional<Point> click, GraphicViewHost *view) override;
    void endEditingInView(GraphicViewHost *view) override;
    DragCreation beginDragCreation(CLVDocument *document, GraphicViewHost *view, Point press, const Rect &visibleRect,
                                   const std::function<Point(Point)> &snap) override;
    bool endDragCreation() override;
    // One step of the creation drag: the end moves to the point, turned about the start to the
    // nearest 15° when asked.
    void labelCreationTo(Point end, bool fifteenDegrees);

    [[nodiscard]] bool acceptsHatch() const override { return false; }
    [[nodiscard]] bool acceptsFlowAround() const override { return false; }
    [[nodiscard]] bool acceptsTextLink() const override { return false; }
    [[nodiscard]] bool acceptsParagraph() const override { return false; }
    [[nodiscard]] bool acceptsConvertToClass(const CLVGraphicClass &) const override { return false; }
    [[nodiscard]] bool acceptsRotationAttribute() const override { return false; }
    [[nodiscard]] bool hasContent(std::int32_t metric) override { return metric == 2; }
    [[nodiscard]] std::int32_t primaryContentMetric() override { return 2; }

    // --- snapping and the tape --------------------------------------------------------------------
    [[nodiscard]] Index nSnappingPoints() const override { return 2; }
    [[nodiscard]] Point snappingPointAtIndex(Index index) const override { return index == 1 ? end_ : start_; }
    // The line, both as the one line to snap to and as the segment that orients snapping.
    [[nodiscard]] Index nSnappingLines() const override { return 1; }
    void snappingLineAtIndex(Index index, Point *a, Point *b) override;
    [[nodiscard]] Index orientSegments() const override { return 1; }
    void loadOrientWithIndex(Index index, Point *a, Point *b) override { snappingLineAtIndex(index, a, b); }
    // Guidelines pass through both ends (index 0 the start, 1 the end), each an end snap.
    [[nodiscard]] Index guidelinePoints() const override { return 2; }
    [[nodiscard]] Point guideLinePointWithIndex(Index index, CLVSnap *) override;
    [[nodiscard]] Index snapFoundWithIndex(Index) override { return kLabelTextSnapFoundEnd; }
    // A knob drag reads out the line's length and angle.
    std::int64_t prepareEditingCursorTapePoint(Point point, TapeMarkInfo *markInfo) override;
    void tapePoint(Point point, TapeMarkInfo *markInfo, double radius, std::int64_t *found, std::uint64_t flags) override;
    [[nodiscard]] bool useLengthAndAngleForTapeCreate() const override { return true; }

    // --- storing and SVG --------------------------------------------------------------------------
    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) override;
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;
    // A group "labels_<tag>" of one text element per label, each under the transform that puts it
    // where the label is drawn.
    [[nodiscard]] std::shared_ptr<CLVXMLElement> writeSvgForm(SvgFormWriter &writer) override;

protected:
    Index createResizeByMovingKnob(Index knob, Point *vector) override;

private:
    // Reads the contents again when they changed since last read.
    void parseContentsIfChanged();
    void layOutLabels();
    [[nodiscard]] double halfHandleWidth() const;
    [[nodiscard]] double lineAngle() const;
    [[nodiscard]] BezierPath intervalFlagPath() const;
    [[nodiscard]] BezierPath orientFlagPath() const;
    void moveEnd(Index knob, Point &vector, std::uint64_t modifierFlags);

    Point start_;
    Point end_;
    CLVLabelSequence sequence_;
    double interval_ = kLabelTextDefaultInterval;
    double tickOrient_ = 0;
    double alongAngle_ = 0;
    bool labelsValid_ = false;
    // The contents the sequence was last read from.
    std::optional<AttributedText> parsedContents_;
    Rect editingBox_;
};

// Makes the label text class known to the reader and the tools.
void registerLabelTextClasses();

} // namespace velloran
