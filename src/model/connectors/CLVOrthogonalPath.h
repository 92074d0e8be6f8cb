// The orthogonal paths: free paths of horizontal and vertical segments drawn with the orthogonal
// connector's tool, point moves and corners, which never attach to other graphics.
// CLVOrthogonalPath has one corner radius for all corners (its settings' join radius);
// CLVOrthRadiusPath keeps one radius per interior corner, stored under "PathRadii".
#pragma once

#include "model/connectors/CLVOrthConnector.h"
#include "model/connectors/OrthogonalPathRoles.h"

#include <vector>

namespace velloran {

inline constexpr char kOrthogonalPathRadiiKey[] = "PathRadii";

class CLVOrthogonalPath : public CLVOrthConnector, public OrthogonalPathDetailsRole, public OrthogonalPathEditRole {
public:
    CLVOrthogonalPath() = default;
    explicit CLVOrthogonalPath(const CLVGraphic &source) : CLVOrthConnector(source) {}

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    // A path, not a connector: it answers none of the connection roles, and the drawer's
    // corner roles.
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override;

    [[nodiscard]] bool hasConnector() const override { return false; }
    [[nodiscard]] bool isMasterGraphic() const override { return true; }
    // No end ever attaches, while it is drawn or later; the ends move like any other point.
    [[nodiscard]] bool connectionAllowedToGraphic(const CLVGraphic &) const override { return false; }
    [[nodiscard]] bool moveConnectionAppliesAtIndex(Index) const override { return false; }
    void snapConnectorEnds() override {}
    void makeConnectionsConsistent(ConnectionRepairCandidates &) override {}
    void moveBy(double dx, double dy) override { CLVPath::moveBy(dx, dy); }
    [[nodiscard]] bool acceptsFill() const override { return true; }
    [[nodiscard]] bool acceptsFillet() const override { return true; }
    // Every vertex, ends included, in the orthogonal vertex colour: nothing attaches here.
    [[nodiscard]] GraphicsColor graphicHandleColorForIndex(Index index) const override { return orthogonalVertexColor(index); }
    // A drawn line takes part in snapping: its ends are snapping points as its other vertices are.
    [[nodiscard]] Index nSnappingPoints() const override { return nUnreducedSnappingPoints(); }
    [[nodiscard]] Point snappingPointAtIndex(Index index) const override { return unreducedSnappingPointAtIndex(index); }
    // Takes over an orthogonal connector's path and corners, but none of its ends: a path never
    // attaches. The one radius is the source's at its first corner.
    void clidnitWithOrthConnector(const CLVOrthConnector &source) override;
    // The corners rounded (type 0) or cut (any other type) at one radius, as a new radius path
    // that keeps this path's points, followed, when asked, by a construction circle at each corner.
    [[nodiscard]] GraphicList filletWithRadius(double radius, int type, bool addCircles) override;
    // The radius of a corner, at a connection index that falls on a vertex.
    [[nodiscard]] bool supportsDimensionReport(std::int32_t kind) override;
    [[nodiscard]] std::optional<std::vector<CLVReportInfo>> dimensionReport(std::int32_t kind, Index index,
                                                                            const CLVConnectorSpec *spec) override;

    // --- the corners, as the details drawer reads and edits them ---
    [[nodiscard]] std::int32_t orthogonalJoin() const override
    {
        return connectionTarget().connectorSpec().orthogonalJoin();
    }
    [[nodiscard]] double radiusForPoint(Index element) const override { return CLVOrthConnector::radiusForPoint(element); }
    void setRadiusForPoint(double radius, Index element) override;
    void setOrthogonalJoin(std::int32_t join) override;

protected:
    // Pieces without a turn are plain paths.
    [[nodiscard]] const CLVGraphicClass &singleSegmentPieceClass() const override;
};

class CLVOrthRadiusPath : public CLVOrthogonalPath {
public:
    // The join Radius and no corners yet.
    CLVOrthRadiusPath();
    explicit CLVOrthRadiusPath(const CLVGraphic &source);

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    // The step of the orthogonal connector in the bounds (no inset for the line), with every
    // corner at the settings' join radius.
    [[nodiscard]] static std::shared_ptr<CLVGraphic> defaultRadiusPathWithBounds(const Rect &bounds);
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;
    // The orthogonal path's takeover, Square corners made round, and each corner's radius the
    // source's at that corner.
    void clidnitWithOrthConnector(const CLVOrthConnector &source) override;
    [[nodiscard]] bool acceptsFillet() const override { return false; }

    // --- the radii through the knife and the insert picker ---
    // Of a slice the head takes the first radii, one per corner it has, the tail the rest.
    [[nodiscard]] GraphicList cutWithKnife(CLVGraphic &knife) override;
    // The radii of the corners merged away go with the vertex.
    [[nodiscard]] GraphicList dropVertexToClass(const CLVGraphicClass &headClass, const KnifeCut &cut) override;
    // The jog's new corners take the settings' join radius.
    [[nodiscard]] GraphicList addVertexWithInsertPicker(CLVGraphic &insertPicker) override;

    // A yellow line from the dragged corner knob to the vertex whose radius it sets.
    void drawCornerTrackingLinkForKnob(Index knob) override;

    // Entry i - 1 belongs to point i; the first and last points have none.
    [[nodiscard]] const std::vector<double> &orthogonalPathRadii() const { return radii_; }
    void setOrthogonalPathRadii(std::vector<double> radii) { radii_ = std::move(radii); }
    // One radius, the settings' join radius, for each interior corner.
    void clvinitPathRadii();
    [[nodiscard]] double radiusForPoint(Index element) const override;
    void setRadiusForPoint(double radius, Index element) override;

    // --- creation: a radius for each corner as it is made ---
    [[nodiscard]] std::unique_ptr<CLVMouseTrail> firstPointBez(Point point) override;
    void addSegmentForTrail(CLVMouseTrail *trail) override;
    void removeLastPoint() override;
    void lastPointBezInView(BezierCreationHost *view) override;

    // --- archive: "PathRadii" as an array of numbers ---
    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) override;
    // An entry that is not a finite, non-negative number reads as 0, a sharp corner.
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;

protected:
    // A knob for every corner, each setting its own radius.
    [[nodiscard]] Index cornerKnobCount() const override { return Index(radii_.size()); }
    // The radius list when the vertex k of n points is dropped.
    void dropRadiiForVertex(Index k, Index n);
    void takeCornerRadius(double radius, Index vertex) override;

private:
    void addOnePathRadius();

    std::vector<double> radii_;
};

} // namespace velloran
