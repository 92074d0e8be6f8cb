#include "formats/svg/in/CLVSVGStyleStack.h"
#include "formats/svg/SvgKeywords.h"

#include "formats/svg/in/SvgColors.h"
#include "formats/svg/in/SvgValues.h"
#include "foundation/ErrorCatalogue.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

constexpr double kSvgAlphaChangeTolerance = 0.02;

// A value whose first four characters are "none" in any case; shorter values are not.
bool startsWithNone(const std::string &value)
{
    if (value.size() < 4)
        return false;
    for (std::size_t i = 0; i < 4; ++i) {
        const char c = char(value[i] | 0x20);
        if (c != svgkw::kNone[i])
            return false;
    }
    return true;
}

// An opacity as an alpha: a percentage is divided by 100, and the result kept in [0, 1], so that
// "50%" reads as half transparent rather than as an alpha of 50.
bool readSvgAlpha(const std::string *text, double &alpha, CLVError *error)
{
    double value = 0;
    bool percent = false;
    if (!parseSVGOpacity(text, value, percent, error))
        return false;
    if (percent)
        value /= 100.0;
    alpha = std::clamp(value, 0.0, 1.0);
    return true;
}

} // namespace

CLVSVGStyleStack::CLVSVGStyleStack(const SvgImportContext &context) : context_(context)
{
    CLVSVGGraphicStyle initial(context.pixelFactor);
    initial.setDrawsFill(true);
    initial.setDrawsLine(false);
    initial.setFillColor(context.rgbColor(0, 0, 0, 1));
    initial.setLineColor(context.rgbColor(0, 0, 0, 1));
    initial.setCLVWindingRule(WindingRule::NonZero);
    initial.setLineCapStyle(LineCap::Butt);
    initial.setLineJoinStyle(LineJoin::Miter);
    initial.setMiterLimit(4);
    styles_.push_back(std::move(initial));
    dashes_.push_back(std::make_shared<const CLVDashPattern>());
    dashOffsets_.push_back(0);
    aspectRatios_.emplace_back("xMidYMid meet");
    arrows_.push_back(std::make_shared<const CLVSVGMarkerArrow>());
    fonts_.emplace_back();
}

bool CLVSVGStyleStack::processFontProperties(SvgTextFont &font, const SvgAttributes &properties,
                                             const SvgDefinitions &definitions, CLVError *error) const
{
    static constexpr std::string_view names[] = {"font",        "font-family",    "font-size", "font-style",
                                                  "font-weight", "text-anchor", "baseline-shift"};
    if (std::none_of(std::begin(names), std::end(names), [&](std::string_view name) { return hasSvgAttribute(properties, name); }))
        return true;
    const SvgDefinitions *fonts = context_.svgFontsDefined > 0 ? &definitions : nullptr;
    if (const std::string *shorthand = svgAttribute(properties, "font")) {
        SvgAttributes expanded = properties;
        return parseSvgFontShorthand(*shorthand, expanded, error)
            && processSvgTextFont(font, expanded, context_.pixelFactor, fonts, error);
    }
    return processSvgTextFont(font, properties, context_.pixelFactor, fonts, error);
}

SvgTextFont CLVSVGStyleStack::svgFontWithTransform(const CLVAffineTrans &transform) const
{
    SvgTextFont font = fonts_.back();
    const double factor = transform.transformScalar(1.0);
    if (std::abs(factor - 1.0) > 0.005)
        font.scaleFontSize(factor);
    return font;
}

SvgTextFont CLVSVGStyleStack::parentSvgFontWithTransform(const CLVAffineTrans &transform) const
{
    SvgTextFont font = fonts_.size() >= 2 ? fonts_[fonts_.size() - 2] : fonts_.back();
    const double factor = transform.transformScalar(1.0);
    if (std::abs(factor - 1.0) > 0.005)
        font.scaleFontSize(factor);
    return font;
}

bool CLVSVGStyleStack::pushWithAttributes(const SvgAttributes &attributes, const SvgDefinitions &definitions,
                                          SvgScratch &scratch, CLVError *error)
{
    CLVSVGGraphicStyle style = styles_.back();
    style.setSVGStyleInheritance(kSvgInheritAll);
    style.setSVGStyleClipURI(std::nullopt);
    CLVMutableDashPattern dash(*dashes_.back());
    double dashOffset = dashOffsets_.back();
    std::string aspect = aspectRatios_.back();

    // The style attribute's declarations written over the presentation attributes.
    std::optional<SvgAttributes> mergedStyle;
    if (const std::string *styleText = svgAttribute(attributes, svgkw::kStyle)) {
        mergedStyle = attributes;
        if (!parseSVGStyleAttribute(*styleText, *mergedStyle, error))
            return false;
        trimSVGAttributeDictionary(*mergedStyle);
    }
    const SvgAttributes &merged = mergedStyle ? *mergedStyle : attributes;

    if (!processGraphicStyle(style, merged, scratch, error))
        return false;
    if (!processDashPattern(dash, dashOffset, merged, style, scratch, error))
        return false;
    if (const std::string *ratio = svgAttribute(merged, svgkw::kPreserveAspectRatio))
        aspect = *ratio;

    std::shared_ptr<const CLVSVGMarkerArrow> arrow = arrows_.back();
    if (!definitions.empty()
        && (hasSvgAttribute(merged, "marker-end") || hasSvgAttribute(merged, "marker-start")
            || hasSvgAttribute(merged, "marker-mid"))) {
        auto loaded = std::make_shared<CLVSVGMarkerArrow>(*arrow);
        if (!processArrow(*loaded, merged, definitions, error))
            return false;
        arrow = std::move(loaded);
    }
    SvgTextFont font = fonts_.back();
    if (!processFontProperties(font, merged, definitions, error))
        return false;
    styles_.push_back(std::move(style));
    fonts_.push_back(std::move(font));
    dashes_.push_back(std::make_shared<const CLVDashPattern>(dash));
    dashOffsets_.push_back(dashOffset);
    aspectRatios_.push_back(std::move(aspect));
    arrows_.push_back(std::move(arrow));
    return true;
}

bool CLVSVGStyleStack::processGraphicStyle(CLVSVGGraphicStyle &style, const SvgAttributes &properties,
                                           SvgScratch &scratch, CLVError *error) const
{
    const CLVSupportedColorSpace space = context_.workingRGBSpace;
    CLVError colorError;
    bool colorFailed = false;
    if (const std::string *value = svgAttribute(properties, "background-color")) {
        std::optional<Color> color;
        if (!parseSVGColor(*value, color, nullptr, &colorError, 1, space))
            colorFailed = true;
        else if (color)
            style.setSVGBackgroundColor(color);
    }
    if (const std::string *value = svgAttribute(properties, svgkw::kColor)) {
        std::optional<Color> color;
        if (!parseSVGColor(*value, color, nullptr, &colorError, 1, space)) {
            colorFailed = true;
        } else if (color) {
            style.setSVGCurrentColor(color);
            style.clearInheritance(kSvgInheritCurrentColor);
        }
    }
    const std::string *fill = svgAttribute(properties, svgkw::kFill);
    const std::string *stroke = svgAttribute(properties, svgkw::kStroke);
    double fillAlpha = style.fillColor() ? style.fillColor()->alpha : 1;
    if (const std::string *value = svgAttribute(properties, svgkw::kFillOpacity)) {
        if (!readSvgAlpha(value, fillAlpha, error))
            return false;
        style.setFillOpacity(fillAlpha);
        style.clearInheritance(kSvgInheritFillOpacity);
        if (style.fillColor() && std::abs(fillAlpha - style.fillColor()->alpha) > kSvgAlphaChangeTolerance)
            style.setFillColor(style.fillColor()->withAlpha(fillAlpha));
    }
    double strokeAlpha = style.lineColor() ? style.lineColor()->alpha : 1;
    if (const std::string *value = svgAttribute(properties, svgkw::kStrokeOpacity)) {
        if (!readSvgAlpha(value, strokeAlpha, error))
            return false;
        style.clearInheritance(kSvgInheritStrokeOpacity);
    }
    if (const std::string *value = svgAttribute(properties, svgkw::kOpacity)) {
        double opacity = 1;
        if (!readSvgAlpha(value, opacity, error))
            return false;
        strokeAlpha = opacity;
        // A gradient fill takes the opacity through its stops, times any fill-opacity.
        if (fill)
            style.setFillOpacity(opacity * style.fillOpacity());
        if (fill && style.fillColor() && std::abs(opacity - style.fillColor()->alpha) > kSvgAlphaChangeTolerance) {
            style.setFillColor(style.fillColor()->withAlpha(opacity));
            style.clearInheritance(kSvgInheritFillOpacity);
        }
        if (stroke && style.lineColor() && std::abs(opacity - style.lineColor()->alpha) > kSvgAlphaChangeTolerance) {
            style.setLineColor(style.lineColor()->withAlpha(opacity));
            style.clearInheritance(kSvgInheritStrokeOpacity);
        }
    }
    if (style.lineColor() && std::abs(strokeAlpha - style.lineColor()->alpha) > kSvgAlphaChangeTolerance)
        style.setLineColor(style.lineColor()->withAlpha(strokeAlpha));
    if (colorFailed) {
        if (error && error->isNull())
            *error = colorError;
        return false;
    }

    // fill and stroke: currentColor, none, a colour or a paint server.
    const auto readPaint = [&](const std::string &value, bool isFill) {
        const std::uint32_t colorBit = isFill ? kSvgInheritFillColor : kSvgInheritStrokeColor;
        const std::uint32_t drawBit = isFill ? kSvgInheritDrawsFill : kSvgInheritDrawsLine;
        const std::optional<Color> &present = isFill ? style.fillColor() : style.lineColor();
        const auto setDraws = [&](bool flag) { isFill ? style.setDrawsFill(flag) : style.setDrawsLine(flag); };
        const auto setColor = [&](const Color &color) { isFill ? style.setFillColor(color) : style.setLineColor(color); };
        if (value == svgkw::kCurrentColor) {
            setDraws(true);
            if (style.svgCurrentColor()) {
                setColor(style.svgCurrentColor()->withAlpha(present ? present->alpha : 1));
                style.clearInheritance(colorBit);
            }
            return true;
        }
        style.clearInheritance(drawBit);
        if (startsWithNone(value)) {
            setDraws(false);
            return true;
        }
        setDraws(true);
        std::optional<Color> color;
        std::string reference;
        const bool parsed = parseSVGColor(value, color, &reference, error, present ? present->alpha : 1, space);
        if (parsed && color)
            setColor(*color);
        else if (parsed && !reference.empty() && isFill)
            style.setSVGStyleURI(reference);
        style.clearInheritance(colorBit);
        return parsed;
    };
    if (fill && !readPaint(*fill, true))
        return false;
    if (stroke && !readPaint(*stroke, false))
        return false;

    if (const std::string *value = svgAttribute(properties, "stroke-linecap")) {
        if (*value == svgkw::kButt)
            style.setLineCapStyle(LineCap::Butt);
        else if (*value == svgkw::kRound)
            style.setLineCapStyle(LineCap::Round);
        else if (*value == svgkw::kSquare)
            style.setLineCapStyle(LineCap::Square);
        else if (*value != svgkw::kInherit)
            return setSVGStyleError(error);
        if (*value != svgkw::kInherit)
            style.clearInheritance(kSvgInheritLineCap);
    }
    if (const std::string *value = svgAttribute(properties, "stroke-linejoin")) {
        if (*value == svgkw::kMiter)
            style.setLineJoinStyle(LineJoin::Miter);
        else if (*value == svgkw::kRound)
            style.setLineJoinStyle(LineJoin::Round);
        else if (*value == svgkw::kBevel)
            style.setLineJoinStyle(LineJoin::Bevel);
        else if (*value != svgkw::kInherit)
            return setSVGStyleError(error);
        if (*value != svgkw::kInherit)
            style.clearInheritance(kSvgInheritLineJoin);
    }
    const std::string *rule = svgAttribute(properties, "fill-rule");
    if (!rule)
        rule = svgAttribute(properties, svgkw::kClipRule);
    if (rule) {
        if (*rule == svgkw::kNonzero)
            style.setCLVWindingRule(WindingRule::NonZero);
        else if (*rule == svgkw::kEvenodd)
            style.setCLVWindingRule(WindingRule::EvenOdd);
        else if (*rule != svgkw::kInherit)
            return setSVGStyleError(error);
        if (*rule != svgkw::kInherit)
            style.clearInheritance(kSvgInheritFillRule);
    }
    if (const std::string *value = svgAttribute(properties, "stroke-miterlimit"); value && *value != svgkw::kInherit) {
        style.clearInheritance(kSvgInheritMiterLimit);
        double limit = 0;
        if (!readSVGNumber(*value, limit))
            return setSVGGeometryError(error);
        style.setMiterLimit(limit < 1 ? 10 : limit);
    }
    if (const std::string *value = svgAttribute(properties, svgkw::kStrokeWidth); value && *value != svgkw::kInherit) {
        style.clearInheritance(kSvgInheritLineWidth);
        double width = style.lineWidth();
        if (!parseSVGLength(svgkw::kStrokeWidth, value, &percentDiagonal_, width, error, context_.pixelFactor))
            return false;
        if (width < 0)
            return setSVGStyleError(error);
        if (width == 0)
            style.setDrawsLine(false);
        else
            style.setLineWidth(width);
    }
    if (const std::string *value = svgAttribute(properties, svgkw::kClipPathProperty);
        value && !startsWithNone(*value) && *value != svgkw::kInherit) {
        std::string reference;
        if (!parseSVGURLReference(*value, reference, error))
            return false;
        style.setSVGStyleClipURI(reference);
    }
    if (const std::string *value = svgAttribute(properties, svgkw::kDisplay); value && startsWithNone(*value)) {
        style.setDrawsFill(false);
        style.setDrawsLine(false);
    }
    (void)scratch;
    return true;
}

bool CLVSVGStyleStack::processDashPattern(CLVMutableDashPattern &dash, double &offset, const SvgAttributes &properties,
                                          const CLVSVGGraphicStyle &style, SvgScratch &scratch, CLVError *error) const
{
    (void)style;
    // Percentages of dash lengths and offsets are of the viewport's normalised diagonal.
    const double diagonal = percentDiagonal_;
    if (const std::string *value = svgAttribute(properties, "stroke-dasharray")) {
        if (startsWithNone(*value)) {
            dash.setDash(false);
        } else if (*value != svgkw::kInherit) {
            std::vector<double> lengths;
            std::size_t count = 0;
            double sum = 0;
            const bool errorWasNull = error && error->isNull();
            if (!parseSVGDashArray(*value, lengths, count, diagonal, scratch, sum, error, context_.pixelFactor)) {
                nameRefusedSVGValue(error, errorWasNull, "stroke-dasharray", *value);
                return false;
            }
            if (count == 0) {
                dash.setDash(false);
                dash.setPatternDash({});
                dash.setCountDash(0);
            } else {
                dash.setDash(true);
                dash.setPatternDash(std::move(lengths));
                dash.setCountDash(Index(count));
            }
        }
    }
    if (const std::string *value = svgAttribute(properties, "stroke-dashoffset"); value && *value != svgkw::kInherit) {
        if (!parseSVGLength("stroke-dashoffset", value, &diagonal, offset, error, context_.pixelFactor))
            return false;
    }
    const double sum = dash.totalDashLength();
    if (sum > 0.01 && std::isfinite(offset)) {
        const double ratio = offset / sum;
        const double phase = ratio - std::floor(ratio);
        dash.setPhaseDash(phase < 1 ? phase : 0);
    } else {
        dash.setPhaseDash(0);
    }
    return true;
}

bool CLVSVGStyleStack::popWithError(CLVError *error)
{
    bool ok = true;
    const auto popOne = [&](auto &stack) {
        if (stack.size() >= 2)
            stack.pop_back();
        else
            ok = false;
    };
    popOne(styles_);
    popOne(dashes_);
    popOne(dashOffsets_);
    popOne(aspectRatios_);
    popOne(arrows_);
    popOne(fonts_);
    return ok || setSVGStyleError(error);
}

bool CLVSVGStyleStack::processArrow(CLVSVGMarkerArrow &arrow, const SvgAttributes &properties,
                                    const SvgDefinitions &definitions, CLVError *error) const
{
    enum class End { Back, Front, Mid };
    const auto load = [&](std::string_view name, End end) {
        const std::string *value = svgAttribute(properties, name);
        if (!value)
            return true;
        if (startsWithNone(*value)) {
            if (end == End::Back)
                arrow.setArrowAtBackEnd(false);
            else if (end == End::Front)
                arrow.setArrowAtFrontEnd(false);
            else
                arrow.clearMid();
            return true;
        }
        std::shared_ptr<const CLVSVGMarker> marker;
        if (!markerFromURLReference(*value, marker, definitions, error))
            return false;
        if (marker) {
            if (end == End::Back)
                (void)arrow.loadBackEndFromMarker(*marker, context_.pixelFactor);
            else if (end == End::Front)
                (void)arrow.loadFrontEndFromMarker(*marker, context_.pixelFactor);
            else
                (void)arrow.loadMidFromMarker(*marker);
        }
        return true;
    };
    return load("marker-end", End::Back) && load("marker-start", End::Front) && load("marker-mid", End::Mid);
}

std::shared_ptr<const CLVArrow> CLVSVGStyleStack::svgArrowWithTransform(
    const CLVAffineTrans &transform, double lineWidth, std::shared_ptr<const CLVArrow> *backEndArrow,
    std::vector<std::shared_ptr<CLVGraphic>> *markerGraphics, const BezierPath *hostingPath) const
{
    const CLVSVGMarkerArrow &top = *arrows_.back();
    if (!top.arrowIsOn())
        return CLVArrow::sharedDefaultDefault();
    CLVSVGMarkerArrow sized = top;
    sized.sizeWithTransform(transform, lineWidth, context_.pixelFactor, backEndArrow, markerGraphics, hostingPath);
    sized.arrow().setReferenceArrow(kReferenceArrowOffset);
    return sized.arrow().arrow();
}

std::optional<CLVSVGGraphicStyle> CLVSVGStyleStack::svgGraphicStyleWithTransform(const CLVAffineTrans &transform) const
{
    if (styles_.empty())
        return std::nullopt;
    CLVSVGGraphicStyle copy = styles_.back();
    copy.setLineWidth(transform.transformScalar(copy.lineWidth()));
    return copy;
}

std::optional<CLVSVGGraphicStyle> CLVSVGStyleStack::parentSvgGraphicStyle() const
{
    if (styles_.size() < 2)
        return std::nullopt;
    return styles_[styles_.size() - 2];
}

std::shared_ptr<const CLVDashPattern> CLVSVGStyleStack::svgDashPatternWithTransform(const CLVAffineTrans &transform) const
{
    const std::shared_ptr<const CLVDashPattern> &top = dashes_.back();
    // Plain scalings scale dashes by the geometric mean of their factors; any other transform by
    // the square root of its area factor.
    double scale = 1;
    if (transform.m12 == 0 && transform.m21 == 0 && transform.m11 * transform.m22 > 0)
        scale = std::sqrt(transform.m11 * transform.m22);
    else
        scale = std::sqrt(std::abs(transform.determinant()));
    if (std::abs(scale - 1) <= 0.003 || !std::isfinite(scale))
        return top;
    auto scaled = std::make_shared<CLVMutableDashPattern>(*top);
    std::vector<double> lengths = scaled->patternDash();
    for (double &length : lengths)
        length *= scale;
    scaled->setPatternDash(std::move(lengths));
    return std::make_shared<const CLVDashPattern>(*scaled);
}

std::uint32_t CLVSVGStyleStack::preserveAspectRatioMask() const
{
    if (aspectRatios_.empty())
        return kSvgAlignDefault;
    std::uint32_t mask = kSvgAlignDefault;
    CLVError ignored;
    if (!parseSVGPreserveAspectRatio(&aspectRatios_.back(), mask, &ignored))
        return kSvgAlignDefault;
    return mask;
}

} // namespace velloran
