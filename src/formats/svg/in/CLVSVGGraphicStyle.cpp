/*
 * Builds SVG styles and merges the style of a use element into the style of what it draws. The
 * inheritance flags steer the merge: a property moves over when its bit is set here and clear in
 * the context, and its bit is then cleared here. Colour and opacity have separate bits but share
 * one colour value, so alphas are settled before colours are replaced and written back last.
 */
#include "formats/svg/in/CLVSVGGraphicStyle.h"

#include <cmath>

namespace velloran {

namespace {

// Alphas that differ by no more than this count as equal, so the colour is not rebuilt.
constexpr double kSvgAlphaKeepTolerance = 2e-4;

} // namespace

CLVSVGGraphicStyle::CLVSVGGraphicStyle(double pixelFactor)
{
    setLineWidth(pixelFactor);
}

// The unnamed bool only gives this private constructor a signature of its own; fromGraphicStyle is
// its one caller.
CLVSVGGraphicStyle::CLVSVGGraphicStyle(const CLVGraphicStyle &style, bool) : CLVMutableGraphicStyle(style) {}

CLVSVGGraphicStyle CLVSVGGraphicStyle::fromGraphicStyle(const CLVGraphicStyle &style)
{
    // A plain style keeps the member defaults set here, so it counts as inheriting everything.
    CLVSVGGraphicStyle copy(style, true);
    if (const auto *svg = CLVSVGGraphicStyle::of(&style)) {
        copy.inheritance_ = svg->inheritance_;
        copy.styleURI_ = svg->styleURI_;
        copy.strokeURI_ = svg->strokeURI_;
        copy.fillFallback_ = svg->fillFallback_;
        copy.strokeFallback_ = svg->strokeFallback_;
        copy.clipURI_ = svg->clipURI_;
        copy.currentColor_ = svg->currentColor_;
        copy.fillOpacity_ = svg->fillOpacity_;
        copy.hidden_ = svg->hidden_;
        copy.displayNone_ = svg->displayNone_;
        copy.strokeBelowFill_ = svg->strokeBelowFill_;
        copy.fillContext_ = svg->fillContext_;
        copy.strokeContext_ = svg->strokeContext_;
    }
    return copy;
}

void CLVSVGGraphicStyle::applySVGGraphicStyle(const CLVSVGGraphicStyle &context)
{
    styleURI_ = context.styleURI_;
    fillFallback_ = context.fillFallback_;
    if (inherits(kSvgInheritStrokeColor) && !context.inherits(kSvgInheritStrokeColor)) {
        strokeURI_ = context.strokeURI_;
        strokeFallback_ = context.strokeFallback_;
    }
    // Bits are cleared in a local copy while the members are still being compared, and stored once
    // at the end. A property taken from one context then counts as set, so a second call does not
    // take it again.
    std::uint32_t flags = inheritance_;
    const auto takes = [&](std::uint32_t bit) { return (flags & bit) && !(context.inheritance_ & bit); };
    if (takes(kSvgInheritDrawsFill)) {
        setDrawsFill(context.drawsFill());
        flags &= ~kSvgInheritDrawsFill;
    }
    if (takes(kSvgInheritDrawsLine)) {
        setDrawsLine(context.drawsLine());
        flags &= ~kSvgInheritDrawsLine;
    }
    if (takes(kSvgInheritLineWidth)) {
        setLineWidth(context.lineWidth());
        flags &= ~kSvgInheritLineWidth;
    }
    if (takes(kSvgInheritLineCap)) {
        setLineCapStyle(context.lineCapStyle());
        flags &= ~kSvgInheritLineCap;
    }
    if (takes(kSvgInheritLineJoin)) {
        setLineJoinStyle(context.lineJoinStyle());
        flags &= ~kSvgInheritLineJoin;
    }
    if (takes(kSvgInheritMiterLimit)) {
        setMiterLimit(context.miterLimit());
        flags &= ~kSvgInheritMiterLimit;
    }
    if (takes(kSvgInheritFillRule)) {
        setCLVWindingRule(context.clvWindingRule());
        flags &= ~kSvgInheritFillRule;
    }
    // The wanted alpha is picked before the colour is replaced, because a colour taken from the
    // context brings its own alpha. With an own fill-opacity of 0.5 and an inherited colour, a
    // context red of alpha 1 is taken first and then set back to 0.5 below.
    double fillAlpha = fillColor() ? fillColor()->alpha : 1;
    if (takes(kSvgInheritFillOpacity)) {
        fillAlpha = context.fillColor() ? context.fillColor()->alpha : 1;
        flags &= ~kSvgInheritFillOpacity;
    }
    double strokeAlpha = lineColor() ? lineColor()->alpha : 1;
    if (takes(kSvgInheritStrokeOpacity)) {
        strokeAlpha = context.lineColor() ? context.lineColor()->alpha : 1;
        flags &= ~kSvgInheritStrokeOpacity;
    }
    if (takes(kSvgInheritStrokeColor)) {
        setLineColor(context.lineColor());
        flags &= ~kSvgInheritStrokeColor;
    }
    if (takes(kSvgInheritFillColor)) {
        setFillColor(context.fillColor());
        flags &= ~kSvgInheritFillColor;
    }
    if (fillColor() && std::abs(fillColor()->alpha - fillAlpha) > kSvgAlphaKeepTolerance)
        setFillColor(fillColor()->withAlpha(fillAlpha));
    if (lineColor() && std::abs(lineColor()->alpha - strokeAlpha) > kSvgAlphaKeepTolerance)
        setLineColor(lineColor()->withAlpha(strokeAlpha));
    inheritance_ = flags;
}

} // namespace velloran
