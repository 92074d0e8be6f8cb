/*
 * Converts points, sizes, transforms and Bezier paths to property-list dictionaries and back.
 * Writing passes each number through one helper that stores it as text; reading passes each
 * coordinate through one that replaces missing or non-finite values with 0. Larger forms are built
 * from smaller ones: a path is an array of elements, and an element holds point dictionaries. Path
 * reading depends on the order of the array, because every element is appended to the path built
 * so far. Damaged input is repaired or skipped and raises no error.
 */
#include "foundation/GeometryDictionaries.h"

#include "foundation/PlaneTolerances.h"
#include "foundation/NumberText.h"

#include <cmath>

namespace velloran {

namespace {

// Stored keys and element names, as files in the wild hold them.
const QString kGeoDictX = QStringLiteral("X");
const QString kGeoDictY = QStringLiteral("Y");
const QString kGeoDictWidth = QStringLiteral("W");
const QString kGeoDictHeight = QStringLiteral("H");
const QString kGeoDictM11 = QStringLiteral("coefficientM11");
const QString kGeoDictM12 = QStringLiteral("coefficientM12");
const QString kGeoDictM21 = QStringLiteral("coefficientM21");
const QString kGeoDictM22 = QStringLiteral("coefficientM22");
const QString kGeoDictTX = QStringLiteral("coefficientTX");
const QString kGeoDictTY = QStringLiteral("coefficientTY");
const QString kGeoDictElement = QStringLiteral("BezierPathElement");
const QString kGeoDictPosition = QStringLiteral("PositionPoint");
const QString kGeoDictControl1 = QStringLiteral("Control1Point");
const QString kGeoDictControl2 = QStringLiteral("Control2Point");
const QString kGeoDictMoveTo = QStringLiteral("MoveToElement");
const QString kGeoDictLineTo = QStringLiteral("LineToElement");
const QString kGeoDictCurveTo = QStringLiteral("CurveToElement");
const QString kGeoDictQuadTo = QStringLiteral("QuadToElement");
const QString kGeoDictClosePath = QStringLiteral("ClosePathElement");

// Numbers are stored as strings, with the digits taken from the writing in progress, so a writer
// that inserts a raw real instead would ignore that setting.
PlistValue archivedNumber(double value, const ArchiveWriting &writing)
{
    return PlistValue::string(compactNumberString(writing.digits, value));
}

// A coordinate never reads as not-a-number or infinite: such a value reads as 0, like a
// missing one, so that no stored file can put them into the model.
double storedCoordinate(const PlistDictionary &dictionary, QStringView key)
{
    const double value = plistDoubleValue(dictionary.value(key));
    return std::isfinite(value) ? value : 0;
}

PlistDictionary numberPairDictionary(const QString &firstKey, double first, const QString &secondKey, double second,
                                     const ArchiveWriting &writing)
{
    PlistDictionary dictionary;
    dictionary.reserve(2);
    dictionary.insert(firstKey, archivedNumber(first, writing));
    dictionary.insert(secondKey, archivedNumber(second, writing));
    return dictionary;
}

// A span shorter than the element needs gives zero points here instead of a read past its end.
Point pointAt(std::span<const Point> points, size_t index) { return index < points.size() ? points[index] : kZeroPoint; }

// A missing point is read from an empty dictionary and so comes out as the zero point.
Point pointUnder(const PlistDictionary &element, QStringView key) { return pointFromPlist(element.value(key).toDictionary()); }

} // namespace

// A real is answered just as stored, even when it is not finite. Code that fills the model goes
// through storedCoordinate, which makes that check.
double plistDoubleValue(const PlistValue &value)
{
    switch (value.type()) {
    case PlistValue::Type::String:
        return doubleValueOfText(value.toString());
    case PlistValue::Type::Integer:
        return double(value.toInteger());
    case PlistValue::Type::Real:
        return value.toReal();
    case PlistValue::Type::Boolean:
        return value.toBoolean() ? 1 : 0;
    default:
        return 0;
    }
}

PlistDictionary plistFromPoint(Point point, const ArchiveWriting &writing)
{
    return numberPairDictionary(kGeoDictX, point.x, kGeoDictY, point.y, writing);
}

Point pointFromPlist(const PlistDictionary &dictionary)
{
    return {storedCoordinate(dictionary, kGeoDictX), storedCoordinate(dictionary, kGeoDictY)};
}

PlistDictionary plistFromSize(Size size, const ArchiveWriting &writing)
{
    return numberPairDictionary(kGeoDictWidth, size.width, kGeoDictHeight, size.height, writing);
}

// Sizes and points use different keys, so a point dictionary read here gives a zero size, not its
// X and Y.
Size sizeFromPlist(const PlistDictionary &dictionary)
{
    return {storedCoordinate(dictionary, kGeoDictWidth), storedCoordinate(dictionary, kGeoDictHeight)};
}

PlistDictionary plistFromTransformStruct(const AffineTransform &transform, const ArchiveWriting &writing)
{
    PlistDictionary dictionary;
    dictionary.reserve(6);
    dictionary.insert(kGeoDictM11, archivedNumber(transform.m11, writing));
    dictionary.insert(kGeoDictM12, archivedNumber(transform.m12, writing));
    dictionary.insert(kGeoDictM21, archivedNumber(transform.m21, writing));
    dictionary.insert(kGeoDictM22, archivedNumber(transform.m22, writing));
    dictionary.insert(kGeoDictTX, archivedNumber(transform.tX, writing));
    dictionary.insert(kGeoDictTY, archivedNumber(transform.tY, writing));
    return dictionary;
}

AffineTransform transformStructFromPlist(const PlistDictionary &dictionary)
{
    AffineTransform t{
        storedCoordinate(dictionary, kGeoDictM11), storedCoordinate(dictionary, kGeoDictM12),
        storedCoordinate(dictionary, kGeoDictM21), storedCoordinate(dictionary, kGeoDictM22),
        storedCoordinate(dictionary, kGeoDictTX),  storedCoordinate(dictionary, kGeoDictTY),
    };
    // The four linear coefficients are replaced together, since a partly repaired matrix could
    // still be degenerate. With m11 2, m12 4, m21 1, m22 2 the determinant is 2 * 2 - 4 * 1 = 0,
    // so tX 5 and tY 7 read as a plain move by (5, 7). The absolute value matters: a mirroring
    // matrix such as m11 -1, m22 1 has a negative determinant and must be kept.
    if (std::fabs(t.determinant()) < kDegenerateDeterminant) {
        t.m11 = 1;
        t.m12 = 0;
        t.m21 = 0;
        t.m22 = 1;
    }
    return t;
}

PlistDictionary plistFromTransform(const AffineTransform *transform, const ArchiveWriting &writing)
{
    // The six zeros have determinant 0, which transformStructFromPlist turns into the identity, so
    // no transform survives a round trip as one that changes nothing.
    return plistFromTransformStruct(transform ? *transform : AffineTransform{0, 0, 0, 0, 0, 0}, writing);
}

CLVAffineTrans transformFromPlist(const PlistDictionary &dictionary)
{
    CLVAffineTrans transform;
    // Assigns just the matrix part through the base class; whatever else the new object holds
    // stays as its constructor set it.
    static_cast<AffineTransform &>(transform) = transformStructFromPlist(dictionary);
    return transform;
}

PlistDictionary plistFromBezierElement(PathElement kind, std::span<const Point> points, const ArchiveWriting &writing)
{
    PlistDictionary element;
    switch (kind) {
    case PathElement::MoveTo:
    case PathElement::LineTo:
        element.insert(kGeoDictElement, PlistValue::string(kind == PathElement::MoveTo ? kGeoDictMoveTo : kGeoDictLineTo));
        element.insert(kGeoDictPosition, plistFromPoint(pointAt(points, 0), writing));
        break;
    case PathElement::CurveTo:
        element.insert(kGeoDictElement, PlistValue::string(kGeoDictCurveTo));
        // The points of a cubic curve arrive as control, control, end, so the stored position is
        // index 2. A quadratic curve has one control, which puts its end at index 1. Mixing up
        // these indexes would swap ends and controls in saved files.
        element.insert(kGeoDictPosition, plistFromPoint(pointAt(points, 2), writing));
        element.insert(kGeoDictControl1, plistFromPoint(pointAt(points, 0), writing));
        element.insert(kGeoDictControl2, plistFromPoint(pointAt(points, 1), writing));
        break;
    case PathElement::QuadraticCurveTo:
        element.insert(kGeoDictElement, PlistValue::string(kGeoDictQuadTo));
        element.insert(kGeoDictPosition, plistFromPoint(pointAt(points, 1), writing));
        element.insert(kGeoDictControl1, plistFromPoint(pointAt(points, 0), writing));
        break;
    case PathElement::ClosePath:
        element.insert(kGeoDictElement, PlistValue::string(kGeoDictClosePath));
        break;
    }
    return element;
}

void appendBezierElementFromPlist(BezierPath &path, const PlistDictionary &element)
{
    const PlistValue &nameValue = element.value(kGeoDictElement);
    // An element without a text name, such as an entry that is not a dictionary, is dropped and
    // the path stays as it was.
    if (!nameValue.isString())
        return;
    const QString name = nameValue.toString();
    const Point position = pointUnder(element, kGeoDictPosition);
    if (name == kGeoDictMoveTo) {
        path.moveTo(position);
        return;
    }
    if (name == kGeoDictClosePath) {
        // A close with no subpath before it is ignored, so an array that begins with one does not
        // start a path.
        if (!path.isEmpty())
            path.closePath();
        return;
    }
    // Unknown names must be turned away before the implied move below, or an unreadable first
    // element would leave a stray move to the zero point in the path.
    const bool drawing = name == kGeoDictLineTo || name == kGeoDictCurveTo || name == kGeoDictQuadTo;
    if (!drawing)
        return;
    // A drawing element needs a current point; an array that starts without a move starts its
    // first subpath at the zero point rather than losing the element.
    if (path.isEmpty())
        path.moveTo(kZeroPoint);
    // The path's curve calls take the end point first and the controls after it, unlike the
    // element spans used for writing, which put the end last.
    if (name == kGeoDictLineTo)
        path.lineTo(position);
    else if (name == kGeoDictCurveTo)
        path.curveTo(position, pointUnder(element, kGeoDictControl1), pointUnder(element, kGeoDictControl2));
    else
        path.quadraticCurveTo(position, pointUnder(element, kGeoDictControl1));
}

PlistArray plistFromBezierPath(const BezierPath &path, const ArchiveWriting &writing)
{
    PlistArray elements;
    const Index count = path.elementCount();
    elements.reserve(count);
    for (Index i = 0; i < count; ++i)
        elements.append(plistFromBezierElement(path.elementAt(i), path.elementPoints(i), writing));
    return elements;
}

BezierPath bezierPathFromPlist(const PlistArray &elements, BezierPath path)
{
    // The path is a by-value parameter, so emptying it leaves the caller's own object alone unless
    // it was moved in. It has to be empty before the loop, because a leading line or close is
    // judged by whether the path has elements: a lone line to (3, 4) becomes a move to (0, 0) and
    // then that line.
    path.removeAllPoints();
    for (const PlistValue &element : elements)
        appendBezierElementFromPlist(path, element.toDictionary());
    return path;
}

} // namespace velloran
