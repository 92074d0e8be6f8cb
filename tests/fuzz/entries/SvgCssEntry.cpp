// The SVG reader's style-sheet parser on arbitrary text, as a style element's text (cleaned of
// comments and runs of white space first) and as it comes: a refusal carries its error, an acceptance none; every rule it
// keeps has a name, and every class, id or element name without white space is found again by
// the lookup the style stack uses (a rule the lookup cannot find would be dropped in silence).
#include "FuzzEntries.h"

#include "formats/svg/in/SvgCss.h"

namespace velloran::fuzz {

namespace {

template <typename Value>
void checkCssLookups(const std::map<std::string, Value> &rules, const char *data, std::size_t size)
{
    for (const auto &[name, value] : rules) {
        if (name.empty())
            fuzzFailure("a style-sheet rule without a name", data, size);
        if (name.find_first_of(" \t\r\n") != std::string::npos)
            continue;
        const std::string *found = findCSSSubstitutionKey(name, rules);
        if (!found || *found != name)
            fuzzFailure("a style-sheet rule its own name does not find", data, size);
    }
}

void checkCssParse(bool (*parse)(std::string_view, SvgCssRules *, CLVError *), std::string_view text)
{
    SvgCssRules rules;
    CLVError error;
    const bool ok = parse(text, &rules, &error);
    if (ok != error.isNull())
        fuzzFailure(ok ? "an accepted style sheet with an error" : "a refused style sheet without its error", text.data(),
                    text.size());
    if (!ok)
        return;
    checkCssLookups(rules.classRules, text.data(), text.size());
    checkCssLookups(rules.idRules, text.data(), text.size());
    checkCssLookups(rules.elementRules, text.data(), text.size());
    checkCssLookups(rules.qualifiedClassRules, text.data(), text.size());
}

} // namespace

int fuzzSvgCss(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    checkCssParse(&parseSVGStyleCharacters, text);
    // The parser alone, on text its cleaning has not made regular.
    checkCssParse(&parseCSSStyleSheet, text);
    return 0;
}

} // namespace velloran::fuzz
