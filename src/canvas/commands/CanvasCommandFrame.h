// The frame that every canvas command on the selection runs in. A command copies the selection
// list it works on before changing anything (removing, inserting, selecting and switching layers
// change the view's lists), skips locked graphics silently, ends in-place text editing, holds the
// palette syncs off during a compound edit, switches the active layer for graphics of other
// layers and puts the user's active layer back afterwards, changes the model only through the
// document's undoable primitives, posts its notifications once the hold is released, names the
// undo step, offers itself to the Edit menu's Repeat and, last, performs the deferred palette
// syncs once each.
//
// No command opens an undo group of its own: everything it registers falls into the undo
// manager's group of the current event, and that group is the step.
//
// Usage, inside a command of CLVDocumentView:
//
//     CanvasCommandFrame frame(*this);
//     if (!frame.hasDocument())
//         return;
//     const GraphicList graphics = frame.orderedSelection();
//     frame.endEditing();
//     frame.holdSyncs(CanvasSyncHold::WithUndo);
//     for (...) { frame.activateLayerOf(*graphic); document.removeGraphic(graphic); }
//     frame.restoreLayers();
//     frame.releaseSyncs();
//     frame.postGraphicDidChange(this);
//     frame.nameStep("Delete");
//     frame.offerRepeat("delete:", "deleteMenuActionEnabled:", "Delete");
//     // the destructor restores what is left open and flushes
#pragma once

#include "canvas/context/CanvasContext.h"
#include "platform/PropertyList.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CLVDocument;
class CLVDocumentView;
class CLVGraphic;
class SyncHoldOffRole;
class UndoManager;

// Where a command offers itself to the Edit menu's Repeat: its action, the action that answers
// whether it can run again (RepeatEnablingAnswers in src/ui/menus/repeat) and the item's title.
// Implemented by the drawing window's command table (src/ui/window/CanvasCommands), which hands
// the offer to the application; tests' doubles.
class CanvasRepeatHost {
public:
    virtual ~CanvasRepeatHost() = default;
    virtual void offerCommandRepeat(const QString &action, const QString &enabler, const QString &menuName) = 0;
};

// How a command holds the palette syncs off: structural edits record the hold on the undo
// manager, so that undo and redo of the step are held off the same way; per-graphic toggles
// hold without undo.
enum class CanvasSyncHold { WithUndo, Plain };

// Whether a graphic may be deleted: neither its own delete lock nor a locked layer.
[[nodiscard]] bool graphicDeletable(const CLVGraphic &graphic);
// Whether a graphic may change its place in the painting order: no send lock.
[[nodiscard]] bool graphicSendable(const CLVGraphic &graphic);

class CanvasCommandFrame {
public:
    using GraphicList = std::vector<std::shared_ptr<CLVGraphic>>;

    explicit CanvasCommandFrame(CanvasContext &canvas);
    explicit CanvasCommandFrame(CLVDocumentView &view) : CanvasCommandFrame(canvasContextOf(view)) {}
    // Restores the layer states and releases the hold when the command left them, then flushes
    // the deferred palette syncs: the command's last act, on every path out of it.
    ~CanvasCommandFrame();
    CanvasCommandFrame(const CanvasCommandFrame &) = delete;
    CanvasCommandFrame &operator=(const CanvasCommandFrame &) = delete;

    // A view without a drawing runs no command (the flush still happens).
    [[nodiscard]] bool hasDocument() const { return document_ != nullptr; }
    [[nodiscard]] CanvasContext &canvas() const { return canvas_; }
    [[nodiscard]] CLVDocument &document() const { return *document_; }
    [[nodiscard]] UndoManager &undoManager() const;

    // --- the selection, copied ---
    // In painting order, back to front across the layers: structural and order commands.
    [[nodiscard]] GraphicList orderedSelection() const;
    // In the order of selecting, the first deciding: toggles, alignment references.
    [[nodiscard]] GraphicList selection() const;

    // Ends in-place text editing; an edited text left empty goes away.
    void endEditing();

    // --- palette syncs ---
    // Pushes the full hold on the window's controller; nothing without a controller. At most
    // one hold per frame.
    void holdSyncs(CanvasSyncHold kind);
    void releaseSyncs();

    // --- layers ---
    // Makes the graphic's layer active when it is another. The first switch records the layer
    // states kept for the end; every switch records them again and registers them for undo, so
    // that undo replays the layers as they were at each change. A graphic in no layer changes
    // nothing.
    void activateLayerOf(const CLVGraphic &graphic);
    // Applies the first record (the user's active layer comes back), which registers its own
    // inverse; nothing when no switch happened.
    void restoreLayers();
    [[nodiscard]] bool switchedLayers() const { return firstLayerStates_.has_value(); }

    // --- announcing, naming, repeating ---
    void postSelectionDidChange() const;
    // The document as object from the insertion rule, the view from deletion.
    void postGraphicDidChange(const void *object) const;
    void postColorSpaceChange() const;
    // The layers drawer, when it is open, reads the layers again.
    void syncLayersDrawer() const;
    // Names the step with the localised literal; nothing when the command registered nothing.
    void nameStep(const char *literal) const;
    // Offers the command to Repeat, titled with the localised literal.
    void offerRepeat(const char *action, const char *enabler, const char *literalTitle) const;
    void offerRepeatTitled(const char *action, const char *enabler, const QString &title) const;

private:
    CanvasContext &canvas_;
    CLVDocument *document_;
    SyncHoldOffRole *holds_;
    std::optional<PlistArray> firstLayerStates_;
    bool holding_ = false;
    CanvasSyncHold holdKind_ = CanvasSyncHold::WithUndo;
};

} // namespace velloran
