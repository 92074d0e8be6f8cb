/*
 * Reads the transform, transform-origin and style attributes of SVG elements and looks definitions
 * up by their id. A transform text becomes a sequence of matrices, each prepended to the caller's
 * matrix as soon as it is read. A style text is cut into declarations that are written into an
 * attribute list. The origin and property lookups do this on a list of their own and trim it, and
 * a value found there replaces the one given as an attribute.
 */
#include "formats/svg/in/SvgTransforms.h"

#include "formats/svg/SvgKeywords.h"
#include "formats/svg/in/SvgValues.h"
#include "foundation/Angles.h"
#include "foundation/CLVXMLElement.h"
#include "foundation/ErrorCatalogue.h"
#include "model/graphic/CLVGraphic.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace velloran {

namespace {

// The length of the shortest complete functions, such as "scale(1)" or "skewX(1)". The list loop
// stops when fewer characters remain, so trailing blanks end it without an error.
constexpr std::size_t kShortestTransformFunction = 8;

bool isTransformNumberCharacter(char c)
{
    return c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E' || isSvgDigit(c);
}

// A graphic's own name or tag string, or a definition element's name, equals the id.
bool definitionMatchesDirectly(const SvgDefinition &entry, const QString &identifier)
{
    if (entry.graphic) {
        const std::optional<QString> &name = entry.graphic->nameGraphic();
        return (name && *name == identifier) || entry.graphic->graphicTagString() == identifier;
    }
    return entry.element && entry.element->name() == identifier;
}

// Leaves at least one character of a text that has any: blanks alone shrink to a single blank,
// never to nothing. needsSvgTrim passes over texts of one character, so trimming a second time
// changes nothing.
std::string_view trimmedSvgText(std::string_view text)
{
    std::size_t start = 0;
    std::size_t end = text.size();
    while (start + 1 < end && isSvgWhiteSpace(text[start]))
        ++start;
    while (end > start + 1 && isSvgWhiteSpace(text[end - 1]))
        --end;
    return text.substr(start, end - start);
}

// Sets attributes by name; a long style (thousands of declarations) is written through a hash
// index rather than a scan per declaration.
class SvgAttributeIndex {
public:
    explicit SvgAttributeIndex(SvgAttributes &attributes) : attributes_(attributes) {}
    void set(std::string_view name, std::string_view value)
    {
        // Below 32 entries a plain scan is used and no index exists. The first write that finds 32
        // or more builds the index, and from then on each write goes through it.
        if (index_.empty() && attributes_.size() < kScanLimit) {
            setSvgAttribute(attributes_, name, value);
            return;
        }
        if (index_.empty()) {
            for (std::size_t i = 0; i < attributes_.size(); ++i)
                index_.emplace(attributes_[i].name, i);
        }
        const auto found = index_.find(std::string(name));
        if (found != index_.end()) {
            attributes_[found->second].value.assign(value);
            return;
        }
        attributes_.push_back({std::string(name), std::string(value)});
        index_.emplace(attributes_.back().name, attributes_.size() - 1);
    }

private:
    static constexpr std::size_t kScanLimit = 32;
    SvgAttributes &attributes_;
    // Keys are copies of the names and the mapped values are positions, so both stay valid when
    // the attribute list reallocates. They do not survive a change made to the list by other code
    // while the index is in use.
    std::unordered_map<std::string, std::size_t> index_;
};

bool needsSvgTrim(std::string_view text)
{
    return text.size() >= 2 && (isSvgWhiteSpace(text.front()) || isSvgWhiteSpace(text.back()));
}

} // namespace

// A text too short for one function is an error here, while the list loop would take the same text
// as an empty list and succeed.
bool parseSVGTransform(std::string_view text, CLVAffineTrans &target, CLVError *error, double pixelFactor)
{
    if (text.size() < kShortestTransformFunction)
        return setSVGParseError(error);
    return parseSVGTransformList(text, target, 0, error, pixelFactor);
}

// On failure the functions before the faulty one are already in target: "translate(10) foo(12345)"
// returns false with the translation composed. A caller that needs the old matrix then has to keep
// a copy.
bool parseSVGTransformList(std::string_view chars, CLVAffineTrans &target, std::size_t position, CLVError *error,
                           double pixelFactor)
{
    double values[8];
    while (position + kShortestTransformFunction <= chars.size()) {
        const char c = chars[position];
        if (isSvgSeparator(c)) {
            ++position;
            continue;
        }
        const std::string_view rest = chars.substr(position);
        std::string_view name;
        // Only the beginning is compared, so a longer word fails one step later: "matrix3d("
        // matches "matrix", and then the argument scanner finds "3" where the parenthesis must
        // stand.
        for (const std::string_view candidate : {"matrix", "rotate", "skewX", "skewY", "scale", "translate"}) {
            if (rest.substr(0, candidate.size()) == candidate) {
                name = candidate;
                break;
            }
        }
        if (name.empty())
            return setSVGTransformError(error);
        position += name.size();
        int count = 0;
        if (!scanSVGTransformArguments(chars, position, '(', ')', values, 8, count, error))
            return false;
        // The step is built on the stack: no transform object is made per function.
        AffineTransform step;
        if (name == "matrix") {
            if (count != 6)
                return setSVGTransformError(error);
            // Only the last two numbers are distances and take the pixel factor; the first four
            // are ratios. With a factor of 0.75, "matrix(1 0 0 1 20 40)" moves by 15 and 30.
            step = {values[0], values[1], values[2], values[3], values[4] * pixelFactor, values[5] * pixelFactor};
        } else if (name == "translate") {
            if (count != 1 && count != 2)
                return setSVGTransformError(error);
            step = AffineTransform::translation(values[0] * pixelFactor, count == 2 ? values[1] * pixelFactor : 0);
        } else if (name == "scale") {
            if (count != 1 && count != 2)
                return setSVGTransformError(error);
            step = AffineTransform::scaling(values[0], count == 2 ? values[1] : values[0]);
        } else if (name == "rotate") {
            if (count != 1 && count != 3)
                return setSVGTransformError(error);
            const double radians = radiansFromDegrees(values[0]);
            const AffineTransform rotation{std::cos(radians), std::sin(radians), -std::sin(radians), std::cos(radians), 0, 0};
            // A rotation about a centre takes three parts, the last of which goes through the
            // common check and prepend below. Points meet them in reverse: for "rotate(90 10 0)"
            // and a pixel factor of 1, the point (10, 0) is moved to (0, 0), stays there under the
            // rotation, and is moved back to (10, 0).
            if (count == 3) {
                const double cx = values[1] * pixelFactor;
                const double cy = values[2] * pixelFactor;
                target.prepend(AffineTransform::translation(cx, cy));
                target.prepend(rotation);
                step = AffineTransform::translation(-cx, -cy);
            } else {
                step = rotation;
            }
        } else {
            if (count != 1)
                return setSVGTransformError(error);
            const double tangent = std::tan(radiansFromDegrees(values[0]));
            step = name == "skewX" ? AffineTransform{1, 0, tangent, 1, 0, 0} : AffineTransform{1, tangent, 0, 1, 0, 0};
        }
        // The numbers read are finite, yet their products with the pixel factor may not be, so the
        // step is checked before it is prepended.
        for (const double coefficient : {step.m11, step.m12, step.m21, step.m22, step.tX, step.tY}) {
            if (!std::isfinite(coefficient))
                return setSVGGeometryError(error);
        }
        target.prepend(step);
    }
    return true;
}

// values needs room for maximum numbers. Empty parentheses succeed with a count of 0, so it is the
// caller's part to check the count.
bool scanSVGTransformArguments(std::string_view chars, std::size_t &position, char opening, char closing,
                               double *values, int maximum, int &count, CLVError *error)
{
    while (position < chars.size() && isSvgWhiteSpace(chars[position]))
        ++position;
    if (position >= chars.size() || chars[position] != opening)
        return setSVGTransformError(error);
    ++position;
    count = 0;
    std::size_t numberStart = std::string_view::npos;
    // Closes the number in progress, if there is one, so repeated separators and one before the
    // closing character add no entry: "(1, 2 )" gives two numbers. The room is checked before the
    // number is stored.
    const auto endNumber = [&](std::size_t end) {
        if (numberStart == std::string_view::npos)
            return true;
        if (count >= maximum)
            return setSVGTransformError(error);
        double value = 0;
        if (!readSVGNumber(chars.substr(numberStart, end - numberStart), value))
            return setSVGGeometryError(error);
        values[count++] = value;
        numberStart = std::string_view::npos;
        return true;
    };
    for (; position < chars.size(); ++position) {
        const char c = chars[position];
        if (c == closing) {
            if (!endNumber(position))
                return false;
            ++position;
            return true;
        }
        if (isSvgSeparator(c)) {
            if (!endNumber(position))
                return false;
            continue;
        }
        if (!isTransformNumberCharacter(c))
            return setSVGTransformError(error);
        if (numberStart == std::string_view::npos)
            numberStart = position;
    }
    // The text ended before the closing character.
    return setSVGTransformError(error);
}

SvgDefinition findSVGLink(std::string_view text, const SvgDefinitions &definitions)
{
    if (text.size() < 2 || text.front() != '#')
        return {};
    return findSVGDefinition(text.substr(1), definitions);
}

// Direct matches are sought through all entries before any group is opened, so an older entry
// whose own name is the id wins over a member of a newer group.
SvgDefinition findSVGDefinition(std::string_view identifier, const SvgDefinitions &definitions)
{
    if (definitions.empty() || identifier.empty())
        return {};
    const QString wanted = QString::fromUtf8(identifier.data(), qsizetype(identifier.size()));
    for (auto it = definitions.rbegin(); it != definitions.rend(); ++it) {
        if (definitionMatchesDirectly(*it, wanted))
            return *it;
    }
    for (auto it = definitions.rbegin(); it != definitions.rend(); ++it) {
        if (!it->graphic)
            continue;
        CLVGraphic *found = it->graphic->graphicWithName(wanted);
        if (!found)
            found = it->graphic->graphicWithTagString(wanted);
        if (found) {
            // Members are owned by their group; the entry shares the group's ownership.
            return {std::shared_ptr<CLVGraphic>(it->graphic, found), nullptr};
        }
    }
    return {};
}

// name and value are views into chars, and position moves only on success, so a caller can look
// for the next declaration from where a faulty one began. In "fill:red;stroke:blue" the first call
// gives "fill" and "red" and sets position to 9, just after the semicolon.
bool scanSVGStyleDeclaration(std::string_view chars, std::size_t &position, std::string_view &name,
                             std::string_view &value, CLVError *error)
{
    int depth = 0;
    std::size_t nameStart = std::string_view::npos;
    std::size_t colon = std::string_view::npos;
    std::size_t valueStart = std::string_view::npos;
    for (std::size_t i = position; i < chars.size(); ++i) {
        const char c = chars[i];
        const bool escaped = i > 0 && chars[i - 1] == '\\';
        if (c == '(' && i != 0 && !escaped)
            ++depth;
        else if (c == ')' && depth > 0 && !escaped)
            --depth;
        // The first colon ends the name. One that follows at once is passed over ("a::b" gives
        // "b"), but a colon inside the value is an error unless parentheses enclose it, as in
        // "url(data:x)".
        if (depth == 0 && c == ':' ) {
            if (nameStart == std::string_view::npos)
                return setSVGStyleError(error);
            if (colon == std::string_view::npos) {
                colon = i;
                continue;
            }
            if (valueStart != std::string_view::npos)
                return setSVGStyleError(error);
            continue;
        }
        if (depth == 0 && c == ';') {
            if (nameStart == std::string_view::npos || colon == std::string_view::npos || valueStart == std::string_view::npos)
                return setSVGStyleError(error);
            name = chars.substr(nameStart, colon - nameStart);
            value = chars.substr(valueStart, i - valueStart);
            position = i + 1;
            return true;
        }
        // Blanks count as part of the name or value, so " fill: red" yields " fill" and " red";
        // trimSVGAttributeDictionary strips them afterwards.
        if (nameStart == std::string_view::npos)
            nameStart = i;
        else if (colon != std::string_view::npos && valueStart == std::string_view::npos)
            valueStart = i;
    }
    if (depth > 0 || nameStart == std::string_view::npos || colon == std::string_view::npos
        || valueStart == std::string_view::npos)
        return setSVGStyleError(error);
    name = chars.substr(nameStart, colon - nameStart);
    value = chars.substr(valueStart);
    position = chars.size();
    return true;
}

// Declarations are written as they are read, so without dropped a fault leaves the earlier ones in
// attributes.
bool parseSVGStyleAttribute(std::string_view style, SvgAttributes &attributes, CLVError *error,
                            SvgDroppedFeatures *dropped)
{
    if (style.size() < 2)
        return true;
    // The style may be one of the attributes it writes into: read it from a copy.
    const std::string text(style);
    // Room for one entry per declaration at most, made once rather than grown entry by entry.
    attributes.reserve(attributes.size() + std::size_t(std::count(text.begin(), text.end(), ';')) + 1);
    SvgAttributeIndex index(attributes);
    std::size_t position = 0;
    while (position < text.size()) {
        std::string_view name;
        std::string_view value;
        if (!dropped && !scanSVGStyleDeclaration(text, position, name, value, error))
            return false;
        if (dropped) {
            // The scan gets no error object, so a skipped declaration leaves the caller's error
            // alone. The search for the next semicolon starts where the bad declaration began: in
            // "a;fill:red" the scan fails at index 1 and reading goes on at 2 with "fill:red".
            const std::size_t from = position;
            if (!scanSVGStyleDeclaration(text, position, name, value, nullptr)) {
                dropped->note(svgkw::kStyle);
                const std::size_t next = text.find(';', from);
                if (next == std::string::npos)
                    break;
                position = next + 1;
                continue;
            }
        }
        if (name.empty() || value.empty())
            break;
        index.set(name, value);
        // A single character left over cannot be a declaration; stopping here lets "fill:red; "
        // and "fill:red;;" end without an error.
        if (text.size() - position <= 1)
            break;
    }
    return true;
}

bool trimSVGAttributeDictionary(SvgAttributes &attributes)
{
    bool changed = false;
    std::vector<bool> renamed;
    for (std::size_t i = 0; i < attributes.size(); ++i) {
        XmlAttribute &attribute = attributes[i];
        if (needsSvgTrim(attribute.value)) {
            attribute.value = std::string(trimmedSvgText(attribute.value));
            changed = true;
        }
        if (needsSvgTrim(attribute.name)) {
            attribute.name = std::string(trimmedSvgText(attribute.name));
            if (renamed.empty())
                renamed.resize(attributes.size());
            renamed[i] = true;
            changed = true;
        }
    }
    if (renamed.empty())
        return changed;
    // A trimmed name replaces the entry already under it (the last trimmed one wins), in one
    // pass however many entries there are.
    std::unordered_map<std::string_view, std::size_t> chosen;
    chosen.reserve(attributes.size());
    for (std::size_t i = 0; i < attributes.size(); ++i) {
        const auto [entry, inserted] = chosen.emplace(attributes[i].name, i);
        // A trimmed name takes the place of any entry before it, an untrimmed one only that of
        // another untrimmed one. So " fill" wins over "fill" in either order, and of two trimmed
        // ones the later stays.
        if (!inserted && (renamed[i] || !renamed[entry->second]))
            entry->second = i;
    }
    if (chosen.size() == attributes.size())
        return true;
    // Decided before anything moves: the index's keys view the names.
    std::vector<bool> keep(attributes.size(), false);
    for (const auto &entry : chosen)
        keep[entry.second] = true;
    SvgAttributes kept;
    kept.reserve(chosen.size());
    for (std::size_t i = 0; i < attributes.size(); ++i) {
        if (keep[i])
            kept.push_back(std::move(attributes[i]));
    }
    attributes = std::move(kept);
    return true;
}

namespace {

enum class SvgOriginAxis { Either, X, Y };

// One value of a transform-origin: a keyword with its axis and fraction, or a length.
bool readSvgOriginValue(std::string_view token, SvgOriginAxis &axis, std::optional<double> &fraction, double &length,
                        double pixelFactor)
{
    struct Keyword {
        std::string_view name;
        SvgOriginAxis axis;
        double fraction;
    };
    static constexpr Keyword kKeywords[] = {{"left", SvgOriginAxis::X, 0},   {"right", SvgOriginAxis::X, 1},
                                            {"top", SvgOriginAxis::Y, 0},    {"bottom", SvgOriginAxis::Y, 1},
                                            {"center", SvgOriginAxis::Either, 0.5}};
    for (const Keyword &keyword : kKeywords) {
        if (token == keyword.name) {
            axis = keyword.axis;
            fraction = keyword.fraction;
            return true;
        }
    }
    axis = SvgOriginAxis::Either;
    // The last character before the sign has to be a digit because readSVGNumber ignores what
    // follows the number it reads: "5px%" would otherwise pass as 5 percent. "25%" gives a
    // fraction of 0.25.
    if (!token.empty() && token.back() == '%') {
        const std::string_view number = token.substr(0, token.size() - 1);
        double percent = 0;
        if (number.empty() || !isSvgDigit(number.back()) || !readSVGNumber(number, percent))
            return false;
        fraction = percent / 100;
        return true;
    }
    fraction.reset();
    std::size_t next = 0;
    // The caller notes a dropped feature instead, so the scanner's error is thrown away. Text left
    // after one length also fails: in "10,20" the next value begins at 3, short of the size 5.
    CLVError ignored;
    if (!scanSVGLength(token, nullptr, length, &next, &ignored, pixelFactor) || next < token.size())
        return false;
    return true;
}

} // namespace

std::optional<Point> svgTransformOrigin(const SvgAttributes &attributes, Size reference, SvgImportContext &context)
{
    std::optional<std::string> text;
    if (const std::string *given = svgAttribute(attributes, "transform-origin"))
        text = *given;
    // A style without the word is not parsed at all, and one that fails to parse leaves the
    // attribute's value in force. The trim is needed because a name after "; " still carries its
    // blank.
    if (const std::string *style = svgAttribute(attributes, svgkw::kStyle); style && style->find("transform-origin") != std::string::npos) {
        SvgAttributes declared;
        if (parseSVGStyleAttribute(*style, declared, nullptr)) {
            (void)trimSVGAttributeDictionary(declared);
            if (const std::string *given = svgAttribute(declared, "transform-origin"))
                text = *given;
        }
    }
    if (!text)
        return std::nullopt;
    std::vector<std::string_view> tokens;
    const std::string_view chars(*text);
    for (std::size_t at = 0; at < chars.size();) {
        while (at < chars.size() && isSvgWhiteSpace(chars[at]))
            ++at;
        std::size_t end = at;
        while (end < chars.size() && !isSvgWhiteSpace(chars[end]))
            ++end;
        if (end > at)
            tokens.push_back(chars.substr(at, end - at));
        at = end;
    }
    struct Read {
        SvgOriginAxis axis = SvgOriginAxis::Either;
        std::optional<double> fraction;
        double length = 0;
    };
    Read values[2];
    bool readable = !tokens.empty() && tokens.size() <= 3;
    for (std::size_t i = 0; readable && i < std::min<std::size_t>(tokens.size(), 2); ++i)
        readable = readSvgOriginValue(tokens[i], values[i].axis, values[i].fraction, values[i].length, context.pixelFactor);
    if (readable && tokens.size() == 3) {
        // The depth: a length, never a keyword or percentage.
        Read depth;
        readable = readSvgOriginValue(tokens[2], depth.axis, depth.fraction, depth.length, context.pixelFactor) && !depth.fraction;
    }
    // A lone value gets a centred partner before the axes are sorted out, so "top" first fills the
    // x place and the swap below then gives 0.5 across and 0 down.
    if (tokens.size() == 1)
        values[1] = {SvgOriginAxis::Either, 0.5, 0};
    // A vertical keyword first, or a horizontal one second, swaps the pair; two of one axis do not read.
    if (readable && (values[0].axis == SvgOriginAxis::Y || values[1].axis == SvgOriginAxis::X))
        std::swap(values[0], values[1]);
    // After the swap a wrong axis can only mean two of a kind: "left right" becomes right, left
    // and still has a horizontal keyword second.
    if (readable && (values[0].axis == SvgOriginAxis::Y || values[1].axis == SvgOriginAxis::X))
        readable = false;
    if (!readable) {
        context.droppedFeatures.note("transform-origin");
        return std::nullopt;
    }
    const auto resolve = [](const Read &value, double extent) { return value.fraction ? *value.fraction * extent : value.length; };
    return Point{resolve(values[0], reference.width), resolve(values[1], reference.height)};
}

// The origin's two moves enclose the functions of the text: with the origin (50, 50) and
// "scale(2)" the point (50, 50) stays in place and (60, 50) goes to (70, 50). When the text fails,
// the first move is already in target.
bool parseSVGTransformAboutOrigin(std::string_view text, const SvgAttributes &attributes, Size reference,
                                  CLVAffineTrans &target, SvgImportContext &context, CLVError *error)
{
    const std::optional<Point> origin = svgTransformOrigin(attributes, reference, context);
    // Origins are placed in the nearest viewport (the view box); other reference boxes are not read.
    if (const std::string *box = svgAttribute(attributes, "transform-box"); box && *box != "view-box")
        context.droppedFeatures.note("transform-box");
    if (origin)
        target.prepend(AffineTransform::translation(origin->x, origin->y));
    if (!parseSVGTransform(text, target, error, context.pixelFactor))
        return false;
    if (origin)
        target.prepend(AffineTransform::translation(-origin->x, -origin->y));
    return true;
}

// A property that is given but blank comes back as an empty string, which differs from none for a
// property not given at all.
std::optional<std::string> svgOwnProperty(const SvgAttributes &attributes, std::string_view name)
{
    std::optional<std::string> value;
    if (const std::string *given = svgAttribute(attributes, name))
        value = *given;
    if (const std::string *style = svgAttribute(attributes, svgkw::kStyle); style && style->find(name) != std::string::npos) {
        SvgAttributes declared;
        if (parseSVGStyleAttribute(*style, declared, nullptr)) {
            (void)trimSVGAttributeDictionary(declared);
            if (const std::string *given = svgAttribute(declared, name))
                value = *given;
        }
    }
    if (value) {
        // Blanks may still be here: an attribute's value has not been trimmed yet, and the trim of
        // the style's list leaves one blank of a value that was all blanks.
        while (!value->empty() && isSvgWhiteSpace(value->back()))
            value->pop_back();
        const std::size_t first = value->find_first_not_of(" \t\r\n");
        value->erase(0, first == std::string::npos ? value->size() : first);
    }
    return value;
}

} // namespace velloran
