// Drawing one leader line. The numbers follow the line's rectangle: the line width is a part of
// its height, the baseline sits the descent above its bottom, and the shift lifts the line
// through the room above the baseline, but never out of the rectangle.
#include "text/tabs/CLVTabLeader.h"

#include "attributes/CLVDashPattern.h"
#include "model/graphic/CLVColorModification.h"
#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"

#include <cmath>

namespace velloran {

namespace {

// The line starts this part of the line height after the text before the tab and ends this
// part before the stop, each less the line width, so that round caps keep clear of the glyphs.
constexpr double kLeaderStartInset = 0.15;
constexpr double kLeaderEndInset = 0.2;
// A descent deeper than half the room is taken as this part of the room instead.
constexpr double kLeaderDeepDescent = 0.2;
constexpr double kLeaderLightGray = 2.0 / 3.0;

void setLeaderDrawingColor(GraphicsContext &context, const Color &color, const CLVColorModification *colorModification)
{
    const std::optional<Color> drawn = colorModification ? colorModification->modifyColor(color) : color;
    context.setColor(graphicsColorFromColor(drawn.value_or(color)));
}

} // namespace

void CLVTabLeader::drawDotsFrom(GraphicsContext &context, Point from, Point to, double diameter)
{
    if (!(to.x > from.x) || !(diameter > 0) || !std::isfinite(diameter))
        return;
    BezierPath dots;
    const double top = from.y - diameter / 2;
    int count = 0;
    for (double x = from.x; x < to.x && count < kMaxLeaderDots; x = from.x + 2 * diameter * ++count)
        dots.appendOval(Rect(x, top, diameter, diameter));
    context.fillPath(dots);
}

void CLVTabLeader::drawLeaderLineInRect(GraphicsContext &context, const Rect &rect, const Color &textColor,
                                        double baselineDecent, bool lineAlternate,
                                        const CLVColorModification *colorModification)
{
    const double x = rect.minX(), y = rect.minY(), w = rect.size.width, h = rect.size.height;
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(w) || !std::isfinite(h) || !(w > 0) || !(h > 0)
        || !std::isfinite(baselineDecent))
        return;
    if (!(weightLeader_ >= kMinimumLeaderWeight))
        weightLeader_ = kMinimumLeaderWeight;
    const double width = weightLeader_ * h;
    const double room = h - width;
    const double descent = baselineDecent > room / 2 ? kLeaderDeepDescent * room : baselineDecent;
    const double above = h - width - (descent - width / 2);
    double lineY = y + h - descent - (std::isfinite(shiftLeader_) ? shiftLeader_ : 0.0) * above;
    if (y + width / 2 > lineY)
        lineY = y + width / 2;
    else if (lineY > y + h - width / 2)
        lineY = y + h - width / 2;
    const double left = x + kLeaderStartInset * h + width;
    const double right = x + w - (kLeaderEndInset * h + width);

    GraphicsContextScope scope(context);
    if (colorFromTextLeader_) {
        setLeaderDrawingColor(context, textColor, colorModification);
    } else {
        // The alternate colour takes every other line, starting with the second.
        const bool alternate = useAlternateColorLeader_ && !lineAlternate;
        std::optional<Color> &chosen = alternate ? alternateColorLeader_ : colorLeader_;
        if (!chosen)
            chosen = alternate ? Color::gray(kLeaderLightGray) : Color::gray(0);
        setLeaderDrawingColor(context, *chosen, colorModification);
    }

    // Arrow heads on leaders wait for the line-ends drawing: the line itself is drawn whole.
    BezierPath line;
    line.setLineWidth(width);
    line.setLineCapStyle(LineCap::Round);
    if (dashPatternLeader_) {
        // Dashes start at the stop, so that the last dash before the text is the one cut short.
        line.moveTo({right, lineY});
        line.lineTo({left, lineY});
        dashPatternLeader_->setDashPatternInBezier(line);
        context.strokePath(line);
    } else if (typeLeader_ == kTabLeaderDots) {
        drawDotsFrom(context, {left, lineY - width / 2}, {right, lineY - width / 2}, width);
    } else if (typeLeader_ == kTabLeaderSolid) {
        line.moveTo({left, lineY});
        line.lineTo({right, lineY});
        context.strokePath(line);
    }
}

} // namespace velloran
