/*
 * Decides from an item's tag whether the canvas enables it. validateTag settles the tags that need
 * no rule or lack a selection, reduces the rest to six digits and hands them to the validator of
 * their menu. The validators answer from the selection, the document, the menu state and the
 * canvas's view flags, or ask the same predicates as the commands. View flags are read as they
 * stand, so they must be prepared beforehand; the paste-attribute items have theirs checked
 * against the clipboard first. A tag without a rule is enabled.
 */
#include "ui/window/canvasmenus/CanvasMenuValidation.h"

#include "canvas/clipboard/PasteSpecialKinds.h"
#include "canvas/clipboard/PasteboardTypes.h"
#include "canvas/menus/CanvasMenuState.h"
#include "canvas/selection/CanvasSelection.h"
#include "canvas/arrange/CanvasOrient.h"
#include "canvas/commands/CanvasConversions.h"
#include "canvas/commands/CanvasTextInsertion.h"
#include "canvas/structure/CanvasGrouping.h"
#include "model/document/DrawingEditContext.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/roles/TangentSnappingRole.h"
#include "model/roles/TextEditingRole.h"
#include "platform/UndoManager.h"
#include "ui/context/MenuItemTags.h"
#include "ui/menus/validation/AppMenuValidation.h"
#include "ui/window/canvasmenus/CanvasPasteboardCheck.h"
#include "canvas/duplicate/DeleteCommands.h"
#include "canvas/pathops/FilletCommands.h"
#include "canvas/pathops/PathCombineCommands.h"
#include "canvas/pathops/PathEndCommands.h"
#include "canvas/context/CanvasContext.h"
#include "model/roles/PathConversionRole.h"
#include "model/hosts/GraphicRoles.h"
#include "text/area/CLVTextArea.h"


#include <algorithm>

namespace velloran {

namespace {

// Tags from 9000000 up are enabled without further question: 9514001, for one, never reaches a
// validator.
constexpr int kAlwaysEnabledTagsAbove = 8999999;
// From here to 8999999 an item needs a selection before its own rule is asked.
constexpr int kFirstSelectionTag = 7000000;
// The predicates over all or any selected graphics look at this many.
constexpr std::size_t kExaminedGraphics = 10;
// Smoothing looks at fewer.
constexpr std::size_t kSmoothExaminedGraphics = 3;

// Both ends belong to the range.
bool tagIn(int tag, int first, int last)
{
    return tag >= first && tag <= last;
}

// Looks at the first graphics of the selection, up to the limit. The limit is cut to the
// selection's size, so passing the full count examines everything, and an empty selection gives
// false without a test by the caller.
template <class Predicate>
bool anyOfFirst(const CLVDocumentView &view, std::size_t limit, Predicate predicate)
{
    // Held in one local so that both iterators below belong to the same container.
    const auto selection = canvasContextOf(view).selection().selectedGraphics();
    const auto end = selection.begin() + std::ptrdiff_t(std::min(limit, selection.size()));
    return std::any_of(selection.begin(), end, [&predicate](const auto &graphic) { return graphic && predicate(*graphic); });
}

// The pointer does not own the graphic; it is meant for use at once, while the selection still
// holds it.
const CLVGraphic *firstSelected(const CLVDocumentView &view)
{
    const auto selection = canvasContextOf(view).selection().selectedGraphics();
    return selection.empty() ? nullptr : selection.front().get();
}

// Looks through the whole selection, but at the move lock alone: a graphic with just its size or
// deletion locked does not count.
bool anyGraphicsLocked(const CLVDocumentView &view)
{
    const auto selection = canvasContextOf(view).selection().selectedGraphics();
    return std::any_of(selection.begin(), selection.end(),
                       [](const auto &graphic) { return graphic && graphic->moveLock(); });
}

// A paste-attribute item: a selection, the clipboard's flag of its attribute, and a first
// selected graphic that takes the attribute.
bool pasteAttributeValidates(CLVDocumentView &view, int tag)
{
    const CLVGraphic *first = firstSelected(view);
    // Without a selection the clipboard is not looked at.
    if (!first)
        return false;
    // The flags as the clipboard is now; recomputed only when it changed.
    checkPasteboard(view);
    // The table gives the view flag that belongs to a clipboard type; a type it does not know
    // counts as not on the clipboard.
    const auto flagged = [&view](const char *type) {
        const PasteboardFlag *flag = pasteboardFlagOfType(type);
        return flag && canvasContextOf(view).docViewFlag(flag->bit);
    };
    // Both halves must hold: a shadow on the clipboard does not enable 311009 when the first
    // graphic takes none. Later graphics are not asked, so the order of the selection can change
    // the answer.
    switch (tag) {
    case 311003:
        return flagged("com.calvorn.dragndrop.annotation") && first->acceptsAnnotation();
    case 311004:
        return flagged("com.calvorn.dragndrop.graphicstyle") && first->acceptsStyle();
    case 311005:
        return flagged("com.calvorn.dragndrop.arrow") && first->acceptsArrow();
    case 311006:
        return flagged("com.calvorn.dragndrop.dashes") && first->acceptsDashes();
    case 311007:
        return flagged("com.calvorn.dragndrop.gradientfill") && first->acceptsGradientFill();
    case 311008:
        return flagged("com.calvorn.dragndrop.pattern") && first->acceptsPattern();
    case 311009:
        return flagged("com.calvorn.dragndrop.shadow") && first->acceptsShadow();
    case 311010:
        return flagged("com.calvorn.dragndrop.dimension") && graphicAcceptsPasteSpecial(PasteSpecialKind::Dimension, *first);
    case 311012:
        return flagged("com.calvorn.dragndrop.crossover") && first->acceptsCrossOver();
    case 311015:
        return flagged("com.calvorn.dragndrop.hatch") && first->acceptsHatch();
    case 311016:
        return flagged("com.calvorn.dragndrop.brush") && first->acceptsBrush();
    default:
        // Reached by the numbers of the range without a case, such as 311011, 311013 and 311014;
        // for them a selection is enough.
        return true;
    }
}

} // namespace

bool CanvasMenuValidation::validateMenuItem(const QAction *item) const
{
    // A missing item is judged as tag 0.
    return validateTag(item ? menuItemTag(item) : 0);
}

bool CanvasMenuValidation::validateTag(int tag) const
{
    // Must come before the selection test, which would otherwise also disable the tags from
    // 9000000 up when nothing is selected.
    if (tag > kAlwaysEnabledTagsAbove)
        return true;
    // So 7304000 is off with nothing selected whatever the Edit rules say, while a tag below
    // 7000000 is left to its own rule.
    if (tag >= kFirstSelectionTag && canvasContextOf(view_).selection().selectedGraphics().empty())
        return false;
    // The menus' rules go by the last six digits: 7304000 is the Edit item 304000.
    const int item = tag % 1000000;
    // The group is taken from the full tag, but the validators receive the reduced one, so their
    // case labels must be written with six digits.
    switch (AppMenuValidation::menuGroupOfTag(tag)) {
    case 300000:
        return editValidateTag(item);
    case 400000:
        return textValidateTag(item);
    case 500000:
        return formatValidateTag(item);
    case 600000:
        return toolsValidateTag(item);
    case 700000:
        return viewValidateTag(item);
    case 800000:
        return windowsValidateTag(item);
    default:
        // The application, File and Help items the canvas validates are always enabled.
        return true;
    }
}

bool CanvasMenuValidation::editValidateTag(int tag) const
{
    CLVDocument *document = canvasContextOf(view_).document();
    const std::size_t selected = canvasContextOf(view_).selection().selectedGraphics().size();
    switch (tag) {
    case 301000:
        // Undo and redo belong to the document, so a canvas without one has both items off.
        return document && documentContextOf(document)->undoManager().canUndo();
    case 302000:
        return document && documentContextOf(document)->undoManager().canRedo();
    case 318000:
        // Compares counts, not the graphics themselves. With 12 selectable and 5 selected the item
        // is on; with all 12 selected it is off, as it is in an empty drawing, where both counts
        // are 0.
        return document && editContextOf(document)->graphicsForSelectionCheckIncludeGuides(false).size() != selected;
    case 319000:
    case 305000:
    case 313001:
    case 313002:
    case 313003:
        return selected > 0;
    case 304000:
    case 307000:
        // One deletable graphic among the selected is enough, so a selection with some graphics
        // that cannot be deleted keeps these items on.
        return selected > 0 && anyGraphicsCanDelete(canvasContextOf(view_));
    case 306000:
        return clipboardOffersAnyType(typesWeCanPaste());
    // Narrower than 306000, which takes any type the canvas can paste: this one needs one of the
    // two copy types.
    case 311001:
        return clipboardOffersAnyType({mimeTypeForPasteboardType(QString::fromLatin1(kCopyPasteboardType)),
                                       mimeTypeForPasteboardType(QString::fromLatin1(kCopyJSONPasteboardType))});
    default:
        break;
    }
    // Tested after the switch, whose cases have already returned; 311001 lies outside this range
    // and keeps its own rule.
    if (tagIn(tag, 311003, 311016))
        return pasteAttributeValidates(view_, tag);
    return true;
}


namespace {

// Whether a text target the Text menu looks at has the trait.
template <bool (TextEditingRole::*Trait)() const>
bool anyTextTargetWith(const CLVDocumentView &view)
{
    // The trait is a member function fixed at compile time, so the three menu rules that use this
    // share one search. Every target is asked, not just the first.
    const auto &targets = canvasContextOf(view).menuState().textTargetsForValidation();
    return std::any_of(targets.begin(), targets.end(), [](const auto &graphic) {
        // The word template is needed because the type of graphic is a parameter of the generic
        // lambda; without it the angle bracket would be read as less-than.
        const TextEditingRole *text = graphic ? graphic->template role<TextEditingRole>() : nullptr;
        return text && (text->*Trait)();
    });
}

// Whether a selected text area draws its box or its characters otherwise than plain black.
bool anyAreaNotNormal(const CLVDocumentView &view)
{
    const auto &selection = canvasContextOf(view).selection().selectedGraphics();
    return std::any_of(selection.begin(), selection.end(), [](const auto &graphic) {
        const CLVTextArea *area = textAreaGraphicOf(graphic.get());
        return area && !area->textStyleNormal();
    });
}

} // namespace

// Runs down a list of tags in which the first match returns. Four flags cover most rules: text
// being edited, a text area selected, a text target selected, and text attributes that apply. They
// are read once at the top.
bool CanvasMenuValidation::textValidateTag(int tag) const
{
    const bool editing = canvasContextOf(view_).docViewFlag(kTextEditingBit);
    const bool textArea = canvasContextOf(view_).docViewFlag(kTextAreaSelectedBit);
    const bool textTarget = canvasContextOf(view_).docViewFlag(kTextTargetSelectedBit);
    const bool attributesApply = canvasContextOf(view_).docViewFlag(kTextAttributesApplyBit);
    // Edit Text also starts the editing of a selected text.
    if (tag == 401005)
        return editing || textArea;
    if (tagIn(tag, 403019, 403023))
        return editing;
    // With every selected area already plain there is nothing to reset, so a selected text area
    // alone does not enable 412001.
    if (tag == 412001)
        return textArea && anyAreaNotNormal(view_);
    if (tag == 403011 || tag == 403012 || tag == 406000 || tag == 407000 || tag == 422000 || tagIn(tag, 424027, 424031)
        || tag == 425001 || tag == 425002)
        return textTarget;
    // The number 612029 belongs to the Tools group, so validateTag sends it to toolsValidateTag,
    // which uses the same flag. It can arrive here through textValidateMenuItem, which does not
    // sort by group; keep the two answers alike.
    if (tagIn(tag, 403015, 403017) || tag == 403024 || tag == 403025 || tag == 420001 || tag == 420002
        || tagIn(tag, 404003, 404006) || tagIn(tag, 412002, 412006) || tag == 612029)
        return textArea;
    // Covers Oblique (403026) and the ten underline and ten strike-through items that
    // prepareBoldAndItalicCheckMarks marks. Overline, 403037, lies just past the first range and
    // has its own flag below.
    if (tagIn(tag, 403026, 403036) || tagIn(tag, 423027, 423036))
        return attributesApply;
    // The target flag is tested first, so the targets are searched only when there is one.
    if (tag == 425003)
        return textTarget && anyTextTargetWith<&TextEditingRole::anyTextWithStrokeOn>(view_);
    if (tag == 425004)
        return textTarget && anyTextTargetWith<&TextEditingRole::anyTextWithUnderlineOn>(view_);
    if (tag == 425005)
        return textTarget && anyTextTargetWith<&TextEditingRole::anyTextWithStrikethroughOn>(view_);
    // These flags say whether the text can take the trait; whether it has it is shown by the check
    // marks, from other flags.
    if (tag == 405000)
        return canvasContextOf(view_).docViewFlag(kTextAcceptsBoldBit);
    if (tag == 403001)
        return canvasContextOf(view_).docViewFlag(kTextAcceptsItalicBit);
    if (tag == 403037)
        return canvasContextOf(view_).docViewFlag(kTextAcceptsOverlineBit);
    if (tag == 415000 || tag == 416000)
        return firstGraphicAcceptingText(canvasContextOf(view_)) != nullptr;
    // The two excluded numbers match no later rule either and so end at the final return, enabled
    // even when no text is being edited.
    if (tagIn(tag, 418000, 418015) && tag != 418007 && tag != 418012)
        return editing;
    // A selected text area is enough. Otherwise something must be selected and the text-present
    // flag set, so text elsewhere in the drawing does not count without a selection.
    if (tag == 419001) {
        if (textArea)
            return true;
        return !canvasContextOf(view_).selection().selectedGraphics().empty() && canvasContextOf(view_).docViewFlag(kTextPresentBit);
    }
    // Both flags are needed: the highlights must be of a kind this item can clear, and there must
    // be some. 420006 pairs the second flag with the one for spelling.
    if (tag == 419008)
        return canvasContextOf(view_).docViewFlag(kAnyFindHighlightsPossibleBit) && canvasContextOf(view_).docViewFlag(kAnyHighlightsExistBit);
    if (tag == 420006)
        return canvasContextOf(view_).docViewFlag(kAnySpellHighlightsPossibleBit) && canvasContextOf(view_).docViewFlag(kAnyHighlightsExistBit);
    return true;
}

bool CanvasMenuValidation::formatValidateTag(int tag) const
{
    const std::size_t selected = canvasContextOf(view_).selection().selectedGraphics().size();
    const CLVGraphic *first = firstSelected(view_);
    switch (tag) {
    case 505011:
        return first && first->acceptsMarkCenter();
    case 505012:
    case 505013: {
        // Tangent and perpendicular snapping turn a dragged segment about its fixed end.
        const TangentSnappingRole *tangents = first ? first->role<TangentSnappingRole>() : nullptr;
        // A graphic without the role cannot snap this way, so a null role reads as disabled.
        return tangents && tangents->acceptsTangentSnapRefine();
    }
    case 506008:
    case 506009: {
        const auto selection = canvasContextOf(view_).selection().selectedGraphics();
        // The count comes first because all_of is true for an empty range; without it the items
        // would be on with nothing selected. A single graphic that does not accept the scaling
        // turns them off.
        return selected >= 2 && std::all_of(selection.begin(), selection.end(), [](const auto &graphic) {
                   return graphic && graphic->acceptsUniformScalingTransform();
               });
    }
    case 506010: {
        const auto selection = canvasContextOf(view_).selection().selectedGraphics();
        // One graphic is enough here, unlike the rule above, and an empty selection gives false by
        // itself.
        return std::any_of(selection.begin(), selection.end(),
                           [](const auto &graphic) { return graphic && graphic->naturalProperties(); });
    }
    case 509001:
        return canEnableGroup(canvasContextOf(view_));
    case 509002:
        return anySelectedIsGroup(canvasContextOf(view_));
    case 509003:
    case 509005:
    case 510000:
        return canEnableJoinOrBlend(canvasContextOf(view_));
    case 509006:
        return canEnableBind(canvasContextOf(view_));
    case 511000:
        return anySelectedIsBlend(canvasContextOf(view_));
    case 518001:
        // The lock items follow the first selected graphic, the same one prepareLockCheckMarks
        // reads, so that an item's mark and its enabled state speak of one graphic.
        return first && first->acceptsMoveLock();
    case 518002:
        return first && first->acceptsDeleteLock();
    case 518003:
        return first && first->acceptsSizeLock();
    case 519000:
        // 519000 looks beyond the first graphic: it is on as soon as any selected one has its move
        // lock set.
        return selected > 0 && anyGraphicsLocked(view_);
    case 522003:
        return first && first->acceptsLengthLock();
    case 522004:
        return first && first->acceptsCenterLock();
    case 522005:
        return first && first->acceptsAngleLock();
    case 523001:
        return canvasContextOf(view_).menuState().selectionCanCrop();
    case 523002:
        return canvasContextOf(view_).menuState().selectionCanFrame();
    case 523003:
        return canvasContextOf(view_).docViewFlag(kAcceptsInstantAlphaBit);
    case 523004:
        // The three flags are those that choose this item's title in prepareImagesMenu; a new kind
        // of removal has to be added in both places.
        return canvasContextOf(view_).docViewFlag(kAcceptsRemoveInstantAlphaBit) || canvasContextOf(view_).docViewFlag(kFirstSelectedIsCropBit)
               || canvasContextOf(view_).docViewFlag(kFirstSelectedIsFrameBit);
    case 505006:
    case 505007:
        return selected > 0;
    default:
        break;
    }
    // Two graphics are enough for these numbers.
    if (tagIn(tag, 506001, 506007) || tagIn(tag, 506018, 506020))
        return selected >= 2;
    // More than two, so three is the least: with two selected these stay off while the range above
    // is on.
    if (tagIn(tag, 506012, 506017) || tagIn(tag, 521001, 521010))
        return selected > 2;
    if (tag == 506021) {
        const auto selection = canvasContextOf(view_).selection().selectedGraphics();
        // Counts the graphics whose shadow is on, and two are needed: five selected with one
        // shadow leave the item off. The size test only saves the count for smaller selections.
        return selected >= 2 && std::count_if(selection.begin(), selection.end(), [](const auto &graphic) {
                                    return graphic && graphic->shadowIsOn();
                                }) >= 2;
    }
    return true;
}

bool CanvasMenuValidation::toolsValidateTag(int tag) const
{
    const std::size_t selected = canvasContextOf(view_).selection().selectedGraphics().size();
    // The flip is numbered from the tag: 611002 asks for 1 and 611006 for 5. All selected graphics
    // must accept it, so renumbering these tags would change which flip is tested.
    if (tagIn(tag, 611002, 611006))
        return selected > 0 && allGraphicsAcceptFlipSpec(canvasContextOf(view_), tag - 611001);
    switch (tag) {
    case 611007:
        // Passing the full count as the limit examines the whole selection, so a single willing
        // graphic at its end still enables the item.
        return anyOfFirst(view_, selected, [](const CLVGraphic &graphic) { return graphic.acceptsDoubleVertices(); });
    case 611008:
        return anyOfFirst(view_, selected, [](const CLVGraphic &graphic) { return graphic.acceptsHalveVertices(); });
    case 611009:
        return anyOfFirst(view_, selected, [](const CLVGraphic &graphic) {
            const auto *conversion = graphic.role<PathConversionRole>();
            return conversion && conversion->acceptsReversePath();
        });
    case 611010:
    case 611011:
    case 611012:
        // Here the limit is three: when only the fourth selected graphic accepts smoothing, the
        // items stay off.
        return anyOfFirst(view_, kSmoothExaminedGraphics,
                          [](const CLVGraphic &graphic) { return graphic.acceptsSmoothPath(); });
    case 612008:
    case 612078:
        return selected > 0 && allSelectedCanWeld(canvasContextOf(view_));
    case 612029:
        return canvasContextOf(view_).docViewFlag(kTextAreaSelectedBit);
    case 612032:
        return anySelectedCanConvertToFilledShape(canvasContextOf(view_));
    case 613001:
        // The eight ordering items 613001 to 613004 and 613006 to 613009 rest on flags worked out
        // beforehand, not on the selection's order as it is now.
        return canvasContextOf(view_).docViewFlag(kCanSendToFrontBit);
    case 613002:
        return canvasContextOf(view_).docViewFlag(kCanSendToBackBit);
    case 613003:
        return canvasContextOf(view_).docViewFlag(kCanSendForwardBit);
    case 613004:
        return canvasContextOf(view_).docViewFlag(kCanSendBackwardBit);
    case 613005:
        return selected > 1;
    case 613006:
        return canvasContextOf(view_).docViewFlag(kCanSendSelectionFrontBit);
    case 613007:
        return canvasContextOf(view_).docViewFlag(kCanSendSelectionBackBit);
    case 613008:
        return canvasContextOf(view_).docViewFlag(kCanSendSelectionForwardBit);
    case 613009:
        return canvasContextOf(view_).docViewFlag(kCanSendSelectionBackwardBit);
    case 621001:
    case 621003:
        // Exactly two graphics: with three selected the items are off without the geometry being
        // asked.
        return selected == 2 && canCombine(canvasContextOf(view_));
    case 621002:
        return selected == 2 && canDifference(canvasContextOf(view_));
    case 621004:
    case 621005:
        // With nothing selected the command stays available; once there is a selection, it must be
        // one canFillet accepts. The extend and trim items below follow the same pattern.
        return selected == 0 || canFillet(canvasContextOf(view_));
    case 621010:
    case 621011:
    case 621012:
    case 621013:
        return selected == 0 || canExtendOrTrim(canvasContextOf(view_));
    default:
        return true;
    }
}

bool CanvasMenuValidation::viewValidateTag(int tag) const
{
    const std::size_t selected = canvasContextOf(view_).selection().selectedGraphics().size();
    // The two View items with a rule count the selection: with one graphic selected, 726010 is on
    // and 726009 off.
    if (tag == 726009)
        return selected > 1;
    if (tag == 726010)
        return selected > 0;
    return true;
}

bool CanvasMenuValidation::windowsValidateTag(int tag) const
{
    // Each run of numbers shares the flag of one attribute: line width to 810006, arrows to
    // 810016, dashes to 810024, and then fill, stroke, gradient and pattern up to 810030. The runs
    // meet without a gap, so an item added between them has to move the bounds.
    if (tagIn(tag, 810001, 810006))
        return canvasContextOf(view_).docViewFlag(kLineWidthAppliesBit);
    if (tagIn(tag, 810007, 810016))
        return canvasContextOf(view_).docViewFlag(kArrowsApplyBit);
    if (tagIn(tag, 810017, 810024))
        return canvasContextOf(view_).docViewFlag(kDashesApplyBit);
    if (tag == 810025 || tag == 810026)
        return canvasContextOf(view_).docViewFlag(kFillAppliesBit);
    if (tag == 810027 || tag == 810028)
        return canvasContextOf(view_).docViewFlag(kStrokeAppliesBit);
    if (tag == 810029)
        return canvasContextOf(view_).docViewFlag(kGradientFillAppliesBit);
    if (tag == 810030)
        return canvasContextOf(view_).docViewFlag(kPatternAppliesBit);
    return true;
}

} // namespace velloran
