#include "formats/svg/in/SvgCss.h"

#include "foundation/ErrorCatalogue.h"

namespace velloran {

namespace {

bool isCssSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool beginsCssSelector(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '#' || c == '*' || c == '$'
        || c == '\x94';
}

bool readCssStyleText(std::string_view text, SvgCssRules *rules, CLVError *error)
{
    if (!rules)
        return setSVGCDataSubstitutionError(error);
    const std::string cleaned = collapseCSSWhiteSpace(stripCSSComments(text));
    return parseCSSStyleSheet(cleaned, rules, error);
}

} // namespace

bool parseSVGStyleCData(std::string_view data, SvgCssRules *rules, CLVError *error)
{
    return readCssStyleText(data, rules, error);
}

bool parseSVGStyleCharacters(std::string_view text, SvgCssRules *rules, CLVError *error)
{
    return readCssStyleText(text, rules, error);
}

std::string stripCSSComments(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t open = text.find("/*", i);
        if (open == std::string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, open - i));
        const std::size_t close = text.find("*/", open + 2);
        // An unclosed comment drops the rest.
        if (close == std::string_view::npos)
            break;
        i = close + 2;
    }
    return out;
}

std::string collapseCSSWhiteSpace(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '\n')
            continue;
        const char d = (c == '\t' || c == '\r') ? ' ' : c;
        if (d == ' ' && (out.empty() || out.back() == ' '))
            continue;
        out.push_back(d);
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

bool parseCSSStyleSheet(std::string_view text, SvgCssRules *rules, CLVError *error)
{
    if (!rules)
        return setSVGCDataSubstitutionError(error);
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '{')
            return setSVGCDataClassError(error);
        if (!beginsCssSelector(c)) {
            ++i;
            continue;
        }
        const std::size_t brace = text.find('{', i);
        if (brace == std::string_view::npos)
            return setSVGCDataAttributeError(error);
        std::size_t selectorEnd = brace;
        while (selectorEnd > i && isCssSpace(text[selectorEnd - 1]))
            --selectorEnd;
        const std::string_view selector = text.substr(i, selectorEnd - i);
        bool compound = false;
        for (std::size_t k = 1; k < selector.size(); ++k) {
            if (selector[k] == ',' || selector[k] == '.' || isCssSpace(selector[k]))
                compound = true;
        }
        const char kind = selector.front();
        const std::string_view name = (kind == '.' || kind == '#') ? selector.substr(1) : selector;
        if (name.empty())
            return setSVGCDataClassError(error);
        const std::size_t close = text.find('}', brace + 1);
        if (close == std::string_view::npos || close == brace + 1 || close - brace - 1 == 1)
            return setSVGCDataBracketError(error);
        const std::string_view declarations = text.substr(brace + 1, close - brace - 1);
        if (!compound) {
            std::map<std::string, std::string> &target =
                kind == '.' ? rules->classRules : kind == '#' ? rules->idRules : rules->elementRules;
            target[std::string(name)] = std::string(declarations);
        } else if (kind == '.') {
            addCSSQualifiedClassRule(selector, declarations, rules->qualifiedClassRules);
        } else if (kind != '#') {
            addCSSElementListRule(selector, declarations, *rules);
        }
        i = close + 1;
    }
    return true;
}

void addCSSElementListRule(std::string_view selector, std::string_view declarations, SvgCssRules &rules)
{
    std::size_t i = 0;
    while (i < selector.size()) {
        while (i < selector.size() && (selector[i] == ',' || isCssSpace(selector[i])))
            ++i;
        std::size_t end = i;
        while (end < selector.size() && selector[end] != ',' && !isCssSpace(selector[end]))
            ++end;
        if (end > i)
            rules.elementRules[std::string(selector.substr(i, end - i))] = std::string(declarations);
        i = end;
    }
}

void addCSSQualifiedClassRule(std::string_view selector, std::string_view declarations,
                              std::map<std::string, std::vector<std::string>> &qualified)
{
    std::string key;
    std::vector<std::string> names;
    std::size_t i = 0;
    while (i < selector.size()) {
        std::size_t end = selector.find(',', i);
        if (end == std::string_view::npos)
            end = selector.size();
        std::string_view part = selector.substr(i, end - i);
        while (!part.empty() && isCssSpace(part.front()))
            part.remove_prefix(1);
        while (!part.empty() && isCssSpace(part.back()))
            part.remove_suffix(1);
        i = end + 1;
        // ".cls name": the class, one space, the element name up to the next space.
        if (part.size() < 2 || part.front() != '.')
            break;
        const std::size_t space = part.find(' ');
        if (space == std::string_view::npos)
            break;
        const std::string_view cls = part.substr(1, space - 1);
        if (cls.empty() || cls.find('.') != std::string_view::npos)
            break;
        if (key.empty())
            key = std::string(cls);
        else if (cls != key)
            break;
        std::string_view element = part.substr(space + 1);
        const std::size_t next = element.find(' ');
        if (next != std::string_view::npos)
            element = element.substr(0, next);
        if (element.empty() || element.front() == '.' || element.front() == '#')
            break;
        names.emplace_back(element);
    }
    if (names.empty())
        return;
    names.emplace_back(declarations);
    qualified[key] = std::move(names);
}

} // namespace velloran
