// A custom arrow head: an outline that replaces the standard head at one end of a path. Its
// first point is the attach point; the reference vector says which point of the outline is put
// on the path's end; an optional transform acts in the head's own frame. A shape that is off is
// ignored when drawing and never stored inside its arrow.
//
// The shape is a plain value: CLVArrow stores it as a nested dictionary under "StartArrowShape"
// or "EndArrowShape", written by propertyListRepresentation and read back by fromPropertyList,
// and the line-ends subsystem draws it from there. The outline and its stored text are made once
// and shared by every copy: an SVG file may put one large marker on a great many lines.
#pragma once

#include "foundation/NumberText.h"
#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "platform/Geometry.h"
#include "platform/PropertyList.h"

#include <QString>

#include <memory>
#include <optional>

namespace velloran {

inline constexpr char kArrowShapeReferenceVectorKey[] = "ReferenceVector";
inline constexpr char kArrowShapeIsOnKey[] = "ShapeIsOn";
inline constexpr char kArrowShapePathKey[] = "ArrowShapePath";
inline constexpr char kArrowShapeNameKey[] = "ArrowShapeName";
inline constexpr char kArrowShapeTransformKey[] = "ArrowShapeTransform";

// All six coefficients are finite numbers.
[[nodiscard]] bool transformIsFinite(const AffineTransform &t);
// Some coefficient differs from the identity's by more than 1e-4 (m22 by more than 0.001).
[[nodiscard]] bool arrowTransformIsNotIdentity(const AffineTransform &t);
// The map that puts a head outline on a path end: the reference point to the tip, scaled, the
// transform's linear part in the head's frame, its translation unscaled, turned to the angle.
[[nodiscard]] AffineTransform arrowHeadPlacement(Point tip, double angle, double scale, Point reference,
                                                 const std::optional<AffineTransform> &transform);

class CLVArrowShape {
public:
    // Off, no path, name or transform, a zero reference vector.
    CLVArrowShape() = default;
    // Off; the name is kept when it is not empty. With flip the outline is turned 180 degrees
    // about its first point, so a head drawn for the back end points the other way.
    CLVArrowShape(BezierPath path, const QString &name, bool flip);

    [[nodiscard]] bool onArrowShape() const { return on_; }
    void setOnArrowShape(bool on) { on_ = on; }
    [[nodiscard]] const BezierPath &arrowShapePath() const;
    void setArrowShapePath(BezierPath path);
    [[nodiscard]] const QString &arrowShapeName() const { return name_; }
    [[nodiscard]] const std::optional<AffineTransform> &arrowShapeTransform() const { return transform_; }
    void setArrowShapeTransform(std::optional<AffineTransform> transform) { transform_ = std::move(transform); }
    [[nodiscard]] Point referenceVector() const { return referenceVector_; }
    void setReferenceVector(Point vector) { referenceVector_ = vector; }

    // Keeps the reference point p0 + v on the outline's bounds (lower edges in, upper edges out);
    // clamped onto them when it lies outside; zero without an outline.
    void setAndCheckReferenceVector(Point vector);

    // The outline placed at a path end: its first point plus the reference vector on the tip,
    // scaled uniformly so that its larger extent is `length`, the transform's linear part acting
    // in the head's own frame and its translation shifting it there unscaled, then turned to
    // `angle` (radians, pointing out of the path). An outline not larger than 0.001 either way
    // is returned as it is; no outline gives an empty path.
    [[nodiscard]] BezierPath placedAt(Point tip, double angle, double length,
                                      const std::optional<AffineTransform> &transform) const;
    [[nodiscard]] BezierPath placedAt(Point tip, double angle, double length) const
    {
        return placedAt(tip, angle, length, transform_);
    }

    // The archive-store bin: by the shape's name, 0 without one.
    [[nodiscard]] int hashIndex() const;
    // The given outline is this one up to uniform scale and translation (never mirrored): the
    // same element kinds, at least two, each point within 1 % of the smaller extent.
    [[nodiscard]] bool matchesArrowShapePath(const BezierPath &other) const;
    // Equality for sharing one stored copy: two shapes that are off match whatever else they
    // hold; shapes that are on match by outline, reference vector (0.005) and transform (1e-4,
    // a missing one counting as the identity).
    [[nodiscard]] bool targetMatches(const CLVArrowShape &other) const;

    // The stored dictionary: the vector when it is farther than 0.01 from the origin, the flag,
    // the outline as path data, the name, and the transform unless it is the identity; numbers at
    // the writing's digits.
    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) const;
    // The same at the default precision.
    [[nodiscard]] PlistDictionary propertyListRepresentation() const { return propertyListWith(ArchiveWriting{}); }
    // Missing or malformed values read as the defaults above; path data that does not parse
    // keeps what was read before the fault.
    [[nodiscard]] static CLVArrowShape fromPropertyList(const PlistDictionary &dictionary);

    friend bool operator==(const CLVArrowShape &a, const CLVArrowShape &b);

protected:
    // Writes the shape keys into the dictionary, in their stored order.
    void addShapeToDictionary(PlistDictionary &dictionary, const ArchiveWriting &writing) const;
    // Reads the shape keys of a stored dictionary into this shape.
    void readShapeKeys(const PlistDictionary &dictionary);

private:
    struct Outline {
        BezierPath path;
        // The path data written at the default precision; empty for an empty path.
        QString text;
    };

    bool on_ = false;
    std::shared_ptr<const Outline> outline_;
    QString name_;
    std::optional<AffineTransform> transform_;
    Point referenceVector_;
};

} // namespace velloran
