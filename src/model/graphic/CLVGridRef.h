// The grid reference a graphic carries: which of its points lands on the grid when it is aligned
// to the grid, moved with grid snapping, nudged or pasted. Immutable and shared like the other
// attributes, and written once per file through the archive store. This holds the stored form
// and the store identity; the reference point computations come with grid snapping.
#pragma once

#include "attributes/ArchivableAttribute.h"
#include "attributes/GridRefPositions.h"
#include "foundation/UserDefaultSetting.h"
#include "platform/Geometry.h"

#include <memory>
#include <optional>

namespace velloran {

class BezierPath;
class CLVAffineTrans;
class CLVGraphic;

inline constexpr char kGridRefPositionKey[] = "GridRefPosition";
inline constexpr char kGridRefXKey[] = "GridRefX";
inline constexpr char kGridRefYKey[] = "GridRefY";
// The user-defaults key of the grid reference for new graphics.
inline constexpr char kGridRefDefaultsKey[] = "GridRef.Calvorn";

class CLVGridRef : public ArchivableAttribute {
public:
    // Position None, the zero point.
    CLVGridRef();
    CLVGridRef(GridRefPosition position, Point gridRefPoint);
    // Position None and the zero point, then the stored keys; keeps the dictionary.
    explicit CLVGridRef(const PlistDictionary &propertyList);
    CLVGridRef(const CLVGridRef &other);
    CLVGridRef &operator=(const CLVGridRef &) = delete;
    ~CLVGridRef() override;

    // Position None: no explicit choice.
    [[nodiscard]] static const std::shared_ptr<const CLVGridRef> &sharedDefaultDefault();

    [[nodiscard]] GridRefPosition gridRefPosition() const { return position_; }
    // For User Defined only: the reference as fractions of the bounds' width and height.
    [[nodiscard]] Point gridRefPoint() const { return point_; }

    // The reference point in document coordinates. The bounds: the rectangle when given, else the
    // graphic's hidden bounds, else a point's worth at the mouse point, else the zero rectangle.
    // First and Last Point are the graphic's drawn path's first and last points (the bounds'
    // origin for a path too short), Mouse Down the mouse point; the others by the bounds.
    [[nodiscard]] Point gridRefPointWithRect(const Rect *rect, CLVGraphic *graphic, const Point *mousePoint) const;
    // The same with a path in place of the graphic (its bounds when it has more than 3 elements).
    [[nodiscard]] Point gridRefPointWithRectPath(const Rect *rect, const BezierPath *path, const Point *mousePoint) const;

    // The reference carried through a transform of its graphic, whose bounds before it are
    // given: a named point of the bounds becomes the one of the cell (left, centre or right by
    // a quarter of the size either side of the centre, likewise top to bottom) where it lands in
    // the transformed bounds, a user-defined point keeps its place on the graphic; Center, the
    // path's points, Mouse Down and None stay. An axis on which either bounds have no size keeps
    // its column (row) or fraction.
    [[nodiscard]] std::shared_ptr<const CLVGridRef> transformGridRef(const CLVAffineTrans &transform, const Rect &rect) const;

    // By position: codes 0-2 give 1, 3-5 give 2, 6-8 give 4, 9-12 give 8, None gives 1.
    [[nodiscard]] int hashIndex() const override;
    // Equal positions; for User Defined also fractions within 1e-6.
    [[nodiscard]] bool targetMatches(const ArchivableAttribute &other) const override;
    // The position's stored name; for User Defined also the fractions that are not zero.
    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) const override;

private:
    GridRefPosition position_ = GridRefPosition::None;
    Point point_;
};

// The grid reference for new graphics: the dictionary stored under "GridRef.Calvorn" in the
// standard user defaults, else the shared default; read on the first request and kept.
[[nodiscard]] std::shared_ptr<const CLVGridRef> userDefaultGridRef();
// The palette replaces the kept reference; none makes the next request read the defaults again.
template <>
void setUserDefault<CLVGridRef>(std::shared_ptr<const CLVGridRef> gridRef);

} // namespace velloran
