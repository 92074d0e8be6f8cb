// What the commands on the selection need of the canvas beyond its context: the selection's
// whole-list changes and its nodes, replacing graphics in place, the on-screen lists and the hit
// point of the context menu. An interface, so that a room of commands reaches these through the
// context (CanvasContext::commandServices) and depends on nothing else of the canvas; the view's
// context implements it over the view.
#pragma once

#include "model/graphic/CLVNode.h"
#include "platform/Geometry.h"
#include "platform/Types.h"

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace velloran {

class CanvasCommandSettings;
class CLVGraphic;
class CLVGroup;
class CLVLayer;
class CanvasCommandFrame;
class CanvasCommandSettings;

class CanvasCommandServices {
public:
    using GraphicList = std::vector<std::shared_ptr<CLVGraphic>>;

    virtual ~CanvasCommandServices() = default;

    // --- the selection as a whole ------------------------------------------------------------
    // Deselects everything, with undo, as the Select None command does.
    virtual void deselectAll() = 0;
    // The selection cleared as a click clears it: undoable, and an empty text area left alone
    // goes away.
    virtual void clearSelectionAction() = 0;
    // Selects all the graphics in one pass (one undo registration, one repaint).
    virtual void selectEveryGraphic(const GraphicList &graphics) = 0;
    // Deselects the graphic with the text it holds or lives in, with undo.
    virtual void deselectGraphic(CLVGraphic &graphic) = 0;
    [[nodiscard]] virtual std::span<const CLVNode> selectedNodes() const = 0;
    virtual void deselectAllNodes() = 0;

    // --- replacing ------------------------------------------------------------------------------
    // The new graphic takes the old one's place in its layer, with undo.
    virtual void replaceGraphic(const std::shared_ptr<CLVGraphic> &oldGraphic, const std::shared_ptr<CLVGraphic> &newGraphic) = 0;
    // Whether the graphics took the graphic's place; a graphic holding linked text refuses.
    virtual bool replaceGraphicWithGraphics(const std::shared_ptr<CLVGraphic> &graphic, const GraphicList &graphics) = 0;
    // Each graphic that cannot take a turn is replaced by its conversion, and what is to turn is
    // selected; with a flip code, a graphic that takes that flip itself stays as it is.
    virtual void convertGraphicsForRotation(const GraphicList &graphics, int flipSpec) = 0;
    // The text takes the graphic as the one it lives in, and the graphic the text.
    virtual void linkIDSForGraphic(const std::shared_ptr<CLVGraphic> &graphic, const std::shared_ptr<CLVGraphic> &text) = 0;
    // Frees the text of each selected graphic, and each selected text, from its graphic.
    virtual void disconnectTextFromSelection() = 0;
    // Moves the graphics without a move lock by to - from, repainting, and registers the move
    // back as the undo.
    virtual void moveGraphicsWithUndo(const GraphicList &graphics, Point from, Point to) = 0;
    // The same move by the vector, registering nothing.
    virtual void moveGraphicsBy(const GraphicList &graphics, Point vector) = 0;
    // Inserts the graphics at the key index of the layer (the active one when none), selecting
    // them, with undo.
    virtual void insertGraphicsAtKeyIndex(const GraphicList &graphics, Index keyIndex, CLVLayer *layer = nullptr) = 0;
    // Fills the compound with the selected graphics the acceptor takes, in the frame's step;
    // whether it took any.
    using GroupAcceptor = bool (CLVGraphic::*)() const;
    virtual bool buildGroup(CanvasCommandFrame &frame, const std::shared_ptr<CLVGroup> &compound, GroupAcceptor acceptor) = 0;
    // The beep with which the canvas refuses a command.
    virtual void beep() = 0;
    // Whether the window holds its palettes' syncs off now (a compound edit runs).
    [[nodiscard]] virtual bool syncsHeldOff() const = 0;

    // --- pasting ------------------------------------------------------------------------------
    // The last click in the canvas while it may still place the next paste; none.
    [[nodiscard]] virtual std::optional<Point> lastFocusClick() const = 0;
    // The last click no longer places the next paste.
    virtual void forgetLastFocusClick() = 0;
    // The centre of the visible canvas, in document points.
    [[nodiscard]] virtual Point visibleCentre() const = 0;
    // Snaps the selection with the grids as they are set; names nothing.
    virtual void snapSelection() = 0;

    // --- creating and editing -------------------------------------------------------------------
    // The graphic being created now; none.
    [[nodiscard]] virtual std::shared_ptr<CLVGraphic> creatingGraphic() const = 0;
    virtual void setCreatingGraphic(std::shared_ptr<CLVGraphic> graphic) = 0;
    // The graphic whose text is edited in place; none.
    [[nodiscard]] virtual std::shared_ptr<CLVGraphic> editingGraphic() const = 0;
    // The graphic whose text is edited in place from now on.
    virtual void setEditingGraphic(const std::shared_ptr<CLVGraphic> &graphic) = 0;
    // The canvas takes the keyboard focus.
    virtual void focusCanvas() = 0;
    // Whether graphics with automatic crossovers are on the canvas.
    [[nodiscard]] virtual bool crossOversPresent() const = 0;
    // The application's settings of the commands; none in a canvas without an application.
    [[nodiscard]] virtual const CanvasCommandSettings *commandSettings() const = 0;
    // The layers drawer reads the layers again, when it is open.
    virtual void syncLayersDrawer() = 0;

    // --- the on-screen lists ----------------------------------------------------------------
    virtual void loadOnScreenGraphics(GraphicList &graphics, const Rect &rect) = 0;
    [[nodiscard]] virtual Rect loadOnScreenTargetFromPoint(Point fromPoint, Point toPoint, GraphicList &graphics) = 0;
    virtual void queueUpdateOnScreenGraphics() = 0;

    // --- the menus and the settings -------------------------------------------------------------
    // The menus' capability and send bits read the selection again, after a command changed
    // what they offer while the selection stayed the same.
    virtual void refreshMenuState() = 0;
    // The whole menu state read again now, from the selection and the drawing.
    virtual void prepareMenus() = 0;
    // View > Refresh: the selection cleared and every graphic of the unlocked layers redrawn.
    virtual void refreshDrawing() = 0;
};

} // namespace velloran
