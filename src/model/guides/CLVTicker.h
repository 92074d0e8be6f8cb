// CLVTicker: a line that carries the parameters of a row of tick marks along it (interval,
// height, offset and start phase, plus an orientation kept with them) and four handles with which
// the user sets them on the canvas. It is the base of the pattern ticker that draws the ticks;
// the base itself draws, exports and answers only the line. Its dictionary holds the concrete
// class's name and the five parameters as number texts.
//
// Geometry: S and E are the line's ends, u the unit direction from S to E and n the tick
// direction, a quarter turn clockwise on the flipped canvas. The point a along and b across is
// S + a·u + b·n; the ticks occupy the band between b = offset and b = height. Drags keep the
// height at or above 0 and the offset at or below 0, so that band always holds the line.
//
// The implementation is split: CLVTicker.cpp (parameters, dictionary, bounds, transform) and
// CLVTickerHandles.cpp (the four handles: drawing, hit rectangles, knobs and drags).
#pragma once

#include "model/guides/TickerNumbersRole.h"
#include "model/line/CLVLine.h"

#include <array>

namespace velloran {

inline constexpr char kCLVTickerClassName[] = "CLVTicker";
inline constexpr char kTickOrientRadiansKey[] = "TickOrientRadians";
inline constexpr char kIntervalTickerKey[] = "IntervalTicker";
inline constexpr char kTickHeightKey[] = "TickHeight";
inline constexpr char kTickOffsetKey[] = "TickOffset";
inline constexpr char kTickPhaseKey[] = "TickPhase";

class CLVTicker : public CLVLine, public TickerNumbersRole {
public:
    static constexpr double kDefaultIntervalTicker = 72;
    static constexpr double kDefaultTickHeight = 12;

    // The four handles, in the order their hit rectangles are stored.
    enum class TickerHandle { Height = 0, Offset = 1, Interval = 2, Phase = 3 };

    CLVTicker() = default;

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;

    [[nodiscard]] GraphicRole *roleFor(RoleId id) override
    {
        return id == TickerNumbersRole::kRoleId ? roleAs<TickerNumbersRole>(this) : CLVLine::roleFor(id);
    }
    [[nodiscard]] double tickerNumber(Number which) const override;
    void setTickerNumber(Number which, double value) override;

    // Plain reads and writes: no rebuild, no change notification.
    [[nodiscard]] double intervalTicker() const { return intervalTicker_; }
    void setIntervalTicker(double interval) { intervalTicker_ = interval; }
    [[nodiscard]] double tickHeight() const { return tickHeight_; }
    void setTickHeight(double height) { tickHeight_ = height; }
    [[nodiscard]] double tickOffset() const { return tickOffset_; }
    void setTickOffset(double offset) { tickOffset_ = offset; }
    [[nodiscard]] double tickPhaseFraction() const { return tickPhaseFraction_; }
    void setTickPhaseFraction(double fraction) { tickPhaseFraction_ = fraction; }
    [[nodiscard]] double tickOrient() const { return tickOrient_; }
    void setTickOrient(double radians) { tickOrient_ = radians; }

    [[nodiscard]] Point startPointTicker() const { return pointForPathIndex(0); }
    [[nodiscard]] Point endPointTicker() const { return pointForPathIndex(1); }
    // The direction from S to E in radians, and the unit vectors along the line and across it
    // towards the ticks.
    [[nodiscard]] double tickerAngle() const;
    [[nodiscard]] static Point tickerAlong(double angle);
    [[nodiscard]] static Point tickerAcross(double angle);

    // What the phase handle reads and writes. The plain ticker answers 0 and ignores the setter,
    // so its phase handle stays at the start point; the pattern ticker answers its stored phase.
    [[nodiscard]] virtual double resizeTickPhaseFraction() const { return 0; }
    virtual void setResizeTickPhaseFraction(double) {}

    // --- dictionary (bad numbers from a file keep the defaults) ----------------------------------

    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) override;
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;

    // --- bounds and transform ----------------------------------------------------------------------

    // The band of the ticks: S and E each at the height and at the offset across the line.
    Rect generateHiddenBounds() override;
    // The line's selected bounds joined with the four handles' (which stores their hit rectangles).
    Rect generateSelectedBounds() override;
    void moveBoundsWithVector(double dx, double dy) override;
    // Interval, height and offset follow the transform's stretch along and across the line, then
    // the line itself is transformed; the offset stays at or below 0.
    void transformGraphic(const CLVAffineTrans &transform) override;

    // --- knobs and handles (CLVTickerHandles.cpp) --------------------------------------------------

    [[nodiscard]] Index heightKnob() const { return CLVLine::nKnobs() + 1; }
    [[nodiscard]] Index offsetKnob() const { return CLVLine::nKnobs() + 2; }
    [[nodiscard]] Index phaseKnob() const { return CLVLine::nKnobs() + 3; }
    [[nodiscard]] Index intervalKnob() const { return CLVLine::nKnobs() + 4; }
    [[nodiscard]] Index nKnobs() const override { return CLVLine::nKnobs() + 5; }
    [[nodiscard]] Point heightKnobPoint() const;
    [[nodiscard]] Point offsetKnobPoint() const;
    [[nodiscard]] Point phaseKnobPoint() const;
    [[nodiscard]] Point intervalKnobPoint() const;

    // The handle's pointer pentagon for the start point, line angle and half handle width d:
    // its tip first, then the four further corners.
    [[nodiscard]] std::array<Point, 5> handleCorners(TickerHandle handle, Point start, double angle, double d) const;
    // The closed pentagon of the handle, as it is filled.
    [[nodiscard]] BezierPath handlePath(TickerHandle handle, Point start, double angle, double d) const;
    // Stores the handle's hit rectangle (the pentagon's box) and joins it into the rectangle.
    void appendHandleBounds(TickerHandle handle, Rect &bounds, Point start, double angle, double d);
    [[nodiscard]] const Rect &handleRect(TickerHandle handle) const { return handleRects_[static_cast<int>(handle)]; }

    void drawHandlesInView(GraphicViewHost *view) override;
    [[nodiscard]] Index knobUnderPoint(Point point) override;
    [[nodiscard]] bool graphicHitPoint(Point point, double tolerance) override;
    // The four handles' drags; any other knob is the line's end drag. The vector becomes the
    // move its knob point made.
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    Index resizeHeightByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags);
    Index resizeOffsetByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags);
    Index resizePhaseByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags);
    Index resizeIntervalByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags);
    // A ticker is never replaced by a path before a knob drag.
    [[nodiscard]] std::shared_ptr<CLVGraphic> requireReplaceAndPrepareForTrackingKnob(Index *, std::uint64_t) override
    {
        return nullptr;
    }

    // --- the rest of the protocol --------------------------------------------------------------------

    // The line only.
    [[nodiscard]] std::optional<CLVXMLElement> svgElement() override { return svgRepresentationBezier(); }
    // Text does not flow around a ticker.
    [[nodiscard]] std::optional<BezierPath> flowAroundPathFilled(bool *filled) override;
    [[nodiscard]] Index loadTangentCheckAngle(double *, const CLVBezSegment *, Point, Index, Point) override { return 0; }
    [[nodiscard]] const CLVGraphicClass *conversionClassForRotation() const override;
    [[nodiscard]] bool acceptsScalingTransform() const override { return true; }
    [[nodiscard]] bool acceptsRotationTransform() const override { return false; }
    [[nodiscard]] bool acceptsConvertToFilledShape() const override { return false; }
    [[nodiscard]] bool acceptsTangentSnapRefine() const override { return false; }
    [[nodiscard]] bool acceptsExtendOrTrim() const override { return false; }
    [[nodiscard]] bool acceptsFilletWeld() const override { return false; }
    [[nodiscard]] bool acceptsCrossOver() const override { return false; }

private:
    // The window's half handle width; 0 without a window.
    [[nodiscard]] double tickerHalfHandleWidth() const;

    double intervalTicker_ = kDefaultIntervalTicker;
    double tickHeight_ = kDefaultTickHeight;
    double tickOffset_ = 0;
    double tickPhaseFraction_ = 0;
    double tickOrient_ = 0;
    std::array<Rect, 4> handleRects_{};
};

} // namespace velloran
