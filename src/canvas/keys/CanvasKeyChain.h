// CanvasKeyChain: where a key press on the canvas goes. The view hands it every key press and
// release that its field editor did not take; a press that no step consumes goes back to the
// view's base class (the default handling).
//
// The order of a press: a running create session takes it; while a graphic's text is edited the
// key is ignored; with the text tool (exactly the text area class) chosen every key becomes a new
// text; then the checks in their fixed order: the space-bar pan, Escape, the arrows, the tangent
// and normal keys, the quick keys, the zoom keys, Return/Enter/Tab stepping, Delete, the graphics
// dump and the function keys. Because the quick keys come before the zoom keys and Tab, a quick
// key bound to "i", a digit or Tab takes that key.
//
// Commands go by selector through the responder chain; the quick-key records, the tool palettes
// and the responder are neighbours' objects behind CanvasKeyHosts.h, not owned.
#pragma once

#include "canvas/keys/CanvasKeyHosts.h"
#include "platform/Geometry.h"

#include <functional>
#include <memory>
#include <optional>

namespace velloran {

class CanvasContext;
class CanvasToolSession;
struct CanvasEvent;

class CanvasKeyChain {
public:
    CanvasKeyChain(CanvasContext &context, std::unique_ptr<CanvasKeyChainHost> host);
    ~CanvasKeyChain();
    CanvasKeyChain(const CanvasKeyChain &) = delete;
    CanvasKeyChain &operator=(const CanvasKeyChain &) = delete;

    // --- neighbours (not owned) -----------------------------------------------------------------
    void setCommandResponder(CanvasCommandResponder *responder) { responder_ = responder; }
    [[nodiscard]] CanvasCommandResponder *commandResponder() const { return responder_; }
    void setToolPanel(QuickKeyToolPanel *toolPanel) { toolPanel_ = toolPanel; }
    [[nodiscard]] QuickKeyToolPanel *toolPanel() const { return toolPanel_; }
    void setQuickKeyRecords(QuickKeyRecords *records) { records_ = records; }
    // The clock of the quick keys' double press; the steady clock unless a test sets one.
    void setQuickKeyClock(QuickKeyClock clock) { clock_ = std::move(clock); }
    // The double-click interval in milliseconds; the platform's unless a test sets one.
    void setDoubleClickInterval(int milliseconds) { doubleClickInterval_ = milliseconds; }

    // --- the responder entries ------------------------------------------------------------------
    // Whether the press was consumed; auto-repeated presses count like any other (arrows nudge on
    // each), except that they never start a space-bar pan.
    bool keyDown(const CanvasEvent &event, bool autoRepeat);
    void keyUp(const CanvasEvent &event, bool autoRepeat);

    // --- the checks, in the chain's order -------------------------------------------------------
    bool checkForSpacePan(const CanvasEvent &event);
    bool checkForEscape(const CanvasEvent &event);
    bool checkForArrows(const CanvasEvent &event);
    bool checkForTangentOrNormal(const CanvasEvent &event);
    bool checkQuickKeys(const CanvasEvent &event);
    bool checkForZoom(const CanvasEvent &event);
    bool checkForTabSelect(const CanvasEvent &event);
    bool checkForDelete(const CanvasEvent &event);
    bool checkForDumpGraphics(const CanvasEvent &event);
    bool checkForFunctionKeys(const CanvasEvent &event);

    // Return and Enter deselect; Tab and Shift-Tab step the selection through the active layer.
    bool selectWithKey(char16_t character);
    bool zoomWithKey(char16_t character);
    // A preset zoom about a window point (the mouse), or the window's centre when the point is
    // none or outside it; nothing while the zoom stands within 1 of its maximum.
    void postZoom(double percent, std::optional<Point> windowLocation);
    // With the text tool (exactly the text area class) chosen, every key press becomes a new text
    // holding its characters, edited in place; always consumed.
    [[nodiscard]] bool textToolChosen() const;
    bool insertTextAndEnterEditingWithEvent(const CanvasEvent &event);
    // The basic nudge step (h, h): half a handle at the current zoom.
    [[nodiscard]] Point nudgeVector() const;

private:
    // The session running on the canvas; none.
    [[nodiscard]] CanvasToolSession *runningSession() const;
    bool sendCommand(CanvasCommandTarget target, const char *selector, bool flag = false);
    void nudgeSelectedNodes(char16_t arrowKey, std::uint64_t modifierFlags);
    void nudgeSelectedGraphics(char16_t arrowKey, std::uint64_t modifierFlags);
    void panWithSpaceBar(const CanvasEvent &event);
    // Quick keys (CanvasQuickKeys.cpp).
    void fireQuickKey(const QuickKeyTool &record, char16_t character);
    void quickKeyPaletteTool(const QString &action, QuickKeyHostPalette &palette, int row, int column);
    void checkQuickKeyClass(const CLVGraphicClass &graphicClass, QuickKeyHostPalette &palette, int row, int column);
    void backToArrowTool(QuickKeyHostPalette *palette);
    [[nodiscard]] bool quickKeyDoublePress(char16_t character) const;

    CanvasContext &context_;
    std::unique_ptr<CanvasKeyChainHost> host_;
    CanvasCommandResponder *responder_ = nullptr;
    QuickKeyToolPanel *toolPanel_ = nullptr;
    QuickKeyRecords *records_ = nullptr;
    QuickKeyClock clock_;
    int doubleClickInterval_;
};

// The process-wide memory of the quick keys: when one last chose a tool, the character of the
// last press that could be one, and whether the tool palettes were shown once for the knife,
// insert and rotate keys.
struct QuickKeyMemory {
    std::optional<std::chrono::steady_clock::time_point> lastQuickKeyDate;
    char16_t lastQuickKeyCharacter = 0;
    bool quickKeyPalettesPrimed = false;
};
[[nodiscard]] QuickKeyMemory &quickKeyMemory();

} // namespace velloran
