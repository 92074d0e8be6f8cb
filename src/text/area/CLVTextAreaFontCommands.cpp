// The font and style commands of a text area: traits, obliqueness, underline and strikethrough,
// size, weight, font and family, paragraph alignment, and the copied font. Each takes one of
// the three paths of TextAreaCommandTarget; the canvas names the undo steps.
#include "text/area/CLVTextArea.h"

#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicViewHost.h"
#include "text/TextServices.h"
#include "text/area/TextAreaCommandTarget.h"
#include "text/area/TextEditingHost.h"
#include "text/attributes/TextAttributeRuns.h"
#include "text/attributes/TextFontManager.h"
#include "text/attributes/TextFontRangeEdits.h"
#include "text/editing/CLVEditTextView.h"
#include "text/layout/TextStorage.h"

#include <QVariant>

#include <cmath>

namespace velloran {

namespace {

// The property of a weight command's sender that says which way: 1 heavier.
constexpr char kTextWeightSenderProperty[] = "integerValue";

// Relies on textAreaTypingAttributes answering a non-null pointer, since the result is
// dereferenced untested. Typing attributes that carry no font read as the fallback font, so the
// caret branches below have a font to convert.
QFont fontCommandTypingFont(const CLVEditTextView &editor)
{
    const std::shared_ptr<const TextRunAttributes> typing = textAreaTypingAttributes(editor);
    return typing->font ? *typing->font : textFallbackFont();
}

// Replaces the font alone; the other typing attributes, such as underline and obliqueness, stay as
// they were.
void setFontCommandTypingFont(CLVEditTextView &editor, const QFont &font)
{
    editTextAreaTypingAttributes(editor, [&](TextRunAttributes &attributes) { attributes.font = font; });
}

// The view is looked up only for an area that belongs to a document; without a document or a view
// this does nothing.
void redisplayFontCommandArea(CLVTextArea &area)
{
    if (area.graphicDocument())
        if (GraphicViewHost *view = area.graphicView())
            view->invalidateGraphic(area);
}

} // namespace

// Toggles one trait. The caret is tested before the empty text, because an empty area being edited
// still has typing attributes to change; with the two tests swapped, Bold would do nothing in a
// newly started text.
void CLVTextArea::textFontWithTrait(std::uint64_t trait)
{
    const TextAreaCommandTarget target = textAreaCommandTarget(*this);
    if (target.atInsertionPoint()) {
        const QFont font = fontCommandTypingFont(*target.editor);
        // The font's present state picks the direction: a bold font is asked to lose bold, any
        // other to gain it. A family without the wanted face gives no font, and the typing font
        // then stays as it is.
        const std::optional<QFont> converted = (textFontTraits(font) & trait) ? convertFontToNotHaveTrait(font, trait)
                                                                              : convertFontToHaveTrait(font, trait);
        if (converted)
            setFontCommandTypingFont(*target.editor, *converted);
        return;
    }
    if (contents_.text.isEmpty())
        return;
    editTextAreaContentsInRange(*this, target, [trait](TextStorage &storage, CLVRange range) {
        toggleFontTraitInRange(trait, range.location, range.length, storage);
        return true;
    });
}

void CLVTextArea::boldTextFont()
{
    textFontWithTrait(kTextFontTraitBold);
}

void CLVTextArea::italicTextFont()
{
    textFontWithTrait(kTextFontTraitItalic);
}

// The slant is a text attribute of its own and not a font trait, so no font is converted here and
// no family can refuse it.
void CLVTextArea::obliqueTextFont()
{
    const TextAreaCommandTarget target = textAreaCommandTarget(*this);
    if (target.atInsertionPoint()) {
        editTextAreaTypingAttributes(*target.editor, [](TextRunAttributes &attributes) {
            // Any non-zero slant counts as on and goes back to 0, whatever its amount or sign.
            attributes.obliqueness = attributes.obliqueness != 0 ? 0.0 : kToggledObliqueness;
        });
        return;
    }
    if (contents_.text.isEmpty())
        return;
    editTextAreaContentsInRange(*this, target, [](TextStorage &storage, CLVRange range) {
        toggleObliqueInRange(range.location, range.length, storage);
        return true;
    });
}

// Sets the bits of style that lie under mask and leaves the others alone, so one part of a line
// style can change while the rest is kept.
void CLVTextArea::applyUnderlineOrStrike(std::int32_t style, std::int32_t mask, const QString &attributeKey)
{
    // The key chooses which attribute is edited; a key that names no line style ends the command
    // before anything is touched.
    std::int64_t TextRunAttributes::*member = textLineStyleMember(attributeKey);
    if (!member)
        return;
    const TextAreaCommandTarget target = textAreaCommandTarget(*this);
    if (target.atInsertionPoint()) {
        editTextAreaTypingAttributes(*target.editor, [&](TextRunAttributes &attributes) {
            // With mask 0xF and style 0x1, a value of 0x102 is cleared to 0x100 and becomes 0x101.
            // Bits of style outside the mask are dropped. The mask is widened before it is
            // inverted, so the upper half of the 64-bit value survives.
            attributes.*member = (attributes.*member & ~std::int64_t(mask)) | (std::int64_t(style) & mask);
        });
        return;
    }
    if (contents_.text.isEmpty())
        return;
    editTextAreaContentsInRange(*this, target, [&](TextStorage &storage, CLVRange range) {
        applyStyleMaskInRange(style, mask, range.location, range.length, storage, attributeKey);
        return true;
    });
}

// Gives the caret or the range an absolute size. The box is adjusted only after a change to
// existing text, not after one to the typing font.
void CLVTextArea::changeTextToSize(double size)
{
    const TextAreaCommandTarget target = textAreaCommandTarget(*this);
    if (target.atInsertionPoint()) {
        if (const std::optional<QFont> converted = convertFontToSize(fontCommandTypingFont(*target.editor), size))
            setFontCommandTypingFont(*target.editor, *converted);
        return;
    }
    if (contents_.text.isEmpty())
        return;
    const bool grew = editTextAreaContentsInRange(*this, target, [size](TextStorage &storage, CLVRange range) {
        return setFontSizeInRange(range.location, range.length, storage, size);
    });
    // The editor must lay out again even when the text still fits, as adjustBoundsAfterFontChange,
    // which also does this, is not reached then.
    if (target.editor)
        target.editor->invalidateLayout();
    // doesTextFit lays out the whole text, so it is asked only when the edit answered true.
    if (grew && !doesTextFit())
        adjustBoundsAfterFontChange();
}

void CLVTextArea::changeTextSize(double step)
{
    // A NaN would pass through trunc and through the std::max below, which compares false against
    // it, and so reach the font as its size.
    if (!std::isfinite(step))
        return;
    const TextAreaCommandTarget target = textAreaCommandTarget(*this);
    if (target.atInsertionPoint()) {
        const QFont font = fontCommandTypingFont(*target.editor);
        // Never below one point: text at 0 points can no longer be seen, nor made bigger again.
        const double size = std::max(std::trunc(font.pointSizeF()) + std::trunc(step), 1.0);
        if (const std::optional<QFont> converted = convertFontToSize(font, size))
            setFontCommandTypingFont(*target.editor, *converted);
        return;
    }
    if (contents_.text.isEmpty())
        return;
    const bool grew = editTextAreaContentsInRange(*this, target, [step](TextStorage &storage, CLVRange range) {
        return stepFontSizeInRange(std::trunc(step), range.location, range.length, storage);
    });
    if (grew && !doesTextFit())
        adjustBoundsAfterFontChange();
}

// Puts one complete font on the selection or the caret, replacing size and traits along with the
// family.
void CLVTextArea::setSelectionFont(const QFont &font)
{
    const TextAreaCommandTarget target = textAreaCommandTarget(*this);
    if (target.atInsertionPoint()) {
        setFontCommandTypingFont(*target.editor, font);
        return;
    }
    if (contents_.text.isEmpty())
        return;
    const DocumentControllerHost *controller = graphicController();
    // Without a controller the change is not quiet.
    const bool quiet = controller && controller->attributesHoldOffSync();
    editTextAreaContentsInRange(*this, target, [&](TextStorage &storage, CLVRange range) {
        setFontInRange(font, range.location, range.length, storage, quiet, textServicesOf(*this));
        return true;
    });
    // Only an area being edited has its box grown here; otherwise the box keeps its size even if
    // the new font needs more room.
    if (target.editor)
        adjustBoundsAfterFontChange();
}

// Changes the family of the selection or of the caret's font; a family that gives no converted
// font leaves the typing font unchanged.
void CLVTextArea::setSelectionFontFamily(const QString &family)
{
    const TextAreaCommandTarget target = textAreaCommandTarget(*this);
    if (target.atInsertionPoint()) {
        if (const std::optional<QFont> converted = convertFontToFamily(fontCommandTypingFont(*target.editor), family))
            setFontCommandTypingFont(*target.editor, *converted);
        return;
    }
    if (contents_.text.isEmpty())
        return;
    editTextAreaContentsInRange(*this, target, [&](TextStorage &storage, CLVRange range) {
        setFontFamilyInRange(family, range.location, range.length, storage, textServicesOf(*this));
        return true;
    });
    if (target.editor)
        adjustBoundsAfterFontChange();
}

// Works on the whole text whatever is selected, unlike setSelectionFontFamily, and leaves the
// box's size alone.
void CLVTextArea::changeFontFamily(const QString &family)
{
    if (contents_.text.isEmpty())
        return;
    TextStorage changed(contents_);
    setFontFamilyInRange(family, 0, changed.length(), changed, textServicesOf(*this));
    if (GraphicViewHost *view = graphicView())
        view->invalidateGraphic(*this);
    setTextContents(changed.attributedText());
    didChange();
}

// Unlike the font commands, this has no caret branch: it edits the runs of the analysed range, not
// the typing attributes.
void CLVTextArea::setParagraphAlignment(std::int32_t alignment)
{
    const CLVRange range = analyzeRange();
    if (range.location == kNotFound || contents_.text.isEmpty())
        return;
    TextStorage changed(contents_);
    bool anyChanged = false;
    // The runs are read from contents_ while the edits go into a separate storage, so the edits do
    // not disturb the walk.
    for (const TextAttributeRun &run : attributeRunsInRange(contents_, range.location, range.length)) {
        // A run without a paragraph style has the default one.
        ParagraphStyle style = run.attributes->paragraphStyle.value_or(ParagraphStyle{});
        if (style.alignment == alignment)
            continue;
        style.alignment = alignment;
        // Attributes are shared and const, so a changed run gets its own copy; the rest of its
        // attributes come along.
        auto attributes = std::make_shared<TextRunAttributes>(*run.attributes);
        attributes->paragraphStyle = std::move(style);
        changed.setAttributes(run.range, std::move(attributes));
        anyChanged = true;
    }
    // No undo step that changes nothing.
    if (anyChanged)
        setTextContents(changed.attributedText());
}

// Anything but 1 means lighter: a null sender, another value, or a missing property, which reads
// as 0.
void CLVTextArea::changeTextWeight(QObject *sender)
{
    changeTextWeightHeavier(sender && sender->property(kTextWeightSenderProperty).toLongLong() == 1);
}

// Moves each run that has a font one conversion along, so runs of different weights keep their
// differences as far as their families allow.
void CLVTextArea::changeTextWeightHeavier(bool heavier)
{
    if (contents_.text.isEmpty())
        return;
    redisplayFontCommandArea(*this);
    const TextAreaCommandTarget target = textAreaCommandTarget(*this);
    TextStorage changed(contents_);
    bool anyChanged = false;
    for (const TextAttributeRun &run : attributeRunsInRange(contents_, target.range.location, target.range.length)) {
        if (!run.attributes->font)
            continue;
        // A font already at the end of its family's weights keeps its font: dropping it would
        // throw the run back to the default font.
        const std::optional<QFont> converted = convertWeightOfFont(*run.attributes->font, heavier);
        if (!converted)
            continue;
        auto attributes = std::make_shared<TextRunAttributes>(*run.attributes);
        attributes->font = *converted;
        changed.setAttributes(run.range, std::move(attributes));
        // Sent once for each converted run, before the new contents are set.
        textServicesOf(*this).notifyChangeFont(*converted);
        anyChanged = true;
    }
    if (anyChanged)
        setTextContents(changed.attributedText());
    // Only the heavier direction tests the fit. The box takes the needed size outright, so it may
    // also get narrower: a box of 100 by 20 needing 96 by 40 becomes 96 by 40, where
    // adjustBoundsAfterFontChange would keep the 100.
    if (heavier && !doesTextFit()) {
        const Rect box = hiddenBounds();
        const Size needed = requiredSize(box.size.width);
        setBoundsTextArea({box.origin, needed});
        didChange();
    }
}

// A selection without a font leaves the font copied earlier in place.
void CLVTextArea::copeeFontTextFontAction(QObject *)
{
    if (const std::optional<QFont> font = selectionFont())
        setCopiedTextFont(*font);
}

// Passes on just the family of the copied font; its size and traits are not applied to the text.
void CLVTextArea::pasteFontTextFontAction(QObject *)
{
    const std::optional<QFont> copied = copiedTextFont();
    if (!copied || contents_.text.isEmpty())
        return;
    const CLVRange range = analyzeRange();
    // Taken before the change, because swapOldTextContents needs both the old and the new text.
    const AttributedText old = contents_;
    TextStorage changed(contents_);
    setFontFamilyInRange(resolvedFontFamily(*copied), range.location, range.length, changed, textServicesOf(*this));
    swapOldTextContents(old, changed.attributedText());
}

// Grows the box to what the text needs at its present width and never shrinks it: 100 by 20
// needing 80 by 45 becomes 100 by 45. Redisplay is asked for first, while the area still has its
// old bounds.
void CLVTextArea::adjustBoundsAfterFontChange()
{
    redisplayFontCommandArea(*this);
    if (CLVEditTextView *editor = activeFieldEditor())
        editor->invalidateLayout();
    const Rect box = hiddenBounds();
    const Size needed = requiredSize(box.size.width);
    setBoundsTextArea({box.origin, {std::max(box.size.width, needed.width), std::max(box.size.height, needed.height)}});
    didChange();
}

} // namespace velloran
