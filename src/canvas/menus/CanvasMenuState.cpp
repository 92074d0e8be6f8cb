// The menu state of the canvas: the bits of its flags word that the menus, the toolbar and the
// painting-order commands read, written 0.5 s after the last selection change (the menu
// preparation timer) or when a command asks, never while the menus are validated.
#include "canvas/menus/CanvasMenuState.h"

#include "canvas/arrange/CanvasOrder.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasServices.h"
#include "canvas/drawing/CanvasViewDrawing.h"
#include "attributes/CLVGraphicStyle.h"
#include "model/group/CLVCrop.h"

#include <algorithm>
#include <array>
#include <utility>

namespace velloran {

namespace {

// These bounds are used as inclusive ranges, so a bit numbered between two of them is cleared
// along with its range.
constexpr int kFirstCapabilityBit = kLineWidthAppliesBit;
constexpr int kLastSendBit = kCanSendSelectionBackwardBit;
constexpr int kFirstImageBit = kSelectionCanCropBit;
constexpr int kLastImageBit = kAcceptsRemoveInstantAlphaBit;

void clearMenuBits(CanvasContext &canvas, int first, int last)
{
    for (int bit = first; bit <= last; ++bit)
        canvas.setDocViewFlag(DocViewFlagBit(bit), false);
}

// The capability bits one graphic sets.
std::uint64_t capabilityBits(const CLVGraphic &graphic)
{
    std::uint64_t bits = 0;
    const auto set = [&bits](DocViewFlagBit bit, bool on) {
        if (on)
            bits |= docViewFlagMask(bit);
    };
    // A graphic may have no style; the line width then does not apply.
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
    // A level line at y = 10 gets y = 9.9995 and height 0.001, so it stays centred. Only one side
    // is widened: bounds of 0 by 0 gain a height and keep their zero width.
    if (bounds.size.height == 0) {
        bounds.origin.y -= kThickness / 2;
        bounds.size.height = kThickness;
    } else if (bounds.size.width == 0) {
        bounds.origin.x -= kThickness / 2;
        bounds.size.width = kThickness;
    }
    return bounds;
}

} // namespace

CanvasMenuState::CanvasMenuState(CanvasContext &canvas) : canvas_(canvas)
{
    menuTimer_.setSingleShot(true);
    // The lambda captures this. With the timer, a member, as both sender and context object, the
    // connection ends when the menu state is destroyed.
    QObject::connect(&menuTimer_, &QTimer::timeout, &menuTimer_, [this] { delayedSelectionChanged(); });
    startPreparationTimer();
}

void CanvasMenuState::startPreparationTimer()
{
    // Each selection change gets the full waiting allowance again, and prepareMenusPutOff sees
    // nothing put off. Starting a running timer restarts it, so a quick series of changes leads to
    // one preparation after the last.
    waitedWhileDrawing_ = 0;
    menuTimer_.start(kMenuPreparationDelayMilliseconds);
}

void CanvasMenuState::selectionDidChange()
{
    // The text state is current at once; the capability, send and image bits still describe the
    // earlier selection until the timer fires.
    prepareValidateText();
    startPreparationTimer();
}

void CanvasMenuState::delayedSelectionChanged()
{
    // Each further wait adds 16 ms to the count, so after 125 waits it reaches 2000 and the menus
    // are prepared even if turns are still under way.
    if (waitedWhileDrawing_ < kMostWaitWhileDrawingMilliseconds && canvas_.drawing().tileScheduler().turnsUnderWay()) {
        waitedWhileDrawing_ += kWaitWhileDrawingMilliseconds;
        menuTimer_.start(kWaitWhileDrawingMilliseconds);
        return;
    }
    prepareMenus();
}

void CanvasMenuState::prepareMenus()
{
    // Returns before the timer is stopped, so a pending preparation stays pending. When the timer
    // itself led here it has already fired, and as a single shot it does not come again by itself.
    if (canvas_.services().menusHeldOff())
        return;
    menuTimer_.stop();
    prepareValidateText();
    prepareBezierCheck();
    prepareImagesMenu();
}

void CanvasMenuState::prepareBezierCheck()
{
    // Cleared first because the loop below only switches bits on; an empty selection therefore
    // leaves the whole range off.
    clearMenuBits(canvas_, kFirstCapabilityBit, kLastSendBit);
    if (canvas_.orderedSelectedGraphics().empty())
        return;
    // The first graphic with any capability describes them all.
    for (const std::shared_ptr<CLVGraphic> &graphic : canvas_.orderedSelectedGraphics()) {
        if (!graphic)
            continue;
        // A graphic with no capability is passed over. If the first gives 0 and the second gives
        // the fill and stroke bits, those two are set and a third is not asked.
        if (const std::uint64_t bits = capabilityBits(*graphic)) {
            // Stops at the last capability bit; the send bits that follow in the range are written
            // separately below.
            for (int bit = kFirstCapabilityBit; bit <= kPatternAppliesBit; ++bit) {
                if (bits & docViewFlagMask(DocViewFlagBit(bit)))
                    canvas_.setDocViewFlag(DocViewFlagBit(bit), true);
            }
            break;
        }
    }
    // Worked out once here and kept in the flags word, from which sendFlags reads it back.
    const CanvasSendFlags send = workOutSendFlags(canvas_);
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
        canvas_.setDocViewFlag(bit, on);
}

void CanvasMenuState::prepareImagesMenu()
{
    // Has to come before the test of kAcceptsInstantAlphaBit below, which would otherwise read the
    // answer for an earlier selection.
    clearMenuBits(canvas_, kFirstImageBit, kLastImageBit);
    if (canvas_.orderedSelectedGraphics().empty() || !canvas_.orderedSelectedGraphics().front())
        return;
    const CLVGraphic &first = *canvas_.orderedSelectedGraphics().front();
    if (canvas_.orderedSelectedGraphics().size() == 1) {
        canvas_.setDocViewFlag(kAcceptsInstantAlphaBit, first.acceptsInstantAlpha());
        canvas_.setDocViewFlag(kAcceptsRemoveInstantAlphaBit, first.acceptsRemoveInstantAlpha());
    }
    // With several selected, the bit is still off from the clearing above, so crop and frame are
    // worked out. A single graphic that refuses instant alpha gets here too, but both questions
    // need two graphics and answer false.
    if (!canvas_.docViewFlag(kAcceptsInstantAlphaBit)) {
        canvas_.setDocViewFlag(kSelectionCanCropBit, selectionCanCrop());
        canvas_.setDocViewFlag(kSelectionCanFrameBit, selectionCanFrame());
    }
    // A frame is a crop too: the frame bit wins.
    if (const auto *crop = first.role<CropPathRole>())
        canvas_.setDocViewFlag(crop->framesContent() ? kFirstSelectedIsFrameBit : kFirstSelectedIsCropBit, true);
}

CanvasSendFlags CanvasMenuState::sendFlags() const
{
    // Filled by position, so the order here must match the order of the members in
    // CanvasSendFlags.
    return {canvas_.docViewFlag(kCanSendToFrontBit),         canvas_.docViewFlag(kCanSendToBackBit),
            canvas_.docViewFlag(kCanSendForwardBit),         canvas_.docViewFlag(kCanSendBackwardBit),
            canvas_.docViewFlag(kCanSendSelectionFrontBit),  canvas_.docViewFlag(kCanSendSelectionBackBit),
            canvas_.docViewFlag(kCanSendSelectionForwardBit), canvas_.docViewFlag(kCanSendSelectionBackwardBit)};
}

bool CanvasMenuState::selectionCanCrop() const
{
    const GraphicList &graphics = canvas_.orderedSelectedGraphics();
    if (graphics.size() < 2 || !graphics.back() || !graphics.back()->acceptsCropMaster())
        return false;
    const Rect master = graphics.back()->hiddenBounds();
    // The range stops before the last graphic, the master, which would otherwise count as meeting
    // itself. The others are thickened so that a flat line across the master counts.
    return std::any_of(graphics.begin(), graphics.end() - 1, [&master](const std::shared_ptr<CLVGraphic> &graphic) {
        return graphic && rectsIntersect(thickenedBounds(*graphic), master);
    });
}

bool CanvasMenuState::selectionCanFrame() const
{
    const GraphicList &graphics = canvas_.orderedSelectedGraphics();
    if (graphics.size() < 2)
        return false;
    const std::shared_ptr<CLVGraphic> &top = graphics.back();
    // Relies on the size test above: with fewer than two graphics the unsigned subtraction would
    // wrap round or the index would miss the second one.
    const std::shared_ptr<CLVGraphic> &second = graphics[graphics.size() - 2];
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
