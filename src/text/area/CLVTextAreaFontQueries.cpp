// What the menus, palettes and the details drawer ask a text area about its fonts and styles:
// the selection's font, alignment, line styles and traits, whether the text fits, and the run
// the details drawer inspects.
#include "text/area/CLVTextArea.h"

#include "text/area/CLVTextContainer.h"
#include "text/area/TextAreaCommandTarget.h"
#include "text/attributes/TextAttributeRuns.h"
#include "text/attributes/TextFontManager.h"
#include "text/drawing/CLVDrawTextView.h"
#include "text/drawing/TextAreaLayoutPass.h"
#include "text/editing/CLVEditTextView.h"
#include "text/layout/TextLayoutManager.h"
#include "text/layout/TextStorage.h"

#include <cmath>

namespace velloran {

namespace {

// What paragraphAlignment answers when there is nothing to report.
constexpr std::int32_t kNoParagraphAlignment = 5000;
// A stroke width counts above this magnitude.
constexpr double kTextStrokeWidthMinimum = 5e-4;

// Stops at the first run that passes the test. It looks at the runs of the text only; typing
// attributes are not consulted, even when an editor is active.
bool anyRunInTargetRange(const CLVTextArea &area, const std::function<bool(const TextRunAttributes &)> &test)
{
    const AttributedText &contents = area.clvAttributedContents();
    if (contents.text.isEmpty())
        return false;
    const TextAreaCommandTarget target = textAreaCommandTarget(area);
    for (const TextAttributeRun &run : attributeRunsInRange(contents, target.range.location, target.range.length))
        if (test(*run.attributes))
            return true;
    return false;
}

} // namespace

// Answers the typing font at a caret, otherwise the font of the range's first character: a
// selection across two fonts reports the first. An empty text reports none, even while it is being
// edited.
std::optional<QFont> CLVTextArea::selectionFont() const
{
    if (contents_.text.isEmpty())
        return std::nullopt;
    const TextAreaCommandTarget target = textAreaCommandTarget(*this);
    if (target.atInsertionPoint())
        return textAreaTypingAttributes(*target.editor)->font;
    const CLVRange range = analyzeRange();
    // A location equal to the text's length has no character behind it: in a text of 5, index 5
    // cannot be looked up.
    if (range.location == kNotFound || range.location >= contents_.text.size())
        return std::nullopt;
    const TextStorage storage(contents_);
    return storage.attributesAtIndex(range.location)->font;
}

// Reports the first paragraph style of the range, so mixed alignments are not told apart. A bare
// caret has length 0 and gets the no-answer value.
std::int32_t CLVTextArea::paragraphAlignment() const
{
    const CLVRange range = analyzeRange();
    if (contents_.text.isEmpty() || range.location == kNotFound || range.length == 0)
        return kNoParagraphAlignment;
    const TextStorage storage(contents_);
    // This is a reference into the attributes held by the storage, so the storage must stay a
    // named local until the answer is read.
    const std::optional<ParagraphStyle> &style = storage.attributesAtIndex(range.location)->paragraphStyle;
    return style ? static_cast<std::int32_t>(style->alignment) : 0;
}

// True as soon as one run can move. The weights are compared as well, because a conversion may
// answer a font of the same weight, which would be no change.
bool CLVTextArea::canAnyTextChangeWeight(bool heavier) const
{
    return anyRunInTargetRange(*this, [heavier](const TextRunAttributes &attributes) {
        if (!attributes.font)
            return false;
        const std::optional<QFont> converted = convertWeightOfFont(*attributes.font, heavier);
        return converted && weightOfFont(*converted) != weightOfFont(*attributes.font);
    });
}

bool CLVTextArea::anyTextWithStrikethroughOn() const
{
    return anyRunInTargetRange(*this, [](const TextRunAttributes &attributes) { return attributes.strike != 0; });
}

bool CLVTextArea::anyTextWithUnderlineOn() const
{
    return anyRunInTargetRange(*this, [](const TextRunAttributes &attributes) { return attributes.underline != 0; });
}

bool CLVTextArea::anyTextWithStrokeOn() const
{
    return anyRunInTargetRange(*this, [](const TextRunAttributes &attributes) {
        // The sign is ignored: a width of -2 counts as a stroke, 0.0004 does not.
        return std::fabs(attributes.strokeWidth) > kTextStrokeWidthMinimum;
    });
}

void CLVTextArea::checkTraitsAcceptsUnderline(UnderlineTraits &traits)
{
    // Reset first, so that the early return leaves defaults and not the answers of an earlier
    // call.
    traits = UnderlineTraits{};
    const CLVRange range = analyzeRange();
    if (range.location == kNotFound)
        return;
    const TextAreaCommandTarget target = textAreaCommandTarget(*this);
    if (target.atInsertionPoint()) {
        // At a caret the bits describe what would be typed next, not the neighbouring text.
        const std::shared_ptr<const TextRunAttributes> typing = textAreaTypingAttributes(*target.editor);
        traits.underlineBits = static_cast<std::int32_t>(typing->underline);
        traits.strikeBits = static_cast<std::int32_t>(typing->strike);
        return;
    }
    const UnderlineStrikeStyles styles = underlineStrikeStylesInRange(contents_, range.location, range.length);
    traits.acceptsUnderline = styles.found;
    traits.underlineBits = static_cast<std::int32_t>(styles.underline);
    traits.strikeBits = static_cast<std::int32_t>(styles.strike);
}

// Fills the bold, italic, oblique and overline states, from the typing font at a caret and from
// the runs of the range otherwise. Overline is accepted for a range only, never at a caret.
void CLVTextArea::checkTraitsAcceptsBold(FontTraits &traits)
{
    traits = FontTraits{};
    const CLVRange range = analyzeRange();
    if (range.location == kNotFound)
        return;
    traits.acceptsOverline = true;
    const TextAreaCommandTarget target = textAreaCommandTarget(*this);
    if (target.atInsertionPoint()) {
        traits.acceptsOverline = false;
        const std::shared_ptr<const TextRunAttributes> typing = textAreaTypingAttributes(*target.editor);
        const QFont font = typing->font ? *typing->font : textFallbackFont();
        const std::uint64_t fontTraits = textFontTraits(font);
        // Tries the same direction textFontWithTrait would take: a bold font accepts Bold if it
        // can lose the trait, a plain one if it can gain it.
        const auto converts = [&](std::uint64_t trait) {
            return (fontTraits & trait) ? convertFontToNotHaveTrait(font, trait).has_value()
                                        : convertFontToHaveTrait(font, trait).has_value();
        };
        traits.acceptsBold = converts(kTextFontTraitBold);
        traits.acceptsItalic = converts(kTextFontTraitItalic);
        traits.isBold = (fontTraits & kTextFontTraitBold) != 0;
        traits.isItalic = (fontTraits & kTextFontTraitItalic) != 0;
        traits.isOblique = std::fabs(typing->obliqueness) > kObliqueThreshold;
        return;
    }
    // The next assignment overwrites the whole struct, so this answer is saved and put back, and
    // isOverline is set only afterwards.
    const bool acceptsOverline = traits.acceptsOverline;
    traits = fontTraitStatesInRange(contents_, range.location, range.length);
    traits.acceptsOverline = acceptsOverline;
    // One overlined character inside the range is enough.
    traits.isOverline = overlines_ && overlines_->rangeIntersectingRange(range).length > 0;
}

// Lays the text out in a container of the box's size and checks that the range laid out covers all
// of it. Empty text, and an area without a drawing view, count as fitting, so callers do not
// resize for them.
bool CLVTextArea::doesTextFit()
{
    if (contents_.text.isEmpty())
        return true;
    // Linked text can flow on into the next area, so its own box is no limit.
    if (allowTextLink_ && postLinkTextConnector())
        return true;
    CLVDrawTextView *view = drawTextView();
    if (!view)
        return true;
    const Rect layout = layoutBounds();
    // Declared before the pass that uses it, so that it is destroyed after it.
    TextStorage storage(contents_);
    TextAreaLayoutPass pass(*view, *this, storage, {layout.size.width + kTextLayoutWidthSlack, layout.size.height});
    const CLVRange laid = pass.layoutManager().glyphRangeForTextContainer(pass.container());
    return laid.length > 0 && laid.length >= storage.length();
}

// With an active editor the selection is inspected, otherwise the run whose number is stored. Not
// const, as a stored number out of range is corrected on the way. The range argument may be null.
std::shared_ptr<const TextRunAttributes> CLVTextArea::inspectingRange(CLVRange *range)
{
    const TextAreaCommandTarget target = textAreaCommandTarget(*this);
    if (target.editor) {
        if (range)
            *range = target.range;
        // With nothing selected there is no character to ask, so the typing attributes answer.
        if (contents_.text.isEmpty() || target.range.length == 0)
            return textAreaTypingAttributes(*target.editor);
        return TextStorage(contents_).attributesAtIndex(target.range.location);
    }
    if (contents_.text.isEmpty() || contents_.runs.empty()) {
        if (range)
            *range = {0, 0};
        return nullptr;
    }
    // The stored run number may lie beyond the runs of a text changed since: the last run is
    // inspected then, and its number kept.
    const Index last = static_cast<Index>(contents_.runs.size()) - 1;
    // With 3 runs a stored 7 becomes 2, and a negative number becomes 0. The test for empty runs
    // above keeps the upper limit from being -1.
    const Index reached = std::clamp<Index>(inspectingRangeIndex_, 0, last);
    if (reached != inspectingRangeIndex_)
        inspectingRangeIndex_ = reached;
    const TextRun &run = contents_.runs[static_cast<std::size_t>(reached)];
    if (range) {
        // A run may reach past the text. In a text of 9, a run at 4 of length 10 ends at 9 and
        // reports length 5; a run at 12 would give -3 and reports 0.
        const Index end = std::min<Index>(run.location + run.length, contents_.text.size());
        *range = {run.location, std::max<Index>(0, end - run.location)};
    }
    // A run without attributes gets the empty set, so null from this branch's side means only that
    // there was no text or no run.
    return run.attributes ? run.attributes : emptyTextRunAttributes();
}

} // namespace velloran
