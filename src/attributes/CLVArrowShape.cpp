#include "attributes/CLVArrowShape.h"

#include "attributes/AttributeValues_p.h"
#include "foundation/CLVError.h"
#include "foundation/GeometryDictionaries.h"
#include "foundation/NumberText.h"
#include "foundation/SvgPathData.h"
#include "geometry/PathText.h"

#include <cmath>

namespace velloran {

using namespace attributevalues;

namespace {

bool arrowShapeTransformIsIdentity(const AffineTransform &t)
{
    return std::abs(t.m11 - 1) < 1e-4 && std::abs(t.m12) < 1e-4 && std::abs(t.m21) < 1e-4
           && std::abs(t.m22 - 1) < 0.001 && std::abs(t.tX) < 1e-4 && std::abs(t.tY) < 1e-4;
}

} // namespace

CLVArrowShape::CLVArrowShape(BezierPath path, const QString &name, bool flip) : path_(std::move(path)), name_(name)
{
    if (flip && !path_.isEmpty()) {
        const Point first = path_.elementPoints(0).back();
        AffineTransform turn = AffineTransform::translation(first.x, first.y);
        turn.rotateByDegrees(180);
        turn.translate(-first.x, -first.y);
        path_.transform(turn);
    }
}

PlistDictionary CLVArrowShape::propertyListRepresentation() const
{
    PlistDictionary dictionary;
    if (std::hypot(referenceVector_.x, referenceVector_.y) > 0.01) {
        PlistDictionary vector;
        vector.insert(QStringLiteral("X"), numberText(referenceVector_.x));
        vector.insert(QStringLiteral("Y"), numberText(referenceVector_.y));
        dictionary.insert(keyString(kArrowShapeReferenceVectorKey), PlistValue(std::move(vector)));
    }
    dictionary.insert(keyString(kArrowShapeIsOnKey), yesNo(on_));
    if (!path_.isEmpty())
        dictionary.insert(keyString(kArrowShapePathKey),
                          PlistValue::string(svgPathWithPrecision(path_, currentArchivePrecision())));
    if (!name_.isEmpty())
        dictionary.insert(keyString(kArrowShapeNameKey), PlistValue::string(name_));
    if (transform_ && !arrowShapeTransformIsIdentity(*transform_))
        dictionary.insert(keyString(kArrowShapeTransformKey), PlistValue::string(matrixStringFromTransform(*transform_)));
    return dictionary;
}

CLVArrowShape CLVArrowShape::fromPropertyList(const PlistDictionary &dictionary)
{
    CLVArrowShape shape;
    shape.on_ = isYes(dictionary.value(keyString(kArrowShapeIsOnKey)));
    const PlistValue &vector = dictionary.value(keyString(kArrowShapeReferenceVectorKey));
    if (vector.isDictionary()) {
        const PlistDictionary &point = vector.toDictionary();
        shape.referenceVector_ = {finiteDouble(point.value(QStringLiteral("X"))).value_or(0),
                                  finiteDouble(point.value(QStringLiteral("Y"))).value_or(0)};
    }
    const PlistValue &path = dictionary.value(keyString(kArrowShapePathKey));
    if (path.isString()) {
        QByteArray scratch;
        std::uint64_t flags = 0;
        CLVError ignored;
        (void)parseSVGPathData(path.toString(), shape.path_, scratch, flags, &ignored, 1.0);
    } else if (path.isArray()) {
        shape.path_ = bezierPathFromPlist(path.toArray());
    }
    if (const std::optional<QString> name = text(dictionary.value(keyString(kArrowShapeNameKey))))
        shape.name_ = *name;
    const PlistValue &transform = dictionary.value(keyString(kArrowShapeTransformKey));
    if (transform.isString()) {
        QByteArray scratch;
        shape.transform_ = transformFromMatrixString(transform.toString(), scratch);
    } else if (transform.isDictionary()) {
        shape.transform_ = transformStructFromPlist(transform.toDictionary());
    } else if (dictionary.contains(keyString(kArrowShapeTransformKey))) {
        shape.transform_ = AffineTransform::identity();
    }
    return shape;
}

} // namespace velloran
