// The fixed property-list forms of geometric values that many classes share: a point or size as
// a dictionary of two number texts, an affine transform as a dictionary of its six coefficients,
// and a Bezier path as an array of element dictionaries. Writers write the number text at the
// digits of the writing they are handed; readers take any value with a double value (number text or number) and
// read a missing key as 0. Readers keep no shared state, so loading threads may call them.
#pragma once

#include "foundation/CLVAffineTrans.h"
#include "foundation/NumberText.h"
#include "platform/BezierPath.h"
#include "platform/Geometry.h"
#include "platform/PropertyList.h"

#include <span>

namespace velloran {

// Number text read for its leading number, integers and reals as they are, a boolean as 1 or 0,
// anything else as 0.
[[nodiscard]] double plistDoubleValue(const PlistValue &value);

// {"X", "Y"}
[[nodiscard]] PlistDictionary plistFromPoint(Point point, const ArchiveWriting &writing);
[[nodiscard]] Point pointFromPlist(const PlistDictionary &dictionary);
// {"W", "H"}
[[nodiscard]] PlistDictionary plistFromSize(Size size, const ArchiveWriting &writing);
[[nodiscard]] Size sizeFromPlist(const PlistDictionary &dictionary);

// {"coefficientM11", "coefficientM12", "coefficientM21", "coefficientM22", "coefficientTX",
// "coefficientTY"}
[[nodiscard]] PlistDictionary plistFromTransformStruct(const AffineTransform &transform, const ArchiveWriting &writing);
// A linear part whose determinant is below kDegenerateDeterminant reads as the identity's, the
// translation kept: a degenerate or empty dictionary reads as a pure translation.
[[nodiscard]] AffineTransform transformStructFromPlist(const PlistDictionary &dictionary);
// The dictionary of the transform's matrix; six zeros for no transform (which reads back as the
// identity).
[[nodiscard]] PlistDictionary plistFromTransform(const AffineTransform *transform, const ArchiveWriting &writing);
// A new transform with nothing declared and text following by stretching.
[[nodiscard]] CLVAffineTrans transformFromPlist(const PlistDictionary &dictionary);

// {"BezierPathElement", "PositionPoint", "Control1Point", "Control2Point"} as the kind needs;
// points are in the element's own order (controls first, the end last). Points missing from the
// span are written as the zero point.
[[nodiscard]] PlistDictionary plistFromBezierElement(PathElement kind, std::span<const Point> points,
                                                     const ArchiveWriting &writing);
// Appends the element; an unknown or missing element name appends nothing. A line or curve with
// no subpath before it starts its subpath at the zero point.
void appendBezierElementFromPlist(BezierPath &path, const PlistDictionary &element);
[[nodiscard]] PlistArray plistFromBezierPath(const BezierPath &path, const ArchiveWriting &writing);
// The given path (its stroke settings kept) emptied and filled from the array.
[[nodiscard]] BezierPath bezierPathFromPlist(const PlistArray &elements, BezierPath path = BezierPath());

} // namespace velloran
