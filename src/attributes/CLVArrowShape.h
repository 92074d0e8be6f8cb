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

    // The stored dictionary: the vector when it is farther than 0.01 from the origin, the flag,
    // the outline as path data, the name, and the transform unless it is the identity.
    [[nodiscard]] PlistDictionary propertyListRepresentation() const;
    // Missing or malformed values read as the defaults above; path data that does not parse
    // keeps what was read before the fault.
    [[nodiscard]] static CLVArrowShape fromPropertyList(const PlistDictionary &dictionary);

    friend bool operator==(const CLVArrowShape &a, const CLVArrowShape &b);

private:
    struct Outline {
        BezierPath path;
        // The path data written at the archive precision; empty for an empty path.
        QString text;
    };

    bool on_ = false;
    std::shared_ptr<const Outline> outline_;
    QString name_;
    std::optional<AffineTransform> transform_;
    Point referenceVector_;
};

} // namespace velloran
