// What the document's insertion and removal primitives ask beyond the graphic core and the host
// interfaces: of the canvas, of the window controller and its palettes, and of text graphics.
//
// The canvas answers InsertionViewRole from GraphicViewHost::asInsertionViewRole (its model
// roles, src/canvas/roles, implement it); the window controller derives from
// InsertionControllerRole and answers it from DocumentControllerHost::asInsertionControllerRole
// (a text kind answers TextContentRole from roleFor); a host without the role is simply not asked.
#pragma once

#include "model/graphic/GraphicRole.h"
#include "platform/Types.h"

#include <QString>

#include <memory>
#include <vector>

namespace velloran {

class CLVGraphic;
struct AttributedText;

// Posted with the document as object: after graphics entered or left the drawing (following
// "GraphicDidChange"), and after a graphic changed its place in its layer's painting order.
inline constexpr char kGraphicViewSelectionDidChangeNotification[] = "GraphicViewSelectionDidChange";
inline constexpr char kGraphicPaintingOrderDidChangeNotification[] = "GraphicPaintingOrderDidChange";

// Guide lines are stored under this class name; the basic shapes register the kind.
inline constexpr char kCLVGuideLineClassName[] = "CLVGuideLine";

// The canvas's lists of what is on screen and its selection.
class InsertionViewRole {
public:
    // Adds a newly inserted graphic to the on-screen, selectable, flow-around and crossover lists.
    virtual void addOnScreenGraphic(CLVGraphic &graphic) = 0;
    virtual void deselectGraphic(CLVGraphic &graphic) = 0;
    // Deselects graphics that leave the drawing together, each with the partner deselectGraphic
    // would take along, and announces the selection once.
    virtual void deselectLeavingGraphics(const std::vector<std::shared_ptr<CLVGraphic>> &graphics) = 0;

protected:
    ~InsertionViewRole() = default;
};

// Deferred resynchronisations of panels that show the drawing's structure. Each queues its
// request with the sync manager; the controller knows whether the panel is there to sync.
class InsertionControllerRole {
public:
    // Rebuilds the drawer's layer rows (graphic counts change when a graphic changes layer).
    virtual void queueRefreshLayersDrawer() = 0;
    virtual void queueSyncGridPalette() = 0;

protected:
    ~InsertionControllerRole() = default;
};

// Text graphics: what removal and the empty-text check need to know of their text and links.
class TextContentRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::TextContent;

    // The length of the text; 0 when there is none.
    [[nodiscard]] virtual Index clvContentsLength() const = 0;
    // The text-link connectors that flow text into and out of this text; none when unlinked.
    [[nodiscard]] virtual CLVGraphic *preLinkTextConnector() const = 0;
    [[nodiscard]] virtual CLVGraphic *postLinkTextConnector() const = 0;
    // Takes the text-link connectors attached to this text out of the drawing.
    virtual void removeTextLinkedConnectors() = 0;
    // The styled contents, which numbering reads and replaces; kinds that do not say hold none.
    virtual void clvAttributedContents(AttributedText &text) const { (void)text; }
    virtual void setClvAttributedContents(const AttributedText &text) { (void)text; }
    // A text made for a graphic is contained by it (the text inside a shape).
    virtual void setContainingGraphic(CLVGraphic *graphic, const QString &tagString)
    {
        (void)graphic;
        (void)tagString;
    }

protected:
    ~TextContentRole() = default;
};

} // namespace velloran
