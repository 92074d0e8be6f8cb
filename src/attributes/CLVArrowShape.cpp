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

CLVArrowShape::CLVArrowShape(BezierPath path, const QString &name, bool flip) : name_(name)
{
    if (flip && !path.isEmpty()) {
        const Point first = path.elementPoints(0).back();
        AffineTransform turn = AffineTransform::translation(first.x, first.y);
        turn.rotateByDegrees(180);
        turn.translate(-first.x, -first.y);
        path.transform(turn);
    }
    setArrowShapePath(std::move(path));
}

const BezierPath &CLVArrowShape::arrowShapePath() const
{
    static const BezierPath empty;
    return outline_ ? outline_->path : empty;
}

void CLVArrowShape::setArrowShapePath(BezierPath path)
{
    QString text = path.isEmpty() ? QString() : svgPathWithPrecision(path, currentArchivePrecision());
    outline_ = std::make_shared<const Outline>(Outline{std::move(path), std::move(text)});
}

bool operator==(const CLVArrowShape &a, const CLVArrowShape &b)
{
    return a.on_ == b.on_ && a.arrowShapePath() == b.arrowShapePath() && a.name_ == b.name_
           && a.transform_ == b.transform_ && a.referenceVector_ == b.referenceVector_;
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
    if (outline_ && !outline_->text.isEmpty())
        dictionary.insert(keyString(kArrowShapePathKey), PlistValue::string(outline_->text));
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
    const PlistValue &stored = dictionary.value(keyString(kArrowShapePathKey));
    BezierPath path;
    if (stored.isString()) {
        QByteArray scratch;
        std::uint64_t flags = 0;
        CLVError ignored;
        (void)parseSVGPathData(stored.toString(), path, scratch, flags, &ignored, 1.0);
    } else if (stored.isArray()) {
        path = bezierPathFromPlist(stored.toArray());
    }
    shape.setArrowShapePath(std::move(path));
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
