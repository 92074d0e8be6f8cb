// The key chain's entries and the checks that are not a subject of their own: Escape, the
// tangent keys, the zoom keys, Return and Tab, Delete, the dump and the function keys. The
// arrows are in CanvasKeyChainArrows.cpp, the quick keys in CanvasQuickKeys.cpp and the space bar
// in CanvasSpacePan.cpp.

#include "canvas/keys/CanvasKeyChain.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasWindowControl.h"
#include "canvas/selection/CanvasSelection.h"
#include "canvas/cursors/CanvasCursorTracking.h"
#include "canvas/context/CanvasEvent.h"
#include "canvas/tracking/CanvasGestureServices.h"
#include "canvas/context/CanvasSessionHost.h"
#include "canvas/tracking/CanvasGestureServices.h"
#include "foundation/LocalizedStrings.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GridPairHost.h"
#include "platform/EventTracking.h"

#include <QGuiApplication>
#include <QStyleHints>

#include <algorithm>

namespace velloran {

namespace {

// The zoom presets stop this close to the largest zoom, so that one key cannot step past it.
constexpr double kKeyZoomMaximumPercent = 48000;

// The one character of the event, or none when it has none or several.
std::optional<char16_t> soleKeyCharacter(const CanvasEvent &event)
{
    // The size is counted in UTF-16 units, so a character that needs a surrogate pair counts as
    // several and yields none, like an empty string.
    if (event.charactersIgnoringModifiers.size() != 1)
        return std::nullopt;
    return event.charactersIgnoringModifiers.front().unicode();
}

// The same for key-down events alone. An empty result equals no character, so callers can compare
// it directly: `!=` against a key is then true and the check declines.
std::optional<char16_t> soleKeyDownCharacter(const CanvasEvent &event)
{
    if (event.type != CanvasEventType::KeyDown)
        return std::nullopt;
    return soleKeyCharacter(event);
}

// Null as soon as the document, the context's controller or the document's graphic controller is
// absent, so callers test the answer before use.
GridPairHost *keyChainGridPair(const CanvasContext &context)
{
    const CLVDocument *document = context.document();
    const DocumentControllerHost *controller = document && context.controller() ? document->graphicController() : nullptr;
    return controller ? controller->gridPair() : nullptr;
}

} // namespace

CanvasToolSession *CanvasKeyChain::runningSession() const
{
    CanvasSessionHost *gestures = &context_.sessions();
    return gestures ? gestures->toolSession() : nullptr;
}

// The interval is read once, from the application's style hints, so a QGuiApplication must exist
// before a key chain is built, and a later change of the platform setting is not picked up here.
CanvasKeyChain::CanvasKeyChain(CanvasContext &context, std::unique_ptr<CanvasKeyChainHost> host)
    : context_(context), host_(std::move(host)), doubleClickInterval_(QGuiApplication::styleHints()->mouseDoubleClickInterval())
{
}

CanvasKeyChain::~CanvasKeyChain() = default;

bool CanvasKeyChain::keyDown(const CanvasEvent &event, bool autoRepeat)
{
    if (CanvasToolSession *session = runningSession()) {
        // The press counts as consumed whatever the session makes of it, repeats included, so no
        // canvas shortcut fires while a session runs.
        session->keyDown(event);
        return true;
    }
    // Answering true without acting keeps the key from the view's default handling as well as from
    // the checks below.
    if (context_.selection().editingGraphic())
        return true;
    if (textToolChosen())
        return insertTextAndEnterEditingWithEvent(event);
    // A held space bar repeats; only its first press starts a pan.
    if (autoRepeat && soleKeyCharacter(event) == u' ')
        return true;
    // The first check that answers true ends the chain, so the order decides who gets a shared
    // key. A check that answers false may still have acted: the tangent keys can try a drop and
    // then let the press go on.
    return checkForSpacePan(event) || checkForEscape(event) || checkForArrows(event) || checkForTangentOrNormal(event) || checkQuickKeys(event)
        || checkForZoom(event) || checkForTabSelect(event) || checkForDelete(event) || checkForDumpGraphics(event)
        || checkForFunctionKeys(event);
}

void CanvasKeyChain::keyUp(const CanvasEvent &event, bool autoRepeat)
{
    // Repeats are skipped so that a held tangent or normal key does not lose its snap setting
    // between two repeats.
    if (autoRepeat)
        return;
    if (CanvasToolSession *session = runningSession())
        session->keyUp(event);
    // The release of any key clears the setting, not only that of t, p or n, and it does so with a
    // session running too.
    if (GridPairHost *grid = keyChainGridPair(context_))
        grid->setLookForTangent(SnapLookFor::None);
}

// False without a responder. The checks in this file ignore the answer and consume their key even
// when nothing carried out the command.
bool CanvasKeyChain::sendCommand(CanvasCommandTarget target, const char *selector, bool flag)
{
    return responder_ && responder_->sendCommand({target, QString::fromLatin1(selector), flag});
}

bool CanvasKeyChain::checkForEscape(const CanvasEvent &event)
{
    if (soleKeyDownCharacter(event) != kEscapeCharacter)
        return false;
    context_.selection().deselectAll();
    // The tool panel is optional; without one Escape still deselects and is consumed.
    if (toolPanel_)
        toolPanel_->trapArrowToolToolbarItem();
    return true;
}

bool CanvasKeyChain::checkForDelete(const CanvasEvent &event)
{
    const std::optional<char16_t> character = soleKeyDownCharacter(event);
    // With nothing selected the key is not consumed and passes to the remaining checks.
    if (context_.selection().selectedGraphics().empty() || (character != kBackspaceCharacter && character != kDeleteFunctionKey))
        return false;
    sendCommand(CanvasCommandTarget::FirstResponder, "delete:");
    return true;
}

bool CanvasKeyChain::checkForFunctionKeys(const CanvasEvent &event)
{
    const std::optional<char16_t> character = soleKeyDownCharacter(event);
    if (character == kF1FunctionKey)
        sendCommand(CanvasCommandTarget::ApplicationDelegate, "openLayers:");
    else if (character == kF2FunctionKey)
        sendCommand(CanvasCommandTarget::ApplicationDelegate, "openGDetails:");
    else
        return false;
    return true;
}

bool CanvasKeyChain::checkForDumpGraphics(const CanvasEvent &event)
{
    const std::optional<char16_t> character = soleKeyDownCharacter(event);
    // Shift can turn the letter into a capital, so both cases are accepted. Control-D sends the
    // command with the flag false, Control-Shift-D with it true; a plain d is left to the later
    // checks.
    if ((character != u'd' && character != u'D') || !(event.modifierFlags & kControlKeyModifierFlag))
        return false;
    sendCommand(CanvasCommandTarget::FirstResponder, "dumpGraphicsLongForm:",
                (event.modifierFlags & kShiftKeyModifierFlag) != 0);
    return true;
}

bool CanvasKeyChain::checkForTangentOrNormal(const CanvasEvent &event)
{
    // The event's type is not looked at here, unlike in the other checks of this file. Only
    // lower-case letters match, and p and n both mean the normal.
    const std::optional<char16_t> character = soleKeyCharacter(event);
    if (character != u't' && character != u'p' && character != u'n')
        return false;
    const bool anySelected = !context_.selection().selectedGraphics().empty();
    bool answer = false;
    // This comes before the grid and does not exclude it: one press can try the drop and also set
    // the grid's look-for. The drop's own answer counts only when the grid does not take the key.
    if (context_.docViewFlag(kTapeCursorActiveBit) && anySelected)
        answer = character == u't' ? context_.cursorTracking().checkDropTangent() : context_.cursorTracking().checkDropNormal();
    GridPairHost *grid = keyChainGridPair(context_);
    if (grid && grid->snapEnds() && anySelected) {
        // The setting lasts until keyUp resets it to None.
        grid->setLookForTangent(character == u't' ? SnapLookFor::Tangent : SnapLookFor::Normal);
        return true;
    }
    return answer;
}

bool CanvasKeyChain::checkForTabSelect(const CanvasEvent &event)
{
    const std::optional<char16_t> character = soleKeyDownCharacter(event);
    return character && selectWithKey(*character);
}

bool CanvasKeyChain::selectWithKey(char16_t character)
{
    // Consumed even when nothing was selected, and before the document is needed.
    if (character == kReturnCharacter || character == kEnterCharacter) {
        context_.selection().deselectAll();
        return true;
    }
    if (character != kTabCharacter && character != kBacktabCharacter)
        return false;
    CLVDocument *document = context_.document();
    if (!document)
        return false;
    // A copy: the selection changes below must not move the list under the loop.
    const std::vector<std::shared_ptr<CLVGraphic>> graphics = document->graphicsForActiveLayer();
    if (graphics.empty())
        return false;
    const auto firstSelected
        = std::find_if(graphics.begin(), graphics.end(), [](const auto &graphic) { return graphic->selected(); });
    const auto count = static_cast<std::ptrdiff_t>(graphics.size());
    std::ptrdiff_t next = 0;
    if (firstSelected == graphics.end()) {
        // With nothing selected Tab starts at the first graphic and Backtab at the last.
        next = character == kTabCharacter ? 0 : count - 1;
    } else {
        const std::ptrdiff_t n = firstSelected - graphics.begin();
        context_.selection().deselectGraphic(**firstSelected);
        // Both directions wrap around. With three graphics, Tab from index 2 gives (2 + 1) % 3 =
        // 0, and Backtab from index 0 gives 2. The case of 0 is separate because 0 - 1 would give
        // the invalid index -1. A lone graphic is deselected and selected again.
        next = character == kTabCharacter ? (n + 1) % count : (n == 0 ? count - 1 : n - 1);
    }
    context_.selection().selectGraphic(graphics[static_cast<std::size_t>(next)]);
    // Names the undo step after the selection has changed.
    document->undoManager().setActionName(clvLocalizedString(QStringLiteral("Step Selection")));
    return true;
}

bool CanvasKeyChain::checkForZoom(const CanvasEvent &event)
{
    const std::optional<char16_t> character = soleKeyDownCharacter(event);
    return character && zoomWithKey(*character);
}

bool CanvasKeyChain::zoomWithKey(char16_t character)
{
    CanvasWindowControl *window = context_.windowControl();
    const std::optional<Point> mouse = host_->mouseLocationInWindow();
    double preset = 0;
    // The symbols of the shifted digits halve the zoom step by step, from 100 down to 12.5, while
    // the plain digits 2 to 6 multiply it. Other characters, 0 and 7 to 9 among them, are not
    // consumed.
    switch (character) {
    case u'1':
    case u'!':
        preset = 100;
        break;
    case u'@':
        preset = 50;
        break;
    case u'#':
        preset = 25;
        break;
    case u'$':
        preset = 12.5;
        break;
    case u'2':
    case u'3':
    case u'4':
    case u'5':
    case u'6':
        // The digit's distance from '0' is the factor: '4' gives 100 * 4 = 400 percent.
        preset = 100.0 * (character - u'0');
        break;
    case u'+':
    case u'I':
    case u'i':
        // Without a window control nothing zooms, but the key is still consumed.
        if (window)
            window->iKeyZoomIn();
        return true;
    case u'-':
    case u'O':
    case u'o':
        if (window)
            window->oKeyZoomOut();
        return true;
    default:
        return false;
    }
    // postZoom may decline to zoom; the key is consumed all the same.
    postZoom(preset, mouse);
    return true;
}

void CanvasKeyChain::postZoom(double percent, std::optional<Point> windowLocation)
{
    CanvasWindowControl *control = context_.windowControl();
    const std::optional<Size> window = host_->windowSize();
    if (!control || !context_.document() || !window)
        return;
    // From 47999 percent upwards each preset is ignored, smaller ones included. The negated
    // comparison also stops a zoom that is not a number.
    if (!(context_.zoomPercent() < kKeyZoomMaximumPercent - 1))
        return;
    // The presets of zoomWithKey end at 600, so this cap matters only to other callers.
    const double limited = std::min(percent, kKeyZoomMaximumPercent);
    const Rect frame{{0, 0}, *window};
    // In a window of 800 by 600, a missing mouse point or one outside the frame gives the centre
    // (400, 300).
    const Point location = windowLocation && rectContainsPoint(frame, *windowLocation) ? *windowLocation
                                                                                       : Point{frame.width() / 2, frame.height() / 2};
    // The location is still in window coordinates and must be converted to the document's, which
    // the control expects as its centre.
    control->setZoomPercentWithCenter(limited, context_.documentPointFromWindow(location), true);
}

// Without a controller the step is (0, 0), so a nudge by it moves nothing.
Point CanvasKeyChain::nudgeVector() const
{
    const double h = context_.controller() ? context_.halfKnobWidth() : 0;
    return {h, h};
}

} // namespace velloran
