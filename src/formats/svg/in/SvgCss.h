// CSS style sheets in SVG style elements, and the cascade that gives each element its properties.
//
// A sheet is read into rules of selectors and declarations: type, universal, class, id and
// attribute selectors ([a], [a=v], ~=, |=, ^=, $=, *=), `:first-child` and `:root`, joined by
// descendant and child combinators, in comma lists. A rule CSS cannot read is dropped and the
// rest of the sheet read; at-rules (`@media`, `@font-face`, ...) are passed over. Selectors of
// other pseudo-classes never match, as nothing of a still drawing hovers, is focused or visited;
// those a drawing could match but the reader does not evaluate (sibling combinators, `:not()`,
// `:nth-child()` and the like) are listed among the dropped features.
//
// The cascade puts, from weakest to strongest: presentation attributes, sheet declarations by
// specificity and then order, the `style` attribute's declarations, the sheets' `!important`
// declarations by specificity and order, and the `style` attribute's `!important` ones.
#pragma once

#include "foundation/CLVError.h"
#include "formats/svg/in/SvgImportContext.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velloran {

struct SvgCssDeclaration {
    std::string name;
    std::string value;
    bool important = false;
};

struct SvgCssAttributeTest {
    enum class Match : std::uint8_t { Exists, Equals, Includes, DashPrefix, Prefix, Suffix, Substring };
    std::string name;
    std::string value;
    Match match = Match::Exists;
};

// One compound selector: `rect.a#b[x]:first-child`.
struct SvgCssCompound {
    std::string type; // empty for any element
    std::vector<std::string> ids;
    std::vector<std::string> classes;
    std::vector<SvgCssAttributeTest> attributes;
    bool firstChild = false;
    bool root = false;
    bool neverMatches = false;
};

struct SvgCssSelector {
    std::vector<SvgCssCompound> compounds;
    // combinators[i] joins compounds[i] and compounds[i + 1]: ' ' a descendant, '>' a child.
    std::vector<char> combinators;
    // Ids, then classes, attributes and pseudo-classes, then types, eight bits each.
    std::uint32_t specificity = 0;
};

// An open element as later selectors see it, from the root down to the element's parent.
struct SvgCssElement {
    std::string name;
    std::string id;
    std::string classes;
    // Kept only when some selector tests attributes.
    SvgAttributes attributes;
    bool firstChild = false;
    std::uint32_t elementChildren = 0;
};

class SvgCssRules {
    // Looked up by the views of an element's names, without making strings of them.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    using NameIndex = std::unordered_map<std::string, std::vector<std::uint32_t>, NameHash, std::equal_to<>>;

public:
    struct Rule {
        SvgCssSelector selector;
        std::uint32_t block = 0;
        std::uint32_t order = 0;
    };

    [[nodiscard]] bool empty() const { return rules_.empty(); }
    [[nodiscard]] std::size_t size() const { return rules_.size(); }
    [[nodiscard]] const Rule &rule(std::size_t index) const { return rules_[index]; }
    [[nodiscard]] const std::vector<SvgCssDeclaration> &declarations(const Rule &rule) const
    {
        return blocks_[rule.block];
    }
    // True when a selector tests attributes, so open elements must keep theirs.
    [[nodiscard]] bool testsAttributes() const { return testsAttributes_; }

    // A rule of one selector list sharing one declaration block; a later rule ranks after an
    // earlier one of the same specificity, across every sheet of the document.
    void add(std::vector<SvgCssSelector> selectors, std::vector<SvgCssDeclaration> declarations);

    // The indices of the rules whose last compound could match an element of this name, id and
    // class list (each once, in no particular order), into the scratch list.
    void candidates(std::string_view name, std::string_view id, std::string_view classes,
                    std::vector<std::uint32_t> &into) const;

private:
    std::vector<Rule> rules_;
    std::vector<std::vector<SvgCssDeclaration>> blocks_;
    std::uint32_t nextOrder_ = 0;
    bool testsAttributes_ = false;
    NameIndex byId_;
    NameIndex byClass_;
    NameIndex byType_;
    std::vector<std::uint32_t> universal_;
};

// A CDATA block or character data of a style element, read into the rules. Only a null rules
// object fails (the "no substitutions" error); what the sheet holds that CSS cannot read is
// dropped, and what the reader does not evaluate is noted in the dropped features when given.
bool parseSVGStyleCData(std::string_view data, SvgCssRules *rules, CLVError *error,
                        SvgDroppedFeatures *dropped = nullptr);
bool parseSVGStyleCharacters(std::string_view text, SvgCssRules *rules, CLVError *error,
                             SvgDroppedFeatures *dropped = nullptr);

[[nodiscard]] std::string stripCSSComments(std::string_view text);
// The declarations of a block or a style attribute, in order, names in lower case, values
// trimmed and `!important` taken off into the flag. Declarations without a name or a value are
// left out.
[[nodiscard]] std::vector<SvgCssDeclaration> parseCSSDeclarations(std::string_view text);

// Whether the selector matches the element whose ancestors are given (root first).
[[nodiscard]] bool svgCssSelectorMatches(const SvgCssSelector &selector, std::string_view name,
                                         const SvgAttributes &attributes, bool firstChild,
                                         const std::vector<SvgCssElement> &ancestors, std::size_t ancestorCount);

// What the cascade reuses from element to element.
struct SvgCssScratch {
    std::vector<std::uint32_t> candidates;
    std::vector<std::uint32_t> matched;
};

// The element's attributes with the cascade applied: the style sheets' matching rules and the
// style attribute's declarations written over its presentation attributes, and the style
// attribute taken out, as it has been read. None when nothing changes: no rule matches and the
// style attribute has no `!important` declaration.
[[nodiscard]] std::optional<SvgAttributes> cascadeSvgStyleSheets(const SvgCssRules *rules, std::string_view name,
                                                                 const SvgAttributes &attributes, bool firstChild,
                                                                 const std::vector<SvgCssElement> &ancestors,
                                                                 std::size_t ancestorCount,
                                                                 SvgCssScratch &scratch);

} // namespace velloran
