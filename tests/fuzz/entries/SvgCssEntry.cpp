// The SVG reader's style-sheet parser and cascade on arbitrary text: the sheet is read as a style
// element's text (only a missing rules object fails), every rule it keeps has a selector and
// declarations with names and values, and the cascade over a small element tree ends, taking the
// style attribute out of what it gives.
#include "FuzzEntries.h"

#include "formats/svg/in/SvgCss.h"

namespace velloran::fuzz {

int fuzzSvgCss(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    SvgCssRules rules;
    CLVError error;
    SvgDroppedFeatures dropped;
    if (!parseSVGStyleCharacters(text, &rules, &error, &dropped) || !error.isNull())
        fuzzFailure("a style sheet refused", text.data(), text.size());
    for (std::size_t i = 0; i < rules.size(); ++i) {
        const SvgCssRules::Rule &rule = rules.rule(i);
        if (rule.selector.compounds.empty()
            || rule.selector.combinators.size() + 1 != rule.selector.compounds.size())
            fuzzFailure("a style-sheet rule with a broken selector", text.data(), text.size());
        for (const SvgCssDeclaration &declaration : rules.declarations(rule))
            if (declaration.name.empty() || declaration.value.empty())
                fuzzFailure("a style-sheet declaration without a name or value", text.data(), text.size());
    }
    // The sheet over svg > g.a#b[data-x] > rect, the rect styled by the text too.
    std::vector<SvgCssElement> ancestors(2);
    ancestors[0].name = "svg";
    ancestors[0].firstChild = true;
    ancestors[1] = {"g", "b", "a", {{"data-x", "a b"}, {"id", "b"}, {"class", "a"}}, true, 1};
    SvgCssScratch scratch;
    const SvgAttributes rect{{"class", "a b"}, {"style", std::string(text)}};
    const std::optional<SvgAttributes> cascaded = cascadeSvgStyleSheets(&rules, "rect", rect, true, ancestors, 2, scratch);
    if (cascaded && svgAttribute(*cascaded, "style"))
        fuzzFailure("a cascade that kept the style attribute", text.data(), text.size());
    return 0;
}

} // namespace velloran::fuzz
