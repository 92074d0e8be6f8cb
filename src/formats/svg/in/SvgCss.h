// CSS style sheets in SVG style elements: cleaned (comments removed, white space collapsed) and
// read into rules by class, id and element name, and qualified class rules (".cls rect"). The
// style stack applies the rules that match an element as if written on it. Every scan stops at
// the end of the text.
#pragma once

#include "foundation/CLVError.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace velloran {

struct SvgCssRules {
    // Name (without "." or "#") to declaration text; a later rule for a name replaces the earlier.
    std::map<std::string, std::string> classRules;
    std::map<std::string, std::string> idRules;
    // Element name, or "*".
    std::map<std::string, std::string> elementRules;
    // Class name to its element names followed by the declaration text.
    std::map<std::string, std::vector<std::string>> qualifiedClassRules;

    [[nodiscard]] bool empty() const
    {
        return classRules.empty() && idRules.empty() && elementRules.empty() && qualifiedClassRules.empty();
    }
};

// A CDATA block or character data of a style element: cleaned, then read. A null rules object is
// the "no substitutions" error.
bool parseSVGStyleCData(std::string_view data, SvgCssRules *rules, CLVError *error);
bool parseSVGStyleCharacters(std::string_view text, SvgCssRules *rules, CLVError *error);

[[nodiscard]] std::string stripCSSComments(std::string_view text);
[[nodiscard]] std::string collapseCSSWhiteSpace(std::string_view text);
bool parseCSSStyleSheet(std::string_view text, SvgCssRules *rules, CLVError *error);
void addCSSElementListRule(std::string_view selector, std::string_view declarations, SvgCssRules &rules);
void addCSSQualifiedClassRule(std::string_view selector, std::string_view declarations,
                              std::map<std::string, std::vector<std::string>> &qualified);

// The key of the rules that applies to a list of names (a class attribute or an element name):
// the first name that has a rule, else "*" when present; null for none.
template <typename Value>
[[nodiscard]] const std::string *findCSSSubstitutionKey(std::string_view names,
                                                       const std::map<std::string, Value> &rules)
{
    std::size_t i = 0;
    while (i < names.size()) {
        while (i < names.size() && (names[i] == ' ' || names[i] == '\t' || names[i] == '\r' || names[i] == '\n'))
            ++i;
        std::size_t end = i;
        while (end < names.size() && !(names[end] == ' ' || names[end] == '\t' || names[end] == '\r' || names[end] == '\n'))
            ++end;
        if (end > i) {
            const auto found = rules.find(std::string(names.substr(i, end - i)));
            if (found != rules.end())
                return &found->first;
        }
        i = end;
    }
    // The keys are searched in order for "*", and a key beginning with "$" or the byte 0x94 ends
    // the search. In byte order "$" keys come before "*" and 0x94 keys after it, so the search is
    // two lookups rather than a walk over every rule for every element.
    const auto dollar = rules.lower_bound(std::string("$"));
    if (dollar != rules.end() && !dollar->first.empty() && dollar->first.front() == '$')
        return nullptr;
    const auto star = rules.find(std::string("*"));
    return star != rules.end() ? &star->first : nullptr;
}

} // namespace velloran
