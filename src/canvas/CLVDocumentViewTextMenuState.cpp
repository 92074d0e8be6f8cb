// The text menu state: which text the menus' text items act on, cached so that the many text
// items validate without walking the selection each time.
#include "canvas/CLVDocumentView.h"

#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/TextCommandTraits.h"
#include "model/roles/TextEditingRole.h"
#include "text/attributes/NewTextStyle.h"
#include "model/roles/HighlightsRole.h"

namespace velloran {

namespace {

// The lists stop at this many graphics.
constexpr std::size_t kTextValidationLimit = 10;

// Decided by class name, separately from the text role: a graphic can count as a text area, a text
// target, or both.
bool isTextArea(const CLVGraphic &graphic)
{
    return graphic.isKindOfClassNamed("CLVTextArea");
}

// Accepts the same two kinds that fill the validation lists, so text elsewhere in the drawing is
// judged by the same tests as selected text.
bool holdsText(const CLVGraphic &graphic)
{
    return isTextArea(graphic) || textTargetRole(graphic);
}

} // namespace

// Rebuilds the whole cached state in one pass, and the order matters: the reset, then the lists of
// areas and targets, then the flags derived from those lists, then the traits of the first target,
// and last the highlights, which depend on whether any text is present.
void CLVDocumentView::prepareValidateText()
{
    // The branches below set only some of these flags, so a value from the previous pass would
    // otherwise survive. With a selection that holds no text, for instance, neither trait branch
    // runs and bold, italic and underline stay off because of this reset. The two flags for
    // possible highlights are left out, since they carry over from one pass to the next.
    for (DocViewFlagBit bit : {kTextPresentBit, kAnyHighlightsExistBit, kTextAreaSelectedBit, kTextAttributesApplyBit,
                               kTextTargetSelectedBit, kFirstTextAreaHasTabsBit, kTextEditingBit, kTextAcceptsBoldBit,
                               kTextAcceptsItalicBit, kTextIsBoldBit, kTextIsItalicBit, kTextIsObliqueBit,
                               kTextAcceptsUnderlineBit, kTextHasOverlineBit, kTextAcceptsOverlineBit})
        setDocViewFlag(bit, false);
    underlineBits_ = 0;
    strikeBits_ = 0;
    textAreasForValidation_.clear();
    textTargetsForValidation_.clear();

    // An editing session takes precedence over the selection: the edited graphic becomes the sole
    // entry of both lists.
    if (const std::shared_ptr<CLVGraphic> editing = selection_.editingGraphic()) {
        setDocViewFlag(kTextEditingBit, true);
        textAreasForValidation_.push_back(editing);
        textTargetsForValidation_.push_back(editing);
        setDocViewFlag(kTextTargetSelectedBit, true);
        setDocViewFlag(kTextAreaSelectedBit, true);
        setDocViewFlag(kTextPresentBit, true);
        const TextEditingRole *text = editing->role<TextEditingRole>();
        setDocViewFlag(kFirstTextAreaHasTabsBit, text && text->anyTabs());
    } else {
        // The lists are filled by separate walks, each with its own limit. With 12 text areas
        // selected the first 10 are kept, and targets further along the selection can still enter
        // the second list.
        for (const std::shared_ptr<CLVGraphic> &graphic : selection_.selectedGraphics()) {
            if (textAreasForValidation_.size() == kTextValidationLimit)
                break;
            if (graphic && isTextArea(*graphic))
                textAreasForValidation_.push_back(graphic);
        }
        for (const std::shared_ptr<CLVGraphic> &graphic : selection_.selectedGraphics()) {
            if (textTargetsForValidation_.size() == kTextValidationLimit)
                break;
            if (graphic && textTargetRole(*graphic))
                textTargetsForValidation_.push_back(graphic);
        }
        setDocViewFlag(kTextAreaSelectedBit, !textAreasForValidation_.empty());
        setDocViewFlag(kTextTargetSelectedBit, !textTargetsForValidation_.empty());
        // The tabs flag needs an entry in both lists; a text area without any text target selected
        // leaves it off.
        if (!textTargetsForValidation_.empty() && !textAreasForValidation_.empty()) {
            const TextEditingRole *text = textAreasForValidation_.front()->role<TextEditingRole>();
            setDocViewFlag(kFirstTextAreaHasTabsBit, text && text->anyTabs());
        }
        // Selected text settles the question at once; the document is searched only when the
        // selection holds none.
        if (docViewFlag(kTextAreaSelectedBit) || docViewFlag(kTextTargetSelectedBit)) {
            setDocViewFlag(kTextPresentBit, true);
        } else if (document_) {
            // Text elsewhere in the drawing: first where it was found last time.
            const GraphicList graphics = document_->graphicsForSelectionCheckIncludeGuides(false);
            const auto hasText = [&graphics](std::size_t index) { return graphics[index] && holdsText(*graphics[index]); };
            std::optional<std::size_t> found;
            // The remembered index is only a hint, because the drawing may have changed since. It
            // is checked against the current size and the graphic now at that position: index 7 in
            // a list of 5 is dropped and the search starts from 0.
            if (lastTextFoundIndex_ && *lastTextFoundIndex_ < graphics.size() && hasText(*lastTextFoundIndex_))
                found = lastTextFoundIndex_;
            // A hint that still holds makes the condition false at the start, so the scan is
            // skipped entirely.
            for (std::size_t index = 0; !found && index < graphics.size(); ++index) {
                if (hasText(index))
                    found = index;
            }
            // When nothing is found this clears the hint, and the next search runs through the
            // full list.
            lastTextFoundIndex_ = found;
            setDocViewFlag(kTextPresentBit, found.has_value());
        }
    }
    // Text attributes also apply with an empty selection, because they then go to the style for
    // new text.
    setDocViewFlag(kTextAttributesApplyBit, docViewFlag(kTextTargetSelectedBit) || selection_.selectedGraphics().empty());
    // The traits of the first text target; with nothing selected, of the style for new text,
    // which the bold, italic, oblique, underline and strike commands then change.
    if (selection_.selectedGraphics().empty() && !docViewFlag(kTextEditingBit)) {
        // The overline flags are not set here and stay off from the reset.
        const NewTextStyle style = newTextStyle();
        setDocViewFlag(kTextAcceptsBoldBit, true);
        setDocViewFlag(kTextAcceptsItalicBit, true);
        setDocViewFlag(kTextIsBoldBit, style.bold);
        setDocViewFlag(kTextIsItalicBit, style.italic);
        setDocViewFlag(kTextIsObliqueBit, style.oblique);
        setDocViewFlag(kTextAcceptsUnderlineBit, true);
        underlineBits_ = style.underline;
        strikeBits_ = style.strike;
    } else if (!textTargetsForValidation_.empty()) {
        FontTraits font;
        UnderlineTraits lines;
        // If the first target has no text editing role, both trait structures keep their defaults
        // and those are what the flags receive.
        if (TextEditingRole *first = textTargetsForValidation_.front()->role<TextEditingRole>()) {
            first->checkTraitsAcceptsBold(font);
            first->checkTraitsAcceptsUnderline(lines);
        }
        setDocViewFlag(kTextAcceptsBoldBit, font.acceptsBold);
        setDocViewFlag(kTextAcceptsItalicBit, font.acceptsItalic);
        setDocViewFlag(kTextIsBoldBit, font.isBold);
        setDocViewFlag(kTextIsItalicBit, font.isItalic);
        setDocViewFlag(kTextIsObliqueBit, font.isOblique);
        setDocViewFlag(kTextHasOverlineBit, font.isOverline);
        setDocViewFlag(kTextAcceptsOverlineBit, font.acceptsOverline);
        setDocViewFlag(kTextAcceptsUnderlineBit, lines.acceptsUnderline);
        underlineBits_ = lines.underlineBits;
        strikeBits_ = lines.strikeBits;
    }

    // Without text there can be nothing highlighted, so both possibilities are withdrawn before
    // the test below.
    if (!docViewFlag(kTextPresentBit)) {
        setAnySpellHighlightsPossible(false);
        setAnyFindHighlightsPossible(false);
    }
    // The walk over the document is made only while spell or find highlights are possible, and it
    // stops at the first text target that has some.
    if ((docViewFlag(kAnySpellHighlightsPossibleBit) || docViewFlag(kAnyFindHighlightsPossibleBit)) && document_) {
        bool anyHighlights = false;
        for (const std::shared_ptr<CLVGraphic> &graphic : document_->graphicsForSelectionCheckIncludeGuides(false)) {
            if (graphic && textTargetRole(*graphic) && graphicHasHighlights(*graphic)) {
                anyHighlights = true;
                break;
            }
        }
        setDocViewFlag(kAnyHighlightsExistBit, anyHighlights);
        // A fruitless walk withdraws both possibilities, which spares later passes the same search
        // until one of them is set again.
        if (!anyHighlights) {
            setAnySpellHighlightsPossible(false);
            setAnyFindHighlightsPossible(false);
        }
    }
}

} // namespace velloran
