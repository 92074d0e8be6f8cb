/*
 * Turns a reference position into a point on a graphic: a named place on its bounds, an end of its
 * path, the mouse point, or free fractions of the bounds. gridRefPointWithRect chooses the bounds
 * and path and hands them to gridRefPointWithRectPath, which transformGridRef also uses to find
 * the place it carries through a transform. References are shared as const objects, so a transform
 * returns a new one. They can be read from and written to property lists. A process-wide default
 * is loaded on first request and kept behind a mutex.
 */
#include "model/graphic/CLVGridRef.h"

#include "foundation/CLVAffineTrans.h"

#include <algorithm>
#include <cmath>

#include "foundation/GeometryDictionaries.h"
#include "foundation/NumberText.h"
#include "geometry/PathQueries.h"
#include "model/graphic/CLVGraphic.h"
#include "model/roles/PathRole.h"
#include "platform/BezierPath.h"
#include "platform/UserDefaults.h"

#include <cmath>
#include <mutex>

namespace velloran {

namespace {

// Fractions closer than this to zero or to each other count as equal and are not written.
constexpr double kGridRefFractionTolerance = 1e-6;

// The mutex guards gridRef; a null gridRef means the default has yet to be loaded.
struct UserDefaultGridRefState {
    std::mutex mutex;
    std::shared_ptr<const CLVGridRef> gridRef;
};

UserDefaultGridRefState &userDefaultGridRefState()
{
    // A function-local static is built once, on first use, even when several threads arrive
    // together.
    static UserDefaultGridRefState state;
    return state;
}

} // namespace

CLVGridRef::CLVGridRef() = default;

CLVGridRef::CLVGridRef(GridRefPosition position, Point gridRefPoint) : position_(position), point_(gridRefPoint) {}

CLVGridRef::CLVGridRef(const PlistDictionary &propertyList)
{
    // The whole dictionary is kept, including keys that are not read here.
    keptPropertyList_ = propertyList;
    // A fraction that is no finite number would send an aligned graphic to infinity.
    const auto fraction = [&propertyList](const char *key) {
        const double value = plistDoubleValue(propertyList.value(QString::fromLatin1(key)));
        // Finite values are not limited to 0 to 1, so 1.5 places the point outside the bounds.
        return std::isfinite(value) ? value : 0.0;
    };
    // An absent key leaves the member at its initial value.
    if (propertyList.contains(QString::fromLatin1(kGridRefXKey)))
        point_.x = fraction(kGridRefXKey);
    if (propertyList.contains(QString::fromLatin1(kGridRefYKey)))
        point_.y = fraction(kGridRefYKey);
    // The false matches the one passed when propertyListWith writes the name, so both use the same
    // form of names.
    if (propertyList.contains(QString::fromLatin1(kGridRefPositionKey)))
        position_ = gridRefPositionFromName(propertyList.value(QString::fromLatin1(kGridRefPositionKey)).toString(), false);
}

CLVGridRef::CLVGridRef(const CLVGridRef &other) : ArchivableAttribute(other), position_(other.position_), point_(other.point_)
{
}

CLVGridRef::~CLVGridRef() = default;

const std::shared_ptr<const CLVGridRef> &CLVGridRef::sharedDefaultDefault()
{
    // Read back from its own dictionary, as every stored default is.
    static const std::shared_ptr<const CLVGridRef> shared =
        std::make_shared<const CLVGridRef>(CLVGridRef().propertyListRepresentation());
    return shared;
}

namespace {

// The point of a path's element, or the bounds' origin when the path has too few elements.
Point pathPointOr(const BezierPath &path, Index index, Index fewest, const Rect &bounds)
{
    // The fewest count also protects the index: for an empty path the last index would be -1, but
    // 0 < 2 returns first. A path of one element gives its first point, yet falls back to the
    // origin for its last.
    if (path.elementCount() < fewest)
        return bounds.origin;
    return pointAtBezierIndex(path, index);
}

// For an origin of (10, 20) and a size of 100 by 40, the fractions 0.25 and 0.75 give (35, 50).
Point fractionOf(const Rect &bounds, double fx, double fy)
{
    return {bounds.origin.x + fx * bounds.size.width, bounds.origin.y + fy * bounds.size.height};
}

} // namespace

Point CLVGridRef::gridRefPointWithRect(const Rect *rect, CLVGraphic *graphic, const Point *mousePoint) const
{
    // An explicit rectangle wins over the graphic's bounds, and those over the mouse point; with
    // none of them the rectangle is a default one.
    Rect bounds;
    if (rect)
        bounds = *rect;
    else if (graphic)
        bounds = graphic->hiddenBounds();
    else if (mousePoint)
        bounds = Rect{*mousePoint, Size{}};
    // Only these two positions need the path, so it is not built for the others. It is used even
    // when the caller supplied the rectangle.
    if (position_ == GridRefPosition::FirstPoint || position_ == GridRefPosition::LastPoint) {
        PathRole *pathRole = graphic ? graphic->role<PathRole>() : nullptr;
        const std::optional<BezierPath> path = pathRole ? pathRole->bezPathForDrawing() : std::nullopt;
        if (path)
            return gridRefPointWithRectPath(&bounds, &*path, mousePoint);
    }
    return gridRefPointWithRectPath(&bounds, nullptr, mousePoint);
}

Point CLVGridRef::gridRefPointWithRectPath(const Rect *rect, const BezierPath *path, const Point *mousePoint) const
{
    Rect bounds;
    if (rect)
        bounds = *rect;
    else if (path)
        bounds = path->elementCount() > 3 ? path->bounds() : Rect{};
    else if (mousePoint)
        bounds = Rect{*mousePoint, Size{}};
    // Path ends and the mouse point fall back to fixed fractions of the bounds when their source
    // is absent.
    switch (position_) {
    case GridRefPosition::FirstPoint:
        return path ? pathPointOr(*path, 0, 1, bounds) : fractionOf(bounds, 0.25, 0.75);
    case GridRefPosition::LastPoint:
        return path ? pathPointOr(*path, path->elementCount() - 1, 2, bounds) : fractionOf(bounds, 0.75, 0.25);
    case GridRefPosition::MouseDown: return mousePoint ? *mousePoint : fractionOf(bounds, 0.25, 0.25);
    case GridRefPosition::UserDefined: return fractionOf(bounds, point_.x, point_.y);
    default: return rectPointForPosition(position_, bounds);
    }
}

// Transforms the four corners, takes the box around them and finds where the moved reference lies
// in it. For fractions (0.25, 0.5) on a 100 by 40 rectangle at the origin, mapping (x, y) to (-y,
// x) moves (25, 20) to (-20, 25). The new box spans -40 to 0 and 0 to 100, so the result is (0.5,
// 0.25).
std::shared_ptr<const CLVGridRef> CLVGridRef::transformGridRef(const CLVAffineTrans &transform, const Rect &rect) const
{
    const int code = int(position_);
    const bool named = code >= 0 && code <= 8 && position_ != GridRefPosition::Center;
    // The centre, path ends and mouse point do not depend on a side of the rectangle, so they come
    // back as a plain copy.
    if (!named && position_ != GridRefPosition::UserDefined)
        return std::make_shared<const CLVGridRef>(*this);
    const Point reference = gridRefPointWithRectPath(&rect, nullptr, nullptr);
    const Point corners[4] = {{rect.minX(), rect.minY()}, {rect.maxX(), rect.minY()}, {rect.maxX(), rect.maxY()},
                              {rect.minX(), rect.maxY()}};
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (int i = 0; i < 4; ++i) {
        const Point p = transform.transformPoint(corners[i]);
        minX = i == 0 ? p.x : std::min(minX, p.x);
        maxX = i == 0 ? p.x : std::max(maxX, p.x);
        minY = i == 0 ? p.y : std::min(minY, p.y);
        maxY = i == 0 ? p.y : std::max(maxY, p.y);
    }
    const Point q = transform.transformPoint(reference);
    const double width = maxX - minX;
    const double height = maxY - minY;
    // An axis without extent before or after the transform would mean dividing by zero or have no
    // meaningful fraction; it keeps its old fraction, column or row.
    const bool xSized = rect.width() > 0 && width > 0 && std::isfinite(width);
    const bool ySized = rect.height() > 0 && height > 0 && std::isfinite(height);
    const double ux = xSized ? (q.x - (minX + maxX) / 2) / width : 0;
    const double uy = ySized ? (q.y - (minY + maxY) / 2) / height : 0;
    if (position_ == GridRefPosition::UserDefined)
        return std::make_shared<const CLVGridRef>(GridRefPosition::UserDefined,
                                                  Point{xSized ? ux + 0.5 : point_.x, ySized ? uy + 0.5 : point_.y});
    // u runs from -0.5 to 0.5 across the box, and the middle half counts as the middle cell: -0.25
    // gives 1 and 0.25 gives 2. A square's corner turned by 45 degrees lands at u = 0 on one axis
    // and so becomes the middle of a side.
    const auto cell = [](double u) { return u < -0.25 ? 0 : u < 0.25 ? 1 : 2; };
    // Codes 0 to 8 are laid out as row * 3 + column, so code 5 is row 1, column 2.
    const int column = xSized ? cell(ux) : code % 3;
    const int row = ySized ? cell(uy) : code / 3;
    return std::make_shared<const CLVGridRef>(GridRefPosition(row * 3 + column), point_);
}

// Groups positions under single-bit values; code 7, for example, gives 4. The fractions play no
// part, so references that targetMatches accepts as equal also get the same index.
int CLVGridRef::hashIndex() const
{
    const int code = int(position_);
    if (code >= 0 && code <= 2)
        return 1;
    if (code >= 3 && code <= 5)
        return 2;
    if (code >= 6 && code <= 8)
        return 4;
    if (code >= 9 && code <= 12)
        return 8;
    return position_ == GridRefPosition::None ? 1 : 0;
}

bool CLVGridRef::targetMatches(const ArchivableAttribute &other) const
{
    if (&other == this)
        return true;
    const auto *otherRef = dynamic_cast<const CLVGridRef *>(&other);
    if (!otherRef || otherRef->position_ != position_)
        return false;
    // Fractions matter only for a user-defined position; leftover differences in other references
    // are ignored.
    if (position_ != GridRefPosition::UserDefined)
        return true;
    return std::fabs(point_.x - otherRef->point_.x) < kGridRefFractionTolerance
        && std::fabs(point_.y - otherRef->point_.y) < kGridRefFractionTolerance;
}

PlistDictionary CLVGridRef::propertyListWith(const ArchiveWriting &writing) const
{
    PlistDictionary propertyList;
    propertyList.insert(QString::fromLatin1(kGridRefPositionKey), PlistValue::string(nameFromGridRefPosition(position_, false)));
    // The fractions (0.25, 0) write only the x key, since a value within the tolerance of zero is
    // left out.
    if (position_ == GridRefPosition::UserDefined) {
        const int digits = writing.digits;
        if (std::fabs(point_.x) > kGridRefFractionTolerance)
            propertyList.insert(QString::fromLatin1(kGridRefXKey), PlistValue::string(compactNumberString(digits, point_.x)));
        if (std::fabs(point_.y) > kGridRefFractionTolerance)
            propertyList.insert(QString::fromLatin1(kGridRefYKey), PlistValue::string(compactNumberString(digits, point_.y)));
    }
    return propertyList;
}

std::shared_ptr<const CLVGridRef> userDefaultGridRef()
{
    UserDefaultGridRefState &state = userDefaultGridRefState();
    // The lock covers the load as well, so threads asking at the same time share one object. The
    // caller gets its own shared_ptr, which stays valid if the default is replaced later.
    std::lock_guard lock(state.mutex);
    if (!state.gridRef) {
        const PlistValue &stored = UserDefaults::standard().value(QString::fromLatin1(kGridRefDefaultsKey));
        state.gridRef = stored.isDictionary() ? std::make_shared<const CLVGridRef>(stored.toDictionary())
                                              : CLVGridRef::sharedDefaultDefault();
    }
    return state.gridRef;
}

template <>
void setUserDefault<CLVGridRef>(std::shared_ptr<const CLVGridRef> gridRef)
{
    UserDefaultGridRefState &state = userDefaultGridRefState();
    std::lock_guard lock(state.mutex);
    // Only the object in memory is replaced; the stored defaults are not written here. Passing
    // null makes the next userDefaultGridRef() load from them again.
    state.gridRef = std::move(gridRef);
}

} // namespace velloran
