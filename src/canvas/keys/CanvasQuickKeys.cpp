// Quick keys: single keys the user bound to a creation tool or an action in the quick-key
// palette. Every record bound to the pressed character fires, in list order. A tool that a
// palette shows is chosen through that palette (a second press within one and a half
// double-click intervals holds it); an action no palette shows is a canvas command, sent by
// selector.

#include "canvas/keys/CanvasKeyChain.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasWindowControl.h"
#include "canvas/geometry/CanvasGeometry.h"
#include "canvas/cursors/CanvasCursorTracking.h"
#include "canvas/context/CanvasActionTool.h"
#include "canvas/context/CanvasEvent.h"
#include "canvas/cursors/CanvasTape.h"
#include "model/document/DrawingViewSettings.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/graphic/CLVGraphicClass.h"
#include "platform/EventTracking.h"

#include <array>
#include <cstring>

namespace velloran {

namespace {

// A quick key is never taken while Control, Option or Command is held.
constexpr std::uint64_t kQuickKeyBlockingFlags = kControlKeyModifierFlag | kOptionKeyModifierFlag
                                               | kCommandKeyModifierFlag;
// A second press within this many double-click intervals holds the tool.
constexpr double kQuickKeyDoublePressIntervals = 1.5;

// Links an action identifier, matched exactly as spelled, to the selector sent for it. A respelled
// identifier would no longer match the records that users have bound.
struct QuickKeyCanvasCommand {
    const char *identifier;
    const char *selector;
};

// The actions of quick keys that no palette shows. The first thirteen are also what an action
// that a palette shows but that names no palette tool still sends.
constexpr std::array<QuickKeyCanvasCommand, 35> kQuickKeyCanvasCommands{{
    {"AbstractFill", "abstractFill:"},
    {"ClearColor", "instantAlphaMenuAction:"},
    {"Numerate", "numerateAction:"},
    {"Union", "combineUnion:"},
    {"Difference", "combineDifference:"},
    {"Intersection", "combineIntersection:"},
    {"Fillet", "combineFillet:"},
    {"Chamfer", "combineChamfer:"},
    {"Weld", "convertToBezierWeld:"},
    {"Join", "convertToBezierJoin:"},
    {"Unjoin", "convertToUnjoined:"},
    {"Filled Shape", "convertToFilledShape:"},
    {"Bezier", "convertToBezierPath:"},
    {"AlignLeft", "alignLeftEdges:"},
    {"AlignHorizontalCenter", "alignHorizontalCenters:"},
    {"AlignRight", "alignRightEdges:"},
    {"AlignTop", "alignTopEdges:"},
    {"AlignVertical", "alignVerticalCenters:"},
    {"AlignBottom", "alignBottomEdges:"},
    {"DistributCentersAcross", "distributeCentersAcross:"},
    {"DistributLeftEdges", "distributeLeftEdges:"},
    {"DistributRightEdges", "distributeRightEdges:"},
    {"DistributeTops", "distributeTops:"},
    {"DistributeCentersDown", "distributeCentersDown:"},
    {"DistributeBottoms", "distributeBottoms:"},
    {"FlipHorizontal", "flipHorizontalMenuAction:"},
    {"FlipVertical", "flipVerticalMenuAction:"},
    {"FlipMirror", "flipMirrorMenuAction:"},
    {"Flip90Clockwise", "flipPlus90MenuAction:"},
    {"Flip90CounterClockwise", "flipMinus90MenuAction:"},
    {"FlipReversePath", "reversePathMenuAction:"},
    {"SendFront", "sendToFront:"},
    {"SendBack", "sendToBack:"},
    {"SendForward", "sendForward:"},
    {"SendBackward", "sendBackward:"},
}};
// Depends on the order of the table: the rows from "AbstractFill" to "Bezier" are the ones
// counted. A row inserted among them or moved across this boundary changes which actions a palette
// tool can still send.
constexpr std::size_t kQuickKeyPaletteCommandCount = 13;

// The selector of a canvas command among the first `count` of the table; null when none.
const char *quickKeyCanvasSelector(const QString &identifier, std::size_t count)
{
    // The count is not checked here, so it must not exceed the size of the table. An empty
    // identifier matches no row and gives null.
    for (std::size_t i = 0; i < count; ++i) {
        if (identifier == QLatin1String(kQuickKeyCanvasCommands[i].identifier))
            return kQuickKeyCanvasCommands[i].selector;
    }
    return nullptr;
}

// Unlike the canvas commands, these rows carry their own target, since some go to the application
// delegate and others to the zoom palette.
struct QuickKeyDelegateAction {
    const char *identifier;
    CanvasCommandTarget target;
    const char *selector;
};

// Palette tools that are commands of the application delegate or the zoom palette.
constexpr std::array<QuickKeyDelegateAction, 10> kQuickKeyDelegateActions{{
    {"FreeTouchActionTool", CanvasCommandTarget::ApplicationDelegate, "selectFreeTouchAction:"},
    {"FreeIncludeActionTool", CanvasCommandTarget::ApplicationDelegate, "selectFreeEncloseAction:"},
    {"RectangleTouchActionTool", CanvasCommandTarget::ApplicationDelegate, "selectTouchAction:"},
    {"RectangleIncludeActionTool", CanvasCommandTarget::ApplicationDelegate, "selectEncloseAction:"},
    {"ZoomInteractiveActionTool", CanvasCommandTarget::ZoomPalette, "zoomInteractiveAction:"},
    {"ZoomDragActionTool", CanvasCommandTarget::ZoomPalette, "zoomDragAction:"},
    {"ZoomCalibrateActionTool", CanvasCommandTarget::ZoomPalette, "zoomCalibrateAction:"},
    {"Zoom100ActionTool", CanvasCommandTarget::ZoomPalette, "zoom100Action:"},
    {"ZoomSelectActionTool", CanvasCommandTarget::ZoomPalette, "zoomSelAction:"},
    {"ZoomDocActionTool", CanvasCommandTarget::ZoomPalette, "zoomDocAction:"},
}};

bool quickKeyActionIn(const QString &action, std::initializer_list<const char *> identifiers)
{
    for (const char *identifier : identifiers) {
        if (action == QLatin1String(identifier))
            return true;
    }
    return false;
}

} // namespace

// One memory serves every key chain in the process, so the last key and its time carry over from
// one canvas to another. The reference is writable, and the methods here change it directly.
QuickKeyMemory &quickKeyMemory()
{
    static QuickKeyMemory memory;
    return memory;
}

// Answers true when a record is bound to the key, even if firing it led to no command or tool.
// Without a record source the list is empty and the answer is false.
bool CanvasKeyChain::checkQuickKeys(const CanvasEvent &event)
{
    if (event.charactersIgnoringModifiers.size() != 1 || (event.modifierFlags & kQuickKeyBlockingFlags))
        return false;
    const char16_t character = event.charactersIgnoringModifiers.front().unicode();
    const std::vector<QuickKeyTool> records = records_ ? records_->quickKeys() : std::vector<QuickKeyTool>{};
    bool fired = false;
    for (const QuickKeyTool &record : records) {
        // No break after a match: two records bound to the same character both fire.
        if (record.quickKey != character)
            continue;
        fired = true;
        fireQuickKey(record, character);
    }
    // Stored after the loop, so that while records fire the memory still holds the key pressed
    // before this one. It is stored even when nothing fired: after A, X, A the second A is no
    // double press. Keys turned away by the test at the top do not touch it.
    quickKeyMemory().lastQuickKeyCharacter = character;
    return fired;
}

// True only if the previous key was the same and its recorded time is recent enough. A cleared
// time answers false, which is how a tool opts out of being held.
bool CanvasKeyChain::quickKeyDoublePress(char16_t character) const
{
    const QuickKeyMemory &memory = quickKeyMemory();
    if (!memory.lastQuickKeyDate || memory.lastQuickKeyCharacter != character)
        return false;
    const auto now = clock_ ? clock_() : std::chrono::steady_clock::now();
    const std::chrono::duration<double, std::milli> elapsed = now - *memory.lastQuickKeyDate;
    // Both sides are in milliseconds. With a double-click interval of 500 the second press must
    // come in under 750; exactly 750 is too late.
    return elapsed.count() < kQuickKeyDoublePressIntervals * doubleClickInterval_;
}

// Finds the palette for a record, then decides between sending a command, holding the tool and
// choosing it.
void CanvasKeyChain::fireQuickKey(const QuickKeyTool &record, char16_t character)
{
    const bool namesClass = !record.classStringUserTool.isEmpty();
    const CLVGraphicClass *graphicClass = namesClass ? graphicClassNamed(record.classStringUserTool) : nullptr;
    // A class name takes precedence: the record's action is then ignored, even if it is filled in.
    const QString action = namesClass ? QString() : record.actionUserTool;
    int row = 0;
    int column = 0;
    QuickKeyHostPalette *palette = toolPanel_ ? toolPanel_->toolControllerForClass(graphicClass, action, &row, &column)
                                              : nullptr;
    if (!palette) {
        // Searches the whole table, because no palette can run the action. A record that names a
        // class has an empty action here, so it sends nothing.
        if (const char *selector = quickKeyCanvasSelector(action, kQuickKeyCanvasCommands.size()))
            sendCommand(CanvasCommandTarget::FirstResponder, selector);
        return;
    }
    QuickKeyMemory &memory = quickKeyMemory();
    if (quickKeyDoublePress(character)) {
        // Clearing the time makes the next press a first press again. With an interval of 500 and
        // a creation tool pressed at 0, 400 and 800 ms, the first chooses it, the second holds it,
        // and the third, if its class is still current, goes back to the arrow.
        memory.lastQuickKeyDate.reset();
        palette->setHoldButtonOnUse(true);
        palette->showCellHeld(row, column);
        return;
    }
    // Must be set before the tool is chosen, because several branches of quickKeyPaletteTool clear
    // it again. Set afterwards, it would undo that and let those tools be held.
    memory.lastQuickKeyDate = clock_ ? clock_() : std::chrono::steady_clock::now();
    if (graphicClass)
        checkQuickKeyClass(*graphicClass, *palette, row, column);
    else if (!action.isEmpty())
        quickKeyPaletteTool(action, *palette, row, column);
}

// Needs a tool panel; callers get here only after that panel has found a palette. A null palette
// leaves the hold setting as it is. The notification goes last, so listeners see the arrow already
// chosen.
void CanvasKeyChain::backToArrowTool(QuickKeyHostPalette *palette)
{
    toolPanel_->clearAllToolSelections();
    toolPanel_->setToolPaletteToolToArrowSelectTool();
    if (palette)
        palette->setHoldButtonOnUse(false);
    toolPanel_->postSelectedToolDidChange();
}

// Pressing the key of the current tool puts it away. Classes are compared by address, so a
// subclass of the current class counts as a different tool.
void CanvasKeyChain::checkQuickKeyClass(const CLVGraphicClass &graphicClass, QuickKeyHostPalette &palette, int row,
                                        int column)
{
    if (toolPanel_->currentGraphicClass() == &graphicClass) {
        backToArrowTool(&palette);
        return;
    }
    // The drawn cursors would stay behind the new tool's cursor.
    if (CLVDocument *document = context_.document(); document && viewSettingsOf(document)->cursorMode() != 0)
        context_.cursorTracking().clearAllCursors();
    // Other palettes may have a tool chosen, so all selections go before the new cell is selected.
    // Selecting runs no action, so toolAction has to follow to make the class the tool.
    toolPanel_->clearAllToolSelections();
    palette.selectCell(row, column);
    palette.toolAction();
}

// Tests the action against one group of names after another, and the first match returns. Whether
// a branch calls forget decides if a quick second press can hold the tool or is handled as a new
// press.
void CanvasKeyChain::quickKeyPaletteTool(const QString &action, QuickKeyHostPalette &palette, int row, int column)
{
    QuickKeyMemory &memory = quickKeyMemory();
    CanvasWindowControl *window = context_.windowControl();
    const auto forget = [&memory] { memory.lastQuickKeyDate.reset(); };
    // Chooses the tool, or goes back to the arrow if its cell is already selected. The flag says
    // whether going back also ends the palette's hold setting.
    const auto toggle = [&](bool releaseHold) {
        if (palette.isSelectedCell(row, column))
            backToArrowTool(releaseHold ? &palette : nullptr);
        else
            palette.performClick(row, column);
    };

    if (quickKeyActionIn(action, {"ZoomInActionTool", "ZoomOutActionTool"})) {
        if (window)
            action == QLatin1String("ZoomInActionTool") ? window->iKeyZoomIn() : window->oKeyZoomOut();
        // Forgetting the time lets quick repeated presses zoom again and again; otherwise the
        // second would be taken as a hold.
        forget();
        return;
    }
    // Six of these names are also in the canvas command table. They are caught here first, so a
    // palette that shows them gets a click instead of the selector being sent.
    if (quickKeyActionIn(action, {"AbstractFill", "ClearColor", "Numerate", "Union", "Difference", "Intersection",
                                  "HandActionTool"})) {
        palette.performClick(row, column);
        forget();
        return;
    }
    for (const QuickKeyDelegateAction &delegated : kQuickKeyDelegateActions) {
        if (action == QLatin1String(delegated.identifier)) {
            sendCommand(delegated.target, delegated.selector);
            return;
        }
    }
    if (quickKeyActionIn(action, {"BottomPickActionTool", "TopPickActionTool"})) {
        toggle(true);
        forget();
        return;
    }
    if (action == QLatin1String("ArrowActionTool")) {
        // While the tape cursor is active the cell is clicked, so the palette's own action decides
        // what happens. Otherwise the arrow is set directly and the hold ended.
        if (context_.docViewFlag(kTapeCursorActiveBit)) {
            palette.performClick(row, column);
        } else {
            toolPanel_->clearAllToolSelections();
            toolPanel_->setToolPaletteToolToArrowSelectTool();
            palette.setHoldButtonOnUse(false);
        }
        toolPanel_->postSelectedToolDidChange();
        forget();
        return;
    }
    if (action == QLatin1String("TapeActionTool")) {
        if (palette.isSelectedCell(row, column)) {
            toolPanel_->clickActionTool(kArrowActionTool);
        } else {
            palette.performClick(row, column);
            const std::optional<Point> mouse = context_.graphicViewHost().mouseLocationOutsideOfEventStream();
            // The tape cursor is shown at once only if the mouse position is known and lies inside
            // the canvas; elsewhere only the tool changes.
            if (mouse && context_.cursorTracking().tape() && rectContainsPoint(context_.geometry().canvasRect(), *mouse))
                context_.cursorTracking().tape()->setShowCursorTape(true);
            toolPanel_->postSelectedToolDidChange();
        }
        forget();
        return;
    }
    if (quickKeyActionIn(action, {"KnifeActionTool", "InsertActionTool", "RotateActionTool"})) {
        if (palette.isSelectedCell(row, column)) {
            backToArrowTool(&palette);
            // Cleared only when the tool is put away. After the click below the time is kept, so a
            // quick second press reaches the hold in fireQuickKey before this method is called
            // again.
            forget();
            return;
        }
        // The palette lays its cells out when its window first shows; open and close it once.
        if (!memory.quickKeyPalettesPrimed && !palette.windowVisible()) {
            palette.showWindow();
            palette.closeWindow();
            // Kept in the shared memory, so this happens at most once in the process, not once for
            // each palette or canvas.
            memory.quickKeyPalettesPrimed = true;
        }
        palette.performClick(row, column);
        return;
    }
    if (action == QLatin1String("NodeEditActionTool")) {
        // Passes false, so going back to the arrow leaves the palette's hold setting alone, unlike
        // the pick tools above.
        toggle(false);
        forget();
        return;
    }
    // Reached by names no branch above took, such as "Fillet" or "Weld". "AlignLeft" lies beyond
    // the first thirteen rows, so it sends nothing from here, though it does when no palette shows
    // it.
    if (const char *selector = quickKeyCanvasSelector(action, kQuickKeyPaletteCommandCount))
        sendCommand(CanvasCommandTarget::FirstResponder, selector);
}

} // namespace velloran
