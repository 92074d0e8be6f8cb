// Three small services of the SVG reader: the transform attribute's parser (also used for
// gradient transforms), the lookup of a definition by its id (links #id and the ids inside
// url(#id)), and the splitter of style attributes into attribute entries. Every scan stops at the
// end of its text: an unclosed parenthesis is the scanner's error, never a read past the text.
#pragma once

#include "formats/svg/in/SvgImportContext.h"
#include "foundation/CLVAffineTrans.h"
#include "foundation/CLVError.h"
#include "platform/Geometry.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velloran {

class CLVGraphic;
class CLVXMLElement;

// One entry of the reader's definitions (or of its graphic stack): a graphic, or one of the SVG
// definition elements (gradients, patterns, markers, clip paths, fonts) whose name is its id.
struct SvgDefinition {
    std::shared_ptr<CLVGraphic> graphic;
    std::shared_ptr<CLVXMLElement> element;
    [[nodiscard]] bool empty() const { return !graphic && !element; }
};
using SvgDefinitions = std::vector<SvgDefinition>;

// Composes the functions of the text into target: each function is prepended, so the last one
// listed acts first on points. Code 25 for a text under 8 characters, 29 for any fault in it.
bool parseSVGTransform(std::string_view text, CLVAffineTrans &target, CLVError *error, double pixelFactor);
// The scanning loop from position over the remaining characters.
bool parseSVGTransformList(std::string_view chars, CLVAffineTrans &target, std::size_t position, CLVError *error,
                           double pixelFactor);
// One parenthesised list of at most maximum numbers, from position (moved past the closing
// character); its count in count.
bool scanSVGTransformArguments(std::string_view chars, std::size_t &position, char opening, char closing,
                               double *values, int maximum, int &count, CLVError *error);

// The transform-origin an element gives as an attribute or in its style attribute (which wins):
// one to three values, keywords (left, center, right, top, bottom), lengths or percentages of
// the reference box (the nearest viewport), x first unless a keyword says otherwise; a missing
// second value is the centre, a third (a depth) is ignored. None when not given, and none, with
// the text noted among the dropped features, when it cannot be read.
[[nodiscard]] std::optional<Point> svgTransformOrigin(const SvgAttributes &attributes, Size reference,
                                                      SvgImportContext &context);
// Composes the element's transform into target about its transform-origin: target · move to the
// origin · transform · move back.
bool parseSVGTransformAboutOrigin(std::string_view text, const SvgAttributes &attributes, Size reference,
                                  CLVAffineTrans &target, SvgImportContext &context, CLVError *error);

// The definition a text #id names; empty for any other text, a lone "#", or no match.
[[nodiscard]] SvgDefinition findSVGLink(std::string_view text, const SvgDefinitions &definitions);
// Newest first: a graphic by name or tag string, a definition element by name; then, newest
// first again, graphics inside groups by name and then tag string.
[[nodiscard]] SvgDefinition findSVGDefinition(std::string_view identifier, const SvgDefinitions &definitions);

// The next declaration name:value from position (moved past its ";"): the byte ranges of its
// name and value, untrimmed. Parentheses (a url() holding a data address) protect ":" and ";".
bool scanSVGStyleDeclaration(std::string_view chars, std::size_t &position, std::string_view &name,
                             std::string_view &value, CLVError *error);
// Writes each declaration of the style text into the attributes, over those of the same name.
// With dropped features, a declaration that does not scan is skipped to the next ";" (as CSS
// skips a bad declaration) and noted as "style"; without, it fails the whole text.
bool parseSVGStyleAttribute(std::string_view style, SvgAttributes &attributes, CLVError *error,
                            SvgDroppedFeatures *dropped = nullptr);
// Strips white space at both ends of names and values of two characters or more. Answers whether
// anything changed.
bool trimSVGAttributeDictionary(SvgAttributes &attributes);
// The value of a property the element gives as an attribute or in its style attribute (which
// wins), trimmed; none when it gives neither.
[[nodiscard]] std::optional<std::string> svgOwnProperty(const SvgAttributes &attributes, std::string_view name);

} // namespace velloran
