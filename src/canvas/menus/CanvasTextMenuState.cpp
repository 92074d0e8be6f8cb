// The text menu state: which text the menus' text items act on, cached so that the many text
// items validate without walking the selection each time.
#include "canvas/menus/CanvasMenuState.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasServices.h"
#include "canvas/selection/CanvasSelection.h"

#include "model/document/DrawingEditContext.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/TextCommandTraits.h"
#include "model/hosts/GraphicRoles.h"
#include "model/roles/TextEditingRole.h"
#include "text/attributes/NewTextStyle.h"
#include "model/roles/HighlightsRole.h"

namespace velloran {

namespace {

// The lists stop at this many graphics.
constexpr std::size_t kTextValidationLimit = 10;

bool isTextArea(const CLVGraphic &graphic)
{
    return graphic.role<TextAreaRole>() != nullptr;
}

// Wider than isTextArea: in the search of the whole drawing, a text target counts as text as well.
bool holdsText(const CLVGraphic &graphic)
{
    return isTextArea(graphic) || textTargetRole(graphic);
}

} // namespace

void CanvasMenuState::prepareValidateText()
{
    CLVDocument *document = canvas_.document();
    // The branches below set mostly what applies, so everything starts off. The spell and find
    // "possible" bits are left out on purpose: they carry over from before and decide at the end
    // whether highlights are searched for.
    for (DocViewFlagBit bit : {kTextPresentBit, kAnyHighlightsExistBit, kTextAreaSelectedBit, kTextAttributesApplyBit,
                               kTextTargetSelectedBit, kFirstTextAreaHasTabsBit, kTextEditingBit, kTextAcceptsBoldBit,
                               kTextAcceptsItalicBit, kTextIsBoldBit, kTextIsItalicBit, kTextIsObliqueBit,
                               kTextAcceptsUnderlineBit, kTextHasOverlineBit, kTextAcceptsOverlineBit})
        canvas_.setDocViewFlag(bit, false);
    underlineBits_ = 0;
    strikeBits_ = 0;
    textAreasForValidation_.clear();
    textTargetsForValidation_.clear();

    // The edited graphic goes into both lists without a role test and the selection is not walked,
    // so the text items act on it alone.
    if (const std::shared_ptr<CLVGraphic> editing = canvas_.selection().editingGraphic()) {
        canvas_.setDocViewFlag(kTextEditingBit, true);
        textAreasForValidation_.push_back(editing);
        textTargetsForValidation_.push_back(editing);
        canvas_.setDocViewFlag(kTextTargetSelectedBit, true);
        canvas_.setDocViewFlag(kTextAreaSelectedBit, true);
        canvas_.setDocViewFlag(kTextPresentBit, true);
        const TextEditingRole *text = editing->role<TextEditingRole>();
        canvas_.setDocViewFlag(kFirstTextAreaHasTabsBit, text && text->anyTabs());
    } else {
        for (const std::shared_ptr<CLVGraphic> &graphic : canvas_.selectedGraphics()) {
            // The limit counts the areas taken, not the graphics looked at: with 30 selected and
            // text only in the last five, the walk still reaches all 30.
            if (textAreasForValidation_.size() == kTextValidationLimit)
                break;
            if (graphic && isTextArea(*graphic))
                textAreasForValidation_.push_back(graphic);
        }
        // A second walk, rather than one shared with the areas, lets each list fill up to its own
        // limit; ten text areas do not cut the targets short.
        for (const std::shared_ptr<CLVGraphic> &graphic : canvas_.selectedGraphics()) {
            if (textTargetsForValidation_.size() == kTextValidationLimit)
                break;
            if (graphic && textTargetRole(*graphic))
                textTargetsForValidation_.push_back(graphic);
        }
        canvas_.setDocViewFlag(kTextAreaSelectedBit, !textAreasForValidation_.empty());
        canvas_.setDocViewFlag(kTextTargetSelectedBit, !textTargetsForValidation_.empty());
        // The tabs bit needs both lists filled and describes only the first text area; otherwise
        // it stays off from the clearing above.
        if (!textTargetsForValidation_.empty() && !textAreasForValidation_.empty()) {
            const TextEditingRole *text = textAreasForValidation_.front()->role<TextEditingRole>();
            canvas_.setDocViewFlag(kFirstTextAreaHasTabsBit, text && text->anyTabs());
        }
        // Text in the selection already proves that the drawing holds some, so the walk over the
        // drawing is saved and the remembered index stays as it was.
        if (canvas_.docViewFlag(kTextAreaSelectedBit) || canvas_.docViewFlag(kTextTargetSelectedBit)) {
            canvas_.setDocViewFlag(kTextPresentBit, true);
        } else if (document) {
            // Text elsewhere in the drawing: first where it was found last time.
            const GraphicList graphics = editContextOf(document)->graphicsForSelectionCheckIncludeGuides(false);
            const auto hasText = [&graphics](std::size_t index) { return graphics[index] && holdsText(*graphics[index]); };
            std::optional<std::size_t> found;
            // The drawing may have changed since the index was stored, so it is checked against
            // the present size and contents. If text was at 40 and still is, one test settles it;
            // otherwise the loop starts again at 0.
            if (lastTextFoundIndex_ && *lastTextFoundIndex_ < graphics.size() && hasText(*lastTextFoundIndex_))
                found = lastTextFoundIndex_;
            for (std::size_t index = 0; !found && index < graphics.size(); ++index) {
                if (hasText(index))
                    found = index;
            }
            // Storing an empty result too makes the next search start from the front instead of
            // trying an index that failed.
            lastTextFoundIndex_ = found;
            canvas_.setDocViewFlag(kTextPresentBit, found.has_value());
        }
    }
    // With nothing selected, the text attributes apply to the style for new text, so they are
    // offered then as well.
    canvas_.setDocViewFlag(kTextAttributesApplyBit, canvas_.docViewFlag(kTextTargetSelectedBit) || canvas_.selectedGraphics().empty());
    // The traits of the first text target; with nothing selected, of the style for new text,
    // which the bold, italic, oblique, underline and strike commands then change.
    if (canvas_.selectedGraphics().empty() && !canvas_.docViewFlag(kTextEditingBit)) {
        const ApplicationTextStyle *application = canvas_.services().text.applicationTextStyle;
        const NewTextStyle style = application ? application->traits() : NewTextStyle{};
        // Bold and italic are offered where the font for new text has another face to turn to.
        const FontTraits traits = checkTextStyleTraits(*applicationTextStyleOf(application));
        canvas_.setDocViewFlag(kTextAcceptsBoldBit, traits.acceptsBold);
        canvas_.setDocViewFlag(kTextAcceptsItalicBit, traits.acceptsItalic);
        canvas_.setDocViewFlag(kTextIsBoldBit, style.bold);
        canvas_.setDocViewFlag(kTextIsItalicBit, style.italic);
        canvas_.setDocViewFlag(kTextIsObliqueBit, style.oblique);
        // Underline is offered for new text without asking the font. The overline bits are not
        // written in this branch and stay off.
        canvas_.setDocViewFlag(kTextAcceptsUnderlineBit, true);
        underlineBits_ = style.underline;
        strikeBits_ = style.strike;
    } else if (!textTargetsForValidation_.empty()) {
        // Only the first target is asked; the others in the list have no say in these bits. A
        // selection without any text target enters neither branch, so its trait bits stay off and
        // its line styles 0.
        FontTraits font;
        UnderlineTraits lines;
        if (TextEditingRole *first = textTargetsForValidation_.front()->role<TextEditingRole>()) {
            first->checkTraitsAcceptsBold(font);
            first->checkTraitsAcceptsUnderline(lines);
        }
        canvas_.setDocViewFlag(kTextAcceptsBoldBit, font.acceptsBold);
        canvas_.setDocViewFlag(kTextAcceptsItalicBit, font.acceptsItalic);
        canvas_.setDocViewFlag(kTextIsBoldBit, font.isBold);
        canvas_.setDocViewFlag(kTextIsItalicBit, font.isItalic);
        canvas_.setDocViewFlag(kTextIsObliqueBit, font.isOblique);
        canvas_.setDocViewFlag(kTextHasOverlineBit, font.isOverline);
        canvas_.setDocViewFlag(kTextAcceptsOverlineBit, font.acceptsOverline);
        canvas_.setDocViewFlag(kTextAcceptsUnderlineBit, lines.acceptsUnderline);
        underlineBits_ = lines.underlineBits;
        strikeBits_ = lines.strikeBits;
    }

    // A drawing without text cannot have highlights, so the hints are dropped and the walk below
    // is skipped.
    if (!canvas_.docViewFlag(kTextPresentBit)) {
        canvas_.setDocViewFlag(kAnySpellHighlightsPossibleBit, false);
        canvas_.setDocViewFlag(kAnyFindHighlightsPossibleBit, false);
    }
    // The two bits are hints that highlights may exist, and only then is the drawing walked. The
    // walk ends at the first graphic that has one.
    if ((canvas_.docViewFlag(kAnySpellHighlightsPossibleBit) || canvas_.docViewFlag(kAnyFindHighlightsPossibleBit)) && document) {
        bool anyHighlights = false;
        for (const std::shared_ptr<CLVGraphic> &graphic : editContextOf(document)->graphicsForSelectionCheckIncludeGuides(false)) {
            if (graphic && textTargetRole(*graphic) && graphicHasHighlights(*graphic)) {
                anyHighlights = true;
                break;
            }
        }
        canvas_.setDocViewFlag(kAnyHighlightsExistBit, anyHighlights);
        // Finding none takes the hints back, so later preparations skip the walk until one of the
        // bits is set again.
        if (!anyHighlights) {
            canvas_.setDocViewFlag(kAnySpellHighlightsPossibleBit, false);
            canvas_.setDocViewFlag(kAnyFindHighlightsPossibleBit, false);
        }
    }
}

} // namespace velloran
