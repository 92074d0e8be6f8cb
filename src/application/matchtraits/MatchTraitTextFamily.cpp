// Text: the words a graphic holds and the look of their runs.
#include "application/matchtraits/MatchTraitFamilies.h"

#include "model/archive/ArchivedFont.h"
#include "model/archive/ArchivedTextAttributes.h"
#include "model/group/CLVGroup.h"
#include "model/hosts/GraphicRoles.h"
#include "model/path/CLVAnnotation.h"
#include "model/roles/PathRole.h"
#include "text/area/CLVTextArea.h"
#include "text/attributes/TextAttributeRuns.h"

#include <QFont>

#include <cmath>

namespace velloran {

namespace {

// These values are compared with the result of matchTagGroup, so they must stay in step with the
// group numbers in the trait tags. 0 is left out because it stands for the trait as a whole.
enum TextGroup { kContentGroup = 1, kFontGroup = 2, kStyleGroup = 3, kParagraphGroup = 4 };
// This item of the content group works as an option for the other content items more than as a
// test of its own; see contentMatches and traitsMatch.
constexpr int kCaseSensitiveItem = 1;

// Looks for text in a fixed order: a text area's contents, then a path's annotation, then the
// members of a group, depth first. A path without a usable annotation ends the search. The pointer
// refers to text held by the graphic and is not owned by the caller.
const AttributedText *textOf(const CLVGraphic &graphic)
{
    if (const CLVTextArea *area = textAreaGraphicOf(&graphic))
        return &area->clvAttributedContents();
    if (const PathRole *path = graphic.role<PathRole>()) {
        const CLVAnnotation *annotation = path->annotation();
        if (annotation && annotation->annotationShowMode() != 0 && annotation->annotateText())
            return &*annotation->annotateText();
        return nullptr;
    }
    if (const CLVGroup *group = CLVGroup::asGroup(&graphic)) {
        for (const auto &member : group->groupArray()) {
            if (!member)
                continue;
            // Empty texts are passed over so that a later member can supply the words. A group
            // holding "", "A" and "B" yields "A".
            if (const AttributedText *text = textOf(*member); text && !text->text.isEmpty())
                return text;
        }
    }
    return nullptr;
}

bool contentMatches(const QString &reference, const QString &candidate, int item, TextContentSearch search)
{
    // Texts that compare equal under the locale satisfy every content item, so the switch below
    // deals with differing texts alone.
    if (QString::localeAwareCompare(reference, candidate) == 0)
        return true;
    const Qt::CaseSensitivity sensitivity = search.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    switch (item) {
    case kCaseSensitiveItem:
        // For differing texts the case item steps aside when another content item is included,
        // since that one then decides with the chosen sensitivity. On its own it rejects them,
        // which leaves just texts that compare equal.
        return search.otherContentItemIncluded;
    case 2:
        return candidate.contains(reference, sensitivity);
    case 3:
        // With reference "Cat", the candidate "catalog" passes when case is ignored and fails when
        // it counts.
        return candidate.startsWith(reference, sensitivity);
    case 4:
        return candidate.endsWith(reference, sensitivity);
    default:
        return true;
    }
}

const QFont *fontOf(const TextRunAttributes *attributes)
{
    return attributes && attributes->font ? &*attributes->font : nullptr;
}

bool fontMatches(const TextRunAttributes *reference, const TextRunAttributes *run, int item)
{
    const QFont *a = fontOf(reference);
    const QFont *b = fontOf(run);
    // Two runs without a font match; one with and one without do not.
    if (!a || !b)
        return !a && !b;
    // Candidate minus reference. For sizes 12 and 14 the difference is 2, so with a tolerance
    // below 2 item 4 (at least as large) passes, while items 3 (same size) and 5 (at most as
    // large) fail.
    const double difference = b->pointSizeF() - a->pointSizeF();
    switch (item) {
    case 1:
        return a->family() == b->family();
    case 2:
        return postScriptNameOf(*a) == postScriptNameOf(*b);
    case 3:
        return std::fabs(difference) < kMatchFontSizeTolerance;
    case 4:
        return difference > -kMatchFontSizeTolerance;
    case 5:
        return difference < kMatchFontSizeTolerance;
    default:
        return true;
    }
}

// A missing colour counts as black once the two are not the very same (or both missing).
bool textColorsMatch(const std::optional<Color> &a, const std::optional<Color> &b)
{
    if (!a && !b)
        return true;
    static const Color black = Color::gray(0);
    return colorsAreEqual(a ? *a : black, b ? *b : black);
}

bool isBold(const TextRunAttributes *attributes)
{
    const QFont *font = fontOf(attributes);
    return font && font->weight() >= QFont::Bold;
}

bool isItalic(const TextRunAttributes *attributes)
{
    if (!attributes)
        return false;
    const QFont *font = fontOf(attributes);
    // Slant can come from the font itself or from an obliqueness set on the run; either makes the
    // run italic, so the two kinds match each other.
    return (font && font->italic()) || std::fabs(attributes->obliqueness) > kMatchTextMagnitude;
}

bool styleMatches(const TextRunAttributes *reference, const TextRunAttributes *run, int item)
{
    // Default attributes stand in for a missing set, so a run without attributes compares like a
    // plain one. isBold and isItalic below take the original pointers, as they handle null
    // themselves.
    static const TextRunAttributes none;
    const TextRunAttributes &a = reference ? *reference : none;
    const TextRunAttributes &b = run ? *run : none;
    switch (item) {
    case 1:
        return textColorsMatch(a.foreColor, b.foreColor);
    case 2:
        return textColorsMatch(a.backColor, b.backColor);
    case 3:
        return isBold(reference) == isBold(run);
    case 4:
        return isItalic(reference) == isItalic(run);
    case 5:
        // Just the presence of a line is compared: two different underline values match as long as
        // both exceed the threshold. Strike-through works the same way.
        return (std::abs(a.underline) > kMatchTextMagnitude) == (std::abs(b.underline) > kMatchTextMagnitude);
    case 6:
        return (std::abs(a.strike) > kMatchTextMagnitude) == (std::abs(b.strike) > kMatchTextMagnitude);
    default:
        return true;
    }
}

bool paragraphMatches(const TextRunAttributes *reference, const TextRunAttributes *run, int item)
{
    const ParagraphStyle *a = reference && reference->paragraphStyle ? &*reference->paragraphStyle : nullptr;
    const ParagraphStyle *b = run && run->paragraphStyle ? &*run->paragraphStyle : nullptr;
    // As with fonts, two missing paragraph styles match and a single missing one does not.
    if (!a || !b)
        return !a && !b;
    auto near = [](double x, double y) { return matchWithin(x, y, kMatchParagraphTolerance); };
    switch (item) {
    case 1:
        return a->alignment == b->alignment;
    case 2:
        return near(a->lineSpacing, b->lineSpacing);
    case 3:
        return near(a->firstLineHeadIndent, b->firstLineHeadIndent);
    case 4:
        return near(a->headIndent, b->headIndent);
    case 5:
        return near(a->tailIndent, b->tailIndent);
    case 6:
        return near(a->paragraphSpacingBefore, b->paragraphSpacingBefore);
    case 7:
        return near(a->paragraphSpacing, b->paragraphSpacing);
    default:
        return true;
    }
}

} // namespace

MatchTraitObject CLVMatchTrait_Text::traits(const CLVGraphic &graphic) const
{
    const AttributedText *text = textOf(graphic);
    if (!text || text->text.isEmpty())
        return {};
    // The result holds a plain pointer into the graphic, so the graphic must stay alive and
    // unchanged while the trait object is in use.
    return text;
}

bool CLVMatchTrait_Text::traitsMatch(const MatchTraitObject &reference, const MatchTraitObject &candidate,
                                     std::uint32_t groupTag, std::uint32_t traitTag) const
{
    const AttributedText *const *a = std::get_if<const AttributedText *>(&reference);
    const AttributedText *const *b = std::get_if<const AttributedText *>(&candidate);
    // get_if gives null when the variant holds another kind of trait; the second pair of tests
    // covers a null text pointer.
    if (!a || !b || !*a || !*b)
        return false;
    TextContentSearch search;
    // How one content item behaves depends on which others are included, so the whole group is
    // scanned before a single item is tested.
    if (const MatchTraitSet *content = traitSetAt(kContentGroup, 0)) {
        for (const MatchTraitSet &item : content->traitData) {
            if (!item.included())
                continue;
            if (matchTraitItemNumber(item.traitFlags) == kCaseSensitiveItem)
                search.caseSensitive = true;
            else
                search.otherContentItemIncluded = true;
        }
    }
    return textTraitsMatch(**a, **b, groupTag, traitTag, search);
}

bool textTraitsMatch(const AttributedText &reference, const AttributedText &candidate, std::uint32_t groupTag,
                     std::uint32_t traitTag, TextContentSearch search)
{
    const int group = matchTagGroup(groupTag);
    const int item = matchTagItem(traitTag);
    if (group == 0)
        return true;
    if (reference.text.isEmpty() || candidate.text.isEmpty())
        return false;
    // The same text object matches itself in every group, without any look at its runs.
    if (&reference == &candidate)
        return true;
    if (group == kContentGroup)
        return contentMatches(reference.text, candidate.text, item, search);
    // The attributes of the first character speak for the whole reference text, while on the
    // candidate's side one matching run is enough. A reference that starts in bold thus matches a
    // mostly plain candidate with a single bold word. Since each call tests one item, different
    // items may be met by different runs.
    const auto first = rangesForAttributedString({0, 1}, reference);
    const TextRunAttributes *referenceAttributes = first.empty() ? nullptr : first.front().attributes.get();
    const auto runs = rangesForAttributedString({0, candidate.text.size()}, candidate);
    for (const TextAttributeRun &run : runs) {
        const TextRunAttributes *attributes = run.attributes.get();
        // A group number outside the enum passes with the first run.
        const bool matches = group == kFontGroup    ? fontMatches(referenceAttributes, attributes, item)
                             : group == kStyleGroup ? styleMatches(referenceAttributes, attributes, item)
                                                    : group != kParagraphGroup || paragraphMatches(referenceAttributes, attributes, item);
        if (matches)
            return true;
    }
    return false;
}

} // namespace velloran
