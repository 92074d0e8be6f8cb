// Drawing one leader line. The numbers follow the line's rectangle: the line width is a part of
// its height, the baseline sits the descent above its bottom, and the shift lifts the line
// through the room above the baseline, but never out of the rectangle.
#include "text/tabs/CLVTabLeader.h"

#include "attributes/CLVDashPattern.h"
#include "attributes/CLVMutableArrow.h"
#include "foundation/Angles.h"
#include "model/path/ArrowHeads.h"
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

// The heads' style: filled black with round joins; each leader's drawing takes a copy.
const CLVGraphicStyle &leaderArrowStyle()
{
    static const CLVGraphicStyle style = [] {
        CLVMutableGraphicStyle made;
        made.setDrawsFill(true);
        made.setDrawsLine(false);
        made.setFillColor(Color::gray(0));
        made.setLineJoinStyle(LineJoin::Round);
        return CLVGraphicStyle(made);
    }();
    return style;
}

// Sizes the heads to the room above the baseline and sets what their style draws by form: the
// filled forms fill, the line forms stroke, the bar and the diode at a part of the leader's
// width. The head always sits at the line's end, shortening it.
void sizeLeaderArrow(CLVMutableArrow &arrow, CLVMutableGraphicStyle &style, double room, double heightFraction,
                     double leaderWidth)
{
    const double size = room * 0.5 * heightFraction / std::tan(radiansFromDegrees(180 - arrow.arrowPitchInDegrees()));
    arrow.setArrowOffset(0);
    arrow.setReferenceArrow(kReferenceArrowRelief);
    const auto set = [&](double headSize, bool fill, bool line, double width) {
        if (std::isfinite(headSize))
            arrow.setArrowSize(headSize);
        style.setDrawsFill(fill);
        style.setDrawsLine(line);
        style.setLineWidth(width);
    };
    switch (arrow.arrowForm()) {
    case kArrowFormSolid: case kArrowFormCurved: case kArrowFormPie: case kArrowFormOpenPie: case kArrowFormSwept:
    case kArrowFormSolidFeather: case kArrowFormTailFeather: case kArrowFormBox: case kArrowFormDatum:
    case kArrowFormDiamond:
        set(size, true, false, 1);
        break;
    case kArrowFormDot: case kArrowFormOrigin: case kArrowFormBullseye:
        set(size / 2, true, false, 1);
        break;
    case kArrowFormUpLine: case kArrowFormDownLine: case kArrowFormSlash: case kArrowFormBackSlash:
    case kArrowFormIntegral:
        set(size / 2, false, true, 1);
        break;
    case kArrowFormBar:
        set(size, false, true, 0.8 * leaderWidth);
        break;
    case kArrowFormDiode:
        set(size, true, true, 0.5 * leaderWidth);
        break;
    default:
        break;
    }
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

    // The heads are drawn by a copy of the leader's arrow in a copy of the leaders' style, sized
    // to the room above the baseline; the leader's own arrow is never changed.
    std::optional<CLVMutableArrow> heads;
    CLVMutableGraphicStyle headStyle(leaderArrowStyle());
    if (arrowLeader_ && arrowLeader_->arrowWillDraw()) {
        heads.emplace(*arrowLeader_);
        heads->setUseCurveFillAndStrokeColor(false);
        sizeLeaderArrow(*heads, headStyle, above, arrowHeightFractLeader_, width);
    }

    GraphicsContextScope scope(context);
    if (colorFromTextLeader_) {
        setLeaderDrawingColor(context, textColor, colorModification);
        headStyle.setFillColor(textColor);
        headStyle.setLineColor(textColor);
    } else {
        // The alternate colour takes every other line, starting with the second.
        const bool alternate = useAlternateColorLeader_ && !lineAlternate;
        std::optional<Color> &chosen = alternate ? alternateColorLeader_ : colorLeader_;
        if (!chosen)
            chosen = alternate ? Color::gray(kLeaderLightGray) : Color::gray(0);
        setLeaderDrawingColor(context, *chosen, colorModification);
        headStyle.setFillColor(*chosen);
        headStyle.setLineColor(*chosen);
    }

    BezierPath line;
    line.setLineWidth(width);
    line.setLineCapStyle(LineCap::Round);
    // The line is stroked shortened under the heads; the heads are drawn on the whole line.
    const auto strokeWithHeads = [&](const CLVMutableArrow &sized) {
        CLVMutableArrow arrow(sized);
        arrow.setArrowGraphicStyle(std::make_shared<const CLVGraphicStyle>(headStyle));
        BezierPath shortened = adjustReliefWithPath(arrow, line, headStyle);
        if (dashPatternLeader_)
            dashPatternLeader_->setDashPatternInBezier(shortened);
        context.strokePath(shortened);
        drawArrowsForPath(context, arrow, line, headStyle, colorModification, 0.2);
    };
    if (dashPatternLeader_) {
        // Dashes start at the stop, so that the last dash before the text is the one cut short;
        // the line runs backwards, so the heads change ends.
        line.moveTo({right, lineY});
        line.lineTo({left, lineY});
        if (heads) {
            CLVMutableArrow turned(*heads);
            turned.setArrowAtFrontEnd(heads->arrowAtBackEnd());
            turned.setArrowAtBackEnd(heads->arrowAtFrontEnd());
            strokeWithHeads(turned);
        } else {
            dashPatternLeader_->setDashPatternInBezier(line);
            context.strokePath(line);
        }
    } else if (typeLeader_ == kTabLeaderDots) {
        drawDotsFrom(context, {left, lineY - width / 2}, {right, lineY - width / 2}, width);
    } else if (typeLeader_ == kTabLeaderSolid) {
        line.moveTo({left, lineY});
        line.lineTo({right, lineY});
        if (heads)
            strokeWithHeads(*heads);
        else
            context.strokePath(line);
    }
}

} // namespace velloran
