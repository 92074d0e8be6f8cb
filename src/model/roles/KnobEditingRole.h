// KnobEditingRole: the node editor's hooks, for graphics whose knobs the user selects as nodes
// and edits while nodes are selected. Taken by CLVBezier (and so by every path kind: rectangles
// select their corner knobs, lines and rectangles keep no tickled vertex), by CLVGroup and its
// kinds (a plain group hands each node to the member that holds it, interactive groups answer
// their own knobs) and by the text bubbles (their tail and shape knobs). Every other graphic
// answers none: it selects no nodes, allows no knob edit while nodes are selected and shows no
// tracking line; CLVGraphic::highlightNodeKnobs and nodeKnobRepaintRect draw and repaint its
// nodes. A new kind that takes it derives from the interface and answers RoleId::Knobs.
#pragma once

#include "model/graphic/CLVNode.h"
#include "model/graphic/GraphicRole.h"
#include "platform/Geometry.h"
#include "platform/Types.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace velloran {

class KnobEditingRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::Knobs;

    // Adds nodes of this graphic whose knobs lie inside the rectangle.
    virtual void selectNodes(std::vector<CLVNode> &nodes, const Rect &rect) = 0;
    // Marks the selected nodes (the graphic's own) in the current graphics context.
    virtual void highlightSelectedNodes(std::span<const CLVNode> nodes) = 0;
    // The area to repaint when the node's selection changes.
    [[nodiscard]] virtual Rect selectedBoundsRectForNode(const CLVNode &node) = 0;
    // Whether the knob may be edited while the nodes are selected; *conflict, when given, may be
    // set to a node that stands in the way.
    [[nodiscard]] virtual bool editKnobAllowedWithNodes(Index knob, std::span<const CLVNode> nodes,
                                                        std::optional<CLVNode> *conflict) const = 0;
    // Sets the knob tracking line for a drag's modifiers (kinds that show one).
    virtual void checkKnobTrackingWithModifiers(std::uint64_t modifierFlags) = 0;
    // Whether the graphic keeps the vertex last touched, which the ruler measures from.
    [[nodiscard]] virtual bool hasLastTickledVertex() const = 0;

protected:
    ~KnobEditingRole() = default;
};

} // namespace velloran
