// The menu state of the canvas: the bits of its flags word that the menus, the toolbar and the
// painting-order commands read, written 0.5 s after the last selection change (the view's menu
// timer) or when a command asks, never while the menus are validated.
#include "canvas/CLVDocumentView.h"

#include "canvas/arrange/CanvasOrder.h"
#include "canvas/CanvasMenuHoldOff.h"
#include "attributes/CLVGraphicStyle.h"
#include "model/graphic/CLVGraphic.h"
#include "model/group/CLVCrop.h"

#include <algorithm>
#include <array>
#include <utility>

namespace velloran {

namespace {

// Works out the menu bits from the ordered selection and keeps them in the view's flags word,
// where sendFlags and other readers pick them up without recomputing. prepareMenus is the entry
// point: unless the installed hold-off function objects, it stops the timer and runs the text,
// capability and image passes in turn. The capability and image passes first clear their own range
// of bits, so an empty selection leaves them off. The hold-off function is a single static shared
// by all views.
std::function<bool()> &menuHoldOff()
{
    static std::function<bool()> heldOff;
    return heldOff;
}

// These pairs are the inclusive ends of the ranges cleared before each pass. A bit numbered
// between two ends is cleared with them, so its place in the enumeration decides which pass must
// set it again.
constexpr int kFirstCapabilityBit = kLineWidthAppliesBit;
constexpr int kLastSendBit = kCanSendSelectionBackwardBit;
constexpr int kFirstImageBit = kSelectionCanCropBit;
constexpr int kLastImageBit = kAcceptsRemoveInstantAlphaBit;

std::uint64_t menuBitRange(int first, int last)
{
    std::uint64_t mask = 0;
    // Both ends are included: first 3 and last 5 give 8 + 16 + 32 = 56. The one is widened to 64
    // bits before the shift so that bits above 31 work.
    for (int bit = first; bit <= last; ++bit)
        mask |= std::uint64_t{1} << bit;
    return mask;
}

// The capability bits one graphic sets.
std::uint64_t capabilityBits(const CLVGraphic &graphic)
{
    std::uint64_t bits = 0;
    const auto set = [&bits](DocViewFlagBit bit, bool on) {
        if (on)
            bits |= docViewFlagMask(bit);
    };
    // A graphic may have no style; the line width bit then stays off.
    const std::shared_ptr<const CLVGraphicStyle> style = graphic.graphicStyle();
    set(kLineWidthAppliesBit, style && style->drawsLine());
    set(kArrowsApplyBit, graphic.acceptsArrow());
    set(kDashesApplyBit, graphic.acceptsDashes());
    set(kFillAppliesBit, graphic.acceptsStyle());
    set(kStrokeAppliesBit, graphic.acceptsStyle());
    set(kGradientFillAppliesBit, graphic.acceptsGradientFill());
    set(kPatternAppliesBit, graphic.acceptsPattern());
    return bits;
}

// A zero height (or else width) becomes a thickness of 0.001 about the line, so that a level
// line still meets what it crosses.
Rect thickenedBounds(CLVGraphic &graphic)
{
    constexpr double kThickness = 0.001;
    Rect bounds = graphic.hiddenBounds();
    // The line stays in the middle of the added thickness: y 50 with height 0 becomes y 49.9995
    // with height 0.001.
    if (bounds.size.height == 0) {
        bounds.origin.y -= kThickness / 2;
        bounds.size.height = kThickness;
    } else if (bounds.size.width == 0) {
        bounds.origin.x -= kThickness / 2;
        bounds.size.width = kThickness;
    }
    return bounds;
}

bool isExactlyClass(const CLVGraphic &graphic, std::string_view className)
{
    // Compares the type name itself, so a subclass does not match, unlike isKindOfClassNamed. The
    // size is passed along because a string_view need not end in a null.
    return graphic.graphicType() == QLatin1String(className.data(), qsizetype(className.size()));
}

} // namespace

void setCanvasMenuHoldOffFunction(std::function<bool()> heldOff)
{
    menuHoldOff() = std::move(heldOff);
}

bool canvasMenuHeldOff()
{
    // Calling an empty std::function throws, so its presence is tested first; with none installed
    // the menus are not held off.
    return menuHoldOff() && menuHoldOff()();
}

bool canvasMenuHoldOffInstalled()
{
    return bool(menuHoldOff());
}

void CLVDocumentView::prepareMenus()
{
    // Returning here leaves both the old bits and the timer as they were.
    if (canvasMenuHeldOff())
        return;
    menuTimer_.stop();
    prepareValidateText();
    prepareBezierCheck();
    prepareImagesMenu();
}

void CLVDocumentView::prepareBezierCheck()
{
    flags_ &= ~menuBitRange(kFirstCapabilityBit, kLastSendBit);
    if (selection_.orderedSelectedGraphics().empty())
        return;
    // The first graphic with any capability describes them all.
    for (const std::shared_ptr<CLVGraphic> &graphic : selection_.orderedSelectedGraphics()) {
        if (!graphic)
            continue;
        // A graphic with no capability is passed over: if the first gives 0 and the second accepts
        // arrows, the second's bits are taken and a third is not asked.
        if (const std::uint64_t bits = capabilityBits(*graphic)) {
            flags_ |= bits;
            break;
        }
    }
    const CanvasSendFlags send = workOutSendFlags(context_);
    const std::array<std::pair<DocViewFlagBit, bool>, 8> sendBits{{
        {kCanSendToFrontBit, send.front},
        {kCanSendToBackBit, send.back},
        {kCanSendForwardBit, send.forward},
        {kCanSendBackwardBit, send.backward},
        {kCanSendSelectionFrontBit, send.selectionFront},
        {kCanSendSelectionBackBit, send.selectionBack},
        {kCanSendSelectionForwardBit, send.selectionForward},
        {kCanSendSelectionBackwardBit, send.selectionBackward},
    }};
    for (const auto &[bit, on] : sendBits)
        setDocViewFlag(bit, on);
}

void CLVDocumentView::prepareImagesMenu()
{
    flags_ &= ~menuBitRange(kFirstImageBit, kLastImageBit);
    if (selection_.orderedSelectedGraphics().empty() || !selection_.orderedSelectedGraphics().front())
        return;
    const CLVGraphic &first = *selection_.orderedSelectedGraphics().front();
    // The instant alpha bits are worked out for a single graphic only; for a larger selection they
    // remain cleared, which lets the crop and frame tests below run.
    if (selection_.orderedSelectedGraphics().size() == 1) {
        setDocViewFlag(kAcceptsInstantAlphaBit, first.acceptsInstantAlpha());
        setDocViewFlag(kAcceptsRemoveInstantAlphaBit, first.acceptsRemoveInstantAlpha());
    }
    if (!docViewFlag(kAcceptsInstantAlphaBit)) {
        setDocViewFlag(kSelectionCanCropBit, selectionCanCrop());
        setDocViewFlag(kSelectionCanFrameBit, selectionCanFrame());
    }
    // A frame is a crop too: the frame bit wins.
    if (isExactlyClass(first, "CLVFrame"))
        setDocViewFlag(kFirstSelectedIsFrameBit, true);
    else if (isExactlyClass(first, "CLVCrop"))
        setDocViewFlag(kFirstSelectedIsCropBit, true);
}

CanvasSendFlags CLVDocumentView::sendFlags() const
{
    // The values are matched to the fields by position, so this order must follow the declaration
    // of CanvasSendFlags.
    return {docViewFlag(kCanSendToFrontBit),         docViewFlag(kCanSendToBackBit),
            docViewFlag(kCanSendForwardBit),         docViewFlag(kCanSendBackwardBit),
            docViewFlag(kCanSendSelectionFrontBit),  docViewFlag(kCanSendSelectionBackBit),
            docViewFlag(kCanSendSelectionForwardBit), docViewFlag(kCanSendSelectionBackwardBit)};
}

bool CLVDocumentView::selectionCanCrop() const
{
    const GraphicList &graphics = selection_.orderedSelectedGraphics();
    // The last graphic in the order acts as the crop master, and at least one more is needed to be
    // cropped by it.
    if (graphics.size() < 2 || !graphics.back() || !graphics.back()->acceptsCropMaster())
        return false;
    const Rect master = graphics.back()->hiddenBounds();
    // The range stops before the last element so that the master is not tested against itself; the
    // size check above keeps end() - 1 valid.
    return std::any_of(graphics.begin(), graphics.end() - 1, [&master](const std::shared_ptr<CLVGraphic> &graphic) {
        return graphic && rectsIntersect(thickenedBounds(*graphic), master);
    });
}

bool CLVDocumentView::selectionCanFrame() const
{
    const GraphicList &graphics = selection_.orderedSelectedGraphics();
    if (graphics.size() < 2)
        return false;
    const std::shared_ptr<CLVGraphic> &top = graphics.back();
    const std::shared_ptr<CLVGraphic> &second = graphics[graphics.size() - 2];
    // The last two graphics must both be able to act as masters, and their bounds must meet,
    // before the others are looked at.
    if (!top || !second || !top->acceptsCropMaster() || !second->acceptsCropMaster())
        return false;
    const Rect secondBounds = second->hiddenBounds();
    if (!rectsIntersect(top->hiddenBounds(), secondBounds))
        return false;
    return std::any_of(graphics.begin(), graphics.end() - 1, [&secondBounds](const std::shared_ptr<CLVGraphic> &graphic) {
        return graphic && rectsIntersect(thickenedBounds(*graphic), secondBounds);
    });
}

} // namespace velloran
