// What the canvas's commands on the selection ask of the canvas beyond the context: replacing
// graphics while the canvas's lists follow, the undoable clearing of the selection, the
// conversions a turn needs, the menu state after a command, and the application's settings. Implemented over the canvas view
// (CanvasViewContext); reached through CanvasContext::commandServices().
#pragma once

#include "platform/Types.h"

#include <memory>
#include <vector>

namespace velloran {

class CanvasCommandSettings;
class CLVGraphic;

class CanvasCommandServices {
public:
    using GraphicList = std::vector<std::shared_ptr<CLVGraphic>>;

    // The new graphic takes the old one's place, identity, contained text and selection.
    virtual void replaceGraphic(const std::shared_ptr<CLVGraphic> &oldGraphic,
                                const std::shared_ptr<CLVGraphic> &newGraphic) = 0;
    // Inserts the graphics, in their order upwards, at the index of the active layer, never
    // between a shape and its contained text; names no step.
    virtual void insertGraphicsAtKeyIndex(const GraphicList &graphics, Index keyIndex) = 0;
    // The selection cleared as the user clears it: undoable, and an empty text area left alone
    // goes away.
    virtual void clearSelectionAction() = 0;
    // Each graphic that cannot take a turn is replaced by its conversion, and what is to turn is
    // selected; with a flip code, a graphic that takes that flip itself stays as it is.
    virtual void convertGraphicsForRotation(const GraphicList &graphics, int flipSpec) = 0;
    // The menus' capability and send bits read the selection again, after a command changed
    // what they offer while the selection stayed the same.
    virtual void refreshMenuState() = 0;
    // The whole menu state read again now, from the selection and the drawing.
    virtual void prepareMenus() = 0;
    // View > Refresh: the selection cleared and every graphic of the unlocked layers redrawn.
    virtual void refreshDrawing() = 0;
    // The application's settings the commands read; none: the factory settings.
    [[nodiscard]] virtual const CanvasCommandSettings *commandSettings() const = 0;

protected:
    ~CanvasCommandServices() = default;
};

} // namespace velloran
