/*
 * Recognises filters that amount to one drop shadow and turns them into the drawing's own shadow.
 * A filter's primitives or a drop-shadow() function are first reduced to an SvgDropShadow (offset,
 * deviation, colour) in user space, and svgShadowOf then carries that through the element's
 * transform. Recognition is strict: a step or value that does not fit the pattern gives no shadow
 * at all rather than an approximate one. The functions keep no state between calls.
 */
#include "formats/svg/in/SvgFilters.h"

#include "attributes/CLVShadow.h"
#include "formats/svg/in/SvgColors.h"
#include "formats/svg/in/SvgValues.h"

#include <algorithm>
#include <cmath>
#include <locale>
#include <numbers>
#include <sstream>

namespace velloran {

namespace {

// A missing, unreadable or non-finite value gives the fallback; the parser's error is dropped, so
// a bad number here does not stop the import.
double svgFilterNumber(const SvgAttributes &attributes, std::string_view name, double fallback,
                       const SvgImportContext &context)
{
    const std::string *text = svgAttribute(attributes, name);
    double value = fallback;
    CLVError unread;
    if (text && parseSVGLength(text, nullptr, value, &unread, context.pixelFactor) && std::isfinite(value))
        return value;
    return fallback;
}

// Commas count as spaces, so "3,4" and "3 4" both give {3, 4}. Reading stops at the first thing
// that is no number and keeps what came before. A null text gives an empty list, which callers
// treat as an absent attribute.
std::vector<double> svgFilterNumbers(const std::string *text)
{
    std::vector<double> numbers;
    if (!text)
        return numbers;
    std::string spaced = *text;
    for (char &c : spaced)
        if (c == ',')
            c = ' ';
    std::istringstream in(spaced);
    // The classic locale keeps the point as the decimal sign whatever the user's settings are.
    in.imbue(std::locale::classic());
    double value = 0;
    while (in >> value)
        numbers.push_back(value);
    return numbers;
}

// Black at full opacity when neither attribute is given. None when the colour does not read or
// yields no colour, or when the opacity is not a single number.
std::optional<Color> svgFilterColor(const SvgAttributes &attributes, std::string_view colorName,
                                    std::string_view opacityName, const SvgImportContext &context)
{
    double opacity = 1;
    if (const std::string *text = svgAttribute(attributes, opacityName)) {
        const std::vector<double> numbers = svgFilterNumbers(text);
        if (numbers.size() != 1)
            return std::nullopt;
        opacity = std::clamp(numbers.front(), 0.0, 1.0);
    }
    std::optional<Color> color = Color::srgb(0, 0, 0);
    if (const std::string *text = svgAttribute(attributes, colorName)) {
        CLVError unread;
        std::string reference;
        if (!parseSVGColor(*text, color, &reference, &unread, 1, context.workingRGBSpace) || !color)
            return std::nullopt;
    }
    // The colour's own alpha and the opacity multiply: 0.5 and 0.5 give 0.25.
    return color->withAlpha(color->alpha * opacity);
}

// The input a primitive names, "" for the result before it.
std::string svgFilterInput(const SvgAttributes &attributes, std::string_view name = "in")
{
    const std::string *text = svgAttribute(attributes, name);
    return text ? *text : std::string();
}

// True when a step works on the shadow built so far, either by naming no input or by naming the
// last step's result. If that step had no name, only an empty input passes.
bool svgNamesShadow(const std::string &input, const std::string &shadowResult)
{
    return input.empty() || input == shadowResult;
}

} // namespace

std::optional<SvgDropShadow> svgDropShadowOfPrimitives(const std::vector<SvgFilterPrimitive> &primitives,
                                                       const SvgImportContext &context)
{
    if (primitives.size() == 1 && primitives.front().name == "feDropShadow") {
        const SvgAttributes &a = primitives.front().attributes;
        const std::string input = svgFilterInput(a);
        if (!input.empty() && input != "SourceGraphic")
            return std::nullopt;
        const std::vector<double> deviation = svgFilterNumbers(svgAttribute(a, "stdDeviation"));
        const std::optional<Color> color = svgFilterColor(a, "flood-color", "flood-opacity", context);
        // A shadow has one deviation for both axes, so a pair such as "3 3" is accepted and "3 5"
        // is not.
        if (!color || deviation.size() > 2 || (deviation.size() == 2 && deviation[0] != deviation[1]))
            return std::nullopt;
        SvgDropShadow shadow;
        shadow.offset = {svgFilterNumber(a, "dx", 2, context), svgFilterNumber(a, "dy", 2, context)};
        shadow.deviation = deviation.empty() ? 2 * context.pixelFactor : deviation.front() * context.pixelFactor;
        shadow.color = *color;
        return shadow;
    }
    // The shadow's steps, each taking the result before it (or the one it names).
    SvgDropShadow shadow;
    // The name of the last step that changed the shadow, empty when it gave none; later steps are
    // checked against it.
    std::string result;
    bool blurred = false;
    bool merged = false;
    std::optional<Color> flood;
    std::string floodResult;
    std::vector<std::string> mergeInputs;
    // Example at a pixel factor of 1: a blur of SourceAlpha with deviation 3 named "b", an offset
    // of "b" by 4, 4 named "o", then a merge of "o" and SourceGraphic give deviation 3 and offset
    // (4, 4).
    for (const SvgFilterPrimitive &primitive : primitives) {
        const SvgAttributes &a = primitive.attributes;
        const std::string input = svgFilterInput(a);
        // The merge has to be the end of the chain, as anything after it would work on the shadow
        // and the graphic together.
        if (merged && primitive.name != "feMergeNode")
            return std::nullopt;
        if (primitive.name == "feGaussianBlur") {
            // One blur only, and of the graphic itself: by name, or by naming no input while no
            // named step has come before.
            if (blurred || (input != "SourceAlpha" && input != "SourceGraphic" && !(input.empty() && result.empty())))
                return std::nullopt;
            const std::vector<double> deviation = svgFilterNumbers(svgAttribute(a, "stdDeviation"));
            // The negated comparison turns away NaN as well as negative values; 0 passes and makes
            // a sharp shadow.
            if (deviation.empty() || deviation.size() > 2 || (deviation.size() == 2 && deviation[0] != deviation[1])
                || !(deviation.front() >= 0))
                return std::nullopt;
            shadow.deviation = deviation.front() * context.pixelFactor;
            blurred = true;
        } else if (primitive.name == "feOffset") {
            if (!svgNamesShadow(input, result))
                return std::nullopt;
            // Offsets add up: dx 2 followed by dx 3 moves the shadow by 5.
            shadow.offset = shadow.offset + Point{svgFilterNumber(a, "dx", 0, context), svgFilterNumber(a, "dy", 0, context)};
        } else if (primitive.name == "feColorMatrix") {
            // Only a matrix that paints one colour at the input's alpha (times a factor) tints.
            const std::string *type = svgAttribute(a, "type");
            const std::vector<double> m = svgFilterNumbers(svgAttribute(a, "values"));
            if (!svgNamesShadow(input, result) || (type && *type != "matrix") || m.size() != 20)
                return std::nullopt;
            // These are the coefficients of red, green and blue in all four rows, and the constant
            // of the alpha row. Were one of them not 0, the result would depend on the graphic's
            // colours or paint outside its shape.
            for (const int i : {0, 1, 2, 5, 6, 7, 10, 11, 12, 15, 16, 17, 19})
                if (std::abs(m[std::size_t(i)]) > 1e-9)
                    return std::nullopt;
            // Each colour channel is its row's alpha coefficient times alpha plus its constant:
            // with the source alpha at 1 under the shape, the colour is their sum.
            const auto channel = [&](int row) { return std::clamp(m[std::size_t(row * 5 + 3)] + m[std::size_t(row * 5 + 4)], 0.0, 1.0); };
            // With 1 at index 4, 0.5 at index 18 and 0 elsewhere, red is 0 + 1, green and blue are
            // 0 and alpha is 0.5: a half-opaque red.
            shadow.color = Color::srgb(channel(0), channel(1), channel(2), std::clamp(m[18], 0.0, 1.0));
        } else if (primitive.name == "feFlood") {
            flood = svgFilterColor(a, "flood-color", "flood-opacity", context);
            if (!flood)
                return std::nullopt;
            const std::string *named = svgAttribute(a, "result");
            floodResult = named ? *named : std::string();
            // A flood is not a step of the shadow, so result must go on naming the shadow for the
            // feComposite that follows.
            continue;
        } else if (primitive.name == "feComposite") {
            // The flood kept where the shadow is: the shadow in the flood's colour.
            const std::string *op = svgAttribute(a, "operator");
            const std::string second = svgFilterInput(a, "in2");
            if (!flood || !op || *op != "in")
                return std::nullopt;
            const bool floodFirst = input.empty() || input == floodResult;
            if (!floodFirst || !(second == result || (second.empty() && result.empty())))
                return std::nullopt;
            shadow.color = *flood;
            // The flood is used up: another feComposite needs a new one, and a flood still held at
            // the end rejects the chain.
            flood.reset();
        } else if (primitive.name == "feMerge") {
            merged = true;
            continue;
        } else if (primitive.name == "feMergeNode") {
            if (!merged)
                return std::nullopt;
            mergeInputs.push_back(input);
            continue;
        } else {
            return std::nullopt;
        }
        // Reached only by steps that changed the shadow; feFlood, feMerge and feMergeNode have
        // gone on to the next primitive before this.
        const std::string *named = svgAttribute(a, "result");
        result = named ? *named : std::string();
    }
    // Merged: the shadow first (a node naming no input takes the result before the merge), then
    // the graphic over it.
    if (!blurred || flood || !merged || mergeInputs.size() != 2 || mergeInputs[1] != "SourceGraphic"
        || !svgNamesShadow(mergeInputs[0], result))
        return std::nullopt;
    return shadow;
}

// "drop-shadow(2px 3px 4px red)" gives the lengths 2, 3 and 4 at a pixel factor of 1, hence offset
// (2, 3), deviation 2 and red. Without a colour the shadow is black.
std::optional<SvgDropShadow> svgDropShadowFunction(std::string_view value, const SvgImportContext &context)
{
    constexpr std::string_view head = "drop-shadow(";
    while (!value.empty() && isSvgWhiteSpace(value.front()))
        value.remove_prefix(1);
    while (!value.empty() && isSvgWhiteSpace(value.back()))
        value.remove_suffix(1);
    if (!value.starts_with(head) || !value.ends_with(")"))
        return std::nullopt;
    // The head ends in "(", so the closing ")" is always a character after it and the subtraction
    // cannot go below 0.
    std::string_view inside = value.substr(head.size(), value.size() - head.size() - 1);
    // The colour may be a function with spaces of its own: split the lengths off the front.
    std::vector<double> lengths;
    std::optional<Color> color;
    while (!inside.empty()) {
        while (!inside.empty() && isSvgWhiteSpace(inside.front()))
            inside.remove_prefix(1);
        if (inside.empty())
            break;
        const bool number = inside.front() == '-' || inside.front() == '.' || (inside.front() >= '0' && inside.front() <= '9');
        if (number && !color) {
            std::size_t end = 0;
            while (end < inside.size() && !isSvgWhiteSpace(inside[end]))
                ++end;
            const std::string text(inside.substr(0, end));
            double length = 0;
            CLVError unread;
            if (!parseSVGLength(&text, nullptr, length, &unread, context.pixelFactor))
                return std::nullopt;
            lengths.push_back(length);
            inside.remove_prefix(end);
            continue;
        }
        if (color)
            return std::nullopt;
        // The colour runs to the end, or to where the lengths go on after it.
        std::size_t end = inside.find(')');
        end = end == std::string_view::npos ? inside.find(' ') : end + 1;
        // end may be npos when the colour is the last thing inside, so it is cut to the size here
        // and again below, where remove_prefix must not go past the end.
        const std::string text(inside.substr(0, std::min(end, inside.size())));
        CLVError unread;
        std::string reference;
        std::optional<Color> parsed;
        if (!parseSVGColor(text, parsed, &reference, &unread, 1, context.workingRGBSpace) || !parsed)
            return std::nullopt;
        color = parsed;
        inside.remove_prefix(std::min(end, inside.size()));
    }
    if (lengths.size() < 2 || lengths.size() > 3)
        return std::nullopt;
    SvgDropShadow shadow;
    shadow.offset = {lengths[0], lengths[1]};
    // The lengths already carry the pixel factor, so only the halving is left to do; a negative
    // blur counts as 0.
    shadow.deviation = lengths.size() == 3 ? std::max(0.0, lengths[2]) / 2 : 0;
    shadow.color = color.value_or(Color::srgb(0, 0, 0));
    return shadow;
}

// The offset is a direction, not a place. Under a scale of 2 with a move by (10, 10), the offset
// (3, 4) maps to (16, 18); less the mapped origin that is (6, 8), a drop of 10.
std::shared_ptr<const CLVShadow> svgShadowOf(const SvgDropShadow &shadow, const CLVAffineTrans &userToDrawing)
{
    const Point origin = userToDrawing.transformPoint({0, 0});
    const Point moved = userToDrawing.transformPoint(shadow.offset) - origin;
    CLVMutableShadow made;
    made.setShadowOn(true);
    made.setShadowMethod(ShadowMethod::Bitmap);
    made.setShadowColor(shadow.color);
    made.setShadowDrop(std::hypot(moved.x, moved.y));
    // The stored angle turns counter-clockwise on a page whose y axis points down.
    made.setShadowAngleDegrees(-std::atan2(moved.y, moved.x) * 180 / std::numbers::pi);
    // Undoes the halving in svgDropShadowFunction: a blur of 4 was stored as deviation 2 and comes
    // out as radius 4 when the transform does not scale.
    made.setShadowBlurRadius(2 * userToDrawing.transformScalar(shadow.deviation));
    return std::make_shared<const CLVShadow>(made);
}

} // namespace velloran
