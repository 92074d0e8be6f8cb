// The protocol of graphics that text links attach to: text areas, and groups that hold them.
// Text-link paths are connectors whose settings have the text-link resolution (-2); a text area
// offers two such points, the in-link (0) and the out-link (1). A group numbers its members'
// points one after another and hands each request to the member it concerns.
//
// Whether a graphic takes part at all is the graphic's own acceptsTextLink() and allowTextLink();
// the link knob questions belong to the knobs. Kinds take this interface beside CLVGraphic and
// answer it from roleFor; callers ask role<CLVTextLinkTarget>().
#pragma once

#include "model/graphic/ConnectionTargetEnds.h"
#include "model/graphic/GraphicRole.h"
#include "platform/Geometry.h"
#include "platform/Types.h"

#include <memory>
#include <vector>

namespace velloran {

class CLVConnectorSpec;
class CLVGraphic;
class GraphicViewHost;

class CLVTextLinkTarget : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::TextLinkTarget;

    virtual void setAllowTextLink(bool flag) = 0;
    // The undoable form of setAllowTextLink, registering the exchange of the two flags.
    virtual void swapWithUndoAllowTextLink(bool newFlag, bool oldFlag) = 0;
    virtual void removeTextLinkedConnectors() = 0;
    // The graphic that may follow the source in a chain when a link is dropped at the point, and
    // the one that may precede the destination; none when the point offers none.
    [[nodiscard]] virtual CLVGraphic *preTextLinkTargetForPoint(Point point, CLVGraphic *source) = 0;
    [[nodiscard]] virtual CLVGraphic *postTextLinkTargetForPoint(Point point, CLVGraphic *destination) = 0;
    // The text-link paths attached, and the text graphics at their ends; empty for none.
    [[nodiscard]] virtual std::vector<std::shared_ptr<CLVGraphic>> linkedTextConnectors() = 0;
    [[nodiscard]] virtual std::vector<std::shared_ptr<CLVGraphic>> linkedTextObjects() = 0;
    // The in-link or out-link point at the point; -1 for none.
    [[nodiscard]] virtual Index inLinkConnectionIndexForPoint(Point point, const CLVConnectorSpec &connectorSpec) = 0;
    [[nodiscard]] virtual Index outLinkConnectionIndexForPoint(Point point, const CLVConnectorSpec &connectorSpec) = 0;
    // Draws (or, without draw, only measures) the link target box and the handle of the
    // connection point; with a rectangle, reports the area both cover.
    virtual void drawLinkTargetBoxInView(GraphicViewHost *view, Index connectionIndex, bool draw, Rect *handleRect) = 0;
    [[nodiscard]] virtual double editingBoxLineWidth() const = 0;
    // The text graphic that the link's destination end (pre) or source end (post) designates.
    [[nodiscard]] virtual CLVGraphic *preLinkTextWithConnectionTarget(const ConnectionTargetEnds &target) = 0;
    [[nodiscard]] virtual CLVGraphic *postLinkTextWithConnectionTarget(const ConnectionTargetEnds &target) = 0;
    // The graphics that take links now; empty for none.
    [[nodiscard]] virtual std::vector<std::shared_ptr<CLVGraphic>> activeTextLinkTargets() = 0;
    // Lays linked text out again now.
    virtual void purgeReflow() = 0;

protected:
    ~CLVTextLinkTarget() = default;
};

} // namespace velloran
