// The details drawer's view of a text area's text: the run and the character it inspects, the
// queries it shows, its mark on the canvas, and its font, size and kerning commands, which act on
// the inspected run (or character) rather than on the whole selection.
#include "text/area/CLVTextArea.h"

#include "foundation/LocalizedStrings.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GraphicViewHost.h"
#include "platform/UndoManager.h"
#include "text/TextServices.h"
#include "text/area/TextAreaCommandTarget.h"
#include "text/area/TextEditingHost.h"
#include "text/attributes/TextAttributeRuns.h"
#include "text/attributes/TextFontManager.h"
#include "text/attributes/TextFontRangeEdits.h"
#include "text/editing/CLVEditTextView.h"
#include "text/layout/TextStorage.h"

#include <cmath>

namespace velloran {

namespace {

// A stepped kern counts above this magnitude; below it the run returns to the font's kerning.
constexpr double kInspectedKernMinimum = 5e-4;
// Text at 0 points can be neither seen nor made bigger again.
constexpr double kSmallestSteppedSize = 1.0;

// The function-local static is built on the first call, and later calls hand out a reference to
// that same colour.
const Color &inspectionMarkColor()
{
    static const Color color = Color::srgb(180 / 255.0, 180 / 255.0, 150 / 255.0, 0.75);
    return color;
}

const Color &inspectionUnderlineColor()
{
    static const Color color = Color::srgb(90 / 255.0, 90 / 255.0, 70 / 255.0);
    return color;
}

// An area in no document is left alone before its view is asked for, so the commands here can call
// this without checking where the area stands.
void redisplayInspectedArea(CLVTextArea &area)
{
    if (area.graphicDocument())
        if (GraphicViewHost *view = area.graphicView())
            view->invalidateGraphic(area);
}

void nameInspectionUndoStep(CLVTextArea &area, const char *name)
{
    if (CLVDocument *document = area.graphicDocument())
        documentContextOf(document)->undoManager().setActionName(clvLocalizedString(QString::fromLatin1(name)));
}

// The location must lie on a character, so the end of the text is refused as well: with a length
// of 5, {3, 10} becomes {3, 2}, while {5, 1} becomes {kNotFound, 0}. Callers test for kNotFound
// before they touch a TextStorage.
CLVRange clippedToText(CLVRange range, Index length)
{
    if (range.location == kNotFound || range.location >= length || range.location < 0)
        return {kNotFound, 0};
    return {range.location, std::min(range.length, length - range.location)};
}

// The inspected run's attributes with one change, over its range in one content swap; at an
// insertion point being typed the typing attributes take it instead. False when there is no run.
bool editInspectedRun(CLVTextArea &area, const std::function<void(TextRunAttributes &)> &edit)
{
    // The insertion point is tested before the range is clipped, because a range without
    // characters would be refused below although the typing attributes can still take the edit.
    CLVRange range{kNotFound, 0};
    const std::shared_ptr<const TextRunAttributes> inspected = area.inspectingRange(&range);
    if (!inspected)
        return false;
    const TextAreaCommandTarget target = textAreaCommandTarget(area);
    if (target.atInsertionPoint()) {
        editTextAreaTypingAttributes(*target.editor, edit);
        return true;
    }
    range = clippedToText(range, area.clvAttributedContents().text.size());
    if (range.location == kNotFound || range.length == 0)
        return false;
    TextStorage changed(area.clvAttributedContents());
    changed.addAttributes(range, edit);
    area.setTextContents(changed.attributedText());
    // The edit changes attributes and no characters, so the target range read before the swap
    // still covers the same text and can be selected again.
    if (target.editor)
        target.editor->callSetSelectedRange(target.range);
    return true;
}

// Whether the inspected font has the trait decides both the direction of the change and the undo
// name. That one converted font is then written over the inspected range through editInspectedRun,
// and the step is named only when the edit took place.
void toggleInspectedTrait(CLVTextArea &area, std::uint64_t trait, const char *onName, const char *offName)
{
    CLVRange range{kNotFound, 0};
    const std::shared_ptr<const TextRunAttributes> inspected = area.inspectingRange(&range);
    if (!inspected || !inspected->font) {
        textServicesOf(area).beep();
        return;
    }
    const bool has = (textFontTraits(*inspected->font) & trait) != 0;
    const std::optional<QFont> converted =
        has ? convertFontToNotHaveTrait(*inspected->font, trait) : convertFontToHaveTrait(*inspected->font, trait);
    // A conversion may give a font back with the trait as it was, for instance when the family has
    // no such face. Comparing the trait bits before and after catches this, and the command beeps
    // and leaves the text alone.
    if (!converted || (textFontTraits(*converted) & trait) == (textFontTraits(*inspected->font) & trait)) {
        textServicesOf(area).beep();
        return;
    }
    const QFont font = *converted;
    if (editInspectedRun(area, [&font](TextRunAttributes &attributes) { attributes.font = font; }))
        nameInspectionUndoStep(area, has ? offName : onName);
}

// The kern moved one eighth from the kern rounded to the nearest eighth.
std::optional<double> eighthStep(std::optional<double> kern, bool tighter)
{
    // Adding half a step before the floor rounds to the nearest eighth. With a step of 0.125, a
    // kern of 0.2 gives floor(2.1) = 2, so tightening yields 0.125 and loosening 0.375. Tightening
    // 0.125 lands on 0, which is below the minimum and becomes no kern. A missing kern counts as 0
    // and loosens to 0.125.
    const double base = std::floor((kern.value_or(0) + kerningStep() / 2) * 8);
    const double stepped = (base + (tighter ? -1 : 1)) * kerningStep();
    return std::isfinite(stepped) && std::fabs(stepped) > kInspectedKernMinimum ? std::optional<double>(stepped)
                                                                                 : std::nullopt;
}

} // namespace

// The reported range has one character, or none at an insertion point, where the typing attributes
// answer instead. Empty text gives null and {0, 0}, even while it is being edited. The range may
// be null when only the attributes are wanted.
std::shared_ptr<const TextRunAttributes> CLVTextArea::inspectingCharRange(CLVRange *range)
{
    const Index length = contents_.text.size();
    if (range)
        *range = {0, 0};
    if (length == 0)
        return nullptr;
    // The stored index may be unset or lie past text that has since become shorter, so it is
    // corrected here and the corrected value kept: for 5 characters, 9 becomes 4. This write is
    // why the query is not const.
    if (inspectingCharIndex_ == kNotFound || inspectingCharIndex_ < 0)
        inspectingCharIndex_ = 0;
    else if (inspectingCharIndex_ >= length)
        inspectingCharIndex_ = length - 1;
    const TextAreaCommandTarget target = textAreaCommandTarget(*this);
    if (target.atInsertionPoint()) {
        if (range)
            *range = {target.range.location, 0};
        return textAreaTypingAttributes(*target.editor);
    }
    if (range)
        *range = {inspectingCharIndex_, 1};
    return TextStorage(contents_).attributesAtIndex(inspectingCharIndex_);
}

// None can mean that nothing is inspected or that the inspected attributes name no font, and
// callers cannot tell these apart.
std::optional<QFont> CLVTextArea::inspectingFont()
{
    const std::shared_ptr<const TextRunAttributes> attributes = inspectingRange(nullptr);
    return attributes ? attributes->font : std::nullopt;
}

std::optional<QFont> CLVTextArea::inspectingCharFont()
{
    const std::shared_ptr<const TextRunAttributes> attributes = inspectingCharRange(nullptr);
    return attributes ? attributes->font : std::nullopt;
}

// Attributes without a font give 0 here, whereas pointSizeWithAttributeDictionary answers with the
// fallback font's size for them.
double CLVTextArea::inspectingFontPointSize()
{
    const std::optional<QFont> font = inspectingFont();
    return font ? font->pointSizeF() : 0.0;
}

double CLVTextArea::pointSizeWithAttributeDictionary(const TextRunAttributes *attributes)
{
    if (!attributes)
        return 0;
    return attributes->font ? attributes->font->pointSizeF() : textFallbackFont().pointSizeF();
}

// A result of 0 stands both for the font's own kerning and for kerning turned off; code that must
// tell them apart needs the optional from textKern.
double CLVTextArea::kernValueWithAttributeDictionary(const TextRunAttributes *attributes)
{
    return attributes ? textKern(*attributes).value_or(0) : 0.0;
}

Index CLVTextArea::nRangesCLVText() const
{
    if (contents_.text.isEmpty())
        return 0;
    const TextAreaCommandTarget target = textAreaCommandTarget(*this);
    return static_cast<Index>(attributeRunsInRange(contents_, target.range.location, target.range.length).size());
}

// The list has one entry for each run with a font, so two runs of one family name it twice. With
// an empty selection or empty text in the editor, the typing attributes give at most one entry.
QStringList CLVTextArea::fontFamiliesContained() const
{
    QStringList families;
    const TextAreaCommandTarget target = textAreaCommandTarget(*this);
    if (target.editor && (target.range.length == 0 || contents_.text.isEmpty())) {
        if (const std::optional<QFont> &font = textAreaTypingAttributes(*target.editor)->font)
            families.append(resolvedFontFamily(*font));
        return families;
    }
    if (contents_.text.isEmpty())
        return families;
    for (const TextAttributeRun &run : attributeRunsInRange(contents_, target.range.location, target.range.length))
        if (run.attributes->font)
            families.append(resolvedFontFamily(*run.attributes->font));
    return families;
}

// Without an editor or a selection the whole text is allowed, and a selection of several
// characters is taken as it is. A single selected character is widened to its neighbours: in a
// text of 10, character 4 gives {3, 3}, character 9 gives {8, 2} and character 0 gives {0, 2}.
CLVRange CLVTextArea::charAllowedRange() const
{
    const Index length = contents_.text.size();
    const TextAreaCommandTarget target = textAreaCommandTarget(*this);
    if (!target.editor || target.range.length == 0)
        return {0, length};
    if (target.range.length > 1)
        return target.range;
    const Index location = target.range.location;
    // A text of one character has no neighbour to add, and the widened ranges below rely on there
    // being at least two.
    if (length < 2)
        return {location, 1};
    if (location > 0 && location + 2 < length)
        return {location - 1, 3};
    if (location > 0)
        return {location - 1, 2};
    return {0, 2};
}

// A range covering the whole text is stored as kNotFound, so nothing is marked.
// changeInspectingTextSize reads this same range and takes kNotFound to mean the whole text, so
// both must keep to that meaning.
void CLVTextArea::highlightInspectingRange(CLVRange range, bool underline)
{
    if (!inspectingHighlight_)
        inspectingHighlight_ = CLVHighlightRange::withRange({kNotFound, 0});
    if (range.location == 0 && range.length >= contents_.text.size()) {
        inspectingHighlight_->range = {kNotFound, 0};
    } else {
        inspectingHighlight_->range = range;
        inspectingHighlight_->highlightColor = inspectionMarkColor();
        inspectingHighlight_->underlineColor =
            underline ? std::optional<Color>(inspectionUnderlineColor()) : std::nullopt;
    }
    redisplayInspectedArea(*this);
}

// The highlight object is kept and only its range emptied, so the next mark reuses it. The
// inspected flag is dropped even when there was no highlight.
void CLVTextArea::clearInspectingRangeHighlight()
{
    if (inspectingHighlight_) {
        inspectingHighlight_->range = {kNotFound, 0};
        redisplayInspectedArea(*this);
    }
    setRangeInspected(false);
}

// While editing, a selection of at most one character follows the index and keeps its length, cut
// to 0 at the end of the text; a longer selection stays. The index is stored unchecked, since
// inspectingCharRange corrects it when it is read.
void CLVTextArea::updateInspectingCharIndex(Index index)
{
    if (CLVEditTextView *editor = activeFieldEditor()) {
        const CLVRange selection = editor->selectRangeWithLimit(contents_.text.size());
        if (selection.length < 2 && index >= 0 && index <= contents_.text.size())
            editor->callSetSelectedRange({index, std::min<Index>(selection.length, contents_.text.size() - index)});
    }
    inspectingCharIndex_ = index;
}

// This works on the highlighted range, or on the whole text without one, and not on
// inspectingRange as the bold and italic commands do. An empty range changes the typing attributes
// when there is an editor.
void CLVTextArea::changeInspectingTextSize(int delta)
{
    const Index length = contents_.text.size();
    CLVRange range{0, length};
    if (inspectingHighlight_ && inspectingHighlight_->range.location != kNotFound)
        range = inspectingHighlight_->range;
    redisplayInspectedArea(*this);
    CLVEditTextView *editor = activeFieldEditor();
    if (range.length == 0) {
        if (editor) {
            editTextAreaTypingAttributes(*editor, [delta](TextRunAttributes &attributes) {
                const QFont font = attributes.font ? *attributes.font : textFallbackFont();
                const double size = std::max(font.pointSizeF() + delta, kSmallestSteppedSize);
                if (const std::optional<QFont> converted = convertFontToSize(font, size))
                    attributes.font = *converted;
            });
        }
        return;
    }
    if (range.location == kNotFound || range.location < 0 || range.location >= length)
        return;
    TextStorage changed(contents_);
    CLVRange run{0, 0};
    // The first character of the range supplies the font to resize, and its run is recorded
    // because the change must stop where that font may end.
    const std::shared_ptr<const TextRunAttributes> attributes = changed.attributesAtIndex(range.location, &run);
    const QFont font = attributes->font ? *attributes->font : textFallbackFont();
    const double oldSize = font.pointSizeF();
    const double newSize = std::max(oldSize + delta, kSmallestSteppedSize);
    const std::optional<QFont> converted = convertFontToSize(font, newSize);
    // At the smallest size a further step down gives the same size again, so no content swap is
    // made for it.
    if (!converted || newSize == oldSize)
        return;
    // The change ends at the nearest of the range's end, the first run's end and the text's end.
    // For a range {2, 10} in a text of 20 whose first run ends at 6, only {2, 4} changes, so later
    // runs do not take this run's font.
    const Index end = std::min({range.location + std::min(range.length, length - range.location), run.end(), length});
    changed.addAttributes({range.location, end - range.location},
                          [&converted](TextRunAttributes &edited) { edited.font = *converted; });
    setTextContents(changed.attributedText());
    // The box is adjusted only when the text grew and no longer fits; in the other cases the box
    // stays and an open editor just lays its text out again.
    if (newSize > oldSize && !doesTextFit())
        adjustBoundsAfterFontChange();
    else if (editor)
        editor->invalidateLayout();
}

// Redrawing is asked for before the size changes, while the area still has its old bounds.
// didChange follows even when the size command returned early.
void CLVTextArea::callChangeFontSizeWithDeltaSizeNum(int delta)
{
    if (GraphicViewHost *view = graphicView())
        view->invalidateGraphic(*this);
    changeInspectingTextSize(delta);
    didChange();
}

void CLVTextArea::biggerTextFontAction()
{
    callChangeFontSizeWithDeltaSizeNum(1);
    nameInspectionUndoStep(*this, "Bigger Font");
}

void CLVTextArea::smallerTextFontAction()
{
    callChangeFontSizeWithDeltaSizeNum(-1);
    nameInspectionUndoStep(*this, "Smaller Font");
}

void CLVTextArea::boldTextFontAction()
{
    toggleInspectedTrait(*this, kTextFontTraitBold, "Bold Font", "Unbold Font");
}

void CLVTextArea::italicTextFontAction()
{
    toggleInspectedTrait(*this, kTextFontTraitItalic, "Italic Font", "Unitalic Font");
}

// Any underline style other than 0 counts as on, and the inspected attributes decide for the whole
// range, so mixed runs end up alike. With nothing inspected the command does nothing and, unlike
// bold and italic, does not beep.
void CLVTextArea::underlineTextFontAction()
{
    CLVRange range{kNotFound, 0};
    const std::shared_ptr<const TextRunAttributes> inspected = inspectingRange(&range);
    if (!inspected)
        return;
    const bool wasOn = inspected->underline != 0;
    if (editInspectedRun(*this, [wasOn](TextRunAttributes &attributes) { attributes.underline = wasOn ? 0 : 1; }))
        nameInspectionUndoStep(*this, wasOn ? "Remove Underline" : "Underline");
}

// The kern is read inside the edit, not beforehand, so a range spanning several runs steps each
// from its own kern.
void CLVTextArea::tightenTextFontAction()
{
    if (editInspectedRun(*this, [](TextRunAttributes &attributes) {
            setTextKern(attributes, eighthStep(textKern(attributes), true));
        }))
        nameInspectionUndoStep(*this, "Tighten Kerning");
}

void CLVTextArea::loosenTextFontAction()
{
    if (editInspectedRun(*this, [](TextRunAttributes &attributes) {
            setTextKern(attributes, eighthStep(textKern(attributes), false));
        }))
        nameInspectionUndoStep(*this, "Loosen Kerning");
}

// The given attributes replace those of the whole range, so differences between its runs are lost.
// A kern within kKernValueMinimum of 0 is stored as no kern, which means the font's own kerning
// and not kerning off.
void CLVTextArea::setKernValue(double kern, const TextRunAttributes &attributes, CLVRange range)
{
    if (!std::isfinite(kern))
        return;
    range = clippedToText(range, contents_.text.size());
    if (range.location == kNotFound)
        return;
    // The kern goes into a copy, because the attributes passed in are const and belong to the
    // caller.
    auto kerned = std::make_shared<TextRunAttributes>(attributes);
    setTextKern(*kerned, std::fabs(kern) > kKernValueMinimum ? std::optional<double>(kern) : std::nullopt);
    TextStorage changed(contents_);
    changed.setAttributes(range, std::move(kerned));
    setTextContents(changed.attributedText());
    adjustBoundsAfterFontChange();
}

// The new contents are built from the text passed in, not from the area's present contents, so
// whatever the area held before is replaced by that text with the attributes set over the range.
void CLVTextArea::changeWithUndoTextStor(const AttributedText &text, std::shared_ptr<const TextRunAttributes> attributes,
                                         CLVRange range)
{
    range = clippedToText(range, text.text.size());
    if (range.location == kNotFound || !attributes)
        return;
    redisplayInspectedArea(*this);
    TextStorage changed(text);
    changed.setAttributes(range, std::move(attributes));
    setTextContents(changed.attributedText());
    redisplayInspectedArea(*this);
}

// The attributes serve only as a sign that there is a run to change; their values are not read.
// The fonts come from the runs in the range.
void CLVTextArea::changeFontFamilyWithDictionary(const QString &family, const TextRunAttributes *attributes,
                                                 CLVRange range)
{
    if (!attributes)
        return;
    range = clippedToText(range, contents_.text.size());
    if (range.location == kNotFound || range.length == 0)
        return;
    TextStorage changed(contents_);
    // The range's runs take the family; what it cannot draw keeps its font and is reported.
    setFontFamilyInRange(family, range.location, range.length, changed, textServicesOf(*this));
    setCLVContentsWithAttributedString(changed.attributedText());
    setRangeInspected(false);
}

// With empty text the attributes are null, and at an insertion point the range is empty. Either
// way the call below returns early, so the typing attributes do not take the family here.
void CLVTextArea::changeInspectingCharFontFamily(const QString &family)
{
    CLVRange range{0, 0};
    const std::shared_ptr<const TextRunAttributes> attributes = inspectingCharRange(&range);
    changeFontFamilyWithDictionary(family, attributes.get(), range);
}

} // namespace velloran
