/*
 * Reads style sheets into rules and applies them to an element's attributes. A sheet is stripped
 * of comments and cut into preludes and blocks at top-level braces; each selector becomes a chain
 * of compounds, filed by SvgCssRules under its rightmost one. For an element,
 * cascadeSvgStyleSheets fetches the candidates from that index, matches them from right to left
 * along the ancestors, sorts the matches by specificity and order, and writes their declarations
 * over a copy of the attributes. The inline style joins the same cascade.
 */
#include "formats/svg/in/SvgCss.h"

#include "formats/svg/SvgKeywords.h"
#include "foundation/ErrorCatalogue.h"

#include <algorithm>

namespace velloran {

namespace {

// Past these a selector is not read: real sheets stay far below, and matching stays bounded.
constexpr std::size_t kMaximumCompounds = 32;
// Matching steps of one selector against one element before it is taken as not matching.
constexpr int kMatchingStepBudget = 20000;

bool isCssSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

// Bytes from 0x80 up count as letters, so a name in UTF-8 is taken whole without being decoded. A
// leading digit is not refused.
bool isIdentCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'
        || static_cast<unsigned char>(c) >= 0x80;
}

// Changes ASCII letters only, whatever the locale, so the bytes of UTF-8 characters are left
// alone.
char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool equalNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    return true;
}

// The result views the caller's text and is valid only as long as that text is.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isCssSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isCssSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// The position after the quoted string that starts at i (at its end when unterminated).
std::size_t skipString(std::string_view text, std::size_t i)
{
    // The character at i must be the opening quote; it decides which quote closes the string, so
    // the other kind may stand inside.
    const char quote = text[i];
    for (++i; i < text.size(); ++i) {
        // Skips the escaped character, so an escaped quote does not end the string.
        if (text[i] == '\\')
            ++i;
        else if (text[i] == quote)
            return i + 1;
    }
    // Given as the size and not as i, which a backslash at the very end has moved past the text.
    return text.size();
}

// The position of the first `stop` character at bracket depth 0 outside strings, from i; the
// end when there is none.
std::size_t findTopLevel(std::string_view text, std::size_t i, std::string_view stops)
{
    int depth = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"' || c == '\'') {
            // A string is jumped as a whole, so a brace or semicolon inside quotes neither stops
            // the search nor changes the depth.
            i = skipString(text, i);
            continue;
        }
        if (c == '\\') {
            // This may step beyond the end; the loop test and the return of the size take care of
            // it.
            i += 2;
            continue;
        }
        // Tested before the depth is changed, so an opening brace can itself be a stop, as the
        // search for "{" needs.
        if (depth == 0 && stops.find(c) != std::string_view::npos)
            return i;
        // Brackets are counted without pairing their kinds, and a closing one at depth 0 is passed
        // over, so the depth never goes below 0.
        if (c == '(' || c == '[' || c == '{')
            ++depth;
        else if ((c == ')' || c == ']' || c == '}') && depth > 0)
            --depth;
        ++i;
    }
    return text.size();
}

// An identifier at i, escapes resolved (a backslash takes the next character as it is).
std::string readIdent(std::string_view text, std::size_t &i)
{
    // Moves i past what it read. An empty result means no identifier stood there and i has not
    // moved, except where callers test for it, as they do for names after "#", "." and ":".
    std::string out;
    while (i < text.size()) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            out.push_back(text[i + 1]);
            i += 2;
        } else if (isIdentCharacter(text[i])) {
            out.push_back(text[i++]);
        } else {
            break;
        }
    }
    return out;
}

// Invalid and Unsupported are kept apart because addRule drops the whole rule for the first and
// just the one selector for the second.
enum class SelectorReading { Read, Invalid, Unsupported };

// `[name]`, `[name=value]` and the other matches, i just after the `[`.
SelectorReading readAttributeTest(std::string_view text, std::size_t &i, SvgCssAttributeTest &test)
{
    const auto skipSpace = [&] {
        while (i < text.size() && isCssSpace(text[i]))
            ++i;
    };
    skipSpace();
    test.name = readIdent(text, i);
    if (test.name.empty())
        return SelectorReading::Invalid;
    skipSpace();
    // A bar that is not part of "|=" marks a namespace prefix. "[lang|=en]" goes on to the
    // operators below.
    if (i + 1 < text.size() && text[i] == '|' && text[i + 1] != '=')
        return SelectorReading::Unsupported;
    // A name alone asks whether the attribute is there; the test's match keeps the value it was
    // created with.
    if (i < text.size() && text[i] == ']') {
        ++i;
        return SelectorReading::Read;
    }
    using Match = SvgCssAttributeTest::Match;
    if (i >= text.size())
        return SelectorReading::Invalid;
    if (text[i] == '=') {
        test.match = Match::Equals;
        ++i;
    } else if (i + 1 < text.size() && text[i + 1] == '=') {
        // The second character is known to be "=", so the first alone tells the match. The index
        // moves past both.
        switch (text[i]) {
        case '~': test.match = Match::Includes; break;
        case '|': test.match = Match::DashPrefix; break;
        case '^': test.match = Match::Prefix; break;
        case '$': test.match = Match::Suffix; break;
        case '*': test.match = Match::Substring; break;
        default: return SelectorReading::Invalid;
        }
        i += 2;
    } else {
        return SelectorReading::Invalid;
    }
    skipSpace();
    if (i < text.size() && (text[i] == '"' || text[i] == '\'')) {
        const std::size_t end = skipString(text, i);
        // skipString gives the end of the text both for an unclosed string and for one whose quote
        // comes last; comparing the last character with the opening quote separates the two.
        if (end == text.size() && text.back() != text[i])
            return SelectorReading::Invalid;
        // Runs between the quotes, leaving out the closing one. A backslash is dropped and the
        // character after it kept, provided one is left before that quote.
        for (std::size_t k = i + 1; k + 1 < end; ++k) {
            if (text[k] == '\\' && k + 2 < end)
                ++k;
            test.value.push_back(text[k]);
        }
        i = end;
    } else {
        // Without quotes the value must be an identifier, so "[x=]" is invalid.
        test.value = readIdent(text, i);
        if (test.value.empty())
            return SelectorReading::Invalid;
    }
    skipSpace();
    // A case flag (`i` or `s`) asks for a comparison the reader does not make.
    if (i < text.size() && text[i] != ']')
        return SelectorReading::Unsupported;
    if (i >= text.size())
        return SelectorReading::Invalid;
    // Steps past the "]", so the compound goes on right after it.
    ++i;
    return SelectorReading::Read;
}

// A pseudo-class or pseudo-element at i, just after the first colon.
SelectorReading readPseudo(std::string_view text, std::size_t &i, SvgCssCompound &compound)
{
    // A second colon marks a pseudo-element such as "::before".
    const bool element = i < text.size() && text[i] == ':';
    if (element)
        ++i;
    const std::string name = readIdent(text, i);
    if (name.empty())
        return SelectorReading::Invalid;
    if (i < text.size() && text[i] == '(') {
        // Functional pseudo-classes (:not, :nth-child, :is, ...) are not evaluated.
        const std::size_t close = findTopLevel(text, i + 1, ")");
        if (close >= text.size())
            return SelectorReading::Invalid;
        // Moves past the closing parenthesis found at the same depth, so nested ones as in
        // ":not(:is(a))" are skipped together.
        i = close + 1;
        return SelectorReading::Unsupported;
    }
    if (element) {
        // The selector stays valid but can't match, so the other selectors of its rule keep their
        // effect.
        compound.neverMatches = true;
        return SelectorReading::Read;
    }
    if (equalNoCase(name, "first-child")) {
        compound.firstChild = true;
    } else if (equalNoCase(name, "root")) {
        compound.root = true;
    } else if (equalNoCase(name, "last-child") || equalNoCase(name, "only-child") || equalNoCase(name, "first-of-type")
               || equalNoCase(name, "last-of-type") || equalNoCase(name, "only-of-type")
               || equalNoCase(name, "empty")) {
        // These could be true of an element, but ElementView carries only the first-child and root
        // facts. Reporting them as unsupported lets addRule note the loss, which a compound that
        // just never matches would hide.
        return SelectorReading::Unsupported;
    } else {
        // :hover, :focus, :visited, :active, :link and the rest: nothing of a still drawing is.
        compound.neverMatches = true;
    }
    return SelectorReading::Read;
}

// Each pass reads one compound together with the combinator in front of it. In the result
// combinators[k] joins compounds[k] and compounds[k + 1], which the matching functions rely on.
SelectorReading readSelector(std::string_view text, SvgCssSelector &selector)
{
    std::size_t i = 0;
    char pendingCombinator = 0;
    while (true) {
        const std::size_t before = i;
        while (i < text.size() && isCssSpace(text[i]))
            ++i;
        if (i >= text.size())
            break;
        if (!selector.compounds.empty()) {
            if (text[i] == '>') {
                // The loop starts again to skip the space after the ">". The combinator is held
                // until the compound to its right has been read.
                pendingCombinator = '>';
                ++i;
                continue;
            }
            // Sibling combinators need the elements beside this one, and matching is given only
            // the ancestors.
            if (text[i] == '+' || text[i] == '~')
                return SelectorReading::Unsupported;
            if (!pendingCombinator) {
                if (i == before)
                    return SelectorReading::Invalid;
                // With no ">" seen, the white space itself is the descendant combinator.
                pendingCombinator = ' ';
            }
        } else if (text[i] == '>' || text[i] == '+' || text[i] == '~') {
            return SelectorReading::Invalid;
        }
        if (selector.compounds.size() >= kMaximumCompounds)
            return SelectorReading::Unsupported;
        SvgCssCompound compound;
        bool any = false;
        // "*" leaves the type empty, which compoundMatches takes as any element name.
        if (text[i] == '*') {
            ++i;
            any = true;
        } else if (isIdentCharacter(text[i]) || text[i] == '\\') {
            compound.type = readIdent(text, i);
            any = true;
        }
        // A bar after the type is a namespace prefix, as in "svg|rect".
        if (i < text.size() && text[i] == '|')
            return SelectorReading::Unsupported;
        // The parts of a compound stand without space between them; white space or a combinator
        // ends it.
        while (i < text.size() && !isCssSpace(text[i]) && text[i] != '>' && text[i] != '+' && text[i] != '~') {
            const char c = text[i++];
            SelectorReading reading = SelectorReading::Read;
            if (c == '#' || c == '.') {
                std::string name = readIdent(text, i);
                if (name.empty())
                    return SelectorReading::Invalid;
                (c == '#' ? compound.ids : compound.classes).push_back(std::move(name));
            } else if (c == '[') {
                SvgCssAttributeTest test;
                reading = readAttributeTest(text, i, test);
                compound.attributes.push_back(std::move(test));
            } else if (c == ':') {
                reading = readPseudo(text, i, compound);
            } else {
                return SelectorReading::Invalid;
            }
            // The whole selector is given up on the first part that can't be read, and i may then
            // be anywhere within it; the caller finds the next selector by its own search for the
            // comma.
            if (reading != SelectorReading::Read)
                return reading;
            any = true;
        }
        if (!any)
            return SelectorReading::Invalid;
        // Stored together with its right-hand compound, so there is one combinator fewer than
        // compounds.
        if (pendingCombinator)
            selector.combinators.push_back(pendingCombinator);
        pendingCombinator = 0;
        selector.compounds.push_back(std::move(compound));
    }
    // Refuses an empty selector, as between two commas, and one that ends in a combinator, such as
    // "g >".
    if (selector.compounds.empty() || pendingCombinator)
        return SelectorReading::Invalid;
    std::uint32_t ids = 0, classes = 0, types = 0;
    for (const SvgCssCompound &compound : selector.compounds) {
        ids += std::uint32_t(compound.ids.size());
        classes += std::uint32_t(compound.classes.size() + compound.attributes.size() + compound.firstChild
                                 + compound.root);
        types += compound.type.empty() ? 0 : 1;
    }
    // Packs the counts so that one integer comparison ranks ids over classes over types. Each is
    // limited to 255, so that a large count can't spill into the rank above. "g.a #b" has one of
    // each: 65536 + 256 + 1 = 65793, while "*" has 0.
    selector.specificity = std::min(ids, 255u) << 16 | std::min(classes, 255u) << 8 | std::min(types, 255u);
    return SelectorReading::Read;
}

// Reads one qualified rule's prelude and block into the rules; an invalid selector drops the
// whole rule, an unsupported one only itself.
void addRule(std::string_view prelude, std::string_view block, SvgCssRules &rules, SvgDroppedFeatures *dropped)
{
    std::vector<SvgCssSelector> selectors;
    std::size_t i = 0;
    bool unsupported = false;
    // Runs up to and including the size, so the empty selector after a trailing comma is read too
    // and found invalid. When no comma is left, the search gives the size and the next i ends the
    // loop.
    while (i <= prelude.size()) {
        const std::size_t comma = findTopLevel(prelude, i, ",");
        SvgCssSelector selector;
        const SelectorReading reading = readSelector(trimmed(prelude.substr(i, comma - i)), selector);
        // Nothing has been added or noted yet at this point, so the rule disappears as a whole.
        if (reading == SelectorReading::Invalid)
            return;
        if (reading == SelectorReading::Unsupported)
            unsupported = true;
        else
            selectors.push_back(std::move(selector));
        i = comma + 1;
    }
    if (unsupported && dropped)
        dropped->note("<style>");
    std::vector<SvgCssDeclaration> declarations = parseCSSDeclarations(block);
    // A rule without selectors or declarations could have no effect and is not stored. The
    // selectors of one rule share a single block.
    if (!selectors.empty() && !declarations.empty())
        rules.add(std::move(selectors), std::move(declarations));
}

void readStyleSheet(std::string_view text, SvgCssRules &rules, SvgDroppedFeatures *dropped)
{
    // Comments go first, because a brace or quote inside one would mislead findTopLevel. The
    // string must outlive the view below; what the rules keep are strings of their own.
    const std::string cleaned = stripCSSComments(text);
    const std::string_view sheet(cleaned);
    std::size_t i = 0;
    while (i < sheet.size()) {
        if (isCssSpace(sheet[i])) {
            ++i;
            continue;
        }
        // The HTML comment marks a sheet may be wrapped in.
        if (sheet.substr(i, 4) == "<!--") {
            // Skips the mark alone; the rules between the two marks are read as usual.
            i += 4;
            continue;
        }
        if (sheet.substr(i, 3) == "-->") {
            i += 3;
            continue;
        }
        if (sheet[i] == '@') {
            // At-rules end at their semicolon or with their block; what they hold is not read.
            const std::size_t end = findTopLevel(sheet, i, ";{");
            std::size_t nameEnd = i + 1;
            // Reads the name through its own index, as i is still needed at the "@".
            const std::string name = "@" + readIdent(sheet, nameEnd);
            if (dropped && name.size() > 1)
                dropped->note(name);
            if (end >= sheet.size())
                return;
            if (sheet[end] == ';') {
                i = end + 1;
                continue;
            }
            // Inner blocks raise the depth, so the "}" found is the one that closes the at-rule:
            // "@media print { a { fill: red } }" is skipped as a whole.
            const std::size_t close = findTopLevel(sheet, end + 1, "}");
            i = close + 1;
            continue;
        }
        const std::size_t open = findTopLevel(sheet, i, "{");
        // A prelude with no block has nothing to apply, and since no "{" follows, no rule can
        // follow either.
        if (open >= sheet.size())
            return;
        const std::size_t close = findTopLevel(sheet, open + 1, "}");
        // When the last block is not closed, close is the size of the sheet, so its declarations
        // are taken up to the end.
        addRule(sheet.substr(i, open - i), sheet.substr(open + 1, std::min(close, sheet.size()) - open - 1), rules,
                dropped);
        i = close + 1;
    }
}

bool readStyleText(std::string_view text, SvgCssRules *rules, CLVError *error, SvgDroppedFeatures *dropped)
{
    if (!rules)
        return setSVGCDataSubstitutionError(error);
    readStyleSheet(text, *rules, dropped);
    return true;
}

// Compares whole words, so "a" is not found in "ab". An empty word matches nothing, as words of
// the list have at least one character.
bool containsWord(std::string_view list, std::string_view word)
{
    std::size_t i = 0;
    while (i < list.size()) {
        while (i < list.size() && isCssSpace(list[i]))
            ++i;
        std::size_t end = i;
        while (end < list.size() && !isCssSpace(list[end]))
            ++end;
        if (end > i && list.substr(i, end - i) == word)
            return true;
        i = end;
    }
    return false;
}

// A null value means the element lacks the attribute, which fails every kind of test. An empty
// attribute is present and passes Exists.
bool attributeMatches(const SvgCssAttributeTest &test, const std::string *value)
{
    if (!value)
        return false;
    const std::string_view v(*value);
    using Match = SvgCssAttributeTest::Match;
    switch (test.match) {
    case Match::Exists: return true;
    case Match::Equals: return v == test.value;
    case Match::Includes: return !test.value.empty() && containsWord(v, test.value);
    case Match::DashPrefix:
        // "en" matches "en" and "en-US" but not "english", because the character after the prefix
        // must be a hyphen.
        return v == test.value || (v.size() > test.value.size() && v.substr(0, test.value.size()) == test.value
                                   && v[test.value.size()] == '-');
    case Match::Prefix: return !test.value.empty() && v.substr(0, test.value.size()) == test.value;
    case Match::Suffix:
        // The length is tested first, since the subtraction would wrap around for a value shorter
        // than the suffix.
        return !test.value.empty() && v.size() >= test.value.size()
            && v.substr(v.size() - test.value.size()) == test.value;
    case Match::Substring: return !test.value.empty() && v.find(test.value) != std::string_view::npos;
    }
    return false;
}

// One element as a compound sees it.
struct ElementView {
    // The views borrow from the element or ancestor they were made from, so an ElementView is for
    // use during one match only.
    std::string_view name;
    std::string_view id;
    std::string_view classes;
    const SvgAttributes *attributes;
    bool firstChild;
    bool root;
};

// All parts of the compound must hold. Names, ids and classes are compared with their case as
// written.
bool compoundMatches(const SvgCssCompound &compound, const ElementView &element)
{
    if (compound.neverMatches)
        return false;
    if (!compound.type.empty() && compound.type != element.name)
        return false;
    for (const std::string &id : compound.ids)
        if (id != element.id)
            return false;
    for (const std::string &cls : compound.classes)
        if (!containsWord(element.classes, cls))
            return false;
    if (compound.firstChild && !element.firstChild)
        return false;
    if (compound.root && !element.root)
        return false;
    for (const SvgCssAttributeTest &test : compound.attributes) {
        const std::string *value = nullptr;
        std::string held;
        // An element whose attribute list is empty can still answer tests on id and class from its
        // own fields. The local string gives those views an address to point to, and lives until
        // the test is made.
        if (element.attributes && !element.attributes->empty()) {
            value = svgAttribute(*element.attributes, test.name);
        } else if (test.name == svgkw::kId && !element.id.empty()) {
            held = element.id;
            value = &held;
        } else if (test.name == svgkw::kClass && !element.classes.empty()) {
            held = element.classes;
            value = &held;
        }
        if (!attributeMatches(test, value))
            return false;
    }
    return true;
}

// Ancestors are stored from the root down, so index 0 is the root.
ElementView ancestorView(const std::vector<SvgCssElement> &ancestors, std::size_t index)
{
    const SvgCssElement &a = ancestors[index];
    return {a.name, a.id, a.classes, &a.attributes, a.firstChild, index == 0};
}

// Whether compounds [0, k] match with compound k on the ancestor at `position`, walking left.
bool matchLeftward(const SvgCssSelector &selector, std::size_t k, const std::vector<SvgCssElement> &ancestors,
                   std::size_t position, int &budget)
{
    // The budget is passed by reference and shared by the whole recursion. Several descendant
    // combinators over deep nesting can multiply the ways to try, and this bounds them; once used
    // up, the selector counts as not matching.
    if (--budget < 0)
        return false;
    if (!compoundMatches(selector.compounds[k], ancestorView(ancestors, position)))
        return false;
    if (k == 0)
        return true;
    // A child combinator leaves one place to look, the parent, which lies one position to the
    // left. An ancestor at position 0 has none.
    if (selector.combinators[k - 1] == '>')
        return position > 0 && matchLeftward(selector, k - 1, ancestors, position - 1, budget);
    // Tries the nearest ancestor first and goes on to the root. The first fit is not enough: for
    // "a > b c" the nearest b may lack an a as its parent while one further out has it.
    for (std::size_t p = position; p-- > 0;)
        if (matchLeftward(selector, k - 1, ancestors, p, budget))
            return true;
    return false;
}

// An absent attribute and an empty one give the same result here, which suits ids and classes,
// where neither can match.
std::string_view attributeOrEmpty(const SvgAttributes &attributes, std::string_view name)
{
    const std::string *value = svgAttribute(attributes, name);
    return value ? std::string_view(*value) : std::string_view();
}

} // namespace

// Each selector becomes a rule of its own with the index of the common block and the next order
// number, so rules keep the order in which they were read.
void SvgCssRules::add(std::vector<SvgCssSelector> selectors, std::vector<SvgCssDeclaration> declarations)
{
    const auto block = std::uint32_t(blocks_.size());
    blocks_.push_back(std::move(declarations));
    for (SvgCssSelector &selector : selectors) {
        const auto index = std::uint32_t(rules_.size());
        // The rightmost compound must match the element itself, so it can serve as the key. The
        // reference points into the selector and is used up before the selector is moved away
        // below.
        const SvgCssCompound &last = selector.compounds.back();
        // One key is enough: an element that matches must have this id, or failing ids this class,
        // or this type. ".a#b" is filed under the id "b" alone.
        if (!last.ids.empty())
            byId_[last.ids.front()].push_back(index);
        else if (!last.classes.empty())
            byClass_[last.classes.front()].push_back(index);
        else if (!last.type.empty())
            byType_[last.type].push_back(index);
        else
            universal_.push_back(index);
        for (const SvgCssCompound &compound : selector.compounds)
            testsAttributes_ = testsAttributes_ || !compound.attributes.empty();
        rules_.push_back({std::move(selector), block, nextOrder_++});
    }
}

// Collects rules that could match by their key alone; the full test is left to
// svgCssSelectorMatches. Clears the list first, so the same vector can serve for one element after
// another.
void SvgCssRules::candidates(std::string_view name, std::string_view id, std::string_view classes,
                             std::vector<std::uint32_t> &into) const
{
    into.clear();
    const auto take = [&](const NameIndex &index, std::string_view key) {
        if (index.empty() || key.empty())
            return;
        const auto found = index.find(key);
        if (found != index.end())
            into.insert(into.end(), found->second.begin(), found->second.end());
    };
    take(byId_, id);
    take(byType_, name);
    if (!byClass_.empty()) {
        std::size_t i = 0;
        while (i < classes.size()) {
            while (i < classes.size() && isCssSpace(classes[i]))
                ++i;
            std::size_t end = i;
            while (end < classes.size() && !isCssSpace(classes[end]))
                ++end;
            // Each word of the class attribute is looked up by itself.
            take(byClass_, classes.substr(i, end - i));
            i = end;
        }
    }
    // Rules without an id, class or type in their last compound, such as "*" or "[x]", are
    // candidates for every element.
    into.insert(into.end(), universal_.begin(), universal_.end());
    std::sort(into.begin(), into.end());
    // A word repeated in the class attribute brings in the same rules twice. Sorting puts equal
    // indices side by side, as unique needs.
    into.erase(std::unique(into.begin(), into.end()), into.end());
}

// CDATA and plain characters are read alike, each call as a sheet of its own. Rules are added
// behind those already there, so a later call wins over an earlier one at equal specificity.
bool parseSVGStyleCData(std::string_view data, SvgCssRules *rules, CLVError *error, SvgDroppedFeatures *dropped)
{
    return readStyleText(data, rules, error, dropped);
}

bool parseSVGStyleCharacters(std::string_view text, SvgCssRules *rules, CLVError *error, SvgDroppedFeatures *dropped)
{
    return readStyleText(text, rules, error, dropped);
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
        // An unclosed comment runs to the end of the sheet.
        if (close == std::string_view::npos)
            break;
        // A comment separates what stands on its two sides.
        out.push_back(' ');
        i = close + 2;
    }
    return out;
}

// Declarations are kept in the order written, repeated properties included; cascadeSvgStyleSheets
// applies them in that order.
std::vector<SvgCssDeclaration> parseCSSDeclarations(std::string_view text)
{
    std::vector<SvgCssDeclaration> declarations;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t end = findTopLevel(text, i, ";");
        const std::string_view declaration = text.substr(i, end - i);
        // Moves on before the checks below, since they skip a faulty declaration with continue.
        i = end + 1;
        // Splits at the first colon, so further colons, as in an address inside url(), stay in the
        // value.
        const std::size_t colon = declaration.find(':');
        if (colon == std::string_view::npos)
            continue;
        const std::string_view name = trimmed(declaration.substr(0, colon));
        std::string_view value = trimmed(declaration.substr(colon + 1));
        bool important = false;
        // Looks for the last "!" and accepts space after it: "red ! important" gives the value
        // "red". If any other word follows, the text stays part of the value.
        const std::size_t bang = value.rfind('!');
        if (bang != std::string_view::npos && equalNoCase(trimmed(value.substr(bang + 1)), "important")) {
            important = true;
            value = trimmed(value.substr(0, bang));
        }
        if (name.empty() || value.empty())
            continue;
        SvgCssDeclaration read{std::string(name), std::string(value), important};
        // Names are lowered so that they compare equal to attribute names; values keep their case,
        // which matters for ids in url().
        for (char &c : read.name)
            c = lowerAscii(c);
        declarations.push_back(std::move(read));
    }
    return declarations;
}

// Tests the element against the last compound first, then walks the rest up the ancestors. Only
// the first ancestorCount entries count, the last of them being the parent; 0 makes the element
// the root. The selector must have at least one compound.
bool svgCssSelectorMatches(const SvgCssSelector &selector, std::string_view name, const SvgAttributes &attributes,
                           bool firstChild, const std::vector<SvgCssElement> &ancestors, std::size_t ancestorCount)
{
    const ElementView subject{name,       attributeOrEmpty(attributes, svgkw::kId),
                              attributeOrEmpty(attributes, svgkw::kClass), &attributes, firstChild,
                              ancestorCount == 0};
    const std::size_t last = selector.compounds.size() - 1;
    if (!compoundMatches(selector.compounds[last], subject))
        return false;
    if (last == 0)
        return true;
    // More compounds remain, but a root element has no ancestors to match them.
    if (ancestorCount == 0)
        return false;
    // A fresh budget for each pair of selector and element, shared by all the starting points
    // tried below.
    int budget = kMatchingStepBudget;
    if (selector.combinators[last - 1] == '>')
        return matchLeftward(selector, last - 1, ancestors, ancestorCount - 1, budget);
    for (std::size_t p = ancestorCount; p-- > 0;)
        if (matchLeftward(selector, last - 1, ancestors, p, budget))
            return true;
    return false;
}

// An empty result means the attributes can be used as they stand. Otherwise it is a full
// replacement list, with the style attribute already worked in and removed.
std::optional<SvgAttributes> cascadeSvgStyleSheets(const SvgCssRules *rules, std::string_view name,
                                                   const SvgAttributes &attributes, bool firstChild,
                                                   const std::vector<SvgCssElement> &ancestors,
                                                   std::size_t ancestorCount, SvgCssScratch &scratchLists)
{
    // The lists belong to the caller and are reused from element to element to spare allocations;
    // their contents last until the next call.
    std::vector<std::uint32_t> &matched = scratchLists.matched;
    matched.clear();
    if (rules && !rules->empty()) {
        rules->candidates(name, attributeOrEmpty(attributes, svgkw::kId), attributeOrEmpty(attributes, svgkw::kClass),
                          scratchLists.candidates);
        for (const std::uint32_t index : scratchLists.candidates)
            if (svgCssSelectorMatches(rules->rule(index).selector, name, attributes, firstChild, ancestors,
                                      ancestorCount))
                matched.push_back(index);
    }
    const std::string *style = svgAttribute(attributes, svgkw::kStyle);
    // With no matching rule, an inline style needs the cascade only if it may hold "!important",
    // which a "!" hints at.
    if (matched.empty() && (!style || style->find('!') == std::string::npos))
        return std::nullopt;
    // Ascending, so that the strongest rule is applied last; at equal specificity the later rule
    // wins. With no match nothing is compared, so a null rules pointer is not followed.
    std::sort(matched.begin(), matched.end(), [&](std::uint32_t a, std::uint32_t b) {
        const SvgCssRules::Rule &ra = rules->rule(a);
        const SvgCssRules::Rule &rb = rules->rule(b);
        return ra.selector.specificity != rb.selector.specificity ? ra.selector.specificity < rb.selector.specificity
                                                                  : ra.order < rb.order;
    });
    const std::vector<SvgCssDeclaration> inline_ = style ? parseCSSDeclarations(*style) : std::vector<SvgCssDeclaration>();

    // Starts from the element's own attributes, the weakest source, for the declarations to
    // overwrite.
    SvgAttributes result;
    result.reserve(attributes.size() + 8);
    for (const XmlAttribute &attribute : attributes)
        if (attribute.name != svgkw::kStyle)
            result.push_back(attribute);
    const auto apply = [&](const std::vector<SvgCssDeclaration> &declarations, bool important) {
        // "style" is no property: taken as one, it would put back the style attribute the cascade
        // has just read, to be read again as declarations of its own.
        for (const SvgCssDeclaration &declaration : declarations)
            if (declaration.important == important && declaration.name != svgkw::kStyle)
                setSvgAttribute(result, declaration.name, declaration.value);
    };
    // The order is normal rules, normal inline style, important rules, important inline style.
    // With "#a {fill: red}", ".b {fill: blue !important}" and style="fill: green", fill goes from
    // red to green in the first pass and ends as blue in the second, although the id is more
    // specific.
    for (const bool important : {false, true}) {
        for (const std::uint32_t index : matched)
            apply(rules->declarations(rules->rule(index)), important);
        apply(inline_, important);
    }
    return result;
}

} // namespace velloran
