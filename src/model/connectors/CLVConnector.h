// CLVConnector: a path graphic whose two ends attach to connection points of other graphics and
// follow them. The ends live in the connection target (graphic, connection index, tag string and
// the connector settings that number the points); the connector registers with each graphic an
// end is attached to, and that graphic tells it when it changes (snapConnectorEnds).
//
// Beside attaching and following, the connector keeps its ends through the life of a drawing:
// the link step after reading (ends found by tag string, then repaired where they stand), move
// locks while it moves with its graphics, detaching with undo when a graphic leaves or stops
// offering its centre, and replacing its ends as one undoable edit (the details drawer's).
#pragma once

#include "model/connectors/CLVConnectionTarget.h"
#include "model/group/GroupConnectorRoles.h"
#include "model/hosts/ConnectorEndRole.h"
#include "model/hosts/ConnectorSpecRole.h"
#include "model/hosts/GraphicRoles.h"
#include "model/roles/ConnectionMoveLockRole.h"
#include "model/roles/ConnectionRecordsRole.h"
#include "model/roles/ConnectionUpkeepRole.h"
#include "model/roles/HandleRectRole.h"
#include "model/shapes/CLVPath.h"

namespace velloran {

inline constexpr char kConnectorTargetInfoKey[] = "TargetInfo";

class CLVConnector : public CLVPath,
                     public ConnectionTargetRole,
                     public ConnectorRole,
                     public ConnectionUpkeepRole,
                     public ConnectionMoveLockRole,
                     public ConnectorEndRole,
                     public ConnectorSpecRole,
                     public GroupConnectorRole,
                     public TextLinkDangleRole,
                     public HandleRectRole,
                     public ConnectionRecordsRole {
public:
    CLVConnector() = default;
    explicit CLVConnector(const CLVGraphic &source) : CLVPath(source) {}

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    // A connector answers the connection-target, connector and upkeep roles beside its path's.
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override;
    // A horizontal two-point path through the middle of the bounds; width 0 gives 140 by 75.
    [[nodiscard]] static std::shared_ptr<CLVGraphic> defaultConnectorWithBounds(const CLVGraphicClass &graphicClass,
                                                                             const Rect &bounds);
    // The path's copy with a copy of the ends (not registered with the graphics they name).
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;

    // --- the ends ---------------------------------------------------------------------------------
    [[nodiscard]] const CLVConnectionTarget &connectionTarget() const { return connectionTarget_; }
    [[nodiscard]] CLVConnectionTarget &connectionTarget() { return connectionTarget_; }
    // Unregisters from the old ends' graphics; does not register with the new ones.
    void setConnectionTarget(const CLVConnectionTarget &target);
    [[nodiscard]] ConnectionTargetEnds connectionTargetEnds() const override { return connectionTarget_.ends(); }
    [[nodiscard]] PlistDictionary connectionTargetPropertyListRepresentation() const override
    {
        return connectionTarget_.propertyListRepresentation();
    }
    // The graphic stops offering its centre: each end attached to it is detached where it
    // stands, with undo (which attaches it again, and whose redo detaches it again).
    void disconnectFromGraphic(CLVGraphic &graphic) override;
    // The graphic leaves the drawing: the first end attached to it is detached, with undo.
    void unRegisterConnectionToGraphic(CLVGraphic &graphic) override;
    void unRegisterConnectionToGraphicWithTargetIndex(CLVGraphic &graphic, Index targetIndex, Index spot) override;
    // The undo of the above: the end takes the graphic and the index again.
    void reRegisterStartConnectionToGraphic(CLVGraphic &graphic, Index targetIndex, Index spot);
    // What a group puts back when it is dissolved or undone.
    void loadConnectionTargetPropertyList(const PlistDictionary &propertyList) override;
    void setTargetGraphicForSpot(const std::shared_ptr<CLVGraphic> &graphic, Index spot) override;
    void registerWithTargetGraphics();
    // Both end graphics register the connector, each unless it already lists it. Also run when
    // the connector comes (back) into a document, so that undo and redo keep the ends in step.
    void establishConnectorConnections();
    void setGraphicDocument(CLVDocument *document) override;
    void removeConnections() override;
    void deleteConnections() override;
    // After reading: each end finds its graphic in the layer by tag string, or is detached.
    void registerConnectorWithLayer(CLVLayer *layer) override;
    // Renumbering of pasted graphics: an end that names the old tag names the new graphic.
    void changeReferencesWithTagString(const QString &oldTagString, std::uint32_t newTag, const QString &newTagString,
                                       const std::shared_ptr<CLVGraphic> &newGraphic) override;
    // An end whose graphic is not among the valid tags is detached where it stands, so that a
    // pasted connector never finds the copied drawing's graphics by their old tags.
    void cleanDanglineConnectionsWithValidTagStrings(const std::vector<QString> &validTagStrings) override;
    // Its ends refer to other graphics by tag.
    [[nodiscard]] bool requiresConnectionCheck() const override;

    [[nodiscard]] bool allowToDangle() const override { return allowToDangle_; }
    void checkOrthogonal() override {}
    void setAllowToDangle(bool flag) override { allowToDangle_ = flag; }

    // --- moving ends ------------------------------------------------------------------------------
    [[nodiscard]] Index lastPointIndex() const { return path().elementCount() - 1; }
    [[nodiscard]] virtual bool moveConnectionAppliesAtIndex(Index index) const;
    [[nodiscard]] bool moveConnectionLockAppliesAtIndex(Index index) const;
    // An end asks its graphic for the connection point nearest where it is dragged, else the
    // frontmost graphic of its layer that offers one; without any it is detached.
    void movePointAtIndex(Index index, Point *vector, std::uint64_t modifierFlags) override;
    // Whether grid snapping applies while the point moves; never for a plain connector's ends.
    [[nodiscard]] virtual bool gridSnapAppliesAtIndex(Index) const { return false; }
    // The index an attached end takes on its graphic for the wanted point; -1 for none.
    [[nodiscard]] virtual Index connectionIndexWithTargetGraphic(CLVGraphic &graphic, Point wanted, Index initialIndex);
    // Each attached, unlocked end moves onto its graphic's connection point.
    void snapConnectorEnds() override;
    // Attached ends stay on their graphics; the rest of the path moves.
    void moveBy(double dx, double dy) override;
    // Graphics about to move together (none: all of them): an end attached to one of them is
    // locked, and so is a detached other end, so that the connector moves with them whole.
    [[nodiscard]] bool setMoveConnectionLocksWithGraphics(const std::vector<std::shared_ptr<CLVGraphic>> &graphics) override;
    void clearMoveConnectionLocks() override;
    // New settings: each attached end keeps its spot on its graphic, under the index that spot
    // has in the new numbering.
    void setConnectorSpec(const CLVConnectorSpec &spec) override;
    [[nodiscard]] const CLVConnectorSpec &connectorSpec() const override { return connectionTarget_.connectorSpec(); }
    // Plain connectors draw straight segments: no corners to join.
    [[nodiscard]] bool acceptsOrthogonalJoin() const override { return false; }
    // The path runs the other way, and the ends exchange their records.
    void reverseConnectorPath();

    // --- grouping and ungrouping of its graphics (CLVConnectorGroups.cpp) ---------------------
    // The group just built: an end on one of its members holds the group, at its point's index
    // in the group's numbering.
    void attachConnectorsWithGroup(CLVGraphic *group) override;
    // The group dissolved: an end on the group holds the member that has its point again.
    void regressConnectionWithGroup(CLVGraphic *group) override;
    // Undo of either: the recorded target back, its ends that name the graphic on it.
    void restoreConnectionsToGraphic(CLVGraphic *graphic, const PlistDictionary &connectionTarget,
                                     bool andRegister) override;
    void restoreConnectionsToGraphicWithTag(std::uint32_t tag, const PlistDictionary &connectionTarget,
                                            bool andRegister) override;
    // A connector holds no other connectors.
    [[nodiscard]] std::optional<PlistArray> connectorDictionaries() const override { return std::nullopt; }
    void restoreConnectionsWithConnectorDicts(const PlistArray &) override {}
    void appendHeldConnectedMarks(PlistArray &) const override {}

    // --- conversions and the knife (CLVConnectorEdits.cpp) ------------------------------------
    // Takes over another connector: its path and attributes, a tag of its own in the drawing,
    // a copy of its ends, registered with their graphics.
    void clvinitWithConnector(const CLVConnector &source);
    // Never into a closed outline.
    [[nodiscard]] bool acceptsConvertToClass(const CLVGraphicClass &graphicClass) const override;
    // Into another connector kind: that kind takes the connector over, ends and all; a straight
    // connector becomes orthogonal as a step between the same ends. Other kinds as a path.
    [[nodiscard]] GraphicList convertToClass(const CLVGraphicClass &graphicClass) override;
    // Both pieces are connectors: the head keeps the start's end, the tail the end's.
    [[nodiscard]] GraphicList cutWithKnife(CLVGraphic &knife) override;
    // The path without the vertex keeps both ends.
    [[nodiscard]] GraphicList dropVertexToClass(const CLVGraphicClass &headClass, const KnifeCut &cut) override;

    // --- questions --------------------------------------------------------------------------------
    [[nodiscard]] double computeDistanceToPoint(Point point);
    [[nodiscard]] double reportDistanceToPoint() const { return reportedDistance_; }
    [[nodiscard]] bool hasConnector() const override { return true; }
    // After reading: an end whose point left its connection point takes the point of the same
    // graphic it lies on, else of another graphic it lies on; an end on no point keeps its record.
    void makeConnectionsConsistent(ConnectionRepairCandidates &candidates) override;
    // Whether an end may attach to the graphic: never to a connector attached to this one.
    [[nodiscard]] virtual bool connectionAllowedToGraphic(const CLVGraphic &graphic) const;
    [[nodiscard]] bool isMasterGraphic() const override;
    // --- creation by mouse: a two-point path whose ends attach as they are placed -------------
    // The press makes a move and a line at the point; an end that finds a connection point
    // there is the start's, and the start lies on it.
    [[nodiscard]] std::unique_ptr<CLVMouseTrail> firstPointBez(Point point) override;
    // Each drag step moves the last point to the pointer, attaching it where a connection point
    // is in range.
    void createWithPoint(CLVMouseTrail *trail, Point point) override;
    [[nodiscard]] bool acceptsMultiSegmentCreate() const override { return false; }
    [[nodiscard]] bool acceptsTabCreate() const override { return false; }
    [[nodiscard]] bool acceptsFill() const override { return false; }
    [[nodiscard]] bool acceptsFillet() const override { return false; }
    Rect generateSelectedBounds() override;

    // --- handles and snapping (CLVConnectorHandles.cpp) -------------------------------------
    // An end in the theme's attached or loose colour; other vertices as any path's.
    [[nodiscard]] GraphicsColor graphicHandleColorForIndex(Index index) const override;
    [[nodiscard]] GraphicsColor lockedOnHandleColor() const;
    [[nodiscard]] GraphicsColor notLockedOnHandleColor() const;
    // The handle of an attached end lying on the handle of its selected graphic: 0.2 of its
    // width larger on every side when the connector is drawn before (under) the graphic, as much
    // smaller when after, so that both stay visible.
    [[nodiscard]] Rect handleRectForPoint(Point point, const Rect &usual) const override;
    // The ends are offered to nothing: the vertices between them are.
    [[nodiscard]] Index nSnappingPoints() const override;
    [[nodiscard]] Point snappingPointAtIndex(Index index) const override;
    // Every vertex, the ends too, as any path offers them: for the kinds built on a connector
    // whose ends are free points of a drawn line.
    [[nodiscard]] Index nUnreducedSnappingPoints() const { return CLVBezier::nSnappingPoints(); }
    [[nodiscard]] Point unreducedSnappingPointAtIndex(Index index) const { return CLVBezier::snappingPointAtIndex(index); }

    // --- archive ----------------------------------------------------------------------------------
    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) override;
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;

    // --- the ends changed as one undoable edit ---
    // Installs the target: each attached end's index is limited to its graphic's connection
    // points (an index at or past them, or a stray negative one, gives the last); two ends on one
    // point of one graphic are parted; with `resnap`, each attached end takes the point nearest
    // where it stands. The connector registers with the new graphics, snaps its ends, changes,
    // and registers the swap back (the old target, the ends moved back where they stood).
    void setConnectionTargetWithUndo(const CLVConnectionTarget &target, bool resnap);
    void setConnectionTargetEndsWithUndo(const ConnectionTargetEnds &ends, bool resnap) override;
    // The undo and redo of the above: each end given both positions moves from the old to the new
    // one, the connector takes the target, and registers the opposite swap; an open drawer
    // re-syncs.
    void swapWithUndoConnectorTarget(const CLVConnectionTarget &target, const CLVConnectionTarget &other,
                                     std::optional<Point> newStart, std::optional<Point> oldStart,
                                     std::optional<Point> newEnd, std::optional<Point> oldEnd);

protected:
    // A knife's slice into pieces of these classes, each keeping its end; a vertex cut drops it.
    [[nodiscard]] GraphicList cutConnectorToClasses(const CLVGraphicClass &headClass, const CLVGraphicClass &tailClass,
                                                    const KnifeCut &cut);
    // The two pieces of a slice that are connectors take the settings and their own end.
    void handEndsToPieces(GraphicList &pieces) const;
    // A connector made from this one takes a copy of both ends and registers with them.
    void takeEndsInto(const std::shared_ptr<CLVGraphic> &graphic) const;
    // How far each attached, unlocked end stands from its connection point; false when neither
    // has to move.
    [[nodiscard]] bool endSnapOffsets(Point offsets[2]) const;
    // After the ends moved: the news goes on to the graphics attached to this connector (at most
    // three levels deep through a cycle), a lone selected connector tells the drawer and rulers,
    // and the connector changes.
    void finishEndSnap();
    // The vertex of an end; the zero point for an empty path.
    [[nodiscard]] Point endPointAtSpot(Index spot) const;
    // The end registers with the graphic and takes it and the index.
    void attachSpot(Index spot, CLVGraphic &graphic, Index index);
    void detachSpot(Index spot);

private:
    // The mark-centre pair: each registers the other as its undo.
    void reconnectToGraphic(CLVGraphic &graphic, Index spot, const ConnectionTargetInfo &info);
    void redisconnectFromGraphic(CLVGraphic &graphic, Index spot);
    [[nodiscard]] std::shared_ptr<CLVGraphic> chooseConnectionCandidate(Point wanted, Index spot, Index *index);

    void registerTargetSwap(const CLVConnectionTarget &target, const CLVConnectionTarget &other,
                            std::optional<Point> newStart, std::optional<Point> oldStart, std::optional<Point> newEnd,
                            std::optional<Point> oldEnd);
    // Both ends' graphics of this connector and of the other target, redrawn.
    void invalidateEndGraphics(const CLVConnectionTarget &other) const;

    CLVConnectionTarget connectionTarget_;
    bool allowToDangle_ = true;
    int snapRecursionDepth_ = 0;
    double reportedDistance_ = 0;
};

} // namespace velloran
