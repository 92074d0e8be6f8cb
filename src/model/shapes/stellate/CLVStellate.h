// CLVStellate: the base of every radial shape. Its outline is an ordinary closed path, but it is
// never edited point by point: the shape keeps a centre, an outer and an inside radius, a count
// of sides or points and a start angle, and each drawing subclass rebuilds the whole outline
// from them in bezCreate (the base draws nothing). Here live what every radial shape shares:
// those five fields and their stored keys, the count rules the stellate palette and the details
// drawer step by, the named parameters the drawer edits, and the drag out from the centre with
// its typed counts.
#pragma once

#include "model/graphic/GestureParameterRoles.h"
#include "model/hosts/DetailsDrawerRoles.h"
#include "model/shapes/CLVPolygon.h"
#include "model/shapes/stellate/StellateParameterNames.h"

#include <span>

namespace velloran {

class BezierCreationHost;
struct DocumentServices;

// The stellate palette's count is given to new stellates only up to this; past it they start
// with the class's count.
inline constexpr Index kStellateCreationMaximumSides = 500;
// The count of a new stellate when the palette gives none it can use.
inline constexpr Index kStellateDefaultSides = 5;
// A stored count beyond this is not a shape anyone drew: it is refused like a bad one.
inline constexpr Index kStellateMaximumStoredSides = 100000;

class CLVStellate : public CLVPolygon, public StellateDetailsRole, public StellateRole {
public:
    CLVStellate() = default;
    explicit CLVStellate(const CLVGraphic &source) : CLVPolygon(source) {}

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;

    // The setters only store; the caller rebuilds with bezCreate.
    [[nodiscard]] double startAngleStellate() const override { return startAngle_; }
    void setStartAngleStellate(double radians) override { startAngle_ = radians; }
    [[nodiscard]] Index sidesStellate() const override { return sides_; }
    // Stores any count; subclasses refuse or adjust counts their outline cannot take.
    void setSidesStellate(Index sides) override { sides_ = sides; }
    [[nodiscard]] Point centerStellate() const override { return center_; }
    void setCenterStellate(Point center) override { center_ = center; }
    [[nodiscard]] double radiusStellate() const override { return radius_; }
    void setRadiusStellate(double radius) override { radius_ = radius; }
    [[nodiscard]] double insideRadiusStellate() const override { return insideRadius_; }
    void setInsideRadiusStellate(double radius) override { insideRadius_ = radius; }

    // The count as the stellate palette reads and sets it (undoably, as one value); the setter
    // goes through setSidesStellate, so each class's refusals hold.
    [[nodiscard]] Index stellateSidesNumber() const { return sides_; }
    void setStellateSidesWithNumber(Index sides) { setSidesStellate(sides); }
    // The count one allowed step from the current one: up for a positive step, down otherwise.
    [[nodiscard]] Index stepNSidesStellate(Index step) const override;
    // The count the shape allows for a requested one (nearest in its own sequence).
    [[nodiscard]] Index allowedNSidesForRequestedNSides(Index requested) const override;
    // The count a number-of-points control asking for `value` gives this shape: one above the
    // current count is one allowed step up, one below one allowed step down (so a stepper moves
    // through the shape's own sequence in the direction clicked), any other value the count the
    // shape allows for it.
    [[nodiscard]] Index sidesForControlValue(Index value) const;
    // The least count a shape of the class is drawn with (-1: none).
    [[nodiscard]] virtual Index minCreateNSides() const { return -1; }
    // The inside radius a shape drawn out to this outer radius takes.
    [[nodiscard]] virtual double creationInsideRadiusStellate() const { return radius_ / 2; }
    // The count a new stellate of a drawing with these services starts with: the stellate
    // palette's number when the services have one and its number lies in 3..500, else 5.
    [[nodiscard]] static Index creationSidesStellate(const DocumentServices &services);
    // A new shape of the class filling the rectangle (100 x 100 at its origin when it has no
    // width), inset by half the line width, with the creation count of a graphic without a drawing.
    [[nodiscard]] static std::shared_ptr<CLVGraphic> defaultPolygonInRect(const CLVGraphicClass &graphicClass,
                                                                          const Rect &bounds);

    // Vertex i of the shape's own polygon; the base has none and answers the centre.
    [[nodiscard]] virtual Point apexEPoly(Index index) const;
    // Star vertex j (wrapped into 0..2n-1): at the outer radius for even j, the inside one for odd.
    [[nodiscard]] Point apexStar(Index index) const;
    [[nodiscard]] bool implementsBezCreate() const override { return true; }
    // The base draws nothing.
    void bezCreate() override {}
    [[nodiscard]] Point nativeCenterGraphic() override { return center_; }

    // Drawn out from the centre, in the steps a canvas session takes: the (snapped) press is the
    // centre, each point of the drag the first vertex (Shift's 15-degree steps already applied),
    // the count the creation count raised to the class's least; each step is one change. Kept
    // when the radius exceeds four times the distinct distance.
    void beginCenterCreation(CLVDocument *document, Point center);
    void centerCreationTo(Point point);
    // Keys typed while drawing set the count: 3-9 at once, 1 or 2 and a second digit 10-29,
    // Command with a digit 30-39, Control with a digit 40-49. The digit waiting for its second
    // lives in `pending` (-1 when none) from one key to the next; whether the count changed.
    bool centerCreationKey(QStringView charactersIgnoringModifiers, std::uint64_t modifierFlags, int &pending);
    [[nodiscard]] bool endCenterCreation() const { return lastTwoPointsDistinct(); }
    [[nodiscard]] bool lastTwoPointsDistinct() const override;
    // The outline rebuilt the other way round, and kept so through every later rebuild (the
    // reversed flag turns); an arrow at one end only moves to the other.
    [[nodiscard]] std::shared_ptr<CLVGraphic> reversePath() override;
    // The centre moves with the outline, so that a rebuilt outline stays where it was moved.
    void moveBy(double dx, double dy) override;
    [[nodiscard]] bool acceptsRotationTransform() const override { return true; }
    [[nodiscard]] bool acceptsScalingTransform() const override { return false; }
    [[nodiscard]] bool acceptsUniformScalingTransform() const override { return true; }
    [[nodiscard]] const CLVGraphicClass *conversionClassForScaling() const override;
    // Drawn in one drag, marked at its centre; its outline is no path to refine a tangent snap
    // on or to measure a tangent from.
    [[nodiscard]] bool acceptsMultiSegmentCreate() const override { return false; }
    [[nodiscard]] bool acceptsMarkCenter() const override { return true; }
    [[nodiscard]] bool acceptsTangentSnapRefine() const override { return false; }
    [[nodiscard]] Index loadTangentCheckAngle(double *, const CLVBezSegment *, Point, Index, Point) override { return 0; }

    // Measurement reports: the outer radius, the centre, and the centre as a coordinate pair;
    // the rest as any polygon reports them.
    [[nodiscard]] bool supportsDimensionReport(std::int32_t kind) override;
    [[nodiscard]] std::optional<std::vector<CLVReportInfo>> dimensionReport(std::int32_t kind, Index index,
                                                                            const CLVConnectorSpec *spec) override;

    // Selected bounds: the visible bounds, grown by half a handle on every side while half the
    // line width is narrower than that.
    Rect generateSelectedBounds() override;
    // Where the nearest snapping candidate is sought: along the outline as any polygon, or among
    // the shape's snapping points, with or without the centre of its bounds.
    enum class SnapSearch : std::uint8_t { Outline, PointsWithCenter, PointsWithoutCenter };
    [[nodiscard]] virtual SnapSearch stellateSnapSearch() const { return SnapSearch::Outline; }
    [[nodiscard]] double bestDistanceFromPoint(Point p, Point *pointFound, const Rect &watchBox,
                                               const CLVGraphic *callingGraphic) override;

    // To a regular polygon, a star or a cross star of the same centre, radius and start angle
    // (the star with half the radius inside, the cross star crossing Across with the count it
    // allows); any other class as a polygon converts. None to the shape's own class.
    [[nodiscard]] bool acceptsConvertToClass(const CLVGraphicClass &graphicClass) const override;
    [[nodiscard]] GraphicList convertToClass(const CLVGraphicClass &graphicClass) override;

    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) override;
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;

    // --- the details drawer's radial page (StellateDetailsRole) and the trackpad (StellateRole) ---
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override;
    [[nodiscard]] bool acceptsInsideRadius() const override { return false; }
    [[nodiscard]] double sideLengthEPoly() const override { return 0; }
    void setRadiusFromSideLength(double) override {}
    // The named parameters, answered from the class's table (stellateParameters): its shown rows
    // in order. An unknown name, or a value that is not finite, reads 0 and is ignored when set.
    [[nodiscard]] QStringList stellateParameterNameStrings() const override;
    [[nodiscard]] bool acceptsParameter(const QString &name) const override;
    [[nodiscard]] double valueWithParameter(const QString &name) const override;
    [[nodiscard]] double verifyValue(double value, const QString &) const override { return value; }
    void setValue(double value, const QString &name) override;
    // The class's table of named parameters and stored fractions (StellateParameterNames.h), its
    // ancestors' rows first. The base has "Start Angle", in degrees, stored with the base keys; the
    // rows with keys are written after the base keys and read back after them.
    [[nodiscard]] virtual std::span<const StellateParameter> stellateParameters() const { return stellateBaseParameters(); }
    [[nodiscard]] static std::span<const StellateParameter> stellateBaseParameters();

    [[nodiscard]] static const QString &startAngleParameterName();

protected:
    // Closes the outline just built, reversing it first when the path is reversed.
    void closeStellateOutline();

private:
    // The row of the parameter shown under that name; none for a name the class does not show.
    [[nodiscard]] const StellateParameter *shownParameter(const QString &name) const;
    double startAngle_ = 0;
    Index sides_ = kStellateDefaultSides;
    Point center_;
    double radius_ = 0;
    double insideRadius_ = 0;
};

} // namespace velloran
