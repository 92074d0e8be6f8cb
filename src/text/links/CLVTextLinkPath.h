// CLVTextLinkPath ("Text Link"): the connector that links two text areas so that text flows from
// the first into the second. End 0 holds the earlier area's out-link point (index 1), end 1 the
// later area's in-link point (index 0); its settings carry the text-link resolution (-2).
//
// It is made by dragging from a link handle of a selected area and dropping on another area, or
// on empty canvas, which makes a new area there. While dragged it knows its host area and the
// target under the drop point; afterwards it is an ordinary connector that follows its areas.
// It is drawn and hit only while it or one of its areas is selected, never shapes flowing text
// and is never picked by select-all or a rubber band.
//
// The implementation is split: CLVTextLinkPath.cpp (class, connections, archive check),
// CLVTextLinkPathCreation.cpp (the drag), CLVTextLinkPathDisplay.cpp (visibility, bounds,
// drawing, hit test).
#pragma once

#include "model/connectors/CLVOrthConnector.h"
#include "model/hosts/TextLinkPathRole.h"
#include "text/links/TextLinkCreationHost.h"

namespace velloran {

class CLVTextArea;

class CLVTextLinkPath : public CLVOrthConnector, public TextLinkPathRole {
public:
    // Null properties, the text-link resolution, no dangling.
    CLVTextLinkPath();

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override
    {
        return id == TextLinkPathRole::kRoleId ? roleAs<TextLinkPathRole>(this) : CLVOrthConnector::roleFor(id);
    }
    [[nodiscard]] ConnectionTargetEnds textLinkEnds() const override { return connectionTargetEnds(); }

    // --- connector answers ------------------------------------------------------------------------
    [[nodiscard]] Index maxConnectionsForConnectorSpec(const CLVConnectorSpec &) override { return 0; }
    void flowAroundGraphics(GraphicList &, const Rect &, std::uint32_t) override {}
    [[nodiscard]] bool acceptsSelectAllSelect() const override { return false; }
    [[nodiscard]] bool acceptsRubberbandSelect() const override { return false; }
    [[nodiscard]] bool gridSnapAppliesAtIndex(Index) const override { return false; }
    // Moving an end never moves the link to another handle.
    [[nodiscard]] Index connectionIndexWithTargetGraphic(CLVGraphic &, Point, Index initialIndex) override
    {
        return initialIndex;
    }
    [[nodiscard]] std::optional<CLVXMLElement> svgElement() override { return std::nullopt; }
    // Text-link settings and the indexes 1 (end 0) and 0 (end 1); reading drops a link without.
    [[nodiscard]] bool verifyGraphic() const override;
    // The end graphics' selected bounds go stale with the path's.
    void invalidateBounds() override;

    // --- creation (CLVTextLinkPathCreation.cpp) ---------------------------------------------------
    [[nodiscard]] CLVTextArea *hostTextArea() const { return hostTextArea_; }
    // The style becomes the drop path's: a line of width a in "CLV_Text_Link_Drop_Path", round
    // joins, butt caps, no fill.
    void setHostTextArea(CLVTextArea *host, double halfHandleWidth);
    [[nodiscard]] CLVGraphic *targetTextLinkGraphic() const { return targetTextLinkGraphic_.lock().get(); }
    [[nodiscard]] bool linkingOut() const { return linkingOut_; }
    [[nodiscard]] Point exitPoint() const { return exitPoint_; }
    [[nodiscard]] Point firstPoint() const { return firstPoint_; }
    [[nodiscard]] Point endPoint() const { return endPoint_; }
    // The drag from the mouse-down point to the drop, given its points: begin at the press (the
    // host is kept until the end), a step per drag, and the end, which answers false when the
    // drag was cancelled (Escape). Without a target a new area is inserted at the drop point; the
    // caller then adds the path to the document and calls establishTextLinkConnections.
    void beginLinkCreation(Point mouseDown, TextLinkCreationHost &host);
    void dragLinkTo(Point point);
    bool endLinkCreation(bool cancelled);
    [[nodiscard]] bool creatingLink() const { return creating_; }
    // Out when the point is nearer the host's out-link knob (14) than its in-link knob (13).
    void prepareFirstPoint(Point point);
    void prepareOutFirstPoint();
    void prepareInFirstPoint();
    // The end point kept inside the allowed drop bounds, the path rebuilt around the host, and
    // the target looked for.
    void createLinkWithPoint(Point point);
    [[nodiscard]] Rect allowedDropBounds() const;
    void checkForLinkTarget();
    void makeApproachPoint();
    [[nodiscard]] Rect linkDropImageRect();
    // The ends attached to host and target, the chain reflowed from its first area; host and
    // target cleared. Without both, the connector's own attaching.
    void establishTextLinkConnections();
    // Attaches the ends as a link from the earlier text graphic's out-link point to the later
    // one's in-link point (the way links that arrive by paste or script are joined), with the
    // path's end vertices moved onto those points. No reflow.
    void attachTextLink(CLVGraphic &earlier, CLVGraphic &later);
    // The host's selected bounds grown by 4a: the box the path detours around.
    [[nodiscard]] Rect detourBox() const { return detourBox_; }

    // --- display (CLVTextLinkPathDisplay.cpp) -----------------------------------------------------
    [[nodiscard]] bool isLinkPathVisible();
    [[nodiscard]] bool graphicIsUnderPoint(Point point) override;
    Rect generateHiddenBounds() override;
    Rect generateVisibleBounds() override;
    Rect generateSelectedBounds() override;
    void drawHandlesInView(GraphicViewHost *view) override;
    void drawWithRect(const Rect &rect, const CLVColorModification *colorModification, int renderTarget) override;

private:
    [[nodiscard]] bool bothEndsInOneGroup() const;
    [[nodiscard]] double linkHalfHandleWidth() const;
    // The first point on the ray from the exit point at the angle where it meets the detour box.
    void placeFirstPointAlongAngle(double angle);
    void rebuildDetourPath();
    void makeNewTargetArea(TextLinkCreationHost &host);
    void drawDropImage();
    void moveLinkVertexTo(Index index, Point to);

    CLVTextArea *hostTextArea_ = nullptr;
    std::weak_ptr<CLVGraphic> targetTextLinkGraphic_;
    TextLinkCreationHost *creationHost_ = nullptr;
    bool linkingOut_ = true;
    bool creating_ = false;
    Point exitPoint_;
    Point firstPoint_;
    Point endPoint_;
    Rect detourBox_;
    double creationHalfHandleWidth_ = 0;
};

} // namespace velloran
