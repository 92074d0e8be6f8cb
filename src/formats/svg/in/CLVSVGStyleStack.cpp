/*
 * Keeps the drawing state of nested SVG elements in six parallel stacks: style, font, dash
 * pattern, dash offset, aspect ratio text and markers. A push copies the top of each, reads the
 * element's attributes over the copies and adds one entry to every stack at the end; popWithError
 * takes one off each. The stacks must stay equally high, and the initial level at the bottom is
 * never popped. Values that do not read are mostly noted through dropFeature and leave the copied
 * value, so one bad property does not stop the element. The methods that take a transform work on
 * copies of a level, so stored entries stay in user units.
 */
#include "formats/svg/in/CLVSVGStyleStack.h"
#include "formats/svg/SvgKeywords.h"

#include "formats/svg/in/SvgColors.h"
#include "formats/svg/in/SvgValues.h"
#include "foundation/ErrorCatalogue.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace velloran {

namespace {

// An opacity that differs from the colour's present alpha by this much or less leaves the colour
// alone. Over an alpha of 1, an opacity of 0.99 changes nothing in the colour, while 0.9 replaces
// the alpha.
constexpr double kSvgAlphaChangeTolerance = 0.02;

// A value whose first four characters are "none" in any case; shorter values are not.
bool startsWithNone(const std::string &value)
{
    if (value.size() < 4)
        return false;
    for (std::size_t i = 0; i < 4; ++i) {
        // Setting bit 0x20 turns an ASCII capital into its small letter: N (0x4E) becomes n
        // (0x6E). Only the prefix is compared, so "none" followed by blanks or other text passes
        // as well.
        const char c = char(value[i] | 0x20);
        if (c != svgkw::kNone[i])
            return false;
    }
    return true;
}

// currentColor, in any case as CSS keywords are.
bool svgIsCurrentColor(std::string_view value)
{
    constexpr std::string_view lower = "currentcolor";
    if (value.size() != lower.size())
        return false;
    for (std::size_t i = 0; i < lower.size(); ++i) {
        // The cast matters: std::tolower is undefined for negative values, which a plain char
        // holds for non-ASCII bytes on many platforms.
        if (char(std::tolower(static_cast<unsigned char>(value[i]))) != lower[i])
            return false;
    }
    return true;
}

// A property's value, unless it is absent or "inherit".
const std::string *givenSvgProperty(const SvgAttributes &properties, std::string_view name)
{
    const std::string *value = svgAttribute(properties, name);
    // Absent and "inherit" both give null, so callers skip the property, which leaves the value
    // copied from the parent level and its inheritance bit as they are.
    return value && *value != svgkw::kInherit ? value : nullptr;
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
    // Written only after a successful parse, so an alpha the caller has preset survives a failure.
    // A value of 150% becomes 1.5 and is held to 1; -0.2 becomes 0.
    alpha = std::clamp(value, 0.0, 1.0);
    return true;
}

} // namespace

// Sets up the bottom level with the initial values of SVG: a black fill, no stroke, butt caps and
// miter joins with a limit of 4. Every stack gets exactly one entry, so the methods that read the
// top always find one. Without a collector from the caller, dropped features are noted in the
// object's own.
CLVSVGStyleStack::CLVSVGStyleStack(const SvgImportContext &context, SvgDroppedFeatures *dropped)
    : context_(context), dropped_(dropped ? dropped : &ownDropped_)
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

// Reads all font properties together first, and only when that fails tries them one by one to find
// the bad ones. It returns true in every case: a font that cannot be read leaves the element with
// the font it had.
bool CLVSVGStyleStack::processFontProperties(SvgTextFont &font, const SvgAttributes &properties,
                                             const SvgDefinitions &definitions, CLVError *error) const
{
    static constexpr std::string_view names[] = {"font",        "font-family",    "font-size", "font-style",
                                                  "font-weight", "text-anchor", "baseline-shift"};
    if (std::none_of(std::begin(names), std::end(names), [&](std::string_view name) { return hasSvgAttribute(properties, name); }))
        return true;
    // The definitions are handed on only when the document defines SVG fonts; otherwise the font
    // reader gets null and has none to look through.
    const SvgDefinitions *fonts = context_.svgFontsDefined > 0 ? &definitions : nullptr;
    const auto read = [&](SvgTextFont &into, const SvgAttributes &from, CLVError *failure) {
        // The shorthand is expanded into a copy of the attributes, so the caller's list stays as
        // written for the later tries.
        if (const std::string *shorthand = svgAttribute(from, "font")) {
            SvgAttributes expanded = from;
            return parseSvgFontShorthand(*shorthand, expanded, failure)
                && processSvgTextFont(into, expanded, context_.pixelFactor, fonts, failure, &context_.fontMapping);
        }
        return processSvgTextFont(into, from, context_.pixelFactor, fonts, failure, &context_.fontMapping);
    };
    (void)error;
    // Work is done on a copy because a failed read may already have changed some fields; the
    // caller's font is replaced only by a complete result.
    SvgTextFont attempt = font;
    CLVError ignored;
    if (read(attempt, properties, &ignored)) {
        font = std::move(attempt);
        return true;
    }
    // One of the font properties does not read: those that do are kept, each failing one is noted
    // and read as not given.
    SvgAttributes kept = properties;
    for (const std::string_view name : names) {
        if (!hasSvgAttribute(kept, name))
            continue;
        // Each property is tried in a list of its own and against the unchanged font, so a failure
        // can only come from that property. For a bad font-size beside a valid font-weight,
        // font-size is noted and removed while font-weight stays for the second full read.
        SvgAttributes alone;
        for (const XmlAttribute &attribute : kept)
            if (attribute.name == name)
                alone.push_back(attribute);
        SvgTextFont probe = font;
        CLVError failure;
        if (!read(probe, alone, &failure)) {
            dropFeature(name);
            kept.erase(std::remove_if(kept.begin(), kept.end(), [&](const XmlAttribute &a) { return a.name == name; }),
                       kept.end());
        }
    }
    // Starts again from the caller's font, as the first attempt may be half changed. Should the
    // remaining properties still fail together, the font stays as it was.
    attempt = font;
    if (read(attempt, kept, &ignored))
        font = std::move(attempt);
    return true;
}

SvgTextFont CLVSVGStyleStack::svgFontWithTransform(const CLVAffineTrans &transform) const
{
    SvgTextFont font = fonts_.back();
    const double factor = transform.transformScalar(1.0);
    // Factors within half a percent of 1 leave the size exactly as stored: 1.004 is ignored, 1.01
    // scales.
    if (std::abs(factor - 1.0) > 0.005)
        font.scaleFontSize(factor);
    return font;
}

SvgTextFont CLVSVGStyleStack::parentSvgFontWithTransform(const CLVAffineTrans &transform) const
{
    // The level below the top is the parent's. With only the initial level on the stack, that
    // level stands in for it.
    SvgTextFont font = fonts_.size() >= 2 ? fonts_[fonts_.size() - 2] : fonts_.back();
    const double factor = transform.transformScalar(1.0);
    if (std::abs(factor - 1.0) > 0.005)
        font.scaleFontSize(factor);
    return font;
}

// Everything is read into local copies before any stack is touched, so a return with false leaves
// all six stacks at their old height and needs no matching pop. After true, the caller owes one
// popWithError.
bool CLVSVGStyleStack::pushWithAttributes(const SvgAttributes &attributes, const SvgDefinitions &definitions,
                                          std::string_view elementName, SvgScratch &scratch, CLVError *error)
{
    CLVSVGGraphicStyle style = styles_.back();
    // The values are the parent's, so every bit starts as inherited, and the readers clear the
    // bits of what this element sets. The clip reference is dropped at the same time, since
    // clip-path does not pass to children in SVG.
    style.setSVGStyleInheritance(kSvgInheritAll);
    style.setSVGStyleClipURI(std::nullopt);
    // A mutable copy, because the parent's pattern is shared and const and must not change with
    // the child's.
    CLVMutableDashPattern dash(*dashes_.back());
    double dashOffset = dashOffsets_.back();
    std::string aspect = aspectRatios_.back();

    // The style attribute's declarations written over the presentation attributes.
    std::optional<SvgAttributes> mergedStyle;
    if (const std::string *styleText = svgAttribute(attributes, svgkw::kStyle)) {
        mergedStyle = attributes;
        // A declaration that does not scan is skipped.
        (void)parseSVGStyleAttribute(*styleText, *mergedStyle, nullptr, dropped_);
        trimSVGAttributeDictionary(*mergedStyle);
    }
    // Elements without a style attribute are read straight from the caller's list; a merged copy
    // exists only when there are declarations to write over it.
    const SvgAttributes &merged = mergedStyle ? *mergedStyle : attributes;

    // The style must be complete before the markers are read, as their context paints are resolved
    // against it further down.
    if (!processGraphicStyle(style, merged, scratch, error))
        return false;
    // display none hides what is under the element; definitions are drawn only through their
    // references, where it does not apply to them.
    static constexpr std::string_view definitionKinds[] = {"symbol", "marker", "pattern", "clipPath", "linearGradient",
                                                           "radialGradient", "mask", "defs"};
    if (const std::string *display = svgAttribute(merged, svgkw::kDisplay);
        display && startsWithNone(*display)
        && std::find(std::begin(definitionKinds), std::end(definitionKinds), elementName) == std::end(definitionKinds))
        style.setSVGDisplayNone();
    // Blend modes are kept for pictures alone; on anything else the graphic keeps its plain paint.
    if (const std::string *blend = svgAttribute(merged, "mix-blend-mode");
        blend && *blend != "normal" && *blend != svgkw::kInherit && elementName != svgkw::kImage)
        dropFeature("mix-blend-mode");
    if (!processDashPattern(dash, dashOffset, merged, style, scratch, error))
        return false;
    // Only the text is kept here; preserveAspectRatioMask parses it when it is asked for.
    if (const std::string *ratio = svgAttribute(merged, svgkw::kPreserveAspectRatio))
        aspect = *ratio;

    // Without marker properties the level shares the parent's marker object. With them it works on
    // a copy, so a marker the element does not name remains the parent's, and the parent's own
    // entry is untouched.
    std::shared_ptr<const CLVSVGMarkerArrow> arrow = arrows_.back();
    if (!definitions.empty()
        && (hasSvgAttribute(merged, "marker-end") || hasSvgAttribute(merged, "marker-start")
            || hasSvgAttribute(merged, "marker-mid"))) {
        auto loaded = std::make_shared<CLVSVGMarkerArrow>(*arrow);
        if (!processArrow(*loaded, merged, definitions, error))
            return false;
        // Replaces context-fill and context-stroke using this element's finished style, which is
        // why it cannot run before processGraphicStyle.
        loaded->resolveContextPaint(style);
        arrow = std::move(loaded);
    }
    SvgTextFont font = fonts_.back();
    if (!processFontProperties(font, merged, definitions, error))
        return false;
    // All six pushes stand together with no early return between them, which keeps the stacks
    // level with each other.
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
    // A value that does not parse, or names a keyword this reader does not know, leaves the
    // property as inherited (or initial) and is noted: the rest of the element is read as usual.
    (void)error;
    // Colours come first because a fill or stroke of currentColor takes the current colour this
    // element itself may set.
    readStyleColors(style, properties);
    // Opacities go before the paints, which take over the alpha present in the style. For
    // fill="red" with fill-opacity="0.5", the inherited colour is first given alpha 0.5, and the
    // red is then parsed with 0.5 as its alpha.
    readStyleOpacities(style, properties);
    if (const std::string *fill = givenSvgProperty(properties, svgkw::kFill))
        readStylePaint(style, *fill, true);
    if (const std::string *stroke = givenSvgProperty(properties, svgkw::kStroke))
        readStylePaint(style, *stroke, false);
    readLineEnds(style, properties);
    readFillRule(style, properties);
    // Has to follow the stroke paint: a width of 0 switches the stroke off, and reading
    // stroke="red" afterwards would switch it on again.
    readLineWidth(style, properties);
    readClipAndVisibility(style, properties);
    readPaintOrder(style, properties);
    // No counterpart in the drawing: the graphic keeps its plain paint.
    // Filters that are drop shadows and masks of plain shapes take their form where the graphic
    // is placed, which notes the others.
    (void)scratch;
    return true;
}

// Reads the background and current colours with a full alpha. A value that parses without yielding
// a colour changes nothing and is not noted.
void CLVSVGStyleStack::readStyleColors(CLVSVGGraphicStyle &style, const SvgAttributes &properties) const
{
    const CLVSupportedColorSpace space = context_.workingRGBSpace;
    if (const std::string *value = givenSvgProperty(properties, "background-color")) {
        std::optional<Color> color;
        CLVError ignored;
        if (!parseSVGColor(*value, color, nullptr, &ignored, 1, space))
            dropFeature("background-color");
        else if (color)
            style.setSVGBackgroundColor(color);
    }
    if (const std::string *value = givenSvgProperty(properties, svgkw::kColor)) {
        std::optional<Color> color;
        CLVError ignored;
        if (!parseSVGColor(*value, color, nullptr, &ignored, 1, space)) {
            dropFeature(svgkw::kColor);
        } else if (color) {
            style.setSVGCurrentColor(color);
            style.clearInheritance(kSvgInheritCurrentColor);
        }
    }
}

// Returns true only when the property was given and could be read; otherwise alpha keeps what the
// caller put in, so callers preset it with the value to fall back on.
bool CLVSVGStyleStack::readStyleAlpha(const SvgAttributes &properties, std::string_view name, double &alpha) const
{
    const std::string *value = givenSvgProperty(properties, name);
    if (!value)
        return false;
    CLVError ignored;
    if (readSvgAlpha(value, alpha, &ignored))
        return true;
    dropFeature(name);
    return false;
}

void CLVSVGStyleStack::readStyleOpacities(CLVSVGGraphicStyle &style, const SvgAttributes &properties) const
{
    // Only presence matters here: these tell whether the element names a paint of its own, which
    // decides below whether opacity is written into the fill and stroke.
    const std::string *fill = givenSvgProperty(properties, svgkw::kFill);
    const std::string *stroke = givenSvgProperty(properties, svgkw::kStroke);
    double fillAlpha = style.fillColor() ? style.fillColor()->alpha : 1;
    if (readStyleAlpha(properties, svgkw::kFillOpacity, fillAlpha)) {
        // Stored exactly as read, while the colour's alpha changes only beyond the tolerance. With
        // 0.99 over an opaque colour, the fill opacity is 0.99 and the colour keeps alpha 1.
        style.setFillOpacity(fillAlpha);
        style.clearInheritance(kSvgInheritFillOpacity);
        if (style.fillColor() && std::abs(fillAlpha - style.fillColor()->alpha) > kSvgAlphaChangeTolerance)
            style.setFillColor(style.fillColor()->withAlpha(fillAlpha));
    }
    double strokeAlpha = style.lineColor() ? style.lineColor()->alpha : 1;
    if (readStyleAlpha(properties, svgkw::kStrokeOpacity, strokeAlpha))
        style.clearInheritance(kSvgInheritStrokeOpacity);
    double opacity = 1;
    if (readStyleAlpha(properties, svgkw::kOpacity, opacity)) {
        strokeAlpha = opacity;
        // A gradient fill takes the opacity through its stops, times any fill-opacity.
        if (fill)
            style.setFillOpacity(opacity * style.fillOpacity());
        // With fill-opacity and opacity both 0.5 on an element that names a fill, the stored fill
        // opacity is by now 0.25, while the colour's alpha is compared with opacity itself and
        // stays 0.5.
        if (fill && style.fillColor() && std::abs(opacity - style.fillColor()->alpha) > kSvgAlphaChangeTolerance) {
            style.setFillColor(style.fillColor()->withAlpha(opacity));
            style.clearInheritance(kSvgInheritFillOpacity);
        }
        if (stroke && style.lineColor() && std::abs(opacity - style.lineColor()->alpha) > kSvgAlphaChangeTolerance) {
            style.setLineColor(style.lineColor()->withAlpha(opacity));
            style.clearInheritance(kSvgInheritStrokeOpacity);
        }
    }
    // Writes the stroke alpha gathered above into the line colour. After a stroke-opacity alone of
    // 0.4 over an opaque line colour, the alpha becomes 0.4 here; if the opacity branch has
    // already set the colour, the difference is zero and nothing happens.
    if (style.lineColor() && std::abs(strokeAlpha - style.lineColor()->alpha) > kSvgAlphaChangeTolerance)
        style.setLineColor(style.lineColor()->withAlpha(strokeAlpha));
}

// fill and stroke: currentColor, none, a colour or a paint server; a paint that does not parse
// changes nothing.
void CLVSVGStyleStack::readStylePaint(CLVSVGGraphicStyle &style, const std::string &value, bool isFill) const
{
    const CLVSupportedColorSpace space = context_.workingRGBSpace;
    const std::uint32_t colorBit = isFill ? kSvgInheritFillColor : kSvgInheritStrokeColor;
    const std::uint32_t drawBit = isFill ? kSvgInheritDrawsFill : kSvgInheritDrawsLine;
    const std::optional<Color> &present = isFill ? style.fillColor() : style.lineColor();
    const auto setDraws = [&](bool flag) { isFill ? style.setDrawsFill(flag) : style.setDrawsLine(flag); };
    const auto setColor = [&](const Color &color) { isFill ? style.setFillColor(color) : style.setLineColor(color); };
    const auto setContext = [&](CLVSVGGraphicStyle::ContextPaint paint) {
        isFill ? style.setSVGFillContextPaint(paint) : style.setSVGStrokeContextPaint(paint);
    };
    // Both bits are cleared so that applySVGGraphicStyle cannot lend a paint from a use element
    // over this one. A stroke may name context-fill and a fill context-stroke, so the kind comes
    // from the value and not from the property being read.
    if (value == "context-fill" || value == "context-stroke") {
        // None until a marker takes the paint of the element it is drawn for.
        setContext(value == "context-fill" ? CLVSVGGraphicStyle::ContextPaint::Fill
                                           : CLVSVGGraphicStyle::ContextPaint::Stroke);
        style.clearInheritance(drawBit);
        style.clearInheritance(colorBit);
        setDraws(false);
        return;
    }
    // Remembered because the context paint is reset before the value is known to parse; the
    // failure branch below puts it back, which keeps a bad paint from changing anything.
    const CLVSVGGraphicStyle::ContextPaint previous = isFill ? style.svgFillContextPaint() : style.svgStrokeContextPaint();
    setContext(CLVSVGGraphicStyle::ContextPaint::None);
    // A paint of its own replaces a paint server the element inherits, fill or stroke alike.
    const auto clearServer = [&] {
        if (isFill)
            style.setSVGStyleURI(std::nullopt);
        else
            style.setSVGStrokeURI(std::nullopt);
    };
    if (svgIsCurrentColor(value)) {
        clearServer();
        setDraws(true);
        if (style.svgCurrentColor()) {
            // The current colour gives only the hue; the alpha already in the style, which may
            // come from this element's opacity, is kept. Without any present colour it is 1.
            setColor(style.svgCurrentColor()->withAlpha(present ? present->alpha : 1));
            style.clearInheritance(colorBit);
        }
        return;
    }
    if (startsWithNone(value)) {
        clearServer();
        // Marks the missing paint as the element's own choice, so a use element's style does not
        // switch it on again. The colour stays in place unused.
        style.clearInheritance(drawBit);
        setDraws(false);
        return;
    }
    // A paint server's reference may name the paint to use in its place after it: none,
    // currentColor or a colour.
    std::string_view server = value;
    std::optional<std::string_view> fallback;
    // Splits the value after the first closing bracket: "url(#a) red" gives the server "url(#a)"
    // and, once trimmed, the fallback "red". With nothing after the bracket there is no fallback
    // at all.
    if (server.starts_with("url(")) {
        const std::size_t close = server.find(')');
        if (close != std::string_view::npos && close + 1 < server.size()) {
            fallback = server.substr(close + 1);
            server = server.substr(0, close + 1);
            while (!fallback->empty() && isSvgWhiteSpace(fallback->front()))
                fallback->remove_prefix(1);
            while (!fallback->empty() && isSvgWhiteSpace(fallback->back()))
                fallback->remove_suffix(1);
        }
    }
    std::optional<Color> color;
    std::string reference;
    CLVError ignored;
    // The present alpha goes in so that a colour picks up the opacity read earlier. On failure,
    // neither the draw flag, the colour, the reference nor the bits have been touched yet, so
    // restoring the context paint undoes the whole attempt.
    if (!parseSVGColor(server, color, &reference, &ignored, present ? present->alpha : 1, space)) {
        setContext(previous);
        dropFeature(isFill ? svgkw::kFill : svgkw::kStroke);
        return;
    }
    std::optional<Color> fallbackColor;
    // A fallback counts only beside a reference. One of none, one that does not parse, and
    // currentColor with no current colour set all end without a fallback colour, and none of them
    // is noted.
    if (!reference.empty() && fallback && !fallback->empty() && !startsWithNone(std::string(*fallback))) {
        if (svgIsCurrentColor(*fallback)) {
            if (style.svgCurrentColor())
                fallbackColor = style.svgCurrentColor()->withAlpha(present ? present->alpha : 1);
        } else if (!parseSVGColor(*fallback, fallbackColor, nullptr, &ignored, present ? present->alpha : 1, space)) {
            fallbackColor = std::nullopt;
        }
    }
    style.clearInheritance(drawBit);
    setDraws(true);
    // A parsed colour wins over the fallback. A reference with neither leaves the colour already
    // in the style, and the fallback flag, set to false below, tells it apart from a named one.
    if (color)
        setColor(*color);
    else if (fallbackColor)
        setColor(*fallbackColor);
    if (isFill) {
        // The reference is stored only when no colour was parsed; a plain colour therefore clears
        // a paint server copied from the parent level. The stroke branch does the same with its
        // own members.
        style.setSVGStyleURI(color || reference.empty() ? std::nullopt : std::optional<std::string>(reference));
        style.setSVGFillHasFallback(fallbackColor.has_value());
    } else {
        style.setSVGStrokeURI(color || reference.empty() ? std::nullopt : std::optional<std::string>(reference));
        style.setSVGStrokeHasFallback(fallbackColor.has_value());
    }
    style.clearInheritance(colorBit);
}

void CLVSVGStyleStack::readLineEnds(CLVSVGGraphicStyle &style, const SvgAttributes &properties) const
{
    // Keywords are compared exactly, case included. One that is not listed keeps the cap copied
    // from the parent level and is noted.
    if (const std::string *value = givenSvgProperty(properties, "stroke-linecap")) {
        if (*value == svgkw::kButt)
            style.setLineCapStyle(LineCap::Butt);
        else if (*value == svgkw::kRound)
            style.setLineCapStyle(LineCap::Round);
        else if (*value == svgkw::kSquare)
            style.setLineCapStyle(LineCap::Square);
        else
            dropFeature("stroke-linecap");
        style.clearInheritance(kSvgInheritLineCap);
    }
    if (const std::string *value = givenSvgProperty(properties, "stroke-linejoin")) {
        // The newer joins have no counterpart in the drawing: both fall back to the miter join.
        if (*value == svgkw::kMiter || *value == "miter-clip" || *value == "arcs")
            style.setLineJoinStyle(LineJoin::Miter);
        else if (*value == svgkw::kRound)
            style.setLineJoinStyle(LineJoin::Round);
        else if (*value == svgkw::kBevel)
            style.setLineJoinStyle(LineJoin::Bevel);
        else
            dropFeature("stroke-linejoin");
        style.clearInheritance(kSvgInheritLineJoin);
    }
}

void CLVSVGStyleStack::readLineWidth(CLVSVGGraphicStyle &style, const SvgAttributes &properties) const
{
    if (const std::string *value = givenSvgProperty(properties, "stroke-miterlimit")) {
        // A limit below one is not a limit SVG allows: the value is ignored like any bad one.
        double limit = 0;
        // The inheritance bit is cleared only on success, so after a bad limit a use element's
        // style can still supply one.
        if (readSVGNumber(*value, limit) && std::isfinite(limit) && limit >= 1) {
            style.setMiterLimit(limit);
            style.clearInheritance(kSvgInheritMiterLimit);
        } else {
            dropFeature("stroke-miterlimit");
        }
    }
    if (const std::string *value = givenSvgProperty(properties, svgkw::kStrokeWidth)) {
        // Percentages are taken of the stored viewport diagonal and lengths are scaled by the
        // pixel factor. A negative or non-finite width is noted and leaves the style untouched.
        double width = style.lineWidth();
        CLVError ignored;
        if (!parseSVGLength(svgkw::kStrokeWidth, value, &percentDiagonal_, width, &ignored, context_.pixelFactor) || width < 0
            || !std::isfinite(width)) {
            dropFeature(svgkw::kStrokeWidth);
        } else {
            style.clearInheritance(kSvgInheritLineWidth);
            // A zero width is expressed by not drawing the line; the width copied from the parent
            // level stays in the style.
            if (width == 0)
                style.setDrawsLine(false);
            else
                style.setLineWidth(width);
        }
    }
}

void CLVSVGStyleStack::readFillRule(CLVSVGGraphicStyle &style, const SvgAttributes &properties) const
{
    std::string_view ruleName = "fill-rule";
    const std::string *rule = givenSvgProperty(properties, ruleName);
    // The style has a single winding rule, so clip-rule is looked at only when fill-rule is absent
    // or "inherit". The name follows the property actually read, so that a bad value is noted
    // under the right one.
    if (!rule) {
        ruleName = svgkw::kClipRule;
        rule = givenSvgProperty(properties, ruleName);
    }
    if (rule) {
        if (*rule == svgkw::kNonzero)
            style.setCLVWindingRule(WindingRule::NonZero);
        else if (*rule == svgkw::kEvenodd)
            style.setCLVWindingRule(WindingRule::EvenOdd);
        else
            dropFeature(ruleName);
        style.clearInheritance(kSvgInheritFillRule);
    }
}

void CLVSVGStyleStack::readClipAndVisibility(CLVSVGGraphicStyle &style, const SvgAttributes &properties) const
{
    // A value of none needs no action, as the push has already removed the clip reference from the
    // copied style.
    if (const std::string *value = givenSvgProperty(properties, svgkw::kClipPathProperty); value && !startsWithNone(*value)) {
        std::string reference;
        CLVError ignored;
        if (parseSVGURLReference(*value, reference, &ignored))
            style.setSVGStyleClipURI(reference);
        else
            dropFeature(svgkw::kClipPathProperty);
    }
    // Only the visibility flag changes here. A child may set visible under a hidden parent, but a
    // level under display none stays hidden, because svgHidden tests both flags.
    if (const std::string *value = givenSvgProperty(properties, "visibility")) {
        if (*value == "visible")
            style.setSVGHidden(false);
        else if (*value == "hidden" || *value == "collapse")
            style.setSVGHidden(true);
        else
            dropFeature("visibility");
    }
}

void CLVSVGStyleStack::readPaintOrder(CLVSVGGraphicStyle &style, const SvgAttributes &properties) const
{
    if (const std::string *value = givenSvgProperty(properties, "paint-order")) {
        // The order of fill and stroke the keywords give, those left out following in their
        // normal order (fill, stroke, markers).
        bool valid = true;
        // The value -1 means the keyword has not been seen; otherwise these hold its place in the
        // list, and position is the next free place.
        int fillAt = -1;
        int strokeAt = -1;
        int position = 0;
        std::size_t at = 0;
        const std::string_view text(*value);
        while (at < text.size()) {
            while (at < text.size() && isSvgWhiteSpace(text[at]))
                ++at;
            std::size_t stop = at;
            while (stop < text.size() && !isSvgWhiteSpace(text[stop]))
                ++stop;
            const std::string_view word = text.substr(at, stop - at);
            at = stop;
            // Happens when only blanks remained at the end of the text.
            if (word.empty())
                break;
            // The keyword normal is accepted only on its own: no counted word before it and
            // nothing but blanks after. It assigns no place, so the defaults below give the usual
            // order.
            if (word == "normal" && position == 0 && text.find_first_not_of(" \t\r\n", stop) == std::string_view::npos)
                continue;
            // A second fill or stroke fails its test, falls through to the last branch and makes
            // the whole value invalid.
            if (word == "fill" && fillAt < 0)
                fillAt = position++;
            else if (word == "stroke" && strokeAt < 0)
                strokeAt = position++;
            else if (word == "markers")
                ++position;
            else
                valid = false;
        }
        if (!valid) {
            dropFeature("paint-order");
        } else {
            // Fill is given a place before stroke, which keeps their normal order when both are
            // left out. For "stroke", stroke has place 0 and fill gets 1, so the stroke goes
            // below; for "fill", fill has 0 and stroke gets 1, so it does not.
            if (fillAt < 0)
                fillAt = position++;
            if (strokeAt < 0)
                strokeAt = position++;
            style.setSVGStrokeBelowFill(strokeAt < fillAt);
        }
    }
}

// Updates the parent's pattern and offset, handed in as copies, with what this element sets, and
// then works out the phase again. It always returns true; a list or offset that does not read is
// noted and the inherited one stays.
bool CLVSVGStyleStack::processDashPattern(CLVMutableDashPattern &dash, double &offset, const SvgAttributes &properties,
                                          const CLVSVGGraphicStyle &style, SvgScratch &scratch, CLVError *error) const
{
    (void)style;
    (void)error;
    // Percentages of dash lengths and offsets are of the viewport's normalised diagonal.
    const double diagonal = percentDiagonal_;
    if (const std::string *value = svgAttribute(properties, "stroke-dasharray")) {
        // Switches dashing off but leaves the copied lengths in the pattern, unlike an empty list,
        // which clears them as well.
        if (startsWithNone(*value)) {
            dash.setDash(false);
        } else if (*value != svgkw::kInherit) {
            std::vector<double> lengths;
            std::size_t count = 0;
            double sum = 0;
            CLVError ignored;
            if (!parseSVGDashArray(*value, lengths, count, diagonal, scratch, sum, &ignored, context_.pixelFactor)) {
                dropFeature("stroke-dasharray");
            } else if (count == 0) {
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
        // Parsed into a separate variable so that a failed or non-finite result cannot spoil the
        // inherited offset.
        double read = offset;
        CLVError ignored;
        if (parseSVGLength("stroke-dashoffset", value, &diagonal, read, &ignored, context_.pixelFactor) && std::isfinite(read))
            offset = read;
        else
            dropFeature("stroke-dashoffset");
    }
    // Done for every element, since a new dash list changes the phase even when the offset is
    // inherited. An offset of 5 is phase 0.5 over a total of 10, but 0.25 over a child's total of
    // 20; this is why the offset has a stack of its own.
    const double sum = dash.totalDashLength();
    if (sum > 0.01 && std::isfinite(offset)) {
        const double ratio = offset / sum;
        // The phase is a fraction of one full pattern, and the floor brings any offset into range:
        // 15 over 10 gives 1.5 and so 0.5, and -2.5 over 10 gives -0.25 and so 0.75.
        const double phase = ratio - std::floor(ratio);
        // A very small negative ratio can round to exactly 1 after the subtraction; that is the
        // start of the pattern again, hence 0.
        dash.setPhaseDash(phase < 1 ? phase : 0);
    } else {
        dash.setPhaseDash(0);
    }
    return true;
}

// Undoes one successful push on all six stacks. The bottom entry of a stack is never removed: a
// pop too many leaves the initial level in place and reports the style error.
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

// Applies the three marker properties to a copy of the parent's markers. Each load returns true
// even for a reference that cannot be used, so a bad marker is noted and does not stop the others.
bool CLVSVGStyleStack::processArrow(CLVSVGMarkerArrow &arrow, const SvgAttributes &properties,
                                    const SvgDefinitions &definitions, CLVError *error) const
{
    (void)error;
    enum class End { Back, Front, Mid };
    const auto load = [&](std::string_view name, End end) {
        const std::string *value = svgAttribute(properties, name);
        // An absent property keeps the marker copied from the parent level, whereas none below
        // takes it away.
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
        CLVError ignored;
        if (!markerFromURLReference(*value, marker, definitions, &ignored)) {
            dropFeature(name);
            return true;
        }
        // The lookup can succeed without giving a marker; that end then stays as inherited and
        // nothing is noted.
        if (marker) {
            if (end == End::Back)
                (void)arrow.loadBackEndFromMarker(*marker);
            else if (end == End::Front)
                (void)arrow.loadFrontEndFromMarker(*marker);
            else
                (void)arrow.loadMidFromMarker(*marker);
        }
        return true;
    };
    // The marker at the end of the path is the arrow's back end here, and the one at the start its
    // front end.
    return load("marker-end", End::Back) && load("marker-start", End::Front) && load("marker-mid", End::Mid);
}

std::shared_ptr<const CLVArrow> CLVSVGStyleStack::svgArrowWithTransform(
    const CLVAffineTrans &transform, double lineWidth, std::shared_ptr<const CLVArrow> *backEndArrow,
    std::vector<std::shared_ptr<CLVGraphic>> *markerGraphics, const BezierPath *hostingPath) const
{
    const CLVSVGMarkerArrow &top = *arrows_.back();
    if (!top.arrowIsOn())
        return CLVArrow::sharedDefaultDefault();
    // The size depends on the transform and line width of the graphic being drawn, so a copy is
    // sized and the stack's entry stays ready for the next graphic.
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
    // The stored width is in the element's own units; only the returned copy carries the scaled
    // one, so calling this repeatedly does not scale twice.
    copy.setLineWidth(transform.transformScalar(copy.lineWidth()));
    // A hidden graphic is kept, drawing neither fill nor stroke, whatever a use would lend it.
    if (copy.svgHidden()) {
        copy.setDrawsFill(false);
        copy.setDrawsLine(false);
        // The merge in applySVGGraphicStyle takes a property only while its bit is set here, so
        // clearing both bits keeps the two draw flags false.
        copy.clearInheritance(kSvgInheritDrawsFill);
        copy.clearInheritance(kSvgInheritDrawsLine);
    }
    return copy;
}

std::optional<CLVSVGGraphicStyle> CLVSVGStyleStack::parentSvgGraphicStyle() const
{
    // The initial level has no parent, so with it alone there is nothing to return.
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
    // Factors of 2 and 8 give the square root of 16, so dashes grow by 4. Rotations, skews and
    // reflections in one axis take the other branch, where the absolute value keeps a negative
    // determinant from giving NaN.
    if (transform.m12 == 0 && transform.m21 == 0 && transform.m11 * transform.m22 > 0)
        scale = std::sqrt(transform.m11 * transform.m22);
    else
        scale = std::sqrt(std::abs(transform.determinant()));
    // A scale this close to 1, or one that is not finite, returns the shared pattern itself
    // without a copy.
    if (std::abs(scale - 1) <= 0.003 || !std::isfinite(scale))
        return top;
    auto scaled = std::make_shared<CLVMutableDashPattern>(*top);
    // Only the lengths need scaling. The phase is stored as a fraction of the whole pattern, so it
    // remains right when all lengths grow by the same factor.
    std::vector<double> lengths = scaled->patternDash();
    for (double &length : lengths)
        length *= scale;
    scaled->setPatternDash(std::move(lengths));
    return std::make_shared<const CLVDashPattern>(*scaled);
}

// Parses the aspect ratio text of the top level on each call. Text that does not read gives the
// default alignment, without an error and without a note.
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
