// The pattern ticker: a ticker whose ticks follow one of the rulers' tick patterns within each
// interval (halves, quarters, tenths, architectural, logarithmic ...), chosen with a knob that
// slides along the first interval from one style's spot to the next. Only the ticks are drawn;
// the line from start to end is its geometry for hits, snapping and knobs.
#pragma once

#include "model/guides/CLVTicker.h"
#include "model/guides/PatternTickerRole.h"
#include "model/ruler/CLVTickPattern.h"

namespace velloran {

inline constexpr char kCLVPatternTickerClassName[] = "CLVPatternTicker";

class CLVPatternTicker : public CLVTicker, public PatternTickerRole {
public:
    CLVPatternTicker();

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override
    {
        return id == PatternTickerRole::kRoleId ? roleAs<PatternTickerRole>(this) : CLVTicker::roleFor(id);
    }

    [[nodiscard]] const CLVTickPattern &tickPatternTicker() const { return pattern_; }
    void setTickPatternTicker(const CLVTickPattern &pattern) { pattern_ = pattern; }
    [[nodiscard]] std::int32_t tickPatternStyle() const override { return pattern_.tickPatternStyle(); }
    void setTickPatternStyle(std::int32_t style) override { pattern_.setTickPatternStyle(style); }

    // Where the style's knob stands, as a fraction of the first interval; and the style whose
    // band holds a fraction.
    [[nodiscard]] double styleSpotFraction() const;
    void setTickStyleWithInterval(double fraction);
    [[nodiscard]] Point tickStyleKnobPoint() const;
    [[nodiscard]] Index tickStyleKnob() const { return CLVTicker::nKnobs() + 1; }
    [[nodiscard]] Index nKnobs() const override { return CLVTicker::nKnobs() + 1; }

    // The ticks, in the style's line width.
    [[nodiscard]] std::optional<BezierPath> bezPathForDrawing() override;
    [[nodiscard]] double resizeTickPhaseFraction() const override { return tickPhaseFraction(); }
    void setResizeTickPhaseFraction(double fraction) override { setTickPhaseFraction(fraction); }

    Rect generateSelectedBounds() override;
    void moveBoundsWithVector(double dx, double dy) override;
    void drawHandlesInView(GraphicViewHost *view) override;
    [[nodiscard]] Index knobUnderPoint(Point point) override;
    [[nodiscard]] bool graphicHitPoint(Point point, double tolerance) override;
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;

    // One line per tick, as a plain list.
    [[nodiscard]] bool acceptsConvertToClass(const CLVGraphicClass &graphicClass) const override;
    [[nodiscard]] GraphicList convertToClass(const CLVGraphicClass &graphicClass) override;

    [[nodiscard]] PlistDictionary propertyListRepresentation() override;
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;

private:
    [[nodiscard]] BezierPath tickStyleKnobPath() const;

    CLVTickPattern pattern_;
    Rect tickStyleRect_{};
};

} // namespace velloran
